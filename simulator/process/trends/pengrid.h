#pragma once
// The pens grid of the Trend Properties dialog without its window: the row,
// column and all marks a press leaves, which pens "Delete Pen(s)" takes, and
// which single editor a press on a pen cell opens with which entry. Grid row
// 0 is the header row, rows 1..n the pens; column 0 the pen numbers.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace varnholt {

inline constexpr int kPenGridColumns = 14;

class PenGridMarks {
public:
    enum class Paint : std::uint8_t { Grey, White, Marked };

    // A refill of the grid: n pen rows, no marks.
    void reset(int penRows);
    int penRows() const { return int(m_cells.size()) - 1; }

    // A press on (row, column) with the left or another button. True when
    // the press is on a pen cell, whose editor then opens.
    [[nodiscard]] bool press(int row, int column, bool left, bool shift, bool ctrl);
    void ClearPenSelection();

    Paint cell(int row, int column) const;
    // The pens (0-based) whose "Tag\Expr" cell is marked, top down.
    std::vector<std::size_t> markedPens() const;

    bool PenRowsMarked = false;
    bool PenColumnMarked = false;
    bool AllPensMarked = false;
    int AnchorRow = 0;
    int PressRow = 0;
    int PressCol = 0;

private:
    void paintRow(int row, int from, Paint paint);
    std::vector<std::array<Paint, kPenGridColumns>> m_cells{1};
};

// The single editor a press on a pen cell opens.
enum class PenEditor : std::uint8_t { None, Width, Type, Style, Marker, Min, Max, EngUnits, Description, Lower, Upper };
struct PenEditorOpening {
    PenEditor editor = PenEditor::None;
    // Lists: the entry to select (0-based), nullopt to keep the selection.
    std::optional<int> entry;
    // Text boxes: the text to edit.
    QString text;
    bool operator==(const PenEditorOpening &) const = default;
};
PenEditorOpening openPenEditor(int column, const QString &cellText);

// The grid column an editor writes.
int penEditorColumn(PenEditor editor);

// The entries of the fixed lists of the editors.
QStringList penWidthEntries();
QStringList penTypeEntries();
QStringList penLimitEntries();

// A chosen colour as the colour cell keeps it: "16#" and eight upper-case
// hexadecimal digits in two groups ("16#0000_00FF" for pure red).
QString penColorCell(std::uint32_t color);

// The caption of the multiple pen edits grid.
QStringList multiPenHeaders();

} // namespace varnholt
