#include "platform/db/collation.h"
#include "platform/db/database.h"

#include <QChar>
#include <QByteArray>

#include <array>
#include <bit>
#include <cstring>
#include <cstdint>

namespace platform::db {

namespace {

enum CharClass : std::uint32_t { Blank = 0, Symbol = 1, Digit = 2, Letter = 3 };

constexpr std::uint32_t makeKey(CharClass cls, std::uint32_t value) { return (cls << 24) | value; }

constexpr std::array<std::uint32_t, 128> makeAsciiKeys()
{
    std::array<std::uint32_t, 128> keys{};
    for (std::uint32_t c = 0; c < 128; ++c) {
        if (c <= 0x20)
            keys[c] = makeKey(Blank, c);
        else if (c >= '0' && c <= '9')
            keys[c] = makeKey(Digit, c);
        else if (c >= 'A' && c <= 'Z')
            keys[c] = makeKey(Letter, c);
        else if (c >= 'a' && c <= 'z')
            keys[c] = makeKey(Letter, c - 'a' + 'A');
        else
            keys[c] = makeKey(Symbol, c);
    }
    return keys;
}

constexpr auto kAsciiKeys = makeAsciiKeys();

// Decodes one UTF-8 sequence; a malformed byte stands for itself above the
// Unicode range, so every input still has one fixed order.
char32_t decode(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char c = *p++;
    int extra = 0;
    char32_t cp = 0;
    if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else if (c >= 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else {
        return 0x110000 + c;
    }
    if (end - p < extra)
        return 0x110000 + c;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0x110000 + c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

std::uint32_t nonAsciiKey(char32_t cp)
{
    if (cp > 0x10FFFF)
        return makeKey(Symbol, cp);
    const char32_t folded = QChar::toCaseFolded(cp);
    if (folded < 0x80)
        return kAsciiKeys[folded];
    return makeKey(QChar::isLetterOrNumber(folded) ? Letter : Symbol, folded);
}

// Walks one text key by key, skipping blanks inside brackets.
struct Cursor {
    const unsigned char *p;
    const unsigned char *end;
    int depth = 0;

    bool next(std::uint32_t &key)
    {
        while (p != end) {
            char32_t cp;
            if (*p < 0x80) {
                cp = *p++;
                key = kAsciiKeys[cp];
            } else {
                cp = decode(p, end);
                key = nonAsciiKey(cp);
            }
            if (cp == '[') {
                ++depth;
            } else if (cp == ']') {
                if (depth > 0)
                    --depth;
            } else if (depth > 0 && (cp == ' ' || cp == '\t')) {
                continue;
            }
            return true;
        }
        return false;
    }
};

} // namespace

namespace {

int compareByCursor(const unsigned char *a, int lengthA, const unsigned char *b, int lengthB)
{
    Cursor ca{a, a + lengthA};
    Cursor cb{b, b + lengthB};
    for (;;) {
        std::uint32_t ka = 0;
        std::uint32_t kb = 0;
        const bool hasA = ca.next(ka);
        const bool hasB = cb.next(kb);
        if (!hasA || !hasB)
            return hasA ? 1 : (hasB ? -1 : 0);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
}

// Index of the first differing byte, eight bytes at a time.
int firstDifference(const unsigned char *a, const unsigned char *b, int length)
{
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little)
                return i + (std::countr_zero(x ^ y) >> 3);
            else
                return i + (std::countl_zero(x ^ y) >> 3);
        }
    }
    while (i < length && a[i] == b[i])
        ++i;
    return i;
}

bool isBlank(unsigned char c) { return c == ' ' || c == '\t'; }

} // namespace

int compareTagTextUtf8(const char *a, int lengthA, const char *b, int lengthB)
{
    const auto *ua = reinterpret_cast<const unsigned char *>(a);
    const auto *ub = reinterpret_cast<const unsigned char *>(b);
    const int shorter = lengthA < lengthB ? lengthA : lengthB;
    const int same = firstDifference(ua, ub, shorter);
    if (same == lengthA && same == lengthB)
        return 0;
    // Identical bytes give identical keys on both sides (a skipped blank is
    // skipped on both), so most comparisons are decided by the first
    // differing pair: two ASCII characters of different keys, neither a blank
    // that brackets might hide. Everything else (case only, blanks, non-ASCII,
    // one text a prefix of the other) is walked key by key.
    if (same < shorter) {
        const unsigned char ca = ua[same];
        const unsigned char cb = ub[same];
        if (ca < 0x80 && cb < 0x80 && !isBlank(ca) && !isBlank(cb)) {
            const std::uint32_t ka = kAsciiKeys[ca];
            const std::uint32_t kb = kAsciiKeys[cb];
            if (ka != kb)
                return ka < kb ? -1 : 1;
        }
    }
    return compareByCursor(ua, lengthA, ub, lengthB);
}

int compareTagText(QStringView a, QStringView b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareTagTextUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

} // namespace platform::db
