#include "simulator/tags/valuetext/valuereader.h"

#include "platform/text/numbertext.h"

namespace varnholt {

namespace {

// Summed in double from the right with no width limit: never overflows
// (beyond 2^1024 it reads as infinity, which the magnitude check refuses).
ReadValue readBinary(QStringView afterPrefix, const ReadRules &rules)
{
    ReadValue out;
    out.form = ValueForm::Binary;
    out.binaryDigits = afterPrefix.toString().remove(u'_');
    if (out.binaryDigits.isEmpty()) {
        if (rules.emptyBinaryIsNoNumber)
            out.form = ValueForm::Unreadable;
        return out;
    }
    double weight = 1;
    for (qsizetype i = out.binaryDigits.size() - 1; i >= 0; --i) {
        const QChar c = out.binaryDigits[i];
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit || (!rules.binaryDigitsAbove1 && c > u'1')) {
            out.form = ValueForm::Unreadable;
            out.conversionError = true;
            out.value = 0;
            return out;
        }
        if (c != u'0')
            out.value += (c.unicode() - u'0') * weight;
        weight *= 2;
    }
    return out;
}

bool hasPrefix(QStringView text, QStringView prefix, const ReadRules &rules)
{
    return rules.prefixAnywhere ? text.contains(prefix) : text.startsWith(prefix);
}

} // namespace

double readRadixDigits(QStringView digits, int radix, bool skipBlanks)
{
    double value = 0;
    for (QChar c : digits) {
        if (c == u'_' || (skipBlanks && c == u' '))
            continue;
        const int d = platform::text::hexDigitValue(c);
        if (d < 0 || d >= radix)
            break;
        value = value * radix + d;
    }
    if (value >= 2147483648.0 && value <= 4294967295.0)
        value -= 4294967296.0;
    return value;
}

ReadValue readValueText(QStringView text, const ReadRules &rules)
{
    ReadValue out;
    if (hasPrefix(text, u"16#", rules)) {
        out.form = ValueForm::Hex;
        out.value = readRadixDigits(text.mid(3), 16, rules.blanksInRadixDigits);
    } else if (hasPrefix(text, u"8#", rules)) {
        out.form = ValueForm::Octal;
        out.value = readRadixDigits(text.mid(2), 8, rules.blanksInRadixDigits);
    } else if (hasPrefix(text, u"2#", rules)) {
        out = readBinary(text.mid(2), rules);
    } else if (const auto v = platform::text::readPlainNumber(text)) {
        out.form = ValueForm::Decimal;
        out.value = *v;
    }
    return out;
}

} // namespace varnholt
