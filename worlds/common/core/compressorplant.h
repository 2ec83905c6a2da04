#pragma once
// What the compressor worlds share of their plant: the receiver's pressure
// bounds, the consumer's draw, the pressure switches with their hysteresis,
// the pendant's settings and how a compressor's frames turn and tremble.
// Each world runs these in its own order in its poll; the stored logs and
// the students' ladders depend on that order, so it stays in the worlds.

#include "worlds/common/core/frames.h"

#include <cstdint>

namespace worlds {

inline constexpr float kMinPressure = 0.0f;
inline constexpr float kMaxPressure = 200.0f;

// The consumer's draw at pressure p with the demand flow (percent): it
// falls as the pressure rises. base is 1 for a draw taken twice a poll, 2
// for one taken once. Worked in double, stored as float.
float consumerDraw(float flow, float pressure, double base);

// A pressure switch (a bit of the input word): it closes when the
// pressure reaches its switching point plus its span and opens only when
// the pressure falls below the switching point; in between it keeps its
// state. The other bits of word stay.
// True when the contact closed now or was already closed by this test.
bool closeSwitchWhenReached(std::uint32_t &word, int bit, float min, float span, float pressure);
void openSwitchWhenBelow(std::uint32_t &word, int bit, float min, float pressure);

// The pendant's arrows on the settings, each kept within its bounds.
// Raising a span never passes its switching point; lowering the switching
// point leaves the span alone until the span is next raised.
void stepFlowSetting(float &flow, int step);
void stepSwitchPoint(float &min, int step);
void stepSwitchSpan(float &span, float min, int step);

// One compressor's moving frames by their number in the frame walk: one
// turning by the spin step about its own y, one turning twice as fast
// about its own y or z, and the casing, which trembles by stretching its
// element (3, 3) back and forth.
struct CompressorFrames {
    enum class Axis { Y, Z };
    int turning;
    int fastTurning;
    Axis fastAxis;
    int trembling;
    float trembleSign; // +1: the casing stretches first; -1: it shrinks first
};

// Folds one frame step of a running compressor into the own matrix m of
// the frame with this walk number (other frames stay), so a stopped
// compressor keeps the angle it reached. vibration flips at each tremble.
void moveCompressorFrame(const CompressorFrames &frames, float spinStep, float &vibration, int walkNumber, Mat4 &m);

} // namespace worlds
