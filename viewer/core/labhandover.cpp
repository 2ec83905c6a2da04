#include "viewer/core/labhandover.h"

#include "platform/dialogs/dialogs.h"
#include "viewer/core/trace.h"
#include "viewer/core/words.h"

namespace morvend {

namespace {
// Activation is tried on ticks 1 to 20; tick 21 gives up.
constexpr int kMaxTries = 20;
}

LabHandOver::LabHandOver(ViewerWords &words, std::function<bool()> raiseSimulator,
                         std::function<void()> startSimulator, QWidget *owner, const Trace &trace, QObject *parent)
    : QObject(parent)
    , m_words(words)
    , m_raise(std::move(raiseSimulator))
    , m_start(std::move(startSimulator))
    , m_owner(owner)
    , m_trace(trace)
{
    Timer1.setInterval(1000);
    connect(&Timer1, &platform::TickTimer::timeout, this, &LabHandOver::tick);
}

void LabHandOver::run(const QString &name)
{
    m_trace.line(QStringLiteral("lab"), name);
    if (!m_words.handOverLab(name))
        m_trace.line(QStringLiteral("lab"), QStringLiteral("the name could not be written for the simulator"));
    if (m_raise()) {
        emit finished();
        return;
    }
    m_trace.line(QStringLiteral("lab"), QStringLiteral("starting the simulator"));
    m_start();
    Timer1.start();
}

void LabHandOver::tick()
{
    ++LaunchTries;
    if (LaunchTries > kMaxTries) {
        Timer1.stop();
        platform::MessageBoxRequest box;
        box.text = QStringLiteral("Could not find Varnholt. Please retry or run Setup on the USB.");
        box.title = QStringLiteral("Pendrel");
        box.icon = platform::MsgIcon::Critical;
        box.foreground = true;
        box.owner = m_owner;
        box.offsetX = 100;
        box.offsetY = 80;
        platform::dialogs().messageBox(box);
        emit finished();
        return;
    }
    if (m_raise()) {
        Timer1.stop();
        emit finished();
    }
}

} // namespace morvend
