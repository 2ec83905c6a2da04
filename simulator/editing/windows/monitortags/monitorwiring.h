#pragma once
// How the Monitor Tags view meets the scan and the force commands. The main
// window connects both when it docks the view.

#include "simulator/editing/windows/monitortags/fvmenu.h"
#include "simulator/state/forcestate.h"
#include "simulator/tags/tagdelete/deltag.h"

#include <functional>

namespace varnholt {

class MonitorTagsView;
class ScanDriver;
class Simulator;

// After each scan segment, while the view is visible, its Value cells show
// the live values (UpdatefvValue); when a run has ended and written its
// values back, a visible view is rebuilt from the tag database. Whatever the
// driver already ran at either point still runs, after the view.
void connectMonitorTagsToScan(MonitorTagsView &view, ScanDriver &driver);

// The force commands' window hooks with the Monitor Tags part answered by
// the view: it is visible while shown, and its refresh rebuilds the grid.
// Every other question goes to the hooks it wraps (none: nothing visible).
class MonitorTagsForceViews : public ChainedForceViews {
public:
    explicit MonitorTagsForceViews(MonitorTagsView &view, ForceViewHooks *next = nullptr)
        : ChainedForceViews(next), m_view(view)
    {
    }

    bool monitorVisible() const override;
    void refreshMonitor() override;

private:
    MonitorTagsView &m_view;
};

// The windows the row menu opens: New Tag, Tag Properties and, once the
// work area's switch is given, the Edit Tags view; once the main window's
// row windows are given, the quick trend and the two editors. The grids
// the dialogs rebuild are this view's. toggleBit is the main window's Edit
// menu "Toggle Bit" (may be empty).
class MonitorMenuWindows : public FvMenuWindows, public TagGridViews {
public:
    MonitorMenuWindows(Simulator &sim, MonitorTagsView &view, std::function<void(bool)> toggleBit = {});
    // The work area's switch between the tag views (null: Edit Tag not offered).
    void setTagViewSwitch(TagViewSwitch *views) { m_switch = views; }
    void showNewTag(QWidget *owner) override;
    bool editTagsAvailable() const override { return m_switch != nullptr; }
    void EditTagsClick() override
    {
        if (m_switch)
            m_switch->EditTagsClick();
    }
    void showTagProperties(const QString &name, QWidget *owner) override;
    TagGridViews *views() override { return this; }
    void setToggleBitEnabled(bool enabled) override
    {
        if (m_toggleBit)
            m_toggleBit(enabled);
    }
    bool findAllAvailable() const override { return m_switch && m_switch->findAllAvailable(); }
    void findAllTags(const QString &name) override
    {
        if (m_switch)
            m_switch->findAllTags(name);
    }

    bool crossRefAvailable() const override { return m_switch && m_switch->crossRefAvailable(); }
    void showCrossRef(const QString &name) override
    {
        if (m_switch)
            m_switch->showCrossRef(name);
    }
    void showGoTo(const QString &name) override
    {
        if (m_switch)
            m_switch->showGoTo(name);
    }

    bool editTagsVisible() const override { return false; }
    void refreshEditTags() override {}
    bool monitorTagsVisible() const override;
    void refreshMonitorTags() override;

private:
    Simulator &m_sim;
    MonitorTagsView &m_view;
    std::function<void(bool)> m_toggleBit;
    TagViewSwitch *m_switch = nullptr;
};

} // namespace varnholt
