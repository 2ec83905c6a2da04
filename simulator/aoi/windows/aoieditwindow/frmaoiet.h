#pragma once
// frmAOIet: the Edit Tags tab of an Add-On Instruction's "Parameters and
// Local Tags", a child window over the main window's ladder area. It draws
// the rows the session fills (simulator/aoi/edit) in its grid; selection,
// the row-header presses and the markers' rule are the member-grid
// controller's (this grid's profile). The session outlives the window,
// which is made anew at every load, so an opener sets the session's fields
// and loads it.
//
// The five cell editors are the definition grids' editor controller with
// this grid's profile (frmaoieteditors.h): each accepted edit is checked,
// stored into the instruction tables at once and the grid filled again
// from them. The grid's menus and clipboard use the seams below (the
// controller, the host's Edit menu context).

#include "simulator/aoi/edit/editcommit.h"
#include "simulator/aoi/edit/editmenus.h"
#include "simulator/aoi/edit/editsession.h"
#include "simulator/aoi/windows/aoiwindow/membergrid.h"
#include "simulator/aoi/monitor/monitormenus.h"
#include "simulator/aoi/windows/aoitabs/datacontextpane.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class FlexGrid;
class TabStrip;
}

namespace varnholt {

class AOIEditEditors;
class Simulator;

namespace aoi {
class CellEditorController;
}
namespace aoiedit {
class EditCommitViews;
}

// What the window asks of the main window.
class AOIEditHost {
public:
    virtual ~AOIEditHost() = default;
    // The Monitor Tags and Edit Tags views' editors closed and both views
    // hidden (FVVisible and ETVisible cleared).
    virtual void closeTagViews() = 0;
    // The instruction's Monitor Tags tab and the cross reference pane unloaded.
    virtual void unloadOtherPanes() = 0;
    // The data-context selector refilled for record aoiIndex of AOIDefns
    // (0: left as it was); with place, first shown above the pane, disabled.
    virtual void showDataContext(int aoiIndex, bool place) = 0;
    // The tab strip was clicked: toMonitor, the Monitor Tags tab of
    // instruction aoi takes this window's place with rowName current. For
    // either tab the scope drop-down closes and the Edit menu becomes the
    // tag views' set.
    virtual void tabSwitched(bool toMonitor, const QString &aoi, const QString &rowName) = 0;
    // The name of the row a press landed on (ClickedOnName2).
    virtual void pressedName(const QString &name) = 0;
    // The Edit menu's context for this view ("MSFG1", "SelRow", "SelCol",
    // "TopCorner").
    virtual void editMenuContext(const QString &context) = 0;
    // The windows the row menu hands its row to (frmaoietmenus.cpp): whether
    // the command's window is there (its item is enabled), and the hand-over
    // for row of instruction aoi (record aoiIndex of AOIDefns).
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
    // The windows a stored edit refreshes (the definition window's "*" and
    // reload, the Properties dialog); null: none open to follow.
    virtual aoiedit::EditCommitViews *commitViews() { return nullptr; }
};

class frmAOIet : public QWidget, public DataContextPane {
    Q_OBJECT
public:
    frmAOIet(Simulator &sim, aoiedit::EditSession &session, AOIEditHost &host, QWidget *parent = nullptr);
    ~frmAOIet() override;

    // The load: tag views closed and hidden, the other panes unloaded, the
    // selector shown disabled and refilled, the grid set up and filled.
    void Form_Load();
    // The refill for NameComingIn; the row of ClickedOnTag made current.
    void PrepareAOI();
    // A pick in the data-context selector: NameComingIn := scope, the
    // refill, and the grid takes the keys.
    void takeDataContext(const QString &scope) override;
    void SetUpGrid();
    void HideTextEditors();
    void HideListEditors();
    void HideAllEditors();
    // Hides one editor widget unless it is the open editor's.
    void hideIdleEditor(QWidget *w);
    void SaveTabStops();
    void ClearTabStops();
    void RestoreTabStops();
    // Repaints every row that is not highlighted by the one colour rule; no
    // text changes, the current cell and the scroll position stay.
    void ResetCellColors();
    // Sorts the level-1 items on session().MouseCol with their open rows.
    void SortOnColumn();
    void ClearHighlight();

    void MSFlexGrid1_MouseDown(int button, int shift, int x, int y);
    void MSFlexGrid1_MouseUp(int button, int shift, int x, int y);
    // A press on the expander picture of a Name cell arms ExpanderHit; the
    // Click that follows opens or closes that row.
    void MSFlexGrid1_Click();
    void MSFlexGrid1_EnterCell();
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_Scroll();
    // Opens a closed row or closes an open one and shows the change; the
    // clicked row stays current. A refused opening is shown to the student.
    aoiedit::ToggleOutcome toggleRow(int row);
    // The tab strip's Click: "Monitor Tags" hands the instruction and the
    // current row's name to the monitor view.
    void SSTab3_Click();
    [[nodiscard]] int RowsInView() const;
    // The context menu for a grid cell: the row menu on a data row (its
    // captions and states as the caller left them), the column menu with
    // its check marks on the header row; MenuType records the area. The
    // item chosen goes to the menu commands.
    void ShowGridMenu(int row, int col);
    // The same menu at a point of the form instead of the mouse pointer.
    void ShowGridMenuAt(int row, int col, QPoint formPoint);
    platform::PopupMenu &rowMenu() { return m_rowMenu; }
    // The handlers of the two menus (menu name, item position).
    using MenuCommands = std::function<void(const QString &menu, int item)>;
    void setMenuCommands(MenuCommands commands) { m_menuCommands = std::move(commands); }

    // The menus' click handlers (frmaoietmenus.cpp): mnuAOITogglePar,
    // mnuAOITopPar (on the header selection().ClickCol) and mnuAOIPars (on
    // the grid's current row).
    void ToggleColumn(int index);
    void HeaderMenuCommand(int index);
    void RowMenuCommand(int index);
    // The keys the row menu's captions show, pressed on the grid: whether
    // the current row's menu shows key on an item the student could choose
    // (a greyed or hidden item claims nothing), and that item run on the
    // current row as the menu's choice would.
    [[nodiscard]] bool showsKey(const QString &key);
    bool runKey(const QString &key);
    // The row clipboard on the rows selected from their headers: the rows
    // copied, the entries deleted, the entries pasted before the new-row
    // line (only while it is the current row).
    int CopyParams();
    int DeleteParams();
    void CutParams();
    int PasteParams();
    // Paste with the name editor open on the new-row line (or on the row a
    // press there began) before any name is typed, rows copied and no text
    // to paste: the grid's Paste, the begun row giving way to the copies.
    // False, nothing done, when the paste is the name editor's own.
    [[nodiscard]] bool pasteRowsFromEmptyNewName();

    // The find dialogs' overlay (frmaoietfind.cpp): txtSearch laid over the
    // current Name, Data Type or Description cell with its text; white only
    // over an editable cell. ReplaceWith stores what the replace dialog has
    // just written into the current cell through the editors' checks and
    // commits; a refusal is shown and the cell shows what is stored again.
    void Showtxt();
    void HideFindOverlay();
    [[nodiscard]] aoiedit::CellCommit ReplaceWith();
    QLineEdit &findOverlay() const { return *txtSearch; }

    platform::FlexGrid &grid() const { return *MSFlexGrid1; }
    platform::TabStrip &tabs() const { return *SSTab3; }
    aoi::MemberGridController &controller() const { return *m_controller; }
    aoi::CellEditorController &cellEditors() const { return *m_cellEditors; }
    AOIEditEditors &editorWidgets() const { return *m_editorWidgets; }
    aoi::GridEditingState &selection() { return m_selection; }
    aoiedit::EditSession &session() const { return m_session; }
    bool &SkipNextClick() { return m_skipNextClick; }
    // The markers as shown: picDark, pic0032, pic0032D, pic0032B.
    QLabel &darkMarker() const { return *picDark; }
    QLabel &newRowMarker(aoiedit::NewRowPencil look) const;
    [[nodiscard]] aoiedit::NewRowPencil shownPencil() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void wireMenus();
    // A click on the find overlay hides it (frmaoietfind.cpp).
    void wireFindOverlay();
    // The row menu's items whose windows the host has not wired show
    // disabled for row (frmaoietmenus.cpp).
    void applyHostStates(int row);
    // The row menu's captions and states for row, as its menu shows them.
    void prepareRowMenu(int row);
    // The row menu's item for key on the current row, prepared; -1: none
    // claims it.
    [[nodiscard]] int rowMenuItemWithKey(const QString &key);
    void copyDrop();
    // Entries removed or added here: an open definition window of the
    // instruction is loaded again, so it no longer lists a removed entry
    // (its OK would write it back) and lists the pasted ones, and its
    // caption takes the "*" of a changed definition.
    void showMembersChanged();
    [[nodiscard]] std::vector<bool> selectedRows() const;
    void copyRows();
    void writeRow(int row);
    void paintRow(int row);
    void layOut();
    void connectGrid();
    void drawMarkers();
    void markersFromController();
    void connectEditors();
    // After a stored edit: the grid filled again from the tables, the same
    // member's row and the same column current.
    void scheduleRefill();
    void refillAfterCommit();
    // The expander and mark of every closed level-1 row whose Data Type
    // cell now says otherwise than its row does.
    void showExpandersOfTypes();
    // The rows of these paths opened again after a fill, outer ones first.
    void reopenRows(const QStringList &paths);
    // A right release: the menu of the cell, row header or column header.
    // Which row-header marker, if any, lies under a point of the viewport.
    enum class MarkerHit { None, CurrentRow, NewRow };
    [[nodiscard]] MarkerHit markerAt(QPoint viewportPos) const;
    // The top-left corner of that marker in the viewport; none when none.
    [[nodiscard]] QPoint markerCornerAt(QPoint viewportPos) const;
    // A marker's menu names the row (item 2 always its trend) and sets only
    // Go To: every other item keeps the state the last menu gave it
    // (frmaoietmenus.cpp).
    void prepareMarkerMenu(int row, MarkerHit marker);
    // Why an item a marker's menu left enabled cannot act on row; empty
    // when it can.
    [[nodiscard]] QString markerItemRefusal(aoimonitor::RowCommand command, int row) const;
    // A marker's menu opens at a point of the form, not at the pointer:
    // the release's place within the marker (which keeps the mouse from its
    // press on, hidden or not), moved 50 pixels right and 10 down.
    void releaseForMenu(int row, int col, MarkerHit marker = MarkerHit::None, QPoint inMarker = {});
    // A press away from a begun row that has no name yet: refused, told,
    // and the row's name editor opened.
    [[nodiscard]] bool refuseLeavingBegunRow();
    // A refused editor kept open refuses the press that tried to leave it.
    [[nodiscard]] bool keepRefusedEditor();
    [[nodiscard]] aoiedit::MenuRow menuRow(int row) const;

    Simulator &m_sim;
    aoiedit::EditSession &m_session;
    AOIEditHost &m_host;
    aoi::GridEditingState m_selection;
    std::unique_ptr<aoi::MemberGridController> m_controller;
    std::unique_ptr<aoi::CellEditorController> m_cellEditors;
    AOIEditEditors *m_editorWidgets = nullptr;
    bool m_refillPending = false;
    // A refill that found an editor open waits for it to close (a list
    // walking down the rows stays open across the rows it stores).
    bool m_refillOwed = false;
    platform::PopupMenu m_rowMenu = aoiedit::rowMenu();
    MenuCommands m_menuCommands;
    std::vector<bool> TabStops;
    std::vector<QWidget *> m_controls;
    bool ExpanderHit = false;
    bool m_refusedPress = false; // its release opens nothing
    bool m_skipNextClick = false;
    bool m_loading = false; // the tab strip is set by the load, not by the student
    int m_darkRow = 0;      // 0: picDark hidden
    aoiedit::NewRowPencil m_pencil = aoiedit::NewRowPencil::None;
    MarkerHit m_markerMenu = MarkerHit::None; // the menu open came from this marker
    MarkerHit m_pressedMarker = MarkerHit::None; // the marker the last press was on
    QPoint m_pressedMarkerCorner;                // its top-left corner in the viewport

    platform::FlexGrid *MSFlexGrid1 = nullptr;
    platform::TabStrip *SSTab3 = nullptr;
    QLabel *picDark = nullptr;
    QLabel *pic0032 = nullptr;
    QLabel *pic0032D = nullptr;
    QLabel *pic0032B = nullptr;
    QLineEdit *txtGetName = nullptr;
    QComboBox *cmbUsage = nullptr;
    QLineEdit *txtDataType = nullptr;
    QComboBox *cmbStyle = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLineEdit *txtSearch = nullptr;
};

} // namespace varnholt
