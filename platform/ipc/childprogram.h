#pragma once
// A program this process starts and keeps as its own child: it can tell
// whether that program still runs and ask it, and nothing else, to close.
// Started by full path with an argument vector, never through a shell.

#include "platform/ipc/process.h"

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace platform::ipc {

class ChildProgram {
public:
    ChildProgram();
    // A program still running is asked to close.
    ~ChildProgram();
    ChildProgram(const ChildProgram &) = delete;
    ChildProgram &operator=(const ChildProgram &) = delete;

    StartResult start(const QString &program, const QStringList &arguments = {});
    bool isRunning() const;
    qint64 pid() const;
    // Asks the program to end (SIGTERM) and waits up to waitMs for it; one
    // that does not end in time is stopped.
    void askToClose(int waitMs = 3000);

private:
    std::unique_ptr<QProcess> m_process;
};

// The full path of the first of names that is an executable file in a
// folder of pathVariable (folders separated by ":"); empty when none is.
QString findOnPath(const QStringList &names, const QString &pathVariable);

} // namespace platform::ipc
