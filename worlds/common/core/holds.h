#pragma once
// Timers of the Teach Pendant: momentary buttons that keep their bit for a
// fixed time so the simulator's scan sees the press, and the arrows' repeat
// while a button is held still.

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace worlds {

// One momentary button: press() acts at once and (re)starts the button's
// one timer, so a second press while held extends the hold instead of
// leaving a second timer behind that would release it early.
class ButtonHold : public QObject {
    Q_OBJECT
public:
    ButtonHold(int holdMs, std::function<void()> press, std::function<void()> release, QObject *parent = nullptr);

    void pressNow();
    bool isHeld() const { return m_timer.isActive(); }
    // Drops a pending release without acting (a start value overwrote the bit).
    void cancel() { m_timer.stop(); }

private:
    std::function<void()> m_press;
    std::function<void()> m_release;
    platform::TickTimer m_timer;
};

// The arrows' auto-repeat: the first change of a press steps by 1; while the
// button is held still, the same change repeats by 5 every 0.5 s.
class ArrowRepeat : public QObject {
    Q_OBJECT
public:
    static constexpr int kRepeatMs = 500;
    static constexpr int kFirstStep = 1;
    static constexpr int kRepeatStep = 5;

    explicit ArrowRepeat(QObject *parent = nullptr);

    // An arrow press: change(step) now and arm the repeat of that change.
    void press(std::function<void(int step)> change);
    // The button was released or the mouse moved, or the pendant lost the focus.
    void disarm() { m_armed = false; }
    bool isArmed() const { return m_armed; }

private:
    void repeat();

    std::function<void(int)> m_change;
    platform::TickTimer m_timer;
    bool m_armed = false;
};

} // namespace worlds
