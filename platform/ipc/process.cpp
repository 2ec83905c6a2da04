/*
 * Starts detached programs, passing start wishes in environment variables that the started program
 * reads and erases, and holds or queries a lock file for each program name. startProgram writes
 * the variables that takeStartShow, takeOwnerWindow and takeKeepClear consume, so both sides must
 * agree on names and text forms. InstanceGuard::acquire and isProgramRunning share lockPath and
 * wholeFileLock; if they differed, the query would look at another lock than the one held. An open
 * descriptor in the guard is the lock itself: closing it gives the lock up.
 */
#include "platform/ipc/process.h"
#include "platform/ipc/startplace.h"

#include "platform/paths/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace platform::ipc {

namespace {

// Empty on failure, with the reason in *error, which must not be null. "viewer" in
// "/run/user/1000" gives "/run/user/1000/viewer.lock"; a runtimeFolder handed in is used as it
// stands.
QString lockPath(const QString &programName, const QString &runtimeFolder, QString *error)
{
    if (!paths::isSafeFileName(programName)) {
        *error = QStringLiteral("Invalid program name: %1").arg(programName);
        return {};
    }
    QString folder = runtimeFolder;
    if (folder.isEmpty())
        folder = paths::runtimeFolder(paths::Environment::fromProcess());
    if (folder.isEmpty()) {
        *error = QStringLiteral("no folder of this user's alone could be had for the running programs "
                                "(XDG_RUNTIME_DIR is not set, and both /tmp/varnholt-%1 and ~/.cache/varnholt-run "
                                "are taken by another user or cannot be made)")
                     .arg(::geteuid());
        return {};
    }
    return folder + QLatin1Char('/') + programName + QStringLiteral(".lock");
}

// The instance lock: a write lock over the whole lock file, owned by the
// open file (not the process), so it can be tested without being taken and
// goes with the last descriptor, however the program ends.
struct flock wholeFileLock()
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // Length 0 reaches to the end of the file whatever its size, so the lock works on a file that
    // stays empty.
    lock.l_len = 0;
    // The F_OFD_ commands demand 0 here and otherwise fail with EINVAL.
    lock.l_pid = 0;
    return lock;
}

} // namespace

namespace {
const QString kStartShowVariable = QStringLiteral("VARNHOLT_START_SHOW");
const QString kMaximised = QStringLiteral("maximised");
const QString kOwnerWindowVariable = QStringLiteral("VARNHOLT_OWNER_WINDOW");
const QString kKeepClearVariable = QStringLiteral("VARNHOLT_KEEP_CLEAR");
} // namespace

StartResult startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                         StartShow show, quintptr ownerWindow, const QList<QRect> &keepClear)
{
    // A full path only: nothing is looked up along PATH.
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isAbsolute())
        return {false, 0, QStringLiteral("Not a full program path: %1").arg(program)};
    if (!info.isFile() || !info.isExecutable())
        return {false, 0, QStringLiteral("No program at %1").arg(program)};
    // QProcess::startDetached execs the program directly with this argument
    // list; it never goes through a shell.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The environment is a copy of this process's own, so each variable is removed before it is
    // perhaps set: a wish this process has not taken yet would otherwise reach the new program as
    // if meant for it.
    environment.remove(kStartShowVariable);
    if (show == StartShow::Maximised)
        environment.insert(kStartShowVariable, kMaximised);
    environment.remove(kOwnerWindowVariable);
    // Written in decimal, the base in which takeOwnerWindow reads it back.
    if (ownerWindow != 0)
        environment.insert(kOwnerWindowVariable, QString::number(ownerWindow));
    environment.remove(kKeepClearVariable);
    if (!keepClear.isEmpty())
        environment.insert(kKeepClearVariable, keepClearText(keepClear));
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return {false, 0, QStringLiteral("Cannot start %1").arg(program)};
    return {true, pid, {}};
}

StartShow takeStartShow()
{
    // An unset variable or any other text counts as Normal, so a second call answers Normal too.
    const bool maximised = qEnvironmentVariable(kStartShowVariable.toLatin1().constData()) == kMaximised;
    qunsetenv(kStartShowVariable.toLatin1().constData());
    return maximised ? StartShow::Maximised : StartShow::Normal;
}

QList<QRect> takeKeepClear()
{
    const QList<QRect> places = keepClearFromText(qEnvironmentVariable(kKeepClearVariable.toLatin1().constData()));
    qunsetenv(kKeepClearVariable.toLatin1().constData());
    return places;
}

quintptr takeOwnerWindow()
{
    bool ok = false;
    // An unset variable or text such as "12x" leaves ok false and gives 0, the same answer as no
    // owner.
    const quintptr owner = qEnvironmentVariable(kOwnerWindowVariable.toLatin1().constData()).toULongLong(&ok);
    qunsetenv(kOwnerWindowVariable.toLatin1().constData());
    return ok ? owner : 0;
}

InstanceGuard::~InstanceGuard() { release(); }

// The member defaults (m_fd is -1) are in place before the assignment runs, so its release()
// closes nothing here.
InstanceGuard::InstanceGuard(InstanceGuard &&other) noexcept { *this = std::move(other); }

InstanceGuard &InstanceGuard::operator=(InstanceGuard &&other) noexcept
{
    if (this != &other) {
        // The lock held so far goes first, or its descriptor would be lost while still open.
        // Setting other.m_fd to -1 then keeps other's destructor from closing the descriptor that
        // moved here.
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_otherRuns = std::exchange(other.m_otherRuns, false);
        m_error = std::move(other.m_error);
    }
    return *this;
}

InstanceGuard InstanceGuard::acquire(const QString &programName, const QString &runtimeFolder)
{
    InstanceGuard guard;
    const QString path = lockPath(programName, runtimeFolder, &guard.m_error);
    if (path.isEmpty())
        return guard;
    // O_CLOEXEC matters for the lock: a started program that inherited this descriptor would share
    // the open file and keep the lock after this program ended. The file is left in place on
    // release, so its mere existence does not mean that the program runs.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        guard.m_error = QStringLiteral("Cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return guard;
    }
    struct flock whole = wholeFileLock();
    // F_OFD_SETLK does not wait: a lock held elsewhere makes it fail at once.
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
        // Kept before close(), which may change errno.
        const int err = errno;
        ::close(fd);
        guard.m_otherRuns = (err == EAGAIN || err == EACCES);
        guard.m_error = guard.m_otherRuns ? QStringLiteral("%1 already runs").arg(programName)
                                          : QStringLiteral("Cannot lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
        return guard;
    }
    guard.m_fd = fd;
    return guard;
}

void InstanceGuard::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second release(), such as the destructor's after an explicit one, do nothing.
    m_fd = -1;
}

bool isProgramRunning(const QString &programName, const QString &runtimeFolder)
{
    // Only asks: taking the lock, even for a moment, would make a program
    // starting just then believe that another instance runs.
    QString error;
    const QString path = lockPath(programName, runtimeFolder, &error);
    // A refused name or a missing folder gives the same answer as a program that does not run; the
    // reason in error is dropped.
    if (path.isEmpty())
        return false;
    // Reading is enough for a query, and without O_CREAT asking leaves no file behind.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false; // no lock file: nobody ever ran
    struct flock query = wholeFileLock();
    // The kernel overwrites query with a lock that stands in the way, or sets l_type to F_UNLCK
    // when there is none. A guard held by this very process counts as well, since its lock belongs
    // to another open file. A failed query reads as not running.
    const bool held = ::fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace platform::ipc
