#pragma once
// A repeating or single-shot millisecond timer that runs on the clock in
// force when it is started: a QTimer on the system clock, the virtual time
// under a virtual clock. The windows' timers (the one-second viewer poll, the
// blink, trend sampling) use it so tests can run them without waiting.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>

namespace platform {

class VirtualClock;

class TickTimer : public QObject {
    Q_OBJECT
public:
    explicit TickTimer(QObject *parent = nullptr);
    ~TickTimer() override;

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    bool isActive() const;

    void start();
    void start(int ms);
    void stop();

signals:
    void timeout();

private:
    friend class VirtualClock;
    // Called by the virtual clock when the timer falls due.
    void fireVirtual();

    int m_interval = 0;
    bool m_singleShot = false;
    QTimer m_timer;
    QPointer<VirtualClock> m_virtual; // set while started under a virtual clock
    std::uint64_t m_due = 0;          // the virtual clock's elapsed time when due
};

} // namespace platform
