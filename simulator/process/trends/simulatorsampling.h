#pragma once
// The sampler's environment in the running program: the scan state and tag
// values of the Simulator (a pen read in its own program's scope), the
// program's clock, and the log file appended without following links.

#include "simulator/process/trends/sampler.h"

namespace varnholt {

class Simulator;

class SimulatorSampling : public SamplerEnvironment {
public:
    explicit SimulatorSampling(Simulator &sim) : m_sim(sim) {}
    bool scanning() const override;
    QString value(const QString &penTag) override;
    QDateTime now() const override;
    std::int64_t ticks() const override;
    std::optional<QString> appendLog(const QString &path, const QByteArray &bytes) override;
    void removeLog(const QString &path) override;

private:
    Simulator &m_sim;
};

} // namespace varnholt
