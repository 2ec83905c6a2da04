#pragma once
// The main window's side of the work area's switches: the two tag views'
// grids, the tab strips, the scope row and the Edit menu as WorkArea says;
// and the scope drop-down under the scope box. It reaches the window through
// the interfaces the window implements (MainWindowAccess, WorkAreaPanes).

#include "simulator/app/mainwindow/scopedropdown.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/tags/windows/tagfilter/showdlg.h"

#include <QFrame>

#include <functional>
#include <memory>

class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnholt {

class MainWindowAccess;
class WorkAreaPanes;
class Simulator;

class WorkAreaWindow : public WorkAreaHost, public TagFilterHost {
public:
    WorkAreaWindow(MainWindowAccess &window, WorkAreaPanes &panes);
    ~WorkAreaWindow() override;

    TagGridFace *monitorGrid() override;
    TagGridFace *editGrid() override;
    void raiseOverlays() override;
    void closeLadderPanes() override;
    void applyFace(const WorkAreaFace &face) override;
    void applyEditMenu(const EditMenuModel &menu) override;
    void selectNode(int node) override;
    const OrganizerTree *organizerTree() const override;
    void closeScopeDropDown() override;

    // TagFilterHost: the summary beside "Sh&ow", the grid on view rebuilt.
    void showFilterSummary(const QString &text) override;
    void refreshVisibleTagGrid() override;

private:
    MainWindowAccess &m_window;
    WorkAreaPanes &m_panes;
    std::unique_ptr<TagGridFace> m_monitor;
    std::unique_ptr<TagGridFace> m_edit;
};

// The drop-down sdlg: a modeless window owned by the main window that closes
// on a pick, Escape, or when it loses the focus (a click anywhere else, which
// then does its own work too). onPick runs after a pick that changed the scope.
class ScopeDropDown : public QFrame {
    Q_OBJECT
public:
    ScopeDropDown(Simulator &sim, QWidget *owner);
    ~ScopeDropDown() override;

    // Placed with its top-left corner on the scope box's lower-left corner.
    void placeUnder(const QWidget &scopeBox);
    // A button release over the tree (tree viewport pixels).
    void TreeView1_MouseUp(Qt::MouseButton button, QPoint point);

    QTreeWidget &scopeTree() { return *m_tree; }
    const std::vector<ScopeEntry> &entries() const { return m_entries; }
    const ScopeListSize &listSize() const { return m_size; }
    // Which parameter view the pick closes (asked when picking).
    std::function<AOIViewClosed()> closeParameterViews;
    // Which tag view the main window shows (asked when picking).
    std::function<TagViewShown()> tagViewShown;
    // Runs with the pick's result and the scope box's new text.
    std::function<void(const ScopePick &, const QString &)> onPick;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Simulator &m_sim;
    bool m_wasActive = false;
    QTreeWidget *m_tree = nullptr;
    std::vector<ScopeEntry> m_entries;
    std::vector<QTreeWidgetItem *> m_items;
    ScopeListSize m_size;
};

} // namespace varnholt
