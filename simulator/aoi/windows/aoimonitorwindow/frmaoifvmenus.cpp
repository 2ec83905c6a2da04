// The monitor view's menu commands: Toggle Column and the column menu act
// on the grid here; the row menu's commands hand the current row to the
// host, Toggle Bit and Copy are done here; a Trend the definition cannot
// show is refused here with its reason.

#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/monitor/datacontext.h"
#include "simulator/aoi/monitor/monitormenus.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "simulator/aoi/windows/aoiwindow/togglecolumn.h"
#include "simulator/state/simulator.h"

namespace varnholt {

using namespace aoimonitor;

void frmAOIfv::ToggleColumn(int index)
{
    (void)aoi::ToggleColumn(*MSFlexGrid1, aoimonitor::kToggleWidths, aoimonitor::col::Filler, index);
}

void frmAOIfv::HeaderMenuCommand(int index)
{
    const int column = m_gridState.ClickCol;
    if (index == 0) {
        if (column <= 0 || !columnSorts(column))
            return;
        m_session.ClickedCol = column;
        SortOnColumn();
    } else if (index == 1) {
        // The filler's header (column 10) is out of Toggle Column's range.
        ToggleColumn(column - 1);
    }
}

MenuRow frmAOIfv::menuRow(int row) const
{
    const platform::FlexGrid &g = *MSFlexGrid1;
    MenuRow r;
    if (row < 1 || row >= g.Rows())
        return r;
    r.name = g.TextMatrix(row, col::Name).trimmed();
    r.usage = g.TextMatrix(row, col::Usage).trimmed();
    r.dataType = g.TextMatrix(row, col::DataType);
    r.facts = rowFacts(row);
    return r;
}

void frmAOIfv::RowMenuCommand(int index) { runRowMenuItem(index, m_gridController->menuRow()); }

int frmAOIfv::rowMenuItemWithKey(const QString &key) const
{
    const platform::FlexGrid &g = *MSFlexGrid1;
    const int row = g.Row();
    if (row < 1 || row >= g.Rows())
        return -1;
    return choosableItemWithKey(m_gridController->menuFor(row, g.Col()), key);
}

bool frmAOIfv::showsKey(const QString &key) const { return rowMenuItemWithKey(key) >= 0; }

bool frmAOIfv::runKey(const QString &key)
{
    const int index = rowMenuItemWithKey(key);
    if (index < 0)
        return false;
    runRowMenuItem(index, MSFlexGrid1->Row());
    return true;
}

void frmAOIfv::runRowMenuItem(int index, int nameRow)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    // The row the menu was opened on, whose name its captions show.
    const int row = nameRow > 0 && nameRow < g.Rows() ? nameRow : g.Row();
    const QString caption5 = m_gridController->menuFor(row, g.Col()).item(5)->caption;
    const std::optional<RowCommand> command = rowCommandOf(index, caption5);
    if (!command)
        return;
    const MenuRow target = menuRow(row);
    switch (*command) {
    case RowCommand::Copy:
        (void)CopySelectedRows();
        return;
    case RowCommand::ToggleBit: {
        const MonitorWrite w = aoimonitor::ToggleBit(m_sim, m_session, target, m_host.dataContextShown(),
                                                     m_host.writeViews());
        // A stored default shows at once; an instance's value follows with
        // the next refresh of the live values.
        if (w && selectedDataContext(m_sim).definition)
            g.setTextMatrix(row, col::Value, w.cellText);
        return;
    }
    case RowCommand::CrossReference:
    case RowCommand::GoTo: {
        if (!m_host.opensCrossReference())
            return;
        // The row the menu was opened on (the current row, for a key),
        // whose name its caption shows;
        // copied out first, as the pane and the dialog's destinations may
        // unload this window.
        const QString name = g.TextMatrix(row, col::Name).trimmed();
        const QString aoi = m_session.NameComingIn;
        if (name.isEmpty())
            return;
        if (*command == RowCommand::CrossReference)
            m_host.crossReference(aoi, name);
        else
            m_host.goTo(aoi, name);
        return;
    }
    case RowCommand::Trend:
        if (refuseDefinitionTrend(m_sim, m_session.NameComingIn, target, m_host.dataContextShown(), false))
            return;
        break;
    default:
        break;
    }
    if (!m_host.rowCommandShown(*command))
        return;
    // The host may unload this window (Edit Tag): nothing of it is used after.
    const QString aoi = m_session.NameComingIn;
    const int aoiIndex = m_session.AOIIndex;
    m_host.runRowCommand(*command, aoi, aoiIndex, target);
}

} // namespace varnholt
