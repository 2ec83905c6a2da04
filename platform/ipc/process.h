#pragma once
// Starting another program of the suite, and telling whether one runs.
//
// Programs are started by path with an argument vector; no shell ever sees
// the arguments. A running program holds a lock file named after it in the
// per-user runtime folder for its whole life; that lock is how the other
// programs of the suite tell whether it runs.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace platform::ipc {

struct [[nodiscard]] StartResult {
    bool ok = false;
    qint64 pid = 0;
    QString error;
    explicit operator bool() const { return ok; }
};

// How a started program is asked to show its first window.
enum class StartShow { Normal, Maximised };

// Starts program (a full path) detached from this process with the given
// arguments, each passed as one argument exactly as it is. show travels to
// the program in its environment (VARNHOLT_START_SHOW), for takeStartShow;
// so does ownerWindow (VARNHOLT_OWNER_WINDOW, for takeOwnerWindow): the
// native window of the starter the program's first window is to stay
// above, 0 for none; and keepClear (VARNHOLT_KEEP_CLEAR, for takeKeepClear):
// the places of the screen, in screen pixels, that the program's first
// window is to leave free where it opens.
StartResult startProgram(const QString &program, const QStringList &arguments = {},
                         const QString &workingFolder = {}, StartShow show = StartShow::Normal,
                         quintptr ownerWindow = 0, const QList<QRect> &keepClear = {});

// How the program that started this one asked it to show its first window.
// The request is taken: programs this one starts do not inherit it.
StartShow takeStartShow();
// The starter's window this program's first window is to stay above, 0
// for none; taken as takeStartShow's request is.
quintptr takeOwnerWindow();
// The places the starter asked this program's first window to leave free;
// taken as takeStartShow's request is.
QList<QRect> takeKeepClear();

// The lock a running program holds. Move-only; the lock is released when
// the guard goes away (or the process ends, however it ends).
class InstanceGuard {
public:
    InstanceGuard() = default;
    ~InstanceGuard();
    InstanceGuard(InstanceGuard &&other) noexcept;
    InstanceGuard &operator=(InstanceGuard &&other) noexcept;
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // Takes the lock of programName in runtimeFolder (empty: the per-user
    // runtime folder). isHeld() is false when another instance holds it or
    // the lock file could not be made (error() says which).
    static InstanceGuard acquire(const QString &programName, const QString &runtimeFolder = {});

    bool isHeld() const { return m_fd >= 0; }
    bool otherInstanceRuns() const { return m_otherRuns; }
    QString error() const { return m_error; }
    void release();

private:
    int m_fd = -1;
    bool m_otherRuns = false;
    QString m_error;
};

// True while some process holds programName's lock.
bool isProgramRunning(const QString &programName, const QString &runtimeFolder = {});

} // namespace platform::ipc
