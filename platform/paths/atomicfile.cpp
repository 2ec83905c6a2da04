/*
 * Saves a file by writing a temporary one beside it and renaming that over the target, so the
 * target keeps its old content until the new one is complete. The AtomicFileWriter constructor
 * checks the target, clears leftovers of dead writers and opens the temporary; write() fills it
 * and commit() flushes, closes and renames it. The first failure is kept in m_status and makes
 * later steps do nothing, so a caller can look at the result of commit() alone. System calls on
 * the saving path that tests may want to replace go through FileOps. appendToPlainFile() stands
 * apart and writes straight into its file.
 */
#include "platform/paths/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::paths {

namespace {

QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

WriteStatus failed(const QString &what, const QString &path, int err)
{
    return {false, QStringLiteral("%1 %2: %3").arg(what, path, reason(err))};
}

// The writer of a temporary file named "<target>.tmp<pid>-<n>", or 0 when
// name is not one of target's temporary files.
pid_t writerOf(const QString &name, const QString &target)
{
    // For target "notes.txt", the name "notes.txt.tmp4711-3" gives 4711, while "notes.txt.tmp-3"
    // and "notes.txt.tmp4711" give 0.
    const QString prefix = target + QStringLiteral(".tmp");
    if (!name.startsWith(prefix))
        return 0;
    const QStringView rest = QStringView(name).mid(prefix.size());
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    if (dash <= 0 || dash == rest.size() - 1)
        return 0;
    const auto allDigits = [](QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!allDigits(rest.left(dash)) || !allDigits(rest.mid(dash + 1)))
        return 0;
    bool ok = false;
    const qlonglong pid = rest.left(dash).toLongLong(&ok);
    // The pid goes to kill(), where 0 or a negative number would mean a process group, so just
    // positive values that fit pid_t pass. A digit run too long for 64 bits clears ok.
    return ok && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid_t(pid) : 0;
}

// Removes the temporary files of path left by saves that were killed: ours,
// plain files, and only when their writing process no longer exists (one
// still running may be saving right now).
void removeStaleTemporaries(const QString &path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        const pid_t writer = writerOf(name, target.fileName());
        // Our own pid is skipped because another writer in this process may still be using its
        // temporary.
        if (writer == 0 || writer == ::getpid())
            continue;
        // Signal 0 sends nothing and just tests for the process. ESRCH alone proves it gone;
        // EPERM, for example, means it runs under another user.
        if (::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(native.constData());
    }
}

} // namespace

// Does the same sweep for every target in a folder at once and returns how many files were really
// unlinked.
int removeStaleTemporariesIn(const QString &folderPath)
{
    const QDir folder(folderPath);
    int removed = 0;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        // The last ".tmp" is taken because a target's own name may contain one: "a.tmp1.tmp22-0"
        // belongs to target "a.tmp1". A name that starts with its last ".tmp" has no target and is
        // skipped.
        const qsizetype at = name.lastIndexOf(QStringLiteral(".tmp"));
        if (at <= 0)
            continue;
        const pid_t writer = writerOf(name, name.left(at));
        if (writer == 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && ::unlink(native.constData()) == 0)
            ++removed;
    }
    return removed;
}

namespace {

// Creates a new file beside the target, named so that no other writer can
// collide with it; O_EXCL refuses any name that exists, links included.
int createTemporary(const QString &path, const FileOps &ops, QString *tempPath, int *err)
{
    static std::atomic<unsigned> counter{0};
    // A leftover of an earlier process with the same pid can hold a name, so EEXIST moves on to
    // the next counter value. Other errors end the loop at once, since a new name would not cure
    // them.
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = QStringLiteral("%1.tmp%2-%3").arg(path).arg(::getpid()).arg(counter++);
        const int fd = ops.open(QFile::encodeName(*tempPath).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *err = errno;
            return fd;
        }
    }
    *err = EEXIST;
    return -1;
}

bool writeAll(int fd, const char *data, qsizetype left, const FileOps &ops, int *err)
{
    while (left > 0) {
        // write() may take fewer bytes than asked: if 4096 of 10000 are taken, the next round
        // offers the remaining 5904.
        const ssize_t n = ops.write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno and would loop forever, so it is reported as EIO.
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Flushes the folder entry, because fsync on the file itself does not cover the rename.
void syncFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename is done; a failed folder sync only weakens durability
        ::close(fd);
    }
}

// A rename would replace a file the student may not write (no write
// permission, or marked read-only by its mode even for a super-user).
bool isReadOnlyFile(const QByteArray &nativePath)
{
    struct stat st {};
    // A target that does not exist yet is not read-only, so a first save passes.
    if (::stat(nativePath.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(nativePath.constData(), W_OK) != 0;
}

} // namespace

// ::open is variadic; this wrapper gives it the fixed parameter list that a function pointer in
// FileOps can hold.
int systemOpen(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

const FileOps &systemFileOps()
{
    static const FileOps ops{::write, ::fsync, ::rename, systemOpen, ::statvfs};
    return ops;
}

AtomicFileWriter::AtomicFileWriter(const QString &path, const FileOps &ops) : m_path(path), m_ops(ops)
{
    // Nothing in such a folder can be written, whatever the file's own mode.
    const QString folder = QFileInfo(path).absolutePath();
    struct statvfs fs {};
    if (ops.statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0) {
        m_status = {false, QStringLiteral("Cannot save %1: the folder %2 is on a read-only file system").arg(path, folder)};
        return;
    }
    if (isReadOnlyFile(QFile::encodeName(path))) {
        m_status = {false, QStringLiteral("Cannot replace %1: the file is read-only").arg(path)};
        return;
    }
    // Runs after the refusals above, so a save that cannot go ahead leaves the folder as it was.
    removeStaleTemporaries(path);
    int err = 0;
    m_fd = createTemporary(path, ops, &m_tempPath, &err);
    if (m_fd < 0) {
        m_status = failed(QStringLiteral("Cannot create a file beside"), path, err);
        return;
    }
    // A replaced file keeps its permissions.
    struct stat old {};
    // The mask drops the file type bits: 0100640 becomes 0640. fchmod ignores the umask, so the
    // old mode is asked for exactly; a new target keeps the mode it was created with.
    if (::stat(QFile::encodeName(path).constData(), &old) == 0)
        ::fchmod(m_fd, old.st_mode & 07777);
}

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

void AtomicFileWriter::write(const char *data, qsizetype size)
{
    // After a failure further data is dropped, and commit() reports the first error.
    if (!m_status.ok || m_fd < 0)
        return;
    int err = 0;
    if (!writeAll(m_fd, data, size, m_ops, &err)) {
        m_status = failed(QStringLiteral("Cannot write"), m_tempPath, err);
        abandon();
    }
}

void AtomicFileWriter::abandon()
{
    // An open m_fd means the temporary is still ours to delete. commit() resets it, so the
    // destructor leaves a finished save alone.
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(QFile::encodeName(m_tempPath).constData());
}

// Works once per writer: a second call finds no descriptor and returns a failure, even after a
// successful save.
WriteStatus AtomicFileWriter::commit()
{
    if (!m_status.ok || m_fd < 0) {
        abandon();
        return m_status.ok ? WriteStatus{false, QStringLiteral("Cannot save %1: the file was abandoned").arg(m_path)}
                           : m_status;
    }
    int err = 0;
    WriteStatus status{true, {}};
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file with missing content.
    if (m_ops.fsync(m_fd) != 0) {
        err = errno;
        status = failed(QStringLiteral("Cannot flush"), m_tempPath, err);
    }
    const int fd = m_fd;
    m_fd = -1;
    // close() comes first in the condition so that it runs even after a failed flush, whose error
    // is then kept.
    if (::close(fd) != 0 && status.ok) {
        err = errno;
        status = failed(QStringLiteral("Cannot close"), m_tempPath, err);
    }
    const QByteArray nativeTemp = QFile::encodeName(m_tempPath);
    // The rename swaps the name in one step: a program opening the target meets the old file or
    // the new one, never a part.
    if (status.ok && m_ops.rename(nativeTemp.constData(), QFile::encodeName(m_path).constData()) != 0) {
        err = errno;
        status = failed(QStringLiteral("Cannot replace"), m_path, err);
    }
    if (!status.ok) {
        ::unlink(nativeTemp.constData());
        m_status = status;
        return status;
    }
    syncFolder(m_path);
    return status;
}

// Needs no checks between the steps, since commit() returns whatever error the constructor or
// write() met.
WriteStatus writeFileAtomically(const QString &path, const QByteArray &bytes, const FileOps &ops)
{
    AtomicFileWriter writer(path, ops);
    writer.write(bytes.constData(), bytes.size());
    return writer.commit();
}

bool appendToPlainFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    // O_NONBLOCK: a pipe planted under the name must not hold the program.
    const int fd = systemOpen(QFile::encodeName(path).constData(),
                              O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    int err = 0;
    // fstat looks at the opened descriptor, so the file checked is the one written; a pipe or
    // device is refused before any byte goes out.
    const bool written = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writeAll(fd, bytes.constData(), bytes.size(), systemFileOps(), &err);
    ::close(fd);
    return written;
}

} // namespace platform::paths
