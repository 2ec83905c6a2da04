/*
 * Brings a window to the front, and does so for its own window whenever the request listener
 * reports a Raise.
 */
#include "platform/ipc/windowraiser.h"

namespace platform::ipc {

void bringForward(QWidget &window)
{
    // Clearing just the minimised bit lets a maximised window come back maximised.
    if (window.isMinimized())
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

WindowRaiser::WindowRaiser(QWidget &window, QObject *parent)
    : QObject(parent)
    , m_window(&window)
{
    // m_window turns null when the window is destroyed, so a late request does nothing.
    connect(&m_listener, &RequestListener::requested, this, [this](Request request) {
        if (request == Request::Raise && m_window)
            bringForward(*m_window);
    });
}

ChannelResult WindowRaiser::listen(const QString &program, const QString &runtimeFolder)
{
    return m_listener.listen(program, runtimeFolder);
}

} // namespace platform::ipc
