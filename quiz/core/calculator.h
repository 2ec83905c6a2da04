#pragma once
// The exam's calculator: Calc starts it, or leaves the one this quiz
// started running, and the exam's end asks that one, and no other
// program, to close.

#include "platform/ipc/childprogram.h"

#include <QString>

namespace quiz {

// The calculator a quiz starts: the first of gnome-calculator, galculator
// and xcalc found along pathVariable; empty when none is.
QString defaultCalculatorCommand(const QString &pathVariable);

// The student's message when the calculator cannot be started.
QString missingCalculatorText(const QString &command);

class Calculator {
public:
    // command: the calculator's full path; empty when there is none.
    explicit Calculator(QString command) : m_command(std::move(command)) {}

    // Calc. While the calculator this quiz started still runs nothing new
    // starts (bringing another program's window forward is the window
    // manager's); otherwise it is started, and a failure is told in a box
    // titled title.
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
