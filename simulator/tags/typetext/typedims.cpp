#include "simulator/tags/typetext/typedims.h"

#include "platform/text/numbertext.h"

namespace varnholt {

namespace {

// A dimension: digits only, 1 to kMaxDimension; std::nullopt otherwise.
std::optional<int> readDimension(QStringView text)
{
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

} // namespace

DimensionList checkDimensionList(QStringView list)
{
    DimensionList result;
    const QList<QStringView> parts = list.split(u',');
    if (parts.size() > kMaxDimensions) {
        result.reason = QStringLiteral("An array has at most 3 dimensions.");
        return result;
    }
    for (QStringView part : parts) {
        const std::optional<int> dim = readDimension(part);
        if (!dim) {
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
    const int raised = ((n - 1) / 32 + 1) * 32;
    if (raised > kMaxBoolCount) {
        result.reason = QStringLiteral("A BOOL array holds at most 32736 elements.");
        return result;
    }
    result.count = raised;
    return result;
}

} // namespace varnholt
