#include "simulator/ladder/model/aoirecords.h"

#include "simulator/ladder/model/aoiroutsave.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"

#include <QSet>

#include <algorithm>

namespace varnholt {

namespace {

using namespace progfield;

const QString kRecordPrefix = QStringLiteral("AOI_");

} // namespace

bool isAOIRoutineRecord(const Simulator &sim, const QString &routineName)
{
    if (!routineName.startsWith(kRecordPrefix))
        return false;
    const QString name = routineName.mid(kRecordPrefix.size());
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    for (std::size_t i = 1; i < routs.size(); ++i)
        if (!routs[i][routfield::Name].isEmpty() && routs[i][routfield::Name] == name)
            return true;
    return false;
}

bool UpdateAOIRoutsFromProgAttrs(Simulator &sim, const QString &programName, const QString &routineName)
{
    if (!isAOIRoutineRecord(sim, routineName))
        return false;
    const ProgTable &prog = sim.ProgData;
    int number = 0;
    for (std::size_t p = 0; p < prog.size(); ++p) {
        if (prog[p][ProgName].isEmpty())
            continue;
        ++number;
        if (prog[p][ProgName].compare(programName, Qt::CaseInsensitive) != 0)
            continue;
        // The record must stand in that program's block, spelled exactly.
        for (std::size_t r = p + 1; r < prog.size() && prog[r][ProgName].isEmpty(); ++r)
            if (prog[r][RoutName] == routineName)
                return SaveRouts(sim, number, aoiOfRoutine(routineName));
        return false;
    }
    return false;
}

bool AddAOIRoutineRecords(Simulator &sim, const QString &aoi)
{
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    const auto isHeader = [](const AOIRoutRow &row) {
        return !row[routfield::Owner].isEmpty() || !row[routfield::Name].isEmpty();
    };
    QSet<QString> present;
    for (const ProgRow &row : sim.ProgData)
        if (!row[RoutName].isEmpty())
            present.insert(row[RoutName]);
    std::vector<ProgRow> rows;
    for (std::size_t h = 1; h < routs.size() && !aoi.isEmpty(); ++h) {
        if (routs[h][routfield::Owner] != aoi || routs[h][routfield::Name].isEmpty()
            || present.contains(kRecordPrefix + routs[h][routfield::Name]))
            continue;
        ProgRow routine{};
        routine[RoutName] = kRecordPrefix + routs[h][routfield::Name];
        routine[RoutType] = routs[h][routfield::Type];
        routine[RoutDesc] = routs[h][routfield::Description];
        const std::size_t at = rows.size();
        rows.push_back(routine);
        int rungs = 0;
        for (std::size_t r = h + 1; r < routs.size() && !isHeader(routs[r]); ++r) {
            ProgRow rung{};
            rung[RungText] = routs[r][routfield::RungText];
            rung[RungType] = routs[r][routfield::RungType];
            rung[RungNumber] = routs[r][routfield::RungNumber].isEmpty() ? QString::number(rungs)
                                                                         : routs[r][routfield::RungNumber];
            rung[RungComment] = routs[r][routfield::RungComment];
            rows.push_back(std::move(rung));
            ++rungs;
        }
        if (rungs)
            rows[at][RungCount] = QString::number(rungs);
    }
    if (rows.empty())
        return false;
    // The end of the host program's rows; the table's final empty row
    // belongs to no program.
    const QString host = LookUpPN4(sim);
    ProgTable &prog = sim.ProgData;
    std::size_t start = prog.size();
    for (std::size_t i = 0; i < prog.size() && start == prog.size(); ++i)
        if (!host.isEmpty() && prog[i][ProgName].compare(host, Qt::CaseInsensitive) == 0)
            start = i;
    if (start == prog.size())
        return false;
    std::size_t end = start + 1;
    while (end < prog.size() && prog[end][ProgName].isEmpty())
        ++end;
    const auto blank = [](const ProgRow &row) {
        return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
    };
    if (end == prog.size() && end > start + 1 && blank(prog[end - 1]))
        --end;
    prog.insert(prog.begin() + std::ptrdiff_t(end), rows.begin(), rows.end());
    LadderState &lad = sim.Routines;
    const QString shown = RoutName4No(sim, lad.ProgNo, lad.RoutNo);
    LoadLADS(sim);
    if (!shown.isEmpty())
        lad.RoutNo = RoutNo4Name(sim, lad.ProgNo, shown);
    sim.FileChgd = true;
    return true;
}

bool RemoveRoutineRecords(ProgTable &prog, std::size_t from, std::size_t to,
                          const std::function<bool(const QString &)> &isRecord)
{
    to = std::min(to, prog.size());
    std::size_t out = from, i = from;
    bool removed = false;
    while (i < to) {
        if (prog[i][ProgName].isEmpty() && !prog[i][RoutName].isEmpty() && isRecord(prog[i][RoutName])) {
            removed = true;
            ++i;
            while (i + 1 < prog.size() && prog[i][ProgName].isEmpty() && prog[i][RoutName].isEmpty())
                ++i;
            continue;
        }
        if (out != i)
            prog[out] = std::move(prog[i]);
        ++out, ++i;
    }
    while (i < prog.size())
        prog[out++] = std::move(prog[i++]);
    prog.resize(out);
    return removed;
}

bool RemoveAOIRouts(Simulator &sim, const QString &aoi)
{
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    QSet<QString> names;
    for (std::size_t h = 1; h < routs.size() && !aoi.isEmpty(); ++h)
        if (routs[h][routfield::Owner] == aoi && !routs[h][routfield::Name].isEmpty())
            names.insert(kRecordPrefix + routs[h][routfield::Name]);
    if (names.isEmpty())
        return false;
    LadderState &lad = sim.Routines;
    const QString shown = RoutName4No(sim, lad.ProgNo, lad.RoutNo);
    const bool onView = names.contains(shown);

    if (!RemoveRoutineRecords(sim.ProgData, 0, sim.ProgData.size(),
                              [&names](const QString &name) { return names.contains(name); }))
        return false;
    if (const std::optional<LadderSnapshot> &undo = sim.Edits.UndoSnapshot;
        undo && std::any_of(undo->ProgData.begin(), undo->ProgData.end(),
                            [&names](const ProgRow &row) { return names.contains(row[RoutName]); }))
        sim.Edits.UndoSnapshot.reset();

    LoadLADS(sim);
    sim.FileChgd = true;
    OrganizerPick &pick = lad.Organizer;
    if (onView) {
        lad.RoutNo = std::min(lad.RoutNo, lad.LADS.routineCount(lad.ProgNo));
        pick.CurrentRout = lad.RoutNo;
        sim.ProgTagsVisible = kControllerScope;
        if (lad.Views)
            lad.Views->ShowMonitorTags();
        return true;
    }
    // The routine on view keeps its place, which the removal may have moved.
    lad.RoutNo = RoutNo4Name(sim, lad.ProgNo, shown);
    if (!pick.LatestRout.isEmpty())
        pick.CurrentRout = RoutNo4Name(sim, pick.CurrentProg, pick.LatestRout);
    return true;
}

} // namespace varnholt
