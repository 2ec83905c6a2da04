/*
 * Turns the flat rows of the program table into lists indexed by program and routine number, and
 * answers name and number look-ups from those lists alone. The look-ups never read the rows, so
 * NumberRouts must run after a change to ProgData before their answers can be relied on. Numbers
 * start at 1, and slot 0 of each list is a filler.
 */
#include "simulator/ladder/model/routinetables.h"

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt {

void NumberRouts(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    // The fillers in slot 0 let a program or routine number serve directly as an index.
    lad.ProgNames.assign(1, QString());
    lad.RoutNames.assign(1, {QString()});
    lad.RoutCounts.assign(1, 0);
    lad.RungCounts.assign(1, {0});
    lad.ProgCount = 0;
    lad.MostRungs = 0;
    int rout = 0;
    int rung = 0;
    for (const ProgRow &row : sim.ProgData) {
        if (!row[progfield::ProgName].isEmpty()) {
            ++lad.ProgCount;
            lad.ProgNames.push_back(row[progfield::ProgName]);
            lad.RoutNames.push_back({QString()});
            lad.RoutCounts.push_back(0);
            lad.RungCounts.push_back({0});
            rout = 0;
            rung = 0;
        }
        // The three tests are independent, so one row may open a program, open a routine and count
        // as a rung. A routine row before the first program is ignored.
        if (!row[progfield::RoutName].isEmpty() && lad.ProgCount > 0) {
            ++rout;
            rung = 0;
            lad.RoutNames.back().push_back(row[progfield::RoutName]);
            lad.RungCounts.back().push_back(0);
            lad.RoutCounts.back() = rout;
            lad.MaxRoutNo = std::max(lad.MaxRoutNo, rout);
        }
        // Counts filled fields and does not read the number in them. A program with routine A of
        // two rungs and B of one gets RungCounts {0, 2, 1}.
        if (!row[progfield::RungNumber].isEmpty() && rout > 0) {
            ++rung;
            lad.RungCounts.back()[std::size_t(rout)] = rung;
            lad.MostRungs = std::max(lad.MostRungs, rung);
        }
    }
    // One more than the longest routine's count: 12 rungs give 13, and a table without rungs gives
    // 1.
    lad.MostRungs += 1;

    OrganizerPick &org = lad.Organizer;
    for (int i = 1; i <= lad.ProgCount; ++i) {
        if (lad.ProgNames[std::size_t(i)] == org.LatestProg) {
            lad.ProgNo = i;
            org.CurrentProg = i;
        }
    }
    // When LatestProg matches no program, ProgNo keeps its earlier value, which may lie beyond a
    // table that has shrunk; this test guards the index.
    if (lad.ProgNo >= 1 && lad.ProgNo <= lad.ProgCount) {
        const auto &names = lad.RoutNames[std::size_t(lad.ProgNo)];
        for (int j = 1; j < int(names.size()); ++j) {
            if (names[std::size_t(j)] == org.LatestRout) {
                lad.RoutNo = j;
                org.CurrentRout = j;
                break;
            }
        }
    }
}

int RoutNo4Name(const Simulator &sim, int progNum, const QString &routName)
{
    const LadderState &lad = sim.Routines;
    if (progNum <= 0 || routName.isEmpty() || progNum >= int(lad.RoutNames.size()))
        return 0;
    const auto &names = lad.RoutNames[std::size_t(progNum)];
    for (int i = 1; i < int(names.size()); ++i)
        if (names[std::size_t(i)] == routName)
            return i;
    return 0;
}

QString ProgName4No(const Simulator &sim, int progNum)
{
    const auto &names = sim.Routines.ProgNames;
    return progNum >= 0 && progNum < int(names.size()) ? names[std::size_t(progNum)] : QString();
}

QString RoutName4No(const Simulator &sim, int progNum, int routNum)
{
    const LadderState &lad = sim.Routines;
    if (routNum < 0 || routNum > lad.MaxRoutNo || progNum < 0 || progNum >= int(lad.RoutNames.size()))
        return QString();
    const auto &names = lad.RoutNames[std::size_t(progNum)];
    // MaxRoutNo spans all programs, so a number within it can still exceed this program's own
    // list.
    return routNum < int(names.size()) ? names[std::size_t(routNum)] : QString();
}

QString LookUpPN4(Simulator &sim)
{
    OrganizerPick &org = sim.Routines.Organizer;
    // The default is stored in the organizer, not just used for this answer.
    if (org.CurrentProg == 0)
        org.CurrentProg = 1;
    return ProgName4No(sim, org.CurrentProg);
}

} // namespace varnholt
