#include "platform/ipc/sharedword.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace platform::ipc {

namespace {

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

int lockRetrying(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Any program of the user may make a word's file smaller while it is
// mapped (truncate it); touching a mapped page past the file's new end then
// raises SIGBUS, which would end the program. Every access to a view runs
// under this guard instead: a SIGBUS inside the view that is being touched
// jumps back out of the access, which is then refused. A SIGBUS anywhere
// else goes on to whoever handled it before (the default ends the program).
struct AccessGuard {
    sigjmp_buf jump;
    const unsigned char *begin = nullptr;
    const unsigned char *end = nullptr;
    volatile sig_atomic_t armed = 0;
};

// Per thread: a thread touches only its own guard, and a fault is raised on
// the thread that touched the page. Touched before it is armed, and in the
// static block of the thread's storage, so the handler never allocates it.
thread_local AccessGuard t_guard __attribute__((tls_model("initial-exec")));
struct sigaction g_previousBus {};

void onBusError(int signal, siginfo_t *info, void *context)
{
    AccessGuard &guard = t_guard;
    const auto *address = static_cast<const unsigned char *>(info ? info->si_addr : nullptr);
    if (guard.armed && address >= guard.begin && address < guard.end) {
        guard.armed = 0;
        siglongjmp(guard.jump, 1);
    }
    if ((g_previousBus.sa_flags & SA_SIGINFO) && g_previousBus.sa_sigaction) {
        g_previousBus.sa_sigaction(signal, info, context);
        return;
    }
    if (!(g_previousBus.sa_flags & SA_SIGINFO) && g_previousBus.sa_handler != SIG_DFL
        && g_previousBus.sa_handler != SIG_IGN) {
        g_previousBus.sa_handler(signal);
        return;
    }
    // The default action: back in place, the faulting access runs again and
    // the system ends the program as it would have without the guard.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGBUS, &fallback, nullptr);
}

void installBusGuard()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        // SA_NODEFER: the jump out of the handler leaves SIGBUS unblocked,
        // so the next refused access is caught as well.
        action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBus);
    });
}

// Runs access on the view [view, view + size), rounded out to its pages;
// false when the access was refused.
template <typename Access>
bool guardedAccess(unsigned char *view, std::size_t size, Access &&access)
{
    static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    AccessGuard &guard = t_guard;
    guard.begin = view;
    guard.end = view + ((size + page - 1) / page) * page;
    if (sigsetjmp(guard.jump, 0) != 0)
        return false;
    guard.armed = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    access();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    guard.armed = 0;
    return true;
}

} // namespace

QString messageFor(WordError error)
{
    switch (error) {
    case WordError::CantCreateFileMap:
        return QStringLiteral("Can't create file map");
    case WordError::CantCreateMapView:
        return QStringLiteral("Can't create map view");
    case WordError::None:
        break;
    }
    return {};
}

std::string defaultWordPrefix() { return "varnholt." + std::to_string(::geteuid()) + "."; }

std::string wordPrefixFromEnvironment()
{
    const char *given = std::getenv("VARNHOLT_WORD_PREFIX");
    if (!given)
        return defaultWordPrefix();
    const std::string_view prefix(given);
    // The prefix becomes part of an object name: no "/" and nothing odd.
    const bool plain = !prefix.empty() && prefix.size() <= 64
                       && std::all_of(prefix.begin(), prefix.end(), [](char c) {
                              return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                                     || c == '.' || c == '_' || c == '-';
                          });
    if (!plain) {
        // Told once: every word of the program asks. The value is not echoed,
        // it may hold anything.
        static std::once_flag told;
        std::call_once(told, [] {
            std::fputs("VARNHOLT_WORD_PREFIX is refused: only letters, digits, \".\", \"_\" and \"-\", at most 64 of "
                       "them, are taken; the shared words keep their usual names.\n",
                       stderr);
        });
        return defaultWordPrefix();
    }
    return std::string(prefix);
}

std::string objectName(std::string_view prefix, std::string_view wordName)
{
    std::string name = "/";
    name.append(prefix);
    name.append(wordName);
    return name;
}

std::string wordFolder(const paths::Environment &env)
{
    // The private folder the instance locks use too, so that a folder
    // another user made first stops neither.
    const QString folder = paths::runtimeFolder(env);
    if (!folder.isEmpty())
        return QFile::encodeName(folder).toStdString();
    return "/dev/shm";
}

std::string wordPath(std::string_view prefix, std::string_view wordName)
{
    return wordFolder() + objectName(prefix, wordName);
}

void removeWord(std::string_view prefix, std::string_view wordName)
{
    ::unlink(wordPath(prefix, wordName).c_str());
}

QString userName(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString currentUserName() { return userName(::getuid()); }

SharedWord::~SharedWord() { close(); }

SharedWord::SharedWord(SharedWord &&other) noexcept { *this = std::move(other); }

SharedWord &SharedWord::operator=(SharedWord &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_view = std::exchange(other.m_view, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_fresh = std::exchange(other.m_fresh, false);
        m_error = std::exchange(other.m_error, WordError::None);
        m_systemError = std::exchange(other.m_systemError, 0);
        m_detail = std::move(other.m_detail);
        m_foreignFile = std::move(other.m_foreignFile);
        m_foreignOwner = std::move(other.m_foreignOwner);
    }
    return *this;
}

void SharedWord::fail(WordError error, int code, QString detail)
{
    close();
    m_error = error;
    m_systemError = code;
    m_detail = std::move(detail);
}

void SharedWord::failSystem(WordError error, const QString &what)
{
    const int err = errno; // before close() can change it
    fail(error, err, what + QStringLiteral(": ") + systemReason(err));
}

void SharedWord::failForeign(const QString &path, uid_t owner)
{
    fail(WordError::CantCreateFileMap, EACCES, path + QStringLiteral(": belongs to user %1").arg(userName(owner)));
    m_foreignFile = path;
    m_foreignOwner = userName(owner);
}

SharedWord SharedWord::open(std::string_view prefix, std::string_view wordName, std::size_t size, uid_t owner)
{
    SharedWord word;
    const std::string path = wordPath(prefix, wordName);
    const QString what = QString::fromStdString(path);
    if (size == 0 || wordName.empty() || wordName.find('/') != std::string_view::npos) {
        word.fail(WordError::CantCreateFileMap, EINVAL, what + QStringLiteral(": invalid name or size"));
        return word;
    }
    // Per user: nobody else may read or write the words; a link planted in
    // the word's place is never followed.
    word.m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat st {};
    if (word.m_fd < 0) {
        const int err = errno;
        // The system may refuse another user's file in a shared folder
        // before its owner is seen: name that owner all the same.
        if (::lstat(path.c_str(), &st) == 0 && st.st_uid != owner)
            word.failForeign(what, st.st_uid);
        else
            word.fail(WordError::CantCreateFileMap, err, what + QStringLiteral(": ") + systemReason(err));
        return word;
    }
    // A word planted by another user could feed us anything: refuse it.
    if (::fstat(word.m_fd, &st) != 0) {
        word.failSystem(WordError::CantCreateFileMap, what);
        return word;
    }
    if (st.st_uid != owner) {
        word.failForeign(what, st.st_uid);
        return word;
    }
    if (!S_ISREG(st.st_mode)) {
        word.fail(WordError::CantCreateFileMap, EINVAL, what + QStringLiteral(": not a regular file"));
        return word;
    }
    // Sole holder: whatever is there is left over from programs that ended,
    // its mode included (a word left readable by others stays private from
    // now on).
    if (lockRetrying(word.m_fd, LOCK_EX | LOCK_NB) == 0) {
        if (::fchmod(word.m_fd, 0600) != 0 || ::ftruncate(word.m_fd, 0) != 0
            || ::ftruncate(word.m_fd, static_cast<off_t>(size)) != 0) {
            word.failSystem(WordError::CantCreateFileMap, what);
            return word;
        }
        word.m_fresh = true;
    }
    if (lockRetrying(word.m_fd, LOCK_SH) != 0) {
        word.failSystem(WordError::CantCreateFileMap, what);
        return word;
    }
    // Another holder may have made it smaller than ours: never map past its end.
    if (::fstat(word.m_fd, &st) != 0 || st.st_size < static_cast<off_t>(size)) {
        word.fail(WordError::CantCreateMapView, EINVAL,
                  what + QStringLiteral(": holds %1 bytes, %2 needed").arg(qint64(st.st_size)).arg(size));
        return word;
    }
    void *view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, word.m_fd, 0);
    if (view == MAP_FAILED) {
        word.failSystem(WordError::CantCreateMapView, what);
        return word;
    }
    installBusGuard();
    word.m_view = static_cast<unsigned char *>(view);
    word.m_size = size;
    word.m_path = path;
    return word;
}

std::optional<std::uint32_t> SharedWord::read32() const
{
    if (!m_view || m_size < 4 || !holdsWord())
        return std::nullopt;
    std::uint32_t value = 0;
    // The view is page-aligned, so the word is naturally aligned.
    auto *word = reinterpret_cast<std::uint32_t *>(m_view);
    if (!guardedAccess(m_view, m_size, [&] { value = std::atomic_ref<std::uint32_t>(*word).load(std::memory_order_acquire); }))
        return std::nullopt;
    return value;
}

bool SharedWord::write32(std::uint32_t bits)
{
    if (!m_view || m_size < 4)
        return false;
    auto *word = reinterpret_cast<std::uint32_t *>(m_view);
    return writeGuarded([&] { std::atomic_ref<std::uint32_t>(*word).store(bits, std::memory_order_release); });
}

std::optional<std::uint8_t> SharedWord::read8() const
{
    if (!m_view || !holdsWord())
        return std::nullopt;
    std::uint8_t value = 0;
    if (!guardedAccess(m_view, m_size, [&] { value = std::atomic_ref<std::uint8_t>(*m_view).load(std::memory_order_acquire); }))
        return std::nullopt;
    return value;
}

bool SharedWord::write8(std::uint8_t value)
{
    if (!m_view)
        return false;
    return writeGuarded([&] { std::atomic_ref<std::uint8_t>(*m_view).store(value, std::memory_order_release); });
}

std::size_t SharedWord::readBytes(void *out, std::size_t count, std::size_t offset) const
{
    if (!m_view || offset >= m_size || !holdsWord())
        return 0;
    const std::size_t n = std::min(count, m_size - offset);
    // Byte by byte through volatile accesses: a library copy may keep state
    // of its own that a refused access would leave half done.
    auto *to = static_cast<unsigned char *>(out);
    const volatile unsigned char *from = m_view + offset;
    if (!guardedAccess(m_view, m_size, [&] {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        }))
        return 0;
    return n;
}

std::size_t SharedWord::writeBytes(const void *in, std::size_t count, std::size_t offset)
{
    if (!m_view || offset >= m_size)
        return 0;
    const std::size_t n = std::min(count, m_size - offset);
    const auto *from = static_cast<const unsigned char *>(in);
    volatile unsigned char *to = m_view + offset;
    const bool written = writeGuarded([&] {
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
    });
    return written ? n : 0;
}

template <typename Store>
bool SharedWord::writeGuarded(Store &&store)
{
    // A file cut inside the word's first page takes the store without a
    // fault, but the bytes past its end never reach the file, and every
    // program opening the word later meets a file too small to map: the
    // size goes back first.
    if (!restoreSize())
        return false;
    if (!guardedAccess(m_view, m_size, store)) {
        // The file was made smaller under the mapping. The writer gives it
        // the word's size back (the lost bytes read as zero) and writes
        // again, so the exchange recovers with the next value written; a
        // file made smaller again at once refuses the write.
        if (!restoreSize() || !guardedAccess(m_view, m_size, store))
            return false;
    }
    flush();
    return true;
}

bool SharedWord::restoreSize()
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return false;
    if (st.st_size >= static_cast<off_t>(m_size))
        return true;
    return ::ftruncate(m_fd, static_cast<off_t>(m_size)) == 0;
}

bool SharedWord::holdsWord() const
{
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && st.st_size >= static_cast<off_t>(m_size);
}

WordFile SharedWord::fileState() const
{
    if (!m_view)
        return WordFile::NotOpen;
    struct stat mapped {};
    if (::fstat(m_fd, &mapped) != 0)
        return WordFile::Missing;
    struct stat named {};
    if (::lstat(m_path.c_str(), &named) != 0)
        return WordFile::Missing;
    if (named.st_dev != mapped.st_dev || named.st_ino != mapped.st_ino)
        return WordFile::Replaced;
    return mapped.st_size < static_cast<off_t>(m_size) ? WordFile::Short : WordFile::Whole;
}

bool SharedWord::giveSizeBack()
{
    if (!m_view)
        return false;
    if (restoreSize())
        return true;
    m_detail = QString::fromStdString(m_path) + QStringLiteral(": ") + systemReason(errno);
    return false;
}

void SharedWord::flush()
{
    if (m_view)
        ::msync(m_view, m_size, MS_SYNC);
}

void SharedWord::close()
{
    if (m_view)
        ::munmap(m_view, m_size);
    if (m_fd >= 0)
        ::close(m_fd); // releases the shared lock
    m_view = nullptr;
    m_fd = -1;
    m_path.clear();
    m_size = 0;
    m_fresh = false;
}

} // namespace platform::ipc
