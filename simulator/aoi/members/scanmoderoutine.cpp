#include "simulator/aoi/members/scanmoderoutine.h"

#include "simulator/aoi/defsession.h"
#include "simulator/aoi/scanmoderouts.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt::aoi {

namespace {

bool emptyRow(const auto &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
}

bool sortsBefore(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

// Where the new routine goes among the routine rows [first, end): before the
// first routine (in table order) whose name sorts after name; else at end.
template <typename Table>
std::size_t namePlace(const Table &t, std::size_t first, std::size_t end, std::size_t nameField, const QString &name)
{
    for (std::size_t i = first; i < end; ++i)
        if (!t[i][nameField].isEmpty() && sortsBefore(name, t[i][nameField]))
            return i;
    return end;
}

} // namespace

QStringList scanModeRoutineTypes()
{
    return {QStringLiteral("Ladder Diagram"), QStringLiteral("Function Block Diagram"),
            QStringLiteral("Structured Text")};
}

ScanModeResult AddScanModeRoutine(Simulator &sim, const ScanModeRequest &rq)
{
    ScanModeResult result;
    const auto mode = std::find_if(kScanModes.begin(), kScanModes.end(),
                                   [&](const char *m) { return rq.mode == QLatin1String(m); });
    if (mode == kScanModes.end()) {
        result.message = QStringLiteral("'%1' is no scan mode of an instruction.").arg(rq.mode);
        return result;
    }
    AOIDefnTable &defns = sim.Types.AOIDefns;
    std::size_t defn = 0;
    for (std::size_t i = 1; i < defns.size() && !defn; ++i)
        if (!rq.aoi.isEmpty() && defns[i][defnfield::Name] == rq.aoi)
            defn = i;
    if (!defn) {
        result.message = QStringLiteral("The instruction '%1' does not exist.").arg(rq.aoi);
        return result;
    }
    const QString progName = scanModeRoutine(rq.aoi, rq.mode);
    const QString aoiName = rq.aoi + u'_' + rq.mode;
    result.routine = progName;

    ProgTable &prog = sim.ProgData;
    const QString program = LookUpPN4(sim);
    std::size_t progRow = 0;
    bool found = false;
    for (std::size_t i = 0; i < prog.size() && !found; ++i)
        if (!program.isEmpty() && prog[i][progfield::ProgName].compare(program, Qt::CaseInsensitive) == 0)
            progRow = i, found = true;
    if (!found) {
        result.message = QStringLiteral("The %1 routine can't be added: the program '%2' was not found.")
                             .arg(rq.mode, program);
        return result;
    }
    std::size_t blockEnd = progRow + 1; // one past the block
    while (blockEnd < prog.size() && prog[blockEnd][progfield::ProgName].isEmpty())
        ++blockEnd;
    if (blockEnd == prog.size() && blockEnd > progRow + 1 && emptyRow(prog.back()))
        --blockEnd;
    for (std::size_t i = 1; i < prog.size(); ++i)
        if (prog[i][progfield::RoutName].compare(progName, Qt::CaseInsensitive) == 0) {
            result.message = QStringLiteral("The instruction '%1' already has a %2 routine.").arg(rq.aoi, rq.mode);
            return result;
        }
    AOIRoutTable &routs = sim.Types.AOIRouts;
    for (std::size_t i = 1; i < routs.size(); ++i)
        if (routs[i][routfield::Owner] == rq.aoi
            && routs[i][routfield::Name].compare(aoiName, Qt::CaseInsensitive) == 0) {
            result.message = QStringLiteral("The instruction '%1' already has a %2 routine.").arg(rq.aoi, rq.mode);
            return result;
        }

    QString description = rq.description;
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    const std::size_t at = namePlace(prog, progRow + 1, blockEnd, 10, progName);
    ProgRow routine{}, rung{};
    routine[progfield::RoutName] = progName, routine[progfield::RoutType] = QStringLiteral("RLL"),
    routine[progfield::RoutDesc] = description, routine[progfield::RungCount] = QStringLiteral("1");
    rung[progfield::RungText] = QStringLiteral(";"), rung[progfield::RungType] = QStringLiteral("N"),
    rung[progfield::RungNumber] = QStringLiteral("0");
    prog.insert(prog.begin() + static_cast<std::ptrdiff_t>(at), {routine, rung});
    ++sim.Routines.MaxRoutNo;

    // The instruction's rows of AOIRouts: from its first row to the next row
    // of another instruction; a spare row at the end belongs to none.
    std::size_t first = 1;
    while (first < routs.size() && routs[first][routfield::Owner] != rq.aoi)
        ++first;
    std::size_t end = first;
    if (first < routs.size()) {
        end = first + 1;
        while (end < routs.size() && (routs[end][routfield::Owner].isEmpty() || routs[end][routfield::Owner] == rq.aoi))
            ++end;
        if (end == routs.size() && emptyRow(routs.back()))
            --end;
    } else {
        first = end = std::min<std::size_t>(1, routs.size());
    }
    const std::size_t place = namePlace(routs, first, end, 1, aoiName);
    AOIRoutRow head{}, step{};
    head[routfield::Owner] = rq.aoi, head[routfield::Name] = aoiName, head[routfield::Type] = QStringLiteral("RLL"),
    head[routfield::RungCount] = QStringLiteral("1"), head[routfield::Description] = description;
    step[routfield::RungText] = QStringLiteral(";"), step[routfield::RungType] = QStringLiteral("N"),
    step[routfield::RungNumber] = QStringLiteral("0");
    routs.insert(routs.begin() + static_cast<std::ptrdiff_t>(place), {head, step});

    defns[defn][5 + std::size_t(mode - kScanModes.begin())] = QStringLiteral("true");
    sim.FileChgd = true;
    // The element grid from ProgData, before the organizer lists the routine
    // and the ladder opens it.
    LoadLADS(sim);
    result.created = true;
    return result;
}

} // namespace varnholt::aoi
