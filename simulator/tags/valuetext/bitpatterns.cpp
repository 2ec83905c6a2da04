#include "simulator/tags/valuetext/bitpatterns.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <QStringList>

#include <array>

#include <bit>
#include <cmath>

namespace varnholt {

namespace {

// Windows-1252 codes of the characters that differ from Latin-1 (0x80 to
// 0x9F); the five codes without a character keep their own value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 byte of c; "?" for a character the code page lacks.
int cp1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == u)
            return int(0x80 + i);
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    return '?';
}

// One decoder for the three widths: up to units characters between the
// apostrophes, the first most significant; a literal of all its units is
// the two's complement of its width, a shorter one the plain number of its
// characters. A "$" pair that is not hexadecimal ends the number before it.
QString decodeAscii(const QString &value, int units)
{
    QString text = value;
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    if (!text.startsWith(u'\''))
        return QString();
    // The closing apostrophe is the last character; one inside the literal
    // is a character of its own (the byte 39, as the writers write it).
    const qsizetype end = text.size() >= 2 && text.endsWith(u'\'') ? text.size() - 1 : text.size();
    QString digits;
    int read = 0;
    qsizetype i = 1;
    while (read < units && i < end) {
        const QChar c = text[i];
        if (c != u'$') {
            digits += QStringLiteral("%1").arg(cp1252Byte(c), 2, 16, QLatin1Char('0'));
            i += 1;
        } else {
            if (i + 1 >= end)
                return QStringLiteral("0");
            const QChar n = text[i + 1];
            if (n == u'l' || n == u'p' || n == u'r' || n == u'$') {
                digits += n == u'l' ? u"0a"_qs : n == u'p' ? u"0c"_qs : n == u'r' ? u"0d"_qs : u"24"_qs;
                i += 2;
            } else {
                if (i + 2 >= end)
                    return QStringLiteral("0");
                digits += n;
                digits += text[i + 2];
                i += 3;
            }
        }
        ++read;
    }
    quint64 number = 0;
    int counted = 0;
    for (QChar d : digits) {
        const int v = platform::text::hexDigitValue(d);
        if (v < 0)
            break;
        number = number * 16 + quint64(v);
        ++counted;
    }
    if (counted == 0)
        return QStringLiteral("0");
    const int bits = units * 8;
    if (counted == units * 2 && (number >> (bits - 1)) & 1U)
        return QString::number(qint64(number) - (qint64(1) << bits));
    return QString::number(number);
}

} // namespace


std::int32_t RealBitsAsDint(float value)
{
    return std::bit_cast<std::int32_t>(value);
}

QString RealBitsAsHex(float value)
{
    return QStringLiteral("%1").arg(std::bit_cast<std::uint32_t>(value), 8, 16, QLatin1Char('0')).toUpper();
}

double ToBaseDigits(double number, int base)
{
    if (base < 2 || !(number >= 1))
        return 0;
    double digits = 0;
    double place = 1;
    number = std::floor(number);
    while (number > 0) {
        digits += std::fmod(number, base) * place;
        number = std::floor(number / base);
        place *= 10;
    }
    return digits;
}

namespace {

// Bytes of the value's two's-complement form, least significant first.
std::optional<QString> hexBytes(const QString &valueText, const QString &typeName, int byteCount)
{
    const QString decimal = valueTextInStyle(valueText, QStringLiteral("Decimal"), typeName);
    const auto n = platform::text::CLng(QStringView(decimal));
    if (!n)
        return std::nullopt;
    const auto u = static_cast<std::uint32_t>(*n);
    QStringList bytes;
    for (int i = 0; i < byteCount; ++i)
        bytes << QStringLiteral("%1").arg((u >> (8 * i)) & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(u' ');
}

} // namespace

std::optional<QString> SintToHexByte(const QString &valueText)
{
    return hexBytes(valueText, QStringLiteral("SINT"), 1);
}

std::optional<QString> IntToHexBytes(const QString &valueText)
{
    return hexBytes(valueText, QStringLiteral("INT"), 2);
}

std::optional<QString> DintToHexBytes(const QString &valueText)
{
    return hexBytes(valueText, QStringLiteral("DINT"), 4);
}

namespace {

QString asciiItem(std::uint8_t byte)
{
    switch (byte) {
    case 10: return QStringLiteral("$l");
    case 12: return QStringLiteral("$p");
    case 13: return QStringLiteral("$r");
    case 36: return QStringLiteral("$$");
    default: break;
    }
    if (byte >= 32 && byte <= 126)
        return QString(QChar(byte));
    return QStringLiteral("$%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString asciiLiteral(const QString &valueText, int byteCount)
{
    const std::optional<std::int32_t> n = platform::text::CLng(QStringView(valueText));
    if (!n)
        return QStringLiteral("$00").repeated(byteCount);
    const auto bits = static_cast<std::uint32_t>(*n);
    QString out(u'\'');
    for (int i = byteCount - 1; i >= 0; --i)
        out += asciiItem(std::uint8_t((bits >> (8 * i)) & 0xFFu));
    return out + u'\'';
}

} // namespace

QString SintToL5X(const QString &valueText) { return asciiLiteral(valueText, 1); }
QString IntToL5X(const QString &valueText) { return asciiLiteral(valueText, 2); }
QString DintToL5X(const QString &valueText) { return asciiLiteral(valueText, 4); }

QString NibbleToHex(QStringView bits)
{
    if (bits.size() != 4)
        return QString();
    int value = 0;
    for (QChar c : bits) {
        if (c != u'0' && c != u'1')
            return QString();
        value = value * 2 + (c == u'1');
    }
    return QString(QChar(u"0123456789ABCDEF"[value]));
}

QString ASCIIToDINT(const QString &value) { return decodeAscii(value, 4); }
QString ASCIIToINT(const QString &value) { return decodeAscii(value, 2); }
QString ASCIIToSINT(const QString &value) { return decodeAscii(value, 1); }

QString asciiRadixValue(const QString &value, QStringView dataType)
{
    const QString literal = dataType == u"DINT" ? ASCIIToDINT(value)
                            : dataType == u"INT" ? ASCIIToINT(value)
                            : dataType == u"SINT" ? ASCIIToSINT(value)
                                                  : QString();
    return literal.isEmpty() ? value : literal;
}

} // namespace varnholt
