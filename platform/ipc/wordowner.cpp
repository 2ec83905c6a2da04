#include "platform/ipc/wordowner.h"

#include "platform/ipc/sharedword.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform::ipc {

namespace {

// A lock over the whole mark file, owned by the open file (not the
// process): it goes with the owner's last descriptor, however it ends.
struct flock wholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
    return lock;
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A regular file of this user: anything else in the mark's place is not ours to read.
bool isOwnFile(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace

WordOwnerMark::~WordOwnerMark() { release(); }

WordOwnerMark::WordOwnerMark(WordOwnerMark &&other) noexcept { *this = std::move(other); }

WordOwnerMark &WordOwnerMark::operator=(WordOwnerMark &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = std::move(other.m_error);
    }
    return *this;
}

WordOwnerMark WordOwnerMark::hold(std::string_view prefix)
{
    WordOwnerMark mark;
    const std::string path = wordPath(prefix, kWordOwnerMark);
    const QString shown = QString::fromStdString(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        mark.m_error = QStringLiteral("Cannot open %1: %2").arg(shown, systemError(errno));
        return mark;
    }
    if (!isOwnFile(fd)) {
        ::close(fd);
        mark.m_error = QStringLiteral("%1 is not a file of this user").arg(shown);
        return mark;
    }
    struct flock lock = wholeFile(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        mark.m_error = QStringLiteral("Cannot lock %1: %2").arg(shown, systemError(errno));
        ::close(fd);
        return mark;
    }
    mark.m_fd = fd;
    return mark;
}

void WordOwnerMark::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

WordOwner wordOwner(std::string_view prefix)
{
    const std::string path = wordPath(prefix, kWordOwnerMark);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? WordOwner::Gone : WordOwner::Unknown;
    WordOwner answer = WordOwner::Unknown;
    if (isOwnFile(fd)) {
        // Only asks: a write lock would conflict with any owner's read lock.
        struct flock query = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_GETLK, &query) == 0)
            answer = query.l_type == F_UNLCK ? WordOwner::Gone : WordOwner::Runs;
    }
    ::close(fd);
    return answer;
}

} // namespace platform::ipc
