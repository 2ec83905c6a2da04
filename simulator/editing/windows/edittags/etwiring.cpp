/*
 * Forwards the menus' requests to the simulator's tag windows, giving the properties dialog the
 * same tag grids that views() returns.
 */
#include "simulator/editing/windows/edittags/etwiring.h"

#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/state/simulator.h"

namespace varnholt {

void EditTagsMenuWindows::showTagProperties(const QString &name, QWidget *owner)
{
    varnholt::showTagProperties(m_sim, name, owner, views());
}

TagGridViews *EditTagsMenuWindows::views() { return m_sim.TagViews; }

} // namespace varnholt
