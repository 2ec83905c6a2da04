#pragma once
// Where the compressor pair pendant's controls are on its 506 x 305 face,
// in pendant pixels with inclusive ranges, and what is drawn where.

#include <array>
#include <cstdint>
#include <optional>

namespace worlds::compressorpair {

inline constexpr int kPendantWidth = 506;
inline constexpr int kPendantHeight = 305;

// The pendant's arrows.
enum class Arrow {
    FlowUp, FlowDown,
    Pe1MinUp, Pe1MinDown, Pe1SpanUp, Pe1SpanDown,
    Pe2MinUp, Pe2MinDown, Pe2SpanUp, Pe2SpanDown,
};

enum class PendantControl { Arrow, Start, Stop, Selector };

struct PendantHit {
    PendantControl control;
    Arrow arrow = Arrow::FlowUp; // for PendantControl::Arrow
    int selectorBit = 0;         // for PendantControl::Selector: the I1 bit of A, B or C
};

// The control under (x, y); nothing between the controls.
std::optional<PendantHit> pendantHit(int x, int y);

// The six displays' top-left corners: AIR PSI and % FLOW, PE 1 MIN PSI and
// SPAN, PE 2 MIN PSI and SPAN.
struct DisplayPlace {
    char code;
    int x, y;
};
inline constexpr DisplayPlace kDisplays[] = {{'p', 46, 88},  {'f', 46, 133},  {'m', 207, 88},
                                             {'s', 207, 133}, {'n', 368, 88}, {'t', 368, 133}};

// The LCD: its blank at (172, 214), 84 x 30; four digits 19 x 26 at y 216.
inline constexpr int kLcdX = 172, kLcdY = 214, kLcdWidth = 84, kLcdHeight = 30;
inline constexpr int kLcdDigitY = 216, kLcdDigitWidth = 19, kLcdDigitHeight = 26;
inline constexpr std::array<int, 4> kLcdDigitX{174, 195, 216, 237};

// The LCD's four places of the controller's word, most significant first,
// by truncating division (a remainder keeps the sign of the word). A place
// outside 0..9, a hex digit or a place of a negative word, is shown blank.
std::array<int, 4> lcdDigits(std::int32_t word);
constexpr bool lcdShows(int digit) { return digit >= 0 && digit <= 9; }

// The selector's knob, 55 x 53.
inline constexpr int kSelectorX = 266, kSelectorY = 201, kSelectorWidth = 55, kSelectorHeight = 53;
// The RUN, C1 and C2 lamps, 33 x 33.
inline constexpr int kLampX = 47;
inline constexpr std::array<int, 3> kLampY{178, 214, 249};

} // namespace worlds::compressorpair
