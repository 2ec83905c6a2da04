/*
 * Cuts a float into decimal places for display, each taken from the fraction the place above it
 * left, and separately rounds one to text.
 */
#include "worlds/common/core/digits.h"

#include <cmath>
#include <cstdio>

namespace worlds {

namespace {

float fraction(float v) { return v - std::trunc(v); }

// Converting a non-finite or oversized float to int is undefined, so such a value becomes -1,
// which put drops.
int placeOf(float v) { return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int>(v) : -1; }

} // namespace

DisplayDigits displayDigits(float value)
{
    constexpr float kGuard = 0.000001f;
    const float hundredths = value / 100.0f;
    // For 115 the float 1.15 lies slightly low; without the guard the units come out as 4.999998
    // and truncate to 4.
    const float tensPart = fraction(hundredths) * 10.0f + kGuard;
    const float unitsPart = fraction(tensPart) * 10.0f + kGuard;
    const int hundreds = placeOf(hundredths);
    const int tens = placeOf(tensPart);
    const int units = placeOf(unitsPart);

    DisplayDigits out;
    auto put = [&out](int digit, int x) {
        if (digit >= 0 && digit <= 9)
            out.digits[std::size_t(out.count++)] = {digit, x};
    };
    if (value < 10.0f) {
        put(units, 15);
    } else if (value < 100.0f) {
        put(tens, 8);
        put(units, 23);
    } else {
        put(hundreds, 0);
        put(tens, 15);
        put(units, 30);
    }
    return out;
}

std::string readoutText(float value)
{
    // Rounded in double from the float the world keeps, so 99.99f reads
    // 99.99 and not 99.98.
    const double hundredths = std::round(double(value) * 100.0);
    // Tested after rounding, so 999.996 becomes 100000 and shows dashes, not 1000.00.
    if (!std::isfinite(value) || hundredths < 0 || hundredths >= 100000.0)
        return "---";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    return text;
}

} // namespace worlds
