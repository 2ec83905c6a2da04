/*
 * Passes the visibility checks and refreshes of a tag change on to the window's two tag views,
 * keeping no state of its own.
 */
#include "simulator/app/mainwindow/maintagviews.h"

#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"

namespace varnholt {

bool MainTagViews::editTagsVisible() const
{
    return m_window.editTagsShown() && m_window.editTagsView();
}

void MainTagViews::refreshEditTags()
{
    // Null until an Edit Tags view is docked; there is nothing to refresh then.
    if (DockedTagView *et = m_window.editTagsView())
        et->refresh();
}

bool MainTagViews::monitorTagsVisible() const
{
    return m_window.monitorShown();
}

void MainTagViews::refreshMonitorTags()
{
    m_window.fv().refresh();
}

} // namespace varnholt
