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

} // namespace varnholt
