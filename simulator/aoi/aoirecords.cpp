#include "simulator/aoi/aoirecords.h"
#include "simulator/state/tablefields.h"

#include "simulator/aoi/newaoi.h"
#include "simulator/ladder/model/aoirecords.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/state/simulator.h"

#include <vector>

namespace varnholt::aoi {

namespace {

using namespace progfield;


bool isHeader(const AOIRoutRow &row) { return !row[routfield::Owner].isEmpty() || !row[routfield::Name].isEmpty(); }

std::size_t programRow(const ProgTable &prog, const QString &name)
{
    for (std::size_t i = 0; i < prog.size(); ++i)
        if (!prog[i][ProgName].isEmpty() && prog[i][ProgName].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return prog.size();
}

// The records in the block of the program at row p, with their rung rows.
void removeRecords(Simulator &sim, std::size_t p)
{
    ProgTable &prog = sim.ProgData;
    std::size_t end = p + 1;
    while (end < prog.size() && prog[end][ProgName].isEmpty())
        ++end;
    (void)RemoveRoutineRecords(prog, p + 1, end, [&sim](const QString &name) { return isAOIRoutineRecord(sim, name); });
}

// The routine and rung rows of every AOIRouts routine, in table order. A
// rung row without a number is a rung all the same.
// Each rung shows the defaults its timers, counters and controls start
// from where the definition's rung leaves their operands "?"; an
// instruction short of its operands ends that fill, and the rungs after it
// come as the definition holds them.
std::vector<ProgRow> recordRows(const TypeTables &types)
{
    const AOIRoutTable &routs = types.AOIRouts;
    std::vector<ProgRow> rows;
    bool filling = true;
    const std::size_t end = routs.dataEnd();
    for (std::size_t h = 1; h < end; ++h) {
        if (!isHeader(routs[h]))
            continue;
        ProgRow routine{};
        routine[RoutName] = QStringLiteral("AOI_") + routs[h][routfield::Name];
        routine[RoutType] = routs[h][routfield::Type];
        routine[RoutDesc] = routs[h][routfield::Description];
        const std::size_t at = rows.size();
        rows.push_back(routine);
        int rungs = 0;
        for (std::size_t r = h + 1; r < end && !isHeader(routs[r]); ++r) {
            ProgRow rung{};
            rung[RungText] = routs[r][routfield::RungText];
            if (filling && !rung[RungText].isEmpty()) {
                const RungFill f = fillRung(types, routs[h][routfield::Owner], rung[RungText]);
                rung[RungText] = f.text;
                filling = !f.stopped;
            }
            rung[RungType] = routs[r][routfield::RungType];
            rung[RungNumber] = routs[r][routfield::RungNumber].isEmpty() ? QString::number(rungs) : routs[r][routfield::RungNumber];
            rung[RungComment] = routs[r][routfield::RungComment];
            rows.push_back(std::move(rung));
            ++rungs;
        }
        if (rungs) // a routine without rungs keeps an empty count
            rows[at][RungCount] = QString::number(rungs);
    }
    return rows;
}

} // namespace

bool AddAOIRouts(Simulator &sim)
{
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    if (!routs.hasItems())
        return false;
    NumberRouts(sim); // the program names of the tables just read
    const QString host = LookUpPN4(sim);
    const std::size_t p = programRow(sim.ProgData, host);
    if (host.isEmpty() || p == sim.ProgData.size())
        return false;
    removeRecords(sim, p);
    const std::optional<std::size_t> place = AOIRoutinePlace(sim.ProgData, host, routs[1][routfield::Name]);
    if (!place)
        return false;
    const std::vector<ProgRow> rows = recordRows(sim.Types);
    sim.ProgData.insert(sim.ProgData.begin() + std::ptrdiff_t(*place), rows.begin(), rows.end());
    NumberRouts(sim);
    return true;
}

} // namespace varnholt::aoi
