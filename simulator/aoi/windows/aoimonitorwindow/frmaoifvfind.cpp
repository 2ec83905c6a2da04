// The monitor view's tab strip and the find dialogs' overlay.

#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/monitor/findoverlay.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/tabrows.h"
#include "simulator/aoi/windows/aoiwindow/findoverlayview.h"
#include "simulator/state/simulator.h"

#include <QLineEdit>

namespace varnholt {

using namespace aoimonitor;
using platform::FlexGrid;

void frmAOIfv::SwitchTab()
{
    if (m_skipNextClick) {
        m_skipNextClick = false;
        return;
    }
    const FlexGrid &g = *MSFlexGrid1;
    const bool toEdit = SSTab3->selectedIndex() == 2;
    // The host may unload this window on the way: nothing of it is used after.
    const QString name = g.TextMatrix(g.Row(), col::Name).trimmed();
    m_host.tabSwitched(toEdit, m_session.NameComingIn, name);
}

QString frmAOIfv::ownDescriptionAt(int row) const
{
    const FlexGrid &g = *MSFlexGrid1;
    const QString cell = g.TextMatrix(row, col::Description);
    if (row < 1 || row > int(m_session.grid.rows.size()))
        return cell;
    const MonitorRow &model = m_session.grid.rows[std::size_t(row - 1)];
    if (model.level == 1 && model.name() == g.TextMatrix(row, col::Name).trimmed())
        return model.storedDescription;
    if (model.name().contains(u'.'))
        return cell;
    // An element row shows its array's cell.
    return aoi::ownDescription(cell, aoi::instructionDescription(m_sim.Types.AOIDefns, m_session.NameComingIn));
}

QString frmAOIfv::shownDescription(int row, const QString &own) const
{
    const QString name = MSFlexGrid1->TextMatrix(row, col::Name).trimmed();
    if (name.contains(u'.'))
        return own;
    const qsizetype bracket = name.indexOf(u'[');
    return aoi::memberDescription(bracket < 0 ? name : name.left(bracket), own,
                                  aoi::instructionDescription(m_sim.Types.AOIDefns, m_session.NameComingIn));
}

void frmAOIfv::Showtxt()
{
    FlexGrid &g = *MSFlexGrid1;
    const std::optional<FindOverlay> o = findOverlayFor(g.Col(), g.Text(), g.CellBackColor(), g.CellLeft(),
                                                        g.CellTop(), g.CellWidth());
    if (o)
        aoi::showFindOverlay(*txtSearch, g, *o);
}

void frmAOIfv::HideFindOverlay()
{
    txtSearch->hide();
}

void frmAOIfv::wireFindOverlay()
{
    // The overlay only shows where the find dialog stopped and is no place
    // to type: a click on it hides it.
    aoi::sizeFindOverlay(*txtSearch, kMinRowHeightPx);
    aoi::hideFindOverlayOnPress(*txtSearch, [this] { HideFindOverlay(); });
}

MonitorWrite frmAOIfv::ReplaceWith()
{
    FlexGrid &g = *MSFlexGrid1;
    const int row = g.Row();
    if (txtSearch->text().trimmed().isEmpty() || g.Col() != col::Description || row < 1
        || row > int(m_session.grid.rows.size()))
        return {};
    MonitorRow &model = m_session.grid.rows[std::size_t(row - 1)];
    // The replaced cell still shows the instruction's description in front;
    // the member keeps only its own part.
    const QString own = aoi::ownDescription(g.TextMatrix(row, col::Description),
                                            aoi::instructionDescription(m_sim.Types.AOIDefns, m_session.NameComingIn));
    const MonitorWrite w = WriteDescription(m_sim, m_session, rowFacts(row), own, model.storedDescription,
                                            &m_writeViews);
    if (w) {
        model.storedDescription = own;
        model.text[col::Description] = shownDescription(row, own);
    }
    // A refused text is not kept in the cell: it shows what is stored.
    g.setTextMatrix(row, col::Description, model.text[col::Description]);
    return w;
}

} // namespace varnholt
