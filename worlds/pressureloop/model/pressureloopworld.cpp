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

PressureLoopWorld::PressureLoopWorld(QString dataFolder, std::string wordPrefix, QObject *parent)
    : CompressorWorld(pressureLoopSpec(), std::move(wordPrefix), kStopBit, kStartBit, QStringLiteral("013"),
                      std::move(dataFolder), parent)
{
    m_shell.onPoll = [this] { onPoll(); };
}

void PressureLoopWorld::panelsCreated()
{
    if (m_startValuesWritten || m_shell.hasEnded())
        return;
    m_startValuesWritten = true;
    words().writeInt(WordId::I1, 1 << kStopBit);
    words().writeFloat(WordId::I7, 0.0f);
}

void PressureLoopWorld::onPoll()
{
    const auto o2 = std::uint32_t(words().shadowInt(WordId::O2));
    auto i1 = std::uint32_t(words().shadowInt(WordId::I1));
    const PollResult r = m_model.step(o2, words().shadowFloat(WordId::O8), i1);
    words().writeInt(WordId::I1, std::int32_t(i1));
    words().writeFloat(WordId::I7, m_model.Pressure);
    if ((o2 & (1u << kRunBit)) != 0)
        m_log.append({{"P=", double(m_model.Pressure)},
                      {"RPM=", double(r.speed)},
                      {"CFMin=", double(r.gain) * 1000.0},
                      {"CFMout=", double(r.draw) * 1000.0}});
    emit polled();
}

void PressureLoopWorld::pressArrow(Arrow arrow)
{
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
