/*
 * Carries out the work two tag tabs share, reaching the main window only through AOITabWiringHost.
 * Forms are looked up and unloaded by name in the host's registry, so no pane pointer is kept
 * here. Menu commands pass two stages: sharedRowCommandShown says whether a command is wired, and
 * runSharedRowCommand then hands the row to the host, the member dialogs or the trend hook. The
 * functions keep no state between calls, except the inside flag held by each connection that
 * watchPaneFocus makes.
 */
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"

#include <QApplication>

namespace varnholt {

void unloadAOITabPane(AOITabWiringHost &host, const QString &formName)
{
    platform::FormRegistry &forms = host.forms();
    (void)forms.unload(formName);
    forms.deleteUnloaded();
}

void unloadOtherAOITabPanes(AOITabWiringHost &host, const QString &otherForm)
{
    platform::FormRegistry &forms = host.forms();
    for (const QString &name : forms.loadedNames())
        if (name.contains(otherForm))
            (void)forms.unload(name);
    host.closeCrossRef();
}

void watchPaneFocus(QWidget &pane, std::function<void()> entered, std::function<void()> left)
{
    // With pane as its context object the connection ends when the pane is destroyed, so the
    // captured reference does not outlive it. The flag starts false: a watch set up while the pane
    // already has the focus would miss the first leaving.
    QObject::connect(qApp, &QApplication::focusChanged, &pane,
                     [&pane, inside = false, entered = std::move(entered), left = std::move(left)](
                         QWidget *, QWidget *now) mutable {
                         // Qt passes a null widget when the application loses the focus
                         // altogether.
                         if (!now || QApplication::activePopupWidget())
                             return;
                         const bool in = now == &pane || pane.isAncestorOf(now);
                         // With inside true, a field of another window taking the keys returns
                         // here and inside stays true; when the pane gets them back, in equals
                         // inside and neither callback runs.
                         if (in == inside || (!in && now->window() != pane.window()))
                             return;
                         // Set before the callbacks, so a focus change made by one of them is
                         // compared with the new state.
                         inside = in;
                         if (in && entered)
                             entered();
                         else if (!in && left)
                             left();
                     });
}

int choosableItemWithKey(const platform::PopupMenu &menu, const QString &key)
{
    const int index = menu.itemWithShortcut(key);
    return index >= 0 && menu.isChoosable(index) ? index : -1;
}

bool onTabGrid(const QWidget &grid, const QWidget *receiver)
{
    // isAncestorOf is false for the widget itself, hence the separate equality test.
    return receiver && (receiver == &grid || grid.isAncestorOf(receiver));
}

void aoiTabClicked(AOITabWiringHost &host)
{
    host.tabStripPressed();
    host.bringIOPanelToFront();
}

bool sharedRowCommandShown(const AOIRowWindows &windows, aoimonitor::RowCommand command)
{
    using aoimonitor::RowCommand;
    switch (command) {
    case RowCommand::NewLocalTag:
    case RowCommand::NewParameter:
    case RowCommand::Properties:
    case RowCommand::OpenDefinition:
    case RowCommand::OpenType:
    case RowCommand::FindAll:
        return true;
    case RowCommand::Trend:
        return bool(windows.quickTrend);
    default:
        return false;
    }
}

void runSharedRowCommand(Simulator &sim, AOITabWiringHost &host, const AOIRowWindows &windows,
                         aoimonitor::RowCommand command, const QString &aoi, int aoiIndex,
                         const aoimonitor::MenuRow &row, bool instanceShown)
{
    using aoimonitor::RowCommand;
    switch (command) {
    case RowCommand::NewLocalTag:
    case RowCommand::NewParameter:
        host.newMember(aoi, command == RowCommand::NewLocalTag);
        return;
    case RowCommand::Properties:
        (void)openMemberProperties(host.forms(), sim, &host.mainWindow(), InstructionMember{aoi, row.name},
                                   windows.memberHooks);
        return;
    case RowCommand::Trend:
        // The hook is tested again here because calling an empty std::function throws.
        if (const auto trend = aoimonitor::rowTrendOf(sim, aoi, row.name, instanceShown); trend && windows.quickTrend)
            windows.quickTrend(trend->tag, trend->scope);
        return;
    case RowCommand::FindAll:
        // The name as the row shows it: the search lists the member in
        // every instance and the definition, and the tags that hold it.
        if (!row.name.isEmpty())
            host.findAllTags(row.name);
        return;
    case RowCommand::OpenDefinition:
        host.openAOIDefinition(aoi, aoiIndex);
        return;
    case RowCommand::OpenType: {
        const QString type = aoimonitor::baseTypeOf(row.dataType);
        // The instruction test comes first, so a name found in both tables opens as an
        // instruction; a type in neither opens nothing.
        if (IsAOI(sim.Types, type))
            host.openAOIDefinition(type, 0);
        else if (UDTExists(sim.Types, type))
            host.openDataType(type);
        return;
    }
    default:
        return;
    }
}

bool refuseDefinitionTrend(Simulator &sim, const QString &aoi, const aoimonitor::MenuRow &row, bool selectorShown,
                           bool fromEditTags)
{
    const QString why = aoimonitor::definitionTrendRefusal(sim, aoi, row, selectorShown, fromEditTags);
    // An empty reason means the trend may go ahead.
    if (why.isEmpty())
        return false;
    (void)platform::MsgBox(why, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return true;
}

} // namespace varnholt
