#pragma once
// The mouse-wheel hook. A window installs it when it loads and removes it
// when it unloads; while installed, every wheel turn over the window or a
// control inside it goes to one replaceable routing handler (which scrolls
// the pane under the cursor) and nowhere else.

#include <functional>

class QWidget;

namespace platform {

// Key state of a wheel message, as the wheel handlers test its bits.
namespace wheelkeys {
constexpr int LeftButton = 0x01, RightButton = 0x02, Shift = 0x04, Control = 0x08, MiddleButton = 0x10;
} // namespace wheelkeys

struct WheelMessage {
    QWidget *window = nullptr; // the hooked window
    QWidget *target = nullptr; // the widget under the cursor
    int keys = 0;              // wheelkeys bits
    int delta = 0;             // 120 per notch; positive away from the user
    int x = 0;                 // cursor in global (screen) coordinates
    int y = 0;
};

using WheelHandler = std::function<void(const WheelMessage &message)>;

// Installs the routing handler and returns the previous one. Without a
// handler a hooked window's wheel turns go on to the controls as usual.
WheelHandler setWheelHandler(WheelHandler handler);

// Hooks window once: false when it is hooked already (a second hook would
// route every turn twice).
bool hookMouseWheel(QWidget &window);
// False when window was not hooked.
bool unhookMouseWheel(QWidget &window);
bool isMouseWheelHooked(const QWidget &window);

} // namespace platform
