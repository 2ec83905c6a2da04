/*
 * Forwards the tag row menus' requests to the window's work area, search and cross-reference
 * parts, and keeps no view state of its own.
 */
#include "simulator/app/mainwindow/tagviewswitch.h"

#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"

namespace varnholt {

// carryTag stays false, so the switch leaves ClickedOnTag as the caller set it and the refill
// looks for that tag.
void WorkAreaTagSwitch::MonitorClick() { m_window.workArea().MonitorClick(); }

void WorkAreaTagSwitch::EditTagsClick() { m_window.workArea().EditTagsClick(); }

void WorkAreaTagSwitch::clickShownGrid()
{
    // With the ladder or an instruction's pane on show both flags are false and nothing is
    // clicked.
    if (m_window.workArea().FVVisible())
        m_window.fv().MSFlexGrid1_Click();
    else if (DockedTagView *et = m_window.editTagsView(); et && m_window.workArea().ETVisible())
        et->clickTag();
}

void WorkAreaTagSwitch::findAllTags(const QString &name)
{
    m_window.search().findAllTags(name);
}

void WorkAreaTagSwitch::showCrossRef(const QString &name)
{
    m_window.crossRef().showTagCrossRef(name);
}

void WorkAreaTagSwitch::showGoTo(const QString &name)
{
    m_window.crossRef().showTagGoTo(name);
}

} // namespace varnholt
