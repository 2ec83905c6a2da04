/*
 * Works one poll of the plant and keeps its state between polls. The pendant's arrows change
 * settings that the next step reads, and the frame functions turn the compressor by the SpinStep
 * the last step left.
 */
#include "worlds/pressureloop/model/pressureloopmodel.h"

#include <algorithm>
#include <cmath>

namespace worlds::pressureloop {

PollResult PressureLoopModel::step(std::uint32_t o2, float u, std::uint32_t &i1)
{
    // A NaN let through would stay in Pressure for good: each later sum starts from it, and min
    // and max hand it back.
    if (!std::isfinite(u))
        u = 0.0f;
    PollResult r;
    CompressorRunning = (o2 & (1u << kMotorBit)) != 0;
    if (CompressorRunning) {
        // With u = 5 a poll adds 0.5.
        r.gain = float(double(u) / 10.0);
        Pressure = float(double(Pressure) + double(r.gain));
    }
    (void)closeSwitchWhenReached(i1, kPe1Bit, PE1Min, PE1Span, Pressure);
    Pressure = std::min(Pressure, kMaxPressure);
    // One draw a poll, so twice the base of a world that draws twice.
    if (FlowSetting > 0.0f) {
        r.draw = consumerDraw(FlowSetting, Pressure, 2.0);
        Pressure = float(double(Pressure) - double(r.draw));
    }
    Pressure = std::max(Pressure, kMinPressure);
    // Tested after the draw and the lower bound, while the closing test sees the poll's peak,
    // before the cap.
    openSwitchWhenBelow(i1, kPe1Bit, PE1Min, Pressure);
    SpinStep = float(0.5 - double(u) / 20.0);
    r.speed = CompressorRunning ? float(double(SpinStep) * 600.0) : 0.0f;
    return r;
}

void PressureLoopModel::changeFlow(int step) { stepFlowSetting(FlowSetting, step); }

void PressureLoopModel::changePe1Min(int step) { stepSwitchPoint(PE1Min, step); }

void PressureLoopModel::changePe1Span(int step) { stepSwitchSpan(PE1Span, PE1Min, step); }

void updateCompressorFrame(const PressureLoopModel &model, CompressorAnimation &animation, int walkNumber, Mat4 &m)
{
    if (model.CompressorRunning)
        moveCompressorFrame(CompressorAnimation::kFrames, model.SpinStep, animation.VibrationStep, walkNumber, m);
}

void UpdateCompressorFrames(const PressureLoopModel &model, CompressorAnimation &animation, WalkFrames &frames)
{
    // A walk of 108 frames, numbered 0 to 107, moves just the first of these.
    for (const int n : {CompressorAnimation::kTurningFrame, CompressorAnimation::kFastTurningFrame,
                        CompressorAnimation::kTremblingFrame})
        if (n < int(frames.size()))
            updateCompressorFrame(model, animation, n, frames[std::size_t(n)]);
}

} // namespace worlds::pressureloop
