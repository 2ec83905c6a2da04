// The Edit Tags view's menu commands: Toggle Column and the column menu act
// on the grid here, the row clipboard on the session's rows; the other row
// commands hand the clicked row to the host; a Trend the definition cannot
// show is refused here with its reason.

#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/defapply.h"
#include "simulator/aoi/edit/editclipboard.h"
#include "simulator/aoi/edit/editcommit.h"
#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/edit/editmenucommands.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "simulator/aoi/windows/aoiwindow/celleditors.h"
#include "simulator/aoi/windows/aoiwindow/togglecolumn.h"
#include "simulator/state/simulator.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace varnholt {

using namespace aoiedit;
using aoimonitor::RowCommand;
using platform::FlexGrid;

void frmAOIet::wireMenus()
{
    setMenuCommands([this](const QString &menu, int item) {
        if (menu == kTopMenu)
            HeaderMenuCommand(item);
        else if (menu == kToggleMenu)
            ToggleColumn(item);
        else if (menu == kRowMenu)
            RowMenuCommand(item);
    });
}

void frmAOIet::applyHostStates(int row)
{
    // The new-row line names no entry: only the instruction's own
    // definition can be opened from it.
    const bool newRowLine = row == MSFlexGrid1->Rows() - 1;
    for (int item : {rowitem::Monitor, rowitem::Properties, rowitem::TrendOrEdit, rowitem::CrossReference,
                     rowitem::FindAll, rowitem::OpenDefinition, rowitem::GoTo}) {
        platform::PopupMenuItem *entry = m_rowMenu.item(item);
        const std::optional<RowCommand> command = editRowCommandOf(item, entry->caption);
        const bool shown = command && m_host.rowCommandShown(*command) && !m_session.readOnly()
                           && (!newRowLine || item == rowitem::OpenDefinition);
        // Item 2's own rule (a trend only for a simple type) stays.
        entry->enabled = item == rowitem::TrendOrEdit ? entry->enabled && shown : shown;
    }
}

void frmAOIet::prepareRowMenu(int row)
{
    const MenuRow facts = menuRow(row);
    setClipboardStates(m_rowMenu, facts);
    setRowCaptions(m_rowMenu, facts);
    applyHostStates(row);
}

void frmAOIet::prepareMarkerMenu(int row, MarkerHit marker)
{
    // A marker stands for the row, not for its type: item 2 offers its
    // trend whatever the type, and keeps the state the last menu gave it.
    MenuRow facts = menuRow(row);
    facts.typeKind = MenuRow::TypeKind::Other;
    platform::PopupMenuItem *trend = m_rowMenu.item(rowitem::TrendOrEdit);
    const bool trendEnabled = trend->enabled;
    setRowCaptions(m_rowMenu, facts);
    trend->enabled = trendEnabled;
    // The current-row marker names a row already in view; the new-row
    // pencil offers Go To for the name about to be typed.
    m_rowMenu.item(rowitem::GoTo)->enabled = marker == MarkerHit::NewRow
                                             && m_host.rowCommandShown(RowCommand::GoTo) && !m_session.readOnly();
}

QString frmAOIet::markerItemRefusal(RowCommand command, int row) const
{
    const MenuRow facts = menuRow(row);
    const bool builtIn = facts.name == u"EnableIn" || facts.name == u"EnableOut";
    switch (command) {
    case RowCommand::Cut:
    case RowCommand::Copy:
    case RowCommand::Delete:
        if (m_session.readOnly())
            return QStringLiteral("This instruction no longer exists: its rows cannot be changed.");
        if (facts.newRowLine)
            return QStringLiteral("The new-tag row holds no tag yet: there is nothing to cut, copy or delete.");
        if (builtIn)
            return u'"' + facts.name + QStringLiteral("\" belongs to every instruction: it cannot be cut, copied or deleted.");
        if (!facts.levelOne)
            return QStringLiteral("Only a whole parameter or local tag can be cut, copied or deleted, not a member of one.");
        return {};
    case RowCommand::Paste:
        if (m_session.readOnly())
            return QStringLiteral("This instruction no longer exists: nothing can be pasted into it.");
        if (!facts.clipboardHolds)
            return QStringLiteral("No parameters or local tags have been copied: there is nothing to paste.");
        if (!facts.newRowLine)
            return QStringLiteral("Copied rows are pasted on the new-tag row: choose Paste from that row's menu.");
        return {};
    default:
        break;
    }
    if (!m_host.rowCommandShown(command) || m_session.readOnly())
        return QStringLiteral("This command is not available in the Edit Tags view.");
    if (facts.newRowLine && command != RowCommand::OpenDefinition)
        return QStringLiteral("The new-tag row holds no tag yet: type its name first.");
    // A Trend of a type no trend can show is refused with its reason later.
    return {};
}

int frmAOIet::rowMenuItemWithKey(const QString &key)
{
    const FlexGrid &g = *MSFlexGrid1;
    const int row = g.Row();
    if (row < 1 || row >= g.Rows())
        return -1;
    prepareRowMenu(row);
    return choosableItemWithKey(m_rowMenu, key);
}

bool frmAOIet::showsKey(const QString &key) { return rowMenuItemWithKey(key) >= 0; }

bool frmAOIet::runKey(const QString &key)
{
    const int index = rowMenuItemWithKey(key);
    if (index < 0)
        return false;
    // The item acts on the row a menu choice would: the current one.
    m_session.MouseRow = MSFlexGrid1->Row();
    RowMenuCommand(index);
    return true;
}

void frmAOIet::ToggleColumn(int index)
{
    (void)aoi::ToggleColumn(*MSFlexGrid1, aoiedit::kEditToggleWidths, aoiedit::col::Filler, index);
}

void frmAOIet::HeaderMenuCommand(int index)
{
    const int column = m_session.MouseCol;
    if (index == 0) {
        if (column <= 0)
            return;
        SortOnColumn();
    } else if (index == 1 && column >= 1 && MSFlexGrid1->ColWidth(column) != 0) {
        ToggleColumn(column - 1);
    }
}

void frmAOIet::RowMenuCommand(int index)
{
    FlexGrid &g = *MSFlexGrid1;
    const int row = m_session.MouseRow;
    const std::optional<RowCommand> command =
        editRowCommandOf(index, m_rowMenu.item(rowitem::TrendOrEdit)->caption);
    if (m_markerMenu != MarkerHit::None && row >= 1 && row < g.Rows()) {
        // A marker's menu leaves the items it does not name as the last
        // menu set them: one that cannot act on this row says why.
        const QString why = command ? markerItemRefusal(*command, row)
                                    : QStringLiteral("Paste Pass-Through is not available in the Edit Tags view.");
        if (!why.isEmpty()) {
            (void)platform::MsgBox(why, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
    }
    if (!command || row < 1 || row >= g.Rows())
        return;
    const bool clipboardItem =
        *command == RowCommand::Cut || *command == RowCommand::Copy || *command == RowCommand::Delete;
    if (clipboardItem && row < g.Rows() - 1) {
        // The menu of a data cell names its row, but the press on the cell
        // ended any selection: the item acts on that row.
        const std::vector<bool> selected = selectedRows();
        if (std::find(selected.begin(), selected.end(), true) == selected.end())
            m_controller->selectFromRowHeader(row);
    }
    switch (*command) {
    case RowCommand::Cut:
        CutParams();
        return;
    case RowCommand::Copy:
        (void)CopyParams();
        return;
    case RowCommand::Paste:
        if (row == g.Rows() - 1) {
            aoi::InternalMoveGuard guard(m_selection.InternalMove);
            g.setRow(row);
        }
        (void)PasteParams();
        return;
    case RowCommand::Delete:
        (void)DeleteParams();
        return;
    default:
        break;
    }
    if (!m_host.rowCommandShown(*command) || (row == g.Rows() - 1 && *command != RowCommand::OpenDefinition))
        return;
    aoimonitor::MenuRow target;
    target.name = g.TextMatrix(row, col::Name).trimmed();
    target.usage = g.TextMatrix(row, col::Usage).trimmed();
    target.dataType = g.TextMatrix(row, col::DataType);
    // The host may unload this window (Monitor): nothing of it is used after.
    const QString aoi = m_session.NameComingIn;
    // This view shows the definition, whose rows run only in an instance.
    if (*command == RowCommand::Trend && refuseDefinitionTrend(m_sim, aoi, target, false, true))
        return;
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
    if (std::find(selected.begin(), selected.end(), true) == selected.end()) {
        // A delete marks the project also when it finds no row to take;
        // no row header is black, so none needs its silver back.
        m_sim.FileChgd = true;
        return 0;
    }
    if (m_sim.ScanningIsOn) {
        // The running calls hold their operands bound to these entries.
        platform::MessageBoxRequest box;
        box.text = aoi::kGoOfflineToChangeAOI;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        (void)platform::dialogs().messageBox(box);
        return 0;
    }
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
    if (removed > 0)
        showMembersChanged();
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
    if (m_sim.Types.AOIParsClip.size() < 2)
        return 0;
    if (g.Row() != g.Rows() - 1) {
        // The Edit menu's Paste while a data row is current: the copies
        // land before the new-row line wherever the paste is asked for.
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        g.setRow(g.Rows() - 1);
    }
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
    showMembersChanged();
    return outcome.added;
}

void frmAOIet::showMembersChanged()
{
    aoiedit::EditCommitViews *views = m_host.commitViews();
    if (!views)
        return;
    // The reload asks first about edits the window holds unapplied; the
    // mark comes after it, since a reload shows the caption afresh.
    views->RefreshDefinitionEditor();
    views->markDefinitionChanged();
}

bool frmAOIet::pasteRowsFromEmptyNewName()
{
    // A press on the new-row line's Name cell opens its name editor: the
    // student who copied rows and presses Ctrl+V there means the rows.
    return m_cellEditors->pasteMembersInsteadOfName(!QGuiApplication::clipboard()->text().isEmpty(),
                                                    [this] { (void)PasteParams(); });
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
