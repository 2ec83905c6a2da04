/*
 * Ties the plant to the shared words. Each poll takes the motor bits and delivery from the words,
 * steps the model, writes switch and pressure back, logs if the run bit is set, and then emits
 * polled. START chooses the log that later polls append to, and a resize leads, after a delay, to
 * the start inputs being written again.
 */
#include "worlds/pressureloop/model/pressureloopworld.h"

namespace worlds::pressureloop {

using shared::WordId;

const WorldSpec &pressureLoopSpec()
{
    static const WorldSpec spec{
        "AirComp2",
        "pressureloop",
        0x2000,
        100,
        {WordId::Name, WordId::I1, WordId::I7, WordId::O2, WordId::O8, WordId::ZZ},
        {WordId::I1, WordId::I7},
        {WordId::O2, WordId::O8},
    };
    return spec;
}

QString pressureLoopLogPath(const QString &projectName, const QString &worldFolder)
{
    return logPathInFolderFor(projectName, QStringLiteral("013"), worldFolder);
}

// The base is built before m_worldFolder, so it still gets dataFolder whole; the move comes after.
PressureLoopWorld::PressureLoopWorld(QString dataFolder, std::string wordPrefix, QObject *parent)
    : CompressorWorld(pressureLoopSpec(), std::move(wordPrefix), kStopBit, kStartBit, QStringLiteral("013"),
                      dataFolder, parent),
      m_worldFolder(std::move(dataFolder))
{
    m_shell.onPoll = [this] { onPoll(); };
    m_panelsTimer.setSingleShot(true);
    connect(&m_panelsTimer, &platform::TickTimer::timeout, this, &PressureLoopWorld::panelsCreated);
    // Without this a resize shortly before the end would leave the timer running.
    connect(&m_shell, &WorldShell::ended, &m_panelsTimer, &platform::TickTimer::stop);
}

void PressureLoopWorld::panelsCreated()
{
    if (m_shell.hasEnded())
        return;
    // The whole word is replaced, so the PE 1 bit drops to 0 together with START's.
    words().writeInt(WordId::I1, 1 << kStopBit);
    words().writeFloat(WordId::I7, 0.0f);
}

void PressureLoopWorld::windowResized()
{
    if (!m_shell.hasEnded())
        m_panelsTimer.start(kPanelsDelayMs);
}

void PressureLoopWorld::pressStart()
{
    if (m_shell.hasEnded())
        return;
    m_buttons.pressStart();
    // The path is fixed here: a project name that changes later takes effect at the next START.
    m_logPath = pressureLoopLogPath(words().readName(), m_worldFolder);
    (void)removeLogFile(m_logPath); // one that cannot go is appended to
    // The first line written after START thus carries Time=0.
    m_logCounter = -1;
}

void PressureLoopWorld::appendLogLine(const std::vector<LogField> &fields)
{
    // Until the first START there is no path, and polls with the run bit set log nothing.
    if (m_logPath.isEmpty())
        return;
    // The number moves only with a line written, so a log that cannot be
    // written for a while leaves no gap.
    std::vector<LogField> line{{"Time=", double(m_logCounter) + 1.0}};
    line.insert(line.end(), fields.begin(), fields.end());
    if (worlds::appendLogLine(m_logPath, logLine(line)))
        ++m_logCounter;
}

void PressureLoopWorld::onPoll()
{
    const auto o2 = std::uint32_t(words().shadowInt(WordId::O2));
    // A copy that step changes in its PE 1 bit alone, so the button bits go back as they were
    // read.
    auto i1 = std::uint32_t(words().shadowInt(WordId::I1));
    const PollResult r = m_model.step(o2, words().shadowFloat(WordId::O8), i1);
    words().writeInt(WordId::I1, std::int32_t(i1));
    words().writeFloat(WordId::I7, m_model.Pressure);
    // The run bit decides, not the motor bit: with the motor off, lines still come, with RPM and
    // CFMin at 0. A gain of 0.5 is logged as CFMin 500.
    if ((o2 & (1u << kRunBit)) != 0)
        appendLogLine({{"P=", double(m_model.Pressure)},
                      {"RPM=", double(r.speed)},
                      {"CFMin=", double(r.gain) * 1000.0},
                      {"CFMout=", double(r.draw) * 1000.0}});
    emit polled();
}

void PressureLoopWorld::pressArrow(Arrow arrow)
{
    // The arrow is captured by value, as the callback may run again after this call has returned.
    // Down arrows negate the step they are given.
    m_repeat.press([this, arrow](int step) {
        switch (arrow) {
        case Arrow::FlowUp: m_model.changeFlow(step); break;
        case Arrow::FlowDown: m_model.changeFlow(-step); break;
        case Arrow::MinUp: m_model.changePe1Min(step); break;
        case Arrow::MinDown: m_model.changePe1Min(-step); break;
        case Arrow::SpanUp: m_model.changePe1Span(step); break;
        case Arrow::SpanDown: m_model.changePe1Span(-step); break;
        }
    });
}

} // namespace worlds::pressureloop
