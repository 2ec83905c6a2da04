/*
 * Describes, checks, stores and evaluates one trigger side of a trend: a tag, an operation and a
 * target, with its sampling settings. The operation is an index from 0 to 14 whose ranges carry
 * the meaning: 0 to 6 compare, 7 and 8 test a slope, 9 to 14 combine bits. The free functions work
 * on the settings alone and keep nothing between calls. TriggerEvaluator does keep the last slope
 * reading, so two sides sharing one evaluator would overwrite each other's value.
 */
#include "simulator/process/trends/trendtrigger.h"

#include "simulator/process/trends/spinfield.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace varnholt {

// The order matters: conditionText, conditionButtons and evaluate all choose by index, and from 9
// on an odd index tests for zero and an even one for not zero. An entry put in the middle would
// change the meaning of those after it.
const QStringList &triggerOperations()
{
    static const QStringList ops = {
        QStringLiteral("Exact Equal (Tag EQU Target)"),
        QStringLiteral("Trigger Level Equal (Tag = Target)"),
        QStringLiteral("Not Equal (Tag != Target)"),
        QStringLiteral("Less Than (Tag < Target)"),
        QStringLiteral("Greater Than (Tag > Target)"),
        QStringLiteral("Less Than or Equal To (Tag <= Target)"),
        QStringLiteral("Greater Than or Equal To (Tag >= Target)"),
        QStringLiteral("Positive Slope (Slope of Tag is positive)"),
        QStringLiteral("Negative Slope (Slope of Tag is negative)"),
        QStringLiteral("Bit wise OR ((Tag OR Target) = 0)"),
        QStringLiteral("Bit wise OR ((Tag OR Target) != 0)"),
        QStringLiteral("Bit wise AND ((Tag AND Target) = 0)"),
        QStringLiteral("Bit wise AND ((Tag AND Target) != 0)"),
        QStringLiteral("Bit wise XOR ((Tag XOR Target) = 0)"),
        QStringLiteral("Bit wise XOR ((Tag XOR Target) != 0)"),
    };
    return ops;
}

namespace {

const char *const kSymbols[7] = {"EQU", "=", "!=", "<", ">", "<=", ">="};

QString targetOf(const TriggerSide &s)
{
    return s.targetIsValue ? s.targetValue : s.targetTag;
}

bool validOperation(const std::optional<int> &op)
{
    return op && *op >= 0 && *op <= 14;
}

} // namespace

std::optional<QString> conditionText(const TriggerSide &s)
{
    const QString target = targetOf(s);
    // With no operation chosen the text shows what is there: tag "T" and target "5" give "T 5",
    // and a target alone gives " 5" with its leading blank.
    if (!s.operation) {
        if (s.tag.isEmpty() && target.isEmpty())
            return std::nullopt;
        if (s.tag.isEmpty())
            return QLatin1Char(' ') + target;
        return target.isEmpty() ? s.tag : s.tag + QLatin1Char(' ') + target;
    }
    if (!validOperation(s.operation))
        return std::nullopt;
    const int op = *s.operation;
    if (op <= 6) {
        QString text = s.tag + QLatin1Char(' ') + QString::fromLatin1(kSymbols[op]);
        if (!target.isEmpty())
            text += QLatin1Char(' ') + target;
        return text;
    }
    if (op == 7)
        return QStringLiteral("Slope of ") + s.tag + QStringLiteral(" is positive");
    if (op == 8)
        return QStringLiteral("Slope of ") + s.tag + QStringLiteral(" is negative");
    const QString word = op <= 10 ? QStringLiteral(" OR ") : op <= 12 ? QStringLiteral(" AND ") : QStringLiteral(" XOR ");
    // The AND test's "not zero" reads "= !0", as its list entry has always
    // shown it; the OR and XOR ones read "!= 0".
    const QString end = (op % 2 == 1) ? QStringLiteral(") = 0")
                        : op == 12    ? QStringLiteral(") = !0")
                                      : QStringLiteral(") != 0");
    return QLatin1Char('(') + s.tag + word + target + end;
}

TriggerButtons conditionButtons(const TriggerSide &s)
{
    TriggerButtons b;
    if (s.tag.isEmpty() || !validOperation(s.operation))
        return b;
    // A slope has no target, so a tag is enough to enable AND and OR; the other operations need a
    // target as well.
    if (*s.operation == 7 || *s.operation == 8) {
        b.andOr = true;
        return b;
    }
    b.andOr = !targetOf(s).isEmpty();
    return b;
}

bool isTagText(const QString &text)
{
    // "Prog\Arr[1,2].Len" and "Local:1:I.Data" match; "12" fails on its first character and
    // "Arr[i]" because an index must be digits. Only the shape is tested, not whether the tag
    // exists.
    static const QRegularExpression rule(QStringLiteral(
        R"(^(?:[A-Za-z_][A-Za-z0-9_]*\\)?[A-Za-z_:][A-Za-z0-9_:]*(?:\[\d+(?:,\d+)*\]|\.[A-Za-z0-9_]+)*$)"));
    return rule.match(text.trimmed()).hasMatch();
}

std::optional<double> targetNumber(const QString &textIn)
{
    const QString text = textIn.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype hash = text.indexOf(u'#');
    if (hash > 0) {
        const QString radix = text.left(hash);
        // Base 0 marks an unknown prefix and leaves ok false: "16#FF" gives 255 and "2#1010" gives
        // 10, but "10#5" and a bare "16#" give nullopt.
        const int base = radix == u"16" ? 16 : radix == u"8" ? 8 : radix == u"2" ? 2 : 0;
        QString digits = text.mid(hash + 1);
        digits.remove(u'_');
        bool ok = false;
        const qlonglong v = base && !digits.isEmpty() ? digits.toLongLong(&ok, base) : 0;
        return ok ? std::optional<double>(double(v)) : std::nullopt;
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

namespace {

// The nearest 32-bit integer (halves to even); nullopt outside the range.
std::optional<std::int32_t> toInt32(double v)
{
    const double r = std::nearbyint(v);
    // The negated form also turns NaN away, since its comparisons are false. The test must precede
    // the cast, which is undefined for a value that does not fit.
    if (!(r >= double(std::numeric_limits<std::int32_t>::min()) && r <= double(std::numeric_limits<std::int32_t>::max())))
        return std::nullopt;
    return std::int32_t(r);
}

} // namespace

bool TriggerEvaluator::evaluate(const TriggerSide &s, const ValueOf &valueOf)
{
    if (!validOperation(s.operation) || s.tag.trimmed().isEmpty())
        return false;
    const int op = *s.operation;
    const std::optional<double> value = valueOf(s.tag.trimmed());
    if (!value)
        return false;
    if (op == 7 || op == 8) {
        // Only a value of the same tag tells a slope; the two slopes share it.
        const QString key = s.tag.trimmed();
        // The old value is taken before the new one is stored, or the slope would compare a
        // reading with itself. For the positive slope, readings 5, 7, 7, 6 of one tag give false,
        // true, false, false. A reading without a value has already returned above and leaves the
        // held one as it was.
        const std::optional<double> previous = key == m_heldFor ? m_previous : std::nullopt;
        m_previous = value;
        m_heldFor = key;
        if (!previous)
            return false;
        return op == 7 ? *value > *previous : *value < *previous;
    }
    const QString targetText = (s.targetIsValue ? s.targetValue : s.targetTag).trimmed();
    // A target value is tried as a number first and then as a tag. A target tag is not tried as a
    // number, so "50" entered there never holds.
    std::optional<double> target = s.targetIsValue ? targetNumber(targetText) : std::nullopt;
    if (!target && isTagText(targetText))
        target = valueOf(targetText);
    if (!target)
        return false;
    switch (op) {
    case 0:
    case 1: return *value == *target;
    case 2: return *value != *target;
    case 3: return *value < *target;
    case 4: return *value > *target;
    case 5: return *value <= *target;
    case 6: return *value >= *target;
    default: break;
    }
    // An operand outside the 32-bit range makes the condition false, even for the "!= 0" forms.
    // With 6 and 4, OR gives 6, AND gives 4 and XOR gives 2, so operations 10, 12 and 14 hold
    // while 9, 11 and 13 do not.
    const auto a = toInt32(*value), b = toInt32(*target);
    if (!a || !b)
        return false;
    const std::int32_t r = op <= 10 ? (*a | *b) : op <= 12 ? (*a & *b) : (*a ^ *b);
    return (op % 2 == 1) ? r == 0 : r != 0;
}

} // namespace varnholt

namespace varnholt {

// The fields of one trigger side, after its type field.
namespace triggerfield = trendfield::trigger;

void writeTrigger(TrendRow &r, bool start, const TriggerSettings &t)
{
    const std::size_t b = start ? trendfield::StartTriggerType : trendfield::StopTriggerType;
    r[b] = t.noTrigger ? QStringLiteral("No Trigger") : QStringLiteral("Event Trigger");
    r[b + triggerfield::TargetTag] = t.side.tag;
    r[b + triggerfield::Operation] = t.side.operation && *t.side.operation >= 0 && *t.side.operation < 15
                   ? triggerOperations()[*t.side.operation]
                   : QString();
    r[b + triggerfield::TargetKind] = t.side.targetIsValue ? QStringLiteral("Target Value") : QStringLiteral("Target Tag");
    r[b + triggerfield::TargetValue] = t.side.targetIsValue ? t.side.targetValue : t.side.targetTag;
    r[b + triggerfield::SampleKind] = t.bySamples ? QStringLiteral("Samples") : QStringLiteral("Time Period");
    if (t.bySamples) {
        r[b + triggerfield::SampleAmount] = t.samples;
    } else {
        // The record takes milliseconds: "3" in seconds is stored as "3000", while a millisecond
        // text is stored as typed.
        const qlonglong v = t.timePeriod.trimmed().toLongLong();
        r[b + triggerfield::SampleAmount] = t.timeUnit == QLatin1String("Second(s)") ? QString::number(v * 1000) : t.timePeriod;
    }
}

TriggerMargin triggerMargin(const TriggerSettings &t)
{
    if (t.noTrigger)
        return {};
    if (t.bySamples)
        return {true, std::clamp<std::int64_t>(t.samples.trimmed().toLongLong(), 0, 1000)};
    // Scaling comes before clamping, so both units meet the same bound: 2 seconds give 2000 and 15
    // give 10000. Text that is no whole number counts as 0.
    const std::int64_t unit = t.timeUnit == QLatin1String("Second(s)") ? 1000 : 1;
    return {false, std::clamp<std::int64_t>(t.timePeriod.trimmed().toLongLong() * unit, 0, 10000)};
}

void setViewTriggers(TrendViewSettings &view, const TriggerSettings &start, const TriggerSettings &stop)
{
    view.startTrigger = start;
    view.stopTrigger = stop;
    view.noStartTrigger = start.noTrigger;
    view.noStopTrigger = stop.noTrigger;
    view.preTrigger = triggerMargin(start);
}

void keepTriggerTagPlaces(TrendViewSettings &view, const std::vector<TrendPenSettings> &pens)
{
    const std::vector<QString> &before = view.triggerTags;
    // Choices are carried over by position, not by name: with old tags A, B and new pens X, Y, Z,
    // a choice of B becomes Y. With a single new pen it is cleared, as is a tag missing from the
    // old list.
    const auto samePlace = [&](QString &tag) {
        const auto place = std::size_t(std::find(before.begin(), before.end(), tag) - before.begin());
        tag = place < before.size() && place < pens.size() ? pens[place].tag : QString();
    };
    for (TriggerSettings *t : {&view.startTrigger, &view.stopTrigger}) {
        samePlace(t->side.tag);
        samePlace(t->side.targetTag);
    }
    std::vector<QString> tags;
    for (const TrendPenSettings &pen : pens)
        tags.push_back(pen.tag);
    // This must come last, because before refers to this very list and both sides are mapped
    // through it.
    view.triggerTags = std::move(tags);
}

std::optional<QString> triggerProblem(const TriggerSettings &t)
{
    if (!t.noTrigger) {
        if (t.side.tag.trimmed().isEmpty())
            return QStringLiteral("Tag cannot be empty.");
        if (!t.side.operation)
            return QStringLiteral("Operation cannot be empty.");
        if (t.side.targetIsValue && !targetNumber(t.side.targetValue))
            return QStringLiteral("Target Value is invalid.");
        if (!t.side.targetIsValue && t.side.targetTag.trimmed().isEmpty())
            return QStringLiteral("Target Tag cannot be empty.");
    }
    // Both amounts are checked even when the trigger is off or sampling goes by the other one.
    // Only upper limits are tested here.
    const auto number = [](const QString &s) { return SpinField::numberOf(s.trimmed()); };
    if (number(t.samples) > 1000)
        return QStringLiteral("Samples should be in the range of (0 - 1000).");
    const qlonglong limit = t.timeUnit == QLatin1String("Second(s)") ? 10 : 10000;
    if (number(t.timePeriod) > limit)
        return QStringLiteral("Time Period should be in the range of (0 millisecond(s) - 10 Second(s)).");
    return std::nullopt;
}

} // namespace varnholt
