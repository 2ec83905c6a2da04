/*
 * Small stateless steps for a compressor world's poll and drawing, which change the caller's
 * switch word, settings, vibration and matrix in place.
 */
#include "worlds/common/core/compressorplant.h"

#include "worlds/common/core/worlddefinition.h"

#include <algorithm>

namespace worlds {

float consumerDraw(float flow, float pressure, double base)
{
    // With flow 50, pressure 100.5 and base 1 this is 50 * (1 - 0.5) / 100 = 0.25; at pressure 200
    // the draw is 0.
    return float(double(flow) * (base - (double(pressure) - 1.0) / 199.0) / 100.0);
}

bool closeSwitchWhenReached(std::uint32_t &word, int bit, float min, float span, float pressure)
{
    if (double(min) + double(span) > double(pressure))
        return false;
    word = withBit(word, bit, true);
    return true;
}

void openSwitchWhenBelow(std::uint32_t &word, int bit, float min, float pressure)
{
    if (pressure < min)
        word = withBit(word, bit, false);
}

void stepFlowSetting(float &flow, int step) { flow = std::clamp(flow + float(step), 0.0f, 100.0f); }

void stepSwitchPoint(float &min, int step) { min = std::clamp(min + float(step), kMinPressure, kMaxPressure); }

void stepSwitchSpan(float &span, float min, int step)
{
    const float moved = span + float(step);
    // Only a raise is held to the switching point, so a span of 50 over a point since lowered to
    // 30 drops to 30 at the next raise.
    span = step > 0 ? std::min(moved, min) : std::max(moved, 0.0f);
}

void moveCompressorFrame(const CompressorFrames &frames, float spinStep, float &vibration, int walkNumber, Mat4 &m)
{
    if (walkNumber == frames.turning) {
        m = rotationY(spinStep) * m;
    } else if (walkNumber == frames.fastTurning) {
        const float angle = 2.0f * spinStep;
        m = (frames.fastAxis == CompressorFrames::Axis::Y ? rotationY(angle) : rotationZ(angle)) * m;
    } else if (walkNumber == frames.trembling) {
        m.m[2][2] += frames.trembleSign * vibration;
        // The flipped sign makes the next call take back what this one added, so the casing does
        // not drift.
        vibration = -vibration;
    }
}

} // namespace worlds
