#include "quiz/core/calculator.h"

#include "platform/dialogs/dialogs.h"
#include "platform/ipc/desktopwindow.h"

#include <QFileInfo>
#include <QTextStream>

namespace quiz {

QString defaultCalculatorCommand(const QString &pathVariable)
{
    return platform::ipc::findOnPath({QStringLiteral("gnome-calculator"), QStringLiteral("galculator"), QStringLiteral("xcalc")},
                                     pathVariable);
}

QString missingCalculatorText(const QString &command)
{
    const QString name = command.isEmpty() ? QStringLiteral("a calculator (gnome-calculator, galculator or xcalc)")
                                            : QFileInfo(command).fileName();
    return QStringLiteral("Can't find the Calculator! Be sure %1 is installed on this computer.").arg(name);
}

void Calculator::activate(const QString &title)
{
    // A calculator already on the desktop, most often behind the exam's
    // full-screen window, comes forward: this quiz's own by its process,
    // else a window whose title begins with "Calc" (the calculators that
    // name no process on their windows are titled "Calculator").
    if (platform::ipc::activateWindow({m_child.isRunning() ? m_child.pid() : 0, kCalculatorTitle}))
        return;
    if (m_child.isRunning()) {
        // Started a moment ago: its window is not up yet, and a second one
        // would only stand beside it.
        QTextStream(stderr) << "Calc: the calculator started (process " << m_child.pid()
                            << ") shows no window to bring forward yet\n";
        return;
    }
    const platform::ipc::StartResult started = m_child.start(m_command);
    if (started)
        return;
    QTextStream(stderr) << "Calc: " << started.error << "\n";
    platform::MessageBoxRequest request;
    request.text = missingCalculatorText(m_command);
    request.title = title;
    request.buttons = platform::MsgButtons::OK;
    (void)platform::dialogs().messageBox(request);
}

} // namespace quiz
