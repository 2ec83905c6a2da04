#pragma once
// The compressor pair plant: two compressors feeding one receiver from
// which a consumer draws air. The controller switches the two motors and
// unloads both with U (less delivery, less speed); the plant answers with
// the pressure and the two pressure switches PE 1 and PE 2. Every quantity
// is kept as a 32-bit float; expressions are worked in double and rounded
// to float whenever a value is stored, which the stored logs and the
// students' ladders depend on.

#include "worlds/common/core/compressorplant.h"

#include <cstdint>

namespace worlds::compressorpair {

// VarnholtO2 bits.
inline constexpr int kMotor1Bit = 0;
inline constexpr int kMotor2Bit = 1;
inline constexpr int kRunBit = 2; // RUN lamp and logging
inline constexpr int kC1LampBit = 3;
inline constexpr int kC2LampBit = 4;
// VarnholtI1 bits.
inline constexpr int kStopBit = 0;  // 1 while STOP is not pressed
inline constexpr int kStartBit = 1; // 1 while START is pressed
inline constexpr int kPe1Bit = 2;
inline constexpr int kPe2Bit = 3;
inline constexpr int kSelectorABit = 4; // then B and C: one of the three is set

// What one poll did, for the log.
struct PollResult {
    float gain1 = 0, gain2 = 0; // pressure added by each compressor
    float draw1 = 0, draw2 = 0; // pressure taken by the consumer's two draws
    float speed1 = 0, speed2 = 0; // each compressor's speed in the log
};

struct CompressorPairModel {
    float Pressure = 0;
    float FlowSetting = 40;
    float PE1Min = 115;
    float PE1Span = 10;
    float PE2Min = 115;
    float PE2Span = 10;
    bool Compressor1Running = false;
    bool Compressor2Running = false;
    float SpinStep = 0.5f;

    // One 0.1 s poll with the motor bits of o2 and the unloading command
    // u; sets or clears the PE bits of i1 (the other bits stay). A u that
    // is not finite counts as 0.
    PollResult step(std::uint32_t o2, float u, std::uint32_t &i1);
};

// The compressors' turning and trembling in the scene, by walk number:
// compressor 1 turns frames 5 and 4 and trembles frame 183, compressor 2
// turns 8 and 6 and trembles 157, the two casings out of step.
struct CompressorPairAnimation {
    static constexpr CompressorFrames kCompressor1{5, 4, CompressorFrames::Axis::Z, 183, 1.0f};
    static constexpr CompressorFrames kCompressor2{8, 6, CompressorFrames::Axis::Z, 157, -1.0f};
    float VibrationStep1 = 0.004f;
    float VibrationStep2 = 0.004f;
};

// Folds this frame step's motion into the own matrix m of the frame with
// this walk number; frames of a standing compressor, and all others, stay.
void updateCompressorFrame(const CompressorPairModel &model, CompressorPairAnimation &animation, int walkNumber,
                           Mat4 &m);

} // namespace worlds::compressorpair
