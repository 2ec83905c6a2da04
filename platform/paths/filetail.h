#pragma once
// Reading what another program has appended to a file since the last look.
// A world appends to its data log while a graph window watches it; reading
// only the new bytes keeps each look cheap however long the log has grown.
// The file's identity (device and inode) tells a file that was replaced
// (deleted and written afresh under the same name) from one that grew.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform::paths {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

struct [[nodiscard]] TailRead {
    bool ok = false;
    bool missing = false;  // no file of that name (not an error)
    FileIdentity identity; // of the file read
    qint64 size = 0;       // the file's whole length when it was read
    QByteArray bytes;      // from the offset asked for to the end
    QString error;         // names the file and the problem
    explicit operator bool() const { return ok; }
};

// The bytes of an ordinary file from offset on, at most maxBytes of them
// (a longer tail is refused, not cut). Anything but an ordinary file (a
// folder, a pipe that would block, a device) is refused; a missing file is
// reported as missing. An offset past the end gives no bytes: the caller
// compares size and identity to see that the file shrank or was replaced.
TailRead readFileTail(const QString &path, qint64 offset, qint64 maxBytes);

} // namespace platform::paths
