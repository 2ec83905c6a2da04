/*
 * Runs one external program at a time as a child process and finds programs in a list of folders.
 * Starting a new program replaces the one held before, and both the process id and the closing
 * step first ask whether the child still runs. The path search returns absolute paths, which is
 * the form that starting requires.
 */
#include "platform/ipc/childprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform::ipc {

ChildProgram::ChildProgram() = default;

ChildProgram::~ChildProgram() { askToClose(); }

StartResult ChildProgram::start(const QString &program, const QStringList &arguments)
{
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isAbsolute())
        return {false, 0, QStringLiteral("Not a full program path: %1").arg(program)};
    if (!info.isFile() || !info.isExecutable())
        return {false, 0, QStringLiteral("No program at %1").arg(program)};
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    // QProcess execs the program with this argument list; no shell sees it.
    process->start(program, arguments);
    if (!process->waitForStarted(10000))
        return {false, 0, QStringLiteral("Cannot start %1: %2").arg(program, process->errorString())};
    // The earlier child is closed only once the new one has started, so a failed start leaves it
    // running and still held. For a moment both may run.
    askToClose();
    m_process = std::move(process);
    return {true, m_process->processId(), {}};
}

bool ChildProgram::isRunning() const
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return false;
    // An end not yet seen by the event loop (the student closed the program
    // a moment ago) counts as an end.
    return !m_process->waitForFinished(0);
}

qint64 ChildProgram::pid() const { return isRunning() ? m_process->processId() : 0; }

void ChildProgram::askToClose(int waitMs)
{
    if (!isRunning())
        return;
    m_process->terminate();
    // The limit applies twice, after the request and after the kill, so the default of 3000 ms can
    // block the caller for about 6 seconds.
    if (!m_process->waitForFinished(waitMs)) {
        m_process->kill();
        (void)m_process->waitForFinished(waitMs);
    }
}

QString findOnPath(const QStringList &names, const QString &pathVariable)
{
    const QStringList folders = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Names come before folders: for names a, b and folders /x:/y, a program /y/a wins over /x/b.
    for (const QString &name : names) {
        if (name.contains(QLatin1Char('/')))
            continue;
        for (const QString &folder : folders) {
            const QFileInfo candidate(QDir(folder), name);
            // The absolute check passes over relative folders in the list, such as ".", whose
            // meaning depends on the working directory.
            if (candidate.isAbsolute() && candidate.isFile() && candidate.isExecutable())
                return candidate.absoluteFilePath();
        }
    }
    return {};
}

} // namespace platform::ipc
