// Row order in the member grids: the row-header drags (selecting a block,
// moving it, copying local tags onto the new row), Move Up and Move Down,
// and the Local Tags sort. Every move keeps a member with its member rows
// and leaves EnableIn and EnableOut at the head of the Parameters grid;
// every change of order marks the grid changed, so OK stores it.

#include "simulator/aoi/windows/aoiwindow/membergrid.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/images/images.h"
#include "platform/text/numbertext.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/memberrows.h"

#include <algorithm>
#include <optional>

namespace varnholt::aoi {

using platform::FlexGrid;

namespace {

// Puts the grid's rows 1..order.size() into the given order of their
// present indices, moving whole rows (texts, colours and pictures).
void reorderRows(FlexGrid &grid, const std::vector<int> &order)
{
    std::vector<int> at; // at[p - 1]: where the row now at p stood before the sort
    for (int r = 1; r <= int(order.size()); ++r)
        at.push_back(r);
    for (int p = 1; p <= int(order.size()); ++p) {
        const auto it = std::find(at.begin(), at.end(), order[std::size_t(p - 1)]);
        const int c = int(it - at.begin()) + 1;
        if (c == p)
            continue;
        grid.setRowPosition(c, p);
        const int id = *it;
        at.erase(it);
        at.insert(at.begin() + (p - 1), id);
    }
}

} // namespace

void MemberGridController::StartRowMove()
{
    if (m_s.AnchorRow > lastDataRow() || m_s.AnchorRow < 1)
        return; // the new row is neither selected nor moved
    if (!m_s.RowSelDrag && !m_s.RowBlockSel) {
        beginRowDrag();
        return;
    }
    if (m_s.RowBlockSel && !rowSelected(m_s.AnchorRow)) {
        m_s.RowBlockSel = false;
        m_s.SelRows.clear();
        ClearHighlight();
        return;
    }
    if (!rowSelected(m_s.AnchorRow))
        return;
    m_s.RowsMarked = true;
    m_s.RowMarked = false;
    CollectSelRows();
    m_drag = Drag::Moving;
    m_grid.setFocusRect(FlexGrid::FocusRectNone);
}

void MemberGridController::markRow(int row)
{
    if (row < 1 || row > lastDataRow())
        return;
    hideEditors();
    // Whatever was highlighted goes first, so the old row keeps no black.
    m_s.RowBlockSel = m_s.RowSelDrag = false;
    m_s.SelRows.clear();
    ClearHighlight();
    m_s.AnchorRow = row;
    StartRowMove();
    if (m_drag == Drag::Selecting)
        drop();
    endDrag();
    {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setTopRow(row);
    }
    editMenu(QStringLiteral("SelRow"));
    setMoveButtons(row);
    placeNewRowMarker();
}

void MemberGridController::beginRowDrag()
{
    hideEditors();
    ClearHighlight();
    if (m_s.RowSelDrag || m_s.RowBlockSel)
        return;
    m_s.RowSelDrag = m_s.RowMarked = true;
    m_s.SelRows = {m_s.AnchorRow};
    paint(m_s.AnchorRow, 0, m_s.AnchorRow, 0, kBlack, kWhite);
    paint(m_s.AnchorRow, 2, m_s.AnchorRow, m_p.lastCol, kBlack, kWhite);
    {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setRow(m_s.AnchorRow);
        m_grid.setCol(0);
    }
    m_grid.setBackColorSel(kBlack);
    m_grid.setForeColorSel(kWhite);
    m_grid.setHighLight(FlexGrid::HighLightAlways);
    m_drag = Drag::Selecting;
}

void MemberGridController::dragOver(int y)
{
    InternalMoveGuard guard(m_s.InternalMove);
    const int row = m_grid.MouseRow();
    // The monitor view's selection drag over the caption row selects up to
    // the first row and shows the grid from its top at once.
    if (m_p.kind == GridKind::Monitor && m_drag == Drag::Selecting && row < 1) {
        if (m_s.AnchorRow == 1)
            return;
        if (m_grid.TopRow() > 1)
            m_grid.setTopRow(1);
        m_s.RowsMarked = true;
        m_s.RowMarked = false;
        m_grid.setRowSel(1);
        m_grid.setColSel(m_p.lastCol);
        return;
    }
    if (m_p.kind == GridKind::Parameters) {
        // The grid has the mouse grabbed: a pointer off it is over no row.
        parDragOver(y >= 0 && y < FlexGrid::toTwips(m_grid.height()) ? row : -1, y);
        return;
    }
    // Scroll at the edges only: the pointer above the first row or below
    // the last one shown.
    if (y < m_grid.RowPos(m_grid.TopRow()) && m_grid.TopRow() > 1)
        m_grid.setTopRow(m_grid.TopRow() - 1);
    else if (y >= FlexGrid::toTwips(m_grid.height()) - m_grid.RowHeight(row) && m_grid.Rows() > CountVisibleRows() + 2)
        m_grid.setTopRow(m_grid.TopRow() + 1);
    if (m_drag == Drag::Selecting) {
        if (row == m_s.AnchorRow)
            return;
        m_s.RowsMarked = true;
        m_s.RowMarked = false;
        m_grid.setRowSel(std::clamp(row, 1, lastDataRow()));
        m_grid.setColSel(m_p.lastCol);
        return;
    }
    // The monitor view offers no place to drop a block: its drag only
    // scrolls. The Local Tags grid and the Edit Tags tab copy a block onto
    // their new-row line (the tab's only when that line is not selected and
    // rows stand above it).
    const bool allowed = m_p.kind == GridKind::Monitor ? false
                         : m_p.kind == GridKind::AOIEdit
                             ? row == m_grid.Rows() - 1 && row >= 3
                                   && std::find(m_s.SelRows.begin(), m_s.SelRows.end(), row) == m_s.SelRows.end()
                         : m_p.kind == GridKind::LocalTags
                             ? row == m_grid.Rows() - 1
                             : row >= firstMovableRow() && (level(row) == 1 || row == m_grid.Rows() - 1)
                                   && std::find(m_s.SelRows.begin(), m_s.SelRows.end(), row) == m_s.SelRows.end();
    m_s.DropRow = allowed ? row : 0;
    m_markers.insertionRow = allowed && m_p.kind == GridKind::Parameters ? row : 0;
    m_markers.pointer = allowed ? FlexGrid::PointerDefault : FlexGrid::PointerNoDrop;
    m_grid.setMousePointer(m_markers.pointer);
    if (m_view.markersChanged)
        m_view.markersChanged();
}

void MemberGridController::parDragOver(int row, int y)
{
    // The Parameters grid scrolls on every pass over a row: a selection
    // drag one row further down each time while rows lie below the view
    // (back to the top over the caption row), a move drag one row when the
    // row under the pointer is hidden or is the new row.
    const bool selecting = m_drag == Drag::Selecting;
    if (selecting && (row == m_s.AnchorRow || row < 0))
        return;
    if (selecting) {
        m_s.RowsMarked = true;
        m_s.RowMarked = false;
        m_grid.setRowSel(std::clamp(row, 1, lastDataRow()));
        m_grid.setColSel(m_p.lastCol);
    }
    const int shown = CountVisibleRows();
    const auto down = [this] {
        const int top = m_grid.TopRow();
        m_grid.setTopRow(top + 1);
        return m_grid.TopRow() != top;
    };
    if (row > 0 && m_grid.Rows() > shown + 2) {
        const int last = m_grid.Rows() - 1;
        if (selecting) {
            // The pointer stays where it is: one row down brings the next
            // row under it, already in view.
            if (!m_grid.RowIsVisible(row)) {
                while (!m_grid.RowIsVisible(row) && down()) {
                }
            } else if (last > m_grid.TopRow() + shown) {
                (void)down();
            } else if (row == last) {
                while (!m_grid.RowIsVisible(last) && down()) {
                }
            }
        } else if (!m_grid.RowIsVisible(row) || row == last) {
            (void)down();
        }
    } else if (row == 0 && m_grid.TopRow() > 1) {
        m_grid.setTopRow(selecting ? 1 : m_grid.TopRow() - 1);
    }
    if (selecting)
        return;
    // The insertion line: on the row now under the pointer when that is a
    // parameter's own row or the new row, below the built-ins, and the
    // pointer is not over the block. Where no line is shown the drop row
    // recorded last stays, and a release there drops on it.
    const auto inBlock = [this](int r) {
        return std::find(m_s.SelRows.begin(), m_s.SelRows.end(), r) != m_s.SelRows.end();
    };
    int line = 0;
    if (row >= 0 && !inBlock(row))
        for (int r = firstMovableRow(); r < m_grid.Rows() && line == 0; ++r)
            if (m_grid.RowIsVisible(r) && m_grid.RowPos(r) < y && y < m_grid.RowPos(r) + m_grid.RowHeight(r)
                && (level(r) == 1 || r == m_grid.Rows() - 1) && !inBlock(r))
                line = r;
    if (line > 0)
        m_s.DropRow = line;
    m_markers.insertionRow = line;
    const bool allowed =
        row >= firstMovableRow() && !inBlock(row) && (level(row) == 1 || row == m_grid.Rows() - 1);
    m_markers.pointer = allowed ? FlexGrid::PointerDefault : FlexGrid::PointerNoDrop;
    m_grid.setMousePointer(m_markers.pointer);
    if (m_view.markersChanged)
        m_view.markersChanged();
}

void MemberGridController::drop()
{
    if (m_drag == Drag::Selecting) {
        m_s.RowSelDrag = false;
        m_s.RowBlockSel = true;
        // A drag begun on the new row's pencil and released there selects
        // that row alone.
        const int end = std::clamp(m_grid.RowSel(), 1, lastDataRow());
        if (end != m_s.AnchorRow && m_grid.RowSel() != m_s.AnchorRow)
            paint(m_s.AnchorRow, 0, end, m_p.lastCol, kBlack, kWhite);
        m_grid.setHighLight(FlexGrid::HighLightNever);
        // The anchor's Name cell shows as the current cell; in the monitor
        // view it stands out grey inside the black block.
        paint(m_s.AnchorRow, 1, m_s.AnchorRow, 1, m_p.kind == GridKind::Monitor ? kReadOnlyGrey : kWhite, kBlack);
        {
            InternalMoveGuard guard(m_s.InternalMove);
            m_grid.setRow(m_s.AnchorRow);
            m_grid.setCol(1);
        }
        ResetCellColors();
        CollectSelRows();
        return;
    }
    if (m_p.kind == GridKind::Parameters) {
        // The block lands on the drop row its insertion line showed last.
        const int target = m_s.DropRow;
        if (target >= firstMovableRow() && target < m_grid.Rows())
            moveParDrop(target);
        return;
    }
    // The drop acts on the row under the pointer at the release, never on
    // a row recorded by an earlier pass.
    dragOver(m_grid.RowPos(m_grid.MouseRow()) + 1);
    const int target = m_s.DropRow;
    m_s.DropRow = 0;
    if (target == 0)
        return;
    if (m_p.kind == GridKind::AOIEdit) {
        if (m_view.copyDrop)
            m_view.copyDrop();
        return;
    }
    if (m_p.kind == GridKind::Parameters)
        moveParDrop(target);
    else
        copyLTDrop();
}

void MemberGridController::stepBelowBlock()
{
    // After the monitor view's drag is dropped, the current cell goes to
    // the first row below the anchor that is not in the block, on its row
    // header (the last row when the block reaches the end).
    int r = m_s.AnchorRow + 1;
    while (r < m_grid.Rows() - 1 && back(r, 1) == kBlack)
        ++r;
    m_grid.setRow(std::min(r, m_grid.Rows() - 1));
    m_grid.setCol(0);
}

void MemberGridController::endDrag()
{
    m_drag = Drag::None;
    m_rightDrag = false;
    m_markers.insertionRow = 0;
    m_markers.pointer = 0;
    m_grid.setMousePointer(FlexGrid::PointerDefault);
    // The frame follows the current cell: none while it is a row header.
    m_grid.setFocusRect(m_grid.Col() == 0 ? FlexGrid::FocusRectNone : FlexGrid::FocusRectHeavy);
    placeNewRowMarker();
}

void MemberGridController::moveParDrop(int target)
{
    // The blocks that move: every selected parameter with its member rows;
    // a selected member row takes its parameter along.
    const int last = m_grid.Rows() - 1;
    std::vector<bool> moving(std::size_t(last), false);
    int firstMoved = 0;
    for (int r : m_s.SelRows) {
        if (r < 1 || r >= last)
            continue;
        int root = r;
        while (root > 1 && level(root) > 1)
            --root;
        if (isBuiltIn(root))
            continue;
        for (int i = root; i < blockEnd(root); ++i)
            moving[std::size_t(i)] = true;
        if (firstMoved == 0 || root < firstMoved)
            firstMoved = root;
    }
    if (firstMoved == 0 || (target < last && moving[std::size_t(target)]))
        return;
    std::vector<int> order, block;
    for (int r = 1; r < last; ++r)
        (moving[std::size_t(r)] ? block : order).push_back(r);
    const auto at = target == last ? order.end() : std::find(order.begin(), order.end(), target);
    const int movedTo = int(at - order.begin()) + 1;
    order.insert(at, block.begin(), block.end());
    bool changed = false;
    for (int p = 1; p <= int(order.size()); ++p)
        changed = changed || order[std::size_t(p - 1)] != p;
    if (!changed)
        return;
    setPicker(false);
    {
        InternalMoveGuard guard(m_s.InternalMove);
        reorderRows(m_grid, order);
        m_grid.setRow(movedTo);
        m_grid.setCol(1);
    }
    m_s.AnchorRow = movedTo;
    CollectSelRows();
    ResetCellColors();
    // As after Move Up and Move Down: the buttons follow where the rows
    // went, Move Down by the end of the last block moved, not of the first.
    if (m_p.moveButtons && m_view.moveButtons)
        m_view.moveButtons(movedTo > firstMovableRow(), movedTo + int(block.size()) < m_grid.Rows() - 1);
    mark();
}

void MemberGridController::copyLTDrop()
{
    const GridTraits &t = *m_p.traits;
    const std::vector<int> rows = m_s.SelRows;
    const QPixmap plus = platform::images::picturePixmap(QStringLiteral("PLUSW"));
    int copied = 0;
    {
        InternalMoveGuard guard(m_s.InternalMove);
        for (int source : rows) {
            if (source < 1 || source >= m_grid.Rows() - 1 || level(source) != 1)
                continue; // member rows are no local tags of their own
            const int dst = m_grid.Rows() - 1;
            m_grid.insertEmptyRows(dst, 1);
            for (int c = 1; c < m_grid.Cols(); ++c)
                m_grid.setTextMatrix(dst, c, m_grid.TextMatrix(source, c));
            m_grid.setTextMatrix(dst, t.spare, QString());
            const QString type = m_grid.TextMatrix(dst, t.dataType);
            if (type != u"REAL" && type != u"BOOL") {
                FlexGrid::CellFormat name;
                name.picture = plus;
                name.pictureAlignment = FlexGrid::AlignLeftCenter;
                m_grid.setCellFormatAt(dst, t.name, name);
                m_grid.setTextMatrix(dst, t.state, QStringLiteral("1C"));
            }
            ++copied;
        }
    }
    if (copied == 0)
        return;
    const int last = m_grid.Rows() - 1;
    restoreLook(last - copied, last - 1);
    ClearHighlight();
    m_grid.setRow(last);
    m_grid.setCol(t.name);
    mark();
}

void MemberGridController::cmdMoveUp_Click() { moveRows(true); }
void MemberGridController::cmdMoveDn_Click() { moveRows(false); }

void MemberGridController::moveRows(bool up)
{
    const int top = m_grid.TopRow();
    hideEditors();
    setPicker(false);
    // Every member row goes first, so the rows between the built-ins and
    // the new row are the parameters themselves; an opened one is closed.
    CollapseParRows(m_grid);
    const QPixmap plus = platform::images::picturePixmap(QStringLiteral("PLUSW"));
    for (int r = 1; r < m_grid.Rows() - 1; ++r)
        if (m_grid.TextMatrix(r, parcol::State) == u"1O") {
            m_grid.setTextMatrix(r, parcol::State, QStringLiteral("1C"));
            FlexGrid::CellFormat name;
            name.back = rowSelected(r) ? kBlack : kWhite;
            name.fore = rowSelected(r) ? kWhite : kBlack;
            name.picture = plus;
            m_grid.setCellFormatAt(r, parcol::Name, name);
        }
    const int first = firstMovableRow(), last = m_grid.Rows() - 2;
    bool moved = false;
    int topmost = 0;
    {
        InternalMoveGuard guard(m_s.InternalMove);
        if (up && !rowSelected(first)) {
            for (int i = first + 1; i <= last; ++i)
                if (rowSelected(i)) {
                    m_grid.setRowPosition(i, i - 1);
                    moved = true;
                    topmost = topmost == 0 ? i : topmost;
                }
        } else if (!up && !rowSelected(last)) {
            for (int i = last - 1; i >= first; --i)
                if (rowSelected(i)) {
                    m_grid.setRowPosition(i, i + 1);
                    moved = true;
                    topmost = i;
                }
        }
    }
    ResetCellColors();
    m_grid.setTopRow(top);
    int firstSelected = 0, lastSelected = 0;
    for (int r = first; r <= last; ++r)
        if (rowSelected(r)) {
            firstSelected = firstSelected == 0 ? r : firstSelected;
            lastSelected = r;
        }
    if (firstSelected > 0) {
        m_s.AnchorRow = firstSelected;
        CollectSelRows();
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setRow(firstSelected);
    }
    if (m_view.moveButtons && firstSelected > 0)
        m_view.moveButtons(firstSelected > first, lastSelected < last);
    if (up && moved && topmost <= m_grid.TopRow() && m_grid.TopRow() > 1)
        m_grid.setTopRow(m_grid.TopRow() - 1);
    if (!up && lastSelected > 0) {
        const int v = CountVisibleRows();
        if (lastSelected >= m_grid.TopRow() + v && m_grid.TopRow() < m_grid.Rows() - v)
            m_grid.setTopRow(m_grid.TopRow() + 1);
    }
    if (moved)
        mark();
    placeNewRowMarker();
    if (!moved)
        tellNotMoved(up, first, last);
}

void MemberGridController::tellNotMoved(bool up, int first, int last) const
{
    bool builtIn = false;
    for (int r = 1; r < first; ++r)
        builtIn = builtIn || rowSelected(r);
    bool movable = false;
    for (int r = first; r <= last; ++r)
        movable = movable || rowSelected(r);
    QString why;
    if (builtIn && !movable)
        why = QStringLiteral("EnableIn and EnableOut stay the first two parameters: they do not move.");
    else if (!movable)
        why = QStringLiteral("Select the parameter to move by its row header first.");
    else if (up)
        why = QStringLiteral("The first parameter after EnableIn and EnableOut cannot move further up.");
    else
        why = QStringLiteral("The last parameter cannot move further down.");
    platform::MessageBoxRequest box;
    box.text = why;
    box.icon = platform::MsgIcon::Information;
    box.owner = m_owner;
    (void)platform::dialogs().messageBox(box);
}

void MemberGridController::DblClick()
{
    if (m_pressRefused || !m_p.headerSort || m_s.ClickCol == 0 || m_s.ClickCol == m_p.noSortCol || !m_s.HeaderDown)
        return;
    m_s.HeaderDown = false;
    ClearHighlight();
    m_s.SortOrder = m_s.ClickCol != m_s.SortCol ? 1 : m_s.SortOrder % 2 + 1;
    m_s.SortCol = m_s.ClickCol;
    SortLTGrid();
}

void MemberGridController::SortLTGrid()
{
    // Each local tag sorts with its member rows below it, keyed on its own
    // row from the sort column to the last column; equal keys keep their
    // order. The new row stays last.
    struct Block {
        int row;
        std::vector<std::pair<std::optional<double>, QString>> key;
    };
    const int last = m_grid.Rows() - 1;
    setPicker(false); // the picker belongs to the current cell, not its row
    std::vector<Block> blocks;
    for (int r = 1; r < last; r = blockEnd(r)) {
        Block b{r, {}};
        for (int c = m_s.SortCol; c < m_grid.Cols(); ++c) {
            const QString text = m_grid.TextMatrix(r, c);
            b.key.emplace_back(platform::text::readPlainNumber(text), text);
        }
        blocks.push_back(std::move(b));
    }
    const bool descending = m_s.SortOrder == FlexGrid::SortGenericDescending;
    const auto compare = [](const Block &a, const Block &b) {
        for (std::size_t i = 0; i < a.key.size() && i < b.key.size(); ++i) {
            const auto &[an, at] = a.key[i];
            const auto &[bn, bt] = b.key[i];
            const int c = an && bn ? (*an < *bn ? -1 : (*bn < *an ? 1 : 0))
                                   : QString::compare(at, bt, Qt::CaseInsensitive);
            if (c != 0)
                return c;
        }
        return 0;
    };
    std::stable_sort(blocks.begin(), blocks.end(), [&](const Block &a, const Block &b) {
        const int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    std::vector<int> order;
    for (const Block &b : blocks)
        for (int r = b.row; r < blockEnd(b.row); ++r)
            order.push_back(r);
    InternalMoveGuard guard(m_s.InternalMove);
    const bool redraw = m_grid.Redraw();
    m_grid.setRedraw(false);
    reorderRows(m_grid, order);
    m_grid.setRow(1);
    m_grid.setCol(m_s.SortCol);
    m_grid.setRedraw(redraw);
    placeNewRowMarker();
}

} // namespace varnholt::aoi
