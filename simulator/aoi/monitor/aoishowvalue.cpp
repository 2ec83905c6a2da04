#include "simulator/aoi/monitor/aoishowvalue.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/stylewriter.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include <cmath>

namespace varnholt::aoimonitor {

namespace {

bool isNoValue(const QString &value)
{
    return value.isEmpty() || value == u"?" || value == u"??";
}

// Binary of a type without width: the digits of a non-negative whole number,
// no prefix, no leading zeros, no groups ("" for 0). Negative numbers and
// those beyond 31 bits have no such text here.
QString plainBinary(double value)
{
    const double whole = platform::text::roundHalfEven(value);
    if (whole < 0 || whole >= 2147483648.0)
        return {};
    auto n = static_cast<unsigned long>(whole);
    QString digits;
    while (n > 0) {
        digits.prepend(QChar(u'0' + int(n & 1U)));
        n >>= 1U;
    }
    return digits;
}

QString styled(double value, const QString &style, AtomicType type)
{
    const auto kind = displayStyleOf(style);
    if (!kind)
        return {}; // unknown styles have no text here
    switch (*kind) {
    case DisplayStyle::Decimal:
        if (isIntegerType(type))
            return wholeNumberText(platform::text::roundHalfEven(value));
        return platform::text::doubleText(value);
    case DisplayStyle::Float:
    case DisplayStyle::Exponential:
        return nonDecimalText(value, *kind, type);
    case DisplayStyle::Binary:
        return isIntegerType(type) ? nonDecimalText(value, *kind, type) : plainBinary(value);
    case DisplayStyle::Octal:
    case DisplayStyle::Hex:
        return isIntegerType(type) ? nonDecimalText(value, *kind, type) : QString();
    }
    return {};
}

} // namespace

QString ShowValue(const QString &valueIn, const QString &styleIn, const QString &dataTypeIn)
{
    const QString value = isNoValue(valueIn) ? QStringLiteral("0") : valueIn;
    // An unknown style still reads the value: "?", a number beyond single
    // precision and a value outside its type answer before the style does.
    // RetDecimal is the decimal a radix text reads as.
    const QString style =
        styleIn.isEmpty() || styleIn == u"RetDecimal" ? QStringLiteral("Decimal") : styleIn;
    if (isNonFiniteReal(value, dataTypeIn))
        return value.trimmed();

    ReadRules rules;
    // A "2#" digit above 1 counts with its own value, as the grid always read it.
    rules.binaryDigitsAbove1 = true;
    const ReadValue read = readValueText(value, rules);
    if (!read.isNumber())
        return QStringLiteral("?");

    QString dataType = dataTypeIn;
    if (const qsizetype bracket = dataType.indexOf(u'['); bracket >= 0)
        dataType.truncate(bracket);

    double number = read.value;
    if (!inSingleMagnitude(number))
        return read.form == ValueForm::Binary ? read.binaryDigits : value;
    const AtomicType type = atomicTypeOf(dataType);
    number = foldOnce(number, type);
    if (isIntegerType(type) && !inTypeRange(number, type))
        return {};
    return styled(number, style, type);
}

} // namespace varnholt::aoimonitor
