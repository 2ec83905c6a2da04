#include "simulator/ladder/windows/tagpickerwindow/adlg.h"

#include "platform/units.h"
#include "simulator/ladder/tagpicker/placement.h"
#include "simulator/ladder/windows/tagpickerwindow/pickergrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace varnholt {

using namespace tagpicker;

adlg::adlg(platform::db::Database &db, PickerOpen open, QWidget *owner)
    : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint), m_db(db), m_open(std::move(open)), m_tree(db)
{
    setObjectName(QStringLiteral("adlg"));
    setWindowTitle(QStringLiteral("Alias Selection"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    m_tree.setQuery(m_open.query);
    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_model = new PickerGridModel(m_tree, this);
    setUpPickerGrid(*MSFlexGrid1, *m_model, aliasPickerGrid());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(MSFlexGrid1);
    // 6030 x 2220 twips: the grid's columns and its scroll bar, some seven rows.
    resize(6030 / platform::kTwipsPerPixel, 2220 / platform::kTwipsPerPixel);
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);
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
    if (!m_tree.toggleCurrent().ok)
        return;
    fill();
    showToggleNote(*MSFlexGrid1, m_tree);
}

void adlg::moved()
{
    if (!m_open.onMove || !m_open.receiverGuard)
        return;
    if (const auto path = m_tree.currentPath())
        m_open.onMove(*path);
}

void adlg::pick()
{
    const PickerTree::Pick p = m_tree.pick();
    if (p.path && m_open.receiver && m_open.receiverGuard)
        m_open.receiver(*p.path);
    m_leave = Leave::Kept; // already cleared
    close();
}

void adlg::closeFromOutside()
{
    m_leave = Leave::Kept;
    close();
}

void adlg::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    m_tree.activate();
    MSFlexGrid1_Click();
    const int row = m_tree.findRow(m_open.preselect);
    if (row > 0) {
        m_tree.setCurrentRow(row);
        MSFlexGrid1->setCurrentIndex(m_model->index(row - 1, pickcol::Name));
        // The grid has its height only once the window is laid out: the
        // preselected row goes to the top then.
        QMetaObject::invokeMethod(this, [this, row] {
            MSFlexGrid1->scrollTo(m_model->index(row - 1, pickcol::Name), QAbstractItemView::PositionAtTop);
        }, Qt::QueuedConnection);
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
    if (watched == MSFlexGrid1 && event->type() == QEvent::FocusIn && !MSFlexGrid1->currentIndex().isValid()) {
        // A view without a current cell makes its first one current when it
        // takes the focus. With no row matching the operand the heading row
        // stays current: nothing is highlighted and the operand box keeps
        // what the student typed.
        {
            const QSignalBlocker block(MSFlexGrid1->selectionModel());
            static_cast<QObject *>(MSFlexGrid1)->event(event);
            MSFlexGrid1->selectionModel()->clearCurrentIndex();
        }
        MSFlexGrid1->viewport()->update();
        return true;
    }
    if (watched == MSFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QModelIndex index = MSFlexGrid1->indexAt(press->position().toPoint());
        if (!index.isValid())
            return false;
        const int before = m_tree.currentRow();
        m_tree.setCurrentRow(index.row() + 1);
        if (pressHitsExpander(*MSFlexGrid1, press->position().toPoint())) {
            // The press on the picture moves the selection as a press
            // elsewhere on the row does: the operand box follows.
            toggleCurrent();
            if (m_tree.currentRow() != before)
                moved();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

adlg *openAdlg(platform::db::Database &db, PickerOpen open, QWidget *owner)
{
    const QPoint at = open.topLeft;
    auto *picker = new adlg(db, std::move(open), owner);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    picker->move(keepInside(at, picker->size(), area));
    picker->show();
    return picker;
}

} // namespace varnholt
