#include "platform/text/readback.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace platform::text {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kExactPowers = 22; // 10^0 .. 10^22 are exact doubles

constexpr Wide power(int base, int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= Wide(base);
    return p;
}

double tenTo(int n)
{
    static const auto table = [] {
        std::array<double, kExactPowers + 1> t{};
        for (int i = 0; i <= kExactPowers; ++i)
            t[std::size_t(i)] = double(power(10, i));
        return t;
    }();
    return table[std::size_t(n)];
}

// n / d rounded to the nearest whole number, a half to the even one.
Wide roundedQuotient(Wide n, Wide d)
{
    const Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = r * 2;
    if (twice > d || (twice == d && (q & 1)))
        return q + 1;
    return q;
}

// The value (F times 2^q, F below 2^53) rounded to `digits` significant
// digits and read as the nearest double, in exact integer arithmetic; nullopt
// where the numbers would not fit (the caller then goes through the digits).
// D = M times 10^-k with M whole; M / 10^k and M * 10^j are one correctly
// rounded operation on exact operands, as reading the digits is.
std::optional<double> exactReadBack(double magnitude, int digits)
{
    int exp2 = 0;
    const double frac = std::frexp(magnitude, &exp2); // magnitude = frac * 2^exp2, frac in [0.5, 1)
    const auto f = std::uint64_t(std::ldexp(frac, 53));
    const int q = exp2 - 53;
    // First guess of the decimal exponent; corrected below, exactly.
    int e = int(std::floor(std::log10(magnitude)));
    const Wide lowest = power(10, digits - 1);
    const Wide highest = power(10, digits);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = digits - 1 - e; // scale: magnitude * 10^k has `digits` digits before the point
        Wide num = 0, den = 1;
        if (k >= 0) {
            if (k > kExactPowers)
                return std::nullopt;
            num = Wide(f) * power(5, k);
            const int s = q + k;
            if (s >= 0) {
                if (s > 20)
                    return std::nullopt;
                num <<= s;
            } else {
                if (-s > 120)
                    return std::nullopt;
                den = Wide(1) << -s;
            }
        } else {
            const int j = -k;
            if (j > kExactPowers)
                return std::nullopt;
            den = power(5, j);
            const int t = q - j;
            if (t >= 0) {
                if (t > 70)
                    return std::nullopt;
                num = Wide(f) << t;
            } else {
                if (-t > 70)
                    return std::nullopt;
                num = Wide(f);
                den <<= -t;
            }
        }
        const Wide whole = num / den;
        if (whole >= highest) {
            ++e;
            continue;
        }
        if (whole < lowest) {
            --e;
            continue;
        }
        const Wide m = roundedQuotient(num, den); // may carry to 10^digits: still that number
        return k >= 0 ? double(std::uint64_t(m)) / tenTo(k) : double(std::uint64_t(m)) * tenTo(-k);
    }
    return std::nullopt;
}

// The text functions write the value's digits correctly rounded (to_chars)
// and Val reads the decimal they stand for correctly rounded (from_chars);
// the same digits in a buffer give the same number.
double digitsReadBack(double magnitude, int significant)
{
    char buf[40];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    double value = 0;
    if (std::from_chars(buf, written.ptr, value).ec == std::errc::result_out_of_range) {
        // As Val reads a text beyond the double range: 15 digits of the
        // largest doubles round up past it.
        const char *e = static_cast<const char *>(std::memchr(buf, 'e', std::size_t(written.ptr - buf)));
        value = e && e[1] == '-' ? std::numeric_limits<double>::denorm_min() : std::numeric_limits<double>::infinity();
    }
    return value;
}

double readBack(double value, int significant)
{
    if (value == 0)
        return 0.0;
    if (!std::isfinite(value))
        return value;
    const double magnitude = std::fabs(value);
    const std::optional<double> exact = exactReadBack(magnitude, significant);
    const double r = exact ? *exact : digitsReadBack(magnitude, significant);
    return value < 0 ? -r : r;
}

} // namespace

double singleTextValue(float value)
{
    // A float is exactly its double; its 7 digits are those of that double.
    return readBack(double(value), 7);
}

double doubleTextValue(double value)
{
    return readBack(value, 15);
}

} // namespace platform::text
