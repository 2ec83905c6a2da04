#pragma once
// The bottling line pendant's face: where its controls answer a click on
// the 226 x 218 window (client pixels, inclusive ranges), where its display
// shows what, and the counter rows the ladder writes through VarnholtO6.

#include <array>
#include <cstdint>
#include <optional>

namespace worlds::bottle {

inline constexpr int kPendantWidth = 226;
inline constexpr int kPendantHeight = 218;

enum class Selector { A, B, C };
enum class PendantControl { Start, Stop, Select };

struct PendantHit {
    PendantControl control;
    Selector position = Selector::A; // for PendantControl::Select
};

// The control under (x, y); nothing in the gaps between them.
std::optional<PendantHit> pendantHit(int x, int y);

// Four rows (SMALL, LARGE, SCRAP, BOXES) of four places, most significant
// first. A place shows its digit when it holds 0 to 9 and is blank otherwise.
using CounterDigits = std::array<std::array<std::int32_t, 4>, 4>;
inline constexpr int kCounterRowBits[4] = {11, 12, 13, 14}; // VarnholtO2

// The row VarnholtO2 selects (the first of its bits 11 to 14 that is set)
// takes the four hexadecimal places of o6; without one no row changes.
void updateCounterRow(CounterDigits &rows, std::int32_t o6, std::uint32_t o2);

// The display's places, in pendant pixels.
inline constexpr int kDigitX[4] = {119, 128, 137, 146};
inline constexpr int kRowY[4] = {132, 150, 168, 186};
inline constexpr int kDigitWidth = 6, kDigitHeight = 11;
inline constexpr int kKnobX = 5, kKnobY = 7, kKnobSize = 90;
inline constexpr int kRunLampX = 5, kRunLampY = 99, kRunLampSize = 36;
inline constexpr int kHeadingX = 121, kHeadingY = 84;
inline constexpr int kModeX = 119, kModeY = 101;
inline constexpr int kLabelX = 161;

} // namespace worlds::bottle
