#pragma once
// Answers a program's "raise" requests by bringing its main window forward,
// restored from the minimised state.

#include "platform/ipc/requestchannel.h"

#include <QPointer>
#include <QWidget>

namespace platform::ipc {

// Restores window when minimised, raises and activates it.
void bringForward(QWidget &window);

class WindowRaiser : public QObject {
    Q_OBJECT
public:
    explicit WindowRaiser(QWidget &window, QObject *parent = nullptr);
    // Listens on program's request channel; see RequestListener::listen.
    ChannelResult listen(const QString &program, const QString &runtimeFolder = {});

private:
    QPointer<QWidget> m_window;
    RequestListener m_listener;
};

} // namespace platform::ipc
