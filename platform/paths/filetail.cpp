#include "platform/paths/filetail.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::paths {

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

TailRead readFileTail(const QString &path, qint64 offset, qint64 maxBytes)
{
    TailRead result;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so a pipe put in the log's place cannot stall the window.
    Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            result.missing = true;
            return result;
        }
        result.error = QStringLiteral("Cannot read '%1': %2").arg(path, reason(errno));
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = QStringLiteral("Cannot read '%1': %2").arg(path, reason(errno));
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = QStringLiteral("'%1' is not an ordinary file.").arg(path);
        return result;
    }
    result.identity = {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
    result.size = qint64(info.st_size);
    if (offset < 0)
        offset = 0;
    if (offset >= result.size) {
        result.ok = true;
        return result;
    }
    const qint64 want = result.size - offset;
    if (want > maxBytes) {
        result.error = QStringLiteral("'%1' has grown by more than %2 bytes at once and was not read.")
                           .arg(path)
                           .arg(maxBytes);
        return result;
    }
    result.bytes.resize(want);
    qint64 done = 0;
    while (done < want) {
        const ssize_t got = ::pread(fd.get(), result.bytes.data() + done, std::size_t(want - done), offset + done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.error = QStringLiteral("Cannot read '%1': %2").arg(path, reason(errno));
            result.bytes.clear();
            return result;
        }
        if (got == 0)
            break; // shrank meanwhile: what was there is what counts
        done += got;
    }
    result.bytes.resize(done);
    result.ok = true;
    return result;
}

} // namespace platform::paths
