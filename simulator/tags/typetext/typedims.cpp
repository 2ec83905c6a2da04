/*
 * Takes type texts apart by two routes. The strict one, checkTypeText with checkDimensionList,
 * demands the exact written form; the tolerant one, parseTypeText, splits with splitDataType and
 * then has checkExtentTexts judge the pieces. Both end in readDimension, so they agree on what a
 * single number may be. A refusal travels as a reason text in the result, and an empty reason
 * means accepted; raiseBoolCount reports the same way but stands apart from both routes.
 */
#include "simulator/tags/typetext/typedims.h"

#include "platform/text/numbertext.h"

namespace varnholt {

namespace {

// A dimension: digits only, 1 to kMaxDimension; std::nullopt otherwise.
std::optional<int> readDimension(QStringView text)
{
    // Five characters at most keep value below 100000, so the loop cannot overflow int. Leading
    // zeros count toward the five: "00005" reads as 5, "000005" is refused.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > kMaxDimension)
        return std::nullopt;
    return value;
}

// Moves what follows the first sep of from into to.
void splitOnce(QString &from, QString &to, QChar sep, bool trim)
{
    const qsizetype at = from.indexOf(sep);
    if (at < 0)
        return;
    to = from.mid(at + 1);
    from.truncate(at);
    if (trim) {
        to = to.trimmed();
        from = from.trimmed();
    }
}

const QString kDimensionRange = QStringLiteral("each array dimension must be a whole number from 1 to 32767");

} // namespace

DimensionList checkDimensionList(QStringView list)
{
    DimensionList result;
    // split gives one empty part for an empty list, so "" is refused by readDimension just as the
    // empty end of "2," is.
    const QList<QStringView> parts = list.split(u',');
    if (parts.size() > kMaxDimensions) {
        result.reason = QStringLiteral("An array has at most 3 dimensions.");
        return result;
    }
    for (QStringView part : parts) {
        const std::optional<int> dim = readDimension(part);
        if (!dim) {
            // Drops the numbers already read, so a refused list does not hand out part of its
            // dimensions.
            result.dims.clear();
            result.reason = QStringLiteral("Each array dimension must be a whole number from 1 to 32767.");
            return result;
        }
        result.dims.append(*dim);
    }
    return result;
}

TypeTextCheck checkTypeText(QStringView text)
{
    TypeTextCheck result;
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    if (open < 0) {
        result.base = text.toString();
        if (close >= 0)
            result.reason = QStringLiteral("The data type has a \"]\" without a \"[\".");
        return result;
    }
    result.base = text.left(open).toString();
    if (close < 0) {
        result.reason = QStringLiteral("The array dimensions are not closed with \"]\".");
        return result;
    }
    if (close < open) {
        result.reason = QStringLiteral("The data type has a \"]\" before its \"[\".");
        return result;
    }
    // close is the first "]", so "DINT[2][3]" and "DINT[2]]" stop here, as does "DINT[2] " with
    // its trailing blank.
    if (close != text.size() - 1) {
        result.reason = QStringLiteral("Nothing may follow the \"]\" of the array dimensions.");
        return result;
    }
    const DimensionList list = checkDimensionList(text.mid(open + 1, close - open - 1));
    result.dims = list.dims;
    result.reason = list.reason;
    return result;
}

BoolCount raiseBoolCount(QStringView number)
{
    BoolCount result;
    const std::optional<double> value = platform::text::readPlainNumber(number);
    const std::optional<std::int16_t> whole = value ? platform::text::CInt(*value) : std::nullopt;
    if (!whole) {
        result.reason = QStringLiteral("The size of a BOOL array must be a number from 1 to 32736.");
        return result;
    }
    const int n = *whole < 1 ? 1 : int(*whole);
    // Whole words by integer division: 32 gives (31 / 32 + 1) * 32 = 32 and 33 gives 64. 32737
    // gives 32768, which is past the limit and refused below.
    const int raised = ((n - 1) / 32 + 1) * 32;
    if (raised > kMaxBoolCount) {
        result.reason = QStringLiteral("A BOOL array holds at most 32736 elements.");
        return result;
    }
    result.count = raised;
    return result;
}

DataTypeSplit splitDataType(const QString &dataType)
{
    DataTypeSplit d;
    const qsizetype open = dataType.indexOf(u'[');
    const qsizetype close = dataType.indexOf(u']');
    QString list;
    if (open >= 0 && close >= 0)
        list = dataType.mid(open + 1, close - open - 1);
    d.baseType = open >= 0 ? dataType.left(open) : dataType;
    d.dimx = list;
    // First the commas, then the blanks; only the first split trims, so a
    // third size after ", " keeps its blank (checkExtentTexts trims it).
    for (const QChar sep : {QChar(u','), QChar(u' ')}) {
        // For "2, 3,4" the comma round leaves "2", "3" and "4" and the blank round finds nothing
        // more; for "2 3" the comma round does nothing and the blank round gives "2" and "3".
        splitOnce(d.dimx, d.dimy, sep, true);
        splitOnce(d.dimy, d.dimz, sep, false);
    }
    return d;
}

Extents checkExtentTexts(const QString &dimx, const QString &dimy, const QString &dimz)
{
    Extents result;
    const QStringView texts[kMaxDimensions] = {QStringView(dimx).trimmed(), QStringView(dimy).trimmed(),
                                               QStringView(dimz).trimmed()};
    // Counts up to the last text that is not empty: "2", "", "4" gives 3 and is refused for the
    // gap, "2", "", "" gives 1, and three empty texts give 0, an accepted single element.
    int given = kMaxDimensions;
    while (given > 0 && texts[given - 1].isEmpty())
        --given;
    for (int i = 0; i < given; ++i) {
        if (texts[i].isEmpty()) {
            result.reason = QStringLiteral("dimension %1 is missing before dimension %2").arg(i + 1).arg(given);
            return result;
        }
        // splitDataType puts what is left over into the third text: "1,2,3,4" arrives as "1", "2"
        // and "3,4". Testing before readDimension gives the reason about too many dimensions
        // instead of one about a bad number.
        if (i == kMaxDimensions - 1 && (texts[i].contains(u',') || texts[i].contains(u' '))) {
            result.reason = QStringLiteral("an array has at most 3 dimensions");
            return result;
        }
        const std::optional<int> dim = readDimension(texts[i]);
        if (!dim) {
            result.reason = QStringLiteral("dimension %1 \"%2\": %3").arg(i + 1).arg(texts[i]).arg(kDimensionRange);
            return result;
        }
        result.dims.append(*dim);
    }
    return result;
}

TypeTextParse parseTypeText(const QString &text)
{
    TypeTextParse result;
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    if (open >= 0 && close < 0) {
        result.reason = QStringLiteral("the array dimensions are not closed with \"]\"");
        return result;
    }
    if ((open < 0 && close >= 0) || (open >= 0 && close < open)) {
        result.reason = QStringLiteral("the data type has a \"]\" without a \"[\" before it");
        return result;
    }
    if (open >= 0 && !QStringView(text).mid(close + 1).trimmed().isEmpty()) {
        result.reason = QStringLiteral("nothing may follow the \"]\" of the array dimensions");
        return result;
    }
    // The bracket tests above must come first: splitDataType cuts between the first "[" and the
    // first "]" and relies on their order.
    const DataTypeSplit split = splitDataType(text);
    result.base = split.baseType.trimmed();
    // "DINT[]" has to be caught here, since checkExtentTexts takes three empty texts as a single
    // element and would turn it into a plain DINT.
    if (open >= 0 && split.dimx.trimmed().isEmpty() && split.dimy.trimmed().isEmpty()
        && split.dimz.trimmed().isEmpty()) {
        result.reason = QStringLiteral("the array dimensions are empty");
        return result;
    }
    const Extents extents = checkExtentTexts(split.dimx, split.dimy, split.dimz);
    if (!extents.ok()) {
        result.reason = extents.reason;
        return result;
    }
    if (result.base == u"BOOL" && extents.dims.size() > 1) {
        result.reason = QStringLiteral("a BOOL array has one dimension");
        return result;
    }
    result.dims = extents.dims;
    return result;
}

} // namespace varnholt
