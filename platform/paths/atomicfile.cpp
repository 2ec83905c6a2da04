#include "platform/paths/atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::paths {

namespace {

QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

WriteStatus failed(const QString &what, const QString &path, int err)
{
    return {false, QStringLiteral("%1 %2: %3").arg(what, path, reason(err))};
}

// Creates a new file beside the target, named so that no other writer can
// collide with it; O_EXCL refuses any name that exists, links included.
int createTemporary(const QString &path, QString *tempPath, int *err)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = QStringLiteral("%1.tmp%2-%3").arg(path).arg(::getpid()).arg(counter++);
        const int fd = ::open(QFile::encodeName(*tempPath).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *err = errno;
            return fd;
        }
    }
    *err = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes, const FileOps &ops, int *err)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ops.write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

void syncFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename is done; a failed folder sync only weakens durability
        ::close(fd);
    }
}

} // namespace

const FileOps &systemFileOps()
{
    static const FileOps ops{::write, ::fsync, ::rename};
    return ops;
}

WriteStatus writeFileAtomically(const QString &path, const QByteArray &bytes, const FileOps &ops)
{
    QString tempPath;
    int err = 0;
    const int fd = createTemporary(path, &tempPath, &err);
    if (fd < 0)
        return failed(QStringLiteral("Cannot create a file beside"), path, err);
    const QByteArray nativeTemp = QFile::encodeName(tempPath);
    const QByteArray nativePath = QFile::encodeName(path);

    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(nativePath.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    WriteStatus status{true, {}};
    if (!writeAll(fd, bytes, ops, &err)) {
        status = failed(QStringLiteral("Cannot write"), tempPath, err);
    } else if (ops.fsync(fd) != 0) {
        err = errno;
        status = failed(QStringLiteral("Cannot flush"), tempPath, err);
    }
    if (::close(fd) != 0 && status.ok) {
        err = errno;
        status = failed(QStringLiteral("Cannot close"), tempPath, err);
    }
    if (status.ok && ops.rename(nativeTemp.constData(), nativePath.constData()) != 0) {
        err = errno;
        status = failed(QStringLiteral("Cannot replace"), path, err);
    }
    if (!status.ok) {
        ::unlink(nativeTemp.constData());
        return status;
    }
    syncFolder(path);
    return status;
}

} // namespace platform::paths
