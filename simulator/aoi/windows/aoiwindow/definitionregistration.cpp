#include "simulator/aoi/windows/aoiwindow/definitionregistration.h"

#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoidialogs/aoichangedialog.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/aoi/windows/aoimemberdialogs/frmnewsm.h"
#include "simulator/aoi/windows/aoiwindow/aoieditmenu.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/state/windows/windowkit/featureregistry.h"

#include <QTimer>

namespace varnholt {

namespace {

// A routine of the instruction on AOIDefns row opened in the ladder: a
// routine of the current program, with the data-context selector of the
// instruction beside it.
void openInstructionRoutine(FeatureContext &context, std::size_t aoiRow, const QString &routine)
{
    LadderState &lad = context.sim.Routines;
    OrganizerPick &pick = lad.Organizer;
    pick.LatestRout = routine;
    pick.CurrentRout = RoutNo4Name(context.sim, pick.CurrentProg, routine);
    lad.RoutNo = pick.CurrentRout;
    context.window.openPickedRoutine();
    MakeAOIList(context.sim, int(aoiRow));
}

aoi::DefinitionWindowHooks definitionHooks(FeatureContext &context)
{
    Simulator &sim = context.sim;
    platform::FormRegistry &forms = context.forms;
    FeatureWindow &window = context.window;
    aoi::DefinitionWindowHooks hooks;
    hooks.focusLadder = [&window] { window.focusLadder(); };
    hooks.openLogic = [&context](std::size_t aoiRow, const QString &name) {
        // The instruction's Logic routine is a routine of the current
        // program named "AOI_" + name + "_Logic".
        openInstructionRoutine(context, aoiRow, QStringLiteral("AOI_") + name + QStringLiteral("_Logic"));
    };
    hooks.openRoutine = [&context](std::size_t aoiRow, const QString &routine) {
        openInstructionRoutine(context, aoiRow, routine);
    };
    hooks.newScanMode = [&context, &sim, &forms, &window](const QString &aoiName, const QString &mode) {
        const aoi::NewScanModeOutcome made =
            aoi::showNewScanMode(sim, aoiName, mode, forms.find(QStringLiteral("frmAOID")));
        if (!made.created)
            return aoi::NewScanModeMade::Nothing;
        window.emptyOrganizer();
        sim.Lifecycle.JustStarted = true;
        window.refillOrganizer();
        // The whole tree opens, so the new routine shows among the program's.
        window.expandWholeOrganizer();
        if (made.openRoutine) {
            // After the definition window's handler has returned: closing it
            // asks about the student's unapplied edits only, and a Cancel
            // keeps it open, edits and all.
            QTimer::singleShot(0, &context.mainWindow, [&context, aoiName, routine = made.routine] {
                platform::FormRegistry &forms = context.forms;
                if (forms.isLoaded(QStringLiteral("frmAOID"))
                    && !forms.unload(QStringLiteral("frmAOID"), platform::UnloadReason::ControlMenu))
                    return;
                const auto &defns = context.sim.Types.AOIDefns;
                for (std::size_t i = 1; i < defns.size(); ++i)
                    if (defns[i][defnfield::Name] == aoiName) {
                        openInstructionRoutine(context, i, routine);
                        break;
                    }
            });
            return aoi::NewScanModeMade::MadeToOpen;
        }
        return aoi::NewScanModeMade::Made;
    };
    hooks.routineRemoved = [&sim, &window](const aoi::ScanModeRemoval &removal) {
        window.emptyOrganizer();
        window.refillOrganizer();
        // The whole tree opens so the student sees the instruction's routines
        // that are left; the routine numbers follow the removed rows.
        window.expandWholeOrganizer();
        NumberRouts(sim);
        if (removal.wasOpen) {
            window.openPickedRoutine();
            window.redrawLadder();
        }
    };
    hooks.applyViews.confirmChange = [&sim, &forms](const QString &name) {
        AOIChangeFlags flags;
        ShowAOIChange(sim, name, flags, forms.find(QStringLiteral("frmAOID")));
        return flags;
    };
    hooks.applyViews.viewsAfterApply = [&sim, &forms, &window](const QString &name) {
        // The organizer refill also rebuilds the tag view shown.
        sim.COTree.Skip4FileNew = true;
        window.emptyOrganizer();
        window.refillOrganizer();
        window.redrawLadder();
        // A view that showed another definition now shows the applied one.
        window.showInstructionViewsAgain(name);
        (void)reshowMemberProperties(forms, sim, name);
        window.reselectLadderStart();
    };
    hooks.applyViews.openCrossRef = [&window](const QString &name) { window.showInstructionCrossReference(name); };
    hooks.editMenuState = aoiEditMenuHook(forms, window);
    hooks.crossReference = [&window](const QString &aoiName, const QString &name) {
        window.showMemberCrossReference(aoiName, name);
    };
    hooks.goTo = [&window](const QString &aoiName, const QString &name) { window.showMemberGoTo(aoiName, name); };
    return hooks;
}

} // namespace

void registerAOIDefinitionWindow(FeatureContext &context)
{
    context.registry.addOpener(openkind::AOIDefinition, [&context](const OpenRequest &request) {
        // A request names the instruction by its row, its own name or, for
        // one of its routines, its program.
        const auto &defns = context.sim.Types.AOIDefns;
        std::size_t row = request.row > 0 ? std::size_t(request.row) : 0;
        for (std::size_t i = 1; row == 0 && i < defns.size(); ++i) {
            const QString &name = defns[i][defnfield::Name];
            if (!name.isEmpty() && (name == request.name || name == request.scope))
                row = i;
        }
        if (row == 0)
            return;
        context.window.setHourglass(true);
        aoi::frmAOID &window =
            aoi::showAOIDefinition(context.forms, context.sim, &context.mainWindow, row, definitionHooks(context));
        if (request.newDefinition)
            window.setChanged(true, true);
        context.window.setHourglass(false);
    });
}

} // namespace varnholt
