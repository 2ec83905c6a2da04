#include "simulator/tags/valuetext/showvalue2.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/stylewriter.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

namespace varnholt {

namespace {

const QString kNotFit = QStringLiteral("?");

// "Decimal" of SINT, INT and DINT rounds the 15-digit decimal text, not the
// raw double, so that the result is the integer nearest what "RetDecimal"
// would show.
QString integerDecimal(double value)
{
    const QString text = platform::text::doubleText(value);
    const double shown = platform::text::readPlainNumber(text).value_or(value);
    return wholeNumberText(platform::text::roundHalfEven(shown));
}

QString styled(const ReadValue &read, double value, const QString &style, AtomicType type)
{
    if (style == u"RetDecimal")
        return read.isNumber() ? platform::text::doubleText(value) : QString();
    const auto kind = displayStyleOf(style);
    if (!kind)
        return {};
    if (*kind != DisplayStyle::Decimal)
        return nonDecimalText(value, *kind, type);
    if (!read.isNumber())
        return QStringLiteral("0");
    if (type == AtomicType::Sint || type == AtomicType::Int || type == AtomicType::Dint)
        return integerDecimal(value);
    return platform::text::doubleText(value);
}

} // namespace

QString ShowValue2(const QString &Val2Show, QString &StyleToUse, QString &DataType)
{
    if (Val2Show.isEmpty() || Val2Show == u"{...}")
        return {};
    const QString text = Val2Show == u"?" ? QStringLiteral("0") : Val2Show;
    if (StyleToUse.isEmpty())
        StyleToUse = QStringLiteral("Decimal");
    if (const auto bracket = DataType.indexOf(u'['); bracket >= 0)
        DataType.truncate(bracket);
    if (isNonFiniteReal(text, DataType))
        return text.trimmed();

    ReadRules rules;
    rules.prefixAnywhere = true;
    rules.binaryDigitsAbove1 = true;
    rules.emptyBinaryIsNoNumber = true;
    const ReadValue read = readValueText(text, rules);
    if (read.conversionError)
        return kNotFit;
    double value = read.isNumber() ? read.value : 0.0;
    if (!inSingleMagnitude(value))
        return kNotFit;
    const AtomicType type = atomicTypeOf(DataType);
    value = foldOnce(value, type);
    if (!inTypeRange(value, type))
        return kNotFit;
    return styled(read, value, StyleToUse, type);
}

} // namespace varnholt
