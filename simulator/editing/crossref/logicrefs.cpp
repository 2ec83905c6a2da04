/*
 * Widens one tag name to its base tag and aliases, then walks the program table once for each of
 * those names and collects the instructions that name it. Rows that hold a program or routine name
 * set the context under which the rung rows after them are reported, so the order of ProgData
 * matters. Results come out grouped by searched name, not by rung.
 */
#include "simulator/editing/crossref/logicrefs.h"

#include "simulator/editing/crossref/refscan.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

namespace varnholt::crossref {

namespace {

using namespace progfield;

// The routine the walk of ProgData is in.
struct Routine {
    QString owner, name, shown;
    bool searched = false;
};

// A routine of an Add-On Instruction ("AOI_Pump_Ctl_Logic": instruction
// Pump_Ctl, shown as Logic) is searched in that instruction's scope only;
// a program's routine in every scope. A name with no "_" after "AOI_" is a
// program's own routine of that name.
Routine routineOf(const QString &program, const QString &name, const QString &scopeName)
{
    static const QString kAOI = QStringLiteral("AOI_");
    const qsizetype last = name.lastIndexOf(u'_');
    // In "AOI_Main" the last "_" is at 3, inside the prefix, so it stays a program's routine.
    // Beyond 4 there is at least one character left for the instruction's name.
    if (name.startsWith(kAOI) && last > kAOI.size()) {
        const QString aoi = name.mid(kAOI.size(), last - kAOI.size());
        return {aoi, name, name.mid(last + 1), aoi == scopeName};
    }
    return {program, name, name, true};
}

} // namespace

QStringList namesToSearch(const SymbolTable &symbols, const QString &name)
{
    QStringList names{name};
    const QString base = FindBaseTag(symbols, name);
    if (!base.isEmpty() && !names.contains(base))
        names << base;
    for (int i = 1; i < symbols.size(); ++i) {
        const QString alias = ListSymbols(symbols, base, i);
        if (!alias.isEmpty() && !names.contains(alias))
            names << alias;
    }
    return names;
}

LogicSearch FillTagRefs(const Simulator &sim, const QString &name, const QString &scopeName)
{
    LogicSearch out;
    out.container = scopeName.trimmed();
    if (name.trimmed().isEmpty())
        return out;
    for (const QString &searched : namesToSearch(sim.Tags.Symbols, name.trimmed())) {
        QString program;
        Routine routine;
        for (const ProgRow &row : sim.ProgData) {
            // Tested before the rung text: a row with a routine name only changes the context and
            // is never scanned.
            if (!row[RoutName].isEmpty()) {
                routine = routineOf(program, row[RoutName], out.container);
                continue;
            }
            if (row[RungText].isEmpty()) {
                if (!row[ProgName].isEmpty())
                    program = row[ProgName];
                continue;
            }
            if (!routine.searched)
                continue;
            const int rung = row[RungNumber].toInt();
            const auto hits = scanRung(row[RungText], searched);
            // No value means an unreadable rung, while an empty list means no match. Readability
            // does not depend on the searched name, so such a rung already ends the pass for the
            // first name.
            if (!hits) {
                out.stoppedAt = QStringLiteral("%1 - %2, rung %3").arg(routine.owner, routine.shown).arg(rung);
                return out;
            }
            for (const RungHit &hit : *hits) {
                const QString base = FindBaseTag(sim.Tags.Symbols, hit.operand);
                out.rows.push_back({hit.mnemonic, routine.owner, program, routine.name, routine.shown, rung, hit.operand,
                                    base != hit.operand ? base : QString(), hit.destructive});
            }
        }
    }
    return out;
}

} // namespace varnholt::crossref
