#pragma once
// The windows the Edit Tags menus open, as the running program has them:
// the tag properties dialog, the work area's switch to the Monitor Tags
// view, and the tag grids on view.

#include "simulator/editing/windows/edittags/etmenu.h"

namespace varnholt {

class EditTagsMenuWindows : public EtMenuWindows {
public:
    // views: null until the work area is there (Monitor not offered).
    EditTagsMenuWindows(Simulator &sim, TagViewSwitch *views) : m_sim(sim), m_switch(views) {}
    TagViewSwitch *tagViewSwitch() override { return m_switch; }
    void showTagProperties(const QString &name, QWidget *owner) override;
    TagGridViews *views() override;

private:
    Simulator &m_sim;
    TagViewSwitch *m_switch;
};

} // namespace varnholt
