/*
 * Puts a Monitor Tags view into the scan driver's after-segment callback and lets the force
 * commands query and refresh it.
 */
#include "simulator/monitortags/monitorwiring.h"

#include "simulator/monitortags/fvwindow.h"
#include "simulator/scan/scandriver.h"

#include <utility>

namespace varnholt {

void connectMonitorTagsToScan(MonitorTagsView &view, ScanDriver &driver)
{
    // The lambda holds view by reference, so view must outlive this callback.
    driver.afterSegment = [&view, before = std::move(driver.afterSegment)] {
        if (view.isVisible())
            view.UpdatefvValue();
        if (before)
            before();
    };
}

bool MonitorTagsForceViews::monitorVisible() const { return m_view.isVisible(); }

void MonitorTagsForceViews::refreshMonitor() { m_view.refresh(); }

} // namespace varnholt
