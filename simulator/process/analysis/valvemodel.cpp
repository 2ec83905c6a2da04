#include "simulator/process/analysis/valvemodel.h"

#include "simulator/state/simulator.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace varnholt::analysis {

using shared::WordId;

std::int32_t SimulatorValveWords::readI1() { return m_sim.Words.readInt(WordId::I1); }
void SimulatorValveWords::writeI1(std::int32_t value) { m_sim.Words.writeInt(WordId::I1, value); }
std::int32_t SimulatorValveWords::readI5() { return m_sim.Words.readInt(WordId::I5); }
void SimulatorValveWords::writeI5(std::int32_t value) { m_sim.Words.writeInt(WordId::I5, value); }
float SimulatorValveWords::readI7() { return m_sim.Words.readFloat(WordId::I7); }
void SimulatorValveWords::writeI7(float value) { m_sim.Words.writeFloat(WordId::I7, value); }
std::int32_t SimulatorValveWords::readO2() { return m_sim.Words.readInt(WordId::O2); }
float SimulatorValveWords::readO8() { return m_sim.Words.readFloat(WordId::O8); }

namespace {

// The push buttons' bits of Local:1:I.Data.
constexpr std::int32_t kOffButton = 1;
constexpr std::int32_t kOnButton = 2;
constexpr int kPulseMs = 3000;
constexpr int kUpdateMs = 100;
// The flow closes 1/200 of its gap to the valve position each update.
constexpr float kLag = 200.0f;
constexpr float kCutOff = 0.001f;

} // namespace

std::int32_t setBcdDigit(std::int32_t word, int index, int digit)
{
    const int shift = 4 * (index & 3);
    const std::int64_t mask = std::int64_t(0xF) << shift;
    std::int64_t w = (std::int64_t(word) & ~mask) | (std::int64_t(digit & 0xF) << shift);
    // The ladder program reads the four digits as a signed 16-bit number.
    if (w > 32767)
        w -= 65536;
    if (w < -32768)
        w += 65536;
    return std::int32_t(w);
}

QString meterText(float i7)
{
    const float tenths = i7 * 10.0f;
    double shown = std::isnan(tenths) ? 0.0 : platform::text::roundHalfEven(double(tenths));
    shown = std::clamp(shown, 0.0, 9999.0);
    return QString::number(int(shown)).rightJustified(4, u'0');
}

QByteArray valveLogLine(std::int32_t time, float flow, float volume, float position)
{
    const QString line = QStringLiteral("\"Time=%1 Flow=%2 Vol=%3 Posn=%4\"\r\n")
                             .arg(time)
                             .arg(platform::text::singleText(flow), platform::text::singleText(volume),
                                  platform::text::singleText(position));
    return line.toLatin1();
}

ValveModel::ValveModel(ValveWords &words, std::function<QString()> logPath)
    : m_words(words)
    , m_logPath(std::move(logPath))
{
    m_update.setInterval(kUpdateMs);
    m_on.setInterval(kPulseMs);
    m_off.setInterval(kPulseMs);
    QObject::connect(&m_update, &platform::TickTimer::timeout, [this] { TimerUpdate_Timer(); });
    QObject::connect(&m_on, &platform::TickTimer::timeout, [this] { timerON_Timer(); });
    QObject::connect(&m_off, &platform::TickTimer::timeout, [this] { timerOFF_Timer(); });
}

ValveModel::~ValveModel()
{
    unload();
}

void ValveModel::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_active = false;
    // A load leaves the setpoint word alone until a thumbwheel moves.
    m_setpointLetGo = false;
    setActive(true);
}

void ValveModel::unload()
{
    if (!m_loaded)
        return;
    setActive(false);
    m_loaded = false;
}

void ValveModel::setActive(bool active)
{
    if (!m_loaded || active == m_active)
        return;
    m_active = active;
    if (active) {
        m_words.writeI1(m_words.readI1() | kOffButton);
        // Shown again: the ladder reads the setting the thumbwheel shows.
        if (m_setpointLetGo)
            writeSetpoint(m_digits);
        m_setpointLetGo = false;
        m_update.start();
    } else {
        // Another world may drive these words now: the panel lets go of
        // the Off button (the On button keeps what it has, as on unload)
        // and stops, so its pulses cannot set a bit behind its back. The
        // flow it fed back goes too, as every world zeroes its inputs when
        // it goes: no program reads a flow from a valve that is gone. Its
        // own flow stays for when it is shown again.
        m_update.stop();
        m_on.stop();
        m_off.stop();
        m_words.writeI1(m_words.readI1() & ~kOffButton);
        m_words.writeI7(0.0f);
        // The setting goes with the panel as well: left in the word, the
        // ladder would read a setpoint no thumbwheel shows, and a panel
        // loaded afresh, at 0000, would disagree with it.
        writeSetpoint({});
        m_setpointLetGo = true;
    }
}

void ValveModel::writeSetpoint(const std::array<int, 4> &digits)
{
    std::int32_t word = m_words.readI5();
    for (int i = 0; i < 4; ++i)
        word = setBcdDigit(word, i, digits[std::size_t(i)]);
    m_words.writeI5(word);
}

void ValveModel::cmdOn_Click()
{
    if (!m_active)
        return;
    m_time = 0;
    m_volume = 0;
    const QString path = m_logPath ? m_logPath() : QString();
    if (!path.isEmpty() && QFile::exists(path)) {
        QFile log(path);
        reportLog(log.remove(), QStringLiteral("The valve data log %1 could not be deleted: %2")
                                    .arg(path, log.errorString()));
    }
    m_words.writeI1(m_words.readI1() | kOffButton | kOnButton);
    m_on.start();
}

void ValveModel::cmdOff_Click()
{
    if (!m_active)
        return;
    m_words.writeI1(m_words.readI1() & ~(kOffButton | kOnButton));
    m_off.start();
    m_frame = ValveFrame::Still;
    m_meter.clear();
    notify();
}

void ValveModel::timerON_Timer()
{
    m_on.stop();
    m_words.writeI1(m_words.readI1() & ~kOnButton);
}

void ValveModel::timerOFF_Timer()
{
    m_off.stop();
    m_words.writeI1(m_words.readI1() | kOffButton);
}

void ValveModel::TimerUpdate_Timer()
{
    if (!m_active)
        return;
    if ((m_words.readO2() & 1) == 0) {
        m_frame = ValveFrame::Still;
        m_meter.clear();
        notify();
        return;
    }
    // A position that is no number would make the flow no number for
    // good: the valve keeps the last position it had.
    const float read = m_words.readO8();
    if (std::isfinite(read))
        m_position = read;
    const float position = m_position;
    m_flow = m_flow + (position - m_flow) / kLag;
    m_words.writeI7(m_flow * 100.0f);
    if (m_flow < kCutOff)
        m_flow = 0;
    appendLogLine(position);
    m_volume = m_volume + m_flow / 10.0f;
    if (m_time < std::numeric_limits<std::int32_t>::max())
        ++m_time;
    m_frame = m_nextFrame;
    m_nextFrame = m_frame == ValveFrame::A ? ValveFrame::B : m_frame == ValveFrame::B ? ValveFrame::C : ValveFrame::A;
    DrawFlowDisplay();
    notify();
}

void ValveModel::VScroll1_Change(int index, int value)
{
    if (index < 0 || index > 3)
        return;
    value = std::clamp(value, 0, 9);
    m_digits[std::size_t(index)] = value;
    m_words.writeI5(setBcdDigit(m_words.readI5(), index, value));
    notify();
}

void ValveModel::DrawFlowDisplay()
{
    m_meter = meterText(m_words.readI7());
}

void ValveModel::appendLogLine(float position)
{
    const QString path = m_logPath ? m_logPath() : QString();
    if (path.isEmpty())
        return;
    QFile log(path);
    const QByteArray line = valveLogLine(m_time, m_flow, m_volume, position);
    const bool ok = log.open(QIODevice::WriteOnly | QIODevice::Append) && log.write(line) == line.size() && log.flush();
    reportLog(ok, QStringLiteral("The valve data log %1 could not be written: %2").arg(path, log.errorString()));
}

void ValveModel::reportLog(bool ok, const QString &problem)
{
    if (ok) {
        m_logReported = false;
        return;
    }
    if (m_logReported)
        return;
    m_logReported = true;
    if (logProblem)
        logProblem(problem);
}

void ValveModel::notify()
{
    if (changed)
        changed();
}

} // namespace varnholt::analysis
