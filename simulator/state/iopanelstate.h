#pragma once
// The I/O rack panel's state, held by Simulator for the whole run so that
// hiding or closing the panel window loses nothing: the device on every input
// point of slots 1 and 3, the lamp colours of slots 2 and 4, the lamp the
// colour menu was opened on, and the thumbwheel digits and slider positions
// the analog side of the panel drives.
//
// Device and lamp values carry the names of their pictures (deviceName,
// lampName): the panel state file stores those names, and the panel paints the
// picture of the same name.

#include <QString>

#include <array>
#include <cstdint>

namespace varnholt {

// The device on an input point in its present state: kind and state in one.
// Unknown stands for a name read from a panel file that is none of the ten;
// such a point is inert.
enum class InputDevice : std::uint8_t {
    IONOPB,   // normally open push button, released
    IONOPBDN, // normally open push button, pressed
    IONCPB,   // normally closed push button, released
    IONCPBDN, // normally closed push button, pressed
    IONOTS,   // normally open toggle switch, off
    IONOTSDN, // normally open toggle switch, on
    IONOLS,   // normally open limit switch, at rest
    IONOLSUP, // normally open limit switch, actuated
    IONCLS,   // normally closed limit switch, at rest
    IONCLSUP, // normally closed limit switch, actuated
    Unknown,
};

// The picture a lamp shows while its output is on. Unknown names no lamp
// picture (a panel file entry the reader did not replace).
enum class LampColor : std::uint8_t { LEDRD01, LEDGN01, LEDYL01, Unknown };

// Picture names; "" for Unknown. From a name: Unknown for any other text.
QString deviceName(InputDevice device);
InputDevice deviceFromName(const QString &name);
QString lampName(LampColor color);
LampColor lampFromName(const QString &name);

// A slider of slot 7 as its control holds it: a position, in tenths of the
// channel's signal unit, between a minimum and a maximum. Like the control,
// it refuses a minimum above its maximum or a maximum below its minimum, so
// the order in which a range is changed matters; a range change brings the
// position inside the new range.
struct PanelSlider {
    std::int32_t Min = 0;
    std::int32_t Max = 10;
    std::int32_t Value = 0;

    bool setMin(std::int32_t min);
    bool setMax(std::int32_t max);
    // Brought inside the range.
    void setValue(std::int32_t value);
};

struct IOPanelState {
    static constexpr int kPoints = 16;
    static constexpr int kLamps = 32;

    std::array<InputDevice, kPoints> InputDevices1;
    std::array<InputDevice, kPoints> InputDevices3;
    // Entries 1 to 32 (entry 0 unused): lamps 1-16 are slot 2 points 0-15,
    // lamps 17-32 slot 4 points 0-15.
    std::array<LampColor, kLamps + 1> LEDColors;
    // The name a panel file gave a device or lamp that names no picture
    // (an Unknown entry), written back by the next save as it was read;
    // empty for every other entry.
    std::array<QString, kPoints> DeviceTexts1;
    std::array<QString, kPoints> DeviceTexts3;
    std::array<QString, kLamps + 1> LEDTexts;
    std::uint8_t SelectedLED = 0;
    bool ChannelIsOutput = false;
    // Thumbwheel digits of slot 5 (0 to 9), index 0 the units, and the
    // sliders of slot 7 (channels 0 to 3). A new panel's first slider runs
    // 0 to 100, the others 0 to 10.
    std::array<int, 4> ThumbwheelDigits{};
    std::array<PanelSlider, 4> Sliders{{{0, 100, 0}, {0, 10, 0}, {0, 10, 0}, {0, 10, 0}}};

    IOPanelState()
    {
        InputDevices1.fill(InputDevice::IONOTS);
        InputDevices3.fill(InputDevice::IONOTS);
        LEDColors.fill(LampColor::LEDGN01);
    }
};

} // namespace varnholt
