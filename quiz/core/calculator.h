#pragma once
// The exam's calculator: Calc starts it, or brings the one running
// forward, and the exam's end asks the one this quiz started, and no other
// program, to close.

#include "platform/ipc/childprogram.h"

#include <QString>

namespace quiz {

// The calculator a quiz starts: the first of gnome-calculator, galculator
// and xcalc found along pathVariable; empty when none is.
QString defaultCalculatorCommand(const QString &pathVariable);

// The title a calculator's window begins with.
inline const QString kCalculatorTitle = QStringLiteral("Calc");

// The student's message when the calculator cannot be started.
QString missingCalculatorText(const QString &command);

class Calculator {
public:
    // command: the calculator's full path; empty when there is none.
    explicit Calculator(QString command) : m_command(std::move(command)) {}

    // Calc. A calculator window on the desktop (the one this quiz started,
    // else one titled "Calc...") is brought forward and nothing new starts;
    // while the one this quiz started still runs no second one starts;
    // otherwise it is started, and a failure is told in a box titled title.
    void activate(const QString &title);
    // The exam's end.
    void end() { m_child.askToClose(); }
    bool isRunning() const { return m_child.isRunning(); }
    qint64 pid() const { return m_child.pid(); }

private:
    QString m_command;
    platform::ipc::ChildProgram m_child;
};

} // namespace quiz
