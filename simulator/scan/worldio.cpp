/*
 * Moves data between the simulator's I/O words and its tags. Input words are read as integers or
 * floats, the analog ones scaled, and handed to SetTheVal as text. Outputs go through
 * PublishOutput one word at a time.
 */
#include "simulator/scan/worldio.h"

#include "platform/text/numberformat.h"
#include "simulator/state/simulator.h"
#include "simulator/values/valueaccess.h"

namespace varnholt {

using shared::WordId;

float AnalogScaling::scale(float raw) const
{
    if (highSignal == lowSignal)
        return 0.0f;
    // The sum runs in double and narrows to float only at the end. With signal limits 4 and 20,
    // engineering limits 0 and 100 and no offset, a raw 12 gives 8 * 100 / 16 = 50.
    return float((offset + double(raw) - lowSignal) * (highEng - lowEng) / (highSignal - lowSignal) + lowEng);
}

void ReadWorldInputs(Simulator &sim, const std::array<AnalogScaling, 4> &scaling)
{
    // All seven words are read before the first tag is written.
    const std::int32_t i1 = sim.Words.readInt(WordId::I1);
    const std::int32_t i3 = sim.Words.readInt(WordId::I3);
    const std::int32_t i5 = sim.Words.readInt(WordId::I5);
    const float channels[4] = {sim.Words.readFloat(WordId::I7), sim.Words.readFloat(WordId::I7Ch1),
                               sim.Words.readFloat(WordId::I7Ch2), sim.Words.readFloat(WordId::I7Ch3)};
    const std::pair<const char *, std::int32_t> words[] = {
        {"Local:1:I.Data", i1}, {"Local:3:I.Data", i3}, {"Local:5:I.Data", i5}};
    for (const auto &[tag, value] : words) {
        QString t = QString::fromLatin1(tag);
        QString v = QString::number(value);
        SetTheVal(sim, t, v);
    }
    for (int c = 0; c < 4; ++c) {
        // A word of 1200 becomes a raw signal of 12.
        const float raw = channels[c] / 100.0f;
        QString t = QStringLiteral("Local:7:I.Ch%1Data").arg(c);
        QString v = platform::text::singleText(scaling[std::size_t(c)].scale(raw));
        SetTheVal(sim, t, v);
    }
}

void WritePresentOutputs(Simulator &sim)
{
    for (OutputWord w : {OutputWord::O2, OutputWord::O4, OutputWord::O6, OutputWord::O8Ch0, OutputWord::O8Ch1,
                         OutputWord::O8Ch2, OutputWord::O8Ch3})
        PublishOutput(sim, w);
}

void ShutOffZZ(Simulator &sim)
{
    sim.Words.writeInt(WordId::ZZ, 0);
}

} // namespace varnholt
