#pragma once
// A long step run on the window thread (an open reading tens of thousands of
// tags, laying out thousands of rungs) still answers the window system: the
// step calls answerIfDue() in its loops, and while a BusyAnswer lives on the
// thread that call runs its answer once the interval has passed since the
// last (a clock read otherwise, so it costs nothing worth counting per row).
// Without a BusyAnswer the call does nothing: the same code run by a test or
// outside an open answers nothing.

#include <chrono>
#include <functional>

namespace platform {

// Often enough that the window never waits much past 100 ms between two
// answers: a step between two calls takes a few milliseconds at most.
inline constexpr int kBusyAnswerMs = 40;

class BusyAnswer {
public:
    explicit BusyAnswer(std::function<void()> answer, int intervalMs = kBusyAnswerMs);
    ~BusyAnswer();
    BusyAnswer(const BusyAnswer &) = delete;
    BusyAnswer &operator=(const BusyAnswer &) = delete;

    // How often the answer has run.
    int answers() const { return m_answers; }

private:
    friend void answerIfDue();
    friend void noteAnswered();
    void answerIfDue();
    void answered();

    std::function<void()> m_answer;
    std::chrono::milliseconds m_interval;
    std::chrono::steady_clock::time_point m_last;
    BusyAnswer *m_outer = nullptr;
    bool m_answering = false;
    int m_answers = 0;
};

// Whether a BusyAnswer lives on this thread.
bool answering();

// Whether answerWindowSystem() runs on this thread: a handler run from it
// (a resize of the window) interrupts a long step half-way and must leave
// the project alone until the event loop runs again.
bool answeringWindowSystem();

// The window thread's events were just handled by other means (a wait):
// the innermost BusyAnswer counts that as its last answer.
void noteAnswered();

// Runs the answer of the innermost BusyAnswer of this thread when due; an
// answer is never run from inside itself.
void answerIfDue();

// The window thread's answer while it is busy: paints, the window manager's
// pings and the other window system events are handled; the student's keys
// and clicks (and a close of the window) are held, not dropped, until the
// event loop runs again, and timers wait too. Counted as a message loop (a
// WaitGuard), so that nothing run inside it starts an open or a reset.
void answerWindowSystem();

} // namespace platform
