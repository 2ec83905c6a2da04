#include "platform/clock/wait.h"

#include "platform/clock/busyanswer.h"
#include "platform/clock/clock.h"
#include "platform/clock/virtualclock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

int g_depth = 0;

// A wait inside a long step that answers the window as it goes (an open):
// the student's keys and clicks wait for the step to end with the rest of
// its input, so that none acts on a project half opened.
QEventLoop::ProcessEventsFlags eventsOfAWait()
{
    return answering() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}

// Lets virtual time pass: what is pending runs first, then the clock moves
// to the next timer or to the end of the wait, whichever comes first.
void idleAdvance(VirtualClock &clock, std::uint32_t remaining)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(eventsOfAWait());
    const std::int64_t untilTimer = clock.untilNextTimer();
    const std::uint32_t step =
        untilTimer >= 0 ? std::uint32_t(std::min<std::int64_t>(untilTimer, remaining)) : remaining;
    clock.advance(step);
}

// Runs the window thread's events until remaining milliseconds of real time
// have passed or the clock is advanced by other means. False when the
// application is shutting down and no loop can run any more.
bool runEvents(Clock &clock, std::uint32_t remaining)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&clock, &Clock::advanced, &loop, &QEventLoop::quit);
    timer.start(int(std::min<std::uint32_t>(remaining, 0x7fffffff)));
    return loop.exec(eventsOfAWait()) == 0;
}

} // namespace

void waitMs(std::uint32_t ms)
{
    WaitGuard guard;
    const std::uint32_t start = clock().ticks();
    for (;;) {
        // Looked up anew: a handler run inside the wait may swap the clock.
        Clock &current = clock();
        const std::uint32_t now = current.ticks();
        if (ticksElapsed(start, now, ms))
            break;
        const std::uint32_t remaining = ms - std::uint32_t(now - start);
        VirtualClock *virtualClock = current.asVirtual();
        if (virtualClock && virtualClock->advancesWhenIdle())
            idleAdvance(*virtualClock, remaining);
        else if (!runEvents(current, remaining))
            break;
        // The window was answered: a long step around the wait owes it no
        // answer yet.
        noteAnswered();
    }
}

int waitDepth()
{
    return g_depth;
}

bool insideWait()
{
    return g_depth > 0;
}

WaitGuard::WaitGuard()
{
    ++g_depth;
}

WaitGuard::~WaitGuard()
{
    --g_depth;
}

} // namespace platform
