#pragma once
// Whole-file reads with a size cap. Files beside a project or in the working
// folder can be anything another program or a mishap left there; reading one
// whole must not take the machine's memory, so a file larger than its kind
// can be is refused before any of it is read.

#include <QByteArray>
#include <QString>

namespace platform::paths {

struct ReadStatus {
    bool ok = false;
    QByteArray bytes;
    QString error; // names the file and the problem, with the system's reason
    explicit operator bool() const { return ok; }
};

// The whole file when it holds at most maxBytes; a larger one (or one that
// grows past the cap while it is read) is refused.
[[nodiscard]] ReadStatus readWholeFile(const QString &path, qint64 maxBytes);

} // namespace platform::paths
