#include "simulator/tags/valuetext/showvalue.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/stylewriter.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

namespace varnholt {

namespace {

// A value kept with the radix "ASCII" is the number its character literal
// spells; the grid has no character style, so it shows that number rather
// than an empty cell.
QString styled(double value, const QString &style, AtomicType type)
{
    const auto kind = displayStyleOf(shownStyle(style));
    if (!kind)
        return {};
    if (*kind != DisplayStyle::Decimal)
        return nonDecimalText(value, *kind, type);
    if (isIntegerType(type))
        return wholeNumberText(platform::text::roundHalfEven(value));
    return platform::text::doubleText(value);
}

} // namespace

ShowValueResult ShowValue(const QString &Val2Show, const QString &StyleToUse, QString &DataType)
{
    ShowValueResult out;
    if (isNonFiniteReal(Val2Show, DataType)) {
        DataType = QStringLiteral("REAL");
        out.text = Val2Show.trimmed();
        return out;
    }
    ReadRules rules;
    rules.blanksInRadixDigits = true;
    const ReadValue read = readValueText(Val2Show, rules);
    if (!read.isNumber()) {
        out.text = QStringLiteral("?");
        return out;
    }
    if (const auto bracket = DataType.indexOf(u'['); bracket >= 0)
        DataType.truncate(bracket);

    double value = read.value;
    if (!inSingleMagnitude(value)) {
        out.FloatOverflow = true;
        out.text = read.form == ValueForm::Binary ? read.binaryDigits : Val2Show;
        return out;
    }
    out.FloatOverflow = false;
    const AtomicType type = atomicTypeOf(DataType);
    value = foldOnce(value, type);
    if (isIntegerType(type)) {
        out.BadValue = !inTypeRange(value, type);
        if (*out.BadValue)
            return out;
    }
    out.text = styled(value, StyleToUse, type);
    return out;
}

} // namespace varnholt
