#pragma once
// The main window as the helpers it builds reach it: the menus, the search
// wiring's host, the Edit menu, the tag view switch and the force indicator. They
// hold one of these, never the window's class, so none of them includes the
// window's header: a change to the window's members does not rebuild them,
// and none of them can reach a pane the window keeps to itself.
//
// The window outlives every helper that holds it.

class QMainWindow;
class QString;

namespace platform {
class FormRegistry;
class StatusBar;
} // namespace platform

namespace varnholt {

class DockedTagView;
class MonitorTagsView;
class WorkArea;
class LadderView;
class frmCOTree;
class ControllerStatusPanel;
class OrganizerCommands;
class OrganizerWindowHooks;
class ProjectLifecycle;
class RoutineWindow;
class SearchWiring;
class CrossRefWiring;
class AOIMonitorWiring;
class AOIEditWiring;
namespace editor {
class LadderCommandHooks;
}

// Which of the two tag views is on view, and the views themselves.
class TagViewsOnView {
public:
    virtual bool editTagsShown() const = 0;
    virtual bool monitorShown() const = 0;
    // The Edit Tags view docked (null: none yet).
    virtual DockedTagView *editTagsView() const = 0;
    // The Monitor Tags view docked in the work area.
    virtual MonitorTagsView &fv() = 0;
    // The work area's mode: every switch between the ladder and a tag view
    // goes through it.
    virtual WorkArea &workArea() = 0;

protected:
    ~TagViewsOnView() = default;
};

class MainWindowAccess : public TagViewsOnView {
public:
    // The window itself, for its menu bar, its central area and its close path.
    virtual QMainWindow &mainWindow() = 0;
    virtual LadderView &ladderView() = 0;
    virtual void DrawLadder() = 0;
    virtual editor::LadderCommandHooks *ladderHooks() = 0;
    virtual void openRoutine(const QString &program, const QString &routine) = 0;
    // The window's side of opening the selected routine.
    virtual RoutineWindow &routineWindow() = 0;
    virtual frmCOTree &organizer() = 0;
    virtual OrganizerCommands &organizerCommands() = 0;
    virtual OrganizerWindowHooks &organizerHooks() = 0;
    virtual SearchWiring &search() = 0;
    // The Cross Reference pane and the Go To dialog.
    virtual CrossRefWiring &crossRef() = 0;
    // An Add-On Instruction's monitor view and the data-context selector.
    virtual AOIMonitorWiring &aoiMonitor() = 0;
    // The same instruction's Edit Tags tab, which takes the monitor view's place.
    virtual AOIEditWiring &aoiEdit() = 0;
    virtual platform::FormRegistry &forms() = 0;
    virtual platform::StatusBar &mainStatusBar() = 0;
    virtual ControllerStatusPanel &statusPanel() = 0;
    // The lifecycle attached (null before attach).
    virtual ProjectLifecycle *lifecycle() = 0;
    virtual void setHourglass(bool on) = 0;
    virtual void showControllerProperties() = 0;
    virtual void bringIOPanelToFront() = 0;
    // The Edit Tags view of a scope (a program, or the controller's), the
    // scope box naming it; carryTag: the tag selected in the other view is
    // selected there (the Logic menu's).
    virtual void showEditTagsOf(const QString &scope, bool carryTag) = 0;
    // The Monitor Tags view of a scope, the scope box naming it.
    virtual void showMonitorTagsOf(const QString &scope, bool carryTag) = 0;
    // The scope box naming the instruction whose parameters and local tags
    // a pane shows; the next tag view names its tag scope again.
    virtual void nameInstructionScope(const QString &aoi) = 0;
    // What the scope box shows.
    [[nodiscard]] virtual QString scopeBoxText() const = 0;

protected:
    ~MainWindowAccess() = default;
};

} // namespace varnholt
