/*
 * Checks the conversions between Qt keys, modifiers and mouse buttons and the integer codes of
 * Windows, mostly through tables of cases. Pairs that convert both ways run in both directions
 * from a single row, while keys that share a code with another key are checked one way only. An
 * input without a counterpart gives 0 in both directions.
 */
#include "platform/forms/keycodes.h"

#include <gtest/gtest.h>

#include <tuple>

namespace platform::keys {
namespace {

TEST(KeyCodes, MapBothWays)
{
    struct Case {
        int code;
        int key;
    };
    const Case cases[] = {
        {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},      {13, Qt::Key_Return},   {16, Qt::Key_Shift},
        {17, Qt::Key_Control},  {18, Qt::Key_Alt},     {27, Qt::Key_Escape},   {32, Qt::Key_Space},
        {33, Qt::Key_PageUp},   {34, Qt::Key_PageDown}, {35, Qt::Key_End},     {36, Qt::Key_Home},
        {37, Qt::Key_Left},     {38, Qt::Key_Up},      {39, Qt::Key_Right},    {40, Qt::Key_Down},
        {45, Qt::Key_Insert},   {46, Qt::Key_Delete},  {112, Qt::Key_F1},      {116, Qt::Key_F5},
        {123, Qt::Key_F12},     {65, Qt::Key_A},       {90, Qt::Key_Z},        {48, Qt::Key_0},
        {57, Qt::Key_9},
    };
    for (const Case &c : cases) {
        // The trace adds the code to a failure message, since the expectations themselves do not
        // say which row they belong to.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(qtKey(c.code), c.key);
        EXPECT_EQ(windowsCode(c.key), c.code);
    }
}

TEST(KeyCodes, OneWayAndUnknownKeys)
{
    // Keypad Enter shares 13 with Return. The way back from 13 gives Key_Return, so this pair
    // cannot stand in the two-way table; Backtab and Tab share 9 in the same way.
    EXPECT_EQ(windowsCode(Qt::Key_Enter), 13); // keypad Enter
    EXPECT_EQ(windowsCode(Qt::Key_Backtab), 9); // Shift+Tab
    // Function keys count up from 112 for F1, so F13 is 112 + 12 = 124. F25 would be 136, which
    // lies past the range, and 111 lies just before it; both must give 0.
    EXPECT_EQ(windowsCode(Qt::Key_F13), 124);
    EXPECT_EQ(windowsCode(Qt::Key_F25), 0);
    EXPECT_EQ(windowsCode(Qt::Key_Comma), 0);
    EXPECT_EQ(qtKey(0), 0);
    EXPECT_EQ(qtKey(97), 0); // lower-case 'a' is no key code
    EXPECT_EQ(qtKey(136), 0);
    EXPECT_EQ(qtKey(111), 0);
}

// The digit row by the key's place: Shift or a layout that types another
// character there does not change the digit; the keypad is never the row.
TEST(KeyCodes, DigitRowByTheKeysPlace)
{
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode, virtualKey;
        const char *platform;
        int code;
    };
    // On X and Wayland the scan codes 10 to 18 are the digits 1 to 9 and 19 is 0: scan code 16
    // gives 16 - 9 = 7, code 48 + 7 = 55, whatever character was typed. On Windows the virtual key
    // 0x37 is already 55, and the keypad's 0x67 lies outside the row. With a scan code of 0, as in
    // synthesized events, the Qt key itself decides.
    const Case cases[] = {
        {"X: 7", Qt::Key_7, Qt::NoModifier, 16, 0x37, "xcb", 55},
        {"X: Shift+7 types &", Qt::Key_Ampersand, Qt::ShiftModifier, 16, 0x26, "xcb", 55},
        {"X: 0 is key code 19", Qt::Key_0, Qt::NoModifier, 19, 0x30, "xcb", 48},
        {"X: 1 is key code 10", Qt::Key_Exclam, Qt::ShiftModifier, 10, 0x21, "xcb", 49},
        {"X: a layout typing & unshifted", Qt::Key_Ampersand, Qt::NoModifier, 10, 0x26, "xcb", 49},
        {"X: the minus key beside 0", Qt::Key_Minus, Qt::NoModifier, 20, 0x2d, "xcb", 0},
        {"X: keypad 7", Qt::Key_7, Qt::KeypadModifier, 79, 0xffb7, "xcb", 0},
        {"Wayland: Shift+4", Qt::Key_Dollar, Qt::ShiftModifier, 13, 0x24, "wayland", 52},
        {"Windows: Shift+7", Qt::Key_Ampersand, Qt::ShiftModifier, 8, 0x37, "windows", 55},
        {"Windows: keypad 7", Qt::Key_7, Qt::KeypadModifier, 71, 0x67, "windows", 0},
        {"synthesized 7 with Shift", Qt::Key_7, Qt::ShiftModifier, 0, 0, "xcb", 55},
        {"offscreen 3", Qt::Key_3, Qt::NoModifier, 0, 0, "offscreen", 51},
        {"offscreen letter", Qt::Key_A, Qt::NoModifier, 0, 0, "offscreen", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(digitRowCode(c.key, c.modifiers, c.scanCode, c.virtualKey, QString::fromLatin1(c.platform)), c.code)
            << c.name;
}

TEST(KeyCodes, ShiftStateBothWays)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int state;
    };
    const Case cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(shiftMask(c.modifiers), c.state);
        EXPECT_EQ(qtModifiers(c.state), c.modifiers);
    }
    // Modifiers without a bit in the mask are dropped. This works one way only, as 1 turns back
    // into plain Shift.
    EXPECT_EQ(shiftMask(Qt::KeypadModifier | Qt::ShiftModifier), 1);
}

TEST(KeyCodes, MouseButtonsCombine)
{
    struct Case {
        Qt::MouseButtons buttons;
        int code;
    };
    const Case cases[] = {
        {Qt::NoButton, 0},
        {Qt::LeftButton, MouseLeft},
        {Qt::RightButton, MouseRight},
        {Qt::MiddleButton, MouseMiddle},
        {Qt::LeftButton | Qt::RightButton | Qt::MiddleButton, 7},
        {Qt::BackButton, 0},
    };
    // Checked in one direction only: the back button and no button both give 0, so the code does
    // not lead back to the buttons.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(mouseButtons(c.buttons), c.code);
    }
    // Pins the values themselves. The single-button rows above compare with the names and would
    // pass with other numbers.
    EXPECT_EQ(std::make_tuple(MouseLeft, MouseRight, MouseMiddle), std::make_tuple(1, 2, 4));
}

} // namespace
} // namespace platform::keys
