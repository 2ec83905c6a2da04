#pragma once
// The elevator's Teach Pendant face, 180 x 182: where its buttons are (in
// pendant pixels, inclusive ranges), what each does to VarnholtI1, and
// where each lamp of VarnholtO2 and each mode lamp of the selector is drawn.

#include <array>
#include <cstdint>
#include <optional>

namespace worlds::elevator {

inline constexpr int kPendantWidth = 180;
inline constexpr int kPendantHeight = 182;

enum class ButtonAction {
    SetBit,   // momentary: the bit is 1 while held
    ClearBit, // momentary and normally closed: STOP is 0 while held
    Selector, // the key selector: bits 12 to 14 become this position's bit
};

struct PendantButton {
    const char *name;
    int left, right, top, bottom;
    ButtonAction action;
    int bit;
    int holdMs; // momentary buttons only
};

// In the order they are tested; the rectangles do not overlap.
inline constexpr std::array<PendantButton, 15> kPendantButtons{{
    {"hall up, floor 1", 7, 41, 30, 87, ButtonAction::SetBit, 6, 4000},
    {"hall up, floor 2", 49, 83, 30, 58, ButtonAction::SetBit, 7, 4000},
    {"hall down, floor 2", 49, 83, 59, 87, ButtonAction::SetBit, 9, 4000},
    {"hall up, floor 3", 7, 41, 116, 145, ButtonAction::SetBit, 8, 4000},
    {"hall down, floor 3", 7, 41, 146, 174, ButtonAction::SetBit, 10, 4000},
    {"hall down, floor 4", 49, 83, 116, 174, ButtonAction::SetBit, 11, 4000},
    {"car, floor 1", 104, 135, 24, 48, ButtonAction::SetBit, 1, 4000},
    {"car, floor 2", 136, 167, 24, 48, ButtonAction::SetBit, 2, 4000},
    {"car, floor 3", 103, 135, 49, 67, ButtonAction::SetBit, 3, 4000},
    {"car, floor 4", 136, 167, 49, 67, ButtonAction::SetBit, 4, 4000},
    {"stop", 104, 135, 98, 124, ButtonAction::ClearBit, 0, 6000},
    {"call", 137, 167, 98, 124, ButtonAction::SetBit, 5, 4000},
    {"selector A", 104, 127, 68, 97, ButtonAction::Selector, 12, 0},
    {"selector B", 128, 142, 68, 97, ButtonAction::Selector, 13, 0},
    {"selector C", 144, 167, 68, 97, ButtonAction::Selector, 14, 0},
}};

// The index of the button under (x, y); nothing between the buttons.
std::optional<std::size_t> pendantButtonAt(int x, int y);

// The selector's bits in VarnholtI1, which one position replaces.
inline constexpr std::uint32_t kSelectorBits = 0x7000;

struct PendantLamp {
    int bit; // of VarnholtO2
    int x, y, size;
};

inline constexpr std::array<PendantLamp, 12> kPendantLamps{{
    {0, 112, 102, 19}, {1, 114, 30, 19}, {2, 139, 30, 19}, {3, 114, 50, 19},
    {4, 139, 50, 19},  {5, 141, 103, 19}, {6, 15, 49, 20}, {7, 56, 38, 20},
    {8, 14, 125, 20},  {9, 56, 60, 20},  {10, 14, 147, 20}, {11, 56, 135, 20},
}};

// The selector's 7 x 7 lamps, lit by VarnholtI1 bits 12, 13 and 14.
struct ModeLamp {
    int bit, x, y;
};
inline constexpr std::array<ModeLamp, 3> kModeLamps{{{12, 126, 79}, {13, 132, 74}, {14, 138, 79}}};
inline constexpr int kModeLampSize = 7;

} // namespace worlds::elevator
