#pragma once
// The batch tank plant: two inlet valves fill the tank with a blue and a
// yellow liquid, a drain valve empties it, a mixer stirs it and a heater
// warms it. This is its arithmetic without words or timers: the poll's
// valves, flow pulses, heat and temperature, and the batch step's level and
// volumes. Every quantity is a 32-bit float as the student's ladder and the
// stored logs see it.

#include <array>
#include <cstdint>
#include <optional>

namespace worlds::tankheat {

// VarnholtO2 bits.
inline constexpr int kMixerBit = 0;
inline constexpr int kBlueValveBit = 1;
inline constexpr int kYellowValveBit = 2;
inline constexpr int kDrainValveBit = 3;
inline constexpr int kHeaterBit = 4;
inline constexpr int kRunBit = 5;
inline constexpr int kIdleBit = 6;
inline constexpr int kFullLampBit = 7;

// VarnholtI1 bits.
inline constexpr int kStartBit = 0;
inline constexpr int kStopBit = 1; // normally closed: 1 unless held
inline constexpr int kHotBit = 2;
inline constexpr int kLiquidBit = 3;
inline constexpr int kFullBit = 4;
inline constexpr int kBluePulseBit = 5;
inline constexpr int kYellowPulseBit = 6;
inline constexpr int kDrainPulseBit = 7;
inline constexpr int kEnterBit = 8;
inline constexpr int kModeABit = 9; // B and C are the next two

inline constexpr float kFullLevel = 277.5f;
inline constexpr float kMaxVolume = 1110.0f;
inline constexpr float kAmbient = 20.0f;
inline constexpr float kHotThreshold = 80.0f;
inline constexpr float kMaxTemperature = 999.0f;
inline constexpr std::uint32_t kPulseEvery = 37;

// The outputs a poll reads, as the world's shadows hold them (a value that
// is not a finite number already reads as 0).
struct TankOutputs {
    std::uint32_t o2 = 0;
    float heaterPower = 0;
    float blueFlow = 0;
    float yellowFlow = 0;
    float drainFlow = 0;
};

// The pulses a poll sets, each with its own release.
struct FlowPulses {
    bool blueAndYellow = false; // bits 5 and 6 together
    bool blue = false;          // bit 5
    bool yellow = false;        // bit 6
    bool drain = false;         // bit 7
};

// What a batch step asks of the world's words and timers.
struct StepResult {
    bool stopStepping = false; // the batch ends: only an emptying ends it
    bool emptied = false; // the 0.4 s pulse of bit 7; the hot switch drops
    bool liquid = false;  // bit 3
    bool full = false;    // bit 4
};

struct BatchTank {
    float BatchLevel = 0;
    float BatchYellowVolume = 0.000001f;
    float BatchBlueVolume = 0.000001f;
    float BatchHeat = 0;
    float BatchTemperature = kAmbient;
    bool BlueFlowing = false;
    bool YellowFlowing = false;
    bool DrainFlowing = false;
    std::uint32_t FlowPulseCount = 0;
    bool BatchHotLatched = false; // bit 2 was last written as 1
    bool BatchStarted = false;
    // Hundreds, tens and units of the temperature; a place outside 0..9
    // (a negative temperature) shows nothing.
    std::array<std::int32_t, 3> TemperatureDigits{0, 0, 0};

    // The poll's valve flags: a valve flows while it is open and its flow is
    // above 0.
    void decideFlowing(const TankOutputs &out);
    // The flow pulses on the wrapping count of inflow polls less outflow polls.
    FlowPulses countFlowPulses();
    // Heat lost above 30 and gained from the heater, then the temperature
    // and its digits.
    void heatAndTemperature(const TankOutputs &out);
    // The hot switch's new state when it must be written, else nothing:
    // the switch is written only when it changes.
    std::optional<bool> hotSwitchChange();
    // What VarnholtI7Ch1 shows: both volumes, at most 1110.
    float volumeReading() const;

    // One 0.1 s batch step with the flows the poll read and its flags: the
    // inlets fill up to full, an open drain always drains, and the liquid
    // it lets out takes its share of the heat.
    StepResult step(const TankOutputs &out);
    bool isHot() const { return BatchTemperature >= kHotThreshold; }
};

// The four digits of VarnholtO6 for the pendant's display: a negative word
// counts from 65536; places above 9 are shown blank.
std::array<std::int32_t, 4> outputDisplayDigits(std::int32_t o6);

} // namespace worlds::tankheat
