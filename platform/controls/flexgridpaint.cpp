// Painting of FlexGrid: only the rows and columns inside the viewport are
// visited, so the cost of a repaint does not grow with the number of rows.

#include "platform/controls/flexgrid.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

namespace {

constexpr int kTextMargin = 2;

// Codes run in threes (top, centre, bottom), so the remainder by 3 gives the vertical part and the
// range the horizontal one. Code 5 leaves 5 % 3 = 2, the bottom; a code outside both ranges goes
// left.
Qt::Alignment qtAlignment(int code)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (code >= FlexGrid::AlignCenterTop && code <= FlexGrid::AlignCenterBottom)
        h = Qt::AlignHCenter;
    else if (code >= FlexGrid::AlignRightTop && code <= FlexGrid::AlignRightBottom)
        h = Qt::AlignRight;
    Qt::Alignment v = Qt::AlignVCenter;
    switch (code % 3) {
    case 0: v = Qt::AlignTop; break;
    case 2: v = Qt::AlignBottom; break;
    default: break;
    }
    return h | v;
}

bool readsAsNumber(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    if (!t.isEmpty())
        t.toDouble(&ok);
    return ok;
}

// QRect::right() and bottom() name the last pixel inside, hence the + 1. A 16 pixel wide picture
// centred in 50 pixels starts (50 - 16) / 2 = 17 in; a larger one sticks out and relies on the
// caller's clip.
QRect alignedRect(const QSize &size, const QRect &area, int code)
{
    const Qt::Alignment a = qtAlignment(code);
    int x = area.left();
    if (a & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    else if (a & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    int y = area.top() + (area.height() - size.height()) / 2;
    if (a & Qt::AlignTop)
        y = area.top();
    else if (a & Qt::AlignBottom)
        y = area.bottom() + 1 - size.height();
    return QRect(QPoint(x, y), size);
}

} // namespace

bool FlexGrid::isHighlighted(int row, int col) const
{
    // With HighLightWithFocus the answer changes with the focus, so gaining or losing it has to
    // repaint the grid.
    if (m_highLight == HighLightNever || (m_highLight == HighLightWithFocus && !hasFocus()))
        return false;
    if (row == m_row && col == m_col)
        return false; // the current cell shows its own colours inside the focus frame
    const Block b = selectedBlock();
    return row >= b.top && row <= b.bottom && col >= b.left && col <= b.right;
}

void FlexGrid::paintCell(QPainter &p, int row, int col, const QRect &rect) const
{
    const Cell &cell = m_rows[size_t(row)].cells[size_t(col)];
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    // A cell colour of 0 means "none of its own" and falls back to the fixed or body default. The
    // selection colours then override both, but not on fixed cells.
    int back = cell.back ? cell.back : (fixed ? m_backColorFixed : m_backColor);
    int fore = cell.fore ? cell.fore : (fixed ? m_foreColorFixed : m_foreColor);
    if (!fixed && isHighlighted(row, col)) {
        back = m_backColorSel;
        fore = m_foreColorSel;
    }
    // Leaves the last pixel column and row of the cell to the grid lines, so neither picture nor
    // text runs into them.
    const QRect inner = rect.adjusted(0, 0, -1, -1);
    p.fillRect(rect, toQColor(back));

    p.save();
    p.setClipRect(inner);
    if (!cell.picture.isNull()) {
        if (cell.pictureAlignment == AlignGeneral) // stretch
            p.drawPixmap(inner, cell.picture);
        else
            p.drawPixmap(alignedRect(cell.picture.size(), inner, cell.pictureAlignment), cell.picture);
    }
    if (!cell.text.isEmpty()) {
        // A negative cell alignment defers to the column's; general alignment then depends on the
        // text itself.
        int align = cell.alignment >= 0 ? cell.alignment : m_cols[size_t(col)].alignment;
        if (align == AlignGeneral)
            align = readsAsNumber(cell.text) ? AlignRightCenter : AlignLeftCenter;
        if (cell.bold) {
            QFont bold = p.font();
            bold.setBold(true);
            p.setFont(bold);
        }
        p.setPen(toQColor(fore));
        p.drawText(inner.adjusted(kTextMargin, 0, -kTextMargin, 0), int(qtAlignment(align)) | Qt::TextSingleLine,
                   cell.text);
    }
    // Drops the clip, which would cut off the grid lines below, and the bold font, which would
    // carry over into the next cell.
    p.restore();

    p.setPen(fixed ? QColor(128, 128, 128) : toQColor(m_gridColor));
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
}

void FlexGrid::paintFocusRect(QPainter &p) const
{
    if (m_focusRect == FocusRectNone || !validCell(m_row, m_col))
        return;
    if (!RowIsVisible(m_row) || !ColIsVisible(m_col))
        return;
    const QRect cell(colLeftPx(m_col), rowTopPx(m_row), colWidthPx(m_col), rowHeightPx(m_row));
    p.save();
    // Both frames stay clear of the grid lines. In a cell 60 pixels wide the line is pixel 59: the
    // heavy pen covers 0-1 and 57-58, the dotted one 1 and 57.
    if (m_focusRect == FocusRectHeavy) {
        QPen pen(Qt::black, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(1, 1, -2, -2));
    } else {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(1, 1, -3, -3));
    }
    p.restore();
}

void FlexGrid::paintEvent(QPaintEvent *e)
{
    if (!m_redraw)
        return;
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(e->rect(), toQColor(m_backColorBkg));
    // Must come before the row and column positions are read below.
    ensureOffsets();

    auto paintRows = [&](int firstRow, int endRow) {
        for (int r = firstRow; r < endRow; ++r) {
            const int h = rowHeightPx(r);
            const int y = rowTopPx(r);
            // Positions grow with the index, so the first row below the viewport ends the loop,
            // whereas a hidden row or one outside the damaged area is merely skipped. Columns are
            // tested against the viewport only.
            if (y >= area.bottom() + 1)
                break;
            if (h == 0 || y + h <= e->rect().top() || y > e->rect().bottom())
                continue;
            auto paintCols = [&](int firstCol, int endCol) {
                for (int c = firstCol; c < endCol; ++c) {
                    const int w = colWidthPx(c);
                    const int x = colLeftPx(c);
                    if (x >= area.right() + 1)
                        break;
                    if (w == 0)
                        continue;
                    paintCell(p, r, c, QRect(x, y, w, h));
                }
            };
            paintCols(m_leftCol, m_colCount);
            paintCols(0, m_fixedCols);
        }
    };
    // Scrolled cells go first and fixed ones after them, in rows as in columns, so the fixed cells
    // win wherever the two overlap.
    paintRows(m_topRow, Rows());
    paintRows(0, m_fixedRows);
    // Last, because each cell fills its whole rectangle and would cover the frame.
    paintFocusRect(p);
}

} // namespace platform
