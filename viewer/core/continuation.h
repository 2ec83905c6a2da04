#pragma once
// The one-second pause several viewer commands make before their last steps
// (a window handed the main window's place has time to settle): the steps
// after it run from a timer instead of a nested wait, so a click during the
// pause never runs in the middle of a command. A second command during the
// pause replaces the pending one.

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace morvend {

inline constexpr int kPauseMs = 1000;

// True once a pause begun at start has lasted ms by a 32-bit tick count that
// may wrap in between.
constexpr bool pauseOver(std::uint32_t start, std::uint32_t now, std::uint32_t ms = kPauseMs)
{
    return std::uint32_t(now - start) >= ms;
}

class Continuation : public QObject {
    Q_OBJECT
public:
    explicit Continuation(int ms = kPauseMs, QObject *parent = nullptr);

    // Runs then after the pause, replacing a step still pending.
    void after(std::function<void()> then);
    void cancel();
    bool isPending() const { return m_timer.isActive(); }

private:
    platform::TickTimer m_timer;
    std::function<void()> m_then;
};

} // namespace morvend
