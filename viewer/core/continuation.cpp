#include "viewer/core/continuation.h"

namespace morvend {

Continuation::Continuation(int ms, QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(ms);
    m_timer.setSingleShot(true);
    connect(&m_timer, &platform::TickTimer::timeout, this, [this] {
        // Taken first: the step may start the next pause.
        std::function<void()> then = std::move(m_then);
        m_then = nullptr;
        if (then)
            then();
    });
}

void Continuation::after(std::function<void()> then)
{
    m_then = std::move(then);
    m_timer.start();
}

void Continuation::cancel()
{
    m_timer.stop();
    m_then = nullptr;
}

} // namespace morvend
