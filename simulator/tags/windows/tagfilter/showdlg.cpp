/*
 * Lets the user choose the data types the tag grid shows, on a private model that reaches the
 * simulator only through OK. A click in the tree goes to the model, which works out the marks, and
 * the tree then sets its boxes and pictures from it. Items and model nodes are matched by one
 * index, stored in the item and used as the position in m_items. A flag is up while the tree
 * writes its own rows, so those writes are not taken for clicks. The model must be filled before
 * it is bound to the tree.
 */
#include "simulator/tags/windows/tagfilter/showdlg.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/wheelhook.h"
#include "simulator/state/simulator.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace varnholt {

using platform::formlayout::place;
using platform::formlayout::twips;

namespace {

constexpr int kPictureSize = 11;
// The item data role that holds the node index, which leads from a clicked item back to the model;
// m_items leads the other way.
constexpr int kRoleNode = Qt::UserRole + 1;

// A null item gives -1, which the slots turn away. An item whose role is not written yet reads as
// 0, the index of a real node.
int nodeOf(const QTreeWidgetItem *item) { return item ? item->data(0, kRoleNode).toInt() : -1; }

} // namespace

// The pictures build on one another: Def stops at the frame, All gets cross and tick, and another
// value gets the cross alone.
QPixmap categoryPicture(CategoryPicture picture)
{
    QImage img(kPictureSize, kPictureSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    // An outline drawn with a one-pixel pen reaches one pixel past the given size, so 10 from
    // pixel 0 ends on pixel 10, the last of 11.
    p.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
    if (picture != CategoryPicture::Def) {
        // The small cross in the upper left corner.
        p.drawLine(2, 2, 5, 5);
        p.drawLine(2, 5, 5, 2);
    }
    if (picture == CategoryPicture::All) {
        p.drawLine(3, 7, 4, 8);
        p.drawLine(4, 8, 8, 4);
        p.drawLine(4, 7, 8, 3);
    }
    // Drawing must be finished before the image is read for the pixmap.
    p.end();
    return QPixmap::fromImage(img);
}

DataTypeTree::DataTypeTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // This rules out selected rows, but Qt still keeps a current row, which can show as
    // highlighted; the mouse and focus handlers clear that one.
    setSelectionMode(QAbstractItemView::NoSelection);
    setRootIsDecorated(true);
    setIconSize(QSize(kPictureSize, kPictureSize));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // itemChanged reports a change of text, icon or flags as well as a tick, whether the user or
    // the program made it, so checkClick has to sort them out.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) { checkClick(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { expanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { expanded(item, false); });
}

// The area is 11 + 6 = 17 pixels wide and as high as the row, so a press just above or below the
// picture counts too.
QRect DataTypeTree::pictureRect(QTreeWidgetItem *item) const
{
    const QRect row = visualItemRect(item);
    // The picture is drawn first in the row, after the style's small margin.
    return QRect(row.left(), row.top(), iconSize().width() + 6, row.height());
}

void DataTypeTree::mousePressEvent(QMouseEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    // Categories are the rows without a parent. A press on their picture is used up here, so the
    // base class does not treat it as a press on the row as well. Until bind has run there is no
    // model, and presses go to the base class.
    if (m_model && item && !item->parent() && pictureRect(item).contains(event->position().toPoint())) {
        pictureClick(m_model->categoryOfNode(nodeOf(item)));
        event->accept();
        return;
    }
    // The base class makes the pressed row current, so clearing it has to come afterwards.
    QTreeWidget::mousePressEvent(event);
    setCurrentItem(nullptr);
}

// Qt changes a tick box on the release, so checkClick can run inside the base call; the current
// row is cleared once that is over.
void DataTypeTree::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    setCurrentItem(nullptr);
}

void DataTypeTree::focusInEvent(QFocusEvent *event)
{
    // Taking the focus would make the first row current, and so highlighted.
    QTreeWidget::focusInEvent(event);
    setCurrentItem(nullptr);
}

// The tree keeps a pointer without owning the model, which must live as long as the tree works on
// it. clear() deletes the old items, so the pointers in m_items have to go with them.
void DataTypeTree::bind(TagFilterModel &model)
{
    m_model = &model;
    // The setters below fire itemChanged, the first of them before the item knows its node.
    // Without the flag, checkClick would act on half-built rows.
    m_fakeClick = true;
    clear();
    m_items.clear();
    for (int n = 0; n < model.nodeCount(); ++n) {
        const FilterNode &node = model.nodes()[std::size_t(n)];
        // A type hangs under the item at its category's Start index, so the model must list a
        // category ahead of its types; otherwise that index is not in m_items yet.
        QTreeWidgetItem *item = node.isCategory
            ? new QTreeWidgetItem(this)
            : new QTreeWidgetItem(m_items[std::size_t(model.category(node.category).Start)]);
        item->setText(0, node.text);
        item->setData(0, kRoleNode, n);
        if (!node.isCategory)
            item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsSelectable);
        m_items.push_back(item);
    }
    m_fakeClick = false;
    showMarks();
}

// Goes over all nodes, since one click can alter more than the row it fell on. The flag is false
// at the end whatever it was before, so a call in the middle of another guarded stretch would end
// that guard early.
void DataTypeTree::showMarks()
{
    if (!m_model)
        return;
    m_fakeClick = true;
    for (int n = 0; n < m_model->nodeCount(); ++n) {
        QTreeWidgetItem *item = m_items[std::size_t(n)];
        const FilterNode &node = m_model->nodes()[std::size_t(n)];
        if (node.isCategory)
            item->setIcon(0, categoryPicture(m_model->category(node.category).Picture));
        else
            item->setCheckState(0, m_model->NodeChecked(n) ? Qt::Checked : Qt::Unchecked);
    }
    m_fakeClick = false;
}

void DataTypeTree::pictureClick(FilterCategory category)
{
    if (!m_model)
        return;
    // Read before the model acts, because the click may change the picture and the signal tells
    // which one was clicked. The signal goes out last, when model and tree agree again.
    const bool allPicture = m_model->category(category).Picture == CategoryPicture::All;
    m_model->pictureClick(category);
    showMarks();
    setCurrentItem(nullptr);
    emit marksChanged(allPicture);
}

void DataTypeTree::checkClick(QTreeWidgetItem *item)
{
    const int node = nodeOf(item);
    // Turned away are the tree's own writes, items without a node, and category rows, whose icon
    // changes come by the same signal. The model takes ticks by row and not by node, hence
    // rowOfNode below.
    if (!m_model || m_fakeClick || node < 0 || m_model->nodes()[std::size_t(node)].isCategory)
        return;
    m_model->checkClick(m_model->rowOfNode(node), item->checkState(0) == Qt::Checked);
    showMarks();
    emit marksChanged(false);
}

void DataTypeTree::expanded(QTreeWidgetItem *item, bool open)
{
    // Opening or closing alters no mark, so nothing is redrawn and no signal is sent.
    const int node = nodeOf(item);
    if (m_model && node >= 0)
        m_model->setExpanded(m_model->categoryOfNode(node), open);
}

Showdlg::Showdlg(Simulator &sim, TagFilterHost &host, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sim(sim), m_host(host)
{
    setObjectName(QStringLiteral("Showdlg"));
    setWindowTitle(QStringLiteral("Define Tag Filter"));
    // Sizes are in twips, 1440 to the inch: at 96 dots per inch this is 403 by 425 pixels.
    setFixedSize(twips(0, 0, 6045, 6375).size());
    platform::formlayout::useFormFont(*this);

    place(new QLabel(QStringLiteral("Filter On:"), this), twips(120, 120, 1215, 255), QStringLiteral("lblFilterOn"));
    cmbFilter = place(new QComboBox(this), twips(120, 480, 4215, 315), QStringLiteral("cmbFilter"));
    // A list position is cast to FilterOn and back, so the items must stand in the order of its
    // values, counted from 0.
    cmbFilter->addItems(filterOnItems());
    place(new QLabel(QStringLiteral("Include Data Types:"), this), twips(120, 1080, 1935, 255),
          QStringLiteral("lblInclude"));
    // The tree scrolls itself: it takes the pane's place.
    TreeView1 = place(new DataTypeTree(this), twips(90, 1440, 4110, 4695), QStringLiteral("TreeView1"));
    OKButton = place(new QPushButton(QStringLiteral("&OK"), this), twips(4680, 120, 1215, 375),
                     QStringLiteral("OKButton"));
    CancelButton = place(new QPushButton(QStringLiteral("&Cancel"), this), twips(4680, 600, 1215, 375),
                         QStringLiteral("CancelButton"));
    cmdClear = place(new QPushButton(QStringLiteral("Clear Filter"), this), twips(4680, 1440, 1215, 375),
                     QStringLiteral("cmdClear"));
    cmdHelp = place(new QPushButton(QStringLiteral("&Help"), this), twips(4680, 5760, 1215, 375),
                    QStringLiteral("cmdHelp"));
    OKButton->setDefault(true);
    // In a QDialog an auto-default button takes over Enter while it has the focus; with that off,
    // Enter there stays with OK.
    for (QPushButton *b : {CancelButton, cmdClear, cmdHelp})
        b->setAutoDefault(false);

    // The pane as the filter in force leaves it: its types marked; the
    // Filter On list on "<all>".
    m_model.FillDataTypeTree(sim.Types, sim.ShowFilter);
    // bind walks the node list once, so the model must be filled by now.
    TreeView1->bind(m_model);
    cmbFilter->setCurrentIndex(int(m_model.filterOn()));
    cmdClear->setEnabled(m_model.clearEnabled());

    // activated fires for a choice by the user and not for setCurrentIndex, so showing the model's
    // value is not reported back to it.
    connect(cmbFilter, &QComboBox::activated, this, [this](int index) { cmbFilter_Click(index); });
    connect(TreeView1, &DataTypeTree::marksChanged, this, [this] { cmdClear->setEnabled(m_model.clearEnabled()); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

void Showdlg::cmbFilter_Click(int index) { m_model.setFilterOn(FilterOn(index)); }

// showMarks sends no marksChanged, so the button's state has to be set here.
void Showdlg::cmdClear_Click()
{
    m_model.clearFilter();
    TreeView1->showMarks();
    cmdClear->setEnabled(false);
}

void Showdlg::OKButton_Click()
{
    // Stored before the grid is rebuilt, which would otherwise still work with the old filter.
    m_sim.ShowFilter = m_model.result();
    m_host.showFilterSummary(m_model.summary());
    m_host.refreshVisibleTagGrid();
    accept();
}

void Showdlg::cmdHelp_Click()
{
    platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kTagFilter.page, 0);
}

void Showdlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_sim.EnableScrollMouse)
        platform::hookMouseWheel(*this);
    // The tree's focusInEvent then clears the row that Qt makes current.
    TreeView1->setFocus();
}

void Showdlg::done(int result)
{
    // The hook stays until the window goes (it is the window's own child):
    // a second showing finds it in place.
    QDialog::done(result);
}

// The window and its model live for this call alone, so marks made before a Cancel vanish with
// them.
bool ShowTagFilter(Simulator &sim, TagFilterHost &host, QWidget *owner)
{
    Showdlg window(sim, host, owner);
    return platform::dialogs().runModal(window) == QDialog::Accepted;
}

} // namespace varnholt
