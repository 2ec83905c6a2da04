/*
 * Backs the project reader with simple in-memory tables: value entries go into one list per data
 * type, and timer, counter and control records into a map. The value lists and m_index describe
 * the same entries, so adding or removing one must change both. The instruction reader keeps its
 * last report for later questions, and the size step works on the type tables alone.
 */
#include "simulator/files/project/projecthooks.h"

#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt {

bool ComponentReadersStandIn::DoAOIs(const platform::xml::Node &definitions, Simulator &sim)
{
    // Kept as a member because unreadInstructions() and takeAOIRead() answer from it after the
    // call; a false result makes readSections keep a non-empty section for the next save.
    m_aoiRead = varnholt::DoAOIs(definitions, sim.Types, m_fill, source());
    return m_aoiRead.ok;
}

void LoadStepsStandIn::CalcSizes(Simulator &sim) { StoreAOISizes(sim.Types); }

void TagValueStoreStandIn::AddToArrays(const QString &scope, const QString &name, const QString &dataType,
                                       const QString &value)
{
    // Other data types are dropped silently, so they never get a list in Values.
    if (dataType != u"BOOL" && dataType != u"REAL" && dataType != u"DINT" && dataType != u"INT" && dataType != u"SINT")
        return;
    auto &entries = Values[dataType];
    entries.push_back({scope, name, value});
    // List iterators stay valid while other entries come and go, which lets the index hold them.
    m_index.emplace(std::make_tuple(dataType, scope, name), std::prev(entries.end()));
}

void TagValueStoreStandIn::DelFromArrays(const QString &scope, const QString &name, const QString &dataType)
{
    const auto found = m_index.find(std::make_tuple(dataType, scope, name)); // the first added
    if (found == m_index.end())
        return;
    // The list entry goes first, since its iterator is read from the index entry erased next.
    Values[dataType].erase(found->second);
    m_index.erase(found);
}

void TagValueStoreStandIn::AddToT4C5R6(const QString &scope, const QString &name, const QString &dataType,
                                       const QString &value)
{
    // For "A.B.PRE" with value "10", the parent is "A.B" and its member PRE becomes "10". The
    // parent's record must already exist, or the value is ignored.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (!value.isEmpty() && dot > 0) {
        const auto parent = Records.find({scope, name.left(dot)});
        if (parent != Records.end())
            parent->second.members[name.mid(dot + 1)] = value;
    }
    const bool structure = dataType == u"TIMER" || dataType == u"COUNTER" || dataType == u"CONTROL";
    // A repeated tag keeps its record and the members already filled.
    if (structure && !Records.count({scope, name}))
        Records[{scope, name}].type = dataType;
}

bool TagValueStoreStandIn::isSymbolAlias(const QString &name) const
{
    return std::any_of(Symbols.begin(), Symbols.end(), [&](const auto &s) { return s.first == name; });
}

void TagValueStoreStandIn::DelAliasValues()
{
    for (const auto &symbol : Symbols)
        for (auto &[type, entries] : Values)
            for (auto it = entries.begin(); it != entries.end();) {
                // Matches on name alone, so entries in every scope and data type go.
                if (it->name == symbol.first) {
                    // Several entries may share this key; only the one pointing at this list node
                    // is unindexed, and before the node is erased.
                    const auto range = m_index.equal_range(std::make_tuple(type, it->scope, it->name));
                    for (auto i = range.first; i != range.second; ++i)
                        if (i->second == it) {
                            m_index.erase(i);
                            break;
                        }
                    it = entries.erase(it);
                } else {
                    ++it;
                }
            }
}

QString TagValueStoreStandIn::value(const QString &dataType, const QString &scope, const QString &name) const
{
    const auto found = Values.find(dataType);
    if (found != Values.end())
        for (const Entry &e : found->second)
            if (e.scope == scope && e.name == name)
                return e.value;
    return QStringLiteral("<none>");
}

} // namespace varnholt
