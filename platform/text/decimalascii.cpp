/*
 * Turns ASCII digits into doubles and back, and rounds digit strings. Reading goes through
 * std::from_chars, and leadingExponent is asked only when that reports a value out of range.
 * Writing goes through digitsOf, which takes the scientific text of std::to_chars apart into sign,
 * digits and exponent. roundHalfAway works on such digits alone, never on the binary value.
 */
#include "platform/text/decimalascii.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace platform::text {

namespace {

// Decimal exponent of the first non-zero digit, saturating on absurd
// exponents; only used to tell an overflow from an underflow.
long long leadingExponent(const std::string &ascii)
{
    const auto ePos = ascii.find('e');
    const std::string mantissa = ascii.substr(0, ePos);
    long long exp10 = 0;
    if (ePos != std::string::npos) {
        const std::string e = ascii.substr(ePos + 1);
        const bool neg = !e.empty() && e[0] == '-';
        for (char c : e) {
            // The cap keeps exp10 below 10^9 however long the exponent is, so it cannot overflow.
            if (c >= '0' && c <= '9' && exp10 < 100000000)
                exp10 = exp10 * 10 + (c - '0');
        }
        if (neg)
            exp10 = -exp10;
    }
    const auto point = mantissa.find('.');
    const long long intDigits = static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
    long long index = 0;
    for (char c : mantissa) {
        if (c == '.')
            continue;
        // For "0.00012e-400" the 1 has index 4 and there is one whole digit, so the result is -400
        // + 1 - 1 - 4 = -404.
        if (c != '0')
            return exp10 + intDigits - 1 - index;
        ++index;
    }
    return 0;
}

template<typename F>
DecimalDigits digitsOf(F value, int significant)
{
    DecimalDigits out;
    // Infinities and NaN come out as plain zero digits too, so a caller that must tell them apart
    // tests for them first.
    if (value == 0 || !std::isfinite(value))
        return DecimalDigits{std::signbit(value), "0", 0};
    out.negative = value < 0;
    char buf[64];
    // The precision counts the digits after the point, hence one less: 1234.5 to 3 digits gives
    // "1.23e+03", that is digits "123" and exponent 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   significant - 1);
    const std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.')
            out.digits += text[i];
    }
    out.exponent = std::atoi(text.c_str() + ePos + 1);
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

} // namespace

double decimalFromAscii(const std::string &ascii, bool negative)
{
    double value = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves value as it was when out of range, so the leading digit's place
        // decides which end it went past.
        value = leadingExponent(ascii) < 0 ? std::numeric_limits<double>::denorm_min()
                                           : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

DecimalDigits toDecimalDigits(double value, int significant)
{
    return digitsOf(value, significant);
}

DecimalDigits toDecimalDigits(float value, int significant)
{
    return digitsOf(value, significant);
}

DecimalDigits roundHalfAway(const DecimalDigits &number, int keep)
{
    DecimalDigits out = number;
    if (static_cast<int>(number.digits.size()) <= keep)
        return out;
    // The unit rounded to is now at least a hundred times the first digit's place, so even a
    // leading 9 falls short of half.
    if (keep < 0) {
        out.digits.assign(1, '0');
        out.exponent = 0;
        return out;
    }
    const bool up = number.digits[keep] >= '5';
    out.digits = number.digits.substr(0, keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && out.digits[i] == '9') {
            out.digits[i] = '0';
            --i;
        }
        // Every kept digit was a 9, or keep is 0: then 7 with exponent 0 becomes 1 with exponent
        // 1, which is 10.
        if (i < 0) {
            out.digits.insert(out.digits.begin(), '1');
            ++out.exponent;
        } else {
            ++out.digits[i];
        }
    }
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    // The digits are empty when keep is 0 and the first digit is below 5.
    if (out.digits.empty() || out.digits == "0") {
        out.digits.assign(1, '0');
        out.exponent = 0;
    }
    return out;
}

} // namespace platform::text
