// Mouse, keyboard, focus and drag input of FlexGrid, turned into the grid's
// events in the order the windows rely on:
//  - a left press on a non-fixed cell moves the current cell there (its cell
//    events fire) before MouseDown; a press on a fixed cell only reports it;
//  - one click gives MouseDown, MouseUp, Click; a double click then gives
//    DblClick and MouseUp;
//  - a key gives KeyDown (then the grid's own cell move), then KeyPress for a
//    key that types a character.

#include "platform/controls/flexgrid.h"
#include "platform/forms/keycodes.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace platform {

namespace {

// The character a key types, as the windows' KeyPress handlers receive it;
// 0 for a key that types none.
int characterCode(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    default: break;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & Qt::AltModifier)
        return 0;
    if ((mods & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    const QString text = e->text();
    if (text.isEmpty())
        return 0;
    const char32_t ch = text.toUcs4().value(0);
    return ch >= 32 && ch != 127 ? int(ch) : 0;
}

} // namespace

void FlexGrid::updateMouseCell(const QPoint &pos)
{
    m_mouseRow = rowAtPx(pos.y());
    m_mouseCol = colAtPx(pos.x());
    m_mouseOnCell = insideCells(pos);
}

void FlexGrid::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    updateMouseCell(pos);
    const int button = keys::mouseButtons(e->button());
    const int shift = keys::shiftMask(e->modifiers());
    m_doubleClicked = false;
    if (e->button() == Qt::LeftButton && insideCells(pos) && m_mouseRow >= m_fixedRows
        && m_mouseCol >= m_fixedCols) {
        if (shift & keys::ShiftMask) {
            m_rowSel = m_mouseRow;
            m_colSel = m_mouseCol;
            repaintGrid();
        } else {
            moveCurrentCell(m_mouseRow, m_mouseCol);
        }
        m_selecting = true;
    }
    emit MouseDown(button, shift, toTwips(pos.x()), toTwips(pos.y()));
    e->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    updateMouseCell(pos);
    if (m_selecting && (e->buttons() & Qt::LeftButton)) {
        const int row = std::max(m_mouseRow, m_fixedRows);
        const int col = std::max(m_mouseCol, m_fixedCols);
        if (row != m_rowSel || col != m_colSel) {
            m_rowSel = row;
            m_colSel = col;
            scrollIntoView(row, col);
            repaintGrid();
        }
    }
    emit MouseMove(keys::mouseButtons(e->buttons()), keys::shiftMask(e->modifiers()), toTwips(pos.x()),
                   toTwips(pos.y()));
    e->accept();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    updateMouseCell(pos);
    if (e->button() == Qt::LeftButton)
        m_selecting = false;
    emit MouseUp(keys::mouseButtons(e->button()), keys::shiftMask(e->modifiers()), toTwips(pos.x()), toTwips(pos.y()));
    const bool afterDoubleClick = m_doubleClicked;
    m_doubleClicked = false;
    if (e->button() == Qt::LeftButton && !afterDoubleClick)
        emit Click();
    e->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    updateMouseCell(e->position().toPoint());
    m_doubleClicked = true;
    emit DblClick();
    e->accept();
}

bool FlexGrid::event(QEvent *e)
{
    // Tab reaches the key handlers like any other key; an unswallowed Tab
    // moves the focus on afterwards (keyPressEvent).
    if (e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    const int shift = keys::shiftMask(e->modifiers());
    int keyCode = keys::windowsCode(e->key());
    if (keyCode != 0) {
        emit KeyDown(keyCode, shift);
        if (keyCode != 0)
            navigate(keyCode, shift);
    }
    int ch = characterCode(e);
    if (ch != 0) {
        emit KeyPress(ch);
        if (ch == keys::Tab)
            focusNextPrevChild(!(shift & keys::ShiftMask) && e->key() != Qt::Key_Backtab);
    }
    e->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent *e)
{
    int keyCode = keys::windowsCode(e->key());
    if (keyCode != 0 && !e->isAutoRepeat())
        emit KeyUp(keyCode, keys::shiftMask(e->modifiers()));
    e->accept();
}

int FlexGrid::nextVisibleCol(int col, int step) const
{
    int c = col + step;
    if (step > 0 && c < m_fixedCols)
        c = m_fixedCols;
    while (c >= m_fixedCols && c < m_colCount && colWidthPx(c) == 0)
        c += step;
    return c >= m_fixedCols && c < m_colCount ? c : col;
}

int FlexGrid::nextVisibleRow(int row, int step) const
{
    int r = row + step;
    if (step > 0 && r < m_fixedRows)
        r = m_fixedRows;
    while (r >= m_fixedRows && r < Rows() && rowHeightPx(r) == 0)
        r += step;
    return r >= m_fixedRows && r < Rows() ? r : row;
}

// The grid's own cell moves: arrows, Home and End (with Ctrl also to the
// first or last row), Page Up and Page Down. Shift moves the selection's far
// corner instead of the current cell.
bool FlexGrid::navigate(int keyCode, int shift)
{
    if (Rows() <= m_fixedRows || m_colCount <= m_fixedCols)
        return false;
    const bool extend = shift & keys::ShiftMask;
    const int fromRow = extend ? m_rowSel : m_row;
    const int fromCol = extend ? m_colSel : m_col;
    int row = fromRow;
    int col = fromCol;
    switch (keyCode) {
    case keys::Left: col = nextVisibleCol(fromCol, -1); break;
    case keys::Right: col = nextVisibleCol(fromCol, +1); break;
    case keys::Up: row = nextVisibleRow(fromRow, -1); break;
    case keys::Down: row = nextVisibleRow(fromRow, +1); break;
    case keys::Home:
        col = nextVisibleCol(m_fixedCols - 1, +1);
        if (shift & keys::CtrlMask)
            row = nextVisibleRow(m_fixedRows - 1, +1);
        break;
    case keys::End:
        col = nextVisibleCol(m_colCount, -1);
        if (shift & keys::CtrlMask)
            row = nextVisibleRow(Rows(), -1);
        break;
    case keys::Next:
        for (int n = visibleRowCount(); n > 0; --n)
            row = nextVisibleRow(row, +1);
        break;
    case keys::Prior:
        for (int n = visibleRowCount(); n > 0; --n)
            row = nextVisibleRow(row, -1);
        break;
    default: return false;
    }
    if (row == fromRow && col == fromCol)
        return true;
    if (extend) {
        m_rowSel = row;
        m_colSel = col;
        repaintGrid();
    } else {
        moveCurrentCell(row, col);
    }
    scrollIntoView(row, col);
    return true;
}

void FlexGrid::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    repaintGrid();
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    m_selecting = false;
    repaintGrid();
    emit LostFocus();
}

void FlexGrid::reportDragOver(QObject *source, const QPoint &pos, int state)
{
    updateMouseCell(pos);
    emit DragOver(source, toTwips(pos.x()), toTwips(pos.y()), state);
}

void FlexGrid::reportDragDrop(QObject *source, const QPoint &pos)
{
    updateMouseCell(pos);
    emit DragDrop(source, toTwips(pos.x()), toTwips(pos.y()));
}

void FlexGrid::applyMousePointer()
{
    switch (m_mousePointer) {
    case PointerArrow: viewport()->setCursor(Qt::ArrowCursor); break;
    case PointerCross: viewport()->setCursor(Qt::CrossCursor); break;
    case PointerIBeam: viewport()->setCursor(Qt::IBeamCursor); break;
    case PointerHourglass: viewport()->setCursor(Qt::WaitCursor); break;
    case PointerNoDrop: viewport()->setCursor(Qt::ForbiddenCursor); break;
    case PointerCustom:
        if (!m_mouseIcon.isNull()) {
            viewport()->setCursor(QCursor(m_mouseIcon));
            break;
        }
        [[fallthrough]];
    default: viewport()->unsetCursor(); break;
    }
}

} // namespace platform
