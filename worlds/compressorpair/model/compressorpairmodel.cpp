#include "worlds/compressorpair/model/compressorpairmodel.h"

#include <algorithm>
#include <cmath>

namespace worlds::compressorpair {

namespace {

// A compressor's delivery at pressure p, less as the receiver fills and as
// the controller unloads it.
float gainAt(float pressure, float u) { return float(1.0 - double(pressure) / 200.0 - double(u) / 20.0); }

void add(float &pressure, float amount) { pressure = float(double(pressure) + double(amount)); }

} // namespace

PollResult CompressorPairModel::step(std::uint32_t o2, float u, std::uint32_t &i1)
{
    if (!std::isfinite(u))
        u = 0.0f;
    PollResult r;
    Compressor1Running = (o2 & (1u << kMotor1Bit)) != 0;
    if (Compressor1Running) {
        r.gain1 = gainAt(Pressure, u);
        add(Pressure, r.gain1);
    }
    (void)closeSwitchWhenReached(i1, kPe1Bit, PE1Min, PE1Span, Pressure);
    Pressure = std::min(Pressure, kMaxPressure);

    Compressor2Running = (o2 & (1u << kMotor2Bit)) != 0;
    if (Compressor2Running) {
        r.gain2 = gainAt(Pressure, u);
        add(Pressure, r.gain2);
    }
    // PE 2 unloads compressor 2 in the scene and in the log's speed; the
    // delivery of this poll stays added.
    if (closeSwitchWhenReached(i1, kPe2Bit, PE2Min, PE2Span, Pressure))
        Compressor2Running = false;
    Pressure = std::min(Pressure, kMaxPressure);

    // Two draws, the second at the pressure the first left.
    if (FlowSetting > 0.0f) {
        r.draw1 = consumerDraw(FlowSetting, Pressure, 1.0);
        add(Pressure, -r.draw1);
    }
    r.draw2 = consumerDraw(FlowSetting, Pressure, 1.0);
    add(Pressure, -r.draw2);
    Pressure = std::max(Pressure, kMinPressure);

    openSwitchWhenBelow(i1, kPe1Bit, PE1Min, Pressure);
    openSwitchWhenBelow(i1, kPe2Bit, PE2Min, Pressure);

    SpinStep = float(0.5 - double(u) / 20.0);
    r.speed1 = Compressor1Running ? float(double(SpinStep) * 600.0) : 0.0f;
    r.speed2 = Compressor2Running ? float(double(SpinStep) * 600.0) : 0.0f;
    return r;
}

void updateCompressorFrame(const CompressorPairModel &model, CompressorPairAnimation &animation, int walkNumber,
                           Mat4 &m)
{
    if (model.Compressor1Running)
        moveCompressorFrame(CompressorPairAnimation::kCompressor1, model.SpinStep, animation.VibrationStep1,
                            walkNumber, m);
    if (model.Compressor2Running)
        moveCompressorFrame(CompressorPairAnimation::kCompressor2, model.SpinStep, animation.VibrationStep2,
                            walkNumber, m);
}

} // namespace worlds::compressorpair
