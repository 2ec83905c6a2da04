#include "worlds/tankheat/model/batchtank.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace worlds::tankheat {

namespace {

constexpr float kShare = 0.4f; // the volume a unit of flow moves per step
constexpr float kHeatLoss = 30.0f;
constexpr float kHeaterGain = 10.0f;

bool bitSet(std::uint32_t word, int bit) { return (word >> bit) & 1u; }

// A quantity that overflowed stays at the largest finite float of its
// sign: the words and the log take finite numbers only.
float finite(float v)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, -kMax, kMax);
}

// Truncation toward zero; a value no place can show is -1.
std::int32_t place(float v)
{
    return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<std::int32_t>(std::trunc(v)) : -1;
}

// The part of a volume the drain takes; nothing when the tank holds
// nothing to share out.
float drainShare(float drain, float volume, float total)
{
    return total > 0.0f ? drain * kShare * volume / total : 0.0f;
}

} // namespace

void BatchTank::decideFlowing(const TankOutputs &out)
{
    BlueFlowing = bitSet(out.o2, kBlueValveBit) && out.blueFlow > 0.0f;
    YellowFlowing = bitSet(out.o2, kYellowValveBit) && out.yellowFlow > 0.0f;
    DrainFlowing = bitSet(out.o2, kDrainValveBit) && out.drainFlow > 0.0f;
}

FlowPulses BatchTank::countFlowPulses()
{
    FlowPulses p;
    if (BlueFlowing) {
        ++FlowPulseCount;
        const std::uint32_t r = FlowPulseCount % kPulseEvery;
        if (YellowFlowing)
            p.blueAndYellow = r == 0 || r == 19;
        else
            p.blue = r == 0;
    } else if (YellowFlowing) {
        ++FlowPulseCount;
        p.yellow = FlowPulseCount % kPulseEvery == 0;
    }
    if (DrainFlowing) {
        --FlowPulseCount; // wraps below 0, as the pulse spacing after a start relies on
        p.drain = FlowPulseCount % kPulseEvery == 0;
    }
    return p;
}

void BatchTank::heatAndTemperature(const TankOutputs &out)
{
    if (BatchHeat > kHeatLoss)
        BatchHeat -= kHeatLoss;
    if (bitSet(out.o2, kHeaterBit))
        BatchHeat = finite(BatchHeat + kHeaterGain * out.heaterPower);

    if (BatchYellowVolume == 0.0f && BatchBlueVolume == 0.0f)
        BatchTemperature = kAmbient;
    else
        BatchTemperature = finite(BatchHeat / (BatchYellowVolume + BatchBlueVolume) + kAmbient);
    BatchTemperature = std::min(BatchTemperature, kMaxTemperature);

    const std::int32_t h = place(BatchTemperature / 100.0f);
    const float r = BatchTemperature - 100.0f * float(h);
    const std::int32_t t = place(r / 10.0f);
    const std::int32_t u = place(r - 10.0f * float(t));
    TemperatureDigits = {h, t, u};
}

std::optional<bool> BatchTank::hotSwitchChange()
{
    if (isHot() == BatchHotLatched)
        return std::nullopt;
    BatchHotLatched = isHot();
    return BatchHotLatched;
}

float BatchTank::volumeReading() const { return std::min(BatchYellowVolume + BatchBlueVolume, kMaxVolume); }

StepResult BatchTank::step(const TankOutputs &out)
{
    StepResult r;
    const float c = out.blueFlow, d = out.yellowFlow, e = out.drainFlow;
    BatchStarted = true;

    // A full tank takes nothing more in, but an open drain always drains:
    // the batch goes on stepping until the tank is empty, whatever the
    // valves did in between. The limits apply after all of a step's changes.
    const bool filling = BatchLevel < kFullLevel;
    const bool blueIn = filling && BlueFlowing, yellowIn = filling && YellowFlowing;
    if (blueIn || yellowIn || DrainFlowing) {
        float level = BatchLevel;
        if (blueIn)
            level += c / 10.0f;
        if (yellowIn)
            level += d / 10.0f;
        if (DrainFlowing)
            level -= e / 10.0f;
        BatchLevel = std::clamp(level, 0.0f, kFullLevel);

        // One drain flow leaves the tank, taken from the mixture that is
        // there once this step's inflow has come in: each liquid gives its
        // share of it by volume, so the volumes fall by what the level does.
        float blue = BatchBlueVolume + (blueIn ? kShare * c : 0.0f);
        float yellow = BatchYellowVolume + (yellowIn ? kShare * d : 0.0f);
        const float beforeDrain = blue + yellow;
        if (DrainFlowing) {
            blue -= drainShare(e, blue, beforeDrain);
            yellow -= drainShare(e, yellow, beforeDrain);
        }
        BatchBlueVolume = std::clamp(blue, 0.0f, kMaxVolume);
        BatchYellowVolume = std::clamp(yellow, 0.0f, kMaxVolume);

        // Liquid that leaves takes its share of the heat with it, so the
        // temperature of what stays is what it was.
        if (DrainFlowing && beforeDrain > 0.0f) {
            const float kept = std::clamp((BatchBlueVolume + BatchYellowVolume) / beforeDrain, 0.0f, 1.0f);
            BatchHeat = finite(BatchHeat * kept);
        }
    }

    r.liquid = BatchLevel > 0.0f;
    if (BatchLevel <= 0.0f) {
        r.stopStepping = true;
        r.emptied = true;
        BatchLevel = 0;
        BatchYellowVolume = 0;
        BatchBlueVolume = 0;
        BatchHeat = 0;
        FlowPulseCount = 0;
        BatchStarted = false;
        BatchHotLatched = false;
        BatchTemperature = kAmbient;
    }
    r.full = BatchLevel >= kFullLevel;
    return r;
}

std::array<std::int32_t, 4> outputDisplayDigits(std::int32_t o6)
{
    const std::uint32_t v = o6 < 0 ? std::uint32_t(std::int64_t(o6) + 65536) : std::uint32_t(o6);
    return {std::int32_t(v >> 12), std::int32_t((v >> 8) & 0xF), std::int32_t((v >> 4) & 0xF), std::int32_t(v & 0xF)};
}

} // namespace worlds::tankheat
