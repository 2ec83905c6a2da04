#pragma once
// Whole-file writes that never leave half a file: the bytes go to a new file
// in the same folder, are flushed to the disk, and only then replace the old
// file by a rename. Any failure removes the new file and leaves the old one
// as it was. A file the user may not write (read-only) is never replaced, and
// a folder on a file system mounted read-only is named as such.

#include <QByteArray>
#include <QString>

#include <sys/statvfs.h>
#include <sys/types.h>

namespace platform::paths {

struct [[nodiscard]] WriteStatus {
    bool ok = false;
    QString error; // the step that failed and the system's reason
    explicit operator bool() const { return ok; }
};

// open(2) with its mode argument always given.
int systemOpen(const char *path, int flags, mode_t mode);

// The system calls the writer makes, replaceable so tests can fail any step.
struct FileOps {
    ssize_t (*write)(int fd, const void *buf, size_t count);
    int (*fsync)(int fd);
    int (*rename)(const char *from, const char *to);
    int (*open)(const char *path, int flags, mode_t mode) = systemOpen; // the temporary file
    int (*statvfs)(const char *path, struct statvfs *buf) = ::statvfs;   // the folder's file system
};
const FileOps &systemFileOps();

// The same write made piece by piece, for a file built while it is
// written: the checks and the temporary file at the start, write() as the
// bytes come, commit() to flush and replace the old file. A file never
// committed (abandon(), a failed write, the writer destroyed) is removed
// and the old one stays as it was. Once a step failed, later writes do
// nothing and status() names the step.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString &path, const FileOps &ops = systemFileOps());
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    void write(const char *data, qsizetype size);
    // Removes the temporary file; the old file stays.
    void abandon();
    // Flushes, closes and renames; on failure the temporary is removed.
    WriteStatus commit();
    const WriteStatus &status() const { return m_status; }
    // The file the bytes go to until commit() (empty once it is gone): a
    // caller may read back what it wrote there before it replaces the old
    // file.
    const QString &temporaryPath() const { return m_tempPath; }

private:
    QString m_path;
    QString m_tempPath;
    const FileOps &m_ops;
    int m_fd = -1;
    WriteStatus m_status{true, {}};
};

// A save killed half-way leaves its temporary file ("<name>.tmp<pid>-<n>")
// behind; the next save of the same file removes those whose writer has
// ended.
WriteStatus writeFileAtomically(const QString &path, const QByteArray &bytes,
                                const FileOps &ops = systemFileOps());

// The same for every file of a folder: the temporary files of saves killed
// half-way, whatever file they were to replace, removed when their writer
// has ended (the program's start calls it for its project folder). The
// number removed.
[[nodiscard]] int removeStaleTemporariesIn(const QString &folder);

// Appends bytes to the regular file at path, creating it when there is
// none: for a log whose name comes from another program. A link in the
// file's place is never followed and anything but a regular file (a folder,
// a pipe, a device) is left alone. False when nothing or not all was written.
[[nodiscard]] bool appendToPlainFile(const QString &path, const QByteArray &bytes);

} // namespace platform::paths
