/*
 * Reads numbers from text in two ways and narrows them to whole types. tryVal and Val walk the
 * text with a ValCursor, pass over blanks inside it and take the number it begins with, whatever
 * follows. readPlainNumber and numberOfText accept only a text that is a number from end to end,
 * and IsNumeric and the text forms of CInt and CLng rest on them. Decimal numbers are first
 * gathered as plain ASCII, the form decimalFromAscii needs. An empty optional means a refusal,
 * which is kept apart from a real 0.
 */
#include "platform/text/numbertext.h"

#include "platform/text/decimalascii.h"

#include <cmath>
#include <limits>
#include <string>

namespace platform::text {

namespace {

bool isValBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Walks a text the way Val does: blanks anywhere are invisible.
class ValCursor {
public:
    // Blanks are skipped here and after every step, so m_pos is on a visible character or at the
    // end whenever a caller looks.
    explicit ValCursor(QStringView text) : m_text(text) { skip(); }
    bool atEnd() const { return m_pos >= m_text.size(); }
    // The null character given at the end matches no sign, digit or letter, so callers may peek
    // without asking atEnd first.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    void next()
    {
        ++m_pos;
        skip();
    }

private:
    void skip()
    {
        while (m_pos < m_text.size() && isValBlank(m_text[m_pos]))
            ++m_pos;
    }
    QStringView m_text;
    qsizetype m_pos = 0;
};

std::optional<double> valRadix(ValCursor &cur, int radix)
{
    std::uint64_t value = 0;
    for (; !cur.atEnd(); cur.next()) {
        const int d = hexDigitValue(cur.peek());
        if (d < 0 || d >= radix)
            break;
        value = value * radix + d;
        // Tested after each digit, so value is within 32 bits before the next multiplication and
        // the 64-bit sum cannot wrap.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // The size of the value, not the count of digits, picks the width whose sign bit applies: FFFF
    // and 0FFFF are both -1, 8000 is -32768, 10000 is 65536 and FFFFFFFF is -1 again.
    if (value <= 0xFFFFu)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Stops at the first character that does not fit and keeps what came before: "-1 2.5.3" reads as
// -12.5, since the blank is invisible and the second point ends the number.
std::optional<double> valDecimal(ValCursor &cur)
{
    bool negative = false;
    if (cur.peek() == u'+' || cur.peek() == u'-') {
        negative = cur.peek() == u'-';
        cur.next();
    }
    std::string ascii;
    bool anyDigit = false;
    bool point = false;
    for (; !cur.atEnd(); cur.next()) {
        const QChar c = cur.peek();
        if (isDigit(c)) {
            anyDigit = true;
            ascii += char(c.unicode());
        } else if (c == u'.' && !point) {
            point = true;
            ascii += '.';
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (cur.peek() == u'E' || cur.peek() == u'e') {
        cur.next();
        std::string exponent = "e";
        if (cur.peek() == u'+' || cur.peek() == u'-') {
            exponent += char(cur.peek().unicode());
            cur.next();
        }
        bool expDigit = false;
        for (; !cur.atEnd() && isDigit(cur.peek()); cur.next()) {
            expDigit = true;
            exponent += char(cur.peek().unicode());
        }
        // An E with no digits after it is dropped and the mantissa stands alone, so "12e+" reads
        // as 12. readPlainNumber refuses the same text.
        if (expDigit)
            ascii += exponent;
    }
    return decimalFromAscii(ascii, negative);
}

} // namespace

// Answers for hex digits whatever the radix in use, so octal callers also compare the result with
// their radix.
int hexDigitValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

std::optional<double> nonFiniteValue(QStringView text)
{
    // The whole trimmed text has to match, capitals included; otherwise the caller goes on to read
    // it as an ordinary number.
    const QStringView t = text.trimmed();
    if (t == u"1.#INF")
        return std::numeric_limits<double>::infinity();
    if (t == u"-1.#INF")
        return -std::numeric_limits<double>::infinity();
    if (t == u"1.#QNAN")
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

std::optional<double> tryVal(QStringView text)
{
    // A REAL that went past its range reads as what it holds, never as the
    // 1 its text begins with.
    if (const std::optional<double> v = nonFiniteValue(text))
        return v;
    ValCursor cur(text);
    if (cur.peek() == u'&') {
        cur.next();
        if (cur.peek() == u'H' || cur.peek() == u'h') {
            cur.next();
            return valRadix(cur, 16);
        }
        // The letter is optional for octal: "&17" and "&O17" both read as 15.
        if (cur.peek() == u'O' || cur.peek() == u'o')
            cur.next();
        return valRadix(cur, 8);
    }
    return valDecimal(cur);
}

double Val(QStringView text)
{
    // tryVal refuses only a radix literal past 32 bits, such as "&H100000000"; here that becomes
    // 0.
    return tryVal(text).value_or(0.0);
}

std::optional<double> readPlainNumber(QStringView text)
{
    qsizetype pos = 0;
    qsizetype end = text.size();
    // Blanks are taken off the ends only, and a line feed is not one of them, so "1 2" is refused
    // here though Val reads 12.
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (pos < end && blank(text[pos]))
        ++pos;
    while (end > pos && blank(text[end - 1]))
        --end;
    bool negative = false;
    if (pos < end && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    std::string ascii;
    bool anyDigit = false;
    bool point = false;
    for (; pos < end; ++pos) {
        const QChar c = text[pos];
        if (isDigit(c)) {
            anyDigit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ascii += char(c.unicode());
    }
    if (!anyDigit)
        return std::nullopt;
    if (pos < end && (text[pos] == u'E' || text[pos] == u'e')) {
        ascii += 'e';
        ++pos;
        if (pos < end && (text[pos] == u'+' || text[pos] == u'-'))
            ascii += char(text[pos++].unicode());
        const qsizetype digitsFrom = pos;
        for (; pos < end && isDigit(text[pos]); ++pos)
            ascii += char(text[pos].unicode());
        if (pos == digitsFrom)
            return std::nullopt;
    }
    if (pos != end)
        return std::nullopt;
    return decimalFromAscii(ascii, negative);
}

bool IsNumeric(QStringView text)
{
    return readPlainNumber(text).has_value();
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1.0;
    // Exactly half way, so the even neighbour wins: 2.5 gives 2 and 3.5 gives 4. For -2.5 the
    // floor is -3, which is odd, so the result is -2.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

namespace {

template<typename Int>
std::optional<Int> roundInto(double value)
{
    // NaN needs a test of its own, because both range comparisons below are false for it.
    if (std::isnan(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    // The range is tested after rounding: for 16 bits 32767.4 fits as 32767, while 32767.5 becomes
    // 32768 and is refused. Infinities are refused here too.
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}

std::optional<double> numberOfText(QStringView text)
{
    if (auto v = readPlainNumber(text))
        return v;
    // A whole "&H" / "&O" literal, nothing before or after it.
    const QStringView t = text.trimmed();
    if (!t.startsWith(u'&'))
        return std::nullopt;
    qsizetype from = 1;
    int radix = 8;
    if (t.size() > 1 && (t[1] == u'H' || t[1] == u'h')) {
        radix = 16;
        from = 2;
    } else if (t.size() > 1 && (t[1] == u'O' || t[1] == u'o')) {
        from = 2;
    }
    // A bare "&" or "&H" is no number here, although tryVal would read it as 0.
    if (from >= t.size())
        return std::nullopt;
    // tryVal stops quietly at the first foreign character, so every digit is checked beforehand;
    // "&H1G" would otherwise pass as 1.
    for (qsizetype i = from; i < t.size(); ++i) {
        const int d = hexDigitValue(t[i]);
        if (d < 0 || d >= radix)
            return std::nullopt;
    }
    return tryVal(t);
}

} // namespace

std::optional<std::int16_t> CInt(double value)
{
    return roundInto<std::int16_t>(value);
}

std::optional<std::int32_t> CLng(double value)
{
    return roundInto<std::int32_t>(value);
}

std::optional<std::int16_t> CInt(QStringView text)
{
    const auto v = numberOfText(text);
    // The text's value goes through the same rounding and range test as a double: "2.5" gives 2,
    // "&HFFFF" gives -1 and "40000" gives nothing.
    return v ? CInt(*v) : std::nullopt;
}

std::optional<std::int32_t> CLng(QStringView text)
{
    // A decimal text too large for a double arrives as infinity and is refused by the range test,
    // not by the reading.
    const auto v = numberOfText(text);
    return v ? CLng(*v) : std::nullopt;
}

} // namespace platform::text
