#pragma once
// The renderer's view of the tag values of the open project: the value
// engine's reads, styles, types, forces and alias table, and the tag
// database for whether an operand names a tag.

#include "simulator/ladder/renderer/sources.h"

#include <cstdint>
#include <optional>

namespace varnholt {
class Simulator;
}

namespace varnholt::ladder {

class SimulatorValues : public RenderValues {
public:
    // Outside the scan a bare name is read in the scope of the program on
    // view, or in scope when one is given (a printed routine's program):
    // its own tag first, then the controller's, as the scan resolves it.
    explicit SimulatorValues(Simulator &sim, std::optional<QString> scope = std::nullopt)
        : m_sim(sim), m_scope(std::move(scope))
    {
    }

    QString LookUpStyle(const QString &tag) const override;
    QString LookupType(const QString &tag) const override;
    QString LookUpVal(const QString &tag) const override;
    bool TagExists(const QString &tag) const override;
    // Offline, one query of the tag database for both; a local tag of an
    // instance, which has no row, from its record.
    std::optional<QString> ExistingValue(const QString &tag) const override;
    QString LookUpForce(const QString &tag) const override;
    QString AliasBase(const QString &tag) const override;
    const std::vector<std::pair<QString, QString>> &Symbols() const override;
    QString STATUSSCOLONFS() const override;
    bool ForcesEnabled() const override;

private:
    // The scope a read outside the scan takes: the one given, else the
    // program of the routine on view, else the controller's.
    [[nodiscard]] QString offlineScope() const;

    Simulator &m_sim;
    std::optional<QString> m_scope;
    mutable std::vector<std::pair<QString, QString>> m_symbols;
    mutable std::uint64_t m_symbolsVersion = ~std::uint64_t(0);
};

} // namespace varnholt::ladder
