#include "simulator/tags/valuetext/stylewriter.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <cmath>

namespace varnholt {

QString shownStyle(const QString &style)
{
    return style == u"ASCII" ? QStringLiteral("Decimal") : style;
}

std::optional<DisplayStyle> displayStyleOf(QStringView style)
{
    if (style == u"Decimal")
        return DisplayStyle::Decimal;
    if (style == u"Float")
        return DisplayStyle::Float;
    if (style == u"Exponential")
        return DisplayStyle::Exponential;
    if (style == u"Binary")
        return DisplayStyle::Binary;
    if (style == u"Octal")
        return DisplayStyle::Octal;
    if (style == u"Hex")
        return DisplayStyle::Hex;
    return std::nullopt;
}

QString radixText(std::int64_t n, AtomicType type, DisplayStyle radix)
{
    const int width = radixWidth(type);
    if (width == 0)
        return {};
    int bitsPerDigit = 4;
    int group = 4;
    QString prefix = QStringLiteral("16#");
    if (radix == DisplayStyle::Binary) {
        bitsPerDigit = 1;
        prefix = QStringLiteral("2#");
    } else if (radix == DisplayStyle::Octal) {
        bitsPerDigit = 3;
        group = 3;
        prefix = QStringLiteral("8#");
    } else if (radix != DisplayStyle::Hex) {
        return {};
    }
    const std::uint64_t u = static_cast<std::uint64_t>(n) & ((std::uint64_t(1) << width) - 1);
    const int digitCount = (width + bitsPerDigit - 1) / bitsPerDigit;
    QString digits;
    for (int i = digitCount - 1; i >= 0; --i) {
        const unsigned d = (u >> (i * bitsPerDigit)) & ((1u << bitsPerDigit) - 1);
        digits += QLatin1Char("0123456789ABCDEF"[d]);
    }
    QString out = prefix;
    const int lead = digitCount % group == 0 ? group : digitCount % group;
    out += digits.left(lead);
    for (int i = lead; i < digitCount; i += group)
        out += QChar(u'_') + digits.mid(i, group);
    return out;
}

namespace {

// A REAL of -0.0 has its sign bit set: its text keeps the sign, so a save
// reads back the value it wrote (the patterns drop the sign of a zero
// they round to).
QString signedZeroText(double value, QStringView pattern)
{
    const QString text = platform::text::formatNumber(value, pattern);
    return value == 0.0 && std::signbit(value) && !text.startsWith(u'-') ? QChar(u'-') + text : text;
}

} // namespace

QString floatText(double value)
{
    return signedZeroText(value, kFloatPattern);
}

QString exponentialText(double value)
{
    return signedZeroText(value, kExponentialPattern);
}

QString nonDecimalText(double value, DisplayStyle style, AtomicType type)
{
    switch (style) {
    case DisplayStyle::Float:
        return floatText(value);
    case DisplayStyle::Exponential:
        return exponentialText(value);
    case DisplayStyle::Binary:
    case DisplayStyle::Octal:
    case DisplayStyle::Hex:
        if (!isIntegerType(type))
            return {};
        return radixText(static_cast<std::int64_t>(platform::text::roundHalfEven(value)), type, style);
    case DisplayStyle::Decimal:
        break;
    }
    return {};
}

QString wholeNumberText(double wholeValue)
{
    return QString::number(static_cast<std::int64_t>(wholeValue));
}

} // namespace varnholt
