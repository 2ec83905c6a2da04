#include "simulator/tags/valuetext/bitpatterns.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <QStringList>

#include <bit>
#include <cmath>

namespace varnholt {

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

} // namespace varnholt
