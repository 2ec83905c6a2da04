#include "worlds/tankheat/model/tankheatworld.h"

#include "worlds/tankheat/model/batchlog.h"

#include "worlds/common/core/datalog.h"

#include <cmath>
#include <cstdint>

namespace worlds::tankheat {

using shared::WordId;

namespace {

constexpr std::uint32_t bit(int n) { return std::uint32_t{1} << n; }
constexpr std::uint32_t kModeBits = bit(kModeABit) | bit(kModeABit + 1) | bit(kModeABit + 2);
// Stop closed, mode A.
constexpr std::int32_t kStartI1 = std::int32_t(bit(kStopBit) | bit(kModeABit));

} // namespace

const WorldSpec &tankHeatSpec()
{
    static const WorldSpec spec{
        "Batch2",
        "tankheat",
        0x1000,
        100,
        {WordId::Name, WordId::I1, WordId::I5, WordId::I7, WordId::I7Ch1, WordId::O2, WordId::O6, WordId::O8,
         WordId::O8Ch1, WordId::O8Ch2, WordId::O8Ch3, WordId::ZZ},
        {WordId::I1, WordId::I5, WordId::I7, WordId::I7Ch1},
        {WordId::O2, WordId::O6, WordId::O8, WordId::O8Ch1, WordId::O8Ch2, WordId::O8Ch3},
    };
    return spec;
}

float mixerAngleStep(QSize start, QSize size)
{
    const auto area = [](QSize s) { return std::int64_t(s.width()) * std::int64_t(s.height()); };
    return float(double(kMixerStartStep) * std::sqrt(double(area(size)) / double(area(start))));
}

void TankHeatWorld::viewResized(QSize start, QSize size)
{
    if (start.isEmpty() || size.isEmpty())
        return;
    m_mixerStep = mixerAngleStep(start, size);
}

TankHeatWorld::TankHeatWorld(QString dataFolder, std::string wordPrefix, QObject *parent)
    : QObject(parent),
      m_dataFolder(std::move(dataFolder)),
      m_shell(tankHeatSpec(), std::move(wordPrefix)),
      m_camera(tankCamera()),
      m_start(kButtonHoldMs,
              [this] {
                  setI1Bits(bit(kStartBit) | bit(kStopBit), true);
                  m_logResetRequested = true;
              },
              [this] { setI1Bits(bit(kStartBit), false); }),
      m_stop(kButtonHoldMs, [this] { setI1Bits(bit(kStartBit) | bit(kStopBit), false); },
             [this] { setI1Bits(bit(kStopBit), true); }),
      m_enter(kButtonHoldMs,
              [this] {
                  setI1Bits(bit(kEnterBit), true);
                  words().writeInt(WordId::I5, std::int32_t(thumbwheelValue()));
              },
              [this] { setI1Bits(bit(kEnterBit), false); })
{
    m_shell.onPoll = [this] { onPoll(); };
    for (platform::TickTimer *t : {&m_releaseBlue, &m_releaseYellow, &m_releaseBoth, &m_releaseDrain, &m_batchStartTimer})
        t->setSingleShot(true);
    connect(&m_releaseBlue, &platform::TickTimer::timeout, this, [this] { setI1Bits(bit(kBluePulseBit), false); });
    connect(&m_releaseYellow, &platform::TickTimer::timeout, this, [this] { setI1Bits(bit(kYellowPulseBit), false); });
    connect(&m_releaseBoth, &platform::TickTimer::timeout, this,
            [this] { setI1Bits(bit(kBluePulseBit) | bit(kYellowPulseBit), false); });
    connect(&m_releaseDrain, &platform::TickTimer::timeout, this, [this] { setI1Bits(bit(kDrainPulseBit), false); });
    connect(&m_batchStartTimer, &platform::TickTimer::timeout, this, &TankHeatWorld::onBatchStart);
    connect(&m_stepTimer, &platform::TickTimer::timeout, this, &TankHeatWorld::onStep);
    // Nothing may write to the words after the way out zeroed them.
    connect(&m_shell, &WorldShell::ended, this, [this] {
        m_start.cancel();
        m_stop.cancel();
        m_enter.cancel();
        for (platform::TickTimer *t : {&m_releaseBlue, &m_releaseYellow, &m_releaseBoth, &m_releaseDrain,
                                       &m_batchStartTimer, &m_stepTimer})
            t->stop();
    });
}

void TankHeatWorld::start()
{
    if (m_shell.hasEnded())
        return;
    words().writeInt(WordId::I1, kStartI1);
    words().writeInt(WordId::I5, 0);
    words().writeFloat(WordId::I7, 0.0f);
    words().writeFloat(WordId::I7Ch1, 0.0f);
    m_shell.startPolling();
}

void TankHeatWorld::setI1Bits(std::uint32_t mask, bool on)
{
    const auto i1 = std::uint32_t(words().shadowInt(WordId::I1));
    words().writeInt(WordId::I1, std::int32_t(on ? (i1 | mask) : (i1 & ~mask)));
}

void TankHeatWorld::setPulse(int pulseBits, platform::TickTimer &release, int ms)
{
    setI1Bits(std::uint32_t(pulseBits), true);
    release.start(ms);
}

void TankHeatWorld::onPoll()
{
    WorldWords &w = words();
    m_outputs = {std::uint32_t(w.shadowInt(WordId::O2)), w.shadowFloat(WordId::O8), w.shadowFloat(WordId::O8Ch1),
                 w.shadowFloat(WordId::O8Ch2), w.shadowFloat(WordId::O8Ch3)};
    m_displayDigits = outputDisplayDigits(w.shadowInt(WordId::O6));
    m_tank.decideFlowing(m_outputs);

    const FlowPulses p = m_tank.countFlowPulses();
    if (p.blueAndYellow)
        setPulse(int(bit(kBluePulseBit) | bit(kYellowPulseBit)), m_releaseBoth, kPulseMs);
    if (p.blue)
        setPulse(int(bit(kBluePulseBit)), m_releaseBlue, kPulseMs);
    if (p.yellow)
        setPulse(int(bit(kYellowPulseBit)), m_releaseYellow, kPulseMs);
    if (p.drain)
        setPulse(int(bit(kDrainPulseBit)), m_releaseDrain, kPulseMs);

    const float surface = m_tank.BatchLevel - StreamPlanes::kBelowLevel;
    if (m_tank.BlueFlowing)
        m_planes.blue = surface;
    if (m_tank.YellowFlowing)
        m_planes.yellow = surface;

    m_tank.heatAndTemperature(m_outputs);
    if (const std::optional<bool> hot = m_tank.hotSwitchChange())
        setI1Bits(bit(kHotBit), *hot);
    w.writeFloat(WordId::I7, m_tank.BatchTemperature);
    w.writeFloat(WordId::I7Ch1, m_tank.volumeReading());

    if (m_logResetRequested) {
        m_logResetRequested = false;
        resetDataLog();
    }
    if (m_outputs.o2 & bit(kRunBit))
        appendDataLogLine();
    emit polled();
}

void TankHeatWorld::onBatchStart()
{
    m_batchStartTimer.stop();
    m_stepTimer.start(kStepMs);
}

void TankHeatWorld::onStep()
{
    // The poll's flows with the poll's flags: a flow changed since then
    // waits for the next poll to be judged.
    const StepResult r = m_tank.step(m_outputs);
    if (r.stopStepping)
        m_stepTimer.stop();
    setI1Bits(bit(kLiquidBit), r.liquid);
    if (r.emptied) {
        setPulse(int(bit(kDrainPulseBit)), m_releaseDrain, kEmptyPulseMs);
        setI1Bits(bit(kHotBit), false);
    }
    setI1Bits(bit(kFullBit), r.full);
    emit stepped();
}

QString tankHeatLogPath(const QString &projectName, const QString &dataFolder)
{
    return logPathInFolderFor(projectName, QStringLiteral("012"), dataFolder);
}

void TankHeatWorld::resetDataLog()
{
    m_logPath = tankHeatLogPath(words().readName(), m_dataFolder);
    // A log that cannot be removed is appended to.
    (void)removeLogFile(m_logPath);
    m_logTime = -1;
    m_batchStartTimer.start(kBatchStartDelayMs);
}

void TankHeatWorld::appendDataLogLine()
{
    // A line that cannot be written is lost; Time counts lines written.
    if (!m_logPath.isEmpty() && appendLogLine(m_logPath, batchLogLine(m_logTime + 1, m_tank)))
        ++m_logTime;
}

void TankHeatWorld::pressStart()
{
    if (!m_shell.hasEnded())
        m_start.pressNow();
}

void TankHeatWorld::pressStop()
{
    if (!m_shell.hasEnded())
        m_stop.pressNow();
}

void TankHeatWorld::pressEnter()
{
    if (!m_shell.hasEnded())
        m_enter.pressNow();
}

void TankHeatWorld::selectMode(int mode)
{
    if (m_shell.hasEnded() || mode < 0 || mode > 2)
        return;
    const auto i1 = std::uint32_t(words().shadowInt(WordId::I1));
    words().writeInt(WordId::I1, std::int32_t((i1 & ~kModeBits) | bit(kModeABit + mode)));
}

int TankHeatWorld::mode()
{
    const auto i1 = std::uint32_t(m_shell.words().shadowInt(WordId::I1));
    for (int m = 0; m < 3; ++m)
        if (i1 & bit(kModeABit + m))
            return m;
    return -1;
}

void TankHeatWorld::thumbwheelUp(int digit)
{
    if (digit >= 0 && digit < 4 && m_thumbwheel[std::size_t(digit)] < 9)
        ++m_thumbwheel[std::size_t(digit)];
}

void TankHeatWorld::thumbwheelDown(int digit)
{
    if (digit >= 0 && digit < 4 && m_thumbwheel[std::size_t(digit)] > 0)
        --m_thumbwheel[std::size_t(digit)];
}

std::uint32_t TankHeatWorld::thumbwheelValue() const
{
    return m_thumbwheel[3] + 16 * m_thumbwheel[2] + 256 * m_thumbwheel[1] + 4096 * m_thumbwheel[0];
}

} // namespace worlds::tankheat
