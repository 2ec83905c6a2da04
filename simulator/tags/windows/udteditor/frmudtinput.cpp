#include "simulator/tags/windows/udteditor/frmudt.h"
#include "platform/units.h"
#include "simulator/tags/windows/udteditor/frmudtcolumns.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/forms/keycodes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <utility>

// The data type editor's input: presses and releases on the grid, the row
// drag, the member menus and commands, the grid's keys, and the keys and
// focus changes of the header boxes and the cell editors.

namespace varnholt::udteditor {

using platform::kTwipsPerPixel;

void frmUDT::cellRelease(int x)
{
    // Presses on the headers select; only a release on a member cell opens
    // its editor, in the cell under the pointer.
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = g.MouseRow(), col = g.MouseCol();
    if (row <= 0 || col <= 0)
        return;
    commitCellEditor();
    openCell(row, col);
    // The button strip at the Data Type cell's right end, as wide as the
    // button, chooses the type.
    const int right = g.ColPos(kTypeCol) + g.ColWidth(kTypeCol);
    if (col == kTypeCol && x >= right - picDataType->width() * kTwipsPerPixel && x <= right)
        ShowDataTypeDialog();
}

void frmUDT::gridMouseDown(int button, int shift)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = g.MouseRow(), col = g.MouseCol();
    UDTEditorModel &m = m_editor.model();
    if (button == 2 && row > 0 && col == 0) {
        // The row's menu opens on the release; the press only moves the
        // cursor to the row's header.
        commitCellEditor();
        g.setRow(row);
        g.setCol(0);
        return;
    }
    if (button != 1 || row < 0)
        return;
    commitCellEditor();
    SetEditMenuState(row == 0 ? (col == 0 ? QStringLiteral("TopCorner") : QStringLiteral("SelCol"))
                              : (col == 0 ? QStringLiteral("SelRow") : QStringLiteral("MSFG1")));
    if (row == 0) {
        // The top-left cell selects every row, a column header its column;
        // the cursor goes to the first member.
        if (col == 0)
            m.pressCorner(g.Rows());
        else
            m.pressColumnHeader(col);
        g.setRow(1);
        fillGrid();
        const MoveButtons buttons = col == 0 ? moveButtonsFor(1, g.Rows() - 1, g.Rows()) : MoveButtons{};
        cmdMoveUp->setEnabled(buttons.up);
        cmdMoveDn->setEnabled(buttons.down);
        return;
    }
    if (col > 0) {
        // A member cell: the editors open on the click; the rows stay as
        // they are selected.
        cmdMoveUp->setEnabled(false);
        cmdMoveDn->setEnabled(false);
        return;
    }
    // The drag sees the selection as it was before this press. The block
    // stays selected while it is dragged: a plain press chooses its row
    // alone only when the release moved nothing.
    if (shift == 0) {
        BeginRowDrag(row);
        if (!m_SelRows.empty())
            return;
    }
    const UDTEditorModel::Press press = (shift & 1)   ? UDTEditorModel::Press::Shift
                                        : (shift & 2) ? UDTEditorModel::Press::Ctrl
                                                      : UDTEditorModel::Press::Plain;
    if (press == UDTEditorModel::Press::Ctrl)
        lblDrag->hide();
    const int previous = m_selectRow > 0 ? m_selectRow : row;
    const auto [r1, r2] = m.pressRowHeader(row, press, previous);
    if (press != UDTEditorModel::Press::Shift)
        m_selectRow = row;
    // The cursor rests on the row pressed, in its header.
    g.setRow(row);
    g.setCol(0);
    fillGrid();
    const MoveButtons buttons = moveButtonsFor(r1, r2, g.Rows());
    cmdMoveUp->setEnabled(buttons.up);
    cmdMoveDn->setEnabled(buttons.down);
}

void frmUDT::BeginRowDrag(int pressed)
{
    m_SelRows = m_editor.model().dragBlock(pressed);
    // A release without crossing another row drops on the pressed row,
    // inside the block: nothing moves.
    m_DropRow = pressed;
    m_dragPressed = pressed;
    if (m_SelRows.empty())
        return;
    const platform::FlexGrid &g = *MSFlexGrid1;
    lblDrag->move(g.x() + px(75), g.y() + px(g.RowPos(pressed) + 75));
    lblDrag->show();
    lblDrag->raise();
}

void frmUDT::dragOver(int x, int y)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int width = g.width() * kTwipsPerPixel, height = g.height() * kTwipsPerPixel;
    const bool inside = x > 0 && x < width && y > 0 && y < height;
    g.setCursor(inside ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    // The marker follows the pointer down the row-header column.
    const int markerY = std::clamp(y / kTwipsPerPixel - lblDrag->height() / 2, 0, g.height() - lblDrag->height());
    lblDrag->move(g.x() + px(75), g.y() + markerY);
    int found = -1;
    for (int r = 0; inside && r < g.Rows(); ++r) {
        if (g.RowPos(r) < y && y < g.RowPos(r) + g.RowHeight(r)) {
            found = r;
            break;
        }
    }
    if (found < 0) {
        picRedLine->hide();
        return;
    }
    // Over the header row the rows go in at row 1.
    m_DropRow = found == 0 ? 1 : found;
    picRedLine->setGeometry(g.x() + 3, g.y() + (g.RowPos(m_DropRow) + 30) / kTwipsPerPixel, g.width() - 6, 1);
    picRedLine->show();
    picRedLine->raise();
}

void frmUDT::endRowDrag(int x, int y)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const bool inside = x > 0 && x < g.width() * kTwipsPerPixel && y > 0 && y < g.height() * kTwipsPerPixel;
    const std::vector<int> block = std::exchange(m_SelRows, {});
    picRedLine->hide();
    lblDrag->hide();
    g.unsetCursor();
    UDTEditorModel &m = m_editor.model();
    if (inside && m.dropBlock(block, m_DropRow)) {
        refresh();
        // The buttons follow the block to its new place.
        const MoveButtons buttons =
            moveButtonsFor(*m.selectedRows.begin(), *m.selectedRows.rbegin(), MSFlexGrid1->Rows());
        cmdMoveUp->setEnabled(buttons.up);
        cmdMoveDn->setEnabled(buttons.down);
        return;
    }
    if (inside && m_DropRow == m_dragPressed) {
        // A plain click on a selected row: that row alone, as any plain press.
        const auto [r1, r2] = m.pressRowHeader(m_dragPressed, UDTEditorModel::Press::Plain, m_dragPressed);
        m_selectRow = m_dragPressed;
        fillGrid();
        const MoveButtons buttons = moveButtonsFor(r1, r2, g.Rows());
        cmdMoveUp->setEnabled(buttons.up);
        cmdMoveDn->setEnabled(buttons.down);
    }
}

void frmUDT::rowHeaderMenu(int row)
{
    // The member menu of a row header acts on the selected rows; the row
    // pressed becomes the only one.
    UDTEditorModel &m = m_editor.model();
    m.clearSelection();
    (void)m.pressRowHeader(row, UDTEditorModel::Press::Plain, row);
    m_selectRow = row;
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    fillGrid();
    const MoveButtons buttons = moveButtonsFor(row, row, MSFlexGrid1->Rows());
    cmdMoveUp->setEnabled(buttons.up);
    cmdMoveDn->setEnabled(buttons.down);

    platform::PopupMenu menu(QStringLiteral("menu_UDT"), QStringLiteral("UDT Menu"));
    menu.add(QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    menu.add(QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    menu.add(QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    menu.addSeparator();
    menu.add(QStringLiteral("Expand Member"), false);
    menu.add(QStringLiteral("Collapse Member"), false);
    menu.addSeparator();
    menu.add(QStringLiteral("&Delete Members"));
    menu.add(QStringLiteral("&Insert Member"));
    const auto choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice)
        return;
    switch (choice->index) {
    case 0: rowsCommand(MemberCommand::Cut); break;
    case 1: rowsCommand(MemberCommand::Copy); break;
    case 2: rowsCommand(MemberCommand::Paste); break;
    case 7: rowsCommand(MemberCommand::Delete); break;
    case 8: rowsCommand(MemberCommand::Insert); break;
    default: break;
    }
}

void frmUDT::rowsCommand(MemberCommand command)
{
    UDTEditorModel &m = m_editor.model();
    switch (command) {
    case MemberCommand::Cut: m.cutMembers(); break;
    case MemberCommand::Copy: m.copyMembers(); return;
    case MemberCommand::Paste:
        if (!m.pasteMembers())
            return;
        break;
    case MemberCommand::Delete:
        if (m.selectedRows.empty())
            return;
        MSFlexGrid1->setRow(m.deleteMembers(MSFlexGrid1->Row()));
        break;
    case MemberCommand::Insert: m.insertMember(); break;
    }
    m_editor.refreshSize();
    refresh();
}

void frmUDT::editCommand(MemberCommand command)
{
    const UDTEditorModel &m = m_editor.model();
    // The window's own focus: a click on the main window's Edit menu moves
    // the application's focus away, not the place the student works in.
    QWidget *focus = focusWidget();
    const bool inCell = focus == txtGetName || focus == txtDataType || focus == cmbStyle || focus == txtDescription
                        || focus == txtFakeDescr;
    const bool clipboard = command == MemberCommand::Cut || command == MemberCommand::Copy || command == MemberCommand::Paste;
    // The command acts where the student is: the open cell, the selected
    // column, or the selected rows.
    if (clipboard && inCell)
        cellCommand(m_editRow, m_editCol, command);
    else if (clipboard && m.SelectedCol > 0)
        columnCommand(m.SelectedCol, command);
    else if (!clipboard || !m.selectedRows.empty())
        rowsCommand(command);
}

void frmUDT::cellMenu(int row, int col)
{
    platform::PopupMenu menu(QStringLiteral("menu_UDT"), QStringLiteral("UDT Menu"));
    menu.add(QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    menu.add(QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    menu.add(QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    if (col == kNameCol) {
        menu.addSeparator();
        menu.add(QStringLiteral("Expand Member"), false);
        menu.add(QStringLiteral("Collapse Member"), false);
    } else if (col == kTypeCol) {
        menu.addSeparator();
        menu.add(QStringLiteral("Open"), false);
    }
    if (m_editMenuHooks.cellMenu) {
        const bool selection = col == kNameCol    ? txtGetName->hasSelectedText()
                               : col == kTypeCol  ? txtDataType->hasSelectedText()
                               : col == kStyleCol ? cmbStyle->lineEdit() && cmbStyle->lineEdit()->hasSelectedText()
                                                  : txtDescription->textCursor().hasSelection();
        m_editMenuHooks.cellMenu(selection, !m_editor.model().CellClip.isEmpty());
    }
    const auto choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice || choice->index > 2)
        return;
    const MemberCommand commands[] = {MemberCommand::Cut, MemberCommand::Copy, MemberCommand::Paste};
    cellCommand(row, col, commands[choice->index]);
}

void frmUDT::cellCommand(int row, int col, MemberCommand command)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    UDTEditorModel &m = m_editor.model();
    QLineEdit *box = col == kNameCol ? txtGetName : col == kTypeCol ? txtDataType : nullptr;
    const bool editing = box && box->isVisible() && m_editRow == row;
    const QString text = editing                                               ? box->text()
                         : col == kStyleCol && cmbStyle->isVisible()           ? cmbStyle->currentText()
                         : col == kDescrCol && txtDescription->isVisible()     ? txtDescription->toPlainText()
                                                                               : g.TextMatrix(row, col);
    const std::size_t index = std::size_t(row - 1);
    switch (command) {
    case MemberCommand::Copy: m.CellClip = text; return;
    case MemberCommand::Cut:
        m.cutCell(index, col, text);
        if (col != kNameCol && col != kTypeCol)
            return;
        break;
    case MemberCommand::Paste:
        if (col == kDescrCol) {
            // The description editor takes the text; its commit writes it.
            commitCellEditor();
            openCell(row, col);
            txtDescription->setPlainText(m.CellClip);
            txtDescription->moveCursor(QTextCursor::End);
            return;
        }
        if (!m.pasteCell(index, col))
            return;
        break;
    default: return;
    }
    // The cell's editor opens again on the new text.
    HideCellEditors();
    m_editor.refreshSize();
    refresh();
    openCell(row, col);
}

void frmUDT::columnHeaderMenu(int col)
{
    // The column's menu acts on the whole column, which it shows selected.
    UDTEditorModel &m = m_editor.model();
    m.pressColumnHeader(col);
    fillGrid();
    cmdMoveUp->setEnabled(false);
    cmdMoveDn->setEnabled(false);

    platform::PopupMenu menu(QStringLiteral("menu_UDT"), QStringLiteral("UDT Menu"));
    menu.add(QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    menu.add(QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    menu.add(QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    const auto choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice || choice->index > 2)
        return;
    const MemberCommand commands[] = {MemberCommand::Cut, MemberCommand::Copy, MemberCommand::Paste};
    columnCommand(col, commands[choice->index]);
}

void frmUDT::columnCommand(int col, MemberCommand command)
{
    UDTEditorModel &m = m_editor.model();
    switch (command) {
    case MemberCommand::Cut: m.cutColumn(col); break;
    case MemberCommand::Copy: m.copyColumn(col); return;
    case MemberCommand::Paste:
        if (!m.pasteColumn(col))
            return;
        break;
    default: return;
    }
    m_editor.refreshSize();
    refresh();
}

void frmUDT::moveRows(bool up)
{
    commitCellEditor();
    UDTEditorModel &m = m_editor.model();
    if (!(up ? m.moveUp() : m.moveDown()))
        return;
    const int first = m.selectedRows.empty() ? 0 : *m.selectedRows.begin();
    const int last = m.selectedRows.empty() ? 0 : *m.selectedRows.rbegin();
    // The cursor goes with the last row moved.
    MSFlexGrid1->setRow(up ? last : first);
    refresh();
    const MoveButtons buttons = moveButtonsFor(first, last, MSFlexGrid1->Rows());
    cmdMoveUp->setEnabled(buttons.up);
    cmdMoveDn->setEnabled(buttons.down);
}

void frmUDT::gridKeyDown(int &keyCode)
{
    const int col = MSFlexGrid1->Col();
    if (keyCode == platform::keys::F1) {
        m_editor.showHelp();
        keyCode = 0;
    } else if (keyCode == platform::keys::F1 + 1) {
        // F2 edits a name or a type; the Style and Description cells open
        // by a click or a typed key.
        if (col == kNameCol || col == kTypeCol)
            openCell(MSFlexGrid1->Row(), col);
        keyCode = 0;
    }
}

void frmUDT::gridKeyPress(int &keyAscii)
{
    if (keyAscii == platform::keys::Escape) {
        keyAscii = 0; // Esc on the grid neither closes nor changes anything
        return;
    }
    const int row = MSFlexGrid1->Row();
    int col = MSFlexGrid1->Col();
    if (keyAscii == platform::keys::Tab) {
        // Tab walks the cells along the rows and leaves the grid at its ends.
        keyAscii = 0;
        const TabStep step = tabFrom(std::max(row, 1), col, IsShiftDown(), MSFlexGrid1->Rows());
        switch (step.target) {
        case TabStep::Target::Cell:
            MSFlexGrid1->setRow(step.row);
            MSFlexGrid1->setCol(step.col);
            MSFlexGrid1->setFocus();
            break;
        case TabStep::Target::OKButton: cmdOK->setFocus(); break;
        case TabStep::Target::TypeDescription: txtUDTDescr->setFocus(); break;
        }
        return;
    }
    if (keyAscii < 32)
        return;
    const QChar typed(keyAscii);
    platform::FlexGrid &g = *MSFlexGrid1;
    UDTEditorModel &m = m_editor.model();
    const bool newRow = row == g.Rows() - 1;
    // A grey Style cell has nothing a key could change.
    if (col == kStyleCol && !newRow) {
        const UDTMember &member = m.members[std::size_t(row - 1)];
        if (!member.dataType.isEmpty() && !isAtomicType(member.dataType)) {
            keyAscii = 0;
            return;
        }
    }
    keyAscii = 0;
    // Only a name character starts an edit. Any key on the new-member row
    // gives it a row to follow at once, so the row typed in stays a member
    // row and the next new-member row is below it; the Name and Data Type
    // editors make that row with their first character.
    const bool allowed = acceptedTypeCharacter(typed) && typed != u'[' && typed != u']';
    if (newRow && (!allowed || col == kStyleCol || col == kDescrCol)) {
        m.members.emplace_back();
        fillGrid();
        g.setRow(row);
    }
    if (!allowed)
        return;
    m.markChanged();
    setWindowTitle(m.caption);
    cmdApply->setEnabled(m.pending());
    // Typed on a row header, the character goes to the member's name.
    if (col == 0)
        col = kNameCol;
    // The editor opens holding the typed character at once, so the keys
    // after it reach the editor in order.
    if (col == kNameCol) {
        openCell(row, col);
        txtGetName->setText(typed);
        mirrorCell(*txtGetName, kNameCol);
    } else if (col == kTypeCol) {
        openCell(row, col);
        txtDataType->clear();
        if (!completeType(QString(typed)))
            txtDataType->insert(typed);
        mirrorCell(*txtDataType, kTypeCol);
    } else if (col == kDescrCol) {
        openCell(row, col);
        txtDescription->setPlainText(typed);
        txtDescription->moveCursor(QTextCursor::End);
    }
    // On a Style cell the key only marks the type changed; the list opens
    // on a click.
}

bool frmUDT::eventFilter(QObject *watched, QEvent *event)
{
    QObject *descrArea = txtDescription->viewport();
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtName || watched == txtUDTDescr)
            SetEditMenuState(QStringLiteral("StartUp"));
        else if (qobject_cast<QPushButton *>(watched))
            SetEditMenuState(QStringLiteral("cmd"));
        else if (watched != MSFlexGrid1)
            SetEditMenuState(QStringLiteral("MSFG1"));
        // The grid, its cell editors and the type description take Tab as a
        // key; the other controls keep the ordinary Tab order.
        if (watched == txtName || qobject_cast<QPushButton *>(watched))
            RestoreTabStops();
        else
            ClearTabStops();
        if (watched == txtDataType)
            txtDataType->setCursorPosition(std::min(CaretPos, int(txtDataType->text().size())));
    } else if (event->type() == QEvent::FocusOut && watched == txtUDTDescr) {
        RestoreTabStops();
    } else if (event->type() == QEvent::FocusOut && (watched == txtDescription || watched == cmbStyle)
               && static_cast<QWidget *>(watched)->isVisible()) {
        // Leaving the description editor or the Style list commits it,
        // unless a menu or another window only took the focus for a while.
        // The Style list's own drop-down takes the focus while it is open.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool ownList = watched == cmbStyle && cmbStyle->view()->isVisible();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !ownList)
            commitCellEditor();
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == txtGetName || watched == txtDataType)) {
        // A press in an open editor keeps the caret where it lands.
        auto *box = static_cast<QLineEdit *>(watched);
        CaretPos = box->cursorPositionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    }
    if (event->type() == QEvent::MouseButtonPress && watched == txtFakeDescr)
        MSFlexGrid1->setCol(kDescrCol);
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == txtGetName || watched == txtDataType || watched == txtFakeDescr || watched == descrArea)) {
        CaretPos = 1000;
        const bool right = static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        const int col = watched == txtGetName ? kNameCol : watched == txtDataType ? kTypeCol : kDescrCol;
        if (right) {
            // The right release in an editor is the cell's menu; the editor
            // stays usable.
            cellMenu(m_editRow, col);
            return true;
        }
        if (watched == txtFakeDescr && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A click on the placeholder opens the description editor.
            txtFakeDescr->clear();
            txtFakeDescr->hide();
            ShowDescrEditor();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            m_tabDown = false;
        m_shiftDown = key->modifiers().testFlag(Qt::ShiftModifier) && key->key() != Qt::Key_Shift;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    m_tabDown = tab;
    m_shiftDown = key->modifiers().testFlag(Qt::ShiftModifier) || key->key() == Qt::Key_Backtab;
    const bool escape = key->key() == Qt::Key_Escape;
    if (watched == txtName || watched == txtUDTDescr) {
        if (escape) {
            m_editor.model().NameSame = false;
            close();
            return true;
        }
        if (watched == txtName && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            onOK();
            return true;
        }
        if (watched == txtUDTDescr && tab && IsShiftDown()) {
            txtName->setFocus();
            return true;
        }
        if (watched == txtUDTDescr && tab) {
            MSFlexGrid1->setRow(1);
            MSFlexGrid1->setCol(kNameCol);
            ShowNameEditor();
            return true;
        }
    }
    // Shift+Tab from OK (while Move Up is greyed) or from Move Up goes back
    // into the grid, to the current member's description.
    if (tab && IsShiftDown()
        && ((watched == cmdOK && !cmdMoveUp->isEnabled()) || watched == cmdMoveUp)) {
        ShowFakeDescr();
        return true;
    }
    const bool cellEditor = watched == txtGetName || watched == txtDataType || watched == cmbStyle
                            || watched == txtDescription || watched == txtFakeDescr;
    if (watched == MSFlexGrid1 || cellEditor) {
        // The editor's shortcuts act on the area that has the focus.
        const std::pair<QKeySequence::StandardKey, MemberCommand> shortcuts[] = {
            {QKeySequence::Cut, MemberCommand::Cut},
            {QKeySequence::Copy, MemberCommand::Copy},
            {QKeySequence::Paste, MemberCommand::Paste}};
        for (const auto &[keys, command] : shortcuts) {
            if (key->matches(keys)) {
                editCommand(command);
                return true;
            }
        }
        if (watched == MSFlexGrid1 && key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Insert)) {
            editCommand(key->key() == Qt::Key_Delete ? MemberCommand::Delete : MemberCommand::Insert);
            return true;
        }
    }
    if (watched == txtFakeDescr)
        return fakeDescrKey(*key);
    if (cellEditor && escape) {
        if (watched == txtDescription) {
            // Esc drops the description edit; the placeholder shows the
            // stored text again.
            m_descrEscaped = true;
            commitCellEditor();
            ShowFakeDescr();
            return true;
        }
        // Esc leaves the Data Type editor as any other way out does: its
        // text goes into the cell. The other editors close without a
        // further write (the cell shows what was typed).
        if (watched == txtDataType)
            commitCellEditor();
        HideCellEditors();
        // A name typed on the new-member row and wiped again adds no member.
        UDTEditorModel &m = m_editor.model();
        if (watched == txtGetName && std::exchange(m_editOnNewRow, false)
            && std::size_t(m_editRow) == m.members.size() && m.dropBlankLastMember())
            refresh();
        MSFlexGrid1->setFocus();
        return true;
    }
    if (cellEditor && tab)
        return cellEditorTab(watched, IsShiftDown());
    if (watched == cmbStyle && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter takes the style on a member row and goes on to its
        // Description; on the new-member row it does nothing.
        if (m_editRow < MSFlexGrid1->Rows() - 1) {
            const int row = m_editRow;
            commitCellEditor();
            MSFlexGrid1->setRow(row);
            MSFlexGrid1->setCol(kDescrCol);
            MSFlexGrid1->setFocus();
        }
        return true;
    }
    if (watched == cmbStyle && !key->text().isEmpty() && key->text().front().isLetter()) {
        // A letter picks a position in the list; the list's own first-letter
        // search would find the same or nothing.
        const auto at = styleLetterPosition(key->text().front());
        if (at && *at < cmbStyle->count()) {
            cmbStyle->setCurrentIndex(*at);
            // A style picked by letter counts as picked: the cell takes it
            // and the type shows as changed while the list stays open (on
            // the new-member row this adds the member and a new empty row).
            UDTEditorModel &m = m_editor.model();
            if (m.setMemberStyle(std::size_t(m_editRow - 1), cmbStyle->currentText())) {
                const int row = MSFlexGrid1->Row(), col = MSFlexGrid1->Col();
                refresh();
                MSFlexGrid1->setRow(row);
                MSFlexGrid1->setCol(col);
            }
        }
        return true;
    }
    if ((watched == txtGetName || watched == txtDataType)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && editorKey(*static_cast<QLineEdit *>(watched), key->key()))
        return true;
    if (watched == txtDescription && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && key->modifiers().testFlag(Qt::ControlModifier)) {
        // Ctrl+Enter keeps the text and hands the keyboard to the
        // placeholder of the row.
        commitCellEditor();
        ShowFakeDescr();
        return true;
    }
    if (watched == txtDataType && !key->text().isEmpty() && key->text().front().isPrint()) {
        if (!acceptedTypeCharacter(key->text().front()))
            return true; // a comma, a blank ...: not part of a type
        // Typing on at the end (over a selected tail) completes the name.
        QLineEdit &box = *txtDataType;
        const int tailStart = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
        const int tailEnd = box.hasSelectedText() ? box.selectionEnd() : box.cursorPosition();
        if (tailEnd == box.text().size() && completeType(box.text().left(tailStart) + key->text().front())) {
            mirrorCell(box, kTypeCol);
            return true;
        }
    }
    if (watched == txtGetName && !key->text().isEmpty() && key->text().front().isPrint()
        && (!acceptedTypeCharacter(key->text().front()) || key->text().front() == u'[' || key->text().front() == u']'))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool frmUDT::cellEditorTab(QObject *editor, bool shift)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = m_editRow;
    const auto toGrid = [&g](int r, int c) {
        g.setRow(r);
        g.setCol(c);
        g.setFocus();
    };
    if (editor == txtGetName) {
        commitCellEditor();
        if (!shift)
            toGrid(row, kTypeCol);
        else if (row > 1)
            toGrid(row - 1, kDescrCol);
        else
            txtUDTDescr->setFocus();
    } else if (editor == txtDataType) {
        const QString type = txtDataType->text().trimmed();
        commitCellEditor();
        // A type with styles, or none yet, goes on to the Style list; any
        // other type leaves its Style cell grey.
        if (shift)
            toGrid(row, kNameCol);
        else if (type.isEmpty() || isAtomicType(type))
            openCell(row, kStyleCol);
        else
            toGrid(row, kStyleCol);
    } else if (editor == cmbStyle) {
        commitCellEditor();
        g.setRow(row);
        if (shift) {
            CaretPos = 1000;
            openCell(row, kTypeCol);
        } else {
            ShowFakeDescr();
        }
    }
    // Tab in the description editor types nothing.
    return true;
}

bool frmUDT::greyStyle(int row) const
{
    const QString type = MSFlexGrid1->TextMatrix(row, kTypeCol).trimmed();
    return row < MSFlexGrid1->Rows() - 1 && !type.isEmpty() && !isAtomicType(type);
}

void frmUDT::ShowFakeDescr()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = std::clamp(g.Row(), 1, g.Rows() - 1);
    g.setRow(row);
    g.setCol(kDescrCol);
    m_editRow = row;
    m_editCol = kDescrCol;
    // One line shows the stored text; the cell keeps its line breaks.
    txtFakeDescr->setText(QString(g.TextMatrix(row, kDescrCol)).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    constexpr int kDescrButton = 270; // the cell's button at its right end
    txtFakeDescr->setGeometry(g.x() + px(g.ColPos(kDescrCol)) + 1, g.y() + px(g.RowPos(row)) + 1,
                              px(g.ColWidth(kDescrCol) - kDescrButton - 30), px(g.RowHeight(row)) - 2);
    SetTextMargins(*txtFakeDescr, 2, 2);
    txtFakeDescr->setCursorPosition(0);
    txtFakeDescr->show();
    txtFakeDescr->raise();
    txtFakeDescr->setFocus();
}

bool frmUDT::fakeDescrKey(const QKeyEvent &key)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = m_editRow, last = g.Rows() - 1;
    // The placeholder always shows the stored description, so leaving it
    // writes nothing.
    const auto leave = [&](int r, int c) {
        txtFakeDescr->clear();
        txtFakeDescr->hide();
        g.setRow(r);
        g.setCol(c);
        g.setFocus();
    };
    const bool shift = IsShiftDown();
    switch (key.key()) {
    case Qt::Key_Up:
        if (row > 1)
            leave(row - 1, kDescrCol);
        return true;
    case Qt::Key_Down:
        if (row < last)
            leave(row + 1, kDescrCol);
        return true;
    case Qt::Key_Left:
        leave(row, kStyleCol);
        if (!greyStyle(row))
            openCell(row, kStyleCol);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (shift) {
            leave(row, kStyleCol);
            if (!greyStyle(row) && !m_editor.model().selectedRows.count(row))
                openCell(row, kStyleCol);
        } else if (row < last) {
            leave(row + 1, kNameCol);
            openCell(row + 1, kNameCol);
        } else {
            txtFakeDescr->hide();
            (cmdMoveUp->isEnabled() ? cmdMoveUp : cmdOK)->setFocus();
        }
        return true;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: break;
    }
    const QString typed = key.text();
    if (typed.isEmpty() || !typed.front().isPrint())
        return true;
    // A character opens the description editor holding just that character.
    txtFakeDescr->clear();
    txtFakeDescr->hide();
    ShowDescrEditor();
    txtDescription->setPlainText(typed);
    txtDescription->moveCursor(QTextCursor::End);
    return true;
}

} // namespace varnholt::udteditor
