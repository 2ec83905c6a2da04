#pragma once
// The settings of the analog channels of the fixed chassis: the four input
// channels of the 5120-IF8 module in slot 7 and the four output channels of
// the 5120-OF4 module in slot 8. The module property windows are views of
// this data; the I/O rack panel, its state file and the scan's world input
// exchange read and write it directly. Every value is 0 until something sets
// it (the panel's defaults or its state file).

#include <QString>

#include <array>
#include <cstdint>

namespace varnholt {

// Signal types as the panel state file and the module windows number them.
enum SignalType : std::int16_t { kVolts = 1, kAmps = 2, kOhms = 3, kDegreesF = 4 };

struct AnalogChannel {
    // Position 0 to 2 of the channel's range in the range list of its type
    // (analogRange); -1 when the module window's range box held typed text.
    std::int16_t RangeIndex = 0;
    float LoSig = 0;
    float HiSig = 0;
    float LoEng = 0;
    float HiEng = 0;
    float SOffset = 0;
    // 1 Volts, 2 Amps, 3 Ohms, 4 degrees F; 0 until set.
    std::int16_t IOType = 0;

    bool operator==(const AnalogChannel &) const = default;
};

struct AnalogModule {
    static constexpr int kChannels = 4;
    std::array<AnalogChannel, kChannels> Ch{};
    // The channel the module window shows and SetIOType acts on.
    std::int16_t CurrentChannel = 0;

    // The type buttons of the module window: 2 Volts, 3 Amps, 4 Ohms,
    // 5 degrees F set the current channel's type; nothing else changes, and
    // any other button or a current channel outside 0 to 3 changes nothing.
    void SetIOType(int buttonIndex);
};

struct AnalogChannelSettings {
    AnalogModule Inputs;  // slot 7
    AnalogModule Outputs; // slot 8
};

// One range a signal type offers: the text of the module window's range
// list and its limits in the unit of the type.
struct AnalogRange {
    QString text;
    float low;
    float high;
};

// The range at position index (0 to 2) of type (1 to 4); null outside.
const AnalogRange *analogRange(int type, int index);
// The unit label of a type for a range ("V", "mA", "ohm" or "Kohm" for the
// widest ohm range, "ºF"); empty for a type outside 1 to 4.
QString analogUnit(int type, int rangeIndex);

} // namespace varnholt
