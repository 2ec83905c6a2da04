#pragma once
// The pressure-loop plant: one compressor feeding a receiver from which a
// consumer draws air. The controller switches the motor and sets the
// delivery U; the plant answers with the pressure and the PE 1 switch.
// Every quantity is kept as a 32-bit float; expressions are worked in double
// and rounded to float whenever a value is stored, which the stored logs
// and the students' tuned loops depend on.

#include "worlds/common/core/compressorplant.h"

#include <cstdint>

namespace worlds::pressureloop {

// VarnholtO2 bits.
inline constexpr int kMotorBit = 0;
inline constexpr int kRunBit = 2;
// VarnholtI1 bits.
inline constexpr int kStopBit = 0;  // 1 while STOP is not pressed
inline constexpr int kStartBit = 1; // 1 while START is pressed
inline constexpr int kPe1Bit = 2;

// What one poll did, for the log and the scene.
struct PollResult {
    float gain = 0; // pressure added by the compressor
    float draw = 0; // pressure taken by the consumer
    float speed = 0; // compressor speed reported in the log
};

struct PressureLoopModel {
    float Pressure = 0;
    float FlowSetting = 50;
    float PE1Min = 115;
    float PE1Span = 10;
    bool CompressorRunning = false;
    float SpinStep = 0.5f;

    // One 0.1 s poll with the motor bits o2 and delivery u; sets or clears
    // the PE 1 bit of i1 (the other bits stay). A u that is not finite
    // counts as 0.
    PollResult step(std::uint32_t o2, float u, std::uint32_t &i1);

    // The pendant's arrows, each clamped to its bounds.
    void changeFlow(int step);
    void changePe1Min(int step);
    void changePe1Span(int step);
};

// The compressor's turning and trembling in the scene, one call per fixed
// frame step: frames 107 and 108 of the walk turn, frame 167 trembles.
struct CompressorAnimation {
    static constexpr int kTurningFrame = 107;
    static constexpr int kFastTurningFrame = 108;
    static constexpr int kTremblingFrame = 167;
    static constexpr CompressorFrames kFrames{kTurningFrame, kFastTurningFrame, CompressorFrames::Axis::Y,
                                              kTremblingFrame, 1.0f};
    float VibrationStep = 0.004f;
};

// Folds this step's motion into the own matrix m of the frame with this
// walk number, so a stopped compressor keeps the angle it reached; other
// frames stay. Called for the frames in walk order.
void updateCompressorFrame(const PressureLoopModel &model, CompressorAnimation &animation, int walkNumber, Mat4 &m);

// The same over frames indexed by walk number. Frames beyond the scene are skipped.
void UpdateCompressorFrames(const PressureLoopModel &model, CompressorAnimation &animation, WalkFrames &frames);

} // namespace worlds::pressureloop
