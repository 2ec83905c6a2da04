#include "simulator/ladder/scan/worldio.h"

#include "simulator/ladder/analog/analogconvert.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt {

using shared::WordId;

void ReadWorldInputs(Simulator &sim)
{
    const std::int32_t i1 = sim.Words.readInt(WordId::I1);
    const std::int32_t i3 = sim.Words.readInt(WordId::I3);
    const std::int32_t i5 = sim.Words.readInt(WordId::I5);
    const float channels[4] = {sim.Words.readFloat(WordId::I7), sim.Words.readFloat(WordId::I7Ch1),
                               sim.Words.readFloat(WordId::I7Ch2), sim.Words.readFloat(WordId::I7Ch3)};
    const std::pair<const char *, std::int32_t> words[] = {
        {"Local:1:I.Data", i1}, {"Local:3:I.Data", i3}, {"Local:5:I.Data", i5}};
    for (const auto &[tag, value] : words) {
        SetTheVal(sim, QString::fromLatin1(tag), QString::number(value));
    }
    for (int c = 0; c < 4; ++c) {
        const auto text = analog::worldInputText(sim.Analog.Inputs.Ch[std::size_t(c)], channels[c]);
        if (!text)
            continue;
        SetTheVal(sim, QStringLiteral("Local:7:I.Ch%1Data").arg(c), *text);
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
