/*
 * Turns mouse input on the panel picture into device changes and picture places without touching
 * tags or pixels. A pointer position is resolved to an input point or lamp by column and row
 * arithmetic. The button and the device's present state then pick a row from a transition table,
 * which gives the next state and its bit. The caller stores and paints the result, so nothing is
 * remembered here between calls.
 */
#include "simulator/process/iopanel/devices.h"

namespace varnholt::iopanel {

namespace {

using D = InputDevice;

// In every row, bit equals deviceBit(after). Keep it so when adding rows: the panel writes the tag
// from bit but picks the LED picture through deviceBit.
struct Transition {
    D before;
    D after;
    bool bit;
};

constexpr Transition kLeftPress[] = {
    {D::IONOPB, D::IONOPBDN, true},  {D::IONOPBDN, D::IONOPB, false}, {D::IONCPB, D::IONCPBDN, false},
    {D::IONCPBDN, D::IONCPB, true},  {D::IONOTS, D::IONOTSDN, true},  {D::IONOTSDN, D::IONOTS, false},
    {D::IONOLS, D::IONOLSUP, true},  {D::IONOLSUP, D::IONOLS, false}, {D::IONCLS, D::IONCLSUP, false},
    {D::IONCLSUP, D::IONCLS, true},
};

// The kind cycle: push button, toggle switch, limit switch (normally open),
// limit switch, push button (normally closed).
constexpr Transition kRightPress[] = {
    {D::IONOPB, D::IONOTS, false},  {D::IONOPBDN, D::IONOPB, false}, {D::IONOTS, D::IONOLS, false},
    {D::IONOTSDN, D::IONOLS, false}, {D::IONOLS, D::IONCLS, true},    {D::IONOLSUP, D::IONOLS, false},
    {D::IONCLS, D::IONCPB, true},    {D::IONCLSUP, D::IONCLS, true},  {D::IONCPB, D::IONOPB, false},
    {D::IONCPBDN, D::IONCPB, true},
};

// Rows match the state at release time, so a device that a right press has already put to rest
// finds no row and is left alone.
constexpr Transition kLeftRelease[] = {
    {D::IONOPBDN, D::IONOPB, false},
    {D::IONCPBDN, D::IONCPB, true},
    {D::IONOLSUP, D::IONOLS, false},
    {D::IONCLSUP, D::IONCLS, true},
};

template <std::size_t N>
std::optional<DeviceStep> look(const Transition (&table)[N], D device)
{
    // Each state has at most one row per table, so the order of rows does not matter.
    for (const Transition &t : table) {
        if (t.before == device)
            return DeviceStep{t.after, t.bit};
    }
    return std::nullopt;
}

constexpr int kDeviceTop = 48;
constexpr int kDeviceRows = 16;
constexpr int kLampTop = 54;
constexpr int kLampHeight = 15;

// Column bounds, both ends inside.
struct Column {
    double left;
    double right;
    bool contains(double x) const { return x >= left && x <= right; }
};
constexpr Column kSlot1Devices{5, 29};
constexpr Column kSlot3Devices{127, 151};
constexpr Column kSlot2Lamps{71, 85};
constexpr Column kSlot4Lamps{193, 207};

} // namespace

std::optional<DeviceStep> pressStep(int button, InputDevice device)
{
    if (button == kLeftButton)
        return look(kLeftPress, device);
    if (button == kRightButton)
        return look(kRightPress, device);
    return std::nullopt;
}

std::optional<DeviceStep> releaseStep(int button, InputDevice device)
{
    if (button != kLeftButton)
        return std::nullopt;
    return look(kLeftRelease, device);
}

// A normally closed device reads 1 at rest and 0 while actuated, hence IONCPB and IONCLS here but
// not their DN and UP states.
bool deviceBit(InputDevice device)
{
    switch (device) {
    case D::IONOPBDN:
    case D::IONCPB:
    case D::IONOTSDN:
    case D::IONOLSUP:
    case D::IONCLS:
        return true;
    default:
        return false;
    }
}

std::optional<PointHit> deviceAt(double x, double y)
{
    int slot = 0;
    if (kSlot1Devices.contains(x))
        slot = 1;
    else if (kSlot3Devices.contains(x))
        slot = 3;
    // The y check must precede the division: truncation toward zero would turn y = 40 into point
    // 0. The lower bound, 48 + 29 * 16 = 512, keeps the point at 15 or less.
    if (slot == 0 || y < kDeviceTop || y >= rowY(kDeviceRows, kDeviceTop))
        return std::nullopt;
    const int point = int((y - kDeviceTop) / kRowPitch);
    return PointHit{slot, point};
}

std::optional<int> lampAt(double x, double y)
{
    int first = 0;
    if (kSlot2Lamps.contains(x))
        first = 1;
    else if (kSlot4Lamps.contains(x))
        first = 17;
    if (first == 0)
        return std::nullopt;
    // Lamps are shorter than the row pitch, so the gaps between them miss: row 0 covers 54 up to
    // 69, row 1 starts at 83.
    for (int i = 0; i < kDeviceRows; ++i) {
        const int top = rowY(i, kLampTop);
        if (y >= top && y < top + kLampHeight)
            return first + i;
    }
    return std::nullopt;
}

// Any slot other than 1 gets slot 3's column.
QPoint devicePlace(int slot, int point)
{
    return {slot == 1 ? 5 : 127, rowY(point, kDeviceTop)};
}

QPoint deviceLedPlace(int slot, int point)
{
    return {slot == 1 ? 34 : 156, rowY(point, kLampTop)};
}

QString pointLedName(int point, bool on)
{
    return (on ? QStringLiteral("RD") : QStringLiteral("BK")) + QStringLiteral("%1").arg(point, 2, 10, QLatin1Char('0'));
}

QString pointTag(int slot, int point)
{
    return QStringLiteral("Local:%1:I.Data.%2").arg(slot).arg(point);
}

} // namespace varnholt::iopanel
