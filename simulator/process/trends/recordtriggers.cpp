#include "simulator/process/trends/recordtriggers.h"

#include "simulator/process/trends/trendtables.h"

namespace varnholt {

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
