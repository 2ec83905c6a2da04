// Sizes, positions, scrolling and hit testing of FlexGrid. Row and column
// positions come from prefix sums of the sizes, rebuilt only after a size or
// the row set changed, so a grid of thousands of rows answers every position
// query by one subtraction or one binary search.

#include "platform/controls/flexgrid.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

// The row must exist, as there is no bounds check here. A stored 0 means hidden and is tested
// first, so the minimum height can't bring a hidden row back. With a default of 16 and a minimum
// of 20, a row at -1 gives 20 while a hidden row still gives 0.
int FlexGrid::rowHeightPx(int row) const
{
    const int h = m_rows[size_t(row)].height;
    if (h == 0)
        return 0;
    return std::max(h < 0 ? m_defaultRowHeight : h, m_rowHeightMin);
}

// Unlike rows, columns have no minimum, so a stored 0 passes straight through as a hidden column.
int FlexGrid::colWidthPx(int col) const
{
    const int w = m_cols[size_t(col)].width;
    return w < 0 ? m_defaultColWidth : w;
}

// Entry i holds the pixels before row i, and one extra entry at the end holds the total. Heights
// 16, 0, 20 give 0, 16, 16, 36: a hidden row shows up as a repeated offset, which the searches
// below rely on.
void FlexGrid::ensureOffsets() const
{
    if (!m_rowOffsetsValid) {
        m_rowOffsets.resize(m_rows.size() + 1);
        m_rowOffsets[0] = 0;
        for (size_t r = 0; r < m_rows.size(); ++r)
            m_rowOffsets[r + 1] = m_rowOffsets[r] + rowHeightPx(int(r));
        m_rowOffsetsValid = true;
    }
    if (!m_colOffsetsValid) {
        m_colOffsets.resize(size_t(m_colCount) + 1);
        m_colOffsets[0] = 0;
        for (int c = 0; c < m_colCount; ++c)
            m_colOffsets[size_t(c) + 1] = m_colOffsets[size_t(c)] + colWidthPx(c);
        m_colOffsetsValid = true;
    }
}

void FlexGrid::invalidateRows() { m_rowOffsetsValid = false; }
void FlexGrid::invalidateCols() { m_colOffsetsValid = false; }

// Call this after m_rows has changed, because it reads the new row count and heights.
void FlexGrid::rowsChangedFrom(int firstRow)
{
    // Rows before firstRow kept their place: keep their offsets and extend
    // from there, so a fill loop that adds rows at the end stays linear.
    if (!m_rowOffsetsValid)
        return;
    // An index the old table doesn't reach leaves nothing to extend from, so the next query
    // rebuilds the whole table.
    if (firstRow < 0 || size_t(firstRow) >= m_rowOffsets.size()) {
        m_rowOffsetsValid = false;
        return;
    }
    // The offset at firstRow depends only on the rows before it, so it is kept and everything
    // after it is recomputed. Appending a fourth row with firstRow 3 keeps entries 0 to 3 and
    // pushes one more.
    const int last = std::min(firstRow, Rows());
    m_rowOffsets.resize(size_t(last) + 1);
    for (int r = last; r < Rows(); ++r)
        m_rowOffsets.push_back(m_rowOffsets.back() + rowHeightPx(r));
}

QSize FlexGrid::viewSize() const
{
    // A grid not shown yet has not laid out its viewport; its own size, set
    // by the window, is the best guess until the first show settles it.
    if (!isVisible() || testAttribute(Qt::WA_PendingResizeEvent))
        return size();
    return viewport()->size();
}

// The fixed rows are the first ones, so their total height is the offset of the first scrollable
// row. m_fixedRows must not exceed the row count, or the index leaves the table.
int FlexGrid::fixedHeightPx() const
{
    ensureOffsets();
    return m_rowOffsets[size_t(m_fixedRows)];
}

int FlexGrid::fixedWidthPx() const
{
    ensureOffsets();
    return m_colOffsets[size_t(m_fixedCols)];
}

int FlexGrid::rowTopPx(int row) const
{
    ensureOffsets();
    if (row < m_fixedRows)
        return m_rowOffsets[size_t(row)];
    // With 16-pixel rows, one fixed row and m_topRow 5, row 7 is at 16 + 112 - 80 = 48. Row 3
    // gives 16 + 48 - 80 = -16, so a scrolled-out row can have a negative position.
    return fixedHeightPx() + m_rowOffsets[size_t(row)] - m_rowOffsets[size_t(m_topRow)];
}

int FlexGrid::colLeftPx(int col) const
{
    ensureOffsets();
    if (col < m_fixedCols)
        return m_colOffsets[size_t(col)];
    return fixedWidthPx() + m_colOffsets[size_t(col)] - m_colOffsets[size_t(m_leftCol)];
}

namespace {

// The smallest first index t in [first, count - 1] whose run t..count-1 fits
// into `room` pixels; first when everything fits.
int lastPageStart(const std::vector<int> &offsets, int first, int count, int room)
{
    if (count <= first)
        return first;
    const int total = offsets[size_t(count)];
    const auto begin = offsets.begin() + first;
    const auto end = offsets.begin() + count;
    // Looks for the first offset at or past total - room. Ten 16-pixel rows in a room of 40 search
    // for 120 and find 128, so t is 8 and rows 8 and 9 fill the page. If even the last row is
    // taller than the room, the search runs to count and the clamp brings it back to the last row.
    const int t = int(std::lower_bound(begin, end, total - room) - offsets.begin());
    return std::clamp(t, first, count - 1);
}

// The index whose span [offsets[i], offsets[i + 1]) holds pos, skipping empty
// spans; clamped to [first, last].
int indexAt(const std::vector<int> &offsets, int pos, int first, int last)
{
    // upper_bound steps past repeated offsets, so a hidden row is never hit. In 0, 16, 16, 36,
    // position 16 gives index 2, not the hidden row 1.
    const int i = int(std::upper_bound(offsets.begin(), offsets.end(), pos) - offsets.begin()) - 1;
    return std::clamp(i, first, last);
}

} // namespace

int FlexGrid::maxTopRow() const
{
    ensureOffsets();
    return lastPageStart(m_rowOffsets, m_fixedRows, Rows(), viewSize().height() - fixedHeightPx());
}

int FlexGrid::maxLeftCol() const
{
    ensureOffsets();
    return lastPageStart(m_colOffsets, m_fixedCols, m_colCount, viewSize().width() - fixedWidthPx());
}

int FlexGrid::rowAtPx(int y) const
{
    ensureOffsets();
    if (Rows() == 0)
        return 0;
    if (y < fixedHeightPx())
        return indexAt(m_rowOffsets, std::max(0, y), 0, m_fixedRows - 1);
    // With no scrollable rows, a point below the fixed band reports the last fixed row.
    if (Rows() <= m_fixedRows)
        return Rows() - 1;
    // Turns the view position into one in the unscrolled table. With a fixed band of 16 and
    // m_topRow 5 at offset 80, y 50 becomes 114, which is in row 7 (112 to 128).
    const int scrolled = y - fixedHeightPx() + m_rowOffsets[size_t(m_topRow)];
    return indexAt(m_rowOffsets, scrolled, m_topRow, Rows() - 1);
}

int FlexGrid::colAtPx(int x) const
{
    ensureOffsets();
    if (m_colCount == 0)
        return 0;
    if (x < fixedWidthPx())
        return indexAt(m_colOffsets, std::max(0, x), 0, m_fixedCols - 1);
    if (m_colCount <= m_fixedCols)
        return m_colCount - 1;
    const int scrolled = x - fixedWidthPx() + m_colOffsets[size_t(m_leftCol)];
    return indexAt(m_colOffsets, scrolled, m_leftCol, m_colCount - 1);
}

bool FlexGrid::insideCells(const QPoint &pos) const
{
    if (Rows() == 0 || m_colCount == 0 || pos.x() < 0 || pos.y() < 0)
        return false;
    const int lastRow = Rows() - 1;
    const int lastCol = m_colCount - 1;
    // If the last row is itself scrolled out above m_topRow, its computed position says nothing
    // about where cells end on screen, so the fixed band's edge is used.
    const int bottom = lastRow < m_fixedRows || lastRow >= m_topRow ? rowTopPx(lastRow) + rowHeightPx(lastRow)
                                                                      : fixedHeightPx();
    const int right = lastCol < m_fixedCols || lastCol >= m_leftCol ? colLeftPx(lastCol) + colWidthPx(lastCol)
                                                                      : fixedWidthPx();
    return pos.y() < bottom && pos.x() < right;
}

// ------------------------------------------------------------- queries

int FlexGrid::ColWidth(int col) const
{
    return col >= 0 && col < m_colCount ? toTwips(colWidthPx(col)) : 0;
}

void FlexGrid::setColWidth(int col, int twips)
{
    // Index -1 with a negative size matches neither branch and is ignored.
    if (col == -1 && twips >= 0) {
        m_defaultColWidth = toPixels(twips);
        for (GridCol &c : m_cols)
            c.width = -1;
    } else if (col >= 0 && col < m_colCount) {
        m_cols[size_t(col)].width = twips < 0 ? -1 : toPixels(twips);
    } else {
        return;
    }
    // The order matters: clamping reads the offsets, so they must be marked stale first. The
    // repaint follows because clamping repaints only when the scroll position moves.
    invalidateCols();
    clampAfterResize();
    repaintGrid();
}

int FlexGrid::RowHeight(int row) const
{
    return row >= 0 && row < Rows() ? toTwips(rowHeightPx(row)) : 0;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row == -1 && twips >= 0) {
        m_defaultRowHeight = toPixels(twips);
        for (GridRow &r : m_rows)
            r.height = -1;
    } else if (row >= 0 && row < Rows()) {
        m_rows[size_t(row)].height = twips < 0 ? -1 : toPixels(twips);
    } else {
        return;
    }
    invalidateRows();
    clampAfterResize();
    repaintGrid();
}

int FlexGrid::RowHeightMin() const { return toTwips(m_rowHeightMin); }

void FlexGrid::setRowHeightMin(int twips)
{
    m_rowHeightMin = std::max(0, toPixels(twips));
    invalidateRows();
    clampAfterResize();
    repaintGrid();
}

// A row that doesn't exist gives 0, the same as row 0, so the result can't be used to test whether
// a row exists.
int FlexGrid::RowPos(int row) const
{
    return row >= 0 && row < Rows() ? toTwips(rowTopPx(row)) : 0;
}

int FlexGrid::ColPos(int col) const
{
    return col >= 0 && col < m_colCount ? toTwips(colLeftPx(col)) : 0;
}

int FlexGrid::CellLeft() const { return ColPos(m_col); }
int FlexGrid::CellTop() const { return RowPos(m_row); }
int FlexGrid::CellWidth() const { return ColWidth(m_col); }
int FlexGrid::CellHeight() const { return RowHeight(m_row); }
int FlexGrid::MouseRow() const { return m_mouseRow; }
int FlexGrid::MouseCol() const { return m_mouseCol; }

bool FlexGrid::RowIsVisible(int row) const
{
    if (row < 0 || row >= Rows() || rowHeightPx(row) == 0)
        return false;
    // A scrolled-out row lies above the view's bottom edge, so the position test below would
    // wrongly accept it.
    if (row >= m_fixedRows && row < m_topRow)
        return false;
    return rowTopPx(row) < viewSize().height();
}

bool FlexGrid::ColIsVisible(int col) const
{
    if (col < 0 || col >= m_colCount || colWidthPx(col) == 0)
        return false;
    if (col >= m_fixedCols && col < m_leftCol)
        return false;
    return colLeftPx(col) < viewSize().width();
}

// ------------------------------------------------------------ scrolling

int FlexGrid::TopRow() const { return m_topRow; }
void FlexGrid::setTopRow(int row) { setScrollPosition(row, m_leftCol); }
int FlexGrid::LeftCol() const { return m_leftCol; }
void FlexGrid::setLeftCol(int col) { setScrollPosition(m_topRow, col); }

void FlexGrid::setScrollPosition(int topRow, int leftCol)
{
    const int top = std::clamp(topRow, m_fixedRows, std::max(m_fixedRows, maxTopRow()));
    const int left = std::clamp(leftCol, m_fixedCols, std::max(m_fixedCols, maxLeftCol()));
    // Without this return, a write that changes nothing would still repaint and emit Scroll.
    if (top == m_topRow && left == m_leftCol)
        return;
    // Both members are set before the bars are updated, since the bars take their values from
    // them. Scroll is emitted last, so a handler already sees the new view.
    m_topRow = top;
    m_leftCol = left;
    updateScrollBars();
    repaintGrid();
    emit Scroll();
}

void FlexGrid::clampAfterResize()
{
    const int oldTop = m_topRow;
    const int oldLeft = m_leftCol;
    // First into the index range, so the page computations below are safe.
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, Rows()));
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, m_colCount));
    // Setting the bars may show or hide one and so change the viewport, which is why the page
    // limits are applied only afterwards. The second update then gives the bars the final
    // position.
    updateScrollBars();
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, maxTopRow()));
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, maxLeftCol()));
    updateScrollBars();
    if (m_topRow != oldTop || m_leftCol != oldLeft) {
        repaintGrid();
        emit Scroll();
    }
}

void FlexGrid::updateScrollBars()
{
    // Changing a range can show or hide a scroll bar, which resizes the
    // viewport and lands here again; settle in a few passes instead.
    if (m_syncingScrollBars) {
        m_scrollUpdatePending = true;
        return;
    }
    for (int pass = 0; pass < 3; ++pass) {
        m_scrollUpdatePending = false;
        m_syncingScrollBars = true;
        QScrollBar *vs = verticalScrollBar();
        // Bar values count from the first scrollable row: with one fixed row, TopRow 5 is value 4.
        vs->setRange(0, std::max(0, maxTopRow() - m_fixedRows));
        vs->setPageStep(std::max(1, visibleRowCount()));
        vs->setSingleStep(1);
        vs->setValue(m_topRow - m_fixedRows);
        QScrollBar *hs = horizontalScrollBar();
        hs->setRange(0, std::max(0, maxLeftCol() - m_fixedCols));
        hs->setPageStep(1);
        hs->setSingleStep(1);
        hs->setValue(m_leftCol - m_fixedCols);
        m_syncingScrollBars = false;
        if (!m_scrollUpdatePending)
            break;
    }
}

void FlexGrid::scrollContentsBy(int, int)
{
    // Setting ranges and values above calls back into this method. Reading half-updated bars then
    // would overwrite the scroll position being shown.
    if (m_syncingScrollBars)
        return;
    setScrollPosition(m_fixedRows + verticalScrollBar()->value(), m_fixedCols + horizontalScrollBar()->value());
}

void FlexGrid::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (m_syncingScrollBars) {
        // A scroll bar came or went while the bars are being set: pull the
        // view inside the new page; the running update takes the new values.
        m_scrollUpdatePending = true;
        setScrollPosition(m_topRow, m_leftCol);
        return;
    }
    clampAfterResize();
}

// Counts only rows that fit completely; hidden rows add no height but are counted. A room of 84
// pixels holds five 16-pixel rows, as a sixth would need 96. The result is at least 1, even when
// the first row is too tall.
int FlexGrid::visibleRowCount() const
{
    const int room = viewSize().height() - fixedHeightPx();
    int count = 0;
    int used = 0;
    for (int r = m_topRow; r < Rows(); ++r) {
        used += rowHeightPx(r);
        if (used > room)
            break;
        ++count;
    }
    return std::max(1, count);
}

// Moves the view as little as possible: a row above the view becomes the top row, one cut off
// below becomes the last row of the page, and a fully visible or fixed row changes nothing.
// Columns work the same way.
void FlexGrid::scrollIntoView(int row, int col)
{
    ensureOffsets();
    int top = m_topRow;
    if (row >= m_fixedRows && row < Rows()) {
        const int room = viewSize().height() - fixedHeightPx();
        // Passing row + 1 as the count makes the target the end of the page. With 16-pixel rows
        // and a room of 48, row 9 ends at 160, so the search for 112 gives top row 7, showing rows
        // 7 to 9.
        if (row < m_topRow)
            top = row;
        else if (m_rowOffsets[size_t(row) + 1] - m_rowOffsets[size_t(m_topRow)] > room)
            top = lastPageStart(m_rowOffsets, m_fixedRows, row + 1, room);
    }
    int left = m_leftCol;
    if (col >= m_fixedCols && col < m_colCount) {
        const int room = viewSize().width() - fixedWidthPx();
        if (col < m_leftCol)
            left = col;
        else if (m_colOffsets[size_t(col) + 1] - m_colOffsets[size_t(m_leftCol)] > room)
            left = lastPageStart(m_colOffsets, m_fixedCols, col + 1, room);
    }
    setScrollPosition(top, left);
}

void FlexGrid::scrollByWheel(int delta)
{
    if (Rows() < 1)
        return;
    int step = 1;
    while (step > 0 && !RowIsVisible(m_topRow + step))
        --step;
    if (!RowIsVisible(m_topRow))
        return;
    int top = m_topRow;
    if (delta > 0) {
        top = std::max(m_fixedRows, m_topRow - step);
    } else {
        const int last = Rows() - 1;
        // True when more than two row heights are blank below the last row. A 400-pixel grid is
        // 6000 twips; a 16-pixel last row at 300 pixels gives 4500 + 720 = 5220, so the wheel does
        // nothing.
        if (toTwips(height()) > RowPos(last) + 3 * RowHeight(last))
            return; // the end of the list is well in view
        top = std::min(last, m_topRow + step);
    }
    setTopRow(top);
}

void FlexGrid::wheelEvent(QWheelEvent *e)
{
    const int delta = e->angleDelta().y();
    // A purely sideways wheel movement has no vertical delta and is left to the base class.
    if (delta == 0) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    scrollByWheel(delta);
    e->accept();
}

} // namespace platform
