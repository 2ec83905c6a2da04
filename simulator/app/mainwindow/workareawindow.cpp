/*
 * Carries out the work area's decisions on the real widgets, and runs the scope drop-down.
 * WorkAreaWindow keeps no mode of its own: calls arrive through its host interfaces and go on to
 * the window's two interfaces, with small adapters giving both tag views one grid interface.
 * ScopeDropDown fills its tree from the scope entries once, at construction, and keeps items and
 * entries in parallel so that a clicked item leads back to its entry. A pick then runs in a fixed
 * order: parameter views close, the scope is picked, the drop-down closes, the owner is activated
 * and onPick is called. The caller sets the three callbacks after construction; an unset one is
 * skipped.
 */
#include "simulator/app/mainwindow/workareawindow.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/treeview.h"
#include "platform/units.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/app/mainwindow/workareapanes.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/tagfilter/showdlg.h"
#include "simulator/tags/db/lookups.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

namespace varnholt {

namespace {

// The Monitor Tags view's grid.
class MonitorFace : public TagGridFace {
public:
    explicit MonitorFace(MonitorTagsView &fv) : m_fv(fv) {}
    QString currentTag() const override
    {
        const platform::FlexGrid &grid = *m_fv.monitorGrid;
        // Row 0 or a negative row stands for no tag and gives an empty path.
        return grid.Row() > 0 ? m_fv.rowPath(grid.Row()) : QString();
    }
    int rows() const override { return m_fv.monitorGrid->Rows(); }
    int topRow() const override { return m_fv.monitorGrid->TopRow(); }
    void setTopRow(int row) override { m_fv.monitorGrid->setTopRow(row); }
    void rebuild() override { m_fv.refresh(); }
    void closeAll() override { m_fv.CloseAll(); }

private:
    MonitorTagsView &m_fv;
};

// The Edit Tags view as docked.
class EditFace : public TagGridFace {
public:
    explicit EditFace(DockedTagView &et) : m_et(et) {}
    QString currentTag() const override { return m_et.currentTagPath(); }
    int rows() const override { return m_et.rows(); }
    int topRow() const override { return m_et.topRow(); }
    void setTopRow(int row) override { m_et.setTopRow(row); }
    void rebuild() override { m_et.refresh(); }
    void closeAll() override { m_et.CloseAll(); }
    void focusName() override
    {
        // The view's one grid (its editors are line edits and lists).
        if (auto *grid = m_et.view().findChild<platform::FlexGrid *>(QString(), Qt::FindDirectChildrenOnly)) {
            // The column is set before the focus moves, so the grid is already on column 1 when it
            // takes the keyboard. Without a grid directly under the view, nothing happens.
            grid->setCol(1);
            grid->setFocus();
        }
    }

private:
    DockedTagView &m_et;
};

// Draws a 16 by 16 picture in code, so no image resource is needed. The one pixel outline adds to
// drawRect's size: drawRect(1, 3, 13, 10) covers columns 1 to 14 and rows 3 to 13, which still
// fits.
QIcon entryPicture(ScopeEntryKind kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    switch (kind) {
    case ScopeEntryKind::Controller:
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(1, 3, 13, 10);
        p.setBrush(QColor(0, 128, 0));
        p.drawRect(3, 5, 2, 6);
        p.drawRect(7, 5, 2, 6);
        break;
    case ScopeEntryKind::Program:
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(2, 1, 11, 13);
        p.drawLine(4, 5, 11, 5);
        p.drawLine(4, 8, 11, 8);
        p.drawLine(4, 11, 9, 11);
        break;
    case ScopeEntryKind::AOI:
        p.setBrush(QColor(255, 236, 160));
        p.drawRect(1, 4, 13, 8);
        break;
    case ScopeEntryKind::Group:
        // A null icon: a group shows its text alone.
        return {};
    }
    return QIcon(pixmap);
}

using platform::kTwipsPerPixel;

} // namespace

WorkAreaWindow::WorkAreaWindow(MainWindowAccess &window, WorkAreaPanes &panes) : m_window(window), m_panes(panes) {}

WorkAreaWindow::~WorkAreaWindow() = default;

TagGridFace *WorkAreaWindow::monitorGrid()
{
    // Made at the first request and kept, so the pointer handed out stays valid as long as this
    // object lives.
    if (!m_monitor)
        m_monitor = std::make_unique<MonitorFace>(m_window.fv());
    return m_monitor.get();
}

TagGridFace *WorkAreaWindow::editGrid()
{
    // The view is asked for at each call, so the answer is null while there is no docked view,
    // even if the adapter was made earlier. Callers must check for null.
    DockedTagView *et = m_window.editTagsView();
    if (!et)
        return nullptr;
    if (!m_edit)
        m_edit = std::make_unique<EditFace>(*et);
    return m_edit.get();
}

void WorkAreaWindow::raiseOverlays()
{
    m_panes.mainMenus().raiseOverlays();
}

void WorkAreaWindow::closeLadderPanes()
{
    m_window.routineWindow().closeLadderPanes();
    m_window.routineWindow().showDataContext(0);
    m_window.ladderView().ClearParam();
}

void WorkAreaWindow::applyFace(const WorkAreaFace &face)
{
    m_panes.applyWorkFace(face);
}

void WorkAreaWindow::applyEditMenu(const EditMenuModel &menu)
{
    // Each item is enabled as its set says; a click goes to the Edit router
    // with the item's caption, the Edit Ladder Element item opens its submenu.
    // The key hint goes behind a tab, where the menu shows it right-aligned;
    // no shortcut is set.
    QMenu &edit = m_panes.editMenu();
    // The menu is built anew each time. Clearing deletes the actions the menu owns, and their
    // click connections go with them, so no pointer to an item may be kept across calls.
    edit.clear();
    const auto add = [this, &edit](const EditMenuItem &item) {
        // A run of two or more spaces becomes one tab, while single spaces inside the caption
        // stay. A caption "Cu&t   Ctrl+X" would become "Cu&t", a tab and "Ctrl+X".
        QAction *action = item.caption == u"-"
                              ? edit.addSeparator()
                              : edit.addAction(QString(item.caption)
                                                   .replace(QRegularExpression(QStringLiteral(" {2,}")),
                                                            QStringLiteral("\t")));
        // Set for separators too, so one can be hidden together with the items it divides.
        action->setVisible(item.visible);
        action->setEnabled(item.enabled);
        if (item.caption == u"-")
            return;
        // Found by the start of its caption, ampersand included, so a changed caption or mnemonic
        // must be changed here as well. It returns before the connection below: opening the
        // submenu is no command.
        if (item.caption.startsWith(QStringLiteral("&Edit Lad"))) {
            action->setMenu(m_panes.editLadderElementMenu());
            return;
        }
        // The caption is captured by value because the item is gone by the time of a click. It is
        // the caption as the set gives it, with its spaces and not the tab, that the router
        // receives.
        QObject::connect(action, &QAction::triggered, &m_window.mainWindow(),
                         [this, caption = item.caption] { m_panes.editCommands().click(caption); });
    };
    const std::vector<EditMenuItem> &fixed = editFixedItems();
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        // A copy, since the fixed list is const and shared; only the enabled state differs, asked
        // for by the item's position in the list. The fixed items come first, the model's own
        // after them.
        EditMenuItem item = fixed[i];
        item.enabled = menu.fixedEnabled(int(i));
        add(item);
    }
    for (const EditMenuItem &item : menu.items())
        add(item);
}

void WorkAreaWindow::selectNode(int node)
{
    frmCOTree &organizer = m_window.organizer();
    // The work area counts nodes by their place in the model, the tree by its own ids. An index
    // out of range gives id 0, and the selection stays as it is.
    if (const platform::NodeId id = organizer.treeNode(node))
        organizer.organizerTree().select(id);
}

const OrganizerTree *WorkAreaWindow::organizerTree() const
{
    return &m_window.organizer().model();
}

void WorkAreaWindow::closeScopeDropDown()
{
    m_panes.closeScopeDropDown();
}

void WorkAreaWindow::showFilterSummary(const QString &text)
{
    m_panes.showFilterSummary(text);
}

void WorkAreaWindow::refreshVisibleTagGrid()
{
    m_panes.refreshVisibleTagGrid();
}

// --- The scope drop-down -------------------------------------------------

ScopeDropDown::ScopeDropDown(Simulator &sim, QWidget *owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint), m_sim(sim)
{
    // A window of its own above the main window, not a popup: a popup
    // would keep the mouse, and the click that closes it would be lost to
    // the tab strip or the control it was aimed at.
    setObjectName(QStringLiteral("sdlg"));
    // Closing also deletes the window, so it must be created with new. The deletion waits for the
    // event loop, which is why code after close() may still use the members.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->header()->hide();
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(14);
    m_tree->setUniformRowHeights(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entries = scopeEntries(sim);
    for (const ScopeEntry &e : m_entries) {
        // A parent is given by its index in the same list, so it must come before its children:
        // its item has to exist already. A negative index makes a top-level item.
        QTreeWidgetItem *item = e.parent < 0 ? new QTreeWidgetItem(m_tree)
                                             : new QTreeWidgetItem(m_items[std::size_t(e.parent)]);
        item->setText(0, e.text);
        item->setIcon(0, entryPicture(e.kind));
        item->setSizeHint(0, QSize(-1, 260 / kTwipsPerPixel));
        m_items.push_back(item);
    }
    // A second pass, when each item already has its children.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_items[i]->setExpanded(m_entries[i].expanded);
    // A negative answer means no entry matches, and no item is made current here.
    const int shown = scopeEntryShown(sim, m_entries);
    if (shown >= 0)
        m_tree->setCurrentItem(m_items[std::size_t(shown)]);
    // The window keeps its height; more scopes than it holds scroll.
    m_size = scopeListSize(int(m_entries.size()), kTwipsPerPixel);
    m_tree->setVerticalScrollBarPolicy(m_size.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    resize(m_size.width / kTwipsPerPixel, m_size.height / kTwipsPerPixel);
    m_tree->setGeometry(rect());
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    // A press anywhere else in the program takes the focus from it.
    qApp->installEventFilter(this);
}

ScopeDropDown::~ScopeDropDown()
{
    qApp->removeEventFilter(this);
}

void ScopeDropDown::changeEvent(QEvent *event)
{
    // Another program or window brought to the front takes the focus too.
    if (event->type() == QEvent::ActivationChange && m_wasActive && !isActiveWindow() && isVisible())
        close();
    // Noted after the test above, so an activation change that arrives before the window was first
    // active doesn't close it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_wasActive = true;
    QFrame::changeEvent(event);
}

void ScopeDropDown::placeUnder(const QWidget &scopeBox)
{
    // A window of its own moves in screen coordinates, hence the mapping.
    move(scopeBox.mapToGlobal(QPoint(0, scopeBox.height())));
}

void ScopeDropDown::TreeView1_MouseUp(Qt::MouseButton button, QPoint point)
{
    const bool left = button == Qt::LeftButton;
    // Null over empty space; no item matches it, so entry stays -1 and pickScope is still asked.
    QTreeWidgetItem *item = m_tree->itemAt(point);
    int entry = -1;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item)
            entry = int(i);
    // Parameter views are closed only by a pick that can change the scope.
    AOIViewClosed closed = AOIViewClosed::None;
    if (left && entry >= 0) {
        const ScopeEntry &e = m_entries[std::size_t(entry)];
        // Group headings and entries without text leave the parameter views open.
        if (e.kind != ScopeEntryKind::Group && !e.text.isEmpty() && closeParameterViews)
            closed = closeParameterViews();
    }
    QString box;
    // The tag view is asked for here, after the parameter views have closed, so the answer takes
    // their closing into account.
    const ScopePick pick =
        pickScope(m_sim, m_entries, entry, left, closed, tagViewShown ? tagViewShown() : TagViewShown::None, box);
    if (!pick.close)
        return;
    close();
    // The main window takes the keyboard back, so that the view the pick
    // opens gets the focus (and its Edit menu) as it shows.
    if (QWidget *owner = parentWidget())
        owner->activateWindow();
    // Last, when the drop-down is hidden and the owner has been asked to take the keyboard.
    if (pick.changed && onPick)
        onPick(pick, box);
}

bool ScopeDropDown::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        // The application's filter also gets events for objects that aren't widgets; the cast
        // gives null for those and they pass on.
        auto *pressed = qobject_cast<QWidget *>(watched);
        if (pressed && pressed->window() != this) {
            // Closed, and the press goes on to what it was aimed at.
            close();
            return false;
        }
    }
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        TreeView1_MouseUp(mouse->button(), mouse->position().toPoint());
        // Stops the release here. Passed on, it would come back through the viewport's own filter
        // and the pick would run twice.
        return true;
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        if (QWidget *owner = parentWidget())
            owner->activateWindow();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace varnholt
