#pragma once
// The member grids' controller: selection, mouse, keyboard, context menus,
// the new row, the Req and Vis columns, row moves and the Local Tags sort
// of the definition window's Parameters and Local Tags grids, without the
// window. One class serves both grids; a GridProfile holds what differs
// (columns, built-in rows, Move buttons, which change flag, what sorts).
//
// A selection is paint, as the grids keep it: a selected cell has back
// colour 1 with white text, and a row counts as selected when its
// row-header cell has back colour 1. The marking flags remember which
// kind of area is painted, so a clear knows what to repaint. Both grids
// share one GridEditingState, as they share one window.
//
// The window routes the grid's events here and does what the controller
// asks through GridView (buttons, Edit menu, change mark, markers), the
// cell editors through CellEditors and the commands of later work through
// DefinitionCommands. Menus go through platform::showPopup, help and boxes
// through the dialog provider, so tests script every answer.

#include "platform/controls/popupmenu.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/memberrowstraits.h"
#include "simulator/state/projecttables.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace varnholt::aoi {

struct GridProfile {
    GridKind kind;
    const GridTraits *traits;
    int lastCol;  // last visible column, where painted ranges end: 8 or 5
    int req, vis; // -1: the grid has no check-box columns
    bool builtIns;    // EnableIn and EnableOut head the grid and never move
    bool moveButtons; // the tab has Move Up and Move Down
    bool parFlag;     // an edit marks ChangedPar (else ChangedLT)
    QString cellContext; // the Edit menu context of a cell press
    int noSortCol;       // a header that never sorts; -1: none
    bool headerSort;     // a double click on a header sorts
    QStringList toggleNames; // the "Toggle Column" entries, column 1 on
    bool newRow = true;      // the last row is the new row (the monitor view has none)
    // The last column Tab and Shift+Tab walk to; -1: lastCol. The Edit Tags
    // tab paints up to its hidden columns but walks only the shown ones.
    int tabLastCol = -1;
    [[nodiscard]] int tabEnd() const { return tabLastCol >= 0 ? tabLastCol : lastCol; }
};
extern const GridProfile kParametersProfile;
extern const GridProfile kLocalTagsProfile;
// The Add-On Instruction monitor view: no new row, no built-ins, no moves;
// its menus and repaint are the view's (MonitorMenuCommands, repaint).
extern const GridProfile kMonitorProfile;
// The Edit Tags tab of an instruction's parameters and local tags: columns
// painted up to 8 and walked by Tab up to Description, no check boxes, built-ins sorted among the rows, no Move
// buttons, no header sort (its header menu sorts).
extern const GridProfile kAOIEditProfile;

// The one set of editing state of both grids. SelRows holds the selected
// rows ascending (no unused element 0).
struct GridEditingState {
    int ClickRow = 0, ClickCol = 0;
    int AnchorRow = 0;
    bool RowMarked = false, RowsMarked = false, ColMarked = false, AllMarked = false;
    int MarkedCol = 0;
    bool RowSelDrag = false, RowBlockSel = false;
    std::vector<int> SelRows;
    int DropRow = 0;
    // Raised while code moves the current cell or repaints; the grids' cell
    // handlers ignore those moves.
    bool InternalMove = false;
    bool HeaderDown = false;
    int SortCol = 0, SortOrder = 0;
    // A row begun on the new row (or inserted) that has no committed name.
    // The row itself carries kBegunMark in its hidden spare cell, so it is
    // found wherever rows moved since.
    bool NewRowBegun = false, NewNamePending = false;
    // The column of the editor that began it (the Name column for a row
    // begun by typing its name or by Insert): a press that may not leave
    // the row takes the student back to that editor.
    int BegunColumn = 0;
    int EditRow = 1;
    int EditSelStart = 0;
    // The grid area of the last context menu ("All", "Row0", "Col0",
    // "Cell1" ...); the Edit menu's Copy and Paste read it.
    QString MenuType;
    // 1 Parameters, 2 Local Tags, 0 neither page shown.
    int pageInFront = 0;
    // The caption of the cross reference item, renamed by a row-header menu.
    QString crossRefPar = QStringLiteral("Go to Cross Reference for Parameter        Ctrl+E");
    QString crossRefLT = QStringLiteral("Go to Cross Reference for Local Tag      Ctrl+E");

    // What a definition load or a tab switch resets.
    void resetSelection();
};

inline const QString kBegunMark = QStringLiteral("begun");

// Raises InternalMove for a scope and gives back the value it found.
class InternalMoveGuard {
public:
    explicit InternalMoveGuard(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~InternalMoveGuard() { m_flag = m_was; }
    InternalMoveGuard(const InternalMoveGuard &) = delete;
    InternalMoveGuard &operator=(const InternalMoveGuard &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

// The cell editors the grids open.
enum class CellEditor { Name, Usage, DataType, Dimensions, Default, Style, Description };
struct EditorRequest {
    GridKind grid;
    CellEditor editor;
    int row = 0;
    int col = 0;
    QString text;         // what the editor starts with
    bool typed = false;   // the text is a character the student typed
    bool operator==(const EditorRequest &) const = default;
};
class CellEditors {
public:
    virtual ~CellEditors() = default;
    virtual void open(const EditorRequest &request) = 0;
    // The grid is about to handle a press or a key of its own: the editors
    // of that grid close (what they keep of their text is theirs to decide).
    virtual void hideAll(GridKind grid) = 0;
    // Whether the name editor holds no text (a begun row may not be left then).
    [[nodiscard]] virtual bool nameEmpty(GridKind grid) const = 0;
    // Whether an editor of that grid is still open (after hideAll: its text
    // was refused, and it said why).
    [[nodiscard]] virtual bool editorOpen(GridKind grid) const
    {
        (void)grid;
        return false;
    }
    // A press on row of the grid is about to be handled: false when the
    // editors keep the student on a begun row that has no name yet (they
    // said why and took the focus back); the grid then does nothing more
    // with the press, its release or its click.
    [[nodiscard]] virtual bool mayPress(GridKind grid, int row)
    {
        (void)grid;
        (void)row;
        return true;
    }
};

// The menu commands that later work provides.
enum class GridCommand {
    CrossReference, GoTo, Cut, Copy, Paste, PastePassThrough, Delete, // row and cell menus
    AutoLayout, CheckAll, UncheckAll, HideColumn, ToggleColumn,       // column menus
};
class DefinitionCommands {
public:
    virtual ~DefinitionCommands() = default;
    [[nodiscard]] virtual bool provides(GridCommand command, GridKind grid) const = 0;
    // col: the column a column command acts on; the row commands act on the
    // grid's current row and the selection.
    virtual void run(GridCommand command, GridKind grid, int col) = 0;
};

// What the window does for the controller.
struct GridView {
    std::function<void(bool up, bool down)> moveButtons;
    std::function<void(const QString &)> editMenuState;
    std::function<void(bool par)> markChanged;
    // Markers, the insertion line and the drag pointer to be drawn again.
    std::function<void()> markersChanged;
    // A grid position (twips) as a screen position, for the menus.
    std::function<QPoint(int x, int y)> toScreen;
    // The grid's repaint where its window keeps a colour rule of its own
    // (the monitor view's and the Edit Tags tab's editability rules); unset:
    // the definition grids' ResetParCellColors or ResetLTCellColors.
    std::function<void()> repaint;
    // A block dropped on the new-row line of the Edit Tags tab: the window
    // copies the selected rows and pastes the copies before that line.
    std::function<void()> copyDrop;
};

// What the monitor view's menus ask of their window: what a data type
// names, which commands of the row menu (menu_AOIPars) and the column menu
// (menu_AOITopPar, mnuAOITogglePar) it runs, and the command chosen. An
// item whose command the window does not run is shown disabled.
class MonitorMenuCommands {
public:
    enum class TypeKind { Instruction, DataType, Other };
    virtual ~MonitorMenuCommands() = default;
    [[nodiscard]] virtual TypeKind typeKind(const QString &type) const = 0;
    [[nodiscard]] virtual bool provides(const QString &menu, int item) const = 0;
    virtual void run(const QString &menu, int item) = 0;
};

// Where the markers of the row-header column go: the current-row marker,
// the new-row marker with its kind, and the insertion line of a move drag.
enum class NewRowMarker { None, Plain, Current, Marked }; // pic0032, pic0032D, pic0032B
struct MarkerState {
    int currentRow = 0; // 0: no current-row marker
    NewRowMarker newRow = NewRowMarker::None;
    int insertionRow = 0; // 0: no insertion line; above this row otherwise
    int pointer = 0;      // the drag pointer: 0 default, 12 no drop
};

class MemberGridController {
public:
    MemberGridController(const GridProfile &profile, platform::FlexGrid &grid, GridEditingState &state);

    const GridProfile &profile() const { return m_p; }
    platform::FlexGrid &grid() { return m_grid; }
    const platform::FlexGrid &grid() const { return m_grid; }
    GridEditingState &state() { return m_s; }
    const MarkerState &markers() const { return m_markers; }
    // Works out where the markers go and asks the view to draw them.
    void placeNewRowMarker();
    // Takes the button glyph out of a cell the current cell has left
    // without the grid's own cell change (a refused press).
    void clearPicker(int row, int col);

    void setView(GridView view) { m_view = std::move(view); }
    void setEditors(CellEditors *editors) { m_editors = editors; }
    [[nodiscard]] CellEditors *editors() const { return m_editors; }
    void setCommands(DefinitionCommands *commands) { m_commands = commands; }
    void setMonitorCommands(MonitorMenuCommands *commands) { m_monitorCommands = commands; }
    void setOwner(QWidget *owner) { m_owner = owner; }
    // The grid's repaint (ResetParCellColors or ResetLTCellColors).
    void ResetCellColors();

    // Selection (ClearParHighlight and ClearLTHighlight).
    void ClearHighlight();
    // No row is selected any more (its rows deleted): Move Up and Move
    // Down have nothing to move.
    void disableMoveButtons() { setMoveButtons(0); }
    // Rows whose header is painted selected.
    [[nodiscard]] bool rowSelected(int row) const;
    // A cell painted locked: no editor opens on it.
    [[nodiscard]] bool cellLocked(int row, int col) const { return locked(row, col); }
    // Row row highlighted alone and brought to the top, as a click on its
    // header leaves it (Go To's "Tag" and its type-ahead); the new row and
    // rows out of range are left alone.
    void markRow(int row);
    // A right click on row's header: a block that holds row stays; else
    // whatever is highlighted goes and row is highlighted alone (the new
    // row is never), so the row menu's commands act on the row it names.
    void selectFromRowHeader(int row);

    // Mouse. x, y in twips; the row and column under the pointer come from
    // the grid. A left press on a row header starts a drag that follows the
    // pointer while the button is held (the grid has the mouse grabbed)
    // and ends at the release.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void DblClick();
    void GotFocus();
    // False when the focus may not leave (an unnamed begun row): the name
    // editor is opened again over it and the refusal shown.
    [[nodiscard]] bool LostFocus();
    [[nodiscard]] bool dragging() const { return m_drag != Drag::None; }
    // The last release was on the new row's pencil, which keeps the row
    // header current: the grid's click that follows leaves the column.
    [[nodiscard]] bool releasedOnPencil() const { return m_pencilRelease; }
    // The editors refused the last press (a begun row waits for its name):
    // its release, click and double click do nothing either.
    [[nodiscard]] bool pressRefused() const { return m_pressRefused; }
    // The last press fell on the empty area below the rows or right of the
    // columns: it pressed no cell, and its release and click do nothing.
    [[nodiscard]] bool pressOutside() const { return m_pressOutside; }

    // Keyboard.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii, bool shift);
    // The current cell moved: an editable Usage, Data Type, Style or
    // Description cell shows its picker button at its right end.
    void RowColChange();
    // The current cell is being left: its picker button goes, and an arrow
    // key's move drops the highlight.
    void LeaveCell();

    // Rows (StartParRowMove / StartLTRowMove and their collectors).
    void StartRowMove();
    void CollectSelRows();
    void StepRowDown();
    void StepRowUp();
    // CountVisibleParRows / CountVisibleLTRows.
    [[nodiscard]] int CountVisibleRows() const;

    // The new row and the begun row. beginRow turns the new row into a
    // member with default values and appends a fresh new row; every path
    // that takes the new row into use comes here.
    // Insert begins the row at the current row with its defaults shown (the
    // grid's Ins and its menu); AppendEmpty begins it on the new row, a fresh
    // new row after it, with empty texts (Edit > Insert on the Parameters).
    enum class BeginTrigger { Typing, ListChoice, TypeOrDefault, DimensionsDialog, Insert, AppendEmpty };
    void beginRow(BeginTrigger trigger);
    void AddNewRow(); // AddParNewRow / AddLTNewRow
    void InsertParRow();
    // Edit > Insert on the Parameters grid: an empty row at the end, the
    // parameters marked changed.
    void AppendEmptyParRow();
    // The begun row, found by its mark; 0 when there is none.
    [[nodiscard]] int begunRow() const;
    // The name editor committed a name into the begun row.
    void begunRowNamed();
    // Escape on the grid: a begun row still waiting for its name goes.
    void escape();
    // Del, Ins, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+E and Ctrl+G: the item of the
    // row menu whose caption shows the key, for the current row; false for
    // any other key.
    [[nodiscard]] bool rowMenuKey(int keyCode, int shift);

    // Req and Vis.
    void HideReqColumn();
    void ShowReqColumn();
    void HideVisColumn();
    void ShowVisColumn();

    // Moves.
    void cmdMoveUp_Click();
    void cmdMoveDn_Click();
    void SortLTGrid();

    // Menus (ShowGridMenu): the model that would pop up for row, col, with
    // its states, and the whole path that records MenuType, shows it and
    // runs the choice.
    [[nodiscard]] platform::PopupMenu menuFor(int row, int col) const;
    void ShowGridMenu(int row, int col, QPoint globalPos);
    // The row the last grid menu was opened on (0: the heading row).
    [[nodiscard]] int menuRow() const { return m_menuRow; }

private:
    enum class Drag { None, Selecting, Moving };

    void paint(int r1, int c1, int r2, int c2, int back, int fore);
    // The grid reads colours at its current cell only: these look there
    // with InternalMove raised and put the current cell back.
    [[nodiscard]] int back(int row, int col) const;
    [[nodiscard]] bool locked(int row, int col) const;
    [[nodiscard]] bool isBuiltIn(int row) const;
    // The last row that holds a member (the new row, when the grid has one, is below it).
    [[nodiscard]] int lastDataRow() const;
    [[nodiscard]] int level(int row) const;
    [[nodiscard]] int blockEnd(int row) const; // the row after row's block
    [[nodiscard]] int firstMovableRow() const;
    void restoreLook(int r1, int r2);
    void mark();
    void setMoveButtons(int row);
    void editMenu(const QString &context);
    void hideEditors();
    void openEditor(CellEditor editor, int row, int col, const QString &text, bool typed);
    void beginRowDrag();
    void pressNewRowPencil();
    // The release was on the new row's pencil (a pencil shown there).
    [[nodiscard]] bool overPencil() const;
    void newRowCurrent();
    void releaseRightDrag(int x, int y);
    // A row-header menu names its row in the cross reference item.
    void nameCrossReference(int row);
    // A release on a row header marks its row, as a left click does.
    void markFromHeaderRelease(int row);
    void dragOver(int y);
    void parDragOver(int row, int y);
    void drop();
    void stepBelowBlock();
    void endDrag();
    void moveParDrop(int target);
    void copyLTDrop();
    void releaseCell(int button, int x);
    void releaseHeader(int button, QPoint at);
    void releaseRowHeader(QPoint at);
    void rowKindStates(platform::PopupMenu &menu, int row) const;
    [[nodiscard]] QString crossReferenceCaption(int row) const;
    void runChoice(const platform::PopupChoice &choice);
    void toggleColumn(int col, bool show);
    void checkColumn(int col, bool hide);
    void toggleCheck(int col);
    [[nodiscard]] bool provides(GridCommand command) const;
    void moveRows(bool up);
    // Says why Move Up or Move Down moved nothing (rows first..last move).
    void tellNotMoved(bool up, int first, int last) const;
    [[nodiscard]] int pickerKind(int col) const; // 0 none, 1 drop-down, 2 dialog
    void setPicker(bool on);
    // The picker button left in a cell that is no longer the current one
    // goes (m_pickerAt: column and row holding it; null when none).
    void dropStalePicker();
    // The monitor view's menus (membergridmonitor.cpp).
    [[nodiscard]] platform::PopupMenu monitorMenuFor(int row, int col) const;
    void runMonitorChoice(const platform::PopupChoice &choice);

    const GridProfile &m_p;
    platform::FlexGrid &m_grid;
    GridEditingState &m_s;
    GridView m_view;
    CellEditors *m_editors = nullptr;
    DefinitionCommands *m_commands = nullptr;
    QWidget *m_owner = nullptr;
    MarkerState m_markers;
    Drag m_drag = Drag::None;
    bool m_rightDrag = false; // the drag follows the right button
    bool m_pencilRelease = false;
    bool m_pressRefused = false;
    bool m_pressOutside = false;
    bool m_arrowDown = false; // the key being handled is an arrow key
    QPoint m_pickerAt;
    bool m_keyTaken = false;  // KeyDown ran the key's menu item: its character is not typed
    int m_menuRow = 0;        // the row the last grid menu was opened on
    bool m_pasteOnRow = false; // the menu being opened offers Paste off the new row
    bool m_rowHeaderMenu = false; // the menu being opened is a row header's
    MonitorMenuCommands *m_monitorCommands = nullptr;
};

// Rows of a grid between the first and the last row now visible (the
// header row left out); -Rows when none is. The member grids'
// CountVisibleRows starts from it.
[[nodiscard]] int CountVisibleRows(const platform::FlexGrid &grid);

// The rules a local tag must pass when the Local Tags grid changes its data
// type (the type editor and the dimensions dialog call it): AddNewLT shows
// localTagRefusal's reason (simulator/aoi/defchecks.h) in the box the
// properties dialog shows and answers whether the tag passed. Nothing is
// written: Apply stores the grid's tags, so a refused tag keeps its stored
// rows.
[[nodiscard]] bool AddNewLT(const TypeTables &tables, const QString &name, const QString &dataType, QWidget *owner);

} // namespace varnholt::aoi
