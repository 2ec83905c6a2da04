/*
 * Keeps a paint for each cell of the pens grid and changes it by press, then answers which pens
 * are marked. A press either marks rows, a column or everything, or returns true for a pen cell,
 * and openPenEditor then turns that cell's column and text into an editor and its starting entry.
 * The three flags record that some marking took place, and ClearPenSelection relies on them to
 * know whether a repaint is needed. The rest supplies the editors' list entries, whose order
 * openPenEditor depends on for its positions.
 */
#include "simulator/process/trends/pengrid.h"

#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/process/trends/trendtables.h"

#include <algorithm>

namespace varnholt {

// Allocates one row more than there are pens, for the header; a negative count is taken as 0. The
// anchor goes too, since an old row number could point at another pen after a refill.
void PenGridMarks::reset(int penRows)
{
    m_cells.assign(std::size_t(std::max(penRows, 0) + 1), {});
    PenRowsMarked = PenColumnMarked = AllPensMarked = false;
    AnchorRow = 0;
    for (int r = 0; r <= this->penRows(); ++r)
        for (int c = 0; c < kPenGridColumns; ++c)
            m_cells[std::size_t(r)][std::size_t(c)] = r == 0 || c == 0 ? Paint::Grey : Paint::White;
}

void PenGridMarks::paintRow(int row, int from, Paint paint)
{
    for (int c = from; c < kPenGridColumns; ++c)
        m_cells[std::size_t(row)][std::size_t(c)] = paint;
}

// Repaints through reset, so AnchorRow falls to 0 whenever marks are cleared. With no flag set it
// returns early and the anchor survives.
void PenGridMarks::ClearPenSelection()
{
    if (!PenRowsMarked && !PenColumnMarked && !AllPensMarked)
        return;
    const int n = penRows();
    reset(n);
}

// A right press on a pen number leaves the marks alone, while one on the header row clears them
// and marks nothing new. Presses outside the grid return before PressRow and PressCol change.
bool PenGridMarks::press(int row, int column, bool left, bool shift, bool ctrl)
{
    const int n = penRows();
    if (row < 0 || row > n || column < 0 || column >= kPenGridColumns)
        return false;
    PressRow = row;
    PressCol = column;
    if (row >= 1 && column >= 1) {
        ClearPenSelection();
        return true;
    }
    if (row >= 1) {
        if (!left)
            return false;
        if (ctrl && !shift) {
            // Column 1 decides the toggle because markedPens reads the same column. Ctrl neither
            // clears other rows nor moves the anchor.
            const bool marked = cell(row, 1) == Paint::Marked;
            paintRow(row, 1, marked ? Paint::White : Paint::Marked);
            PenRowsMarked = true;
            return false;
        }
        // Shift extends from the last plain press, so a block of pens is
        // marked in one step.
        const int anchor = shift && AnchorRow >= 1 && AnchorRow <= n ? AnchorRow : row;
        // The anchor was worked out before this call because clearing sets AnchorRow to 0; it is
        // stored again below. Example: a plain press on row 2, then Shift on row 5, marks 2 to 5
        // and keeps anchor 2, so Shift on row 1 next marks 1 to 2.
        ClearPenSelection();
        for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
            paintRow(r, 0, Paint::Marked);
        if (!shift)
            AnchorRow = row;
        else
            AnchorRow = anchor;
        PenRowsMarked = true;
        return false;
    }
    ClearPenSelection();
    if (!left)
        return false;
    // Marking a column from 2 on leaves column 1 white, so markedPens returns no pens for it.
    // Header columns 0 and 1 fall through to marking everything.
    if (column >= 2) {
        PenColumnMarked = true;
        for (int r = 1; r <= n; ++r)
            m_cells[std::size_t(r)][std::size_t(column)] = Paint::Marked;
        return false;
    }
    AllPensMarked = true;
    for (int r = 0; r <= n; ++r)
        paintRow(r, 0, Paint::Marked);
    return false;
}

PenGridMarks::Paint PenGridMarks::cell(int row, int column) const
{
    if (row < 0 || row > penRows() || column < 0 || column >= kPenGridColumns)
        return Paint::Grey;
    return m_cells[std::size_t(row)][std::size_t(column)];
}

std::vector<std::size_t> PenGridMarks::markedPens() const
{
    std::vector<std::size_t> pens;
    for (int r = 1; r <= penRows(); ++r)
        if (cell(r, 1) == Paint::Marked)
            pens.push_back(std::size_t(r - 1));
    return pens;
}

QStringList penWidthEntries()
{
    QStringList e;
    for (int k = 1; k <= 10; ++k)
        e << QString::number(k);
    return e;
}

QStringList penTypeEntries()
{
    return {QStringLiteral("Analog"), QStringLiteral("Digital"), QStringLiteral("Full-Width")};
}

// "None" comes first, so the entry at position k is "Pen k" and a position can be used as a pen
// number.
QStringList penLimitEntries()
{
    QStringList e{QStringLiteral("None")};
    for (int k = 1; k <= trendfield::Pens; ++k)
        e << QStringLiteral("Pen %1").arg(k);
    return e;
}

QStringList multiPenHeaders()
{
    return {QStringLiteral("Visible"), QStringLiteral("Width"), QStringLiteral("Type"),
            QStringLiteral("Style"),   QStringLiteral("Marker"), QStringLiteral("Min"),
            QStringLiteral("Max"),     QStringLiteral("Eng. Units")};
}

namespace {

// Both bounds are inclusive. Empty text, or text that is not a whole number such as "2.5", gives
// nullopt, which leaves the editor's list selection as it was.
std::optional<int> numberIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

std::optional<int> entryOf(const QStringList &entries, const QString &text)
{
    const auto k = entries.indexOf(text);
    return k < 0 ? std::nullopt : std::optional<int>(int(k));
}

} // namespace

// Width entries start at 1, so width "3" selects entry 2, while a style number from 0 to 4 is its
// own position. Type and limits must match an entry exactly, case included. Columns without a case
// here open no editor.
PenEditorOpening openPenEditor(int column, const QString &cellText)
{
    switch (column) {
    case 4: {
        const auto w = numberIn(cellText, 1, 10);
        return {PenEditor::Width, w ? std::optional<int>(*w - 1) : std::nullopt, {}};
    }
    case 5: return {PenEditor::Type, entryOf(penTypeEntries(), cellText), {}};
    case 6: return {PenEditor::Style, numberIn(cellText, 0, 4), {}};
    case 7: return {PenEditor::Marker, markerPosition(cellText), {}};
    case 8: return {PenEditor::Min, std::nullopt, cellText};
    case 9: return {PenEditor::Max, std::nullopt, cellText};
    case 10: return {PenEditor::EngUnits, std::nullopt, cellText};
    case 11: return {PenEditor::Description, std::nullopt, cellText.trimmed()};
    case 12: return {PenEditor::Lower, entryOf(penLimitEntries(), cellText), {}};
    case 13: return {PenEditor::Upper, entryOf(penLimitEntries(), cellText), {}};
    default: return {};
    }
}

// The reverse of the switch in openPenEditor; the two must change together, or an edit lands in
// another column than the one it was opened from.
int penEditorColumn(PenEditor editor)
{
    switch (editor) {
    case PenEditor::Width: return 4;
    case PenEditor::Type: return 5;
    case PenEditor::Style: return 6;
    case PenEditor::Marker: return 7;
    case PenEditor::Min: return 8;
    case PenEditor::Max: return 9;
    case PenEditor::EngUnits: return 10;
    case PenEditor::Description: return 11;
    case PenEditor::Lower: return 12;
    case PenEditor::Upper: return 13;
    case PenEditor::None: break;
    }
    return -1;
}

// The mask drops the top byte, so 0xFF0000FF and 0x000000FF both become 255 and give the same cell
// text.
QString penColorCell(std::uint32_t color)
{
    return valueTextInStyle(QString::number(color & 0xFFFFFFu), QStringLiteral("Hex"), QStringLiteral("DINT"));
}

} // namespace varnholt
