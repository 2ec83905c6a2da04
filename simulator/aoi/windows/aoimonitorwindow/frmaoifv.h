#pragma once
// frmAOIfv: the Monitor Tags tab of an Add-On Instruction's "Parameters and
// Local Tags", a child window over the main window's ladder area. It draws
// the rows the session fills (simulator/aoi/monitor) in its grid and keeps
// nothing of its own: the session outlives the window, which is made anew
// at every load, so an opener sets the session's fields and loads it.

#include "simulator/aoi/windows/aoiwindow/membergrid.h"
#include "simulator/aoi/monitor/aoigridrows.h"
#include "simulator/aoi/monitor/monitoredit.h"
#include "simulator/aoi/monitor/monitormenus.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/windows/aoitabs/datacontextpane.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class FlexGrid;
class TabStrip;
}

namespace varnholt {

class Simulator;
class MonitorValueSource;

// What the load asks of the main window.
class AOIMonitorHost {
public:
    virtual ~AOIMonitorHost() = default;
    // The Monitor Tags and Edit Tags views' editors closed and both views
    // hidden (FVVisible and ETVisible cleared).
    virtual void closeTagViews() = 0;
    // The instruction's Edit Tags tab and the cross reference pane unloaded.
    virtual void unloadOtherPanes() = 0;
    // The data-context selector enabled, shown above the pane and refilled
    // for record aoiIndex of AOIDefns with its definition entry selected
    // (0: left as it was).
    virtual void showDataContext(int aoiIndex) = 0;
    // Whether the selector is enabled and visible.
    [[nodiscard]] virtual bool dataContextShown() const = 0;
    // The main window's Edit menu for the part of the view pressed or
    // focused: "MSFG1" a data cell or a cell editor, "SelRow" a row header,
    // "SelCol" a column header, "TopCorner" the corner or a column menu.
    virtual void editMenuState(const QString &region) { (void)region; }
    // The focus left the view for another control of the main window (the
    // ladder, the organizer): the Edit menu is no longer the view's.
    virtual void editMenuReleased() {}
    // The open windows the writers show a stored edit in; null: none.
    [[nodiscard]] virtual aoimonitor::MonitorWriteViews *writeViews() { return nullptr; }
    // The tab strip was clicked: toEdit, the Edit Tags tab of instruction
    // aoi takes this window's place with rowName current. For either tab
    // the scope drop-down closes and the Edit menu becomes the tag views' set.
    virtual void tabSwitched(bool toEdit, const QString &aoi, const QString &rowName)
    {
        (void)toEdit;
        (void)aoi;
        (void)rowName;
    }
    // The windows the row menu hands its row to (frmaoifvmenus.cpp): whether
    // the command's window is there (its item is enabled), and the hand-over
    // for row of instruction aoi (record aoiIndex of AOIDefns). Cross
    // Reference and Go To are the pair below.
    [[nodiscard]] virtual bool rowCommandShown(aoimonitor::RowCommand command) const
    {
        (void)command;
        return false;
    }
    virtual void runRowCommand(aoimonitor::RowCommand command, const QString &aoi, int aoiIndex,
                               const aoimonitor::MenuRow &row)
    {
        (void)command;
        (void)aoi;
        (void)aoiIndex;
        (void)row;
    }
    // The row menu's "Go To Cross Reference for" and "Go To...": the pane
    // or the dialog for parameter or local tag name of instruction aoi.
    // Without them (opensCrossReference false) both items show disabled.
    [[nodiscard]] virtual bool opensCrossReference() const { return false; }
    virtual void crossReference(const QString &aoi, const QString &name)
    {
        (void)aoi;
        (void)name;
    }
    virtual void goTo(const QString &aoi, const QString &name)
    {
        (void)aoi;
        (void)name;
    }
};

class frmAOIfv : public QWidget, public DataContextPane {
    Q_OBJECT
public:
    frmAOIfv(Simulator &sim, aoimonitor::MonitorSession &session, MonitorValueSource &values, AOIMonitorHost &host,
             QWidget *parent = nullptr);
    ~frmAOIfv() override;

    // The load: tag views closed and hidden, the other panes unloaded, the
    // selector shown and refilled, the grid set up and filled.
    void Form_Load();
    // The refill for the selector's data context, the row of ClickedOnTag
    // made current and scrolled to the top when out of view.
    void PrepareAOI();
    // A pick in the data-context selector: NameComingIn := scope, the
    // refill, and the grid takes the keys.
    void takeDataContext(const QString &scope) override;
    void SetGridColumns();
    void HideTextEditors();
    void HideListEditors();
    void SaveTabStops();
    void ClearTabStops();
    void RestoreTabStops();
    // Repaints every row that is not highlighted by the one editability rule;
    // no text changes.
    void ResetCellColors();
    void SortOnColumn();
    void MSFlexGrid1_DblClick();
    // A press on the expander picture of a Name cell arms MarkPressed; the
    // Click that follows opens or closes that row. A Name press leaves the
    // Usage cell current.
    void MSFlexGrid1_MouseDown(int button, int shift, int x, int y);
    void MSFlexGrid1_Click();
    // Opens a closed row or closes an open one and shows the change; the
    // clicked row stays current. A refused opening is shown to the student.
    aoimonitor::ToggleOutcome toggleRow(int row);
    // After a scan pass: the visible value cells follow the instance.
    [[nodiscard]] aoimonitor::RefreshOutcome UpdateAOIfvValue();
    // A default stored elsewhere (the definition editor's writer) shown in
    // the first row whose trimmed name is rowName, in that row's style;
    // only while the definition is the context shown. False when no row showed it.
    [[nodiscard]] bool showDefault(const QString &rowName, const QString &value);

    // The in-place editors (frmaoifvedit.cpp). Opens the editor of a cell:
    // the value editor, the style list or the description box; false for a
    // read-only cell. typed: the first character the student typed.
    bool openCellEditor(int row, int column, const QString &typed = QString());
    // Leaves the open editor as that key or a focus loss does.
    void commitCellEditor(aoimonitor::MonitorExit exit);
    void cancelCellEditor();
    // A character typed on the grid: a sign on the value cell opens the
    // value editor with it; every other key is the controller's (Enter and
    // Tab walk, letters, digits and "_" open the value or description editor).
    void MSFlexGrid1_KeyPress(int &keyAscii);
    [[nodiscard]] const aoimonitor::MonitorCellEdit &cellEdit() const { return m_edit; }
    QLineEdit &valueEditor() const { return *txtDefault; }
    QComboBox &styleEditor() const { return *cmbStyle; }
    QPlainTextEdit &descriptionEditor() const { return *txtDescription; }

    // Selection, highlight, mouse, keys, the row marker and the menus, as
    // the member grids' controller runs them for this grid's profile
    // (frmaoifvselect.cpp).
    aoi::MemberGridController &gridController() const { return *m_gridController; }
    aoi::GridEditingState &gridState() { return m_gridState; }
    void ClearHighlight();
    void SetEditMenuState(const QString &region);
    // The row menu (any data row, any column) or, for row 0, the column menu.
    void ShowGridMenu(int row, int column);
    // The selected parameters and local tags into the parameter clipboard;
    // the rows copied.
    int CopySelectedRows();
    // The menus' click handlers (frmaoifvmenus.cpp): mnuAOITogglePar,
    // mnuAOITopPar (on the header gridState().ClickCol) and mnuAOIPars (on
    // the grid's current row).
    void ToggleColumn(int index);
    void HeaderMenuCommand(int index);
    void RowMenuCommand(int index);
    // The row menu's row as the grid shows it.
    [[nodiscard]] aoimonitor::MenuRow menuRow(int row) const;
    // The keys the row menu's captions show, pressed on the grid: whether
    // the current row's menu shows key on an item the student could choose
    // (a greyed or hidden item claims nothing), and that item run on the
    // current row as the menu's choice would.
    [[nodiscard]] bool showsKey(const QString &key) const;
    bool runKey(const QString &key);
    // The grid scrolled: the marker and an open editor follow their row, or
    // the editor closes (keeping its text) when its row left the view.
    void MSFlexGrid1_Scroll();
    // The tab strip's Click (frmaoifvfind.cpp): "Edit Tags" hands the
    // instruction and the current row's name to the edit view.
    void SwitchTab();
    bool &SkipNextClick() { return m_skipNextClick; }
    // The find dialogs' overlay: txtSearch laid over the current Name, Data
    // Type, Description, Alias For or Base Tag cell with its text and
    // colour; a click on it hides it. ReplaceWith stores the description
    // the replace dialog has just written into the current cell (nothing
    // for a blank overlay or another column).
    void Showtxt();
    void HideFindOverlay();
    [[nodiscard]] aoimonitor::MonitorWrite ReplaceWith();
    QLineEdit &findOverlay() const { return *txtSearch; }

    platform::FlexGrid &grid() const { return *MSFlexGrid1; }
    platform::TabStrip &tabs() const { return *SSTab3; }
    QLabel &rowMarker() const { return *picDark; }
    aoimonitor::MonitorSession &session() const { return m_session; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The row menu's item for key on the current row (-1: none claims it),
    // and an item of the row menu run with nameRow the row whose name
    // Cross Reference and Go To hand over.
    [[nodiscard]] int rowMenuItemWithKey(const QString &key) const;
    void runRowMenuItem(int index, int nameRow);
    class GridEditors;
    class MenuCommands;
    void wireSelection();
    void drawMarkers();
    void copyRows();
    void writeRow(int row);
    void paintRow(int row);
    bool styleKey(const QKeyEvent &key, bool dropped);
    void placeRowMarker();
    void layOut();
    void wireCellEditors();
    // A click on the find overlay hides it (frmaoifvfind.cpp).
    void wireFindOverlay();
    [[nodiscard]] aoimonitor::RowFacts rowFacts(int row) const;
    // The member's own description behind row's Description cell, which
    // shows the instruction's in front of it; and the cell's text for an
    // own description (frmaoifvfind.cpp). Rows of members of a structure
    // show their parent's cell and keep it as it is.
    [[nodiscard]] QString ownDescriptionAt(int row) const;
    [[nodiscard]] QString shownDescription(int row, const QString &own) const;
    [[nodiscard]] QRect cellPlace(int row, int column) const;
    void applyCommit(const aoimonitor::MonitorCommit &commit, aoimonitor::MonitorExit exit);
    [[nodiscard]] QWidget *openEditorWidget() const;

    Simulator &m_sim;
    aoimonitor::MonitorSession &m_session;
    MonitorValueSource &m_values;
    AOIMonitorHost &m_host;
    std::vector<bool> SavedTabStops;
    bool MarkPressed = false;
    std::vector<QWidget *> m_controls;
    aoimonitor::MonitorWriteViews m_writeViews; // the open dialogs the writers refresh
    aoimonitor::MonitorCellEdit m_edit{m_sim, m_session};
    bool m_committing = false; // a commit's box takes the focus; that focus loss is no second commit
    aoi::GridEditingState m_gridState;
    std::unique_ptr<aoi::MemberGridController> m_gridController;
    std::unique_ptr<GridEditors> m_gridEditors;
    std::unique_ptr<MenuCommands> m_menuCommands;
    bool m_skipNextClick = false; // a list key's Click to come: the tab strip's next Click only clears it

    platform::FlexGrid *MSFlexGrid1 = nullptr;
    platform::TabStrip *SSTab3 = nullptr;
    QLabel *picDark = nullptr;
    QLineEdit *txtDefault = nullptr;
    QComboBox *cmbStyle = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLineEdit *txtSearch = nullptr;
};

} // namespace varnholt
