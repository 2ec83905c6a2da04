#pragma once
// The renderer's view of the tag values of the open project: the value
// engine's reads, styles, types, forces and alias table, and the tag
// database for whether an operand names a tag.

#include "simulator/ladder/renderer/sources.h"

#include <cstdint>

namespace varnholt {
class Simulator;
}

namespace varnholt::ladder {

class SimulatorValues : public RenderValues {
public:
    explicit SimulatorValues(Simulator &sim) : m_sim(sim) {}

    QString LookUpStyle(const QString &tag) const override;
    QString LookupType(const QString &tag) const override;
    QString LookUpVal(const QString &tag) const override;
    bool TagExists(const QString &tag) const override;
    // Offline, one query of the tag database for both.
    std::optional<QString> ExistingValue(const QString &tag) const override;
    QString LookUpForce(const QString &tag) const override;
    QString AliasBase(const QString &tag) const override;
    const std::vector<std::pair<QString, QString>> &Symbols() const override;
    QString STATUSSCOLONFS() const override;
    bool ForcesEnabled() const override;

private:
    Simulator &m_sim;
    mutable std::vector<std::pair<QString, QString>> m_symbols;
    mutable std::uint64_t m_symbolsVersion = ~std::uint64_t(0);
};

} // namespace varnholt::ladder
