#pragma once
// How the Monitor Tags view meets the scan and the force commands. The main
// window connects both when it docks the view.

#include "simulator/state/forcestate.h"

namespace varnholt {

class MonitorTagsView;
class ScanDriver;

// After each scan segment, while the view is visible, its Value cells show
// the live values (UpdatefvValue). Whatever the driver already ran after a
// segment still runs, after the view.
void connectMonitorTagsToScan(MonitorTagsView &view, ScanDriver &driver);

// The force commands' window hooks with the Monitor Tags part answered by
// the view: it is visible while shown, and its refresh rebuilds the grid.
// Every other question goes to the hooks it wraps (none: nothing visible).
class MonitorTagsForceViews : public ForceViewHooks {
public:
    explicit MonitorTagsForceViews(MonitorTagsView &view, ForceViewHooks *next = nullptr)
        : m_view(view), m_next(next)
    {
    }

    bool monitorVisible() const override;
    void refreshMonitor() override;

    void setBusy(bool on) override
    {
        if (m_next)
            m_next->setBusy(on);
    }
    bool ioPanelVisible() const override { return m_next && m_next->ioPanelVisible(); }
    void ioPanelGoOnline() override
    {
        if (m_next)
            m_next->ioPanelGoOnline();
    }
    void ioPanelScanOuts() override
    {
        if (m_next)
            m_next->ioPanelScanOuts();
    }
    bool editTagsVisible() const override { return m_next && m_next->editTagsVisible(); }
    void refreshEditTags() override
    {
        if (m_next)
            m_next->refreshEditTags();
    }
    bool ladderVisible() const override { return m_next && m_next->ladderVisible(); }

private:
    MonitorTagsView &m_view;
    ForceViewHooks *m_next;
};

} // namespace varnholt
