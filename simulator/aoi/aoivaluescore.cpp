/*
 * Turns operand text into name, subscripts, members and bit number, and reads or changes stored
 * value texts by the data type of their row. An operand passes the parser first; the resolver that
 * finds its row then checks the bit against the row's type, and only after that do the bit and
 * store helpers run. Reading and writing a bit both go through the same typed reading of the
 * stored text, so what cannot be read cannot be changed either. Refusals travel back as a code
 * plus a sentence, and nothing here keeps state between calls.
 */
#include "simulator/aoi/aoivaluescore.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"
#include "simulator/tags/values/bits.h"

#include <cmath>

namespace varnholt::aoi {

namespace {

// Subscripts as the rows compare them: brackets kept, blanks dropped.
QString withoutBlanks(QStringView text)
{
    QString out;
    for (QChar c : text)
        if (c != u' ' && c != u'\t')
            out += c;
    return out;
}

// An empty segment fails here, which is how "T." and "T..PRE" end up as Malformed. The ban on a
// leading digit keeps a number from passing as a name.
bool isName(QStringView text)
{
    if (text.isEmpty() || text[0].isDigit())
        return false;
    for (QChar c : text)
        if (!isTagNameChar(c))
            return false;
    return true;
}

bool isBitNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// One segment between dots: a name with optional subscripts. Returns false
// for anything else.
bool splitSegment(QStringView segment, QString &name, QString &subscripts)
{
    // Exactly one bracket pair is accepted, and it must end the segment. The length test wants at
    // least one character between the brackets; "[ ]" passes it but shrinks to "[]" once blanks
    // go, so the size is tested again at the end.
    const qsizetype open = segment.indexOf(u'[');
    if (open < 0) {
        name = segment.toString();
        subscripts.clear();
        return isName(segment);
    }
    if (!segment.endsWith(u']') || segment.indexOf(u'[', open + 1) >= 0 ||
        segment.indexOf(u']') != segment.size() - 1 || segment.size() - open < 3)
        return false;
    name = segment.left(open).toString();
    subscripts = withoutBlanks(segment.mid(open));
    return isName(name) && subscripts.size() > 2;
}

} // namespace

// The operand is meaningful only when problem is None: a bit may already be filled in when a later
// segment fails. "T[ 1 ].PRE.3" gives name "T", index "[1]", members "PRE" and bit 3.
ParsedOperand parseAOIOperand(const QString &text)
{
    ParsedOperand out;
    QString t = text;
    // Everything from the first "(C)" on is cut before trimming, so "Tmr.PRE (C)" reads as
    // "Tmr.PRE" and a text that starts with it counts as Empty.
    if (const qsizetype c = t.indexOf(QLatin1String("(C)")); c >= 0)
        t.truncate(c);
    t = t.trimmed();
    if (t.isEmpty()) {
        out.problem = OperandProblem::Empty;
        return out;
    }
    // Must come before the split at dots: "1.5" would otherwise give up its 5 as a bit number and
    // be reported as Malformed instead of as a number.
    if (platform::text::IsNumeric(t)) {
        out.problem = OperandProblem::Literal;
        return out;
    }
    // Dots inside subscripts do not split ("T[1].PRE" has two segments).
    QStringList segments;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'[')
            ++depth;
        else if (t[i] == u']')
            --depth;
        else if (t[i] == u'.' && depth == 0) {
            segments << t.mid(start, i - start);
            start = i + 1;
        }
        // Refuses a stray "]" and nested subscripts such as "T[a[1]]". A "[" left open passes the
        // loop and is refused by splitSegment.
        if (depth < 0 || depth > 1) {
            out.problem = OperandProblem::Malformed;
            return out;
        }
    }
    segments << t.mid(start);
    // One trailing number at most is taken as a bit. In "T.3.5" the 5 goes, and the remaining
    // segment "3" then fails as a name.
    if (segments.size() > 1 && isBitNumber(segments.last())) {
        bool ok = false;
        const uint bit = segments.last().toUInt(&ok);
        // This limit is independent of type. Bits 32 to 255 pass here and are refused by
        // bitRefusal, which knows the type and can name its range.
        if (!ok || bit > 255) {
            out.problem = OperandProblem::BitRange;
            return out;
        }
        out.operand.bit = int(bit);
        segments.removeLast();
    }
    for (qsizetype s = 0; s < segments.size(); ++s) {
        QString name, subscripts;
        if (!splitSegment(segments[s], name, subscripts)) {
            out.problem = OperandProblem::Malformed;
            return out;
        }
        // The first segment keeps name and subscripts apart, since callers compare them
        // separately; later segments are stored joined, as in "Arr[2]".
        if (s == 0) {
            out.operand.name = name;
            out.operand.index = subscripts;
        } else {
            out.operand.members << name + subscripts;
        }
    }
    return out;
}

namespace detail {

// The comparison is exact and case-sensitive. BOOL is left out, so a bit number on a BOOL is
// refused.
bool hasBits(const QString &type)
{
    return type == u"SINT" || type == u"INT" || type == u"DINT";
}

bool holdsValue(const QString &type)
{
    return hasBits(type) || type == u"BOOL" || type == u"REAL";
}

int bitWidth(const QString &type)
{
    return type == u"SINT" ? 8 : type == u"INT" ? 16 : type == u"DINT" ? 32 : 0;
}

// Serves both new values and stored ones, so a text accepted on writing is judged by the same
// rules when its bits are read later.
std::optional<double> valueInType(const QString &text, const QString &type)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const ReadValue read = readValueText(t, ReadRules{});
    if (!read.isNumber() || read.conversionError || !std::isfinite(read.value))
        return std::nullopt;
    if (type == u"REAL")
        return inSingleMagnitude(read.value) ? std::optional<double>(read.value) : std::nullopt;
    const AtomicType atomic = atomicTypeOf(type);
    if (!isIntegerType(atomic))
        return std::nullopt;
    if (read.form == ValueForm::Decimal) {
        if (read.value != std::floor(read.value) || !inTypeRange(read.value, atomic))
            return std::nullopt;
        // A negative number gets its own test for BOOL, apart from the general range test.
        if (atomic == AtomicType::Bool && read.value < 0)
            return std::nullopt;
        return read.value;
    }
    // A radix literal is a bit pattern of the type's width: its digits are
    // summed here, before the reader's own 32-bit fold, so "16#FFFF" is no SINT.
    const int radix = read.form == ValueForm::Hex ? 16 : read.form == ValueForm::Octal ? 8 : 2;
    // Skips "16#", or the two characters of "8#" and "2#".
    const qsizetype prefix = radix == 16 ? 3 : 2;
    // A double does not wrap on long literals: it keeps growing and fails the width test below.
    // "16#FFFF" runs through 15, 255 and 4095 to 65535.
    double pattern = 0;
    bool any = false;
    for (QChar c : QStringView(t).mid(prefix)) {
        if (c == u'_')
            continue;
        const int d = c.isDigit() ? c.digitValue()
                                  : (c.toUpper() >= u'A' && c.toUpper() <= u'F' ? c.toUpper().unicode() - u'A' + 10 : -1);
        if (d < 0 || d >= radix)
            return std::nullopt;
        pattern = pattern * radix + d;
        any = true;
    }
    // A literal with no digits after its prefix, or underscores alone, is no value rather than
    // zero.
    if (!any)
        return std::nullopt;
    if (atomic == AtomicType::Bool)
        return pattern <= 1 ? std::optional<double>(pattern) : std::nullopt;
    // Tested before folding, so that surplus bits are refused and not folded away. As a SINT,
    // "16#FF" is 255, below 256, and folds to -1.
    if (pattern >= std::ldexp(1.0, radixWidth(atomic)))
        return std::nullopt;
    const double folded = foldOnce(pattern, atomic);
    return inTypeRange(folded, atomic) ? std::optional<double>(folded) : std::nullopt;
}

std::optional<std::int32_t> storedInteger(const QString &stored, const QString &type)
{
    if (!hasBits(type))
        return std::nullopt;
    const std::optional<double> v = valueInType(stored, type);
    if (!v)
        return std::nullopt;
    // The cast is exact: valueInType has already refused fractions and values outside the type,
    // and hasBits has kept REAL out.
    return std::int32_t(*v);
}

// The value is narrowed to its own type before the bit is taken, so a negative SINT shows its
// 8-bit pattern. The caller has to check the bit with bitRefusal first.
std::optional<QString> readBit(const QString &stored, const QString &type, int bit)
{
    const std::optional<std::int32_t> v = storedInteger(stored, type);
    if (!v)
        return std::nullopt;
    if (type == u"SINT")
        return BitOfSintText(std::int8_t(*v), bit);
    if (type == u"INT")
        return BitOfIntText(std::int16_t(*v), bit);
    return BitOfDintText(*v, bit);
}

// With "5" stored in an INT, setting bit 1 gives "7" and clearing bit 0 gives "4". A radix text
// loses its form: "16#0F" with bit 4 set becomes "31".
std::optional<QString> writeBit(const QString &stored, const QString &type, int bit, const QString &value)
{
    const std::optional<std::int32_t> v = storedInteger(stored, type);
    if (!v)
        return std::nullopt;
    const bool set = value == u"1";
    if (type == u"SINT") {
        const auto r = set ? SetBitInByte(std::int8_t(*v), bit) : ClearBitInByte(std::int8_t(*v), bit);
        return r ? std::optional<QString>(QString::number(int(*r))) : std::nullopt;
    }
    if (type == u"INT") {
        const auto r = set ? SetBitInInteger(std::int16_t(*v), bit) : ClearBitInInteger(std::int16_t(*v), bit);
        return r ? std::optional<QString>(QString::number(int(*r))) : std::nullopt;
    }
    const auto r = set ? SetBitInLong(*v, bit) : ClearBitInLong(*v, bit);
    return r ? std::optional<QString>(QString::number(*r)) : std::nullopt;
}

// The type is tested first because a type without bits has width 0, which would yield the range "0
// to -1". The reason stays untouched when nothing is refused.
Refusal bitRefusal(const QString &type, int bit, QString &reason)
{
    if (!hasBits(type)) {
        reason = QStringLiteral("A %1 has no bits to address.").arg(type.isEmpty() ? QStringLiteral("value") : type);
        return Refusal::NoBits;
    }
    if (bit >= bitWidth(type)) {
        reason = QStringLiteral("A %1 has bits 0 to %2 only.").arg(type).arg(bitWidth(type) - 1);
        return Refusal::BitBeyondWidth;
    }
    return Refusal::None;
}

QString operandReason(OperandProblem problem, const QString &operand)
{
    switch (problem) {
    case OperandProblem::None:
        return {};
    case OperandProblem::Empty:
        return QStringLiteral("No operand is given.");
    case OperandProblem::Literal:
        return QStringLiteral("\"%1\" is a number, not a tag.").arg(operand);
    case OperandProblem::Malformed:
        return QStringLiteral("\"%1\" is not a tag name.").arg(operand);
    case OperandProblem::BitRange:
        return QStringLiteral("\"%1\" names a bit that no value has.").arg(operand);
    }
    return {};
}

QString overflowReason(const QString &value, const QString &type)
{
    return QStringLiteral("\"%1\" is no %2 value.").arg(value, type);
}

// Carries two texts: the reason quotes the value and type, while valueFault is the shorter line
// that the setter hands to showOverflowBox.
AOIWrite valueRefused(const QString &value, const QString &type, bool parameter)
{
    AOIWrite w = writeRefused(Refusal::Overflow, overflowReason(value.trimmed(), type), parameter);
    w.valueFault = valueFaultLine(value, type);
    return w;
}

AOIWrite writeRefused(Refusal refusal, QString reason, bool parameter)
{
    AOIWrite w;
    w.refusal = refusal;
    w.reason = std::move(reason);
    w.parameter = parameter;
    return w;
}

// Whole values are not checked here; the caller must have passed them through valueInType before.
AOIWrite storeValueText(QString &field, bool parameter, std::size_t row, const QString &type, std::optional<int> bit,
                        const QString &value, const QString &operand)
{
    AOIWrite w;
    w.parameter = parameter;
    w.row = row;
    if (bit) {
        // The new text is built completely before the field is assigned, so a refusal leaves the
        // stored value as it was.
        const std::optional<QString> next = writeBit(field, type, *bit, value);
        if (!next)
            return writeRefused(Refusal::StoredUnreadable, unreadableReason(operand, field, type), parameter);
        field = *next;
        w.bitWritten = true;
    } else {
        // The text is kept as typed apart from outer blanks, so "16#FF" stays "16#FF" and is
        // interpreted again on each read.
        field = value.trimmed();
    }
    w.stored = field;
    return w;
}

QString unreadableReason(const QString &operand, const QString &stored, const QString &type)
{
    return QStringLiteral("The value of %1, \"%2\", does not read as a %3.").arg(operand, stored, type);
}

// Joins the pieces in the spelling the parser gave them, without blanks. Row lookups compare the
// result exactly, so "T[ 1 ].PRE" finds the row "T[1].PRE".
QString pathBelowName(const AOIOperand &operand)
{
    QString out = operand.index;
    for (const QString &m : operand.members)
        out += u'.' + m;
    return out;
}

QString pathWithoutBit(const AOIOperand &operand)
{
    return operand.name + pathBelowName(operand);
}

void showOverflowBox(bool parameter, const QString &why, AOIValueViews *views)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Failed to modify the tag value.\r\n") + why;
    box.icon = platform::MsgIcon::Information;
    box.helpFile = QString(platform::help::kRU5000);
    box.helpTopic = parameter ? platform::help::kFailedToModifyTheTagValue.page
                              : platform::help::kFailedToModifyTagValue.page;
    (void)platform::dialogs().messageBox(box);
    // The views may be null, in which case the box is still shown and no focus moves.
    if (views)
        views->focusLadder();
}

} // namespace detail

// Explains a refusal but does not decide one: call it after valueInType has failed, since a good
// value would also reach the last line. For an INT, "2.5" is reported as not whole and "70000" as
// an overflow.
QString valueFaultLine(const QString &value, const QString &type)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("No value is given.");
    const ReadValue read = readValueText(t, ReadRules{});
    if (!read.isNumber() || read.conversionError)
        return QStringLiteral("The value is not a number.");
    if (type != u"REAL" && read.form == ValueForm::Decimal && std::isfinite(read.value) &&
        read.value != std::floor(read.value))
        return QStringLiteral("The value is not a whole number.");
    return QStringLiteral("Value overflow.");
}

} // namespace varnholt::aoi
