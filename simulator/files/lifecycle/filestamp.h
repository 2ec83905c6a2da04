#pragma once
// What this program last knew of its project file on disk: the file it
// opened or last saved, by its size, its modification time and a hash of
// its bytes. Before a save replaces the project's own file it compares
// that with what is on disk now, so the edits another program (a second
// simulator on the same project) saved in between are never replaced
// without the student's word.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace varnholt {

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash; // of the whole file
    bool operator==(const FileStamp &) const = default;
};

// The stamp of path as it is now; a file that is not there, or that cannot
// be read, gives a stamp that does not exist.
[[nodiscard]] FileStamp stampOf(const QString &path);

// Whether the file now holds other bytes than the ones known: a file
// rewritten with the same bytes has lost nothing, a file that is gone has
// nothing a save could replace.
[[nodiscard]] bool changedSince(const FileStamp &known, const FileStamp &now);

// The project file a save may replace without asking: its path and what
// was on disk there when this program last opened or saved it (a path
// with no file there when it was named: New, before the first save).
struct KnownProjectFile {
    QString path;
    FileStamp stamp;

    // Names path and takes its stamp now.
    void remember(const QString &filePath);
    void forget() { *this = KnownProjectFile{}; }
    // True when a save to target would replace bytes this program did not
    // know: target is its own file and another program changed it, or it is
    // a file this program never named and one now stands there.
    [[nodiscard]] bool replacesOthersChanges(const QString &target, FileStamp *now = nullptr) const;
};

} // namespace varnholt
