#include "simulator/process/windows/trendwindow/newtrendpages.h"

#include "platform/controls/spinarrows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/textbox.h"
#include "platform/gfx/fonts.h"
#include "platform/units.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/windows/tagpickerwindow/pickergrid.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/process/trends/trendtables.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace varnholt {

namespace {

using platform::kTwipsPerPixel;

// Both pages keep their size: a title with its close box only, no minimise
// or maximise button.
constexpr Qt::WindowFlags kPageFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QPushButton *pageButton(QWidget *parent, const QString &caption, int left, int top)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(twips(left, top, 1125, 345));
    b->setAutoDefault(false);
    return b;
}

QLabel *pageLabel(QWidget *parent, const QString &caption, int left, int top)
{
    auto *l = new QLabel(caption, parent);
    l->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    l->adjustSize();
    return l;
}

void failure(QWidget *owner, const QString &text)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.buttons = platform::MsgButtons::OK;
    box.icon = platform::MsgIcon::Question;
    box.owner = owner;
    (void)platform::dialogs().messageBox(box);
}

// The tag grid's Name column is nearly as wide as the grid: showing a
// picked name cell in full would scroll the controller icons out of view.
// The icon and name columns are shown from the grid's left edge; the
// other columns still scroll into view when they become current.
class TagTreeView : public QTableView {
public:
    using QTableView::QTableView;
    void scrollTo(const QModelIndex &index, ScrollHint hint) override
    {
        if (!index.isValid() || index.column() > tagpicker::pickcol::Name) {
            QTableView::scrollTo(index, hint);
            return;
        }
        QTableView::scrollTo(index, hint); // the rows as usual
        horizontalScrollBar()->setValue(0);
    }
};

} // namespace

frmNewTr::frmNewTr(Simulator &sim, QWidget *owner)
    : QDialog(owner, kPageFlags), m_sim(sim)
{
    setObjectName(QStringLiteral("frmNewTr"));
    setWindowTitle(QStringLiteral("New Trend - General"));
    // The client area holds the button row (6000 + 345 twips) with a margin.
    setFixedSize(6675 / kTwipsPerPixel - 8, 6345 / kTwipsPerPixel + 10);
    setFont(platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), 8.0, 400, false}, 96));
    pageLabel(this, QStringLiteral("Name:"), 300, 405);
    txtName = new QLineEdit(this);
    txtName->setGeometry(twips(1500, 345, 2910, 360));
    pageLabel(this, QStringLiteral("Description:"), 300, 900);
    txtDesc = new platform::TextBox(this);
    txtDesc->setGeometry(twips(1500, 870, 2910, 690));
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDesc->setTabChangesFocus(true);
    lblSamp = pageLabel(this, QStringLiteral("Sample Period:"), 300, 1770);
    txtMajor = new QLineEdit(QStringLiteral("100"), this);
    txtMajor->setGeometry(twips(1500, 1695, 1485, 330));
    VScroll2 = new platform::SpinArrows(this);
    VScroll2->setGeometry(twips(2700, 1725, 255, 255));
    VScroll2->setSpinRange(1, kPeriodBoxMax);
    VScroll2->setSpinValue(100);
    VScroll2->raise();
    cmbMilli = new QComboBox(this);
    cmbMilli->setGeometry(twips(3075, 1710, 1335, 315));
    for (const QString &unit : kPeriodUnits)
        cmbMilli->addItem(unit);
    // The screen font may be wider than the one the page was laid out for:
    // the unit list grows to the right until every unit reads whole.
    cmbMilli->resize(std::max(cmbMilli->width(), cmbMilli->sizeHint().width()), cmbMilli->height());
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(twips(150, 5760, 6300, 30));
    cmdCxl = pageButton(this, QStringLiteral("Cancel"), 375, 6000);
    cmdBack = pageButton(this, QStringLiteral("< Back"), 1665, 6000);
    cmdBack->setEnabled(false);
    cmdNext = pageButton(this, QStringLiteral("Next >"), 2775, 6000);
    cmdFinish = pageButton(this, QStringLiteral("Finish"), 4050, 6000);
    cmdHelp = pageButton(this, QStringLiteral("Help"), 5340, 6000);
    txtMajor->installEventFilter(this);

    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFinish, &QPushButton::clicked, this, &frmNewTr::FinishClick);
    connect(cmdNext, &QPushButton::clicked, this, &frmNewTr::NextClick);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { platform::dialogs().showHelp(kNewTrendHelpFile, kNewTrendGeneralTopic, 0); });
    VScroll2->onSpin([this](int v) {
        txtMajor->setText(QString::number(v));
        txtMajor->setCursorPosition(int(txtMajor->text().size()));
        if (txtMajor->isVisible())
            txtMajor->setFocus();
    });
    connect(txtMajor, &QLineEdit::editingFinished, this, &frmNewTr::leavePeriodBox);
}

void frmNewTr::prepareRename(const QString &quickName)
{
    for (QWidget *w : {static_cast<QWidget *>(cmbMilli), static_cast<QWidget *>(VScroll2),
                       static_cast<QWidget *>(lblSamp), static_cast<QWidget *>(txtMajor)})
        w->hide();
    cmdNext->setEnabled(false);
    Renaming = true;
    m_quickName = quickName;
}

NewTrendGeneral frmNewTr::page() const
{
    return NewTrendGeneral{txtName->text(), txtDesc->toPlainText(), txtMajor->text(), cmbMilli->currentText()};
}

void frmNewTr::leavePeriodBox()
{
    const std::optional<QString> note = periodBoxNote(txtMajor->text());
    const int v = periodBoxValue(txtMajor->text());
    VScroll2->setSpinValue(v);
    txtMajor->setText(QString::number(v));
    txtMajor->deselect();
    if (!note)
        return;
    // Said once the box shows the number it keeps; leaving again finds it
    // within the limits.
    platform::MessageBoxRequest box;
    box.text = *note;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = this;
    (void)platform::dialogs().messageBox(box);
}

bool frmNewTr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtMajor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            txtMajor->setText(periodBoxStep(txtMajor->text(), key->key() == Qt::Key_Up ? 1 : -1));
            return true;
        }
        const QString typed = key->text();
        // Digits and Backspace are typed; every other character is dropped.
        if (!typed.isEmpty() && typed[0].isPrint() && !periodBoxAccepts(typed[0]))
            return true;
    }
    if (watched == txtMajor && event->type() == QEvent::FocusIn)
        txtMajor->setCursorPosition(int(txtMajor->text().size()));
    return QDialog::eventFilter(watched, event);
}

void frmNewTr::FinishClick()
{
    leavePeriodBox();
    const QString name = txtName->text().trimmed();
    if (const auto problem = newTrendProblem(m_sim, name)) {
        failure(this, newTrendFailure(name, *problem));
        txtName->setFocus();
        return;
    }
    if (Renaming)
        renameQuickTrend(m_sim, m_quickName, name);
    else
        CreateTrend(m_sim, page());
    finished = name;
    accept();
}

void frmNewTr::NextClick()
{
    leavePeriodBox();
    // The page closes as Next; the wizard shows the tag page and, on its
    // Back, this page again. A page hidden inside its own modal loop would
    // end that loop and leave its modal state behind on the main window.
    done(Next);
}

void frmNewTr::done(int result)
{
    // Leaving the page in any way ends rename mode.
    Renaming = false;
    QDialog::done(result);
}

frmNewT2::frmNewT2(Simulator &sim, QWidget *owner)
    : QDialog(owner, kPageFlags), m_sim(sim), m_tree(sim.conn)
{
    setObjectName(QStringLiteral("frmNewT2"));
    setWindowTitle(QStringLiteral("New Trend - Add/Configure Tags"));
    setFixedSize(6870 / kTwipsPerPixel - 8, 7185 / kTwipsPerPixel + 10);
    setFont(platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), 9.0, 400, false}, 96));
    lblScope = pageLabel(this, QStringLiteral("Scope:"), 240, 120);
    ImageCombo1 = new QComboBox(this);
    ImageCombo1->setGeometry(twips(240, 480, 3945, 360));
    MSFlexGrid1 = new TagTreeView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(twips(240, 1440, 6360, 2295));
    m_model = new PickerGridModel(m_tree, this);
    (void)setUpPickerGrid(*MSFlexGrid1, *m_model, tagpicker::trendTagGrid());
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);
    MSFlexGrid1->horizontalHeader()->viewport()->installEventFilter(this);
    cmdAdd = pageButton(this, QStringLiteral("&Add"), 2760, 3840);
    cmdAdd->setEnabled(false);
    lstTags = new QListWidget(this);
    lstTags->setGeometry(twips(240, 4440, 6375, 1410));
    cmdRemove = pageButton(this, QStringLiteral("&Remove"), 2760, 6000);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(twips(150, 6600, 6550, 30));
    cmdCxlNew = pageButton(this, QStringLiteral("Cancel"), 360, 6840);
    cmdBack = pageButton(this, QStringLiteral("< Back"), 1680, 6840);
    cmdNext = pageButton(this, QStringLiteral("Next >"), 2880, 6840);
    cmdNext->setEnabled(false);
    cmdFinish = pageButton(this, QStringLiteral("Finish"), 4200, 6840);
    cmdOK = pageButton(this, QStringLiteral("OK"), 2880, 6840);
    cmdCxlAdd = pageButton(this, QStringLiteral("Cancel"), 4200, 6840);
    cmdHelp = pageButton(this, QStringLiteral("Help"), 5520, 6840);

    connect(ImageCombo1, &QComboBox::currentIndexChanged, this, [this] {
        // Another scope: the grid starts over on the heading row.
        m_tree.setQuery(tagPageQuery(m_sim, ImageCombo1->currentIndex()));
        m_tree.setCurrentRow(0);
        FillTagGrid();
    });
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_tree.setCurrentRow(current.isValid() ? current.row() + 1 : 0); });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { doubleClickRow(index.row() + 1); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmNewT2::AddClick);
    connect(cmdRemove, &QPushButton::clicked, this, &frmNewT2::RemoveClick);
    connect(cmdFinish, &QPushButton::clicked, this, &frmNewT2::FinishClick);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewT2::OKClick);
    connect(cmdCxlNew, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCxlAdd, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBack, &QPushButton::clicked, this, [this] { done(Back); });
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { platform::dialogs().showHelp(kNewTrendHelpFile, kNewTrendTagsTopic, 0); });
}

void frmNewT2::setWizardMode(const QString &trendName, const frmNewTr *general)
{
    TrendName = trendName;
    m_configuring = false;
    m_general = general;
    // The wizard's pages share one caption; Add/Configure Tags names its trend.
    setWindowTitle(QStringLiteral("New Trend - General"));
    for (QPushButton *b : {cmdCxlNew, cmdBack, cmdNext, cmdFinish})
        b->show();
    cmdOK->hide();
    cmdCxlAdd->hide();
}

void frmNewT2::setAddConfigureMode(const QString &trendName, const std::optional<QStringList> &given)
{
    TrendName = trendName;
    m_configuring = true;
    setWindowTitle(QStringLiteral("Add/Configure Tags - ") + trendName);
    for (QPushButton *b : {cmdCxlNew, cmdBack, cmdNext, cmdFinish})
        b->hide();
    cmdOK->show();
    cmdCxlAdd->show();
    QStringList listed = given.value_or(QStringList());
    if (const TrendRow *rec = given ? nullptr : TrendTables(m_sim).record(trendName))
        for (int s = 0; s < trendfield::Pens; ++s)
            if (const QString &tag = (*rec)[trendfield::penTag(s)]; !tag.isEmpty())
                listed << tag;
    pens.setEntries(listed);
    showList();
}

void frmNewT2::LoadMSFG()
{
    const QSignalBlocker block(ImageCombo1);
    ImageCombo1->clear();
    ImageCombo1->addItems(tagPageScopes(m_sim));
    ImageCombo1->setCurrentIndex(0);
    m_tree.setQuery(tagPageQuery(m_sim, 0));
    m_tree.setCurrentRow(0);
    m_tree.activate();
    FillTagGrid();
}

void frmNewT2::FillTagGrid()
{
    // A failed query leaves the rows shown before.
    if (m_tree.FillTagGrid().ok)
        showRows();
    cmdAdd->setEnabled(false);
}

void frmNewT2::showRows()
{
    const int current = m_tree.currentRow();
    {
        const QSignalBlocker block(MSFlexGrid1->selectionModel());
        m_model->reset();
        if (current > 0)
            MSFlexGrid1->setCurrentIndex(m_model->index(current - 1, tagpicker::pickcol::Name));
    }
    m_tree.setCurrentRow(current);
}

void frmNewT2::pickRow(int row)
{
    m_tree.setCurrentRow(row);
    if (row > 0) {
        const QSignalBlocker block(MSFlexGrid1->selectionModel());
        MSFlexGrid1->setCurrentIndex(m_model->index(row - 1, tagpicker::pickcol::Name));
    }
    // The view hears nothing of a change made with its signals blocked: the
    // row picked before would stay drawn selected beside the new one.
    MSFlexGrid1->viewport()->update();
    const tagpicker::PickerRow *r = m_tree.rowAt(row);
    if (!r || !quickTrendType(r->dataType.trimmed())) {
        cmdAdd->setEnabled(false);
        return;
    }
    CandidateTag = rowPenTag(m_sim, *r);
    cmdAdd->setEnabled(!pens.listed(CandidateTag));
}

void frmNewT2::headerPressed()
{
    // The heading row current, the selection from it down to the last row;
    // no row is toggled and no candidate stays.
    {
        const QSignalBlocker block(MSFlexGrid1->selectionModel());
        MSFlexGrid1->selectionModel()->clearCurrentIndex();
        if (m_model->rowCount() > 0)
            MSFlexGrid1->selectionModel()->select(
                QItemSelection(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1)),
                QItemSelectionModel::ClearAndSelect);
        else
            MSFlexGrid1->selectionModel()->clearSelection();
    }
    MSFlexGrid1->viewport()->update();
    pickRow(0);
}

void frmNewT2::toggleRow(int row)
{
    m_tree.setCurrentRow(row);
    if (m_tree.toggleCurrent().ok) {
        showRows();
        showToggleNote(*MSFlexGrid1, m_tree);
    }
}

void frmNewT2::doubleClickRow(int row)
{
    const tagpicker::PickerRow *r = m_tree.rowAt(row);
    if (!r)
        return;
    const tagpicker::PickerRow picked = *r;
    // Every tag view shows its rows collapsed again; this grid shows it at
    // its next refill.
    (void)tagpicker::CloseOpenRecsets(m_sim.conn);
    if (pens.add(rowPenTag(m_sim, picked), picked.dataType, true) != TrendPenList::Add::Added)
        return;
    showList();
    lstTags->setFocus();
    lstTags->setCurrentRow(lstTags->count() - 1);
    cmdAdd->setEnabled(false);
}

void frmNewT2::addRow(int row, bool limitFirst)
{
    const tagpicker::PickerRow *r = m_tree.rowAt(row);
    if (!r)
        return;
    if (pens.add(rowPenTag(m_sim, *r), r->dataType, limitFirst) != TrendPenList::Add::Added)
        return;
    showList();
    lstTags->setFocus();
    lstTags->setCurrentRow(lstTags->count() - 1);
    cmdAdd->setEnabled(false);
}

void frmNewT2::AddClick()
{
    addRow(m_tree.currentRow(), false);
}

void frmNewT2::RemoveClick()
{
    const QListWidgetItem *item = lstTags->currentItem();
    if (!item)
        return;
    const QString tag = item->text().trimmed();
    if (tag.isEmpty())
        return;
    // Add/Configure Tags takes the pen out of the trend at once; Cancel does
    // not bring it back. The wizard's trend does not exist yet: a trend
    // already of the typed name is another one, which keeps its pens.
    if (m_configuring) {
        TrendTables(m_sim).DeletePen(tag, TrendName);
        m_sim.FileChgd = true;
        if (onRemove)
            onRemove(tag);
    }
    pens.remove(tag);
    showList();
    if (m_tree.currentRow() > 0)
        pickRow(m_tree.currentRow());
}

bool frmNewT2::gridKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true; // nothing, and no default button either
    case Qt::Key_Up:
    case Qt::Key_Down:
        (void)m_tree.UndoExpansion();
        return false; // the grid moves its current row; the rows are not queried again
    case Qt::Key_Escape:
        (void)m_tree.UndoExpansion();
        reject();
        return true;
    case Qt::Key_Space:
        toggleRow(m_tree.currentRow());
        return true;
    default:
        return false;
    }
}

bool frmNewT2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid1 && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent *>(event)->key());
    if (watched == MSFlexGrid1->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        headerPressed();
        return true;
    }
    if (watched == MSFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = MSFlexGrid1->indexAt(at);
        if (!index.isValid())
            return false;
        pickRow(index.row() + 1);
        if (pressHitsExpander(*MSFlexGrid1, at)) {
            toggleRow(index.row() + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNewT2::showList()
{
    lstTags->clear();
    lstTags->addItems(pens.entries());
}

void frmNewT2::FinishClick()
{
    const NewTrendGeneral general = m_general ? m_general->page() : NewTrendGeneral{};
    if (const auto problem = finishNewTrend(m_sim, TrendName, general, pens)) {
        failure(this, *problem);
        return;
    }
    TrendName = TrendName.trimmed();
    accept();
}

void frmNewT2::OKClick()
{
    if (onOK)
        onOK(pens.entries());
    else
        applyTrendPens(m_sim, TrendName, pens);
    accept();
}

void showNewTrendWizard(Simulator &sim, QWidget *owner, const NewTrendHooks &hooks)
{
    frmNewTr page(sim, owner);
    // One page on the screen at a time, each in its own modal loop: the
    // General page's entries stay in it while the tag page is shown.
    bool tagPageShown = false;
    for (;;) {
        const int result = platform::dialogs().runModal(page);
        if (result != frmNewTr::Next)
            break;
        tagPageShown = true;
        // Back shows the page where the student left it.
        const QPoint at = page.frameGeometry().topLeft();
        frmNewT2 tags(sim, owner);
        tags.setWizardMode(page.txtName->text().trimmed(), &page);
        tags.LoadMSFG();
        const int tagResult = platform::dialogs().runModal(tags);
        if (tagResult == frmNewT2::Back) {
            page.move(at);
            continue;
        }
        if (tagResult == QDialog::Accepted)
            page.finished = tags.TrendName;
        break;
    }
    if (!page.finished.isEmpty() && hooks.openTrend)
        hooks.openTrend(page.finished);
    // The tag page may have opened rows of the tag tree that the tag views
    // share, so its closing refills; the General page closed by Cancel or
    // Escape changed nothing, and a refill would scroll the organizer to its
    // top and pick its first node.
    if (hooks.refillOrganizer && (tagPageShown || !page.finished.isEmpty()))
        hooks.refillOrganizer();
}

QString saveQuickTrendAs(Simulator &sim, QWidget *owner, const QString &quickName)
{
    frmNewTr page(sim, owner);
    page.prepareRename(quickName);
    if (platform::dialogs().runModal(page) != QDialog::Accepted)
        return QString();
    return page.finished;
}

bool configureTrendTags(Simulator &sim, QWidget *owner, const QString &trendName)
{
    if (!TrendTables(sim).record(trendName))
        return false;
    frmNewT2 tags(sim, owner);
    tags.setAddConfigureMode(trendName);
    tags.LoadMSFG();
    return platform::dialogs().runModal(tags) == QDialog::Accepted;
}

} // namespace varnholt
