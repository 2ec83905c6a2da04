#pragma once
// Modal windows run as the program runs them: in their own modal loop
// (QDialog::exec), driven by mouse and key events that go through the
// window system, so a window another modal one blocks does not get them.
//
//   OnScreenModals screen;                       // installed until the end of the scope
//   screen.when("frmNewTr", [](QWidget &w) { OnScreenModals::click(*w.findChild<QPushButton *>("Next")); });
//   ...code under test opens the window...
//   // the destructor fails the test for a step never reached
//
// Each step waits until the active modal window has its object name, then
// acts once. A modal window no step takes within a few seconds is closed
// and fails the test. Message boxes and the other requests stay scripted.

#include "tests/support/scripteddialogs.h"

#include <QPoint>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace testsupport {

class OnScreenModals : public ScriptedDialogs {
public:
    using Step = std::function<void(QWidget &window)>;

    OnScreenModals();
    ~OnScreenModals() override;

    // Acts on the window named objectName once it is the active modal window.
    OnScreenModals &when(const QString &objectName, Step step);
    int stepsLeft() const { return int(m_steps.size()); }

    // A left click at the widget's point (its centre when at is null),
    // delivered through its top-level window as the desktop delivers one.
    static void click(QWidget &widget, QPoint at = QPoint());
    // A key typed into the window holding widget, through the window system.
    static void key(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    int runModal(QDialog &window) override;

private:
    void poll();

    std::deque<std::pair<QString, Step>> m_steps;
    QTimer m_timer;
    int m_idleTicks = 0;
};

// Once the next pop-up menu is up (looked for from delayMs on, until it
// comes), clicks its first item whose text begins with prefix, as the mouse
// would, and writes that text to clicked; a menu without such an item is
// closed. Call it before the click that pops the menu up; clicked must
// outlive the menu. A menu that never comes fails the test.
void clickPopupItem(const QString &prefix, QString &clicked, int delayMs = 100);

} // namespace testsupport
