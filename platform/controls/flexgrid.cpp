/*
 * Stores a table of rows of cells and exposes it through property-style getters and setters, most
 * of which act on the current cell (m_row, m_col) or on the block between it and (m_rowSel,
 * m_colSel). Setters drop an index outside the table without a word. A change in the number of
 * rows or columns first alters the store, then pulls the dependent indexes back into range where
 * rows or columns may have gone, then reports the changed geometry, calls clampAfterResize() and
 * asks for a paint. Paints are requested through repaintGrid(), which does nothing while Redraw is
 * off.
 */
#include "platform/controls/flexgrid.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Marks a system colour by the top bit, with its index below: 5 becomes 0x80000005, a negative
// int. toQColor() tells it from a plain colour by that bit.
constexpr int systemColour(int index)
{
    return static_cast<int>(0x80000000u | static_cast<unsigned>(index));
}

constexpr int kSysWindow = 5;
constexpr int kSysWindowText = 8;
constexpr int kSysHighlight = 13;
constexpr int kSysHighlightText = 14;
constexpr int kSysButtonFace = 15;
constexpr int kSysButtonText = 18;

// Reads the application palette at each call, so a changed palette shows up at the next
// conversion. An index without a case gets the window colour.
QColor systemQColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);          // scroll bar
    case 1: return pal.color(QPalette::Window);          // desktop
    case kSysWindow: return pal.color(QPalette::Base);
    case kSysWindowText: return pal.color(QPalette::Text);
    case kSysHighlight: return pal.color(QPalette::Highlight);
    case kSysHighlightText: return pal.color(QPalette::HighlightedText);
    case kSysButtonFace: return pal.color(QPalette::Button);
    case 16: return pal.color(QPalette::Dark);           // button shadow
    case kSysButtonText: return pal.color(QPalette::ButtonText);
    default: return pal.color(QPalette::Window);
    }
}

} // namespace

QColor FlexGrid::toQColor(int colour)
{
    const auto value = static_cast<unsigned>(colour);
    if (value & 0x80000000u)
        return systemQColor(static_cast<int>(value & 0xFFu));
    // Red is the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

// A negative count is negated before the division, which truncates toward zero, so that n and -n
// give the same number of pixels with opposite signs.
int FlexGrid::toPixels(int twips)
{
    // Round half away from zero, as a twip count rarely falls between pixels.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

FlexGrid::FlexGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Every pixel is painted by paintEvent; with Redraw off the last picture stays.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_backColor = systemColour(kSysWindow);
    m_foreColor = systemColour(kSysWindowText);
    m_backColorFixed = systemColour(kSysButtonFace);
    m_foreColorFixed = systemColour(kSysButtonText);
    m_backColorSel = systemColour(kSysHighlight);
    m_foreColorSel = systemColour(kSysHighlightText);
    // At least 16 pixels, more for a tall font: a font height of 18 gives 21.
    m_defaultRowHeight = std::max(16, fontMetrics().height() + 3);

    // The column count is kept apart from the rows, since a grid without rows still has columns.
    // Each row must hold exactly m_colCount cells, because cellAt() checks against that count and
    // then indexes the row directly.
    m_colCount = 2;
    m_cols.resize(2);
    m_rows.resize(2);
    for (GridRow &r : m_rows)
        r.cells.resize(2);

    // Without tracking, dragging a scroll bar's handle changes its value only on release;
    // setScrollTrack() switches this.
    verticalScrollBar()->setTracking(false);
    horizontalScrollBar()->setTracking(false);
    updateScrollBars();
}

FlexGrid::~FlexGrid() = default;

// ---------------------------------------------------------------- store

bool FlexGrid::validCell(int row, int col) const
{
    return row >= 0 && row < Rows() && col >= 0 && col < m_colCount;
}

// Null for a position outside the table. The pointer holds only until rows or columns are added,
// removed or moved, as that may relocate the cells.
const FlexGrid::Cell *FlexGrid::cellAt(int row, int col) const
{
    return validCell(row, col) ? &m_rows[size_t(row)].cells[size_t(col)] : nullptr;
}

FlexGrid::Cell *FlexGrid::cellAt(int row, int col)
{
    return validCell(row, col) ? &m_rows[size_t(row)].cells[size_t(col)] : nullptr;
}

// Puts the two corners in order, since a selection may run up or to the left: m_row 5 with
// m_rowSel 2 gives top 2 and bottom 5. In a grid without rows or columns it still answers 0, which
// names no cell, so a caller has to check first.
FlexGrid::Block FlexGrid::selectedBlock() const
{
    Block b;
    b.top = std::clamp(std::min(m_row, m_rowSel), 0, std::max(0, Rows() - 1));
    b.bottom = std::clamp(std::max(m_row, m_rowSel), 0, std::max(0, Rows() - 1));
    b.left = std::clamp(std::min(m_col, m_colSel), 0, std::max(0, m_colCount - 1));
    b.right = std::clamp(std::max(m_col, m_colSel), 0, std::max(0, m_colCount - 1));
    return b;
}

// Applies one change to the current cell or, under FillRepeat, to each cell of the selected block,
// and asks for a single paint. The check of the current cell covers the block too: if that cell
// exists there is at least one row and one column, so the clamped bounds all name real cells.
template<typename Apply>
void FlexGrid::applyToCells(Apply apply)
{
    if (!validCell(m_row, m_col))
        return;
    if (m_fillStyle == FillRepeat) {
        const Block b = selectedBlock();
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
                apply(m_rows[size_t(r)].cells[size_t(c)]);
    } else {
        apply(*cellAt(m_row, m_col));
    }
    repaintGrid();
}

int FlexGrid::Rows() const { return int(m_rows.size()); }

void FlexGrid::setRows(int rows)
{
    if (rows < 0 || rows == Rows())
        return;
    const int oldRows = Rows();
    m_rows.resize(size_t(rows));
    // Only the added rows lack cells; resize() kept those of the others.
    for (int r = oldRows; r < rows; ++r)
        m_rows[size_t(r)].cells.resize(size_t(m_colCount));
    m_fixedRows = std::min(m_fixedRows, rows);
    const int last = std::max(0, rows - 1);
    // Shrinking to 4 rows moves a current row of 9 to 3. Without rows the index rests at 0, never
    // -1, and cellAt() refuses it. This move emits neither LeaveCell nor EnterCell here.
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    m_mouseRow = std::min(m_mouseRow, last);
    // The first row that differs is the smaller count either way: going from 5 to 8 or from 8 to 5
    // both give 5.
    rowsChangedFrom(std::min(oldRows, rows));
    clampAfterResize();
    repaintGrid();
}

int FlexGrid::Cols() const { return m_colCount; }

void FlexGrid::setCols(int cols)
{
    if (cols < 0 || cols == m_colCount)
        return;
    m_colCount = cols;
    m_cols.resize(size_t(cols));
    // Narrowing discards the cells of the dropped columns, so widening again brings back empty
    // ones.
    for (GridRow &r : m_rows)
        r.cells.resize(size_t(cols));
    m_fixedCols = std::min(m_fixedCols, cols);
    const int last = std::max(0, cols - 1);
    m_col = std::min(m_col, last);
    m_colSel = std::min(m_colSel, last);
    m_mouseCol = std::min(m_mouseCol, last);
    invalidateCols();
    clampAfterResize();
    repaintGrid();
}

int FlexGrid::FixedRows() const { return m_fixedRows; }

void FlexGrid::setFixedRows(int rows)
{
    // All rows may be fixed, but a larger count is refused and the old one kept, whereas setRows()
    // lowers the fixed count to fit.
    if (rows < 0 || rows > Rows())
        return;
    m_fixedRows = rows;
    clampAfterResize();
    repaintGrid();
}

int FlexGrid::FixedCols() const { return m_fixedCols; }

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > m_colCount)
        return;
    m_fixedCols = cols;
    clampAfterResize();
    repaintGrid();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const Cell *cell = cellAt(row, col);
    return cell ? cell->text : QString();
}

// Writes just this cell, whatever FillStyle says, and leaves the current cell and the selection
// where they are.
void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (Cell *cell = cellAt(row, col)) {
        cell->text = text;
        repaintGrid();
    }
}

// Takes over the buffer of a temporary string instead of sharing it; with an index outside the
// table the string is left untouched.
void FlexGrid::setTextMatrix(int row, int col, QString &&text)
{
    if (Cell *cell = cellAt(row, col)) {
        cell->text = std::move(text);
        repaintGrid();
    }
}

QString FlexGrid::Text() const { return TextMatrix(m_row, m_col); }

// Text() reads the current cell alone, but under FillRepeat this writes the whole selected block.
void FlexGrid::setText(const QString &text)
{
    applyToCells([&](Cell &c) { c.text = text; });
}

// ------------------------------------------------------ current cell

int FlexGrid::Row() const { return m_row; }

// Collapses the selection onto the current cell even when the row stays the same, so a block is
// selected by setting Row and Col first and RowSel and ColSel after them.
void FlexGrid::setRow(int row)
{
    if (row >= 0 && row < Rows())
        moveCurrentCell(row, m_col);
}

int FlexGrid::Col() const { return m_col; }

void FlexGrid::setCol(int col)
{
    if (col >= 0 && col < m_colCount)
        moveCurrentCell(m_row, col);
}

int FlexGrid::RowSel() const { return m_rowSel; }

// Moves only the far end of the selection; the current cell stays and no signal is emitted.
void FlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= Rows())
        return;
    m_rowSel = row;
    repaintGrid();
}

int FlexGrid::ColSel() const { return m_colSel; }

void FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= m_colCount)
        return;
    m_colSel = col;
    repaintGrid();
}

// Emits LeaveCell while m_row and m_col still name the old cell, so a handler can read or store
// it, then RowColChange and EnterCell once the new position and selection are in place.
void FlexGrid::moveCurrentCell(int row, int col)
{
    if (row != m_row || col != m_col) {
        emit LeaveCell();
        // A LeaveCell handler may have shrunk the grid meanwhile.
        m_row = std::clamp(row, 0, std::max(0, Rows() - 1));
        m_col = std::clamp(col, 0, std::max(0, m_colCount - 1));
        m_rowSel = m_row;
        m_colSel = m_col;
        repaintGrid();
        emit RowColChange();
        emit EnterCell();
        return;
    }
    // The cell is the same, so there are no signals, but a wider selection still shrinks to it.
    m_rowSel = m_row;
    m_colSel = m_col;
    repaintGrid();
}

// ------------------------------------------------------------ formats

int FlexGrid::CellBackColor() const
{
    const Cell *c = cellAt(m_row, m_col);
    return c ? c->back : 0;
}

// Formats a cell directly, without moving the current cell or following FillStyle, and with one
// paint request for all values. Text and bold are not touched.
void FlexGrid::setCellFormatAt(int row, int col, const CellFormat &format)
{
    Cell *c = cellAt(row, col);
    if (!c)
        return;
    c->back = format.back;
    c->fore = format.fore;
    // An alignment out of range is stored as -1, which makes the cell follow its column.
    c->alignment = (format.alignment >= AlignLeftTop && format.alignment <= AlignGeneral) ? qint8(format.alignment)
                                                                                          : qint8(-1);
    c->picture = format.picture;
    c->pictureAlignment = qint8(format.pictureAlignment);
    repaintGrid();
}

void FlexGrid::setCellBackColor(int colour)
{
    applyToCells([&](Cell &c) { c.back = colour; });
}

int FlexGrid::CellForeColor() const
{
    const Cell *c = cellAt(m_row, m_col);
    return c ? c->fore : 0;
}

void FlexGrid::setCellForeColor(int colour)
{
    applyToCells([&](Cell &c) { c.fore = colour; });
}

int FlexGrid::CellAlignment() const
{
    const Cell *c = cellAt(m_row, m_col);
    if (!c)
        return AlignGeneral;
    // A negative value means the cell has no alignment of its own. The column index is valid here,
    // since the cell was found.
    return c->alignment >= 0 ? c->alignment : m_cols[size_t(m_col)].alignment;
}

void FlexGrid::setCellAlignment(int alignment)
{
    if (alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    applyToCells([&](Cell &c) { c.alignment = qint8(alignment); });
}

QPixmap FlexGrid::CellPicture() const
{
    const Cell *c = cellAt(m_row, m_col);
    return c ? c->picture : QPixmap();
}

void FlexGrid::setCellPicture(const QPixmap &picture)
{
    applyToCells([&](Cell &c) { c.picture = picture; });
}

int FlexGrid::CellPictureAlignment() const
{
    const Cell *c = cellAt(m_row, m_col);
    return c ? int(c->pictureAlignment) : int(AlignLeftCenter);
}

void FlexGrid::setCellPictureAlignment(int alignment)
{
    if (alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    applyToCells([&](Cell &c) { c.pictureAlignment = qint8(alignment); });
}

bool FlexGrid::CellFontBold() const
{
    const Cell *c = cellAt(m_row, m_col);
    return c && c->bold;
}

void FlexGrid::setCellFontBold(bool bold)
{
    applyToCells([&](Cell &c) { c.bold = bold; });
}

int FlexGrid::FillStyle() const { return m_fillStyle; }

// Other values are ignored, so m_fillStyle keeps its last valid setting.
void FlexGrid::setFillStyle(int style)
{
    if (style == FillSingle || style == FillRepeat)
        m_fillStyle = style;
}

int FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < m_colCount ? m_cols[size_t(col)].alignment : AlignGeneral;
}

// Cells with an alignment of their own keep it; CellAlignment() falls back to the column's only
// for the others.
void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_colCount || alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    m_cols[size_t(col)].alignment = alignment;
    repaintGrid();
}

// ---------------------------------------------------------------- look

int FlexGrid::BackColor() const { return m_backColor; }
void FlexGrid::setBackColor(int colour) { m_backColor = colour; repaintGrid(); }
int FlexGrid::ForeColor() const { return m_foreColor; }
void FlexGrid::setForeColor(int colour) { m_foreColor = colour; repaintGrid(); }
int FlexGrid::BackColorFixed() const { return m_backColorFixed; }
void FlexGrid::setBackColorFixed(int colour) { m_backColorFixed = colour; repaintGrid(); }
int FlexGrid::ForeColorFixed() const { return m_foreColorFixed; }
void FlexGrid::setForeColorFixed(int colour) { m_foreColorFixed = colour; repaintGrid(); }
int FlexGrid::BackColorBkg() const { return m_backColorBkg; }
void FlexGrid::setBackColorBkg(int colour) { m_backColorBkg = colour; repaintGrid(); }
int FlexGrid::GridColor() const { return m_gridColor; }
void FlexGrid::setGridColor(int colour) { m_gridColor = colour; repaintGrid(); }
int FlexGrid::BackColorSel() const { return m_backColorSel; }
void FlexGrid::setBackColorSel(int colour) { m_backColorSel = colour; repaintGrid(); }
int FlexGrid::ForeColorSel() const { return m_foreColorSel; }
void FlexGrid::setForeColorSel(int colour) { m_foreColorSel = colour; repaintGrid(); }
int FlexGrid::HighLight() const { return m_highLight; }

void FlexGrid::setHighLight(int mode)
{
    if (mode >= HighLightNever && mode <= HighLightWithFocus) {
        m_highLight = mode;
        repaintGrid();
    }
}

int FlexGrid::FocusRect() const { return m_focusRect; }

void FlexGrid::setFocusRect(int mode)
{
    if (mode >= FocusRectNone && mode <= FocusRectHeavy) {
        m_focusRect = mode;
        repaintGrid();
    }
}

int FlexGrid::MousePointer() const { return m_mousePointer; }

void FlexGrid::setMousePointer(int code)
{
    m_mousePointer = code;
    applyMousePointer();
}

QPixmap FlexGrid::MouseIcon() const { return m_mouseIcon; }

void FlexGrid::setMouseIcon(const QPixmap &icon)
{
    m_mouseIcon = icon;
    applyMousePointer();
}

QString FlexGrid::ToolTipText() const { return toolTip(); }
void FlexGrid::setToolTipText(const QString &text) { setToolTip(text); }
// The vertical bar answers for both, as the constructor and setScrollTrack() set the two alike.
bool FlexGrid::ScrollTrack() const { return verticalScrollBar()->hasTracking(); }

void FlexGrid::setScrollTrack(bool on)
{
    verticalScrollBar()->setTracking(on);
    horizontalScrollBar()->setTracking(on);
}

bool FlexGrid::Redraw() const { return m_redraw; }

// Turning it on requests one paint that covers the changes made while it was off. It is a plain
// flag and not a counter: in nested off/on pairs the first "on" already resumes painting.
void FlexGrid::setRedraw(bool on)
{
    m_redraw = on;
    repaintGrid();
}

// Paints before returning, where repaintGrid() only queues an update that Qt merges with others
// until the event loop runs.
void FlexGrid::Refresh()
{
    if (m_redraw)
        viewport()->repaint();
}

void FlexGrid::repaintGrid()
{
    if (m_redraw)
        viewport()->update();
}

// ---------------------------------------------------------------- rows

void FlexGrid::AddItem(const QString &item) { AddItem(item, Rows()); }

// Splits the item at tabs, one text per column. In a grid of 2 columns, three texts fill the first
// two cells and the third is dropped; with too few texts the remaining cells stay empty. An index
// equal to Rows() appends.
void FlexGrid::AddItem(const QString &item, int index)
{
    if (index < 0 || index > Rows())
        return;
    GridRow row;
    row.cells.resize(size_t(m_colCount));
    const QStringList texts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < m_colCount && c < texts.size(); ++c)
        row.cells[size_t(c)].text = texts[c];
    m_rows.insert(m_rows.begin() + index, std::move(row));
    rowsChangedFrom(index);
    clampAfterResize();
    repaintGrid();
}

// Inserts the rows as one block, so the rows below shift once and not count times.
void FlexGrid::insertEmptyRows(int index, int count)
{
    if (index < 0 || index > Rows() || count <= 0)
        return;
    std::vector<GridRow> rows(static_cast<size_t>(count));
    for (GridRow &row : rows)
        row.cells.resize(size_t(m_colCount));
    // Moves the prepared rows in, so their cells are not copied.
    m_rows.insert(m_rows.begin() + index, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    rowsChangedFrom(index);
    clampAfterResize();
    repaintGrid();
}

void FlexGrid::RemoveItem(int index)
{
    if (index < 0 || index >= Rows())
        return;
    m_rows.erase(m_rows.begin() + index);
    // The fixed count drops only when too few rows are left. With one fixed row, removing row 0
    // makes the former row 1 the fixed one.
    m_fixedRows = std::min(m_fixedRows, Rows());
    const int last = std::max(0, Rows() - 1);
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    m_mouseRow = std::min(m_mouseRow, last);
    rowsChangedFrom(index);
    clampAfterResize();
    repaintGrid();
}

void FlexGrid::removeRows(int index, int count)
{
    if (index < 0 || index >= Rows() || count <= 0)
        return;
    // Cuts the count at the end of the table: index 8 and count 5 in a grid of 10 rows remove 2.
    const int n = std::min(count, Rows() - index);
    m_rows.erase(m_rows.begin() + index, m_rows.begin() + index + n);
    m_fixedRows = std::min(m_fixedRows, Rows());
    const int last = std::max(0, Rows() - 1);
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    m_mouseRow = std::min(m_mouseRow, last);
    rowsChangedFrom(index);
    clampAfterResize();
    repaintGrid();
}

// The row ends up exactly at newIndex, because that counts positions after the row was taken out:
// in A B C D E, moving row 1 to 3 gives A C D B E.
void FlexGrid::setRowPosition(int row, int newIndex)
{
    if (row < 0 || row >= Rows() || newIndex < 0 || newIndex >= Rows() || row == newIndex)
        return;
    GridRow moved = std::move(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    m_rows.insert(m_rows.begin() + newIndex, std::move(moved));
    // The number of rows is unchanged, so m_row and the others need no clamping; they keep naming
    // positions, which may now hold different rows.
    invalidateRows();
    repaintGrid();
}

// Resets text and formats of all cells, those in fixed rows and columns included. The table's
// size, the column alignments and the current cell stay.
void FlexGrid::Clear()
{
    for (GridRow &r : m_rows)
        for (Cell &c : r.cells)
            c = Cell();
    repaintGrid();
}

// Works as a command in the form of a property: each call sorts at once, also with the same code
// as before, and the code is not stored here.
void FlexGrid::setSort(int code)
{
    sortRows(code);
}

} // namespace platform
