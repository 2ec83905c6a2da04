#include "simulator/tags/valuetext/heldvalue.h"

#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include <charconv>

namespace varnholt {

QString valueInType(const QString &text, const QString &dataType)
{
    if (dataType == u"REAL") {
        const ReadValue read = readValueText(text, ReadRules{});
        if (!read.isNumber() || read.conversionError || !inSingleMagnitude(read.value))
            return {};
        // The shortest text that reads back as the same single-precision value.
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, nearestReal(read.value).value_or(0));
        return QString::fromLatin1(buffer, written.ptr - buffer);
    }
    if (atomicTypeOf(dataType) == AtomicType::Other)
        return {};
    // The same reading the tag database gets, so that both hold one value.
    const QString shown = valueTextInStyle(text, QStringLiteral("Decimal"), dataType);
    if (shown == u"?")
        return {};
    return shown;
}

} // namespace varnholt
