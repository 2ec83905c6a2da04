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

// One momentary button: pressNow() acts at once and starts a timer of its
// own; each timer releases the button when it fires. A second press while
// the button is held starts a second timer, so the hold ends when the first
// press's time is up, and the second timer's release comes after it.
class ButtonHold : public QObject {
    Q_OBJECT
public:
    ButtonHold(int holdMs, std::function<void()> press, std::function<void()> release, QObject *parent = nullptr);

    void pressNow();
    // From a press until the next release.
    bool isHeld() const { return m_held; }
    // Drops every pending release without acting (a start value overwrote the bit).
    void cancel();

private:
    void fired();

    int m_holdMs;
    std::function<void()> m_press;
    std::function<void()> m_release;
    // One per press still running; a timer that fired serves a later press.
    std::vector<std::unique_ptr<platform::TickTimer>> m_timers;
    bool m_held = false;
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
