#pragma once
// The main window as its work area's side (WorkAreaWindow) reaches it,
// beyond the parts every helper reaches: the scope row and the tag panes a
// change of the work area's mode shows or hides, and the Edit menu it
// rebuilds. The window implements it; WorkAreaWindow holds one of these and
// a MainWindowAccess, never the window's class.
//
// The window outlives its work area's side.

class QMenu;
class QString;

namespace varnholt {

class EditMenuWindow;
class MainMenus;
struct WorkAreaFace;

class WorkAreaPanes {
public:
    // The scope row, the tag tabs and the docked tag view as the face says.
    virtual void applyWorkFace(const WorkAreaFace &face) = 0;
    // The menu bar's Edit menu, its Edit Ladder Element submenu (made on
    // first use) and the commands their items run.
    virtual QMenu &editMenu() = 0;
    virtual QMenu *editLadderElementMenu() = 0;
    virtual EditMenuWindow &editCommands() = 0;
    // The menus whose windows stay above the work area.
    virtual MainMenus &mainMenus() = 0;
    virtual void closeScopeDropDown() = 0;
    // The tag filter's summary beside "Sh&ow"; the grid on view rebuilt.
    virtual void showFilterSummary(const QString &text) = 0;
    virtual void refreshVisibleTagGrid() = 0;

protected:
    ~WorkAreaPanes() = default;
};

} // namespace varnholt
