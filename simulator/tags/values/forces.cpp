#include "simulator/tags/values/forces.h"

#include "simulator/state/tagvalues.h"
#include "simulator/tags/values/bits.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/symbols.h"

#include <algorithm>

namespace varnholt {

using namespace values;

namespace {

void removeFirst(std::vector<ForceEntry> &table, const QString &tag)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const ForceEntry &e) { return e.Tag == tag; });
    if (it != table.end())
        table.erase(it);
}

// True when the entry of tag was installed, changed or removed.
bool setForce(std::vector<ForceEntry> &table, const QString &tag, const QString &fm)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const ForceEntry &e) { return e.Tag == tag; });
    if (it != table.end()) {
        if (fm.isEmpty()) {
            table.erase(it);
            return true;
        }
        if (it->Value == fm)
            return false;
        it->Value = fm;
        return true;
    }
    if (fm.isEmpty())
        return false;
    table.push_back({tag, fm});
    return true;
}

} // namespace

QString LookUpForce(const ForceTables &forces, const QString &tag)
{
    for (const auto *table : {&forces.InputForces, &forces.OutputForces})
        for (const ForceEntry &e : *table)
            if (e.Tag == tag)
                return e.Value;
    return {};
}

bool ForcePointOf(const SymbolTable &symbols, QString &tagName)
{
    AliasWalk toBase(symbols, AliasWalkKind::Base);
    while (!tagName.contains(QLatin1String("Local:"))) {
        if (const auto next = toBase.next(tagName)) {
            tagName = *next;
            continue;
        }
        // A member or bit of an alias word (InWord.5): the alias stands for
        // its base, so the member is the same member of the base.
        const qsizetype dot = tagName.indexOf(u'.');
        if (dot <= 0)
            return false;
        const auto head = toBase.next(tagName.left(dot));
        if (!head)
            return false;
        tagName = *head + tagName.mid(dot);
    }
    return true;
}

namespace {

// The force table of a resolved point: a bit of a digital word, or an analog
// channel of slot 7 or 8; null for any other point.
std::vector<ForceEntry> *tableOf(ForceTables &forces, const QString &point)
{
    if (hasNumericLastPart(point) && !afterLast(point, u'.').trimmed().isEmpty()) {
        if (point.contains(QLatin1String("I.Data")))
            return &forces.InputForces;
        if (point.contains(QLatin1String("O.Data")))
            return &forces.OutputForces;
        return nullptr;
    }
    if (point.contains(QLatin1String("Local:7")))
        return &forces.InputForces;
    if (point.contains(QLatin1String("Local:8")))
        return &forces.OutputForces;
    return nullptr;
}

bool isDigitalWordPoint(const QString &point)
{
    return !hasNumericLastPart(point) && (point.endsWith(QLatin1String(":I.Data")) || point.endsWith(QLatin1String(":O.Data")));
}

} // namespace

bool IsForceable(const SymbolTable &symbols, QString tagName)
{
    cutScopeMark(tagName);
    if (!ForcePointOf(symbols, tagName))
        return false;
    ForceTables probe;
    return isDigitalWordPoint(tagName) || tableOf(probe, tagName) != nullptr;
}

bool UpdateForceTables(ForceTables &forces, const SymbolTable &symbols, QString &tagName, const QString &fm)
{
    if (!ForcePointOf(symbols, tagName))
        return false;
    std::vector<ForceEntry> *table = tableOf(forces, tagName);
    if (!table)
        return false;
    // Every alias of the point, and every alias of those, gets an entry of
    // its own: the value access matches forces by the text it was given, so
    // an alias left out would read and write past the force.
    bool changed = false;
    AliasWalk toAliases(symbols, AliasWalkKind::Aliases);
    std::vector<QString> reached{tagName};
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const QString n = reached[i];
        changed = setForce(*table, n, fm) || changed;
        while (const auto alias = toAliases.next(n))
            reached.push_back(*alias);
    }
    return changed;
}

void RemoveInputForce(ForceTables &forces, const QString &tagText) { removeFirst(forces.InputForces, tagText); }
void RemoveOutputForce(ForceTables &forces, const QString &tagText) { removeFirst(forces.OutputForces, tagText); }

bool AnyForcesInstalled(const ForceTables &forces)
{
    return !forces.InputForces.empty() || !forces.OutputForces.empty();
}

} // namespace varnholt
