#pragma once
// SIGTERM, SIGINT and SIGHUP as a Qt signal on the window thread, so a
// program asked to end by the system takes the same way out as its close box.

#include <QObject>

class QSocketNotifier;

namespace platform {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Only one may live at a time; it restores the default handlers when it goes.
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
