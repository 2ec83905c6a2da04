#pragma once
// What the main window's work area shows, without the window: the ladder,
// the Monitor Tags view, the Edit Tags view, or the ladder with an Add-On
// Instruction's tag pane. Every change of mode (opening a routine, the
// organizer's Monitor Tags and Edit Tags, the tag tab strip, the scope
// picker) goes through WorkArea; the window only applies what it says.

#include "simulator/app/mainwindow/editmenusets.h"
#include "simulator/app/mainwindow/mainlayout.h"

#include <QString>

namespace varnholt {

class OrganizerTree;
class Simulator;

enum class WorkView { Ladder, MonitorTags, EditTags, AOIPane };

// What a mode shows.
struct WorkAreaFace {
    bool ladderTabs = true;     // SSTab1
    bool tagTabs = false;       // SSTab3
    int tagTab = -1;            // SSTab3's current tab; -1 while hidden
    bool scopeControls = false; // lblScope, txtScope, picScope, picShow, cmdShow
    bool hScroll = true;        // the ladder's horizontal scroll bar
    bool FVVisible = false;
    bool ETVisible = false;
    int holderTop = kLadderHolderTop;
    EditSet editSet = EditSet::Ladder;
    WorkMode layoutMode = WorkMode::Ladder;
};

WorkAreaFace faceOf(WorkView view);

// The organizer node of a tag scope (a program's name or the controller's
// scope): the "Controller Tags" node, or that program's Program Tags node
// found by kind and owner, wherever its task puts it; -1 when none.
int scopeNode(const OrganizerTree &tree, const QString &scope);

// A tag view's grid as a switch drives it.
class TagGridFace {
public:
    virtual ~TagGridFace() = default;
    // The tag path of the current row as the tag database stores it.
    virtual QString currentTag() const = 0;
    // Row count; -1 when the view cannot tell.
    virtual int rows() const = 0;
    virtual int topRow() const = 0;
    virtual void setTopRow(int row) = 0;
    // Current cell (0, 0) and its click: the grid refilled for the scope,
    // the row of the tag in ClickedOnTag made current.
    virtual void rebuild() = 0;
    // Closes the cell editors.
    virtual void closeAll() = 0;
    // The tag name column of the current row made current and the grid
    // given the keys, so the student goes on typing where the other view was.
    virtual void focusName() {}
};

// The window side of a switch.
class WorkAreaHost {
public:
    virtual ~WorkAreaHost() = default;
    // Null when that view does not exist.
    virtual TagGridFace *monitorGrid() = 0;
    virtual TagGridFace *editGrid() = 0;
    // The I/O map and the I/O panel brought back above the tag view.
    virtual void raiseOverlays() = 0;
    // The panes over the ladder closed (Add-On Instruction tag panes, cross
    // reference), the data-context selector hidden, the operand highlight erased.
    virtual void closeLadderPanes() = 0;
    // The mode's controls shown and hidden, the tab strip set (by code: the
    // tab handler ignores it), the view laid out.
    virtual void applyFace(const WorkAreaFace &face) = 0;
    virtual void applyEditMenu(const EditMenuModel &menu) = 0;
    // Selects the organizer node (index into its tree; -1 selects nothing).
    virtual void selectNode(int node) = 0;
    virtual const OrganizerTree *organizerTree() const = 0;
    // The scope drop-down closed if open.
    virtual void closeScopeDropDown() {}
};

class WorkArea {
public:
    WorkArea(Simulator &sim, WorkAreaHost &host);

    // The work area to the Monitor Tags / Edit Tags view of the scope in
    // ProgTagsVisible. A switch asked for while one runs is ignored.
    // carryTag (the Logic menu's): the tag selected in the other view is
    // selected in this one, as the tab strip carries it.
    void MonitorClick(bool carryTag = false);
    void EditTagsClick(bool carryTag = false);
    // The tag tab strip's click (tab 0 Monitor Tags, 1 Edit Tags). A tab
    // set by a switch itself is ignored (FakeClick).
    void tabClicked(int tab);
    // A routine opened (OpenRout): the ladder again.
    void ladderShown();
    // An Add-On Instruction's tag pane docked under the ladder.
    void aoiPaneShown();
    // The tab strip of that pane was clicked (either tab): the scope
    // drop-down closes and the Edit menu becomes the tag views' set.
    void aoiPaneTabClicked();
    // The data type editor's Edit set with the items of its focus state
    // (the editor owns the Edit menu from now on); and the work area's own
    // set back once that editor closes.
    void dataTypeEditorFocus(const QString &state);
    void dataTypeEditorClosed();
    // The editor's cell pop-up: Cut, Copy and Paste as it says, while the
    // editor owns the set.
    void dataTypeEditorCellMenu(bool cutCopy, bool paste);
    // The same for the Add-On Instruction definition window: its set with
    // the items of its focus context, and the work area's set back once it
    // hides.
    void aoiEditorFocus(const QString &context);
    void aoiEditorClosed();
    // The same for an instruction's monitor view: its set with the items of
    // the region pressed or focused, and the work area's set back once the
    // view closes.
    void aoiMonitorFocus(const QString &region);
    void aoiMonitorClosed();
    // The Edit Tags view of an instruction: its set by the context pressed
    // or focused ("MSFG1", "SelRow", "SelCol", "TopCorner").
    void aoiEditFocus(const QString &context);
    // One item of the Edit set in place enabled or greyed, the window's menu too.
    void setEditItemEnabled(int index, bool enabled);

    WorkView view() const { return m_view; }
    const WorkAreaFace &face() const { return m_face; }
    bool FVVisible() const { return m_face.FVVisible; }
    bool ETVisible() const { return m_face.ETVisible; }
    const EditMenuModel &editMenu() const { return m_menu; }
    int selectedNode() const { return m_selectedNode; }
    bool FakeClick() const { return m_fakeClick; }
    bool busy() const { return m_busy; }

    // Set by the ladder operand menus' Monitor just before MonitorClick: the
    // tag chosen there is shown, no top row is carried over.
    bool MonitorFromLadder = false;

private:
    void enter(WorkView view);
    void switchTo(bool edit, bool carryTopRow, const QString &tag);
    // The tag selected in the view the switch leaves for the Edit Tags (edit)
    // or the Monitor Tags view: "" for none, so the refill selects no row.
    QString carriedTag(bool edit) const;
    void finish();

    Simulator &m_sim;
    WorkAreaHost &m_host;
    WorkView m_view = WorkView::Ladder;
    WorkAreaFace m_face = faceOf(WorkView::Ladder);
    EditMenuModel m_menu;
    int m_selectedNode = -1;
    bool m_fakeClick = false;
    bool m_busy = false;
};

} // namespace varnholt
