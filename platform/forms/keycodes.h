#pragma once
// The key and mouse codes every window's handlers compare with (13 Enter,
// 27 Escape, 46 Delete, 112 F1 ...; mouse buttons 1 left, 2 right, 4
// middle; shift state 1 Shift, 2 Ctrl, 4 Alt), and their Qt keys both ways.
// The program's one table of them: handlers written against these numbers
// must never meet a second set of names for the same keys.

#include <QString>
#include <Qt>

namespace platform::keys {

constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F12 = 123, F24 = 135;

// The shift argument of the key and mouse handlers.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// The button argument of the mouse handlers; the buttons held combine.
constexpr int MouseLeft = 1, MouseRight = 2, MouseMiddle = 4;

// The handlers' code of a Qt key (letters by their capital, the keypad's
// Enter as Enter, Shift+Tab as Tab); 0 for a key without one.
int windowsCode(int qtKey);
// Whether a key handler consumed the key: it had a code and the handler set
// it to 0. A character without a code of its own (":", ".", "-", "[", "_")
// has 0 from the start and is typed, never consumed.
inline bool consumed(int codeBefore, int codeAfter)
{
    return codeBefore != 0 && codeAfter == 0;
}
// The handlers' code 48 to 57 of a key of the main keyboard's digit row,
// told by the key's place as the handlers tell keys apart, whatever Shift
// or the layout make it type (Shift+7 is still 55, typing "&" or "7"); 0
// for any other key, the keypad's digits included. The place is the native
// key: an X or Wayland key code (the row's are 10 to 19) or a Windows virtual
// key (48 to 57); a key without native codes (one a program synthesized) or
// of another platform goes by its Qt key.
int digitRowCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey,
                 const QString &platformName);
// The Qt key of a handlers' code; 0 for a code without one.
int qtKey(int windowsCode);
// The shift argument of a key handler for the modifiers held, and back.
int shiftMask(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(int shiftMask);
// The key as menu captions show it ("Ctrl+C", "Del", "Ctrl+Shift+F",
// "Alt+Enter", "F1"); empty for a key no caption names: a character typed,
// an arrow, a modifier alone.
QString menuKeyText(int keyCode, int shift);
// The button argument of a mouse handler for the Qt buttons.
int mouseButtons(Qt::MouseButtons buttons);

} // namespace platform::keys
