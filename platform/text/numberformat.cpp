/*
 * Writes floating-point numbers as text in two styles. The value texts settle how many digits a
 * number needs and, apart from some whole numbers written directly, pass them to valueText, which
 * picks plain or exponent notation. formatNumber instead reads its pattern into a Pattern and lets
 * fixedText or scientificText lay out the digits, rounding them a second time to the pattern's
 * places. Infinities and NaN are answered before any digits are made, because the digit conversion
 * underneath would turn them into zero.
 */
#include "platform/text/numberformat.h"

#include "platform/text/decimalascii.h"
#include "platform/text/numbertext.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform::text {

namespace {

// The zeros go in before the sign, so minDigits counts digits only: 5 to at least two digits gives
// "+05" or "05", and -5 gives "-05". A longer exponent is never cut.
std::string exponentText(int exponent, bool alwaysSign, int minDigits)
{
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    if (exponent < 0)
        return "-" + digits;
    return alwaysSign ? "+" + digits : digits;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("1.#QNAN");
    return value < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
}

// The digits "12" show the cases: exponent 3 gives "1200", 0 gives "1.2", -3 gives "0.0012", and
// 20 gives "1.2E+20". plainLimit is the first exponent that no longer gets plain notation, so
// callers pass their usual count of significant digits.
QString valueText(const DecimalDigits &d, int plainLimit)
{
    if (d.digits == "0")
        return QStringLiteral("0");
    std::string out = d.negative ? "-" : "";
    const int e = d.exponent;
    const std::string &digits = d.digits;
    if (e > -5 && e < plainLimit) {
        if (e >= 0) {
            std::string intPart = digits.substr(0, std::min<std::size_t>(digits.size(), e + 1));
            intPart.append(e + 1 - intPart.size(), '0');
            out += intPart;
            if (digits.size() > static_cast<std::size_t>(e + 1))
                out.append(1, '.').append(digits, std::size_t(e + 1));
        } else {
            out.append("0.").append(std::size_t(-e - 1), '0').append(digits);
        }
    } else {
        out.append(digits, 0, 1);
        if (digits.size() > 1)
            out.append(1, '.').append(digits, 1);
        out.append(1, 'E').append(exponentText(e, true, 2));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

struct Pattern {
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool point = false;
    bool scientific = false;
    bool upperE = false;
    bool expAlwaysSign = false;
    int minExpDigits = 0;
};

Pattern parsePattern(QStringView pattern)
{
    Pattern p;
    qsizetype i = 0;
    for (; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // An E starts the exponent only when a sign follows it. It also ends the scan: of the rest
        // only the zeros count.
        if ((c == u'e' || c == u'E') && i + 1 < pattern.size()
            && (pattern[i + 1] == u'+' || pattern[i + 1] == u'-')) {
            p.scientific = true;
            p.upperE = c == u'E';
            p.expAlwaysSign = pattern[i + 1] == u'+';
            for (i += 2; i < pattern.size(); ++i) {
                if (pattern[i] == u'0')
                    ++p.minExpDigits;
            }
            break;
        }
        if (c == u'.') {
            p.point = true;
        } else if (c == u'0') {
            if (p.point) {
                ++p.minFrac;
                ++p.maxFrac;
            } else {
                ++p.minInt;
            }
        } else if (c == u'#' && p.point) {
            // A "#" left of the point sets nothing, since whole digits are written in any case.
            ++p.maxFrac;
        }
    }
    return p;
}

std::string fractionDigits(std::string frac, const Pattern &p)
{
    // Trailing zeros go only down to minFrac, and short fractions are filled up to it: with
    // minFrac 2, "5" becomes "50" and "5000" becomes "50".
    while (static_cast<int>(frac.size()) > p.minFrac && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    frac.append(std::max<int>(0, p.minFrac - static_cast<int>(frac.size())), '0');
    return frac;
}

std::string fixedText(const DecimalDigits &d, const Pattern &p)
{
    // exponent + 1 digits stand before the point, so this keeps maxFrac places after it. Under
    // "0.00", 1234.567 keeps 3 + 1 + 2 = 6 digits and gives 1234.57, while 0.004 keeps -3 + 1 + 2
    // = 0 digits and rounds to zero.
    const DecimalDigits r = roundHalfAway(d, d.exponent + 1 + p.maxFrac);
    std::string intPart;
    std::string frac;
    if (r.digits != "0") {
        if (r.exponent >= 0) {
            intPart = r.digits.substr(0, std::min<std::size_t>(r.digits.size(), r.exponent + 1));
            intPart.append(r.exponent + 1 - intPart.size(), '0');
            if (r.digits.size() > static_cast<std::size_t>(r.exponent + 1))
                frac = r.digits.substr(r.exponent + 1);
        } else {
            // The zeros between the point and the first digit: exponent -3 needs two, as in 0.001.
            frac = std::string(-r.exponent - 1, '0') + r.digits;
        }
    }
    if (static_cast<int>(intPart.size()) < p.minInt)
        intPart.insert(0, p.minInt - intPart.size(), '0');
    std::string out = (r.negative && r.digits != "0") ? "-" : "";
    out += intPart;
    // A pattern without a point has maxFrac 0, so the rounding above has left frac empty and
    // nothing is lost here.
    if (p.point)
        out.append(1, '.').append(fractionDigits(frac, p));
    return out;
}

std::string scientificText(const DecimalDigits &d, const Pattern &p)
{
    const int intDigits = std::max(1, p.minInt);
    DecimalDigits r = roundHalfAway(d, intDigits + p.maxFrac);
    const bool zero = r.digits == "0";
    std::string digits = r.digits;
    digits.append(std::max<int>(0, intDigits - static_cast<int>(digits.size())), '0');
    std::string out = (r.negative && !zero) ? "-" : "";
    out += digits.substr(0, intDigits);
    if (p.point)
        out.append(1, '.').append(fractionDigits(digits.substr(intDigits), p));
    // The exponent drops by one for each whole digit past the first: 12345 under "00.0e+0" keeps
    // "123", written "12.3", and 4 - 1 gives "e+3".
    const int exponent = zero ? 0 : r.exponent - (intDigits - 1);
    out += p.upperE ? "E" : "e";
    out += exponentText(exponent, p.expAlwaysSign, p.minExpDigits);
    return out;
}

} // namespace

QString doubleText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Whole numbers below 10^15 are exact in 15 digits: the common case.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));
    return valueText(toDecimalDigits(value, 15), 15);
}

QString roundTripText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Each try is read back through Val and must match exactly. Seventeen digits identify any
    // double, so the last form needs no test: 0.1 + 0.2 fails at 15 and 16 and ends as
    // "0.30000000000000004".
    for (int digits = 15; digits < 17; ++digits) {
        QString text = valueText(toDecimalDigits(value, digits), 15);
        if (Val(text) == value)
            return text;
    }
    return valueText(toDecimalDigits(value, 17), 15);
}

QString singleText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    return valueText(toDecimalDigits(value, 7), 7);
}

QString exactSingleText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    char buffer[32];
    float readBack = 0;
    // Six places after the point make seven digits in all. They are read back as a float, not a
    // double, since it is the single-precision value that has to return.
    const auto seven = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    std::from_chars(buffer, seven.ptr, readBack);
    if (readBack == value)
        return singleText(value);
    // A whole number of up to nine digits is written as it is, so that it
    // also reads back as that very number.
    if (std::fabs(value) < 1e9f && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));
    // "-d.ddde+XX": the fewest digits that read back, and their exponent.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, written.ptr);
    DecimalDigits d;
    std::size_t at = 0;
    if (text[at] == '-') {
        d.negative = true;
        ++at;
    }
    const std::size_t e = text.find('e');
    for (std::size_t i = at; i < e; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    d.exponent = std::stoi(text.substr(e + 1));
    // The limit stays 7 although there may be eight or nine digits, so the notation changes at the
    // same size as in singleText.
    return valueText(d, 7);
}

QString formatNumber(double value, QStringView pattern)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const Pattern p = parsePattern(pattern);
    // Going through 15 decimal digits lets the pattern round what a reader sees: 2.675 is stored
    // slightly below that, yet "0.00" gives "2.68".
    const DecimalDigits d = toDecimalDigits(value, 15);
    const std::string out = p.scientific ? scientificText(d, p) : fixedText(d, p);
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace platform::text
