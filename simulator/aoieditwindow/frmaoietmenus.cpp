// The Edit Tags view's menu commands: Toggle Column and the column menu act
// on the grid here, the row clipboard on the session's rows; the other row
// commands hand the current row to the host.

#include "simulator/aoieditwindow/frmaoiet.h"
#include "simulator/aoieditwindow/frmaoietparts.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/edit/editclipboard.h"
#include "simulator/aoi/edit/editmenucommands.h"

namespace varnholt {

using namespace aoiedit;
using aoimonitor::RowCommand;
using platform::FlexGrid;

bool frmAOIet::MenuCommands::provides(const QString &menu, int item) const
{
    if (menu == u"menu_AOITopPar")
        return item == 0 || item == 1;
    if (menu == u"mnuAOITogglePar")
        return item >= 0 && item < int(kEditToggleWidths.size());
    if (menu != u"menu_AOIPars" || m_window.m_session.readOnly())
        return false;
    const FlexGrid &g = *m_window.MSFlexGrid1;
    QString caption2;
    if (item == 2) {
        // The right-click made its row current; the row's type chooses.
        const QString type = aoimonitor::baseTypeOf(g.TextMatrix(g.Row(), col::DataType));
        caption2 = typeKind(type) == TypeKind::Other ? QStringLiteral("Trend ") : QString();
    }
    const std::optional<RowCommand> command = editRowCommandOf(item, caption2);
    if (!command)
        return false;
    switch (*command) {
    case RowCommand::Cut:
    case RowCommand::Copy:
    case RowCommand::Delete:
        return true;
    case RowCommand::Paste:
        return m_window.m_sim.Types.AOIParsClip.size() > 1;
    default:
        return m_window.m_host.rowCommandShown(*command);
    }
}

void frmAOIet::wireMenus()
{
    m_menuCommands = std::make_unique<MenuCommands>(*this);
    m_controller->setMonitorCommands(m_menuCommands.get());
}

void frmAOIet::ToggleColumn(int index)
{
    (void)aoiedit::ToggleColumn(*MSFlexGrid1, index);
}

void frmAOIet::HeaderMenuCommand(int index)
{
    const int column = m_selection.ClickCol;
    if (index == 0) {
        if (column <= 0)
            return;
        m_session.MouseCol = column;
        SortOnColumn();
    } else if (index == 1 && column >= 1 && MSFlexGrid1->ColWidth(column) != 0) {
        ToggleColumn(column - 1);
    }
}

void frmAOIet::RowMenuCommand(int index)
{
    FlexGrid &g = *MSFlexGrid1;
    const int row = g.Row();
    const QString caption2 = m_controller->menuFor(row, g.Col()).item(2)->caption;
    const std::optional<RowCommand> command = editRowCommandOf(index, caption2);
    if (!command)
        return;
    switch (*command) {
    case RowCommand::Cut:
        CutParams();
        return;
    case RowCommand::Copy:
        (void)CopyParams();
        return;
    case RowCommand::Paste:
        (void)PasteParams();
        return;
    case RowCommand::Delete:
        (void)DeleteParams();
        return;
    default:
        break;
    }
    if (!m_host.rowCommandShown(*command) || row < 1 || row >= g.Rows() - 1)
        return;
    aoimonitor::MenuRow target;
    target.name = g.TextMatrix(row, col::Name).trimmed();
    target.usage = g.TextMatrix(row, col::Usage).trimmed();
    target.dataType = g.TextMatrix(row, col::DataType);
    // The host may unload this window (Monitor): nothing of it is used after.
    const QString aoi = m_session.NameComingIn;
    m_host.runRowCommand(*command, aoi, m_session.AOIIndex, target);
}

std::vector<bool> frmAOIet::selectedRows() const
{
    std::vector<bool> selected(m_session.rows.size(), false);
    for (std::size_t i = 0; i < selected.size(); ++i)
        selected[i] = m_controller->rowSelected(int(i) + 1);
    return selected;
}

int frmAOIet::CopyParams()
{
    const int copied = aoiedit::CopyParams(m_sim.Types, m_session, selectedRows(), m_sim.Types.AOIParsClip);
    m_session.CountCopies = 0;
    m_session.OrigName.clear();
    return copied;
}

int frmAOIet::DeleteParams()
{
    const std::vector<bool> selected = selectedRows();
    if (std::find(selected.begin(), selected.end(), true) == selected.end())
        return 0;
    FlexGrid &g = *MSFlexGrid1;
    const int current = g.Row(), top = g.TopRow();
    m_controller->ClearHighlight();
    m_selection.resetSelection();
    const int removed = aoiedit::DeleteParams(m_sim, m_session, selected);
    copyRows();
    {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        g.setRow(std::clamp(current, 1, g.Rows() - 1));
        g.setCol(0);
        g.setTopRow(std::clamp(top, 1, g.Rows() - 1));
    }
    m_controller->placeNewRowMarker();
    return removed;
}

void frmAOIet::CutParams()
{
    (void)CopyParams();
    (void)DeleteParams();
}

int frmAOIet::PasteParams()
{
    FlexGrid &g = *MSFlexGrid1;
    if (m_sim.Types.AOIParsClip.size() < 2 || g.Row() != g.Rows() - 1)
        return 0;
    const std::size_t before = m_session.rows.size();
    const PasteOutcome outcome = aoiedit::PasteParams(m_sim, m_session, this);
    m_session.CountCopies = 0;
    m_session.OrigName.clear();
    if (outcome.added == 0)
        return 0;
    {
        // The new rows go in before the new-row line; the rows above, and
        // a selection among them, stay as they are.
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        g.insertEmptyRows(int(before) + 1, outcome.added);
        for (std::size_t i = before; i < m_session.rows.size(); ++i)
            writeRow(int(i) + 1);
        // The new-row line stays current, the end of the list in view.
        g.setRow(g.Rows() - 1);
        g.setCol(0);
        g.setTopRow(g.Rows() - 1);
        g.setRedraw(redraw);
    }
    m_controller->placeNewRowMarker();
    return outcome.added;
}

void frmAOIet::copyDrop()
{
    // The copies of the block dropped on the new-row line go in before it;
    // the block stays where it is, still selected.
    (void)CopyParams();
    {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    }
    (void)PasteParams();
}

} // namespace varnholt
