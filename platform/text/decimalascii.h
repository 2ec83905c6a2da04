#pragma once
// Conversions between doubles and plain ASCII decimal digits, shared by the
// number readers and writers of this folder. std::from_chars / std::to_chars
// never look at the locale.

#include <string>

namespace platform::text {

// Reads "digits[.digits][e[+-]digits]" (no sign; the caller has checked the
// grammar). Out-of-range magnitudes become +-infinity or +-the smallest
// denormal, so that a caller's magnitude checks still refuse them.
double decimalFromAscii(const std::string &ascii, bool negative);

// A finite value as significant decimal digits: value = 0.d1d2d3... times
// 10^(exponent + 1), i.e. d1 stands at 10^exponent. Zero has digits "0" and
// exponent 0. The digits carry no trailing zeros.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The value correctly rounded to `significant` digits (1 to 17).
DecimalDigits toDecimalDigits(double value, int significant);
DecimalDigits toDecimalDigits(float value, int significant);

// Rounds a digit string to `keep` digits, half away from zero; a carry
// lengthens the number (999 kept to 2 gives "1" with exponent + 1). keep <= 0
// rounds at or before the first digit.
DecimalDigits roundHalfAway(const DecimalDigits &number, int keep);

} // namespace platform::text
