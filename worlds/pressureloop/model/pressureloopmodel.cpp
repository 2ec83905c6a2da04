#include "worlds/pressureloop/model/pressureloopmodel.h"

#include "worlds/common/core/worlddefinition.h"

#include <algorithm>
#include <cmath>

namespace worlds::pressureloop {

namespace {

// The consumer's draw at pressure p: it falls as the pressure rises.
float drawAt(float flow, float p)
{
    return float(double(flow) * (2.0 - (double(p) - 1.0) / 199.0) / 100.0);
}

} // namespace

PollResult PressureLoopModel::step(std::uint32_t o2, float u, std::uint32_t &i1)
{
    if (!std::isfinite(u))
        u = 0.0f;
    PollResult r;
    CompressorRunning = (o2 & (1u << kMotorBit)) != 0;
    if (CompressorRunning) {
        r.gain = float(double(u) / 10.0);
        Pressure = float(double(Pressure) + double(r.gain));
    }
    if (double(PE1Min) + double(PE1Span) <= double(Pressure))
        i1 = withBit(i1, kPe1Bit, true);
    Pressure = std::min(Pressure, kMaxPressure);
    if (FlowSetting > 0.0f) {
        r.draw = drawAt(FlowSetting, Pressure);
        Pressure = float(double(Pressure) - double(r.draw));
    }
    Pressure = std::max(Pressure, kMinPressure);
    if (Pressure < PE1Min)
        i1 = withBit(i1, kPe1Bit, false);
    SpinStep = float(0.5 - double(u) / 20.0);
    r.speed = CompressorRunning ? float(double(SpinStep) * 600.0) : 0.0f;
    return r;
}

void PressureLoopModel::changeFlow(int step) { FlowSetting = std::clamp(FlowSetting + float(step), 0.0f, 100.0f); }

void PressureLoopModel::changePe1Min(int step)
{
    PE1Min = std::clamp(PE1Min + float(step), kMinPressure, kMaxPressure);
}

void PressureLoopModel::changePe1Span(int step)
{
    // Raising the span never passes the switching point; lowering the
    // switching point leaves the span alone.
    const float raised = PE1Span + float(step);
    PE1Span = step > 0 ? std::min(raised, PE1Min) : std::max(raised, 0.0f);
}

void updateCompressorFrame(const PressureLoopModel &model, CompressorAnimation &animation, int walkNumber, Mat4 &m)
{
    if (!model.CompressorRunning)
        return;
    switch (walkNumber) {
    case CompressorAnimation::kTurningFrame: m = rotationY(model.SpinStep) * m; break;
    case CompressorAnimation::kFastTurningFrame: m = rotationY(2.0f * model.SpinStep) * m; break;
    case CompressorAnimation::kTremblingFrame:
        m.m[2][2] += animation.VibrationStep;
        animation.VibrationStep = -animation.VibrationStep;
        break;
    default: break;
    }
}

void UpdateCompressorFrames(const PressureLoopModel &model, CompressorAnimation &animation, WalkFrames &frames)
{
    for (const int n : {CompressorAnimation::kTurningFrame, CompressorAnimation::kFastTurningFrame,
                        CompressorAnimation::kTremblingFrame})
        if (n < int(frames.size()))
            updateCompressorFrame(model, animation, n, frames[std::size_t(n)]);
}

} // namespace worlds::pressureloop
