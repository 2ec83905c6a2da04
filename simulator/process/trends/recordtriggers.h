#pragma once
// The triggers of the trend being sampled, as its record keeps them (the
// settings last applied): each tick evaluates that trend's own start and
// stop conditions on live tag values read in each tag's own scope.

#include "simulator/process/trends/sampler.h"
#include "simulator/process/trends/trendtrigger.h"

#include <functional>

namespace varnholt {

class Simulator;

class RecordTriggers : public TrendTriggers {
public:
    // trend names the trend sampled; valueOf reads a pen tag's value text.
    RecordTriggers(Simulator &sim, std::function<QString()> trend, std::function<QString(const QString &)> valueOf);
    bool EvalStart() override;
    bool EvalStop() override;
    // Arming: the slopes start again from nothing.
    void reset();
    // What the student is told when Run arms a trigger in use that names no
    // tag, or a tag (or target tag) with no value: such a trigger never
    // fires. nullopt when every trigger in use can.
    [[nodiscard]] std::optional<QString> triggersThatCannotFire() const;

private:
    bool eval(bool start);
    Simulator &m_sim;
    std::function<QString()> m_trend;
    std::function<QString(const QString &)> m_valueOf;
    TriggerEvaluator m_start, m_stop;
};

} // namespace varnholt
