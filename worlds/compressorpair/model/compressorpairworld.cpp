#include "worlds/compressorpair/model/compressorpairworld.h"

namespace worlds::compressorpair {

using shared::WordId;

const WorldSpec &compressorPairSpec()
{
    static const WorldSpec spec{
        "compressorpair",
        "compressorpair",
        0x8,
        100,
        {WordId::Name, WordId::I1, WordId::I7, WordId::O2, WordId::O6, WordId::O8, WordId::ZZ},
        {WordId::I1, WordId::I7},
        {WordId::O2, WordId::O6, WordId::O8},
    };
    return spec;
}

CompressorPairWorld::CompressorPairWorld(QString dataFolder, std::string wordPrefix, QObject *parent)
    : CompressorWorld(compressorPairSpec(), std::move(wordPrefix), kStopBit, kStartBit, QStringLiteral("003"),
                      std::move(dataFolder), parent)
{
    m_shell.onPoll = [this] { onPoll(); };
    // Once, at start: a re-made panel never writes them again.
    words().writeInt(WordId::I1, kStartInputs);
    words().writeFloat(WordId::I7, 0.0f);
}

void CompressorPairWorld::onPoll()
{
    m_lcd = lcdDigits(words().shadowInt(WordId::O6));
    const auto o2 = std::uint32_t(words().shadowInt(WordId::O2));
    auto i1 = std::uint32_t(words().shadowInt(WordId::I1));
    const PollResult r = m_model.step(o2, words().shadowFloat(WordId::O8), i1);
    words().writeInt(WordId::I1, std::int32_t(i1));
    words().writeFloat(WordId::I7, m_model.Pressure);
    if ((o2 & (1u << kRunBit)) != 0)
        m_log.append({{"P=", double(m_model.Pressure)},
                      {"RPM1=", double(r.speed1)},
                      {"RPM2=", double(r.speed2)},
                      {"CFMin1=", double(r.gain1) * 1000.0},
                      {"CFMin2=", double(r.gain2) * 1000.0},
                      {"CFMout=", double(r.draw2) * 1000.0 + double(r.draw1) * 1000.0}});
    emit polled();
}

void CompressorPairWorld::turnSelector(int bit)
{
    if (m_shell.hasEnded() || bit < kSelectorABit || bit > kSelectorABit + 2)
        return;
    constexpr std::uint32_t kSelectorBits = 0x7u << kSelectorABit;
    const auto i1 = std::uint32_t(words().shadowInt(WordId::I1));
    words().writeInt(WordId::I1, std::int32_t((i1 & ~kSelectorBits) | (1u << bit)));
}

void CompressorPairWorld::pressArrow(Arrow arrow)
{
    m_repeat.press([this, arrow](int step) {
        CompressorPairModel &m = m_model;
        switch (arrow) {
        case Arrow::FlowUp: stepFlowSetting(m.FlowSetting, step); break;
        case Arrow::FlowDown: stepFlowSetting(m.FlowSetting, -step); break;
        case Arrow::Pe1MinUp: stepSwitchPoint(m.PE1Min, step); break;
        case Arrow::Pe1MinDown: stepSwitchPoint(m.PE1Min, -step); break;
        case Arrow::Pe1SpanUp: stepSwitchSpan(m.PE1Span, m.PE1Min, step); break;
        case Arrow::Pe1SpanDown: stepSwitchSpan(m.PE1Span, m.PE1Min, -step); break;
        case Arrow::Pe2MinUp: stepSwitchPoint(m.PE2Min, step); break;
        case Arrow::Pe2MinDown: stepSwitchPoint(m.PE2Min, -step); break;
        case Arrow::Pe2SpanUp: stepSwitchSpan(m.PE2Span, m.PE2Min, step); break;
        case Arrow::Pe2SpanDown: stepSwitchSpan(m.PE2Span, m.PE2Min, -step); break;
        }
    });
}

} // namespace worlds::compressorpair
