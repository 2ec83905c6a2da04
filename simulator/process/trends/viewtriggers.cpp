/*
 * Answers whether the start or stop trigger of the live trend settings fires now, and words a
 * warning for triggers that cannot. Both paths read tag text through the supplied m_valueOf and
 * turn it into a number with targetNumber. The settings are fetched from the simulator on every
 * call, so an edit counts from the next one.
 */
#include "simulator/process/trends/viewtriggers.h"

#include "simulator/state/simulator.h"

namespace varnholt {

ViewTriggers::ViewTriggers(Simulator &sim, std::function<QString(const QString &)> valueOf)
    : m_sim(sim), m_valueOf(std::move(valueOf))
{
}

bool ViewTriggers::EvalStart()
{
    return eval(true);
}

bool ViewTriggers::EvalStop()
{
    return eval(false);
}

std::optional<QString> ViewTriggers::triggersThatCannotFire() const
{
    QStringList lines;
    const auto hasValue = [this](const QString &tag) { return targetNumber(m_valueOf(tag.trimmed())).has_value(); };
    for (const bool start : {true, false}) {
        const TriggerSettings &t = start ? m_sim.TrendView.startTrigger : m_sim.TrendView.stopTrigger;
        if (t.noTrigger)
            continue;
        const QString side = start ? QStringLiteral("start") : QStringLiteral("stop");
        const QString never = start ? QStringLiteral("so the capture never starts.")
                                    : QStringLiteral("so it never ends the capture.");
        const QString tag = t.side.tag.trimmed();
        // Operations 7 and 8 are judged without a target, so an empty or unreadable one gives no
        // line for them.
        const bool slope = t.side.operation == 7 || t.side.operation == 8;
        const QString target = (t.side.targetIsValue ? t.side.targetValue : t.side.targetTag).trimmed();
        // A target marked as a value may still name a tag: text that targetNumber rejects passes
        // if it is tag text whose current value is a number.
        const bool targetReads = (t.side.targetIsValue && targetNumber(target)) || (isTagText(target) && hasValue(target));
        // The first cause found ends the chain, so a trigger adds at most one line and the result
        // holds at most two.
        if (tag.isEmpty())
            lines << QStringLiteral("The %1 trigger names no tag, %2").arg(side, never);
        else if (!hasValue(tag))
            lines << QStringLiteral("The %1 trigger's tag \"%2\" has no value in this project, %3").arg(side, tag, never);
        else if (!slope && target.isEmpty())
            lines << QStringLiteral("The %1 trigger has no target, %2").arg(side, never);
        else if (!slope && !t.side.targetIsValue && !hasValue(target))
            lines << QStringLiteral("The %1 trigger's target tag \"%2\" has no value in this project, %3")
                         .arg(side, target, never);
        else if (!slope && !targetReads)
            lines << QStringLiteral("The %1 trigger's target value \"%2\" is no number and no tag of this project, %3")
                         .arg(side, target, never);
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(QStringLiteral("\r\n"));
}

bool ViewTriggers::eval(bool start)
{
    const TriggerSettings &t = start ? m_sim.TrendView.startTrigger : m_sim.TrendView.stopTrigger;
    const TriggerEvaluator::ValueOf valueOf = [this](const QString &tag) -> std::optional<double> {
        const QString text = m_valueOf(tag).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return targetNumber(text);
    };
    // Start and stop each have their own evaluator, so nothing one keeps between calls reaches the
    // other.
    return (start ? m_start : m_stop).evaluate(t.side, valueOf);
}

} // namespace varnholt
