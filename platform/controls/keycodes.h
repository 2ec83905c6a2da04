#pragma once
// Key and mouse codes as the windows' handlers receive them: Windows virtual
// key codes (Enter 13, Escape 27, arrows 37 to 40, F1 112 ...), mouse buttons
// 1 left, 2 right, 4 middle, and the shift state 1 Shift, 2 Ctrl, 4 Alt.

#include "platform/forms/keycodes.h"

#include <Qt>

namespace platform {

inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

inline constexpr int kShiftMask = keys::ShiftMask;
inline constexpr int kCtrlMask = keys::CtrlMask;
inline constexpr int kAltMask = keys::AltMask;

// The Windows virtual key code of a Qt key; 0 for a key without one.
inline int windowsKeyCode(int qtKey) { return keys::windowsCode(qtKey); }
inline int shiftState(Qt::KeyboardModifiers modifiers) { return keys::shiftMask(modifiers); }
// 1, 2 or 4 for one button; the buttons held combine the same way.
int mouseButtonCode(Qt::MouseButtons buttons);

} // namespace platform
