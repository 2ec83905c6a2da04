/*
 * Rebuilds an instruction's stored routine rows in AOIRouts from the routine and rung records that
 * ProgData holds in one program. SaveRoutsAfterEdit turns a program and routine number into an
 * instruction name and hands it to SaveRouts, which has routineRows collect the new rows and then
 * splices them into the table. ProgData is a flat list in which a program row opens a block and a
 * routine row opens a run of rungs, so the position of a row decides what it belongs to. Programs
 * are counted from 1, and 0 means none.
 */
#include "simulator/ladder/model/aoiroutsave.h"

#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"

#include <algorithm>
#include <vector>

namespace varnholt {

using namespace progfield;

namespace {

const QString kPrefix = QStringLiteral("AOI_");

bool isProgramRow(const ProgRow &row) { return !row[ProgName].isEmpty(); }
bool isRoutineRow(const ProgRow &row) { return !row[RoutName].isEmpty(); }

QString lineFeeds(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The rows [first, last) of program prog's block (its routine and rung rows).
std::pair<std::size_t, std::size_t> programBlock(const Simulator &sim, int prog)
{
    const ProgTable &pd = sim.ProgData;
    int seen = 0;
    for (std::size_t i = 0; i < pd.size(); ++i) {
        // The program test comes first, so seen advances on program rows alone and equals prog at
        // the prog-th of them.
        if (!isProgramRow(pd[i]) || ++seen != prog)
            continue;
        std::size_t end = i + 1;
        while (end < pd.size() && !isProgramRow(pd[end]))
            ++end;
        return {i + 1, end};
    }
    return {0, 0};
}

// The AOIRouts rows of routines of aoi in program prog, in program order.
std::vector<AOIRoutRow> routineRows(const Simulator &sim, int prog, const QString &aoi)
{
    std::vector<AOIRoutRow> out;
    const ProgTable &pd = sim.ProgData;
    const auto [first, last] = programBlock(sim, prog);
    for (std::size_t i = first; i < last; ++i) {
        const ProgRow &r = pd[i];
        if (!isRoutineRow(r) || aoiOfRoutine(r[RoutName]) != aoi)
            continue;
        AOIRoutRow head{};
        head[routfield::Owner] = aoi;
        head[routfield::Name] = r[RoutName].mid(kPrefix.size());
        head[routfield::Type] = r[RoutType];
        head[routfield::Description] = lineFeeds(r[RoutDesc]);
        // An index is kept because the rung rows pushed below can reallocate out, which would
        // leave a reference to the heading row dangling.
        const std::size_t headAt = out.size();
        out.push_back(head);
        int rungs = 0;
        std::size_t j = i + 1;
        for (; j < last && !isRoutineRow(pd[j]); ++j) {
            const ProgRow &g = pd[j];
            bool empty = true;
            for (const QString &f : g)
                empty = empty && f.isEmpty();
            if (empty) // the table's final record is no rung
                continue;
            AOIRoutRow rung{};
            rung[routfield::RungText] = g[RungText];
            rung[routfield::RungType] = g[RungType];
            rung[routfield::RungNumber] = g[RungNumber];
            rung[routfield::RungComment] = g[RungComment];
            out.push_back(rung);
            ++rungs;
        }
        // The rungs the routine holds now, whatever the file once said.
        out[headAt][routfield::RungCount] = QString::number(rungs);
        // The loop's own ++i then lands on j, the next routine row or the end of the block, so no
        // routine is skipped.
        i = j - 1;
    }
    return out;
}

} // namespace

int programHoldingAOIRoutines(const Simulator &sim, const QString &aoi)
{
    if (aoi.isEmpty())
        return 0;
    const ProgTable &pd = sim.ProgData;
    int prog = 0, first = 0;
    const int current = std::max(sim.Routines.Organizer.CurrentProg, 1);
    for (std::size_t i = 0; i < pd.size(); ++i) {
        if (isProgramRow(pd[i]))
            ++prog;
        else if (isRoutineRow(pd[i]) && prog > 0 && aoiOfRoutine(pd[i][RoutName]) == aoi) {
            // The current program wins at once even if an earlier one matched; otherwise the scan
            // goes on, since the current program may still follow.
            if (prog == current)
                return prog;
            if (first == 0)
                first = prog;
        }
    }
    return first;
}

bool SaveRouts(Simulator &sim, int prog, const QString &aoi)
{
    if (aoi.isEmpty() || prog < 1)
        return false;
    std::vector<AOIRoutRow> fresh = routineRows(sim, prog, aoi);
    if (fresh.empty())
        return false;
    AOIRoutTable &table = sim.Types.AOIRouts;
    if (table.empty())
        table.push_back(AOIRoutRow{});
    const std::vector<std::size_t> old = table.rowsOf(aoi);
    AOIRoutTable next;
    next.assign(table.begin(), table.begin() + std::ptrdiff_t(old.empty() ? table.dataEnd() : old.front()));
    next.insert(next.end(), fresh.begin(), fresh.end());
    const std::size_t resume = old.empty() ? table.dataEnd() : old.front();
    // Rows of other instructions keep their order. With old rows 3, 4 and 6 and dataEnd 9, rows 0
    // to 2 are copied, the fresh rows follow, then 5, 7 and 8; looking each index up in old allows
    // for gaps.
    for (std::size_t i = resume; i < table.dataEnd(); ++i)
        if (std::find(old.begin(), old.end(), i) == old.end())
            next.push_back(table[i]);
    next.push_back(AOIRoutRow{});
    table = std::move(next);
    return true;
}

void SaveRoutsAfterEdit(Simulator &sim, int prog, int rout)
{
    const QString aoi = aoiOfRoutine(RoutName4No(sim, prog, rout));
    if (!aoi.isEmpty())
        (void)SaveRouts(sim, prog, aoi);
}

} // namespace varnholt
