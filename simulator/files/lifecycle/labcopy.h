#pragma once
// The labs installed with the suite: a lab the viewer hands over that the
// student's Ladders folder does not hold yet is copied there from the
// program's lab folder, its project with the I/O panel file that starts its
// world, so the student works on a copy of their own and the world's data
// log lands beside it. A copy already there is the student's work and is
// never replaced.

#include <QString>

namespace varnholt {

// The folder of installed labs beside the program.
QString installedLabsFolder(const QString &programFolder);

struct [[nodiscard]] LabCopy {
    bool copied = false; // the starter was copied (false: nothing to do, or a failure)
    QString error;       // why a lab that is installed could not be copied
};

// name is the lab's plain file name without extension (the caller has
// checked it). Copies <labs>/<name>.V5X, and <name>.IO when there is one,
// into ladders unless ladders already holds <name>.V5X.
LabCopy copyInstalledLab(const QString &labsFolder, const QString &ladders, const QString &name);

} // namespace varnholt
