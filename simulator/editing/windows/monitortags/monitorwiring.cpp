#include "simulator/editing/windows/monitortags/monitorwiring.h"

#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/scan/scandriver.h"

#include <utility>

namespace varnholt {

void connectMonitorTagsToScan(MonitorTagsView &view, ScanDriver &driver)
{
    driver.afterSegment = [&view, before = std::move(driver.afterSegment)] {
        if (view.isVisible())
            view.UpdatefvValue();
        if (before)
            before();
    };
    // Once the run has written its values back, the view shows what the tag
    // database holds: no row keeps a text the run left on it.
    driver.onFinished = [&view, before = std::move(driver.onFinished)] {
        if (view.isVisible())
            view.refresh();
        if (before)
            before();
    };
    // A major fault writes the run's values back before its box tells it:
    // the view shows them while the box is up, not the values from before
    // the run (a fault in the first pass leaves no segment that showed them).
    driver.onFault = [&view, before = std::move(driver.onFault)](const QString &text) {
        if (before)
            before(text);
        if (view.isVisible())
            view.refresh();
    };
}

bool MonitorTagsForceViews::monitorVisible() const { return m_view.isVisible(); }

void MonitorTagsForceViews::refreshMonitor() { m_view.refresh(); }

MonitorMenuWindows::MonitorMenuWindows(Simulator &sim, MonitorTagsView &view, std::function<void(bool)> toggleBit)
    : m_sim(sim), m_view(view), m_toggleBit(std::move(toggleBit))
{
}

void MonitorMenuWindows::showNewTag(QWidget *owner)
{
    NewTagOpen open;
    open.scope = m_sim.ProgTagsVisible;
    open.owner = owner;
    open.views = this;
    varnholt::showNewTag(m_sim, open);
}

void MonitorMenuWindows::showTagProperties(const QString &name, QWidget *owner)
{
    varnholt::showTagProperties(m_sim, name, owner, this);
}

bool MonitorMenuWindows::monitorTagsVisible() const { return m_view.isVisible(); }

void MonitorMenuWindows::refreshMonitorTags() { m_view.refresh(); }

} // namespace varnholt
