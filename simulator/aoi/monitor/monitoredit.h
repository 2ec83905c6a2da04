#pragma once
// The three in-place editors of the Add-On Instruction monitor grid
// without their widgets: the value editor (txtDefault), the style list
// (cmbStyle) and the description box (txtDescription). Which editor a
// cell opens, and the one commit rule every way out of an editor follows:
// the value is checked for the row's type first (a failed check keeps the
// editor open with its text), then the writer stores it; a refusal by the
// writer puts the stored text back in the cell and tells the student why.
// Escape leaves the style list and the description box without a change;
// the value editor has no cancel key.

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
enum class MonitorExit { Enter, CtrlEnter, Tab, ShiftTab, Up, Down, FocusLoss, Choice };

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
    // Enter starts a new line in the description; Ctrl+Enter leaves it.
    [[nodiscard]] bool leaves(MonitorExit exit) const;

    // Leaves the editor: check, store, close. Kept: the check failed (its
    // message shown) and the editor stays open. Refused: the writer stored
    // nothing (its reason shown), the cell has its old text back.
    MonitorCommit commit(MonitorExit exit);
    // Closes the editor, the cell keeping its old text: Escape on the style
    // list or the description box, or a first character the value refuses.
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
