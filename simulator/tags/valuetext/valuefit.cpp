#include "simulator/tags/valuetext/valuefit.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include <charconv>

#include <cmath>

namespace varnholt {

namespace {

ValueFit refused(const QString &reason) { return {false, reason}; }

QString quoted(QStringView text) { return u'\'' + text.toString() + u'\''; }

// The range of each integer type, in the words of the refusals.
QString holds(AtomicType type)
{
    switch (type) {
    case AtomicType::Bool: return QStringLiteral("a BOOL holds 0 or 1");
    case AtomicType::Sint: return QStringLiteral("a SINT holds -128 to 127");
    case AtomicType::Int: return QStringLiteral("an INT holds -32768 to 32767");
    case AtomicType::Dint: return QStringLiteral("a DINT holds -2147483648 to 2147483647");
    case AtomicType::Other: break;
    }
    return {};
}

QString typeName(AtomicType type)
{
    switch (type) {
    case AtomicType::Bool: return QStringLiteral("BOOL");
    case AtomicType::Sint: return QStringLiteral("SINT");
    case AtomicType::Int: return QStringLiteral("INT");
    case AtomicType::Dint: return QStringLiteral("DINT");
    case AtomicType::Other: break;
    }
    return QStringLiteral("REAL");
}

// A radix text: every character after the prefix a digit of the radix or
// "_", at least one digit. The bits it needs, or nothing when it is none.
std::optional<int> radixBits(QStringView digits, int radix)
{
    int bits = 0;
    bool any = false;
    const int perDigit = radix == 16 ? 4 : radix == 8 ? 3 : 1;
    for (const QChar c : digits) {
        if (c == u'_')
            continue;
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        if (d < 0 || d >= radix)
            return std::nullopt;
        // Leading zero digits take no bits; the first other one takes as
        // many as it needs, every later one a whole digit's.
        if (!any && d == 0)
            continue;
        bits += any ? perDigit : int(std::floor(std::log2(d))) + 1;
        any = true;
    }
    if (!any) {
        for (const QChar c : digits)
            if (c != u'_')
                return 0; // zeros only
        return std::nullopt;
    }
    return bits;
}

ValueFit fitRadix(QStringView text, int radix, QStringView digits, AtomicType type)
{
    const std::optional<int> bits = radixBits(digits, radix);
    if (!bits)
        return refused(quoted(text) + QStringLiteral(" is not a number"));
    const int width = type == AtomicType::Bool ? 1 : type == AtomicType::Other ? 32 : radixWidth(type);
    if (*bits <= width)
        return {};
    if (type == AtomicType::Bool)
        return refused(text.toString() + QStringLiteral(" is not a BOOL value: ") + holds(type));
    return refused(QStringLiteral("%1 has more bits than the %2 of %3 %4")
                       .arg(text.toString())
                       .arg(width)
                       .arg(type == AtomicType::Int ? u"an"_qs : u"a"_qs, typeName(type)));
}

} // namespace

ValueFit fitValueText(QStringView text, QStringView dataType)
{
    const bool real = dataType == u"REAL";
    const AtomicType type = atomicTypeOf(dataType);
    if (!real && type == AtomicType::Other)
        return {};
    const QStringView t = text.trimmed();
    for (const auto &[prefix, radix] : {std::pair{u"16#", 16}, std::pair{u"8#", 8}, std::pair{u"2#", 2}})
        if (t.startsWith(QStringView(prefix)))
            return fitRadix(t, radix, t.mid(QStringView(prefix).size()), real ? AtomicType::Other : type);
    const std::optional<double> number = platform::text::readPlainNumber(t);
    if (!number || std::isnan(*number))
        return refused(quoted(t) + QStringLiteral(" is not a number"));
    const double v = *number;
    if (real) {
        if (inSingleMagnitude(v))
            return {};
        return refused(QStringLiteral("%1 is %2 a REAL can hold: a REAL holds 0 and magnitudes from 1.401298E-45 to "
                                      "3.402823E+38")
                           .arg(t.toString(), std::fabs(v) > 1 ? u"beyond what"_qs : u"nearer 0 than"_qs));
    }
    if (type == AtomicType::Bool) {
        if (v == 0 || v == 1)
            return {};
        return refused(t.toString() + QStringLiteral(" is not a BOOL value: ") + holds(type));
    }
    if (v != std::floor(v))
        return refused(QStringLiteral("%1 is not a whole number, and %2 %3 holds whole numbers only")
                           .arg(t.toString(), type == AtomicType::Int ? u"an"_qs : u"a"_qs, typeName(type)));
    // The signed range; the unsigned forms of a bit pattern are radix texts.
    const bool inRange = type == AtomicType::Sint ? v >= -128 && v <= 127
                         : type == AtomicType::Int ? v >= -32768 && v <= 32767
                                                   : v >= -2147483648.0 && v <= 2147483647.0;
    if (inRange)
        return {};
    return refused(QStringLiteral("%1 is beyond %2 %3: %4")
                       .arg(t.toString(), type == AtomicType::Int ? u"an"_qs : u"a"_qs, typeName(type), holds(type)));
}

QString valueInType(const QString &text, const QString &dataType)
{
    if (dataType == u"REAL") {
        const ReadValue read = readValueText(text, ReadRules{});
        if (!read.isNumber() || read.conversionError || !inSingleMagnitude(read.value))
            return {};
        // The shortest text that reads back as the same single-precision value.
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, float(read.value));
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
