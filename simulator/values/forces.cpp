#include "simulator/values/forces.h"

#include "simulator/state/tagvalues.h"
#include "simulator/values/bits.h"
#include "simulator/values/pathparts.h"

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

void setForce(std::vector<ForceEntry> &table, const QString &tag, const QString &fm)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const ForceEntry &e) { return e.Tag == tag; });
    if (it != table.end()) {
        if (fm.isEmpty())
            table.erase(it);
        else
            it->Value = fm;
    } else if (!fm.isEmpty()) {
        table.push_back({tag, fm});
    }
}

int firstWithBase(const SymbolTable &symbols, const QString &alias)
{
    for (int i : symbols.byAlias(alias))
        if (!symbols[i].BaseTag.isEmpty())
            return i;
    return -1;
}

int firstAliasOf(const SymbolTable &symbols, const QString &base)
{
    for (int i : symbols.byBase(base))
        if (!symbols[i].AliasName.isEmpty())
            return i;
    return -1;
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

void UpdateForceTables(ForceTables &forces, const SymbolTable &symbols, QString &tagName, const QString &fm)
{
    // Both walks visit each name at most once, so a cycle in the alias table
    // ends them.
    std::vector<QString> seen;
    const auto visited = [&](const QString &name) {
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return true;
        seen.push_back(name);
        return false;
    };
    while (!tagName.contains(QLatin1String("Local:"))) {
        const int e = firstWithBase(symbols, tagName);
        if (e < 0 || visited(tagName))
            return;
        tagName = symbols[e].BaseTag;
    }
    std::vector<ForceEntry> *table = nullptr;
    if (hasNumericLastPart(tagName) && !afterLast(tagName, u'.').trimmed().isEmpty()) {
        if (tagName.contains(QLatin1String("I.Data")))
            table = &forces.InputForces;
        else if (tagName.contains(QLatin1String("O.Data")))
            table = &forces.OutputForces;
    } else if (tagName.contains(QLatin1String("Local:7"))) {
        table = &forces.InputForces;
    } else if (tagName.contains(QLatin1String("Local:8"))) {
        table = &forces.OutputForces;
    }
    seen.clear();
    QString n = tagName;
    while (!visited(n)) {
        if (table)
            setForce(*table, n, fm);
        const int e = firstAliasOf(symbols, n);
        if (e < 0)
            return;
        n = symbols[e].AliasName;
    }
}

void RemoveInputForce(ForceTables &forces, const QString &tagText) { removeFirst(forces.InputForces, tagText); }
void RemoveOutputForce(ForceTables &forces, const QString &tagText) { removeFirst(forces.OutputForces, tagText); }

bool AnyForcesInstalled(const ForceTables &forces)
{
    return !forces.InputForces.empty() || !forces.OutputForces.empty();
}

} // namespace varnholt
