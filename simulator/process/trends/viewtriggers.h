#pragma once
// The triggers of the trend being sampled, as the Trend Properties trigger
// tabs stand this moment (the live settings, applied or not): each tick
// evaluates the start and stop conditions on live tag values read in each
// tag's own scope.

#include "simulator/process/trends/sampler.h"
#include "simulator/process/trends/trendtrigger.h"

#include <functional>

namespace varnholt {

class Simulator;

class ViewTriggers : public TrendTriggers {
public:
    // valueOf reads a pen tag's value text.
    ViewTriggers(Simulator &sim, std::function<QString(const QString &)> valueOf);
    bool EvalStart() override;
    bool EvalStop() override;
    // What the student is told when Run arms a trigger in use that names no
    // tag, or a tag (or target) with no value: such a trigger never fires.
    // nullopt when every trigger in use can.
    [[nodiscard]] std::optional<QString> triggersThatCannotFire() const;

private:
    bool eval(bool start);
    Simulator &m_sim;
    std::function<QString(const QString &)> m_valueOf;
    TriggerEvaluator m_start, m_stop;
};

} // namespace varnholt
