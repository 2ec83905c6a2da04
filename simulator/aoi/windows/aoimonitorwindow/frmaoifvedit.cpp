// The in-place editors of the monitor grid: the widgets laid over a cell,
// their keys, and the grid's cells after a commit. What is stored, and
// whether, is the cell-edit controller's (simulator/aoi/monitor/monitoredit).

#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/tags/loaders/sortkey.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace varnholt {

using namespace aoimonitor;

namespace {

constexpr int kDescriptionHeightPx = 60; // three lines below the cell

} // namespace

void frmAOIfv::wireCellEditors()
{
    m_edit.setViews(m_host.writeViews() ? m_host.writeViews() : &m_writeViews);
    for (QWidget *editor : {static_cast<QWidget *>(txtDefault), static_cast<QWidget *>(cmbStyle),
                            static_cast<QWidget *>(txtDescription)})
        editor->installEventFilter(this);
    // A right-click on the value or description editor shows the grid's
    // row menu for the edited row, not the text box's own menu.
    txtDefault->setContextMenuPolicy(Qt::NoContextMenu);
    txtDescription->setContextMenuPolicy(Qt::NoContextMenu);
    txtDescription->viewport()->installEventFilter(this);
    // While the list is dropped down its keys reach the popup's view.
    cmbStyle->view()->installEventFilter(this);
    connect(MSFlexGrid1, &platform::FlexGrid::KeyPress, this, [this](int &keyAscii) { MSFlexGrid1_KeyPress(keyAscii); });
    connect(txtDefault, &QLineEdit::textEdited, this, [this](const QString &text) { m_edit.setText(text); });
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (m_edit.isOpen() && m_edit.editor() == MonitorEditor::Description)
            m_edit.setText(txtDescription->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    });
    connect(cmbStyle, &QComboBox::activated, this, [this](int) {
        if (!m_edit.isOpen() || m_edit.editor() != MonitorEditor::Style)
            return;
        m_edit.setText(cmbStyle->currentText());
        commitCellEditor(MonitorExit::Choice);
    });
}

RowFacts frmAOIfv::rowFacts(int row) const
{
    const platform::FlexGrid &g = *MSFlexGrid1;
    std::array<QString, col::Count> cells;
    for (int c = 0; c < col::Count; ++c)
        cells[std::size_t(c)] = g.TextMatrix(row, c);
    // A deeper row belongs to the item of the nearest level-1 row above it.
    QString usage;
    for (int r = row; r >= 1; --r) {
        const QString mark = g.TextMatrix(r, col::Mark);
        if (mark.startsWith(u'1') || mark.isEmpty()) {
            usage = g.TextMatrix(r, col::Usage);
            break;
        }
    }
    return factsOfCells(cells, usage);
}

QRect frmAOIfv::cellPlace(int row, int column) const
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int keepRow = g.Row(), keepCol = g.Col();
    m_session.NoCellEvents = true;
    g.setRow(row);
    g.setCol(column);
    const QRect place(g.x() + platform::FlexGrid::toPixels(g.CellLeft()),
                      g.y() + platform::FlexGrid::toPixels(g.CellTop()),
                      platform::FlexGrid::toPixels(g.CellWidth()), platform::FlexGrid::toPixels(g.CellHeight()));
    g.setRow(keepRow);
    g.setCol(keepCol);
    m_session.NoCellEvents = false;
    return place;
}

QWidget *frmAOIfv::openEditorWidget() const
{
    if (!m_edit.isOpen())
        return nullptr;
    switch (m_edit.editor()) {
    case MonitorEditor::Value:
        return txtDefault;
    case MonitorEditor::Style:
        return cmbStyle;
    case MonitorEditor::Description:
        return txtDescription;
    }
    return nullptr;
}

bool frmAOIfv::openCellEditor(int row, int column, const QString &typed)
{
    if (m_edit.isOpen())
        commitCellEditor(MonitorExit::FocusLoss);
    if (m_edit.isOpen() || row < 1 || row >= MSFlexGrid1->Rows())
        return false;
    const RowFacts facts = rowFacts(row);
    // The description box holds the member's own description, without the
    // instruction's that the cell shows in front of it.
    const QString cell =
        column == col::Description ? ownDescriptionAt(row) : MSFlexGrid1->TextMatrix(row, column);
    if (!m_edit.open(row, column, facts, cell))
        return false;
    if (!typed.isEmpty() && !m_edit.acceptChar(typed[0])) {
        (void)m_edit.cancel();
        return false;
    }
    const QRect place = cellPlace(row, column);
    switch (m_edit.editor()) {
    case MonitorEditor::Value:
        txtDefault->setGeometry(place);
        txtDefault->setText(typed.isEmpty() ? cell : typed);
        m_edit.setText(txtDefault->text());
        if (typed.isEmpty())
            txtDefault->selectAll();
        txtDefault->show();
        txtDefault->raise();
        txtDefault->setFocus();
        break;
    case MonitorEditor::Style: {
        // A style the row's type has no entry for reads as the type's
        // usual one in the cell, and the list opens on it.
        const StyleList list = styleListFor(facts.dataType, cell);
        if (list.cell != cell) {
            MSFlexGrid1->setTextMatrix(row, col::Style, list.cell);
            if (std::size_t(row) <= m_session.grid.rows.size())
                m_session.grid.rows[std::size_t(row - 1)].text[col::Style] = list.cell;
        }
        cmbStyle->clear();
        cmbStyle->addItems(list.items);
        cmbStyle->setCurrentIndex(std::max(0, list.selected));
        m_edit.setText(cmbStyle->currentText());
        cmbStyle->setGeometry(place);
        cmbStyle->show();
        cmbStyle->raise();
        cmbStyle->setFocus();
        // The list opens dropped down, so one press and one pick set a style.
        cmbStyle->showPopup();
        break;
    }
    case MonitorEditor::Description:
        txtDescription->setGeometry(place.x(), place.bottom() + 1, place.width(), kDescriptionHeightPx);
        // The box holds the row's own description, without the
        // instruction's that the cell shows before it.
        if (!typed.isEmpty())
            m_edit.setText(typed);
        txtDescription->setPlainText(QString(m_edit.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        txtDescription->moveCursor(QTextCursor::End);
        txtDescription->show();
        txtDescription->raise();
        txtDescription->setFocus();
        break;
    }
    SetEditMenuState(QStringLiteral("MSFG1"));
    return true;
}

void frmAOIfv::commitCellEditor(MonitorExit exit)
{
    if (!m_edit.isOpen() || m_committing)
        return;
    m_committing = true;
    if (m_edit.editor() == MonitorEditor::Style)
        m_edit.setText(cmbStyle->currentText());
    const MonitorCommit commit = m_edit.commit(exit);
    m_committing = false;
    applyCommit(commit, exit);
}

void frmAOIfv::cancelCellEditor()
{
    applyCommit(m_edit.cancel(), MonitorExit::FocusLoss);
}

void frmAOIfv::applyCommit(const MonitorCommit &commit, MonitorExit exit)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    if (commit.outcome == MonitorCommitOutcome::NotOpen)
        return;
    if (commit.outcome == MonitorCommitOutcome::Kept) {
        if (QWidget *editor = openEditorWidget())
            editor->setFocus();
        return;
    }
    // The model keeps what the cells show: folding and opening rows paints
    // the grid from it again.
    auto &model = m_session.grid.rows;
    const auto show = [&](int r, int column, const QString &text) {
        g.setTextMatrix(r, column, text);
        if (r >= 1 && std::size_t(r) <= model.size())
            model[std::size_t(r - 1)].text[std::size_t(column)] = text;
    };
    // The description cell shows the instruction's description in front of
    // what the box held, stored or not; the row keeps the stored text as its
    // own for the box's next opening.
    if (commit.column == col::Description && commit.outcome == MonitorCommitOutcome::Committed && commit.row >= 1
        && std::size_t(commit.row) <= model.size() && model[std::size_t(commit.row - 1)].level == 1)
        model[std::size_t(commit.row - 1)].storedDescription = commit.cellText;
    show(commit.row, commit.column,
         commit.column == col::Description && commit.row >= 1 && commit.row < g.Rows()
             ? shownDescription(commit.row, commit.cellText)
             : commit.cellText);
    // A style stored shows the value in it at once. An array keeps one
    // style for all its elements (it is stored on the array), so the style
    // chosen on the array or on any element row is shown on the array row
    // and on every element row, each value in it: elements side by side in
    // styles the tables no longer hold would read back as another array.
    // An InOut's style is its argument tag's own, element by element.
    if (commit.column == col::Style && commit.outcome == MonitorCommitOutcome::Committed && commit.row >= 1) {
        const QString name = g.TextMatrix(commit.row, col::Name).trimmed();
        const std::size_t at = std::size_t(commit.row - 1);
        const bool inOut = at < model.size() && model[at].itemUsage == u"InOut";
        const qsizetype open = name.indexOf(u'[');
        const bool element = open > 0 && name.endsWith(u']') && name.indexOf(u'[', open + 1) < 0
                             && name.indexOf(u'.', open) < 0;
        const QString array = element && !inOut ? name.left(open) : name;
        const auto ofArray = [&](const QString &rowName) {
            if (rowName == array || rowName == name)
                return true;
            if (!rowName.startsWith(array + u'[') || !rowName.endsWith(u']'))
                return false;
            const QString subscripts = rowName.mid(array.size());
            return subscripts.indexOf(u'.') < 0 && subscripts.indexOf(u'[', 1) < 0;
        };
        for (int r = 1; r < g.Rows(); ++r) {
            const QString rowName = g.TextMatrix(r, col::Name).trimmed();
            if (!ofArray(rowName) || (inOut && rowName != name))
                continue;
            if (r != commit.row) {
                if (g.TextMatrix(r, col::Style).isEmpty())
                    continue; // a structure's elements show no style
                show(r, col::Style, commit.cellText);
            }
            const QString value = g.TextMatrix(r, col::Value);
            if (value.trimmed().isEmpty() || value.trimmed().startsWith(u'?') || value.trimmed().startsWith(u'{'))
                continue;
            show(r, col::Value, ShowValue(value.trimmed(), commit.cellText, g.TextMatrix(r, col::DataType).trimmed()));
        }
    }
    if (commit.column == col::Value && commit.row >= 1 && std::size_t(commit.row) <= model.size()) {
        // The open bit rows of a word show the bits of what it now holds.
        const QString word = g.TextMatrix(commit.row, col::Name).trimmed() + u'.';
        const int level = model[std::size_t(commit.row - 1)].level;
        for (int r = commit.row + 1; r < g.Rows() && std::size_t(r) <= model.size(); ++r) {
            const QString name = g.TextMatrix(r, col::Name).trimmed();
            bool number = false;
            const int bit = name.startsWith(word) ? name.mid(word.size()).toInt(&number) : -1;
            if (model[std::size_t(r - 1)].level != level + 1 || !number)
                break;
            show(r, col::Value, shownBitOfDint(commit.cellText, bit));
        }
    }
    if (!commit.parentName.isEmpty()) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col::Name).trimmed() == commit.parentName) {
                show(r, col::Value, commit.parentText);
                break;
            }
    }
    txtDefault->hide();
    cmbStyle->hide();
    txtDescription->hide();
    // The closing keys move the current cell once the cell is written.
    int row = commit.row, column = commit.column;
    switch (exit) {
    case MonitorExit::Up:
        row = std::max(1, row - 1);
        break;
    case MonitorExit::Down:
    case MonitorExit::Enter:
        row = std::min(g.Rows() - 1, row + 1);
        break;
    case MonitorExit::Tab:
        if (++column >= col::AliasFor) {
            column = col::Name;
            row = row + 1 >= g.Rows() ? 1 : row + 1;
        }
        break;
    case MonitorExit::ShiftTab:
        if (--column < col::Name) {
            column = col::Description;
            row = row - 1 < 1 ? g.Rows() - 1 : row - 1;
        }
        break;
    case MonitorExit::Left:
        column = commit.column == col::Value ? col::Usage : col::ForceMask;
        break;
    case MonitorExit::Right:
        column = commit.column == col::Value ? col::ForceMask : col::DataType;
        break;
    default:
        break;
    }
    if (exit != MonitorExit::FocusLoss) {
        m_session.NoCellEvents = true;
        g.setRow(row);
        g.setCol(column);
        m_session.NoCellEvents = false;
        g.setFocus();
        // The marker follows the row the key moved to.
        placeRowMarker();
    }
    // Enter in the style list opens it again on the next row's Style, so
    // the styles of rows one under the other are set with Enter alone.
    if (exit == MonitorExit::Enter && commit.column == col::Style && row >= 1 && row < g.Rows()
        && !m_gridController->cellLocked(row, col::Style))
        (void)openCellEditor(row, col::Style);
}

void frmAOIfv::MSFlexGrid1_KeyPress(int &keyAscii)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    // A negative value is typed as it reads: its sign opens the value
    // editor, which keeps it.
    if (g.Col() == col::Value && (keyAscii == '-' || keyAscii == '+')) {
        ClearHighlight();
        (void)openCellEditor(g.Row(), g.Col(), QString(QChar(keyAscii)));
        keyAscii = 0;
        return;
    }
    m_gridController->KeyPress(keyAscii, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
}

bool frmAOIfv::eventFilter(QObject *watched, QEvent *event)
{
    // The description box takes its mouse on its viewport.
    if (watched == txtDescription->viewport() && m_edit.isOpen() && openEditorWidget() == txtDescription
        && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        ShowGridMenu(m_edit.row(), m_edit.column());
        return true;
    }
    if (m_edit.isOpen() && m_edit.editor() == MonitorEditor::Style && watched == cmbStyle->view()) {
        // The popup picks its entry on Enter's shortcut check already; the
        // key press that follows is the list's Enter.
        if (event->type() == QEvent::ShortcutOverride) {
            const int k = static_cast<QKeyEvent *>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress)
            return styleKey(*static_cast<QKeyEvent *>(event), true);
    }
    if (!m_edit.isOpen() || watched != openEditorWidget())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease && watched == txtDefault
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        ShowGridMenu(m_edit.row(), m_edit.column());
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // The style list's own drop-down takes the focus while it is open.
        if (watched == cmbStyle && cmbStyle->view()->isVisible())
            return false;
        commitCellEditor(MonitorExit::FocusLoss);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (m_edit.editor() == MonitorEditor::Style)
        return styleKey(*key, false);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (m_edit.editor() == MonitorEditor::Value && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
        // The check comes first: a value it refuses says so at every press,
        // and the caret moves as usual. At the edge of the text, with
        // nothing selected, the arrow leaves for the cell beside.
        const bool left = key->key() == Qt::Key_Left;
        const bool atEdge = !txtDefault->hasSelectedText()
                            && txtDefault->cursorPosition() == (left ? 0 : int(txtDefault->text().size()));
        // The check's box takes the focus: the editor's focus loss it
        // causes must not run the check again.
        m_committing = true;
        const bool passes = m_edit.checkValue();
        m_committing = false;
        if (passes && atEdge) {
            commitCellEditor(left ? MonitorExit::Left : MonitorExit::Right);
            return true;
        }
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Escape:
        // The value editor has no cancel key: it keeps its text and stays
        // open until a closing key or a click elsewhere stores what it holds.
        if (m_edit.editor() != MonitorEditor::Value)
            cancelCellEditor();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_edit.editor() == MonitorEditor::Description && !ctrl)
            return false; // a new line
        commitCellEditor(ctrl ? MonitorExit::CtrlEnter : MonitorExit::Enter);
        return true;
    case Qt::Key_Tab:
        commitCellEditor(MonitorExit::Tab);
        return true;
    case Qt::Key_Backtab:
        commitCellEditor(MonitorExit::ShiftTab);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_edit.editor() != MonitorEditor::Value)
            return false; // the box walks its lines
        // Up on the first row goes nowhere: the editor stays open.
        if (key->key() == Qt::Key_Up && m_edit.row() <= 1)
            return true;
        commitCellEditor(key->key() == Qt::Key_Up ? MonitorExit::Up : MonitorExit::Down);
        return true;
    default:
        break;
    }
    if (m_edit.editor() == MonitorEditor::Value && !key->text().isEmpty() && key->text()[0].isPrint()
        && !m_edit.acceptChar(key->text()[0]))
        return true;
    return QWidget::eventFilter(watched, event);
}

// A key on the style list, folded (on the list) or dropped down (on its
// popup's view). The list has no cancel key: the arrows, Enter and Tab
// store the style shown and move on, a click elsewhere stores it where it
// is; the letters pick an entry by its place.
bool frmAOIfv::styleKey(const QKeyEvent &key, bool dropped)
{
    QAbstractItemView *view = cmbStyle->view();
    const auto leave = [&](MonitorExit exit) {
        if (dropped && view->currentIndex().isValid())
            cmbStyle->setCurrentIndex(view->currentIndex().row());
        if (cmbStyle->view()->isVisible())
            cmbStyle->hidePopup();
        commitCellEditor(exit);
        return true;
    };
    switch (key.key()) {
    case Qt::Key_Up:
        if (m_edit.row() < 2)
            return false; // the list takes it
        return leave(MonitorExit::Up);
    case Qt::Key_Down:
        return leave(MonitorExit::Down);
    case Qt::Key_Left:
        return leave(MonitorExit::Left);
    case Qt::Key_Right:
        return leave(MonitorExit::Right);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return leave(MonitorExit::Enter);
    case Qt::Key_Tab:
        return leave(MonitorExit::Tab);
    case Qt::Key_Backtab:
        return leave(MonitorExit::ShiftTab);
    case Qt::Key_Escape:
        // A dropped-down list folds; a folded one stays open as it is.
        return !dropped;
    default:
        break;
    }
    if (key.text().isEmpty())
        return false;
    const std::optional<int> entry = styleLetterEntry(key.text()[0], cmbStyle->count());
    if (!entry) {
        // A letter that names no place picks nothing.
        return key.text()[0].isLetter();
    }
    cmbStyle->setCurrentIndex(*entry);
    if (dropped)
        view->setCurrentIndex(cmbStyle->model()->index(*entry, 0));
    m_edit.setText(cmbStyle->currentText());
    return true;
}

} // namespace varnholt
