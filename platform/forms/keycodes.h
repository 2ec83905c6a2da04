#pragma once
// The key codes the windows' key handlers compare with (13 Enter, 27 Escape,
// 46 Delete, 112 F1 ...), numbered as the Windows original numbered them,
// and their Qt keys, both ways.

#include <Qt>

namespace platform::keys {

constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F12 = 123, F24 = 135;

// The shift argument of the key handlers.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// The Windows code of a Qt key (letters by their capital, the keypad's
// Enter as Enter, Shift+Tab as Tab); 0 for a key without one.
int windowsCode(int qtKey);
// The Qt key of a Windows code; 0 for a code without one.
int qtKey(int windowsCode);
// The shift argument of a key handler for the modifiers held, and back.
int shiftMask(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(int shiftMask);

} // namespace platform::keys
