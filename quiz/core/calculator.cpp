#include "quiz/core/calculator.h"

#include "platform/dialogs/dialogs.h"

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
    if (m_child.isRunning())
        return;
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
