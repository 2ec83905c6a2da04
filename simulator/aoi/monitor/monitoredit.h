#pragma once
// The three in-place editors of the Add-On Instruction monitor grid
// without their widgets: the value editor (txtDefault), the style list
// (cmbStyle) and the description box (txtDescription). Which editor a
// cell opens, and the one commit rule every way out of an editor follows:
// the value is checked for the row's type first (a failed check keeps the
// editor open with its text), then the writer stores it; a refusal by the
// writer puts the stored text back in the cell and tells the student why.
// Escape leaves the description box without a change; the value editor
// and the style list have no cancel key.

#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/monitor/monitorwrite.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

namespace aoimonitor {

struct MonitorSession;

enum class MonitorEditor { Value, Style, Description };

// How an editor is left. FocusLoss leaves the current cell where it is.
enum class MonitorExit { Enter, CtrlEnter, Tab, ShiftTab, Up, Down, Left, Right, FocusLoss, Choice };

enum class MonitorCommitOutcome { NotOpen, Committed, Kept, Refused, Cancelled };

struct [[nodiscard]] MonitorCommit {
    MonitorCommitOutcome outcome = MonitorCommitOutcome::NotOpen;
    int row = 0;
    int column = 0;
    QString cellText;   // the edited cell's text now
    QString parentName; // a bit written: the row showing its word ...
    QString parentText; // ... and the word's value
};

// The editor a cell opens in the data context, or nullopt for a read-only
// cell (grey: no editor opens and typing does nothing).
[[nodiscard]] std::optional<MonitorEditor> editorForCell(const DataContext &context, const RowFacts &row, int column);

// The styles the list offers for a data type ("DINT[4]" as DINT), the
// row's present style selected when it is one of them.
[[nodiscard]] QStringList styleItemsFor(const QString &dataType);

// The style list a Style cell opens on: its entries, the cell's text as
// the list shows it (a style the type has no entry for reads "Decimal" on
// an integer or BOOL, "Float" on a REAL), and the entry selected (-1: the
// list's first, as it stands).
struct StyleList {
    QStringList items;
    QString cell;
    int selected = -1;
};
[[nodiscard]] StyleList styleListFor(const QString &dataType, const QString &styleCell);
// The entry a letter typed on the open list selects, by position: B and F
// the first, O and E the second, D the third, H the fourth; nullopt for
// any other letter or a position the list has not.
[[nodiscard]] std::optional<int> styleLetterEntry(QChar letter, int entries);

// The row menu's Copy: the selected rows of every level (grid order,
// EnableIn and EnableOut left out), their cells as they stand, replace the
// parameter clipboard, which the pastes of the other grids read: element 0
// empty, then one row each in the AOIPars layout. With nothing selected
// the clipboard is left holding element 0 alone. Returns the rows copied.
int CopySelectedRows(const std::vector<MonitorRow> &rows, const std::vector<bool> &selected,
                     AOIParClipTable &AOIParsClip);

class MonitorCellEdit {
public:
    MonitorCellEdit(Simulator &sim, const MonitorSession &session) : m_sim(sim), m_session(session) {}
    void setViews(MonitorWriteViews *views) { m_views = views; }

    // Opens the editor of the cell with the text it holds; false for a
    // read-only cell. An editor already open is dropped (callers commit first).
    [[nodiscard]] bool open(int gridRow, int column, const RowFacts &row, const QString &cellText);
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] MonitorEditor editor() const { return m_editor; }
    [[nodiscard]] int row() const { return m_row; }
    [[nodiscard]] int column() const { return m_column; }
    [[nodiscard]] const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // A typed character on the value editor: letters, digits, the sign,
    // the point, "#" and "_" of radix texts; anything on the others.
    [[nodiscard]] bool acceptChar(QChar c) const;
    // The value editor's check of what it holds, its message shown when it
    // fails; true for the other editors.
    [[nodiscard]] bool checkValue() const;
    // Enter starts a new line in the description; Ctrl+Enter leaves it.
    [[nodiscard]] bool leaves(MonitorExit exit) const;

    // Leaves the editor: check, store, close. Kept: the check failed (its
    // message shown) and the editor stays open. Refused: the writer stored
    // nothing (its reason shown), the cell has its old text back.
    MonitorCommit commit(MonitorExit exit);
    // Closes the editor, the cell keeping its old text: Escape on the
    // description box, or a first character the value refuses.
    MonitorCommit cancel();

private:
    MonitorCommit finish(MonitorCommitOutcome outcome, const QString &cellText);

    Simulator &m_sim;
    const MonitorSession &m_session;
    MonitorWriteViews *m_views = nullptr;
    bool m_open = false;
    MonitorEditor m_editor = MonitorEditor::Value;
    int m_row = 0;
    int m_column = 0;
    RowFacts m_facts;
    QString m_before;
    QString m_text;
};

} // namespace aoimonitor
} // namespace varnholt
