#pragma once
// The work area's switch between the tag views as the tag rows' menus ask
// for it: Monitor from the Edit Tags view, Edit Tag from the Monitor Tags
// view.

#include "simulator/editing/windows/monitortags/fvmenu.h"

namespace varnholt {

class MainWindowAccess;

class WorkAreaTagSwitch : public TagViewSwitch {
public:
    explicit WorkAreaTagSwitch(MainWindowAccess &window) : m_window(window) {}
    void MonitorClick() override;
    void EditTagsClick() override;
    void clickShownGrid() override;
    bool findAllAvailable() const override { return true; }
    void findAllTags(const QString &name) override;
    bool crossRefAvailable() const override { return true; }
    void showCrossRef(const QString &name) override;
    void showGoTo(const QString &name) override;

private:
    MainWindowAccess &m_window;
};

} // namespace varnholt
