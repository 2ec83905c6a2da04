#pragma once
// A messenger's lab hand-over: the name goes into the shared words, then
// the simulator is asked to come forward; when nobody answers it is started
// and asked again once a second until it answers or twenty seconds passed.

#include "platform/clock/ticktimer.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace morvend {

class ViewerWords;
class Trace;

class LabHandOver : public QObject {
    Q_OBJECT
public:
    // raiseSimulator: asks a running simulator to come forward, true when
    // it answered. startSimulator: starts it (a failure is told only by the
    // wait's message).
    LabHandOver(ViewerWords &words, std::function<bool()> raiseSimulator, std::function<void()> startSimulator,
                QWidget *owner, const Trace &trace, QObject *parent = nullptr);

    // name: a lab name the command line parser accepted.
    void run(const QString &name);
    int launchTries() const { return LaunchTries; }

signals:
    // The hand-over is over: the messenger ends.
    void finished();

private:
    void tick();

    ViewerWords &m_words;
    std::function<bool()> m_raise;
    std::function<void()> m_start;
    QWidget *m_owner;
    const Trace &m_trace;
    platform::TickTimer Timer1;
    int LaunchTries = 0;
};

} // namespace morvend
