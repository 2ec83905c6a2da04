// The member grids' keyboard, the new row and the begun row, Insert
// Parameter and the Req and Vis check-box columns.

#include "simulator/aoi/windows/aoiwindow/membergrid.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/images/images.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/defsession.h"

namespace varnholt::aoi {

using platform::FlexGrid;
namespace keys = platform::keys;

namespace {

bool acceptedForTyping(int ascii)
{
    return (ascii >= 'A' && ascii <= 'Z') || (ascii >= 'a' && ascii <= 'z') || (ascii >= '0' && ascii <= '9')
           || ascii == '_';
}

// Characters that leave the grid as it is: the highlight stays and the new
// row is not begun.
bool passedOver(int ascii)
{
    return ascii == 8 || ascii == 16 || ascii == 17 || ascii == 18 || (ascii >= 35 && ascii <= 40) || ascii == 46;
}

bool samePicture(const QPixmap &a, const QPixmap &b) { return a.cacheKey() == b.cacheKey(); }

} // namespace

void MemberGridController::KeyDown(int &keyCode, int shift)
{
    m_arrowDown = keyCode >= keys::Left && keyCode <= keys::Down;
    m_keyTaken = false;
    if (rowMenuKey(keyCode, shift)) {
        // A Ctrl+letter would arrive as a control character next and
        // begin a member on the new row.
        m_keyTaken = shift == keys::CtrlMask;
        keyCode = 0;
        return;
    }
    switch (keyCode) {
    case keys::Escape: escape(); break;
    case keys::F1:
        platform::dialogs().showHelp(kDefinitionHelpFile, platform::help::kAboutAddOnInstructions.page, 0);
        break;
    case keys::F1 + 1: { // F2
        const int row = m_grid.Row(), col = m_grid.Col();
        if (row < 1 || locked(row, col))
            break;
        const GridTraits &t = *m_p.traits;
        const QString text = m_grid.TextMatrix(row, col);
        if (col == t.name)
            openEditor(CellEditor::Name, row, col, text.trimmed(), false);
        else if (col == t.dataType)
            openEditor(CellEditor::DataType, row, col, text, false);
        else if (col == t.defaultValue)
            openEditor(CellEditor::Default, row, col, text, false);
        break;
    }
    default: break;
    }
}

void MemberGridController::escape()
{
    if (!m_s.NewNamePending)
        return;
    // The begun row is the one that carries the mark, wherever the
    // current cell went meanwhile; no other row, and never the new row,
    // is removed.
    const int row = begunRow();
    m_s.NewNamePending = false;
    m_s.NewRowBegun = false;
    if (row == 0)
        return;
    hideEditors();
    {
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.RemoveItem(row);
        const int last = m_grid.Rows() - 1;
        int current = m_s.ClickRow;
        if (current < 1 || current > last)
            current = std::min(row, last);
        m_grid.setRow(current);
        m_grid.setCol(0);
    }
    m_grid.setFocus();
    ClearHighlight();
    const int current = m_grid.Row();
    restoreLook(current, current);
    placeNewRowMarker();
}

bool MemberGridController::rowMenuKey(int keyCode, int shift)
{
    // The keys the row menus' captions show do what those items do, as the
    // grid's own window gets no key of the main window's menus. A greyed
    // item's key does nothing, as the item does.
    const bool pars = m_p.kind == GridKind::Parameters;
    if (!pars && m_p.kind != GridKind::LocalTags)
        return false;
    const int cut = pars ? 5 : 3;
    int item = -1;
    if (shift == 0 && keyCode == keys::Delete)
        item = pars ? 10 : 8;
    else if (shift == 0 && keyCode == keys::Insert && pars)
        item = 0;
    else if (shift == keys::CtrlMask) {
        switch (keyCode) {
        case 'X': item = cut; break;
        case 'C': item = cut + 1; break;
        case 'V': item = cut + 2; break;
        case 'E': item = pars ? 2 : 0; break;
        case 'G': item = pars ? 3 : 1; break;
        default: break;
        }
    }
    if (item < 0)
        return false;
    const int row = m_grid.Row();
    if (row < 1)
        return true; // the header row has no row menu
    m_menuRow = row;
    m_pasteOnRow = false;
    const platform::PopupMenu menu = menuFor(row, m_grid.Col());
    // The Parameters menu offers Paste on the new row only, where pasted
    // rows land; Ctrl+V pastes there from whichever row is current.
    const bool pasteKey = pars && item == cut + 2 && provides(GridCommand::Paste);
    if (const platform::PopupMenuItem *chosen = menu.item(item); chosen && (chosen->enabled || pasteKey))
        runChoice({menu.name(), item});
    return true;
}

void MemberGridController::KeyPress(int &keyAscii, bool shift)
{
    if (m_keyTaken) {
        m_keyTaken = false;
        keyAscii = 0;
        return;
    }
    // In an instruction's Edit Tags every character but Backspace is
    // typing: one an editor does not take still begins a member on the
    // new row, which Escape takes out again.
    if (m_p.kind == GridKind::AOIEdit ? keyAscii == 8 : passedOver(keyAscii))
        return;
    if (keyAscii == keys::Escape) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == keys::Space && m_p.req >= 0) {
        const int row = m_grid.Row(), col = m_grid.Col();
        if ((col == m_p.req || col == m_p.vis) && row > 0 && !locked(row, col)) {
            toggleCheck(col);
            mark();
        }
        return;
    }
    if (keyAscii == keys::Return) {
        keyAscii = 0;
        ClearHighlight();
        StepRowDown();
        m_grid.setFocus();
        placeNewRowMarker();
        return;
    }
    if (keyAscii == keys::Tab) {
        keyAscii = 0;
        ClearHighlight();
        const int col = m_grid.Col(), row = m_grid.Row(), last = m_grid.Rows() - 1;
        if (!shift) {
            // Monitor Tags scrolls back to its Name column, the cell the
            // wrap makes current; the definition grids keep theirs scrolled
            // to the column after it.
            const int wrapLeft = m_p.kind == GridKind::Monitor ? 1 : 2;
            if (col < m_p.tabEnd()) {
                m_grid.setCol(col + 1);
                if (col + 1 >= 2)
                    m_grid.setLeftCol(col + 1);
            } else if (row < last) {
                StepRowDown();
                m_grid.setCol(1);
                m_grid.setLeftCol(wrapLeft);
            } else {
                m_grid.setRow(1);
                m_grid.setTopRow(1);
                m_grid.setCol(1);
                m_grid.setLeftCol(wrapLeft);
            }
        } else if (col >= 2) {
            m_grid.setCol(col - 1);
            if (col - 1 >= 2)
                m_grid.setLeftCol(col - 1);
        } else {
            // The Local Tags grid wraps to its new row with the last twelve
            // rows in view and stays scrolled as it was sideways.
            const bool localTags = m_p.traits->kind == GridKind::LocalTags;
            if (row >= 2) {
                StepRowUp();
            } else {
                m_grid.setRow(last);
                if (localTags && m_grid.Rows() > 13)
                    m_grid.setTopRow(m_grid.Rows() - 12);
                else if (!localTags && m_grid.Rows() > CountVisibleRows() + 1)
                    m_grid.setTopRow(last);
            }
            m_grid.setCol(m_p.tabEnd());
            if (row >= 2 || !localTags)
                m_grid.setLeftCol(m_p.tabEnd());
        }
        m_grid.setFocus();
        placeNewRowMarker();
        return;
    }
    // Type-to-edit.
    ClearHighlight();
    const GridTraits &t = *m_p.traits;
    const int row = m_grid.Row();
    const int col = m_grid.Col() == 0 ? t.name : m_grid.Col();
    if (row < 1 || locked(row, col))
        return;
    if (!acceptedForTyping(keyAscii))
        keyAscii = 0;
    const int typed = keyAscii;
    if (m_p.newRow && row == m_grid.Rows() - 1 && !m_s.NewNamePending)
        beginRow(BeginTrigger::Typing);
    if (typed == 0)
        return;
    mark();
    if (m_grid.Col() == 0)
        m_grid.setCol(t.name);
    const int current = m_grid.Row();
    const QString text = QString(QChar(typed));
    if (col == t.name)
        openEditor(CellEditor::Name, current, col, text, true);
    else if (col == t.dataType)
        openEditor(CellEditor::DataType, current, col, text, true);
    else if (col == t.defaultValue)
        openEditor(CellEditor::Default, current, col, text, true);
    else if (col == t.description)
        openEditor(CellEditor::Description, current, col, text, true);
}

int MemberGridController::pickerKind(int col) const
{
    const GridTraits &t = *m_p.traits;
    if (col == t.usage || col == t.style)
        return 1;
    if (col == t.dataType || col == t.description)
        return 2;
    return 0;
}

void MemberGridController::setPicker(bool on)
{
    // The button goes into the current cell only, whatever block is
    // selected, and one cell holds it at a time: a cell left while the
    // grid moved on its own (a row menu marking its row, a paste taking
    // the new row) gives it up when another cell takes it, or when the
    // current cell is left.
    dropStalePicker();
    const int kind = pickerKind(m_grid.Col());
    if (kind == 0)
        return;
    const int fill = m_grid.FillStyle();
    m_grid.setFillStyle(FlexGrid::FillSingle);
    m_grid.setCellPicture(on ? platform::images::cellButton(kind == 1) : QPixmap());
    m_grid.setCellPictureAlignment(FlexGrid::AlignRightCenter);
    m_grid.setFillStyle(fill);
    m_pickerAt = on ? QPoint(m_grid.Col(), m_grid.Row()) : QPoint();
}

void MemberGridController::dropStalePicker()
{
    const QPoint at = m_pickerAt;
    if (at.isNull() || (at.y() == m_grid.Row() && at.x() == m_grid.Col()))
        return;
    m_pickerAt = QPoint();
    clearPicker(at.y(), at.x());
}

void MemberGridController::clearPicker(int row, int col)
{
    if (row <= 0 || row >= m_grid.Rows() || pickerKind(col) == 0)
        return;
    InternalMoveGuard guard(m_s.InternalMove);
    const int oldRow = m_grid.Row(), oldCol = m_grid.Col();
    const QPoint kept = m_pickerAt == QPoint(col, row) ? QPoint() : m_pickerAt;
    m_pickerAt = QPoint();
    m_grid.setRow(row);
    m_grid.setCol(col);
    setPicker(false);
    m_grid.setRow(oldRow);
    m_grid.setCol(oldCol);
    m_pickerAt = kept;
}

void MemberGridController::RowColChange()
{
    if (m_s.InternalMove)
        return;
    const int row = m_grid.Row(), col = m_grid.Col();
    // The row header shows the markers, not a focus frame.
    m_grid.setFocusRect(col == 0 ? FlexGrid::FocusRectNone : FlexGrid::FocusRectHeavy);
    if (row > 0 && col > 0 && col != m_p.traits->spare && !locked(row, col))
        setPicker(true);
    placeNewRowMarker();
}

void MemberGridController::LeaveCell()
{
    if (m_s.InternalMove)
        return;
    if (m_arrowDown) {
        m_arrowDown = false;
        ClearHighlight();
    }
    if (m_grid.Row() > 0)
        setPicker(false);
}

void MemberGridController::AddNewRow()
{
    const int col = m_grid.Col();
    InternalMoveGuard guard(m_s.InternalMove);
    m_grid.setRows(m_grid.Rows() + 1);
    const int last = m_grid.Rows() - 1;
    FlexGrid::CellFormat header;
    header.back = kHeaderGrey;
    header.fore = kBlack;
    m_grid.setCellFormatAt(last, 0, header);
    FlexGrid::CellFormat spare;
    spare.back = kReadOnlyGrey;
    spare.fore = kBlack;
    m_grid.setCellFormatAt(last, m_p.traits->spare, spare);
    if (m_p.req >= 0) {
        FlexGrid::CellFormat check;
        check.picture = checkOffPicture();
        check.pictureAlignment = FlexGrid::AlignCenterCenter;
        m_grid.setCellFormatAt(last, m_p.req, check);
        m_grid.setCellFormatAt(last, m_p.vis, check);
    }
    m_grid.setRow(last);
    m_grid.setCol(col);
}

// What each way of taking the new row into use writes besides the default
// cells: whether the name is now being typed (Escape then takes the row
// out) and whether the window is marked at once (typing marks with its
// first accepted character, an insert with the committed name).
namespace {
struct BeginEffects {
    bool namePending;
    bool marks;
};
BeginEffects effectsOf(MemberGridController::BeginTrigger trigger)
{
    using T = MemberGridController::BeginTrigger;
    switch (trigger) {
    case T::Typing: return {true, false};
    case T::Insert: return {true, false};
    case T::AppendEmpty: return {true, true};
    case T::ListChoice:
    case T::TypeOrDefault:
    case T::DimensionsDialog: return {false, true};
    }
    return {false, false};
}
} // namespace

void MemberGridController::beginRow(BeginTrigger trigger)
{
    const GridTraits &t = *m_p.traits;
    const BeginEffects effects = effectsOf(trigger);
    int row = 0;
    if (trigger == BeginTrigger::Insert) {
        row = m_grid.Row() < 1 ? 1 : m_grid.Row();
        InternalMoveGuard guard(m_s.InternalMove);
        m_grid.insertEmptyRows(row, 1);
    } else {
        row = m_grid.Rows() - 1;
        AddNewRow();
    }
    m_s.NewRowBegun = true;
    m_s.NewNamePending = effects.namePending;
    m_s.BegunColumn = t.name;
    InternalMoveGuard guard(m_s.InternalMove);
    // The Edit Tags tab lists local tags beside the parameters: a member
    // begun there is a local tag until the student picks a usage.
    if (trigger != BeginTrigger::AppendEmpty) {
        if (t.usage >= 0)
            m_grid.setTextMatrix(row, t.usage,
                                 m_p.kind == GridKind::AOIEdit ? QStringLiteral("Local") : QStringLiteral("Input"));
        m_grid.setTextMatrix(row, t.dataType, QStringLiteral("DINT"));
        m_grid.setTextMatrix(row, t.defaultValue, QStringLiteral("0"));
        m_grid.setTextMatrix(row, t.style, QStringLiteral("Decimal"));
    }
    m_grid.setTextMatrix(row, t.state, QStringLiteral("1C"));
    m_grid.setTextMatrix(row, t.spare, kBegunMark);
    FlexGrid::CellFormat header;
    header.back = kHeaderGrey;
    header.fore = kBlack;
    m_grid.setCellFormatAt(row, 0, header);
    FlexGrid::CellFormat name;
    name.back = kWhite;
    name.fore = kBlack;
    // An empty row has no type yet, and so nothing to expand.
    if (trigger != BeginTrigger::AppendEmpty) {
        name.picture = platform::images::picturePixmap(QStringLiteral("PLUSW"));
        name.pictureAlignment = FlexGrid::AlignLeftCenter;
    }
    m_grid.setCellFormatAt(row, t.name, name);
    // The mark is written in the cell's own grey: the filler column widens
    // when Req or Vis is hidden, and the student never sees the mark.
    FlexGrid::CellFormat spare;
    spare.back = kReadOnlyGrey;
    spare.fore = kReadOnlyGrey;
    m_grid.setCellFormatAt(row, t.spare, spare);
    const bool inserted = trigger == BeginTrigger::Insert || trigger == BeginTrigger::AppendEmpty;
    if (m_p.req >= 0 && inserted) {
        FlexGrid::CellFormat check;
        check.picture = checkOffPicture();
        check.pictureAlignment = FlexGrid::AlignCenterCenter;
        m_grid.setCellFormatAt(row, m_p.req, check);
        m_grid.setCellFormatAt(row, m_p.vis, check);
    }
    const int col = m_grid.Col();
    m_grid.setRow(row);
    m_grid.setCol(inserted ? t.name : col);
    if (effects.marks)
        mark();
    placeNewRowMarker();
}

int MemberGridController::begunRow() const
{
    for (int r = 1; r < m_grid.Rows() - 1; ++r)
        if (m_grid.TextMatrix(r, m_p.traits->spare) == kBegunMark)
            return r;
    return 0;
}

void MemberGridController::begunRowNamed()
{
    if (const int row = begunRow())
        m_grid.setTextMatrix(row, m_p.traits->spare, QString());
    m_s.NewRowBegun = false;
    m_s.NewNamePending = false;
}

void MemberGridController::InsertParRow()
{
    // One begun row at a time: a second insert would leave the first one
    // unnamed behind the student's back.
    if (m_s.NewNamePending || m_s.NewRowBegun)
        return;
    // An open editor finishes on its own row before the rows move down:
    // left open, it would write its text into the row inserted over it.
    // A text it refuses keeps it open, with its box, and nothing is inserted.
    hideEditors();
    if (m_editors && m_editors->editorOpen(m_p.kind))
        return;
    beginRow(BeginTrigger::Insert);
    m_grid.setFocus();
}

void MemberGridController::AppendEmptyParRow()
{
    // A row already begun is the one to name first; the grid goes to it.
    if (m_s.NewNamePending || m_s.NewRowBegun) {
        if (const int row = begunRow()) {
            InternalMoveGuard guard(m_s.InternalMove);
            m_grid.setRow(row);
            m_grid.setCol(m_p.traits->name);
        }
        m_grid.setFocus();
        return;
    }
    beginRow(BeginTrigger::AppendEmpty);
    m_grid.setFocus();
}

void MemberGridController::toggleCheck(int col)
{
    const int row = m_grid.Row();
    InternalMoveGuard guard(m_s.InternalMove);
    const int oldCol = m_grid.Col();
    m_grid.setCol(col);
    const bool nowOn = samePicture(m_grid.CellPicture(), checkOffPicture());
    m_grid.setCellPicture(nowOn ? checkOnPicture() : checkOffPicture());
    m_grid.setCellPictureAlignment(FlexGrid::AlignCenterCenter);
    const QString usage = m_p.traits->usage >= 0 ? m_grid.TextMatrix(row, m_p.traits->usage) : QString();
    if (col == m_p.req && (usage == u"Input" || usage == u"Output")) {
        // A required Input or Output parameter is always visible (a hidden
        // Vis column keeps the tick as its "T" until it shows again).
        m_grid.setCol(m_p.vis);
        if (nowOn) {
            m_grid.setCellBackColor(kReadOnlyGrey);
            if (m_grid.ColWidth(m_p.vis) == 0) {
                m_grid.setTextMatrix(row, m_p.vis, QStringLiteral("T"));
            } else {
                m_grid.setCellPicture(checkOnPicture());
                m_grid.setCellPictureAlignment(FlexGrid::AlignCenterCenter);
            }
        } else {
            m_grid.setCellBackColor(kWhite);
            m_grid.setCol(m_p.req);
            m_grid.setCellBackColor(kWhite);
        }
    }
    m_grid.setCol(oldCol);
}

void MemberGridController::checkColumn(int col, bool hide)
{
    InternalMoveGuard guard(m_s.InternalMove);
    const bool redraw = m_grid.Redraw();
    m_grid.setRedraw(false);
    const int top = m_grid.TopRow(), row = m_grid.Row(), left = m_grid.LeftCol(), oldCol = m_grid.Col();
    m_grid.setCol(col);
    for (int r = 1; r < m_grid.Rows(); ++r) {
        m_grid.setRow(r);
        if (hide) {
            const QPixmap pm = m_grid.CellPicture();
            if (samePicture(pm, checkOnPicture()) || samePicture(pm, checkOffPicture())) {
                m_grid.setTextMatrix(r, col, samePicture(pm, checkOnPicture()) ? QStringLiteral("T")
                                                                                : QStringLiteral("F"));
                m_grid.setCellPicture(QPixmap());
            }
        } else {
            const QString text = m_grid.TextMatrix(r, col);
            if (text == u"T" || text == u"F") {
                m_grid.setTextMatrix(r, col, QString());
                m_grid.setCellPicture(text == u"T" ? checkOnPicture() : checkOffPicture());
                m_grid.setCellPictureAlignment(FlexGrid::AlignCenterCenter);
            }
        }
    }
    m_grid.setColWidth(col, hide ? 0 : 600);
    mark();
    m_grid.setLeftCol(left);
    m_grid.setCol(oldCol);
    m_grid.setTopRow(top);
    m_grid.setRow(row);
    m_grid.setRedraw(redraw);
}

void MemberGridController::HideReqColumn() { checkColumn(parcol::Req, true); }
void MemberGridController::ShowReqColumn() { checkColumn(parcol::Req, false); }
void MemberGridController::HideVisColumn() { checkColumn(parcol::Vis, true); }
void MemberGridController::ShowVisColumn() { checkColumn(parcol::Vis, false); }

} // namespace varnholt::aoi
