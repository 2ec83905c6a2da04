#pragma once
// The input devices of slots 1 and 3 and the panel's hit areas, as pure
// functions of the mouse button and the pointer position in panel pixels
// (real numbers: the bounds are compared exactly, 29.1 lies outside a column
// that ends at 29).

#include "simulator/state/iopanelstate.h"

#include <QPoint>

#include <optional>

namespace varnholt::iopanel {

// Mouse button codes of the panel's pointer events.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Rows of the digital slots: 29 pixels apart.
inline constexpr int kRowPitch = 29;
inline constexpr int rowY(int point, int top) { return top + kRowPitch * point; }

// A device's new state and the bit its point then reads.
struct DeviceStep {
    InputDevice after;
    bool bit;
    bool operator==(const DeviceStep &) const = default;
};

// Left press: the device's other state. Right press: the next kind at rest,
// or back to rest for a held momentary device. Left release: a held momentary
// device back to rest. Nothing for an Unknown device, a latching device on
// release, or another button.
std::optional<DeviceStep> pressStep(int button, InputDevice device);
std::optional<DeviceStep> releaseStep(int button, InputDevice device);

// Whether the contact of a device in this state is closed (its bit is 1).
bool deviceBit(InputDevice device);

// The input point under the pointer: slot 1 or 3 and point 0 to 15.
struct PointHit {
    int slot;
    int point;
    bool operator==(const PointHit &) const = default;
};
std::optional<PointHit> deviceAt(double x, double y);

// The lamp under the pointer, 1 to 32.
std::optional<int> lampAt(double x, double y);

// Where a point's device picture and point LED go.
QPoint devicePlace(int slot, int point);
QPoint deviceLedPlace(int slot, int point);

// The point LED picture: "RD07" on, "BK07" off.
QString pointLedName(int point, bool on);
// The tag of one input point: "Local:1:I.Data.3".
QString pointTag(int slot, int point);

} // namespace varnholt::iopanel
