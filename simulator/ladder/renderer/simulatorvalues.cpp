#include "simulator/ladder/renderer/simulatorvalues.h"

#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QSet>

namespace varnholt::ladder {

QString SimulatorValues::LookUpStyle(const QString &tag) const
{
    return varnholt::LookUpStyle(m_sim.Tags, tag);
}

QString SimulatorValues::LookupType(const QString &tag) const
{
    return varnholt::LookupType(m_sim.Tags, tag);
}

QString SimulatorValues::LookUpVal(const QString &tag) const
{
    return varnholt::LookUpVal(m_sim, tag);
}

bool SimulatorValues::TagExists(const QString &tag) const
{
    if (!m_sim.conn.isOpen())
        return false;
    const TagPathPresence hit = tagPathExists(m_sim.conn, tag);
    return hit.status.ok && hit.found;
}

std::optional<QString> SimulatorValues::ExistingValue(const QString &tag) const
{
    // Offline a tag text's value comes from the database row whose presence
    // is asked: one query answers both. Literals, "(C)" texts and the scan's
    // memory reads keep the two separate reads.
    const bool databaseRead = !m_sim.ScanningIsOn && m_sim.conn.isOpen() && !tag.isEmpty()
                              && tag != QLatin1String("?") && !tag.contains(kControllerMark)
                              && !platform::text::IsNumeric(tag) && !values::isRadixText(tag);
    if (!databaseRead)
        return RenderValues::ExistingValue(tag);
    TagLookupContext ctx = tagLookupContext(m_sim);
    ctx.readingScope = effectiveScope(m_sim.Tags);
    return LookUpExistingValInDB(ctx, tag);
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
