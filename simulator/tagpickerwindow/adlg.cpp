/*
 * Shows the rows of a PickerTree in a frameless popup grid and hands the path of the picked row to
 * the caller's receiver. The grid only displays: clicks, keys and selection changes are turned
 * into a current row of the tree, which expands, collapses or picks it. After a successful rebuild
 * or toggle the model is reset and the selection restored from the tree. How the popup is left is
 * kept in m_leave, which decides whether closing also collapses the rows.
 */
#include "simulator/tagpickerwindow/adlg.h"

#include "platform/images/images.h"
#include "simulator/state/simulator.h"
#include "simulator/tagpicker/placement.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace varnholt {

using namespace tagpicker;

namespace {

// 1440 twips make an inch, taken as 96 pixels whatever the screen. The division truncates: 1500
// twips give 100 pixels, 1000 give 66.
int twipsToPixels(int twips) { return twips * 96 / 1440; }

// Indexed by column number, so the order must follow pickcol and there must be at least
// pickcol::Count entries.
const QStringList &headings()
{
    static const QStringList h{QString(),
                               QStringLiteral("Name"),
                               QStringLiteral("Clicked0"),
                               QStringLiteral("hasTags0"),
                               QStringLiteral("Name0"),
                               QStringLiteral("Style"),
                               QStringLiteral("Data Type"),
                               QStringLiteral("Description"),
                               QStringLiteral("ProgName0")};
    return h;
}

// A role of its own keeps the picture's name away from the standard roles, which the base delegate
// would draw by itself.
constexpr int kPictureRole = Qt::UserRole + 1;

// The Name cell: the expander picture at the cell's left edge, the indented
// text drawn over the same edge (its blanks step past the picture).
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base paints background, selection and text first; drawn earlier, the picture would
        // be covered.
        QStyledItemDelegate::paint(p, option, index);
        const QPixmap pic = platform::images::picturePixmap(index.data(kPictureRole).toString());
        if (!pic.isNull())
            p->drawPixmap(option.rect.left(), option.rect.top() + (option.rect.height() - pic.height()) / 2, pic);
    }
};

} // namespace

// The picker's rows as the grid shows them; reset after every rebuild.
class PickerGridModel : public QAbstractTableModel {
public:
    explicit PickerGridModel(const PickerTree &tree, QObject *parent) : QAbstractTableModel(parent), m_tree(tree) {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_tree.rows().size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : pickcol::Count; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < pickcol::Count)
            return headings()[section];
        return {};
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Grid rows count from 0, tree rows from 1: grid row 0 is tree row 1. The same shift is
        // made wherever the two meet.
        const PickerRow *row = m_tree.rowAt(index.row() + 1);
        if (!row)
            return {};
        if (role == Qt::DecorationRole && index.column() == pickcol::Mark && row->scope == kControllerScope)
            return platform::images::picturePixmap(QStringLiteral("COMP001"));
        if (role == kPictureRole && index.column() == pickcol::Name)
            return nameCell(*row).picture;
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case pickcol::Name: return nameCell(*row).text();
        case pickcol::Clicked: return row->clicked;
        case pickcol::HasTags: return row->hasTags;
        case pickcol::SortKey: return row->sortKey;
        case pickcol::Style: return row->style;
        case pickcol::DataType: return row->dataType;
        case pickcol::Description: return row->description;
        case pickcol::Scope: return row->scope;
        default: return {};
        }
    }
    // The tree has already changed its rows by now, so the pair has nothing between it. It makes
    // the view read everything again and drop its current index, which fill() then restores.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const PickerTree &m_tree;
};

adlg::adlg(platform::db::Database &db, PickerOpen open, QWidget *owner)
    : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint), m_db(db), m_open(std::move(open)), m_tree(db)
{
    setObjectName(QStringLiteral("adlg"));
    // Closing also deletes the window, so a pointer from openAdlg must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    m_tree.setQuery(m_open.query);
    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_model = new PickerGridModel(m_tree, this);
    MSFlexGrid1->setModel(m_model);
    MSFlexGrid1->setItemDelegateForColumn(pickcol::Name, new NameDelegate(MSFlexGrid1));
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(16);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setShowGrid(true);
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->horizontalHeader()->setHighlightSections(false);
    const auto &widths = aliasPickerGrid().widthsTwips;
    int total = 0;
    for (int c = 0; c < pickcol::Count; ++c) {
        // A width of 0 marks a column that is carried in the model but not shown.
        MSFlexGrid1->setColumnHidden(c, widths[std::size_t(c)] == 0);
        MSFlexGrid1->setColumnWidth(c, twipsToPixels(widths[std::size_t(c)]));
        total += twipsToPixels(widths[std::size_t(c)]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(MSFlexGrid1);
    resize(total + 22, 260);
    // Keys arrive at the grid itself but mouse presses at its viewport, so both need the filter.
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);
    // setModel() creates the selection model, so this connection has to come after it. No current
    // row is passed to the tree as 0.
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                m_tree.setCurrentRow(current.isValid() ? current.row() + 1 : 0);
                moved();
            });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        m_tree.setCurrentRow(index.row() + 1);
        pick();
    });
}

adlg::~adlg() = default;

void adlg::fill()
{
    const int current = m_tree.currentRow();
    {
        // Without the blocker, restoring the selection would run the currentRowChanged handler and
        // report a move to the caller that nobody made.
        const QSignalBlocker block(MSFlexGrid1->selectionModel());
        m_model->reset();
        if (current > 0)
            MSFlexGrid1->setCurrentIndex(m_model->index(current - 1, pickcol::Name));
    }
    m_tree.setCurrentRow(current);
}

void adlg::MSFlexGrid1_Click()
{
    // A failed query leaves the rows shown before; nothing is pickable that
    // was not listed.
    if (m_tree.rebuild().ok)
        fill();
}

void adlg::toggleCurrent()
{
    if (m_tree.toggleCurrent().ok)
        fill();
}

// Tells the caller which path the selection stands on, while the picker stays open. A row without
// a path reports nothing.
void adlg::moved()
{
    if (!m_open.onMove || !m_open.receiverGuard)
        return;
    if (const auto path = m_tree.currentPath())
        m_open.onMove(*path);
}

// The receiver gets the path before the window closes. The window closes even when the row yields
// no path or the receiver's guard no longer holds.
void adlg::pick()
{
    const PickerTree::Pick p = m_tree.pick();
    if (p.path && m_open.receiver && m_open.receiverGuard)
        m_open.receiver(*p.path);
    m_leave = Leave::Kept; // already cleared
    close();
}

// Closes without collapsing the rows, because closeEvent() does that for LostFocus only.
void adlg::closeFromOutside()
{
    m_leave = Leave::Kept;
    close();
}

// The rows must be built before the preselected path can be looked up among them.
void adlg::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    m_tree.activate();
    MSFlexGrid1_Click();
    const int row = m_tree.findRow(m_open.preselect);
    if (row > 0) {
        // Set directly as well, since currentRowChanged stays silent when the grid already stands
        // on this row.
        m_tree.setCurrentRow(row);
        MSFlexGrid1->setCurrentIndex(m_model->index(row - 1, pickcol::Name));
        MSFlexGrid1->scrollTo(m_model->index(row - 1, pickcol::Name), QAbstractItemView::PositionAtTop);
    }
    MSFlexGrid1->setFocus();
}

void adlg::closeEvent(QCloseEvent *event)
{
    // Leaving the picker by clicking elsewhere collapses every row, as a pick does.
    if (m_leave == Leave::LostFocus)
        (void)CloseOpenRecsets(m_db);
    m_leave = Leave::Kept;
    QFrame::closeEvent(event);
}

// True means the key is used up here; false lets the grid handle it too.
bool adlg::keyPressed(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        (void)m_tree.UndoExpansion();
        return false; // the grid moves the selection; the move reaches moved()
    // Leaves without a pick: the receiver is not called.
    case Qt::Key_Escape:
        (void)m_tree.UndoExpansion();
        m_leave = Leave::Kept;
        close();
        return true;
    case Qt::Key_Space:
        toggleCurrent();
        return true;
    default:
        return false;
    }
}

bool adlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid1 && event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent *>(event)->key());
    if (watched == MSFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QModelIndex index = MSFlexGrid1->indexAt(press->position().toPoint());
        if (!index.isValid())
            return false;
        // The filter runs before the grid moves its selection, so the tree must be told the
        // pressed row first; otherwise toggleCurrent() would act on the previous one.
        m_tree.setCurrentRow(index.row() + 1);
        if (index.column() == pickcol::Name) {
            const QPixmap pic = platform::images::picturePixmap(index.data(kPictureRole).toString());
            // Measured from the cell's left edge, where the delegate draws the picture: a press at
            // 130 in a cell starting at 120 gives 10.
            const int x = press->position().toPoint().x() - MSFlexGrid1->visualRect(index).left();
            if (!pic.isNull() && hitsPicture(x, pic.width())) {
                toggleCurrent();
                // The toggle may have reset the model, so the press is kept from the grid.
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

adlg *openAdlg(platform::db::Database &db, PickerOpen open, QWidget *owner)
{
    // Read before open is moved into the picker below.
    const QPoint at = open.topLeft;
    auto *picker = new adlg(db, std::move(open), owner);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The constructor has already set the size, so the popup can be fitted into the screen area
    // before it is shown.
    picker->move(keepInside(at, picker->size(), area));
    picker->show();
    return picker;
}

} // namespace varnholt
