#include "simulator/ladder/renderer/simulatorvalues.h"

#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QSet>

namespace varnholt::ladder {

QString SimulatorValues::offlineScope() const
{
    if (m_scope)
        return *m_scope;
    const auto &names = m_sim.Routines.ProgNames;
    const int prog = m_sim.Routines.ProgNo;
    const QString program = prog > 0 && prog < int(names.size()) ? names[std::size_t(prog)] : QString();
    return program.isEmpty() ? kControllerScope : program;
}

namespace {

// While the scan runs, names resolve in the scope the scan set; outside it
// in the scope of the routine drawn, for as long as one read lasts.
class ReadScope {
public:
    ReadScope(Simulator &sim, const QString &scope)
    {
        if (!sim.ScanningIsOn)
            m_swap.emplace(sim.Tags, scope);
    }

private:
    std::optional<ScopeSwap> m_swap;
};

} // namespace

QString SimulatorValues::LookUpStyle(const QString &tag) const
{
    const ReadScope scope(m_sim, offlineScope());
    return varnholt::LookUpStyle(m_sim.Tags, tag);
}

QString SimulatorValues::LookupType(const QString &tag) const
{
    const ReadScope scope(m_sim, offlineScope());
    return varnholt::LookupType(m_sim.Tags, tag);
}

QString SimulatorValues::LookUpVal(const QString &tag) const
{
    const ReadScope scope(m_sim, offlineScope());
    return varnholt::LookUpVal(m_sim, tag);
}

bool SimulatorValues::TagExists(const QString &tag) const
{
    if (!m_sim.conn.isOpen())
        return false;
    // "Count(C)" names the controller's Count: it exists when Count does.
    QString path = tag;
    cutControllerSuffix(path);
    const ExistsAnswer hit = varnholt::TagExists(m_sim.conn, m_sim.AOIInstanceTags, path);
    return hit.exists;
}

std::optional<QString> SimulatorValues::ExistingValue(const QString &tag) const
{
    // Offline a tag text's value comes from the database row whose presence
    // is asked: one query answers both, the program's own row first, a
    // "(C)" text the controller's. Literals and the scan's memory reads
    // keep the two separate reads.
    const bool databaseRead = !m_sim.ScanningIsOn && m_sim.conn.isOpen() && !tag.isEmpty()
                              && tag != QLatin1String("?") && !platform::text::IsNumeric(tag)
                              && !values::isRadixText(tag);
    if (!databaseRead)
        return RenderValues::ExistingValue(tag);
    TagLookupContext ctx = tagLookupContext(m_sim);
    ctx.readingScope = offlineScope();
    if (auto stored = LookUpExistingValInDB(ctx, tag))
        return stored;
    // A local tag of an instance has no row: TagExists knows it from the
    // instance records, and Offline its value is the one its record holds
    // (the database would answer "0" for a path it does not hold).
    QString path = tag;
    cutControllerSuffix(path);
    if (path.isEmpty())
        return std::nullopt;
    const TextTable<15> &records = m_sim.AOIInstanceTags;
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i][instfield::Path] == path) {
            const QString &value = records[i][instfield::Value];
            return value.isEmpty() ? QStringLiteral("0") : value;
        }
    return std::nullopt;
}

QString SimulatorValues::LookUpForce(const QString &tag) const
{
    return varnholt::LookUpForce(m_sim.Forces, tag);
}

QString SimulatorValues::AliasBase(const QString &tag) const
{
    // Exact alias names only, followed to the end; every text is visited at
    // most once, so a table whose aliases stand for each other still ends.
    const SymbolTable &symbols = m_sim.Tags.Symbols;
    QString text = tag;
    QSet<QString> seen{text};
    bool any = false;
    for (;;) {
        int hit = -1;
        for (int i : symbols.byAlias(text))
            if (!symbols[i].BaseTag.isEmpty()) {
                hit = i;
                break;
            }
        if (hit < 0)
            break;
        const QString next = symbols[hit].BaseTag;
        if (seen.contains(next))
            break;
        seen.insert(next);
        text = next;
        any = true;
    }
    return any ? text : QString();
}

const std::vector<std::pair<QString, QString>> &SimulatorValues::Symbols() const
{
    const SymbolTable &symbols = m_sim.Tags.Symbols;
    if (m_symbolsVersion != symbols.version()) {
        m_symbols.clear();
        for (int i = 1; i < symbols.size(); ++i)
            m_symbols.emplace_back(symbols[i].AliasName, symbols[i].BaseTag);
        m_symbolsVersion = symbols.version();
    }
    return m_symbols;
}

QString SimulatorValues::STATUSSCOLONFS() const
{
    return m_sim.STATUSSCOLONFS;
}

bool SimulatorValues::ForcesEnabled() const
{
    return m_sim.ForcesEnabled;
}

} // namespace varnholt::ladder
