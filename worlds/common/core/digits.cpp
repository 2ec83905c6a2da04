#include "worlds/common/core/digits.h"

#include <cmath>

namespace worlds {

namespace {

float fraction(float v) { return v - std::trunc(v); }

int placeOf(float v) { return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int>(v) : -1; }

} // namespace

DisplayDigits displayDigits(float value)
{
    constexpr float kGuard = 0.000001f;
    const float hundredths = value / 100.0f;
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

} // namespace worlds
