#pragma once
// The pendant's three-digit numeric displays (the integer part of a value,
// right-aligned in a 44-pixel display) and its pressure readout, which
// shows two decimals.

#include <array>
#include <string>

namespace worlds {

struct DisplayDigit {
    int digit = 0; // 0..9
    int x = 0;     // offset from the display's left edge
};

struct DisplayDigits {
    std::array<DisplayDigit, 3> digits{};
    int count = 0;
};

// Hundreds, tens and units of value, split in 32-bit float arithmetic with a
// small guard so 115 does not show as 114. A place outside 0..9 (a negative
// or huge value) is left out.
DisplayDigits displayDigits(float value);

// The text of a pressure readout: value rounded to the nearest hundredth
// with both decimals ("99.99", "100.00", "7.50"), so a settled loop reads
// steady; a value the readout cannot hold (not finite, below 0, 1000 or
// more) reads "---".
std::string readoutText(float value);

} // namespace worlds
