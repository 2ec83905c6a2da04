/*
 * Converts panel devices and lamps to and from their picture names, and keeps a slider's position
 * inside its range. The enum value is the index into the name table in both directions.
 */
#include "simulator/state/iopanelstate.h"

#include <algorithm>

namespace varnholt {

namespace {

// The order must match InputDevice. Unknown comes after the last name, so its index fails the
// bounds check and gives an empty string.
constexpr const char *kDeviceNames[] = {"IONOPB", "IONOPBDN", "IONCPB",   "IONCPBDN", "IONOTS",
                                        "IONOTSDN", "IONOLS", "IONOLSUP", "IONCLS",   "IONCLSUP"};
constexpr const char *kLampNames[] = {"LEDRD01", "LEDGN01", "LEDYL01"};

} // namespace

QString deviceName(InputDevice device)
{
    const auto i = std::size_t(device);
    return i < std::size(kDeviceNames) ? QString::fromLatin1(kDeviceNames[i]) : QString();
}

InputDevice deviceFromName(const QString &name)
{
    for (std::size_t i = 0; i < std::size(kDeviceNames); ++i) {
        if (name == QLatin1String(kDeviceNames[i]))
            return InputDevice(i);
    }
    return InputDevice::Unknown;
}

QString lampName(LampColor color)
{
    const auto i = std::size_t(color);
    return i < std::size(kLampNames) ? QString::fromLatin1(kLampNames[i]) : QString();
}

// To move a range from 0-10 to 20-30, call setMax(30) first, as setMin(20) would be refused while
// Max is 10.
bool PanelSlider::setMin(std::int32_t min)
{
    if (min > Max)
        return false;
    Min = min;
    setValue(Value);
    return true;
}

bool PanelSlider::setMax(std::int32_t max)
{
    if (max < Min)
        return false;
    Max = max;
    setValue(Value);
    return true;
}

void PanelSlider::setValue(std::int32_t value)
{
    // std::clamp needs Min <= Max, which the refusals in setMin and setMax preserve.
    Value = std::clamp(value, Min, Max);
}

LampColor lampFromName(const QString &name)
{
    for (std::size_t i = 0; i < std::size(kLampNames); ++i) {
        if (name == QLatin1String(kLampNames[i]))
            return LampColor(i);
    }
    return LampColor::Unknown;
}

} // namespace varnholt
