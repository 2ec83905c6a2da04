#include "simulator/tags/values/typedvalue.h"

#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include <cmath>

namespace varnholt {

namespace {

// The type a value is read for: an integer type with its range, REAL, or
// one whose values are taken unread.
struct Kind {
    AtomicType atomic = AtomicType::Other;
    bool real = false;
    bool read() const { return real || isIntegerType(atomic); }
};

Kind kindOf(QStringView dataType)
{
    const qsizetype bracket = dataType.indexOf(u'[');
    const QStringView base = (bracket < 0 ? dataType : dataType.left(bracket)).trimmed();
    return {atomicTypeOf(base), base == u"REAL"};
}

struct Range {
    double low, high;
};

Range rangeOf(AtomicType t)
{
    switch (t) {
    case AtomicType::Bool:
        return {0, 1};
    case AtomicType::Sint:
        return {-128, 127};
    case AtomicType::Int:
        return {-32768, 32767};
    case AtomicType::Dint:
    case AtomicType::Other:
        break;
    }
    return {-2147483648.0, 2147483647.0};
}

QString rangeText(AtomicType t, bool notNegative)
{
    if (t == AtomicType::Bool)
        return QStringLiteral("0 or 1");
    const Range r = rangeOf(t);
    return QStringLiteral("%1 to %2").arg(notNegative ? 0 : qint64(r.low)).arg(qint64(r.high));
}

// The radix digits after the prefix: every one a digit of the radix, "_"
// and blanks between groups; at least one digit.
bool strictRadixDigits(QStringView digits, int radix)
{
    bool any = false;
    for (QChar c : digits) {
        if (c == u'_' || c == u' ')
            continue;
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        if (d < 0 || d >= radix)
            return false;
        any = true;
    }
    return any;
}

int radixOf(ValueForm form)
{
    switch (form) {
    case ValueForm::Hex:
        return 16;
    case ValueForm::Octal:
        return 8;
    case ValueForm::Binary:
        return 2;
    case ValueForm::Decimal:
    case ValueForm::Unreadable:
        break;
    }
    return 10;
}

qsizetype prefixLength(ValueForm form) { return form == ValueForm::Hex ? 3 : 2; }

// The bits a radix literal's digits spell, its leading zeros left out (the
// digits are checked before): "16#00FF" has 8, "16#FFFF_FFFF" 32.
int significantBits(QStringView digits, int radix)
{
    const int perDigit = radix == 16 ? 4 : radix == 8 ? 3 : 1;
    int bits = 0;
    for (QChar c : digits) {
        if (c == u'_' || c == u' ')
            continue;
        const int d = c.isDigit() ? c.unicode() - u'0' : (c.toUpper().unicode() - u'A' + 10);
        if (bits == 0) {
            // The first digit that is not 0 counts only its own bits.
            for (int b = perDigit; b > 0; --b)
                if (d >> (b - 1) & 1) {
                    bits = b;
                    break;
                }
            continue;
        }
        bits += perDigit;
    }
    return bits;
}

// The largest literal a type of these bits holds, in the typed literal's
// radix ("16#FF" for 8 bits).
QString largestLiteral(ValueForm form, int bits)
{
    const quint64 all = bits >= 64 ? ~quint64(0) : (quint64(1) << bits) - 1;
    switch (form) {
    case ValueForm::Hex:
        return QStringLiteral("16#") + QString::number(all, 16).toUpper();
    case ValueForm::Octal:
        return QStringLiteral("8#") + QString::number(all, 8);
    case ValueForm::Binary:
        return QStringLiteral("2#") + QString::number(all, 2);
    case ValueForm::Decimal:
    case ValueForm::Unreadable:
        break;
    }
    return QString::number(all);
}

TypedValue refused(TypedRefusal why, QString reason)
{
    TypedValue v;
    v.refusal = why;
    v.reason = std::move(reason);
    return v;
}

} // namespace

ValueHolder ValueHolder::of(QStringView dataType)
{
    ValueHolder h;
    h.dataType = dataType.toString();
    return h;
}

ValueHolder ValueHolder::of(const QString &dataType)
{
    ValueHolder h;
    h.dataType = dataType;
    return h;
}

bool readsTypedValues(QStringView dataType) { return kindOf(dataType).read(); }

TypedValue readTypedValue(QStringView typed, const ValueHolder &holder)
{
    const Kind kind = kindOf(holder.dataType);
    const QStringView text = typed.trimmed();
    // The words of a refusal are made only for a text refused: most are
    // values that fit (every value of a project file read).
    const auto quoted = [&] { return u'\'' + text.toString() + u'\''; };
    const auto name = [&] {
        if (!holder.name.isEmpty())
            return holder.name;
        const qsizetype bracket = holder.dataType.indexOf(u'[');
        const QString base = (bracket < 0 ? holder.dataType : holder.dataType.left(bracket)).trimmed();
        return (base.startsWith(u'I') ? QStringLiteral("an ") : QStringLiteral("a ")) + base;
    };
    const auto hint = [&] { return holder.numberHint.isEmpty() ? QString() : u' ' + holder.numberHint; };

    if (text.isEmpty())
        return refused(TypedRefusal::Empty, QStringLiteral("No value was typed.") + hint());
    ReadRules rules;
    rules.blanksInRadixDigits = true;
    rules.emptyBinaryIsNoNumber = true;
    const ReadValue read = readValueText(text, rules);
    const bool radix = read.isNumber() && read.form != ValueForm::Decimal;
    const bool number = read.isNumber() && !read.conversionError
                        && (!radix || strictRadixDigits(QStringView(text).mid(prefixLength(read.form)),
                                                        radixOf(read.form)));
    if (!number)
        return refused(TypedRefusal::NotANumber, quoted() + QStringLiteral(" is not a number.") + hint());

    TypedValue out;
    double value = read.value;
    if (!kind.read()) {
        out.value = value;
        return out;
    }
    // A radix literal is judged by the bits the type holds, however many
    // leading zeros it has: one of more bits is refused, never cut to the
    // type's width. A REAL takes the whole number its digits spell.
    const int width = kind.real ? 32 : kind.atomic == AtomicType::Bool ? 1 : radixWidth(kind.atomic);
    if (radix) {
        const int bits = significantBits(QStringView(text).mid(prefixLength(read.form)), radixOf(read.form));
        if (bits > width)
            return refused(TypedRefusal::OutOfRange,
                           quoted() + QStringLiteral(" has %1 bits: %2 holds %3 (%4 at most).")
                                        .arg(bits)
                                        .arg(name(), width == 1 ? QStringLiteral("1 bit") : QStringLiteral("%1 bits").arg(width),
                                             largestLiteral(read.form, width)));
        if (kind.real)
            value = std::ldexp(1.0, 32) * (value < 0) + value; // the unsigned number of up to 32 bits
    }
    if (kind.real) {
        // Judged by the REAL the text is stored as: 3.4028235E+38 is the
        // largest as it is written, 1E-45 is stored as the smallest
        // (1.4E-45), and only a number stored as 0 is too near to it.
        const RealFit fit = realFit(value);
        if (fit == RealFit::Overflow)
            return refused(TypedRefusal::RealOverflow, QStringLiteral("Floating point overflow occurred."));
        if (fit == RealFit::Underflow)
            return refused(TypedRefusal::RealTooSmall,
                           quoted() + QStringLiteral(" is too near to 0: a REAL holds no number nearer to 0 than "
                                                   "1.4E-45 (or -1.4E-45) but 0 itself, so it would be stored as 0."));
        out.value = value;
        return out;
    }

    // The integer types: a radix literal is a bit pattern of the type's width.
    const AtomicType atomic = kind.atomic;
    const Range range = rangeOf(atomic);
    if (radix) {
        const double widest = std::ldexp(1.0, radixWidth(atomic)) - 1;
        const bool fits = atomic == AtomicType::Bool ? (value == 0 || value == 1) : value <= widest;
        if (!fits)
            return refused(TypedRefusal::OutOfRange,
                           quoted() + QStringLiteral(" is out of range: %1 holds %2.").arg(name(), rangeText(atomic, holder.notNegative)));
        value = foldOnce(value, atomic);
    } else {
        if (value != std::trunc(value))
            return refused(TypedRefusal::Fraction,
                           quoted() + QStringLiteral(" has a fraction: %1 holds whole numbers only.").arg(name()));
        if (value < range.low || value > range.high)
            return refused(TypedRefusal::OutOfRange,
                           quoted() + QStringLiteral(" is out of range: %1 holds %2.").arg(name(), rangeText(atomic, holder.notNegative)));
    }
    if (holder.notNegative && value < 0)
        return refused(TypedRefusal::Negative,
                       quoted() + QStringLiteral(" is negative: %1 holds %2.").arg(name(), rangeText(atomic, true)));
    out.value = value;
    return out;
}

} // namespace varnholt
