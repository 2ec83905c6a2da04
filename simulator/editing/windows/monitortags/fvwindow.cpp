#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keyedtextedit.h"
#include "platform/images/images.h"
#include "simulator/editing/windows/monitortags/gridmouse.h"
#include "simulator/editing/windows/monitortags/gridrowpath.h"
#include "simulator/editing/windows/monitortags/liverefresh.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/views/fillmodel.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/ioforces.h"
#include "simulator/tags/values/tagtables.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace varnholt {

namespace keys = platform::keys;
using platform::FlexGrid;

namespace {

constexpr int kGridMargin = 8; // 120 twips

int px(int twips) { return FlexGrid::toPixels(twips); }

} // namespace

MonitorTagsView::MonitorTagsView(Simulator &sim, QWidget *parent) : QWidget(parent), m_sim(sim)
{
    setObjectName(QStringLiteral("fv"));
    resize(px(13845), px(6600));
    monitorGrid = new FlexGrid(this);
    monitorGrid->move(kGridMargin, kGridMargin);
    txtSearch = new QLineEdit(this);
    txtSearch->setFrame(false);
    txtSearch->resize(px(1215), px(210));
    txtSearch->hide();
    txtSearch->installEventFilter(this);
    m_searchGrid = std::make_unique<FlexGridSearch>(
        TagGridKind::MonitorTags, *monitorGrid, *txtSearch,
        FlexGridSearch::ViewHooks{[this] { Showtxt(); }, [this] { return ReplaceWith(); }, {}});
    txtValue = new QLineEdit(this);
    txtValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtFM = new QLineEdit(this);
    ComboC = new QComboBox(this);
    ComboD = new QComboBox(this);
    for (QComboBox *c : {ComboC, ComboD}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // What is typed is what the picker holds: no style name is
        // completed from a few letters ("Oct" is no style).
        c->setCompleter(nullptr);
        c->resize(px(1215), c->sizeHint().height());
    }
    ComboC->addItems({QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"), QStringLiteral("Hex")});
    ComboD->addItems({QStringLiteral("Float"), QStringLiteral("Exponential")});
    auto *description = new platform::KeyedTextEdit(this);
    // The characters typed are counted as the editor takes them, once each:
    // an Enter counted twice would end the edit at its first line break.
    description->keyTyped = [this](QKeyEvent &key) {
        int ascii = key.text().isEmpty() ? 0 : key.text().at(0).unicode();
        if (platform::keys::windowsCode(key.key()) == keys::Return)
            ascii = 13;
        if (ascii == 0)
            return false;
        txtDescription_KeyPress(ascii);
        return ascii == 0;
    };
    txtDescription = description;
    txtDescription->resize(px(3615), px(1095));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // The description is typed centred in its box, each line on its own.
        QTextOption centred = txtDescription->document()->defaultTextOption();
        centred.setAlignment(Qt::AlignHCenter);
        txtDescription->document()->setDefaultTextOption(centred);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{txtValue, txtFM, ComboC, ComboD, txtDescription}) {
        w->hide();
        w->installEventFilter(this);
    }
    ComboC->lineEdit()->installEventFilter(this);
    ComboD->lineEdit()->installEventFilter(this);
    txtDescription->viewport()->installEventFilter(this);
    connect(ComboC, &QComboBox::activated, this, [this] { ComboC_Click(); });
    connect(ComboD, &QComboBox::activated, this, [this] { ComboD_Click(); });

    const int widths[fvcol::Count] = {250, 2900, 0, 0, 0, 2000, 1700, 1200, 2000, 1700, 1650, 1650, 1000, 1000, 0, 0};
    monitorGrid->setCols(fvcol::Count);
    monitorGrid->setFixedCols(1);
    monitorGrid->setFixedRows(1);
    for (int c = 0; c < fvcol::Count; ++c)
        monitorGrid->setColWidth(c, widths[c]);
    monitorGrid->setHighLight(FlexGrid::HighLightNever);
    monitorGrid->setFocusRect(FlexGrid::FocusRectLight);

    connect(monitorGrid, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(monitorGrid, &FlexGrid::MouseDown, this,
            [this](int b, int s, int x, int y) { MSFlexGrid1_MouseDown(b, s, x, y); });
    connect(monitorGrid, &FlexGrid::MouseUp, this,
            [this](int b, int s, int x, int y) { MSFlexGrid1_MouseUp(b, s, x, y); });
    connect(monitorGrid, &FlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
    connect(monitorGrid, &FlexGrid::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
    connect(monitorGrid, &FlexGrid::RowColChange, this, [this] { MSFlexGrid1_RowColChange(); });
    connect(monitorGrid, &FlexGrid::GotFocus, this, [this] {
        if (!m_focusByCode)
            MSFlexGrid1_GotFocus();
    });
    connect(monitorGrid, &FlexGrid::Scroll, this, [this] { CloseAll(); });
    connect(monitorGrid, &FlexGrid::KeyDown, this, [this](int &k, int s) { MSFlexGrid1_KeyDown(k, s); });
    connect(monitorGrid, &FlexGrid::KeyPress, this, [this](int &k) { MSFlexGrid1_KeyPress(k); });

    // The first fill.
    monitorGrid->setRow(0);
    monitorGrid->setCol(0);
    MSFlexGrid1_Click();
}

MonitorTagsView::~MonitorTagsView() = default;

void MonitorTagsView::resizeEvent(QResizeEvent *)
{
    monitorGrid->resize(std::max(0, width() - kGridMargin), std::max(0, height() - kGridMargin));
}

QString MonitorTagsView::cellOf(int col) const { return monitorGrid->TextMatrix(monitorGrid->Row(), col); }

QString MonitorTagsView::rowPath(int row) const { return gridRowPath(*monitorGrid, row, fvcol::Path, fvcol::Name); }

void MonitorTagsView::setEditTagsGrid(FlexGrid *grid) { m_editTagsGrid = grid; }

void MonitorTagsView::refresh()
{
    // A refused entry waiting to be mended holds the grid as it stands: the
    // click below shows its editor again and refills nothing. Only once the
    // scope shown is no longer the one it was typed in is it dropped, since
    // its Enter stores into the scope shown and the row's tag is not there.
    if (refusedEntryWaits() && m_refusedScope != m_sim.ProgTagsVisible) {
        BadValue = false;
        OutOfRange = false;
    }
    monitorGrid->setCol(0);
    monitorGrid->setRow(0);
    MSFlexGrid1_Click();
}

void MonitorTagsView::CloseAll()
{
    for (int i = 0; i < ComboC->count();) {
        if (ComboC->itemText(i) == u"Float" || ComboC->itemText(i) == u"Exponential")
            ComboC->removeItem(i);
        else
            ++i;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{txtValue, txtDescription, ComboC, ComboD, txtFM})
        w->hide();
    CommittingFM = false;
}

void MonitorTagsView::Form_Activate()
{
    BadValue = false;
    OutOfRange = false;
    CommittingFM = false;
}

void MonitorTagsView::resetStatusBar()
{
    if (!m_status)
        return;
    m_status->clear();
    platform::checkFixedKey(m_status->add(QStringLiteral("RHSPanel"), QString(), 100, platform::PanelBevel::Inset));
}

void MonitorTagsView::report(const EditMessage &message)
{
    if (message.isEmpty())
        return;
    platform::MsgBox(message.text, platform::MsgButtons::OK,
                     message.information ? platform::MsgIcon::Information : platform::MsgIcon::Exclamation,
                     message.title);
}

bool MonitorTagsView::refusedEntryWaits() const { return OutOfRange || (BadValue && !txtValue->isHidden()); }

void MonitorTagsView::MSFlexGrid1_Click()
{
    if (refusedEntryWaits()) {
        // A refused entry stands: the click, wherever it fell, leaves the
        // grid on the row the entry is for (its Enter stores into that row's
        // tag, never into the clicked one) and the editor keeps the entry.
        SkipClick = false;
        HeaderDown = false;
        keepOnRefusedRow();
        txtValue->show();
        txtValue->setFocus();
        return;
    }
    // An entry abandoned (Escape, the editor closed) leaves nothing to wait
    // for: the click goes on, the grid never sits dead under it.
    BadValue = false;
    if (SkipClick) {
        SkipClick = false;
        return;
    }
    HeaderDown = false;
    FlexGrid &g = *monitorGrid;
    if (!PicClicked) {
        if (g.CellBackColor() == kCellGrey)
            return;
        resetStatusBar();
        switch (g.Col()) {
        case fvcol::Value:
            if (g.Text() != u"{...}")
                GridEdit(32);
            return;
        case fvcol::ForceMask:
        case fvcol::Description:
            GridEdit(32);
            return;
        case fvcol::Style:
            if (!g.Text().isEmpty())
                GridEdit(32);
            return;
        default:
            break;
        }
    }
    // A rebuild asked for from inside a rebuild (a cell event of the fill) is refused.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    g.setRedraw(false);
    const QString x = g.Text().trimmed();
    CloseAll();
    if (!x.isEmpty()) {
        const ToggleResult toggled = ToggleTagRow(m_sim.conn, x);
        if (!toggled.status.ok)
            report(databaseFailure(toggled.status));
    }
    // A tag handed over (ClickedOnTag) keeps the row the fill gave it;
    // otherwise the row follows the Edit Tags grid's.
    const bool handedOver = !m_sim.ClickedOnTag.isEmpty();
    FillFVGrid();
    if (m_editTagsGrid)
        m_editTagsGrid->setRedraw(true);
    g.setRedraw(true);
    if (!(handedOver && ClickedOnRow > 0) && m_editTagsGrid && g.Rows() >= m_editTagsGrid->Rows())
        g.setRow(m_editTagsGrid->Row());
    if (g.Row() == 0)
        g.setRow(1);
    m_rebuilding = false;
}

bool MonitorTagsView::FillFVGrid()
{
    FlexGrid &g = *monitorGrid;
    ForceSource forces;
    forces.ForcesEnabled = m_sim.ForcesEnabled;
    forces.LookUpForce = [this](const QString &tag) { return LookUpForce(m_sim.Forces, tag); };
    platform::db::Status status;
    FvFill fill = QueryFVRows(m_sim.conn, m_sim.ProgTagsVisible, m_sim.ShowFilter, forces, m_sim.ClickedOnTag,
                              status, std::size_t(g.Rows()));
    if (!status.ok) {
        report(databaseFailure(status));
        g.setRedraw(true);
        return false;
    }

    m_filling = true;
    const int startCol = g.Col();
    g.setRow(1 < g.Rows() ? 1 : 0);
    g.setCol(1);
    g.setFixedRows(1);
    g.setRows(int(fill.rows.size()) + 1);
    g.setCols(fvcol::Count);
    if (fill.rows.empty()) {
        g.setRows(2);
        g.Clear();
    }
    for (int i = 0; i < fill.headers.size(); ++i)
        g.setTextMatrix(0, i + 1, fill.headers[i]);
    for (int c : {fvcol::Clicked, fvcol::HasTags, fvcol::SortKey, fvcol::Scope, fvcol::Path})
        g.setColWidth(c, 0);
    // Cells are formatted in place: moving the current cell to each one
    // would raise three cell events per cell for nothing (every editor is
    // closed and the view's own handlers ignore the fill).
    for (int r = 1; r <= int(fill.rows.size()); ++r) {
        FvRow &row = fill.rows[std::size_t(r - 1)];
        for (int c = 0; c < fvcol::Count; ++c) {
            FvCell &cell = row.cells[std::size_t(c)];
            g.setTextMatrix(r, c, std::move(cell.text));
            if (c != fvcol::Mark && c != fvcol::Name && c != fvcol::Value && c != fvcol::ForceMask
                && c != fvcol::Style && c != fvcol::Description)
                continue;
            g.setCellFormatAt(r, c, {cell.back, cell.fore, cell.alignment, platform::images::picturePixmap(cell.picture),
                                     cell.pictureAlignment});
        }
    }
    ClickedOnRow = fill.clickedOnRow;
    g.setRow(1);
    g.setCol(startCol);
    if (!m_sim.ClickedOnTag.isEmpty()) {
        if (ClickedOnRow > 0) {
            g.setRow(ClickedOnRow);
            if (!g.RowIsVisible(ClickedOnRow))
                g.setTopRow(ClickedOnRow);
        }
        m_sim.ClickedOnTag.clear();
    }
    if (g.Row() != 0 && g.Col() == 0)
        g.setColSel(g.Cols() - 1);
    m_filling = false;
    g.Refresh();
    g.setRedraw(true);
    return true;
}

void MonitorTagsView::showStatusNote(const QString &text)
{
    if (!m_status)
        return;
    // In a panel, so the next click on the grid clears it with the others.
    m_status->setStyle(platform::StatusBarStyle::Normal);
    m_status->clear();
    platform::checkFixedKey(m_status->add(QStringLiteral("LHSPanel"), text, std::max(0, window()->width() - 200),
                                          platform::PanelBevel::None));
    platform::checkFixedKey(m_status->add(QStringLiteral("RHSPanel"), QString(), 100, platform::PanelBevel::Inset, 2));
}

void MonitorTagsView::prompt(const QString &text)
{
    if (!m_status || monitorGrid->CellBackColor() != kCellWhite)
        return;
    // The prompt takes the status line from a notice left there (a run's
    // notice stays in the one-text style until something else is shown),
    // or its panel would be built where the student cannot see it.
    m_status->setStyle(platform::StatusBarStyle::Normal);
    m_status->clear();
    platform::checkFixedKey(m_status->add(QStringLiteral("LHSPanel"), text, std::max(0, window()->width() - 200),
        platform::PanelBevel::None));
    platform::checkFixedKey(m_status->add(QStringLiteral("RHSPanel"), QString(), 100,
        platform::PanelBevel::Inset, 2));
}

void MonitorTagsView::GridEdit(int)
{
    FlexGrid &g = *monitorGrid;
    CloseAll();
    PrevCellText = g.Text();
    m_sim.FileChgd = true;
    m_refusedEntry.clear();
    const int row = g.Row();
    m_editorRow = row;
    const QRect cell(kGridMargin + px(g.CellLeft()), kGridMargin + px(g.CellTop()), px(g.CellWidth()),
                     px(g.CellHeight()));
    switch (g.Col()) {
    case fvcol::Value: {
        if (g.Text() != u"{...}") {
            txtValue->setFont(g.font());
            txtValue->setText(g.Text());
            const QString style = cellOf(fvcol::Style);
            if (isAcceptedStyle(style)) {
                // Opening the editor judges the shown value afresh.
                QString type = cellOf(fvcol::DataType);
                const ShowValueResult cellText = ShowValue(g.Text(), style, type);
                cellText.applyTo(BadValue, OutOfRange);
                g.setText(cellText.text);
                type = cellOf(fvcol::DataType);
                const ShowValueResult editorText = ShowValue(cellText.text, style, type);
                editorText.applyTo(BadValue, OutOfRange);
                txtValue->setText(editorText.text);
            }
            m_keptValue = txtValue->text();
            txtValue->setGeometry(cell);
            txtValue->show();
            txtValue->setFocus();
            txtValue->end(false);
        }
        prompt(QStringLiteral("Enter a tag value"));
        break;
    }
    case fvcol::ForceMask:
        if (g.Text() != u"{...}" && g.CellBackColor() == kCellWhite) {
            txtFM->setFont(g.font());
            txtFM->setGeometry(cell);
            txtFM->setText(g.Text());
            txtFM->show();
            txtFM->setFocus();
        }
        prompt(QStringLiteral("Enter a force mask"));
        break;
    case fvcol::Style:
        if (!g.Text().trimmed().isEmpty()) {
            const bool real = UsesRealStyles(cellOf(fvcol::DataType));
            QComboBox *picker = real ? ComboD : ComboC;
            picker->setFont(g.font());
            picker->setEditText(real ? g.Text().trimmed() : g.Text());
            picker->setGeometry(cell.left(), cell.top(), cell.width(), picker->height());
            picker->show();
        }
        prompt(QStringLiteral("Enter display style for the value"));
        break;
    case fvcol::Description: {
        Description.open();
        QString text = g.Text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        txtDescription->setFont(g.font());
        txtDescription->setPlainText(text);
        txtDescription->moveCursor(QTextCursor::End); // what is typed follows the description
        const int left = cell.right() + 1 - txtDescription->width();
        const int top = descriptionEditorAbove(row, g.Rows()) ? cell.top() - txtDescription->height()
                                                              : kGridMargin + px(g.CellTop()) + px(g.RowHeight(row));
        txtDescription->move(left, top);
        txtDescription->show();
        txtDescription->setFocus();
        prompt(QStringLiteral("Enter a tag description"));
        break;
    }
    default:
        break;
    }
}

void MonitorTagsView::MSFlexGrid1_KeyDown(int &keyCode, int)
{
    if (keyCode == keys::F1)
        platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kTagEditor.page, 0);
}

void MonitorTagsView::MSFlexGrid1_KeyPress(int &keyAscii)
{
    if (keyAscii == 13)
        GridEdit(13);
}

void MonitorTagsView::giveGridFocus()
{
    // The commit runs here, once, whether or not the platform reports the focus.
    m_focusByCode = true;
    monitorGrid->setFocus();
    m_focusByCode = false;
    MSFlexGrid1_GotFocus();
}

void MonitorTagsView::moveAfterEntry(int keyCode)
{
    FlexGrid &g = *monitorGrid;
    if (keyCode == keys::Down) {
        QApplication::processEvents();
        if (g.Row() < g.Rows() - 1)
            g.setRow(g.Row() + 1);
    } else if (keyCode == keys::Up) {
        QApplication::processEvents();
        if (g.Row() > g.FixedRows())
            g.setRow(g.Row() - 1);
    }
}

void MonitorTagsView::txtValue_KeyDown(int &keyCode, int)
{
    OutOfRange = false;
    if (keyCode == keys::Escape) {
        CloseAll();
        keyCode = 0;
        return;
    }
    if (keyCode != keys::Return && keyCode != keys::Down && keyCode != keys::Up)
        return;
    // The key is the editor's: the row moves here, once, and the grid that
    // takes the focus never sees it.
    const int key = keyCode;
    keyCode = 0;
    const QString tag = rowPath(monitorGrid->Row());
    const ValueCheck check = CheckValueEntry(tag, txtValue->text(), cellOf(fvcol::Style), cellOf(fvcol::DataType));
    BadValue = check.BadValue;
    OutOfRange = check.OutOfRange;
    if (!check.accepted) {
        EditRow = monitorGrid->Row();
        m_refusedEntry = txtValue->text();
        m_refusedScope = m_sim.ProgTagsVisible;
        report(check.message);
        // The box said why; the editor keeps the entry as typed, selected,
        // for the student to mend or retype.
        keepRefusedEntry();
        return;
    }
    monitorGrid->setTextMatrix(monitorGrid->Row(), fvcol::Value, check.shown);
    giveGridFocus();
    moveAfterEntry(key);
}

void MonitorTagsView::keepRefusedEntry()
{
    // The flags stay set: until the entry is mended or abandoned a grid
    // click brings the student back to it instead of dropping it.
    txtValue->setFocus();
    txtValue->selectAll();
}

void MonitorTagsView::txtValue_GotFocus()
{
    // Back in the editor of a refused entry: the whole entry is selected,
    // ready to be retyped.
    if (BadValue || OutOfRange)
        txtValue->selectAll();
}

void MonitorTagsView::keepOnRefusedRow()
{
    FlexGrid &g = *monitorGrid;
    if (EditRow >= g.FixedRows() && EditRow < g.Rows()) {
        g.setRow(EditRow);
        g.setCol(fvcol::Value);
    }
}

void MonitorTagsView::showKeptValue()
{
    txtValue->setText(m_keptValue);
    txtValue->selectAll();
    BadValue = false;
    OutOfRange = false;
    m_refusedEntry.clear();
}

void MonitorTagsView::txtFM_KeyDown(int &keyCode, int)
{
    if (keyCode == keys::Escape) {
        CloseAll();
        keyCode = 0;
        return;
    }
    if (keyCode != keys::Return && keyCode != keys::Down && keyCode != keys::Up)
        return;
    const int key = keyCode;
    keyCode = 0;
    const EditMessage refusal = CheckForceMask(cellOf(fvcol::DataType), txtFM->text());
    if (!refusal.isEmpty()) {
        report(refusal);
        return;
    }
    txtFM->setText(ForceMaskToCommit(txtFM->text()));
    giveGridFocus();
    moveAfterEntry(key);
}

void MonitorTagsView::txtDescription_KeyDown(int &keyCode, int shift)
{
    if (keyCode == keys::Return && (shift & keys::CtrlMask)) {
        keyCode = 0;
        giveGridFocus();
    } else if (keyCode == keys::Escape) {
        txtDescription->hide();
        giveGridFocus();
    }
}

void MonitorTagsView::txtDescription_KeyPress(int &keyAscii)
{
    if (txtDescription->isHidden())
        return;
    if (Description.keyPress(keyAscii)) {
        keyAscii = 0;
        giveGridFocus();
    }
}

void MonitorTagsView::applyPickedStyle(const QString &style)
{
    FlexGrid &g = *monitorGrid;
    const int r = g.Row();
    {
        // The row is a tag of the scope shown.
        ScopeSwap swap(m_sim.Tags, m_sim.ProgTagsVisible);
        AddToListOfStyles(m_sim.Tags, rowPath(r), style);
    }
    g.setTextMatrix(r, fvcol::Style, style);
    QString type = g.TextMatrix(r, fvcol::DataType);
    g.setTextMatrix(r, fvcol::Value, ShowValue(g.TextMatrix(r, fvcol::Value), style, type).text);
    giveGridFocus();
}

void MonitorTagsView::pickStyle(QComboBox *picker, bool realList)
{
    // A text no style of the list has ("Hex" for a REAL, a typing slip) is
    // not a pick: the cell keeps what it shows, and the grid's commit
    // refuses the text with its reason, as leaving the cell by a click does.
    const QString text = picker->currentText();
    if (!IsStyleOfType(text, realList ? QStringLiteral("REAL") : QStringLiteral("DINT"))) {
        giveGridFocus();
        return;
    }
    applyPickedStyle(text);
}

void MonitorTagsView::ComboC_Click() { pickStyle(ComboC, false); }

void MonitorTagsView::ComboD_Click() { pickStyle(ComboD, true); }

void MonitorTagsView::ComboKeyDown(QComboBox *picker, int &keyCode)
{
    if (keyCode == keys::Up || keyCode == keys::Down || keyCode == keys::Return) {
        keyCode = 0;
        if (picker == ComboC)
            ComboC_Click();
        else
            ComboD_Click();
    } else if (keyCode == keys::Escape) {
        keyCode = 0;
        picker->hide();
    }
}

void MonitorTagsView::MSFlexGrid1_GotFocus() { commit(true); }

void MonitorTagsView::MSFlexGrid1_LeaveCell()
{
    if (m_filling)
        return;
    commit(false);
}

void MonitorTagsView::commit(bool fromFocus)
{
    FlexGrid &g = *monitorGrid;
    const int row = m_editorRow;
    auto cell = [&](int col) { return g.TextMatrix(row, col); };
    const QString tag = rowPath(row);
    const QString scope = m_sim.ProgTagsVisible;

    if (!txtValue->isHidden()) {
        const QString entry = txtValue->text();
        if (entry.isEmpty())
            return;
        if (OutOfRange || (!m_refusedEntry.isEmpty() && entry == m_refusedEntry)) {
            // The entry was refused and is unchanged: nothing is stored and
            // the editor keeps it; the focus goes back to it.
            if (fromFocus) {
                keepOnRefusedRow();
                txtValue->setFocus();
            }
            return;
        }
        // Every way of ending the entry runs the editor's checks and stores
        // it as the one commit does (a radix entry as the value its bits
        // make in the tag's width).
        const ValueCommit committed =
            CommitValue(m_sim, scope, tag, entry, cell(fvcol::Style), cell(fvcol::DataType));
        if (committed.outcome == CommitOutcome::Refused) {
            EditRow = row;
            if (m_refusedEntry != entry)
                report(committed.message);
            // Left with an entry the tag cannot hold: the cell shows the
            // value it kept, never the refused text.
            showKeptValue();
            txtValue->hide();
            return;
        }
        txtValue->hide();
        // The entry is kept: no refusal is left to hold the grid's clicks.
        BadValue = false;
        OutOfRange = false;
        report(committed.message);
        refresh();
    }

    if (!txtFM->isHidden() && !CommittingFM) {
        const EditMessage refusal = CheckForceMask(cell(fvcol::DataType), txtFM->text());
        if (!refusal.isEmpty()) {
            report(refusal);
            return;
        }
        CommittingFM = true;
        bool forceable = false;
        {
            const ScopeSwap shown(m_sim.Tags, scope);
            forceable = IsForceable(m_sim.Tags.Symbols, tag);
            if (forceable)
                EnterForce(m_sim, tag, txtFM->text());
        }
        // The force tables take bits, words and channels of the chassis only:
        // any other entry would vanish without a trace.
        if (!forceable)
            report({tag + QStringLiteral(" cannot be forced: it stands for no input or output bit, word or analog "
                                         "channel of the local chassis."),
                    platform::kAppTitle});
        refresh();
        txtFM->hide();
        txtFM->clear();
        CommittingFM = false;
    }

    for (QComboBox *picker : {ComboC, ComboD}) {
        if (picker->isHidden())
            continue;
        if (picker->currentText().trimmed().isEmpty())
            picker->setEditText(PrevCellText);
        const StyleCommit styled = CommitStyle(m_sim, scope, tag, picker->currentText(), PrevCellText);
        if (styled.outcome == CommitOutcome::KeepOpen)
            return;
        picker->hide();
        if (styled.outcome != CommitOutcome::Stored) {
            report(styled.message);
            picker->setEditText(QString());
            return;
        }
        g.setTextMatrix(row, fvcol::Style, styled.style);
        if (styled.arrayRestyled) {
            // Toggle the array's row and back: its elements show in the new
            // style and the row keeps its open or closed state.
            g.setCol(fvcol::Name);
            PicClicked = true;
            m_sim.ClickedOnTag = tag;
            MSFlexGrid1_Click();
            m_sim.ClickedOnTag = tag;
            MSFlexGrid1_Click();
            PicClicked = false;
        }
    }

    if (!txtDescription->isHidden()) {
        QString text = txtDescription->toPlainText();
        if (text.trimmed().isEmpty())
            return;
        text.replace(u'\n', QStringLiteral("\r\n"));
        // A refused text leaves the cell as it was.
        const EditMessage refused = DescriptionRefusal(m_sim, scope, tag);
        txtDescription->hide();
        if (!refused.isEmpty()) {
            report(refused);
        } else if (const platform::db::Status stored = SetDescriptionInDB(m_sim.conn, scope, tag, text); !stored.ok) {
            report(databaseFailure(stored));
        } else {
            g.setTextMatrix(row, fvcol::Description, text.trimmed());
        }
    }

    if (!fromFocus && (g.Col() == fvcol::Style || g.Col() == fvcol::Description))
        g.setCellPicture(QPixmap());
}

void MonitorTagsView::MSFlexGrid1_RowColChange()
{
    if (m_filling)
        return;
    FlexGrid &g = *monitorGrid;
    if (g.Col() == 0 || g.Row() == 0)
        return;
    if ((g.Col() == fvcol::Style || g.Col() == fvcol::Description) && g.CellBackColor() != kCellGrey) {
        g.setCellPictureAlignment(FlexGrid::AlignRightCenter);
        g.setCellPicture(platform::images::cellButton(true));
    }
}

void MonitorTagsView::UpdatefvValue() { varnholt::UpdatefvValue(m_sim, *monitorGrid); }

bool MonitorTagsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::MouseButtonPress) {
        txtSearch_Click();
        return true;
    }
    if (watched == txtValue && event->type() == QEvent::FocusIn)
        txtValue_GotFocus();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    int code = platform::keys::windowsCode(key->key());
    const int shift = platform::keys::shiftMask(key->modifiers());
    const int before = code;
    if (watched == txtValue)
        txtValue_KeyDown(code, shift);
    else if (watched == txtFM)
        txtFM_KeyDown(code, shift);
    else if (watched == ComboC || watched == ComboC->lineEdit())
        ComboKeyDown(ComboC, code);
    else if (watched == ComboD || watched == ComboD->lineEdit())
        ComboKeyDown(ComboD, code);
    else if (watched == txtDescription || watched == txtDescription->viewport()) {
        // The characters go on to the editor, which counts them
        // (txtDescription_KeyPress) as it takes them.
        txtDescription_KeyDown(code, shift);
        const bool taken = platform::keys::consumed(before, code);
        return taken || before == keys::Escape;
    } else
        return QWidget::eventFilter(watched, event);
    // Enter never reaches the one-line editors; a handled key is consumed.
    if (before == keys::Return)
        return true;
    return platform::keys::consumed(before, code);
}

namespace {

// The commands' reach: the main window's windows, this grid, the values.
class ViewHooks : public SimulatorFvHooks {
public:
    ViewHooks(Simulator &sim, MonitorTagsView &view, FvMenuWindows *windows)
        : SimulatorFvHooks(sim), m_view(view), m_windows(windows)
    {
    }
    void showNewTag() override
    {
        if (m_windows)
            m_windows->showNewTag(&m_view);
    }
    void EditTagsClick() override
    {
        if (m_windows)
            m_windows->EditTagsClick();
    }
    void showTagProperties(const QString &name) override
    {
        if (m_windows)
            m_windows->showTagProperties(name, &m_view);
    }
    void selectRow(int row) override
    {
        FlexGrid &grid = *m_view.monitorGrid;
        grid.setRow(row);
        grid.setCol(0);
        grid.setColSel(grid.Cols() - 1);
    }
    void rebuildGrid() override { m_view.refresh(); }
    // A value the command wrote (Toggle Bit) shows at once, running or not.
    void setTheVal(const QString &tag, const QString &value) override
    {
        SimulatorFvHooks::setTheVal(tag, value);
        m_view.UpdatefvValue();
    }
    QStringList nameCells() const override
    {
        QStringList cells;
        for (int r = 0; r < m_view.monitorGrid->Rows(); ++r)
            cells << m_view.rowPath(r);
        return cells;
    }
    TagGridViews *views() override { return m_windows ? m_windows->views() : nullptr; }
    TagRowEditors *rowEditors() override { return m_windows; }
    void findAll(const QString &name) override
    {
        if (m_windows)
            m_windows->findAllTags(name);
    }
    void crossRef(const QString &name) override
    {
        if (m_windows)
            m_windows->showCrossRef(name);
    }
    void goTo(const QString &name) override
    {
        if (m_windows)
            m_windows->showGoTo(name);
    }

private:
    MonitorTagsView &m_view;
    FvMenuWindows *m_windows;
};

} // namespace

FvMenuRow MonitorTagsView::menuRow(int row) const
{
    const FlexGrid &g = *monitorGrid;
    return {rowPath(row), g.TextMatrix(row, fvcol::DataType).trimmed(),
            g.TextMatrix(row, fvcol::BaseTag).trimmed()};
}

int MonitorTagsView::FindRowOfTag(const QString &name) const
{
    for (int r = 1; r < monitorGrid->Rows(); ++r)
        if (rowPath(r) == name)
            return r;
    return 0;
}

void MonitorTagsView::MSFlexGrid1_MouseDown(int /*button*/, int /*shift*/, int x, int y)
{
    txtSearch->hide();
    FlexGrid &g = *monitorGrid;
    const int row = g.MouseRow();
    const int col = g.MouseCol();
    if (row > 0) {
        const int last = g.Rows() - 1;
        if (y >= g.RowPos(last) + g.RowHeight(last)) {
            SkipClick = true; // the empty area under the rows
        } else {
            m_sim.ClickedOnTag = rowPath(row);
            g.setRow(row);
            SkipClick = col == fvcol::DataType || col == fvcol::AliasFor || col == fvcol::BaseTag
                        || col == fvcol::Usage || col == fvcol::Class;
        }
    } else {
        SkipClick = true;
        // The header's column selected from top to bottom.
        g.setRow(0);
        g.setCol(col);
        g.setRowSel(g.Rows() - 1);
        HeaderDown = true;
    }
    PicClicked = currentPictureHit(g, x);
    // The cross reference takes its tag from here.
    m_sim.LadderLine.ClickedOnName2 = rowPath(row);
}

void MonitorTagsView::MSFlexGrid1_DblClick()
{
    if (stepHeaderSort(monitorGrid->Col(), HeaderDown, SortCol, SortOrder))
        SortGrid();
}

void MonitorTagsView::SortGrid()
{
    sortTagRows(*monitorGrid, SortCol, SortOrder, monitorGrid->Rows() - 1);
}

void MonitorTagsView::MSFlexGrid1_MouseUp(int button, int /*shift*/, int /*x*/, int y)
{
    FlexGrid &g = *monitorGrid;
    const int row = g.MouseRow();
    const int col = g.MouseCol();
    g.setRow(row);
    // The row menu belongs to the narrow row-header column: a release
    // there selects the whole row and prepares the menu, the right button
    // pops it up. Elsewhere the cell's own click is left to act; a right
    // click on a tag's cell says where its menu is.
    if (row == 0)
        return;
    if (col != 0) {
        const int last = g.Rows() - 1;
        if (button == 2 && y < g.RowPos(last) + g.RowHeight(last))
            showStatusNote(QStringLiteral("The menu of \"") + rowPath(row)
                           + QStringLiteral("\" opens from the narrow column left of its name: right-click there."));
        return;
    }
    g.setCol(0);
    g.setColSel(g.Cols() - 1);
    prepareRowMenu(row);
    if (button != 2)
        return;
    if (const auto choice = platform::showPopup(toPopupMenu(QStringLiteral("menufv"), menufv), QCursor::pos(), this))
        mnufvRC_Click(choice->index);
}

bool MonitorTagsView::runKey(const QString &key)
{
    const int row = monitorGrid->Row();
    if (row < 1)
        return false;
    prepareRowMenu(row);
    const int index = entryWithKey(menufv, key);
    if (index < 0)
        return false;
    mnufvRC_Click(index);
    return true;
}

bool MonitorTagsView::runRowCommand(int index)
{
    const int row = monitorGrid->Row();
    if (row < 1 || index < 0 || index >= kFvMenuEntries)
        return false;
    prepareRowMenu(row);
    if (!menufv[std::size_t(index)].enabled)
        return false;
    mnufvRC_Click(index);
    return true;
}

bool MonitorTagsView::showsKey(const QString &key)
{
    const int row = monitorGrid->Row();
    if (row < 1)
        return false;
    prepareRowMenu(row);
    return entryWithKey(menufv, key) >= 0;
}

void MonitorTagsView::prepareRowMenu(int row)
{
    prepareFvMenu(menufv, m_sim, menuRow(row));
    menufv[fvmenu::FindAll].enabled = m_windows && m_windows->findAllAvailable();
    menufv[fvmenu::CrossReference].enabled = menufv[fvmenu::GoTo].enabled = m_windows && m_windows->crossRefAvailable();
    // Without the main window's windows there is nothing to open.
    menufv[fvmenu::NewTag].enabled = menufv[fvmenu::Properties].enabled = m_windows != nullptr;
    menufv[fvmenu::EditTag].enabled = m_windows && m_windows->editTagsAvailable();
    const QString &editorCaption = menufv[fvmenu::TrendOrEditor].caption;
    const bool editsType = editorCaption.endsWith(QStringLiteral(" Data Type"));
    const bool editsDefinition = editorCaption.endsWith(QStringLiteral(" Definition"));
    menufv[fvmenu::TrendOrEditor].enabled = menufv[fvmenu::TrendOrEditor].enabled && m_windows
                                            && (editsType         ? m_windows->dataTypeEditorAvailable()
                                                : editsDefinition ? m_windows->definitionEditorAvailable()
                                                                  : m_windows->trendAvailable());
    if (m_windows)
        m_windows->setToggleBitEnabled(menufv[fvmenu::ToggleBit].enabled);
}

void MonitorTagsView::mnufvRC_Click(int index)
{
    const int row = monitorGrid->Row();
    if (row < 1 || index < 0 || index >= kFvMenuEntries || !menufv[std::size_t(index)].enabled)
        return;
    if (index == fvmenu::Filter) {
        // The entry names the row's type but filters nothing itself: the
        // student is told where the types shown are chosen.
        if (m_status) {
            m_status->setStyle(platform::StatusBarStyle::Simple);
            m_status->setSimpleText(menufv[fvmenu::Filter].caption
                                    + QStringLiteral(" is not part of this simulator: click Show beside the scope to "
                                                     "choose the data types the view lists."));
        }
        return;
    }
    ViewHooks hooks(m_sim, *this, m_windows);
    RunFvCommand(m_sim, index, menuRow(row), rowPath(row), hooks);
}

void MonitorTagsView::Showtxt()
{
    FlexGrid &g = *monitorGrid;
    const int col = g.Col();
    if (col != fvcol::Name && col != fvcol::DataType && col != fvcol::Description)
        return;
    const QString cell = g.Text();
    PrevCellText = cell.trimmed();
    QString shown = col == fvcol::Name ? cell.trimmed() : cell;
    if (col == fvcol::Description) {
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(u'\n', QStringLiteral("\r\n"));
    }
    txtSearch->setText(shown);
    // Past the tree picture on a Name cell.
    const int inset = col == fvcol::Name ? 225 : 45;
    const bool replaceable = g.CellBackColor() != 0;
    QPalette palette = txtSearch->palette();
    palette.setColor(QPalette::Base, replaceable ? QColor(255, 255, 255) : QColor(0xC3, 0xC3, 0xC3));
    txtSearch->setPalette(palette);
    txtSearch->setProperty("replaceable", replaceable);
    txtSearch->move(monitorGrid->x() + px(g.CellLeft() + inset), monitorGrid->y() + px(g.CellTop() + 15));
    txtSearch->resize(px(g.CellWidth() - inset), px(210));
    txtSearch->show();
    txtSearch->raise();
}

ReplaceOutcome MonitorTagsView::ReplaceWith()
{
    FlexGrid &g = *monitorGrid;
    if (g.Col() != fvcol::Description || txtSearch->text().trimmed().isEmpty())
        return ReplaceOutcome::Refused;
    const int row = g.Row();
    const QString text = g.Text();
    txtDescription->setPlainText(text);
    const QString tag = rowPath(row);
    if (const EditMessage refused = DescriptionRefusal(m_sim, m_sim.ProgTagsVisible, tag); !refused.isEmpty()) {
        report(refused);
        return ReplaceOutcome::Refused;
    }
    const platform::db::Status stored = SetDescriptionInDB(m_sim.conn, m_sim.ProgTagsVisible, tag, text);
    if (!stored.ok) {
        report(databaseFailure(stored));
        return ReplaceOutcome::Refused;
    }
    return ReplaceOutcome::Accepted;
}

void MonitorTagsView::txtSearch_Click() { txtSearch->hide(); }

} // namespace varnholt
