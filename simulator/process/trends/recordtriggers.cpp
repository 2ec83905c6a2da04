/*
 * Connects the sampler's trigger questions to the trend's stored record. Each evaluation looks up
 * the record, reads the settings of one side and hands them to that side's evaluator together with
 * a reader for live tag values. The two evaluators live as long as this object and carry their
 * state from tick to tick, so reset belongs before a new capture.
 */
#include "simulator/process/trends/recordtriggers.h"

#include "simulator/process/trends/trendtables.h"

namespace varnholt {

// The simulator is held by reference and must outlive this object. The trend's name is asked for
// at every use, so a change of trend needs no new object.
RecordTriggers::RecordTriggers(Simulator &sim, std::function<QString()> trend,
                               std::function<QString(const QString &)> valueOf)
    : m_sim(sim), m_trend(std::move(trend)), m_valueOf(std::move(valueOf))
{
}

bool RecordTriggers::EvalStart()
{
    return eval(true);
}

bool RecordTriggers::EvalStop()
{
    return eval(false);
}

void RecordTriggers::reset()
{
    m_start.reset();
    m_stop.reset();
}

// Each trigger adds at most one line, for the first problem found: no tag, then a tag without a
// value, then the target tag. The target tag is not checked when the target is a plain value or
// the operation is 7 or 8. A missing record gives nullopt.
std::optional<QString> RecordTriggers::triggersThatCannotFire() const
{
    const TrendRow *rec = TrendTables(m_sim).record(m_trend());
    if (!rec)
        return std::nullopt;
    QStringList lines;
    for (const bool start : {true, false}) {
        const TriggerSettings t = readTrigger(*rec, start);
        if (t.noTrigger)
            continue;
        const QString side = start ? QStringLiteral("start") : QStringLiteral("stop");
        const QString never = start ? QStringLiteral("so the capture never starts.")
                                    : QStringLiteral("so it never ends the capture.");
        const auto hasValue = [this](const QString &tag) { return targetNumber(m_valueOf(tag.trimmed())).has_value(); };
        const QString tag = t.side.tag.trimmed();
        if (tag.isEmpty())
            lines << QStringLiteral("The %1 trigger names no tag, %2").arg(side, never);
        else if (!hasValue(tag))
            lines << QStringLiteral("The %1 trigger's tag \"%2\" has no value in this project, %3").arg(side, tag, never);
        else if (!t.side.targetIsValue && t.side.operation != 7 && t.side.operation != 8 && !hasValue(t.side.targetTag))
            lines << QStringLiteral("The %1 trigger's target tag \"%2\" has no value in this project, %3")
                         .arg(side, t.side.targetTag.trimmed(), never);
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(QStringLiteral("\r\n"));
}

// Reading the record anew makes applied settings count from the next tick. Without a record
// neither condition holds. An empty value text reaches the evaluator as nullopt, not as zero.
bool RecordTriggers::eval(bool start)
{
    const TrendRow *rec = TrendTables(m_sim).record(m_trend());
    if (!rec)
        return false;
    const TriggerSettings t = readTrigger(*rec, start);
    const TriggerEvaluator::ValueOf valueOf = [this](const QString &tag) -> std::optional<double> {
        const QString text = m_valueOf(tag).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return targetNumber(text);
    };
    return (start ? m_start : m_stop).evaluate(t.side, valueOf);
}

} // namespace varnholt
