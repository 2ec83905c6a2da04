#pragma once
// The cell editors of the definition window's two member grids, without
// their widgets: which editor a cell opens, what it may hold, and the one
// commit rule every way out of an editor follows (Enter, Tab, Shift+Tab,
// the arrows, a click elsewhere, a scroll, a choice in a list, the
// dimensions dialog). A commit checks the text for the row being written,
// writes the grid only when the check passes and then moves the current
// cell; a refused text is never written and the editor stays open with it.
// One exception: the Parameters grid's type editor left by the mouse, a
// scroll or Escape writes its text unchecked (a type still to be made, say),
// and Apply judges it. Escape closes the other editors without writing, by a
// flag, so any text may be stored.
//
// The grids are the working copy of the definition: nothing here touches
// the instruction tables, Apply stores the grids. The widgets (line edits,
// a multi-line edit and two drop-down lists laid over the cell) live with
// the window, behind CellEditorView.

#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/windows/aoiwindow/membergrid.h"
#include "simulator/tags/datatypes/enteradt.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace varnholt::aoi {

enum class EditorKind { Name, Usage, DataType, Default, Style, Description };

// Why an editor is left. FocusLoss, Scroll and Escape leave the current
// cell where it is; the keys move it; Choice is a pick in a list, Dialog an
// OK in Select Data Type. Escape commits only the type editors (cancel);
// every other editor it closes unwritten.
enum class CommitReason { Enter, Tab, ShiftTab, Up, Down, Left, Right, FocusLoss, Scroll, Choice, Dialog, Escape };

enum class CommitOutcome { NotOpen, Committed, Cancelled, Refused };

// What differs between the editor kinds, one row per kind; the Parameters
// and Local Tags grids share every row and differ only by their columns
// (GridTraits) and the type editor's comma.
struct EditorKindSpec {
    EditorKind kind;
    int GridTraits::*column;
    bool list;      // a drop-down list: the text is one of its items
    bool multiLine; // Enter starts a new line; Ctrl+Enter leaves
    bool trims;     // blanks at both ends go before the check
    // Characters typed beyond letters, digits and "_", per grid
    // (Parameters and Edit Tags, Local Tags); nullptr: every character.
    const char *extraChars[2];
    // How typing or choosing in the editor on the new row begins a member.
    MemberGridController::BeginTrigger begins;
};
[[nodiscard]] const EditorKindSpec &editorSpec(EditorKind kind);
// The editor a grid request names; std::nullopt for the dimensions dialog.
[[nodiscard]] std::optional<EditorKind> editorKindOf(CellEditor editor);

// The usage list's items and the cell text each stands for.
[[nodiscard]] const QStringList &usageItems();
[[nodiscard]] QString usageOfItem(const QString &item);
[[nodiscard]] QString itemOfUsage(const QString &usage);

// The display styles a data type offers, by its whole base type ignoring
// case ("dint", "DINT[10]" are DINT; "MYINTDATA" and "POINT3D" have none).
[[nodiscard]] std::optional<StyleChoices> styleChoicesOfType(const QString &typeText);

// Completion of a typed type: the first catalogue entry that begins with
// typed (ignoring case), or std::nullopt. A subscript completes nothing.
[[nodiscard]] std::optional<QString> completeDataType(const QStringList &catalog, const QString &typed);

// What the widgets do for the controller. Places are pixels of the grid's
// viewport.
class CellEditorView {
public:
    virtual ~CellEditorView() = default;
    // Shows the editor over place holding text and gives it the focus; a
    // list gets its items with text selected. typed: text is the first
    // character the student typed (the caret goes after it).
    virtual void showEditor(GridKind grid, EditorKind kind, const QRect &place, const QString &text,
                            const QStringList &items, bool typed) = 0;
    virtual void placeEditor(GridKind grid, EditorKind kind, const QRect &place) = 0;
    // An open list shows items with text selected, its drop-down left as
    // it is (a pick that keeps the list on its row).
    virtual void showChoice(GridKind grid, EditorKind kind, const QStringList &items, const QString &text)
    {
        (void)grid;
        (void)kind;
        (void)items;
        (void)text;
    }
    virtual void hideEditor(GridKind grid, EditorKind kind) = 0;
    // Whether the editor's widget is on the screen: one that something else
    // hid no longer holds a refused text for the student.
    [[nodiscard]] virtual bool editorShown(GridKind grid, EditorKind kind) const
    {
        (void)grid;
        (void)kind;
        return true;
    }
    virtual void focusGrid(GridKind grid) = 0;
    // The Edit menu's state while an editor of the grid has the focus.
    virtual void editMenuState(const QString &context) = 0;
    virtual void markChanged(bool par) = 0;
    // A data type changed: the size line shows "??" until the next load.
    virtual void sizeUnknown() = 0;
    // Select Data Type below the cell, handing a chosen type to receiver.
    // True when OK handed one over.
    [[nodiscard]] virtual bool chooseDataType(GridKind grid, const QString &typeText, const QRect &cell,
                                                DataTypeReceiver &receiver) = 0;
};

// A grid whose accepted edits are stored at once (the Edit Tags tab of an
// instruction's parameters and local tags): it checks a text in its own
// terms and stores it before the cell is written. A store that is refused
// leaves the cell as it was and the editor closed; the refusal is shown.
class CellCommitter {
public:
    virtual ~CellCommitter() = default;
    // The usage list's items and the item that stands for a usage cell.
    [[nodiscard]] virtual QStringList usageList() const = 0;
    [[nodiscard]] virtual QString usageItemOf(const QString &usage) const = 0;
    // Whether an editor of that kind opens on row at all.
    [[nodiscard]] virtual bool opens(EditorKind kind, int row) const = 0;
    // What an editor of row opens with in place of cellText.
    [[nodiscard]] virtual QString openingText(EditorKind kind, int row, const QString &cellText) const = 0;
    // The check of a text for row; newMember: the row is a begun one being named.
    [[nodiscard]] virtual CheckResult check(EditorKind kind, int row, const QString &text, bool newMember) const = 0;
    // Stores a checked text (the check's result.text) of row; the answer's
    // text, when not empty, is what the cell then shows.
    [[nodiscard]] virtual CheckResult store(EditorKind kind, int row, const QString &text) = 0;
    // Where Enter takes an open usage or style list once row's cell is
    // stored: the row the current cell goes to, and whether the list opens
    // again there, over that row's cell with that row's own value.
    // std::nullopt: the list closes and the current cell moves down, as
    // after a text editor.
    struct ListWalk {
        int row = 0;
        bool reopens = false;
    };
    [[nodiscard]] virtual std::optional<ListWalk> listAfterEnter(EditorKind kind, int row) const = 0;
};

class CellEditorController : public CellEditors, public DataTypeReceiver {
public:
    CellEditorController(MemberGridController &parameters, MemberGridController &localTags, const TypeTables &types);

    void setView(CellEditorView *view) { m_view = view; }
    void setOwner(QWidget *owner) { m_owner = owner; }
    // The stored name of the definition being edited, for the type checks.
    void setDefinition(const QString &name) { m_definition = name; }
    // A grid that stores its edits at once; null: the grids are a working
    // copy that Apply stores.
    void setCommitter(CellCommitter *committer) { m_committer = committer; }

    // CellEditors: a grid asks for an editor. An editor already open is
    // committed first; when that is refused, the new one does not open.
    void open(const EditorRequest &request) override;
    // The grid was pressed: its open editor commits as on a focus loss (a
    // refused text keeps it open).
    void hideAll(GridKind grid) override;
    [[nodiscard]] bool nameEmpty(GridKind grid) const override;
    [[nodiscard]] bool editorOpen(GridKind grid) const override { return editing(grid); }
    // A press on another row while an editor of a begun row that has no
    // name yet is open is refused: the box says so, and the editor and the
    // grid's current cell stay on the begun row.
    [[nodiscard]] bool mayPress(GridKind grid, int row) override;
    // The open editor of grid stands on a begun row that has no name: a
    // focus loss to that grid waits for the press, which mayPress judges.
    [[nodiscard]] bool waitsForName(GridKind grid) const;

    [[nodiscard]] bool isOpen() const { return m_open; }
    // Open with a text its last commit refused, kept for the student to mend.
    [[nodiscard]] bool holdsRefusedText() const { return m_open && m_holdOpen; }
    [[nodiscard]] bool editing(GridKind grid) const { return m_open && m_grid == grid; }
    [[nodiscard]] EditorKind kind() const { return m_kind; }
    [[nodiscard]] GridKind gridKind() const { return m_grid; }
    [[nodiscard]] int row() const { return m_row; }
    // The grid column of the open editor.
    [[nodiscard]] int column() const { return traits().*editorSpec(m_kind).column; }
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] QStringList items() const;
    // Where the open editor stands (pixels of the grid's viewport).
    [[nodiscard]] QRect place() const;

    // The widget's text changed.
    void setText(const QString &text) { m_text = text; }
    // A typed character: false when the editor takes no such character. The
    // first one on the new row begins a member there.
    [[nodiscard]] bool acceptChar(QChar c);
    [[nodiscard]] CommitOutcome commit(CommitReason reason);
    // The focus went from the open editor to another control of the window
    // (a button, a box), not to its grid: a focus-loss commit, after which
    // a local tag's default that held a value leaves its grid, with the
    // focus, on the row below.
    [[nodiscard]] CommitOutcome leaveForControl();
    // Escape: the editor closes. A type editor then writes its text as a
    // click elsewhere does (the Local Tags and Edit Tags ones only when
    // the check passes); every other editor writes nothing.
    void cancel();
    // A load or a tab switch: every editor closes, nothing is written.
    void reset();
    // A pick in the usage or style list: written at once. The usage list
    // stays open on a begun row that has no name yet.
    [[nodiscard]] CommitOutcome choose(const QString &item);
    // A style picked by its letter in the dropped-down list: written and
    // stored at once as any pick, the list staying open over its row, so a
    // later Escape or click elsewhere keeps the style chosen.
    [[nodiscard]] CommitOutcome chooseKeepingList(const QString &item);
    // The grid scrolled: editors follow their cell, the description
    // editor commits and closes, and every editor closes when its row
    // leaves the view. A begun row without a name may not leave it, with
    // or without an editor open: the box says so and the grid scrolls back.
    void scrolled(GridKind grid);
    // The dimensions dialog over the type editor's cell: EditParDims and
    // EditLTDims run it for their grid's open type editor.
    void editDims();
    void EditParDims() { if (editing(GridKind::Parameters)) editDims(); }
    void EditLTDims() { if (editing(GridKind::LocalTags)) editDims(); }
    // The name editor over the Name cell of a grid's current row.
    void PlaceParNameEditor() { placeNameEditor(GridKind::Parameters); }
    void PlaceLTNameEditor() { placeNameEditor(GridKind::LocalTags); }
    // Every editor of a grid closes without writing (HideParEditors,
    // HideLTEditors).
    void HideParEditors() { drop(GridKind::Parameters); }
    void HideLTEditors() { drop(GridKind::LocalTags); }
    // A row of the grid opened or closed under its name: the name editor
    // that the release on the Name cell opened goes, unchanged, and the
    // keys go back to the grid.
    void hideNameEditor(GridKind grid);
    // A right release on an editor: the grid's menu for the edited cell.
    void showGridMenu(QPoint globalPos);
    // Ctrl+V in the name editor of the new row, or of the row a press there
    // began, before any name is typed, with rows copied and no text to
    // paste: the
    // grid's Paste of the copied members, the begun row giving way (paste,
    // when given, is that grid's Paste; else the row menu's item). False,
    // nothing done, when the paste is the editor's own.
    [[nodiscard]] bool pasteMembersInsteadOfName(bool textToPaste, const std::function<void()> &paste = {});

    // DataTypeReceiver: Select Data Type's OK.
    bool receiveDataType(const QString &typeText) override;

private:
    MemberGridController &controller(GridKind grid) { return grid == GridKind::Parameters ? m_pars : m_locals; }
    [[nodiscard]] const MemberGridController &controller(GridKind grid) const
    {
        return grid == GridKind::Parameters ? m_pars : m_locals;
    }
    platform::FlexGrid &grid() { return controller(m_grid).grid(); }
    [[nodiscard]] const GridTraits &traits() const { return *controller(m_grid).profile().traits; }
    void placeNameEditor(GridKind grid);
    void drop(GridKind grid);
    [[nodiscard]] bool onNewRow() const;
    [[nodiscard]] bool begunUnnamed() const;
    // The open editor is the Parameters grid's own value (Default) editor.
    [[nodiscard]] bool ownDefault() const
    {
        return m_open && !m_committer && m_grid == GridKind::Parameters && m_kind == EditorKind::Default;
    }
    [[nodiscard]] QRect cellPlace(int row, int col) const;
    [[nodiscard]] QStringList otherNames() const;
    [[nodiscard]] TypeCheckRow typeRow(const QString &usage) const;
    [[nodiscard]] CheckResult check(const QString &text) const;
    // A text the check refuses is written all the same on this way out.
    [[nodiscard]] bool writesUnchecked(CommitReason reason) const;
    void refuse(const QString &message, const QString &topic);
    void write(const QString &text);
    void writeName(const QString &name);
    void writeUsage(const QString &usage);
    void writeType(const QString &type);
    void writeStyle(const QString &style);
    // The open editor's row shows its default, which its Default cell shows
    // in oldStyle, in style instead.
    void showDefaultIn(const QString &oldStyle, const QString &style);
    void setCell(int col, const QString &text);
    void paintCell(int row, int col, int colour);
    void close();
    // stepDown: the current row then goes one down (a local tag's default
    // left with a value by Tab or for another control).
    void moveAfter(CommitReason reason, bool stepDown = false);
    void walkList(const CellCommitter::ListWalk &walk);
    // Where Enter takes the definition grids' open style list.
    [[nodiscard]] std::optional<CellCommitter::ListWalk> listWalk() const;
    [[nodiscard]] QString leaveBegunRowMessage() const;
    void rewriteDefault(int row);
    // After Select Data Type over a local tag's row: its default and style
    // start again from its type.
    void startAfresh(int row);
    void mark();

    MemberGridController &m_pars;
    MemberGridController &m_locals;
    GridEditingState &m_state; // the one state both grids share
    const TypeTables &m_types;
    CellEditorView *m_view = nullptr;
    CellCommitter *m_committer = nullptr;
    QWidget *m_owner = nullptr;
    QString m_definition;

    bool m_open = false;
    GridKind m_grid = GridKind::Parameters;
    EditorKind m_kind = EditorKind::Name;
    int m_row = 0;
    QString m_text;
    // What the open list offers: the style list of the new row keeps
    // every style while it stays on the row a pick there began.
    QStringList m_listItems;
    // Raised while a commit runs: the focus moves it makes (a box, the
    // grid taking the focus) find the editor busy and do nothing.
    bool m_busy = false;
    // The text the open editor's last commit was refused with.
    QString m_refusedText;
    bool m_keepList = false; // the pick being committed leaves its list open
    // A focus-loss commit was refused: the grid's own hide of its editors
    // that follows the press leaves this one open.
    bool m_holdOpen = false;
    bool m_plusMinus = false;
    bool m_leftForControl = false; // the focus loss being committed went to another control
};

} // namespace varnholt::aoi
