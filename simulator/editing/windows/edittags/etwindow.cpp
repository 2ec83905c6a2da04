#include "simulator/editing/windows/edittags/etwindow.h"

#include "platform/dialogs/helptopics.h"

#include "platform/controls/flexgrid.h"
#include "simulator/editing/windows/monitortags/gridrowpath.h"
#include "platform/controls/statusbar.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keyedtextedit.h"
#include "platform/images/images.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/names/tagnamerule.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/windows/typedialog/ddlg.h"
#include "simulator/ladder/tagpicker/placement.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/tags/values/tagtables.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>

#include <optional>
#include <utility>

namespace varnholt {

namespace keys = platform::keys;
using platform::FlexGrid;

namespace {

constexpr int kGridMargin = 8; // 120 twips

// The button at the right of the Alias For and Data Type editors.
QIcon ellipsisButton()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    for (int x : {2, 5, 8})
        p.drawPoint(x, 8);
    return QIcon(pm);
}

int px(int twips) { return FlexGrid::toPixels(twips); }

bool refusedName(const QString &name)
{
    return name.isEmpty() || name.endsWith(u'_');
}

bool nameCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// What a key types into the name editor: a character of a tag name as it
// is, any other printable one ("-", a blank, "#", ".") as "_"; nothing for
// a key that types no printable character (Backspace, Tab, Delete, the
// arrows, Home, End) nor for a shortcut held with Ctrl (Ctrl+A, Ctrl+C,
// Ctrl+V, Ctrl+X, Ctrl+Z), which the editor carries out as usual.
std::optional<QChar> nameEditorCharacter(const QString &text, Qt::KeyboardModifiers modifiers = {})
{
    if (text.size() != 1 || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return std::nullopt;
    const QChar c = text.front();
    if (!c.isPrint())
        return std::nullopt;
    return nameCharacter(c) ? c : QChar(u'_');
}

} // namespace

EditTagsWindow::EditTagsWindow(Simulator &sim, QWidget *parent)
    : QWidget(parent), m_sim(sim), m_props(sim), m_edits(sim, *this, m_props), m_session(sim, *this, m_edits, m_props)
{
    setObjectName(QStringLiteral("et"));
    resize(px(13845), px(6600));
    tagGrid = new FlexGrid(this);
    tagGrid->move(kGridMargin, kGridMargin);
    txtName = new QLineEdit(this);
    txtAlias = new QLineEdit(this);
    txtDataType = new QLineEdit(this);
    for (QLineEdit *e : {txtName, txtAlias, txtDataType})
        e->setFrame(false);
    // Its right button brings up the new-tag row's menu instead.
    txtName->setContextMenuPolicy(Qt::PreventContextMenu);
    picAlias = new QToolButton(this);
    picDataType = new QToolButton(this);
    for (QToolButton *b : {picAlias, picDataType}) {
        b->setIcon(ellipsisButton());
        b->resize(px(255), px(255));
    }
    connect(picAlias, &QToolButton::clicked, this, [this] { picAlias_Click(); });
    connect(picDataType, &QToolButton::clicked, this, [this] { picDataType_Click(); });
    ComboA = new QComboBox(this);
    ComboB = new QComboBox(this);
    for (QComboBox *c : {ComboA, ComboB}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    ComboA->addItems({QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"), QStringLiteral("Hex")});
    ComboB->addItems({QStringLiteral("Float"), QStringLiteral("Exponential")});
    connect(ComboA, &QComboBox::activated, this, [this] { ComboA_Click(); });
    connect(ComboB, &QComboBox::activated, this, [this] { ComboB_Click(); });
    auto *description = new platform::KeyedTextEdit(this);
    // The characters typed are counted as the editor takes them, once each:
    // an Enter counted twice would end the edit at its first line break.
    description->keyTyped = [this](QKeyEvent &key) {
        int ascii = key.text().isEmpty() ? 0 : key.text().at(0).unicode();
        if (keys::windowsCode(key.key()) == keys::Return)
            ascii = 13;
        if (ascii == 0)
            return false;
        txtDescription_KeyPress(ascii);
        return ascii == 0;
    };
    txtDescription = description;
    txtDescription->resize(px(3615), px(1095));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QWidget *w : std::initializer_list<QWidget *>{txtName, txtAlias, txtDataType, txtDescription, ComboA, ComboB,
                                                       picAlias, picDataType}) {
        w->hide();
        w->installEventFilter(this);
    }
    ComboA->lineEdit()->installEventFilter(this);
    ComboB->lineEdit()->installEventFilter(this);
    txtDescription->viewport()->installEventFilter(this);

    FlexGrid &g = *tagGrid;
    g.setCols(etcol::Count);
    g.setFixedCols(1);
    g.setFixedRows(1);
    const int widths[etcol::Count] = {285, 2880, 0, 0, 0, 1650, 1650, 1995, 1200, 1500, 990, 990, 0, 0, 0};
    for (int c = 0; c < etcol::Count; ++c)
        g.setColWidth(c, widths[c]);
    // The selected block shows: a whole row chosen on its marker, the copied
    // row, a header's column.
    g.setHighLight(FlexGrid::HighLightAlways);
    g.setFocusRect(FlexGrid::FocusRectLight);

    connect(tagGrid, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(tagGrid, &FlexGrid::EnterCell, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(tagGrid, &FlexGrid::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
    connect(tagGrid, &FlexGrid::RowColChange, this, [this] { MSFlexGrid1_RowColChange(); });
    connect(tagGrid, &FlexGrid::LostFocus, this, [this] { MSFlexGrid1_LostFocus(); });
    connect(tagGrid, &FlexGrid::GotFocus, this, [this] {
        if (!m_focusByCode)
            MSFlexGrid1_GotFocus();
    });
    connect(tagGrid, &FlexGrid::Scroll, this, [this] { HideEditors(); });
    connect(tagGrid, &FlexGrid::KeyDown, this, [this](int &k, int s) { MSFlexGrid1_KeyDown(k, s); });
    connect(tagGrid, &FlexGrid::KeyPress, this, [this](int &k) {
        MSFlexGrid1_KeyPress(k, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    setUpMouse();

    refresh();
}

EditTagsWindow::~EditTagsWindow()
{
    // The grid outlives this part of the view by a moment: a focus it loses
    // while the window closes must not reach the handlers of a view gone.
    disconnect(tagGrid, nullptr, this, nullptr);
}

void EditTagsWindow::resizeEvent(QResizeEvent *)
{
    tagGrid->resize(std::max(0, width() - kGridMargin), std::max(0, height() - kGridMargin));
}

QRect EditTagsWindow::cellRect() const
{
    const FlexGrid &g = *tagGrid;
    return {kGridMargin + px(g.CellLeft()), kGridMargin + px(g.CellTop()), px(g.CellWidth()), px(g.CellHeight())};
}

void EditTagsWindow::refresh()
{
    // A rebuild leaves no row: a new tag being created from the new-tag row
    // refreshes the grid before its name is in the row's cell.
    m_entering = true;
    tagGrid->setCol(0);
    tagGrid->setRow(0);
    m_entering = false;
    // A click the press armed to be passed over is the grid's own, not this
    // refill: a menu opened on the row marker arms it, and the Paste or Cut
    // chosen there would change the tags while the grid went on showing the
    // old rows. The flag waits for the click it was meant for.
    const bool passOver = std::exchange(DontClick, false);
    MSFlexGrid1_Click();
    DontClick = passOver;
}

void EditTagsWindow::removeFloatStyles()
{
    for (int i = 0; i < ComboA->count();) {
        if (ComboA->itemText(i) == u"Float" || ComboA->itemText(i) == u"Exponential")
            ComboA->removeItem(i);
        else
            ++i;
    }
}

void EditTagsWindow::HideEditors()
{
    removeFloatStyles();
    for (QWidget *w : std::initializer_list<QWidget *>{picAlias, picDataType, txtAlias, txtDataType, txtDescription,
                                                       txtName, ComboA, ComboB})
        w->hide();
}

void EditTagsWindow::HideEditors2()
{
    m_session.state().EditingNewRow = false;
    HideEditors();
}

void EditTagsWindow::CloseAll()
{
    m_session.state().EditingNewRow = false;
    const int row = tagGrid->Row();
    const int col = tagGrid->Col();
    QString temporary = kAliasTemporary;
    if (const platform::db::Status deleted = DelTag(m_sim, temporary, nullptr); !deleted)
        platform::MsgBox(QStringLiteral("The alias being entered could not be removed from the tag database:\r\n")
                             + deleted.error, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    refresh();
    if (row <= tagGrid->Rows() - 1)
        tagGrid->setRow(row);
    tagGrid->setCol(col);
    AliasNameToSet.clear();
    HideEditors();
}

void EditTagsWindow::resetStatusBar()
{
    if (!m_status)
        return;
    m_status->clear();
    platform::checkFixedKey(m_status->add(QStringLiteral("RHSPanel"), QString(), 100, platform::PanelBevel::Inset));
}

void EditTagsWindow::prompt(const QString &text)
{
    if (!m_status || tagGrid->CellBackColor() != kCellWhite)
        return;
    statusText(text);
}

void EditTagsWindow::statusText(const QString &text)
{
    // The text takes the status line from a notice left there (a run's
    // notice stays in the one-text style until something else is shown),
    // or its panel would be built where the student cannot see it.
    m_status->setStyle(platform::StatusBarStyle::Normal);
    m_status->clear();
    platform::checkFixedKey(m_status->add(QStringLiteral("LHSPanel"), text, std::max(0, window()->width() - 200),
        platform::PanelBevel::None));
    platform::checkFixedKey(m_status->add(QStringLiteral("RHSPanel"), QString(), 100,
        platform::PanelBevel::Inset, 2));
}

void EditTagsWindow::showWorking(const QString &text)
{
    if (!m_status)
        return;
    if (text.isEmpty()) {
        resetStatusBar();
        return;
    }
    statusText(text);
    // Painted from memory here, inside the change: nothing else runs meanwhile.
    if (m_status->isVisible())
        m_status->repaint();
}

void EditTagsWindow::MSFlexGrid1_Click()
{
    if (DontClick) {
        DontClick = false;
        return;
    }
    HeaderDown = false;
    FlexGrid &g = *tagGrid;
    if (!PicClicked && g.Row() > 0) {
        if (g.CellBackColor() == kCellGrey)
            return;
        switch (g.Col()) {
        case etcol::Name:
        case etcol::AliasFor:
        case etcol::DataType:
        case etcol::Style:
        case etcol::Description:
            EditCell(32);
            return;
        case etcol::BaseTag:
        case etcol::Usage:
        case etcol::Class:
            CloseAll();
            return;
        default:
            break;
        }
    }
    PicClicked = false;
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    g.setRedraw(false);
    const QString t = g.Text().trimmed();
    if (g.Col() != 0 && g.Row() != 0) {
        resetStatusBar();
        HideEditors2();
        const ToggleResult toggled = ToggleTagRow(m_sim.conn, t);
        if (!toggled.status.ok)
            platform::MsgBox(toggled.status.error, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    }
    FillETGrid();
    g.setRedraw(true);
    m_rebuilding = false;
}

bool EditTagsWindow::FillETGrid()
{
    FlexGrid &g = *tagGrid;
    platform::db::Status status;
    EditState &st = m_session.state();
    if (!m_hiddenNotice.isEmpty()) {
        if (m_status && m_status->text(QStringLiteral("LHSPanel")) == m_hiddenNotice)
            resetStatusBar();
        m_hiddenNotice.clear();
    }
    EtFill fill = QueryETRows(m_sim.conn, m_sim.ProgTagsVisible, m_sim.ShowFilter, m_sim.ClickedOnTag,
                              st.KeepRowAfterFill, status);
    if (endEditLeftBehind(fill)) {
        status = {};
        fill = QueryETRows(m_sim.conn, m_sim.ProgTagsVisible, m_sim.ShowFilter, m_sim.ClickedOnTag,
                           st.KeepRowAfterFill, status);
    }
    st.KeepRowAfterFill = false;
    m_sim.ClickedOnTag.clear();
    const int startCol = g.Col();
    m_entering = true;
    g.setRow(0);
    g.setCol(0);
    g.Clear();
    g.setFixedRows(1);
    g.setRows(int(fill.rows.size()) + 1);
    g.setCols(etcol::Count);
    for (int c : {etcol::Clicked, etcol::HasTags, etcol::SortKey, etcol::TagNo, etcol::Scope, etcol::Path})
        g.setColWidth(c, 0);
    for (int i = 0; i < fill.headers.size(); ++i)
        g.setTextMatrix(0, i + 1, fill.headers[i]);
    for (int r = 1; r <= int(fill.rows.size()); ++r)
        putRow(r, fill.rows[std::size_t(r - 1)], false);
    ClickedOnRow = fill.clickedOnRow;
    g.setRow(fill.selectedRow);
    if (fill.keptNewest && g.TopRow() > 1)
        g.setTopRow(fill.newestRow);
    if (fill.clickedOnRow > 0 && !g.RowIsVisible(fill.clickedOnRow))
        g.setTopRow(fill.clickedOnRow);
    g.setCol(startCol);
    if (g.Row() != 0 && g.Col() == 0)
        g.setColSel(g.Cols() - 1);
    m_session.state().CurRow = g.Row();
    m_entering = false;
    g.setRedraw(true);
    if (!status.ok) {
        // The real failure, not a made-up one: the rows read before it stay.
        platform::MsgBox(status.error, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void EditTagsWindow::putRow(int r, EtRow &row, bool overwrite)
{
    FlexGrid &g = *tagGrid;
    for (int c = 0; c < etcol::Count; ++c) {
        FvCell &cell = row.cells[std::size_t(c)];
        g.setTextMatrix(r, c, std::move(cell.text));
        if (overwrite || cell.back || !cell.picture.isEmpty() || cell.alignment >= 0)
            g.setCellFormatAt(r, c, {cell.back, cell.fore, cell.alignment, platform::images::picturePixmap(cell.picture),
                                 cell.pictureAlignment});
    }
}

void EditTagsWindow::showCreatedTag(int row, const QString &name)
{
    FlexGrid &g = *tagGrid;
    // The tag's own row as a fill makes it, read whatever the tag filter
    // hides: the student sees the tag just typed where it was typed.
    platform::db::Status status;
    EtFill fill = row == g.Rows() - 1
        ? QueryETRows(m_sim.conn, m_sim.ProgTagsVisible, TagFilter{}, name, false, status)
        : EtFill{};
    if (!status.ok || fill.clickedOnRow < 1) {
        refresh(); // a failed read is told there, with the tags as stored
        return;
    }
    const int col = g.Col();
    m_entering = true;
    putRow(row, fill.rows[std::size_t(fill.clickedOnRow - 1)], true);
    // A fresh new-tag row below it; the current cell stays on the new tag.
    g.setRows(row + 2);
    EtRow fresh = newTagRow();
    putRow(row + 1, fresh, true);
    g.setRow(row);
    g.setCol(col);
    m_entering = false;
    m_session.state().CurRow = row;
}

void EditTagsWindow::EditCell(int keyAscii)
{
    FlexGrid &g = *tagGrid;
    HideEditors();
    const int row = g.Row();
    const QString cell = g.Text();
    m_session.beginEdit(row, cell);
    const bool typed = keyAscii > 32 || keyAscii < 0;
    QString start = typed ? QString(QChar(keyAscii)) : cell;
    // The first character of a name typed on the grid is the name editor's.
    if (typed && g.Col() == etcol::Name)
        start = QString(nameEditorCharacter(start).value_or(QChar(u'_')));
    const QRect r = cellRect();
    const auto placeWithButton = [&](QLineEdit *box, QToolButton *button) {
        box->setFont(g.font());
        box->setGeometry(r.left() + 3, r.top() + 1, std::max(10, r.width() - button->width() - 3), r.height() - 1);
        button->move(box->geometry().right() + 1, r.top());
        button->resize(button->width(), r.height());
        box->setText(start);
        box->show();
        button->show();
        box->setFocus();
        box->end(false);
    };
    switch (g.Col()) {
    case etcol::Name:
        txtName->setEnabled(true);
        txtName->setFont(g.font());
        txtName->setGeometry(r.left() + 3, r.top() + 1, std::max(10, r.width() - 3), r.height() - 1);
        txtName->setText(start);
        txtName->show();
        txtName->setFocus();
        txtName->end(false);
        prompt(QStringLiteral("Enter a tag name"));
        break;
    case etcol::AliasFor:
        placeWithButton(txtAlias, picAlias);
        prompt(QStringLiteral("Enter target name for alias tag."));
        break;
    case etcol::DataType:
        if (!g.TextMatrix(row, etcol::AliasFor).trimmed().isEmpty())
            break;
        txtDataType->setEnabled(true);
        placeWithButton(txtDataType, picDataType);
        prompt(QStringLiteral("Enter a tag data type (include dimension)"));
        break;
    case etcol::Style: {
        const bool newRow = row == g.Rows() - 1;
        if (cell.trimmed().isEmpty() && !newRow) {
            prompt(QStringLiteral("Enter display style for the value"));
            break;
        }
        QComboBox *picker = UsesRealStyles(g.TextMatrix(row, etcol::DataType)) ? ComboB : ComboA;
        if (picker == ComboA && newRow)
            ComboA->addItems({QStringLiteral("Float"), QStringLiteral("Exponential")});
        picker->setGeometry(r.left(), r.top(), r.width(), picker->sizeHint().height());
        picker->setEditText(typed ? start : cell.trimmed());
        picker->show();
        if (typed)
            picker->setFocus();
        prompt(QStringLiteral("Enter display style for the value"));
        break;
    }
    case etcol::Description: {
        QString text = start;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        txtDescription->setPlainText(text);
        const int left = r.left() + r.width() - txtDescription->width();
        const int top = descriptionBelow(row, g.Rows()) ? r.top() + px(g.RowHeight(row))
                                                        : r.top() - txtDescription->height();
        txtDescription->move(left, top);
        txtDescription->show();
        txtDescription->setFocus();
        txtDescription->moveCursor(QTextCursor::End);
        DescrEnterOnce = false;
        prompt(QStringLiteral("Enter a tag description"));
        break;
    }
    default:
        break;
    }
}

bool EditTagsWindow::editorShown() const
{
    for (const QWidget *w : std::initializer_list<const QWidget *>{txtName, txtAlias, txtDataType, txtDescription,
                                                                   ComboA, ComboB, picAlias, picDataType})
        if (!w->isHidden())
            return true;
    return false;
}

bool EditTagsWindow::endEditLeftBehind(const EtFill &fill)
{
    if (m_committing || !editorShown())
        return false;
    const FlexGrid &g = *tagGrid;
    const int row = m_session.state().CurRow;
    // The new-tag row stays the last row whatever a fill shows.
    if (row < 1 || row >= g.Rows() - 1)
        return false;
    const auto same = [&] {
        if (std::size_t(row) > fill.rows.size())
            return false;
        const EtRow &now = fill.rows[std::size_t(row) - 1];
        const QString name = now.path().isEmpty() ? now.cells[etcol::Name].text.trimmed() : now.path();
        return name == rowPath(row) && now.cells[etcol::Scope].text == g.TextMatrix(row, etcol::Scope);
    };
    if (same())
        return false;
    // The grid still holds the editor's row: the edit is stored for its tag
    // as the grid's focus return stores it, and a text the commit refuses
    // has been refused in its box; either way no editor stays.
    CommitEdit();
    m_session.state().EditingNewRow = false;
    HideEditors();
    return true;
}

void EditTagsWindow::CommitEdit()
{
    QScopedValueRollback<bool> committing(m_committing, true);
    FlexGrid &g = *tagGrid;
    const int col = g.Col();
    if (CellButtonFor(g.Row(), col, 0) != EtCellButton::None)
        g.setCellPicture(QPixmap());
    if (!txtName->isHidden()) {
        txtName->hide();
        const EtCommit c = m_session.commitName(txtName->text());
        if (c == EtCommit::Refused || c == EtCommit::Failed) {
            txtName->show();
            keepRefusedName();
            // The box said the name cannot be had: it stays selected, so the
            // next name typed replaces it instead of being added to it.
            txtName->selectAll();
            return;
        }
    } else if (!txtDataType->isHidden()) {
        g.setRedraw(false);
        const EtCommit c = m_session.commitDataType(txtDataType->text());
        g.setRedraw(true);
        if (c == EtCommit::KeepOpen || c == EtCommit::Refused)
            return;
        txtDataType->hide();
        picDataType->hide();
    } else if (!ComboA->isHidden() || !ComboB->isHidden()) {
        QComboBox *picker = !ComboA->isHidden() ? ComboA : ComboB;
        const EtCommit c = m_session.commitStyle(picker->currentText());
        if (c == EtCommit::KeepOpen)
            return;
        if (c == EtCommit::Refused)
            picker->setEditText(QString());
        picker->hide();
        removeFloatStyles();
    } else if (!txtDescription->isHidden()) {
        const EtCommit c = m_session.commitDescription(txtDescription->toPlainText());
        if (c == EtCommit::KeepOpen)
            return;
        txtDescription->hide();
        g.Refresh();
    }
    if (g.Col() != col && col < g.Cols())
        g.setCol(col);
    EditState &st = m_session.state();
    if (!st.HiddenByFilter.isEmpty()) {
        // The tag's row is gone: the cell that took its place belongs to
        // another tag, so the new-tag row is current instead.
        g.setRow(g.Rows() - 1);
        st.CurRow = g.Row();
        if (m_status) {
            statusText(st.HiddenByFilter);
            m_hiddenNotice = st.HiddenByFilter;
        }
        st.HiddenByFilter.clear();
    }
}

void EditTagsWindow::giveGridFocus()
{
    m_focusByCode = true;
    tagGrid->setFocus();
    m_focusByCode = false;
    MSFlexGrid1_GotFocus();
}

void EditTagsWindow::MSFlexGrid1_GotFocus()
{
    const FlexGrid &g = *tagGrid;
    const bool nameOnNewRow = !g.TextMatrix(g.Rows() - 1, etcol::Name).trimmed().isEmpty();
    if (nameOnNewRow || !txtDescription->isHidden() || !ComboA->isHidden() || !ComboB->isHidden())
        CommitEdit();
}

void EditTagsWindow::MSFlexGrid1_EnterCell()
{
    if (m_entering)
        return;
    FlexGrid &g = *tagGrid;
    EditState &st = m_session.state();
    if (!st.EditingNewRow) {
        st.CurRow = g.Row();
        return;
    }
    if (g.Row() == st.CurRow || !m_session.halfFilledNewRow())
        return;
    platform::MessageBoxRequest box;
    box.title = QStringLiteral("New Tag");
    box.text = tagMessage(tagCreationLine(), QStringLiteral("Tag name is empty."));
    box.icon = platform::MsgIcon::Exclamation;
    m_pressRefusedRow = g.Row();
    platform::dialogs().messageBox(box);
    txtName->clear();
    m_entering = true;
    g.setRow(st.CurRow);
    m_entering = false;
}

void EditTagsWindow::MSFlexGrid1_LeaveCell()
{
    FlexGrid &g = *tagGrid;
    if (CellButtonFor(g.Row(), g.Col(), 0) == EtCellButton::None)
        return;
    g.setCellPicture(QPixmap());
    picAlias->hide();
    picDataType->hide();
}

void EditTagsWindow::MSFlexGrid1_RowColChange()
{
    FlexGrid &g = *tagGrid;
    const EtCellButton button = CellButtonFor(g.Row(), g.Col(), g.CellBackColor());
    if (button == EtCellButton::None)
        return;
    g.setCellPictureAlignment(FlexGrid::AlignRightCenter);
    g.setCellPicture(platform::images::cellButton(button == EtCellButton::DropDown));
}

void EditTagsWindow::MSFlexGrid1_LostFocus()
{
    // An empty new-tag row is no longer being filled once the focus goes.
    const FlexGrid &g = *tagGrid;
    const int last = g.Rows() - 1;
    for (int c : {etcol::Description, etcol::Style, etcol::DataType, etcol::AliasFor, etcol::Name})
        if (!g.TextMatrix(last, c).isEmpty())
            return;
    m_session.state().EditingNewRow = false;
}

int EditTagsWindow::VisibleRowSpan() const
{
    const FlexGrid &g = *tagGrid;
    int first = g.Rows(), last = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.RowIsVisible(r)) {
            first = r;
            break;
        }
    for (int r = g.Rows() - 1; r >= 1; --r)
        if (g.RowIsVisible(r)) {
            last = r;
            break;
        }
    return varnholt::VisibleRowSpan(first, last, FlexGrid::toTwips(g.height()));
}

void EditTagsWindow::Form_KeyDown(int &keyCode, int)
{
    if (keyCode == keys::Escape) {
        CloseAll();
        keyCode = 0;
    }
}

void EditTagsWindow::keyPressEvent(QKeyEvent *event)
{
    int code = keys::windowsCode(event->key());
    Form_KeyDown(code, keys::shiftMask(event->modifiers()));
    if (code != 0)
        QWidget::keyPressEvent(event);
}

void EditTagsWindow::MSFlexGrid1_KeyDown(int &keyCode, int)
{
    FlexGrid &g = *tagGrid;
    if (keyCode == keys::Escape) {
        CloseAll();
        return;
    }
    if (keyCode == keys::F1) {
        platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kTagEditor.page, 0);
        return;
    }
    if (keyCode != keys::F1 + 1 || g.CellBackColor() == kCellGrey)
        return;
    const QRect r = cellRect();
    // The edit begins as a click's does: the commit needs the row and its name.
    if (g.Col() == etcol::Name || g.Col() == etcol::DataType)
        m_session.beginEdit(g.Row(), g.Text());
    if (g.Col() == etcol::Name) {
        txtName->setGeometry(r.left() + 3, r.top() + 1, std::max(10, r.width() - 3), r.height() - 1);
        txtName->setText(g.Text());
        txtName->setEnabled(true);
        txtName->show();
        txtName->end(false);
        txtName->setFocus();
    } else if (g.Col() == etcol::DataType) {
        txtDataType->setEnabled(true);
        txtDataType->setGeometry(r.left() + 3, r.top() + 1, std::max(10, r.width() - picDataType->width() - 3),
                                 r.height() - 1);
        txtDataType->setText(g.Text());
        txtDataType->show();
        txtDataType->end(false);
        txtDataType->setFocus();
    }
}

void EditTagsWindow::MSFlexGrid1_KeyPress(int &keyAscii, bool shiftHeld)
{
    FlexGrid &g = *tagGrid;
    if (keyAscii == 27) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == 13) {
        keyAscii = 0;
        const GridMove m = enterMove(g.Row(), g.Col(), g.TopRow(), g.Rows(), VisibleRowSpan(),
                                     g.RowIsVisible(g.Rows() - 1));
        g.setRow(m.row);
        if (m.topRow >= 0)
            g.setTopRow(m.topRow);
        giveGridFocus();
        return;
    }
    if (keyAscii == 9) {
        keyAscii = 0;
        const GridMove m = tabMove(g.Row(), g.Col(), shiftHeld, g.Rows(), VisibleRowSpan());
        g.setRow(m.row);
        g.setCol(m.col);
        if (m.topRow >= 0)
            g.setTopRow(m.topRow);
        g.setLeftCol(m.leftCol);
        giveGridFocus();
        return;
    }
    // Only a character a tag name is made of (a letter, a digit, "_") begins
    // an entry on the new tag's row, whichever of its white cells is current;
    // "-", a blank or "#" there types nothing. In the open name editor a
    // character no name holds is typed as "_" (nameEditorCharacter).
    if (g.CellBackColor() == kCellGrey || keyAscii <= 32 || keyAscii > 127 || !nameCharacter(QChar(keyAscii)))
        return;
    if (g.Row() == g.Rows() - 1)
        EditCell(keyAscii);
}

bool EditTagsWindow::nameAccepted(const QString &text)
{
    if (!refusedName(text.trimmed()))
        return true;
    platform::MessageBoxRequest box;
    box.title = QStringLiteral("New Tag");
    box.text = tagMessage(tagNameLine(text.trimmed()), QStringLiteral("Name is invalid."));
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
    tagGrid->setRow(m_session.state().CurRow);
    keepRefusedName();
    return false;
}

void EditTagsWindow::keepRefusedName()
{
    // The editor stays open with the name as typed, for the student to mend.
    if (txtName->isHidden())
        return;
    txtName->setFocus();
}

void EditTagsWindow::commitNameThenMove(int step)
{
    // Up and Down commit as Enter does, then move: the cell never shows a name that was not stored.
    FlexGrid &g = *tagGrid;
    const int row = g.Row();
    CommitEdit();
    if (!txtName->isHidden())
        return;
    const int target = row + step;
    if (target >= 1 && target <= g.Rows() - 1)
        g.setRow(std::min(target, g.Rows() - 1));
    giveGridFocus();
}

void EditTagsWindow::txtName_KeyDown(int &keyCode, int)
{
    if (keyCode == keys::Return) {
        const QString name = txtName->text().trimmed();
        txtName->setText(name);
        if (!refusedName(name) && name == m_session.state().PrevName)
            return; // the unchanged name of the row: nothing to do
        if (!nameAccepted(name))
            return;
        if (AliasNameToSet == kAliasTemporary)
            AliasNameToSet.clear();
        CommitEdit();
        return;
    }
    if (keyCode == keys::Down || keyCode == keys::Up) {
        if (!nameAccepted(txtName->text()))
            return;
        commitNameThenMove(keyCode == keys::Down ? 1 : -1);
        keyCode = 0;
        return;
    }
    if (keyCode == keys::Escape) {
        txtName->clear();
        txtName->hide();
        const FlexGrid &g = *tagGrid;
        const int last = g.Rows() - 1;
        bool empty = true;
        for (int c : {etcol::Description, etcol::Style, etcol::DataType, etcol::AliasFor})
            empty = empty && g.TextMatrix(last, c).isEmpty();
        if (empty)
            m_session.state().EditingNewRow = false;
        keyCode = 0;
    }
}

void EditTagsWindow::txtAlias_KeyDown(int &keyCode, int)
{
    const FlexGrid &g = *tagGrid;
    AliasNotToSet = rowPath(g.Row());
    if (keyCode == keys::Return || keyCode == keys::Down || keyCode == keys::Up) {
        QString alias = txtAlias->text();
        const int row = g.Row();
        (void)m_edits.SetAlias(alias); // a refusal is shown there
        txtAlias->hide();
        picAlias->hide();
        if (keyCode != keys::Return) {
            const int target = row + (keyCode == keys::Down ? 1 : -1);
            if (target >= 1 && target <= g.Rows() - 1)
                tagGrid->setRow(target);
            giveGridFocus();
        }
        keyCode = 0;
    } else if (keyCode == keys::Escape) {
        txtAlias->hide();
        giveGridFocus();
        keyCode = 0;
    }
}

void EditTagsWindow::txtDataType_KeyDown(int &keyCode, int)
{
    if (keyCode == keys::Escape) {
        txtDataType->hide();
        picDataType->hide();
        keyCode = 0;
    } else if (keyCode == keys::Return) {
        if (!txtDataType->isHidden())
            CommitEdit();
        if (txtDataType->isHidden())
            giveGridFocus();
        keyCode = 0;
    } else if (keyCode == keys::Down || keyCode == keys::Up) {
        giveGridFocus();
        if (tagGrid->Row() == 0)
            tagGrid->setRow(1);
    }
}

void EditTagsWindow::txtDescription_KeyDown(int &keyCode, int shift)
{
    if (keyCode == keys::Escape) {
        txtDescription->hide();
        giveGridFocus();
        keyCode = 0;
    } else if (keyCode == keys::Return && (shift & 2)) {
        giveGridFocus();
        keyCode = 0;
    }
}

void EditTagsWindow::txtDescription_KeyPress(int &keyAscii)
{
    if (keyAscii != 13) {
        DescrEnterOnce = false;
        return;
    }
    if (!DescrEnterOnce) {
        DescrEnterOnce = true;
        return;
    }
    DescrEnterOnce = false;
    keyAscii = 0;
    giveGridFocus();
}

void EditTagsWindow::applyPickedStyle(const QString &style)
{
    // The cell and the style list show the pick at once; the focus hand-back
    // then stores it (or, on the new-tag row, leaves it for the name).
    FlexGrid &g = *tagGrid;
    const int row = g.Row();
    const QString name = rowPath(row);
    if (!style.isEmpty() && !name.isEmpty()) {
        // The row is a tag of the scope shown.
        ScopeSwap swap(m_sim.Tags, m_sim.ProgTagsVisible);
        AddToListOfStyles(m_sim.Tags, name, style);
    }
    g.setTextMatrix(row, etcol::Style, style);
    giveGridFocus();
}

void EditTagsWindow::pickStyle(QComboBox *picker, bool realList)
{
    // A text no style of the list has is not a pick ("Hex" for a REAL, and
    // on a tag's own row "Float" for a DINT, included): the cell and the
    // style list keep what they show, and the grid's commit refuses the text
    // with its reason, as it does when the student leaves the cell by a
    // click. The new-tag row's type may come later, so either list's style
    // is a pick there.
    const bool newRow = tagGrid->Row() == tagGrid->Rows() - 1;
    const QString text = picker->currentText();
    const bool pick = newRow ? IsStyleName(text, realList)
                             : text.isEmpty() || IsStyleOfType(text, realList ? QStringLiteral("REAL") : QStringLiteral("DINT"));
    if (!pick) {
        giveGridFocus();
        return;
    }
    applyPickedStyle(picker->currentText());
}

void EditTagsWindow::ComboA_Click() { pickStyle(ComboA, false); }

void EditTagsWindow::ComboB_Click() { pickStyle(ComboB, true); }

void EditTagsWindow::pickerKeyDown(QComboBox *picker, int &keyCode)
{
    if (keyCode == keys::Up || keyCode == keys::Down || keyCode == keys::Return) {
        // The text the picker holds now is the pick; the list does not step on.
        keyCode = 0;
        if (picker == ComboA)
            ComboA_Click();
        else
            ComboB_Click();
    } else if (keyCode == keys::Escape) {
        keyCode = 0;
        picker->hide();
    }
}

void EditTagsWindow::ComboA_KeyDown(int &keyCode, int) { pickerKeyDown(ComboA, keyCode); }

void EditTagsWindow::ComboB_KeyDown(int &keyCode, int) { pickerKeyDown(ComboB, keyCode); }

void EditTagsWindow::picAlias_Click()
{
    const FlexGrid &g = *tagGrid;
    AliasNotToSet = rowPath(g.Row());
    PickerOpen open;
    open.query.exclusion = AliasNotToSet;
    open.receiverGuard = this;
    open.receiver = [this](const QString &path) {
        QString alias = path;
        (void)m_edits.SetAlias(alias); // a refusal is shown there
        picAlias->hide();
        txtAlias->hide();
        giveGridFocus();
    };
    const QRect cell(mapToGlobal(cellRect().topLeft()), QSize(cellRect().width(), px(g.RowHeight(std::max(1, g.Row())))));
    auto *picker = new adlg(m_sim.conn, std::move(open), this);
    const QScreen *screen = this->screen();
    picker->move(tagpicker::placeForGridCell(cell, g.Row(), g.Rows(), picker->size(),
                                             screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768)));
    picker->show();
    m_aliasPicker = picker;
}

void EditTagsWindow::picDataType_Click()
{
    EditState &st = m_session.state();
    const FlexGrid &g = *tagGrid;
    st.OldDataType = g.TextMatrix(st.CurRow, etcol::DataType).trimmed();
    SelectDataTypeRequest request;
    request.typeText = txtDataType->text().trimmed();
    request.receiver = this;
    request.owner = this;
    request.selectCurrentType = true;
    request.position = mapToGlobal(QPoint(cellRect().left() + 20, 5 * px(g.RowHeight(std::max(1, g.Row())))));
    showSelectDataType(m_sim.Types, request);
    show();
    tagGrid->setFocus();
}

bool EditTagsWindow::receiveDataType(const QString &typeText)
{
    txtDataType->setText(typeText);
    txtDataType->show();
    CommitEdit();
    return txtDataType->isHidden();
}

int EditTagsWindow::currentRow() const { return tagGrid->Row(); }
int EditTagsWindow::currentColumn() const { return tagGrid->Col(); }
void EditTagsWindow::setCurrentCell(int row, int column)
{
    tagGrid->setRow(row);
    tagGrid->setCol(column);
}
int EditTagsWindow::rowCount() const { return tagGrid->Rows(); }
QString EditTagsWindow::cellText(int row, EditTagsColumn column) const
{
    return tagGrid->TextMatrix(row, int(column));
}
void EditTagsWindow::setCellText(int row, EditTagsColumn column, const QString &text)
{
    tagGrid->setTextMatrix(row, int(column), text);
}
void EditTagsWindow::setStyleCellColour(unsigned rgb)
{
    FlexGrid &g = *tagGrid;
    const int keep = g.Col();
    g.setCol(etcol::Style);
    const int r = int((rgb >> 16) & 0xFF), gr = int((rgb >> 8) & 0xFF), b = int(rgb & 0xFF);
    g.setCellBackColor(FlexGrid::rgb(r, gr, b));
    g.setCol(keep);
}
void EditTagsWindow::setNotFoundMark(int row, bool shown)
{
    tagGrid->setCellFormatAt(row, etcol::Marker, {0, 0, -1, shown ? platform::images::picturePixmap(QStringLiteral("X004")) : QPixmap(),
                                                      kAlignLeftCenter});
}
void EditTagsWindow::hideDataTypeEditors()
{
    txtDataType->hide();
    picDataType->hide();
}
void EditTagsWindow::hideAliasEditors()
{
    txtAlias->hide();
    picAlias->hide();
}
void EditTagsWindow::setNameEditorText(const QString &text) { txtName->setText(text); }

bool EditTagsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtName && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const int button = platform::keys::mouseButtons(static_cast<QMouseEvent *>(event)->button());
        if (event->type() == QEvent::MouseButtonPress)
            txtName_MouseDown(button);
        else
            txtName_MouseUp(button);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // A list dropping down or another window (a message) coming up leaves
        // the editor where it was; the focus moving inside the view counts.
        const bool editor = watched == txtName || watched == txtAlias || watched == txtDataType
                            || watched == txtDescription || watched == ComboA || watched == ComboB;
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (editor && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            MSFlexGrid1_LostFocus();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    int code = keys::windowsCode(key->key());
    const int shift = keys::shiftMask(key->modifiers());
    const int before = code;
    if (watched == txtName) {
        txtName_KeyDown(code, shift);
        if ((before != 0 && code == 0) || before == keys::Return)
            return true;
        // A character no tag name holds types "_" in its place.
        if (const std::optional<QChar> typed = nameEditorCharacter(key->text(), key->modifiers());
            typed && *typed != key->text().front()) {
            txtName->insert(QString(*typed));
            return true;
        }
        return false;
    }
    if (watched == txtAlias)
        txtAlias_KeyDown(code, shift);
    else if (watched == txtDataType)
        txtDataType_KeyDown(code, shift);
    else if (watched == ComboA || watched == ComboA->lineEdit())
        ComboA_KeyDown(code, shift);
    else if (watched == ComboB || watched == ComboB->lineEdit())
        ComboB_KeyDown(code, shift);
    else if (watched == txtDescription || watched == txtDescription->viewport()) {
        // The characters go on to the editor, which counts them
        // (txtDescription_KeyPress) as it takes them.
        txtDescription_KeyDown(code, shift);
        return keys::consumed(before, code);
    } else
        return QWidget::eventFilter(watched, event);
    if (before == keys::Return)
        return true;
    return keys::consumed(before, code);
}

} // namespace varnholt

namespace varnholt {

int EditTagsPane::gridHeight() const
{
    return m_et.tagGrid->height();
}

void EditTagsPane::setGridSize(QSize size)
{
    platform::FlexGrid &g = *m_et.tagGrid;
    g.resize(size.width() > 0 ? size.width() : g.width(), size.height());
}

int EditTagsPane::rows() const
{
    return m_et.tagGrid->Rows();
}

int EditTagsPane::topRow() const
{
    return m_et.tagGrid->TopRow();
}

void EditTagsPane::setTopRow(int row)
{
    m_et.tagGrid->setTopRow(row);
}

QString EditTagsPane::currentTag() const
{
    const platform::FlexGrid &g = *m_et.tagGrid;
    return g.Row() > 0 ? g.TextMatrix(g.Row(), etcol::Name) : QString();
}

QString EditTagsPane::currentTagPath() const
{
    const platform::FlexGrid &g = *m_et.tagGrid;
    return g.Row() > 0 ? m_et.rowPath(g.Row()) : QString();
}

QString EditTagsWindow::rowPath(int row) const { return gridRowPath(*tagGrid, row, etcol::Path, etcol::Name); }

QString EditTagsPane::currentBaseTag() const
{
    const platform::FlexGrid &g = *m_et.tagGrid;
    return g.Row() > 0 ? g.TextMatrix(g.Row(), etcol::BaseTag) : QString();
}

} // namespace varnholt
