// The member grids' controller: profiles, selection and its clear, the mouse
// presses and releases, focus, the row steps and the visible-row count.
// Keys, the new row and the check-box columns are in membergridkeys.cpp,
// the moves and drags in membergridmoves.cpp, the menus in
// membergridmenus.cpp.

#include "simulator/aoi/windows/aoiwindow/membergrid.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/memberrows.h"

namespace varnholt::aoi {

using platform::FlexGrid;

const GridProfile kParametersProfile{GridKind::Parameters,
                                     &kParametersGrid,
                                     parcol::Description,
                                     parcol::Req,
                                     parcol::Vis,
                                     true,
                                     true,
                                     true,
                                     QStringLiteral("MSFG1"),
                                     -1,
                                     false,
                                     {QStringLiteral("Name"), QStringLiteral("Usage"), QStringLiteral("Data Type"),
                                      QStringLiteral("Default"), QStringLiteral("Style"), QStringLiteral("Req"),
                                      QStringLiteral("Vis"), QStringLiteral("Description")}};

const GridProfile kLocalTagsProfile{GridKind::LocalTags,
                                    &kLocalTagsGrid,
                                    ltcol::Description,
                                    -1,
                                    -1,
                                    false,
                                    false,
                                    false,
                                    QStringLiteral("MSFG2"),
                                    ltcol::Default,
                                    true,
                                    {QStringLiteral("Name"), QStringLiteral("Data Type"), QStringLiteral("Default"),
                                     QStringLiteral("Style"), QStringLiteral("Description")}};

// The paint and Tab walk end at Description: Alias For and Base Tag are
// hidden until the student shows them.
const GridProfile kMonitorProfile{GridKind::Monitor,
                                  &kMonitorGrid,
                                  kMonitorGrid.description,
                                  -1,
                                  -1,
                                  false,
                                  false,
                                  false,
                                  QStringLiteral("MSFG1"),
                                  -1,
                                  false,
                                  {QStringLiteral("Name"), QStringLiteral("Usage"), QStringLiteral("Default"),
                                   QStringLiteral("Force Mask"), QStringLiteral("Style"), QStringLiteral("Data Type"),
                                   QStringLiteral("Description"), QStringLiteral("Alias For"),
                                   QStringLiteral("Base Tag")},
                                  false};

const GridProfile kAOIEditProfile{GridKind::AOIEdit,
                                  &kAOIEditGrid,
                                  8,
                                  -1,
                                  -1,
                                  false,
                                  false,
                                  false,
                                  QStringLiteral("MSFG1"),
                                  -1,
                                  false,
                                  {QStringLiteral("Name"), QStringLiteral("Usage"), QStringLiteral("Data Type"),
                                   QStringLiteral("Style"), QStringLiteral("Description")},
                                  true,
                                  5};

void GridEditingState::resetSelection()
{
    InternalMove = false;
    RowMarked = RowsMarked = ColMarked = AllMarked = false;
    RowSelDrag = RowBlockSel = false;
    DropRow = 0;
    SelRows.clear();
}

MemberGridController::MemberGridController(const GridProfile &profile, FlexGrid &grid, GridEditingState &state)
    : m_p(profile), m_grid(grid), m_s(state)
{
}

void MemberGridController::ResetCellColors()
{
    if (m_view.repaint) {
        m_view.repaint();
        return;
    }
    if (m_p.kind == GridKind::Parameters)
        ResetParCellColors(m_grid, m_s.InternalMove);
    else
        ResetLTCellColors(m_grid, m_s.InternalMove);
}

void MemberGridController::paint(int r1, int c1, int r2, int c2, int backColour, int foreColour)
{
    InternalMoveGuard guard(m_s.InternalMove);
    m_grid.setRow(r1);
    m_grid.setCol(c1);
    m_grid.setRowSel(r2);
    m_grid.setColSel(c2);
    m_grid.setCellBackColor(backColour);
    m_grid.setCellForeColor(foreColour);
}

int MemberGridController::back(int row, int col) const
{
    InternalMoveGuard guard(m_s.InternalMove);
    const int oldRow = m_grid.Row(), oldCol = m_grid.Col();
    m_grid.setRow(row);
    m_grid.setCol(col);
    const int colour = m_grid.CellBackColor();
    m_grid.setRow(oldRow);
    m_grid.setCol(oldCol);
    return colour;
}

bool MemberGridController::locked(int row, int col) const { return back(row, col) == kReadOnlyGrey; }

bool MemberGridController::rowSelected(int row) const
{
    return row > 0 && row < m_grid.Rows() && back(row, 0) == kBlack;
}

bool MemberGridController::isBuiltIn(int row) const
{
    if (!m_p.builtIns)
        return false;
    const QString name = m_grid.TextMatrix(row, m_p.traits->name).trimmed();
    return level(row) == 1 && (name == u"EnableIn" || name == u"EnableOut");
}

int MemberGridController::lastDataRow() const { return m_grid.Rows() - (m_p.newRow ? 2 : 1); }

int MemberGridController::level(int row) const { return RowLevel(m_grid.TextMatrix(row, m_p.traits->state)); }

int MemberGridController::blockEnd(int row) const
{
    const int own = level(row);
    int r = row + 1;
    while (r < m_grid.Rows() - 1 && level(r) > own)
        ++r;
    return r;
}

int MemberGridController::firstMovableRow() const
{
    int r = 1;
    while (r < m_grid.Rows() - 1 && isBuiltIn(r))
        r = blockEnd(r);
    return r;
}

void MemberGridController::restoreLook(int r1, int r2)
{
    if (r1 > r2)
        return;
    paint(r1, 0, r2, 0, kHeaderGrey, kBlack);
    paint(r1, 1, r2, m_p.lastCol, kWhite, kBlack);
    // What the repaint does not give back: the locked cells of member
    // rows, and the Default of a structured local tag.
    FlexGrid::CellFormat grey;
    grey.back = kReadOnlyGrey;
    grey.fore = kBlack;
    for (int r = r1; r <= r2 && r < m_grid.Rows() - 1; ++r) {
        if (level(r) >= 2) {
            for (int i = 0; i < m_p.traits->greyCount; ++i)
                paint(r, m_p.traits->greyColumns[i], r, m_p.traits->greyColumns[i], kReadOnlyGrey, kBlack);
        } else if (m_p.kind == GridKind::LocalTags
                   && m_grid.TextMatrix(r, ltcol::Default) == u"{...}") {
            paint(r, ltcol::Default, r, ltcol::Default, kReadOnlyGrey, kBlack);
        }
    }
    ResetCellColors();
}

void MemberGridController::ClearHighlight()
{
    if (!m_s.RowMarked && !m_s.RowsMarked && !m_s.ColMarked && !m_s.AllMarked)
        return;
    InternalMoveGuard guard(m_s.InternalMove);
    const bool redraw = m_grid.Redraw();
    m_grid.setRedraw(false);
    const int top = m_grid.TopRow(), row = m_grid.Row(), left = m_grid.LeftCol(), col = m_grid.Col();
    m_s.RowBlockSel = false;
    m_s.RowSelDrag = false;
    const int last = m_grid.Rows() - 1;
    bool cleared = true;
    if (m_s.RowMarked) {
        if (m_s.AnchorRow > last)
            cleared = false; // the rows went meanwhile: nothing to repaint
        else
            restoreLook(m_s.AnchorRow, m_s.AnchorRow);
    } else if (m_s.RowsMarked) {
        restoreLook(1, last);
    } else if (m_s.ColMarked) {
        paint(1, m_s.MarkedCol, last, m_s.MarkedCol, kWhite, kBlack);
        for (int r = 1; r < last; ++r)
            for (int i = 0; i < m_p.traits->greyCount; ++i)
                if (level(r) >= 2 && m_p.traits->greyColumns[i] == m_s.MarkedCol)
                    paint(r, m_s.MarkedCol, r, m_s.MarkedCol, kReadOnlyGrey, kBlack);
        ResetCellColors();
    } else if (m_s.AllMarked) {
        restoreLook(1, last);
        paint(0, 0, 0, m_p.lastCol, kHeaderGrey, kBlack);
    }
    if (cleared) {
        m_s.RowMarked = m_s.RowsMarked = m_s.ColMarked = m_s.AllMarked = false;
        m_grid.setBackColorSel(kBlack);
        m_grid.setForeColorSel(kWhite);
    }
    m_grid.setLeftCol(left);
    m_grid.setCol(col);
    m_grid.setTopRow(top);
    m_grid.setRow(row);
    m_grid.setRedraw(redraw);
    placeNewRowMarker();
}

void MemberGridController::placeNewRowMarker()
{
    const int last = m_grid.Rows() - 1;
    const bool marked = m_s.RowMarked || m_s.RowsMarked;
    const int row = m_grid.Row();
    m_markers.currentRow = (!marked && row > 0 && row <= lastDataRow()) ? row : 0;
    if (!m_p.newRow || !m_grid.RowIsVisible(last))
        m_markers.newRow = NewRowMarker::None;
    else if (row != last)
        m_markers.newRow = NewRowMarker::Plain;
    else
        m_markers.newRow = marked ? NewRowMarker::Marked : NewRowMarker::Current;
    if (m_view.markersChanged)
        m_view.markersChanged();
}

void MemberGridController::mark()
{
    if (m_view.markChanged)
        m_view.markChanged(m_p.parFlag);
}

void MemberGridController::editMenu(const QString &context)
{
    if (m_view.editMenuState)
        m_view.editMenuState(context);
}

void MemberGridController::hideEditors()
{
    if (m_editors)
        m_editors->hideAll(m_p.kind);
}

void MemberGridController::openEditor(CellEditor editor, int row, int col, const QString &text, bool typed)
{
    if (m_editors)
        m_editors->open(EditorRequest{m_p.kind, editor, row, col, text, typed});
}

void MemberGridController::setMoveButtons(int row)
{
    if (!m_p.moveButtons || !m_view.moveButtons)
        return;
    // By the pressed row: Move Up but on the first row, Move Down but on
    // the last parameter row, neither on the new row. A press on a button
    // that cannot move the selection says why (moveRows).
    const int rows = m_grid.Rows();
    if (row <= 0 || row >= rows - 1) {
        m_view.moveButtons(false, false);
        return;
    }
    m_view.moveButtons(row != 1, row != rows - 2);
}

void MemberGridController::MouseDown(int button, int shift, int x, int y)
{
    (void)x;
    (void)y;
    m_s.ClickRow = m_grid.MouseRow();
    m_s.ClickCol = m_grid.MouseCol();
    m_arrowDown = false;
    // The grey area below the new row (or right of the last column) holds
    // no cell: a press there leaves the editors as a press elsewhere does
    // and makes nothing current.
    m_pressOutside = !m_grid.MouseOnCell();
    if (m_pressOutside) {
        m_pressRefused = false;
        hideEditors();
        return;
    }
    m_pressRefused = m_editors && !m_editors->mayPress(m_p.kind, m_s.ClickRow);
    if (m_pressRefused)
        return;
    hideEditors();
    const int last = m_grid.Rows() - 1;
    if (m_s.ClickRow == 0) {
        ClearHighlight();
        if (button == 1 && m_s.ClickCol > 0) {
            if (m_p.headerSort)
                m_s.HeaderDown = true;
            m_s.MarkedCol = m_s.ClickCol;
            m_s.ColMarked = true;
            m_grid.setForeColorSel(kWhite);
            m_grid.setBackColorSel(kBlack);
            paint(1, m_s.ClickCol, last, m_s.ClickCol, kBlack, kWhite);
            {
                InternalMoveGuard guard(m_s.InternalMove);
                m_grid.setRow(0);
            }
            editMenu(QStringLiteral("SelCol"));
        } else if (button == 1) {
            editMenu(QStringLiteral("TopCorner"));
            m_s.AllMarked = true;
            paint(0, 0, last, m_p.lastCol, kBlack, kWhite);
        } else if (button == 2 && m_s.ClickCol > 0) {
            InternalMoveGuard guard(m_s.InternalMove);
            m_grid.setRow(0);
            m_grid.setCol(m_s.ClickCol);
            m_grid.setFocus();
        }
        placeNewRowMarker();
        return;
    }
    if (m_s.ClickCol > 0) {
        ClearHighlight();
        m_grid.setRow(m_s.ClickRow);
        m_grid.setCol(m_s.ClickCol);
        if (m_p.moveButtons && m_view.moveButtons)
            m_view.moveButtons(false, false);
        editMenu(m_p.cellContext);
        placeNewRowMarker();
        return;
    }
    if (button != 1) {
        // The Parameters grid's current-row square starts a row drag with
        // either button; any other right press on a row header waits for
        // its release.
        if (button == 2 && m_p.kind == GridKind::Parameters && m_s.ClickRow == m_markers.currentRow) {
            editMenu(QStringLiteral("SelRow"));
            m_s.AnchorRow = m_s.ClickRow;
            beginRowDrag();
            m_rightDrag = m_drag != Drag::None;
            placeNewRowMarker();
        }
        return;
    }
    editMenu(QStringLiteral("SelRow"));
    if (m_s.ClickRow == last && m_markers.newRow != NewRowMarker::None) {
        pressNewRowPencil();
        return;
    }
    if ((shift & 1) && m_s.RowMarked) {
        // One marked row extended to a block, either way from the anchor.
        m_s.RowsMarked = m_s.RowBlockSel = true;
        m_s.RowMarked = m_s.RowSelDrag = false;
        if (m_s.AnchorRow > last)
            return;
        paint(m_s.AnchorRow, 0, m_s.ClickRow, m_p.lastCol, kBlack, kWhite);
        m_s.AnchorRow = m_s.ClickRow;
        CollectSelRows();
        paint(m_s.AnchorRow, 1, m_s.AnchorRow, 1, kWhite, kBlack);
        setMoveButtons(m_s.ClickRow);
        placeNewRowMarker();
        return;
    }
    // A press inside a marked block keeps it for a move; anywhere else the
    // selection starts anew.
    if (m_s.RowBlockSel && !rowSelected(m_s.ClickRow)) {
        m_s.RowBlockSel = false;
        m_s.SelRows.clear();
    }
    if (!m_s.RowBlockSel)
        ClearHighlight();
    m_s.AnchorRow = m_s.ClickRow;
    StartRowMove();
    setMoveButtons(m_s.ClickRow);
    placeNewRowMarker();
}

void MemberGridController::pressNewRowPencil()
{
    const int last = m_grid.Rows() - 1;
    const NewRowMarker pencil = m_markers.newRow;
    {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setCol(0);
        m_grid.setRow(last);
    }
    // The inverted pencil stands for a new row already highlighted: a press
    // on it only makes that row current.
    if (pencil == NewRowMarker::Marked) {
        placeNewRowMarker();
        return;
    }
    ClearHighlight();
    m_s.RowSelDrag = m_s.RowBlockSel = false;
    m_s.AnchorRow = last;
    beginRowDrag();
    // The plain pencil (another row was current) brings the row below into
    // view on the Parameters grid; the Local Tags grid and the Edit Tags
    // tab scroll for both.
    if (pencil == NewRowMarker::Plain || m_p.kind == GridKind::LocalTags || m_p.kind == GridKind::AOIEdit) {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setTopRow(m_grid.TopRow() + 1);
    }
    setMoveButtons(last);
    placeNewRowMarker();
}

void MemberGridController::MouseMove(int button, int shift, int x, int y)
{
    (void)shift;
    if (m_pressRefused && button != 0)
        return;
    if (m_drag != Drag::None && (button & (m_rightDrag ? 2 : 1))) {
        dragOver(y);
        return;
    }
    const bool overRowHeader = y > m_grid.RowPos(1) && x < m_grid.ColPos(1);
    m_grid.setMousePointer(overRowHeader && !m_s.RowBlockSel && !m_s.RowSelDrag ? FlexGrid::PointerCustom
                                                                                 : FlexGrid::PointerArrow);
}

void MemberGridController::MouseUp(int button, int shift, int x, int y)
{
    (void)shift;
    m_pencilRelease = false;
    if (m_pressRefused)
        return;
    if (m_rightDrag && button == 2) {
        releaseRightDrag(x, y);
        return;
    }
    if (m_drag == Drag::None && (m_pressOutside || !m_grid.MouseOnCell()))
        return; // no cell pressed or released on
    m_s.ClickRow = m_grid.MouseRow();
    m_s.ClickCol = m_grid.MouseCol();
    m_pencilRelease = overPencil();
    if (m_drag != Drag::None && button == 1) {
        // Released outside the grid: nothing is dropped.
        const bool inside = x >= 0 && y >= 0 && x < FlexGrid::toTwips(m_grid.width())
                            && y < FlexGrid::toTwips(m_grid.height());
        const bool selecting = m_drag == Drag::Selecting;
        if (inside)
            drop();
        endDrag();
        if (inside && selecting && m_p.kind == GridKind::Monitor)
            stepBelowBlock();
        if (m_pencilRelease)
            newRowCurrent();
        return;
    }
    const QPoint at = m_view.toScreen ? m_view.toScreen(x, y) : QPoint();
    if (m_s.ClickRow != 0 && m_s.ClickCol != 0)
        releaseCell(button, x);
    else if (m_s.ClickRow == 0 && m_s.ClickCol != 0)
        releaseHeader(button, at);
    else if (button == 2)
        releaseRowHeader(m_view.toScreen ? m_view.toScreen(x + 750, y + 150) : QPoint());
    else if (m_pencilRelease)
        newRowCurrent();
}

bool MemberGridController::overPencil() const
{
    return m_s.ClickRow == m_grid.Rows() - 1 && m_s.ClickCol == 0 && m_markers.newRow != NewRowMarker::None;
}

void MemberGridController::newRowCurrent()
{
    {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setCol(0);
        m_grid.setRow(m_grid.Rows() - 1);
    }
    dropStalePicker();
    placeNewRowMarker();
}

void MemberGridController::releaseRightDrag(int x, int y)
{
    // A right press on the Parameters grid's current-row square dragged:
    // released over another row of the grid, the rows passed are the
    // selection; released on the square's own row, its row menu opens with
    // nothing highlighted.
    m_rightDrag = false;
    m_s.ClickRow = m_grid.MouseRow();
    m_s.ClickCol = m_grid.MouseCol();
    const bool inside =
        x >= 0 && y >= 0 && x < FlexGrid::toTwips(m_grid.width()) && y < FlexGrid::toTwips(m_grid.height());
    if (m_s.ClickRow != m_s.AnchorRow && inside) {
        drop();
        endDrag();
        return;
    }
    const int row = m_s.AnchorRow;
    endDrag();
    ClearHighlight();
    {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setCol(0);
    }
    placeNewRowMarker();
    nameCrossReference(row);
    const int rowsBefore = m_grid.Rows();
    ShowGridMenu(row, 0, m_view.toScreen ? m_view.toScreen(x + 750, y + 150) : QPoint());
    // As after a row header's menu: a command that added or took rows has
    // set the buttons itself.
    if (m_grid.Rows() == rowsBefore)
        setMoveButtons(row);
}

void MemberGridController::releaseCell(int button, int x)
{
    hideEditors();
    const int row = m_s.ClickRow, col = m_s.ClickCol;
    m_grid.setRow(row);
    m_grid.setCol(col);
    m_s.EditSelStart = 1000;
    editMenu(m_p.cellContext);
    if (button == 2) {
        if (col <= m_p.lastCol)
            ShowGridMenu(row, col, m_view.toScreen ? m_view.toScreen(x, m_grid.RowPos(row)) : QPoint());
        return;
    }
    const GridTraits &t = *m_p.traits;
    const QString text = m_grid.TextMatrix(row, col);
    if (col == t.name) {
        if (!locked(row, col))
            openEditor(CellEditor::Name, row, col, text.trimmed(), false);
    } else if (col == t.usage) {
        if (!locked(row, col))
            openEditor(CellEditor::Usage, row, col, text, false);
    } else if (col == t.dataType) {
        if (locked(row, col))
            return;
        openEditor(CellEditor::DataType, row, col, text, false);
        // The picker at the cell's right end opens the dimensions dialog.
        const int right = m_grid.ColPos(col) + m_grid.ColWidth(col);
        constexpr int kPickerWidth = 16;
        if (x >= right - FlexGrid::toTwips(kPickerWidth) && x <= right)
            openEditor(CellEditor::Dimensions, row, col, text, false);
    } else if (col == t.defaultValue) {
        if (!locked(row, col))
            openEditor(CellEditor::Default, row, col, text, false);
    } else if (col == t.style) {
        if (!locked(row, col))
            openEditor(CellEditor::Style, row, col, text, false);
    } else if (col == m_p.req || col == m_p.vis) {
        // A locked box changes nothing, so it marks nothing to apply.
        if (!locked(row, col)) {
            toggleCheck(col);
            mark();
        }
    } else if (col == t.description) {
        openEditor(CellEditor::Description, row, col, text, false);
    }
}

void MemberGridController::releaseHeader(int button, QPoint at)
{
    if (button != 2)
        return;
    ClearHighlight();
    editMenu(QStringLiteral("TopCorner"));
    {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.setRow(0);
        m_grid.setCol(m_s.ClickCol);
    }
    ShowGridMenu(0, m_s.ClickCol, at);
}

void MemberGridController::releaseRowHeader(QPoint at)
{
    const int row = m_s.ClickRow;
    if (row != 0) {
        editMenu(QStringLiteral("SelRow"));
        // The current row's dark square of the Local Tags grid keeps what is
        // highlighted and offers Paste there; the Parameters grid's starts
        // from that row alone and greys Paste in its menu until the new
        // row's pencil offers it again.
        const bool ltDarkSquare = m_p.kind == GridKind::LocalTags && row == m_markers.currentRow;
        if (ltDarkSquare) {
            {
                InternalMoveGuard guard(m_s.InternalMove);
                m_grid.setCol(0);
            }
            if (!m_s.RowMarked && !m_s.RowsMarked) {
                // Nothing highlighted yet: the press on the square marks its row.
                markFromHeaderRelease(row);
            }
            m_pasteOnRow = true;
        }
        const bool pencil = m_pencilRelease;
        if (!ltDarkSquare)
            selectFromRowHeader(row);
        nameCrossReference(row);
        if (pencil) {
            // The new row becomes current, and its pencils stay hidden while
            // their row menu is up.
            newRowCurrent();
            m_markers.newRow = NewRowMarker::None;
            if (m_view.markersChanged)
                m_view.markersChanged();
        }
        const int rowsBefore = m_grid.Rows();
        m_rowHeaderMenu = true;
        ShowGridMenu(row, 0, at);
        m_rowHeaderMenu = false;
        m_pasteOnRow = false;
        if (pencil)
            placeNewRowMarker();
        // A command that added or took rows (Paste, Cut, Delete) has set
        // the buttons for where it left the grid; the pressed row's number
        // names another row now.
        if (m_grid.Rows() != rowsBefore)
            return;
    }
    setMoveButtons(row == 0 ? m_grid.Row() : row);
}

void MemberGridController::selectFromRowHeader(int row)
{
    if (m_s.RowBlockSel && !rowSelected(row)) {
        m_s.RowBlockSel = false;
        m_s.SelRows.clear();
    }
    if (!m_s.RowBlockSel)
        ClearHighlight();
    markFromHeaderRelease(row);
}

void MemberGridController::markFromHeaderRelease(int row)
{
    m_s.AnchorRow = row;
    StartRowMove();
    // A right button drags nothing: the row is marked as a left click
    // marks it, a block stays as it was.
    if (m_drag == Drag::Selecting)
        drop();
    endDrag();
    dropStalePicker(); // the marked row's header is the current cell now
}

void MemberGridController::nameCrossReference(int row)
{
    const QString name = m_grid.TextMatrix(row, m_p.traits->name).trimmed();
    const QString caption = QStringLiteral("Go to Cross Reference for \"") + name + QStringLiteral("\"        Ctrl+E");
    (m_p.kind == GridKind::Parameters ? m_s.crossRefPar : m_s.crossRefLT) = caption;
}

void MemberGridController::GotFocus()
{
    m_s.EditRow = m_grid.Row();
}

bool MemberGridController::LostFocus()
{
    if (!m_s.NewNamePending || !m_editors || !m_editors->nameEmpty(m_p.kind))
        return true;
    const int row = begunRow();
    if (row == 0)
        return true;
    m_grid.setRow(row);
    m_grid.setCol(m_p.traits->name);
    openEditor(CellEditor::Name, row, m_p.traits->name, QString(), false);
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Failed to create a new tag. Tag name is empty.");
    box.icon = platform::MsgIcon::Exclamation;
    box.helpFile = kCheckHelpFile;
    box.helpTopic = kTopicCreate;
    box.owner = m_owner;
    (void)platform::dialogs().messageBox(box);
    return false;
}

void MemberGridController::CollectSelRows()
{
    m_s.SelRows.clear();
    int r = m_s.AnchorRow;
    while (r >= 1 && rowSelected(r))
        --r;
    for (int i = r + 1; i <= m_s.AnchorRow; ++i)
        m_s.SelRows.push_back(i);
    for (int i = m_s.AnchorRow + 1; i < m_grid.Rows() && rowSelected(i); ++i)
        m_s.SelRows.push_back(i);
}

void MemberGridController::StepRowDown()
{
    if (m_grid.Row() < m_grid.Rows() - 1)
        m_grid.setRow(m_grid.Row() + 1);
    if (!m_grid.RowIsVisible(m_grid.Row()))
        m_grid.setTopRow(m_grid.TopRow() + 1);
}

void MemberGridController::StepRowUp()
{
    if (m_grid.Row() > 1)
        m_grid.setRow(m_grid.Row() - 1);
    if (!m_grid.RowIsVisible(m_grid.Row()) && m_grid.TopRow() > 1)
        m_grid.setTopRow(m_grid.TopRow() - 1);
}

int CountVisibleRows(const platform::FlexGrid &grid)
{
    const int rows = grid.Rows();
    int first = rows;
    for (int r = 1; r < rows; ++r)
        if (grid.RowIsVisible(r)) {
            first = r;
            break;
        }
    int last = 0;
    for (int r = rows - 1; r >= 1; --r)
        if (grid.RowIsVisible(r)) {
            last = r;
            break;
        }
    return last - first;
}

int MemberGridController::CountVisibleRows() const
{
    const int d = aoi::CountVisibleRows(m_grid);
    const int y = (m_grid.height() - 4) / kMinRowHeight - 2;
    return d < y ? d : d - 1;
}

bool AddNewLT(const TypeTables &tables, const QString &name, const QString &dataType, QWidget *owner)
{
    const QString reason = localTagRefusal(tables, name, dataType);
    if (reason.isEmpty())
        return true;
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Failed to modify the properties for parameter/local tag '") + name
               + QStringLiteral("'.\r\n") + reason;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    (void)platform::dialogs().messageBox(box);
    return false;
}

} // namespace varnholt::aoi
