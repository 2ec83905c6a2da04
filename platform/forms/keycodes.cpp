/*
 * Translates between Qt's keys, modifiers and mouse buttons and the numbers the handlers compare
 * with. Letters, digits and function keys are computed, the rest looked up in kKeys, and 0 means
 * no counterpart. digitRowCode goes by the physical key where the platform reports one, and
 * menuKeyText turns a code and shift mask into caption text.
 */
#include "platform/forms/keycodes.h"

#include <array>
#include <utility>

namespace platform::keys {

namespace {

// Codes whose Qt key is not the code itself. Letters (65-90) and digits
// (48-57) are numbered alike on both sides.
constexpr std::array<std::pair<int, int>, 23> kKeys{{
    {Back, Qt::Key_Backspace},  {Tab, Qt::Key_Tab},          {Return, Qt::Key_Return},
    {Shift, Qt::Key_Shift},     {Control, Qt::Key_Control},  {Menu, Qt::Key_Alt},
    {Pause, Qt::Key_Pause},     {Capital, Qt::Key_CapsLock}, {Escape, Qt::Key_Escape},
    {Space, Qt::Key_Space},     {Prior, Qt::Key_PageUp},     {Next, Qt::Key_PageDown},
    {End, Qt::Key_End},         {Home, Qt::Key_Home},        {Left, Qt::Key_Left},
    {Up, Qt::Key_Up},           {Right, Qt::Key_Right},      {Down, Qt::Key_Down},
    {Insert, Qt::Key_Insert},   {Delete, Qt::Key_Delete},
    // One way only: the first pair of a code wins the way back.
    {Return, Qt::Key_Enter},    {Tab, Qt::Key_Backtab},      {Menu, Qt::Key_AltGr},
}};

} // namespace

int windowsCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Both ranges are consecutive, so F5 is 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return F1 + (key - Qt::Key_F1);
    for (const auto &[code, qt] : kKeys)
        if (qt == key)
            return code;
    return 0;
}

int digitRowCode(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey,
                 const QString &platformName)
{
    // The keypad types the same digits, so it is ruled out before any code is looked at.
    if (modifiers & Qt::KeypadModifier)
        return 0;
    if (nativeScanCode != 0 && (platformName == u"xcb" || platformName.startsWith(u"wayland"))) {
        // X key codes are the kernel's plus 8: 1 to 9 are 10 to 18, 0 is 19.
        if (nativeScanCode >= 10 && nativeScanCode <= 19)
            return nativeScanCode == 19 ? '0' : int('1' + (nativeScanCode - 10));
        // A known place outside the row settles it: the Qt key is not asked, even if this key
        // types a digit.
        return 0;
    }
    if (nativeVirtualKey != 0 && platformName == u"windows")
        return nativeVirtualKey >= '0' && nativeVirtualKey <= '9' ? int(nativeVirtualKey) : 0;
    // Reached without a usable native code. Here the typed character decides, so a key reported as
    // "&" gives 0.
    return key >= Qt::Key_0 && key <= Qt::Key_9 ? key : 0;
}

int qtKey(int code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return code;
    if (code >= F1 && code <= F24)
        return Qt::Key_F1 + (code - F1);
    // The first match wins: 13 gives Key_Return, never the keypad's Key_Enter, which stands later
    // in the table.
    for (const auto &[windows, qt] : kKeys)
        if (windows == code)
            return qt;
    return 0;
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    // Ctrl with Alt gives 2 + 4 = 6. Other modifiers, such as Meta or the keypad's, are dropped,
    // so qtModifiers cannot bring them back.
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        mask |= AltMask;
    return mask;
}

Qt::KeyboardModifiers qtModifiers(int mask)
{
    Qt::KeyboardModifiers modifiers;
    if (mask & ShiftMask)
        modifiers |= Qt::ShiftModifier;
    if (mask & CtrlMask)
        modifiers |= Qt::ControlModifier;
    if (mask & AltMask)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

int mouseButtons(Qt::MouseButtons buttons)
{
    // Left and right held together give 1 + 2 = 3; further buttons add nothing.
    return (buttons & Qt::LeftButton ? MouseLeft : 0) | (buttons & Qt::RightButton ? MouseRight : 0)
         | (buttons & Qt::MiddleButton ? MouseMiddle : 0);
}

// Builds the prefix in the fixed order Ctrl, Shift, Alt: code 70 with mask 3 gives "Ctrl+Shift+F".
// Only letters have a name of one character, which is how the check for typed keys tells them from
// "F1" or "Del"; those may stand alone.
QString menuKeyText(int keyCode, int shift)
{
    QString name;
    if (keyCode >= 'A' && keyCode <= 'Z')
        name = QChar(keyCode);
    else if (keyCode == Delete)
        name = QStringLiteral("Del");
    else if (keyCode == Insert)
        name = QStringLiteral("Ins");
    else if (keyCode == Return)
        name = QStringLiteral("Enter");
    else if (keyCode >= F1 && keyCode <= F12)
        name = QStringLiteral("F%1").arg(keyCode - F1 + 1);
    else
        return {};
    const bool ctrl = shift & CtrlMask, alt = shift & AltMask, withShift = shift & ShiftMask;
    // A letter alone, or with Shift alone, is typed, never a menu's key.
    if (name.size() == 1 && !ctrl && !alt)
        return {};
    return (ctrl ? QStringLiteral("Ctrl+") : QString()) + (withShift ? QStringLiteral("Shift+") : QString())
           + (alt ? QStringLiteral("Alt+") : QString()) + name;
}

} // namespace platform::keys
