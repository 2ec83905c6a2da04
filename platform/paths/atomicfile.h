#pragma once
// Whole-file writes that never leave half a file: the bytes go to a new file
// in the same folder, are flushed to the disk, and only then replace the old
// file by a rename. Any failure removes the new file and leaves the old one
// as it was.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace platform::paths {

struct WriteStatus {
    bool ok = false;
    QString error; // the step that failed and the system's reason
    explicit operator bool() const { return ok; }
};

// The system calls the writer makes, replaceable so tests can fail any step.
struct FileOps {
    ssize_t (*write)(int fd, const void *buf, size_t count);
    int (*fsync)(int fd);
    int (*rename)(const char *from, const char *to);
};
const FileOps &systemFileOps();

WriteStatus writeFileAtomically(const QString &path, const QByteArray &bytes,
                                const FileOps &ops = systemFileOps());

} // namespace platform::paths
