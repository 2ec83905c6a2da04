#include "simulator/app/organizer/openrout.h"

#include "platform/clock/wait.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/app/organizer/nodeclick.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"

namespace varnholt {

QString AOIName4Rout(const QString &routName)
{
    if (!routName.startsWith(u"AOI_"))
        return QString();
    const qsizetype end = routName.lastIndexOf(u'_');
    if (end <= 4)
        return QString();
    return routName.mid(4, end - 4);
}

QString routineTabCaption(const QString &routine, const QString &program)
{
    const QString aoi = AOIName4Rout(routine);
    if (aoi.isEmpty())
        return routine + QStringLiteral(" - ") + program;
    return routine.mid(4 + aoi.size() + 1) + QStringLiteral(" - ") + aoi;
}

int AOIRow4Name(const Simulator &sim, const QString &aoiName)
{
    if (aoiName.isEmpty())
        return 0;
    const auto &defns = sim.Types.AOIDefns;
    for (std::size_t row = 1; row < defns.size(); ++row)
        if (defns[row][defnfield::Name] == aoiName)
            return int(row);
    return 0;
}

const QStringList &ladderEditItems()
{
    static const QStringList items = {
        QStringLiteral("&Delete Ladder Element                Del"),
        QStringLiteral("&Add Ladder Element                   Alt+Ins"),
        QStringLiteral("&Edit Ladder Element"),
        QStringLiteral("I&mport Rungs..."),
        QStringLiteral("E&xport Rungs..."),
        QStringLiteral("-"),
        QStringLiteral("Save Instruction Defaults"),
        QStringLiteral("Clear Instruction Defaults"),
        QStringLiteral("Clear All Instruction Defaults"),
        QStringLiteral("-"),
        QStringLiteral("&Select All                                     Ctrl+A"),
        QStringLiteral("-"),
        QStringLiteral("Pr&operties                                   Alt+Enter"),
        QStringLiteral("Co&ntroller Properties"),
    };
    return items;
}

void WaitTicks()
{
    platform::waitMs(100);
}

void OpenRout(Simulator &sim, RoutineWindow &window)
{
    OrganizerPick &pick = sim.Routines.Organizer;
    window.closeLadderPanes();
    window.showDataContext(0);
    window.showLadderMode(routineTabCaption(pick.LatestRout, pick.LatestProg));
    sim.Routines.ProgNo = pick.CurrentProg;
    sim.Routines.RoutNo = pick.CurrentRout;
    const int aoiRow = AOIRow4Name(sim, AOIName4Rout(RoutName4No(sim, pick.CurrentProg, pick.CurrentRout)));
    // An instruction the project does not define leaves the selector hidden.
    if (aoiRow > 0)
        window.showDataContext(aoiRow);
    sim.LadderView.ClearSel = true;
    sim.ProgTagsVisible = pick.LatestProg;
    SetLatestProgDesc(sim, pick.LatestProg);
    // The waits let the window settle (and the viewer timer run) between the
    // switch of the work area, its layout and the first selection.
    WaitTicks();
    window.drawRoutine();
    window.setEditMenu(ladderEditItems());
    window.pushIOPanelInputs();
    WaitTicks();
    window.selectTopLeft();
}

} // namespace varnholt
