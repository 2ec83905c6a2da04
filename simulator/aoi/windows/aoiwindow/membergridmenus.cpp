// The member grids' context menus: the row and cell menu of each grid and
// the column menus of their headers, with the states the grid gives their
// items, MenuType, and the commands behind the items. Commands that later
// work provides are asked of DefinitionCommands; without it they stay in
// the menu, disabled.

#include "simulator/aoi/windows/aoiwindow/membergrid.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"

namespace varnholt::aoi {

using platform::PopupMenu;

namespace {

const QString kParsMenu = QStringLiteral("menu_AOIPars");
const QString kLTMenu = QStringLiteral("menu_LocalTags");
const QString kTopParMenu = QStringLiteral("menu_AOITopPar");
const QString kUsageMenu = QStringLiteral("menu_AOIUsage");
const QString kReqVisMenu = QStringLiteral("menu_AOIReqVis");
const QString kTopLTMenu = QStringLiteral("menu_AOITopLT");

} // namespace

bool MemberGridController::provides(GridCommand command) const
{
    return m_commands && m_commands->provides(command, m_p.kind);
}

void MemberGridController::rowKindStates(PopupMenu &menu, int row) const
{
    const bool pars = m_p.kind == GridKind::Parameters;
    const int cut = pars ? 5 : 3;
    const bool newRow = row == m_grid.Rows() - 1;
    const bool builtIn = isBuiltIn(row);
    menu.item(cut)->enabled = !newRow && !builtIn && provides(GridCommand::Cut);
    menu.item(cut + 1)->enabled = !newRow && !builtIn && provides(GridCommand::Copy);
    // Pasted rows always land on the new row: the Parameters menu offers
    // Paste there only, whichever marker the pointer last used; the Local
    // Tags menu also offers it on its current-row square.
    const bool paste = pars ? newRow : newRow || m_pasteOnRow;
    menu.item(cut + 2)->enabled = paste && provides(GridCommand::Paste);
}

QString MemberGridController::crossReferenceCaption(int row) const
{
    // The item names the member of the row the menu is opened on: a caption
    // kept from an earlier row could name a member deleted since.
    const QString name = row > 0 && row < m_grid.Rows() ? m_grid.TextMatrix(row, m_p.traits->name).trimmed() : QString();
    if (name.isEmpty())
        return m_p.kind == GridKind::Parameters ? QStringLiteral("Go to Cross Reference for Parameter        Ctrl+E")
                                                : QStringLiteral("Go to Cross Reference for Local Tag      Ctrl+E");
    return QStringLiteral("Go to Cross Reference for \"") + name + QStringLiteral("\"        Ctrl+E");
}

PopupMenu MemberGridController::menuFor(int row, int col) const
{
    if (m_p.kind == GridKind::Monitor)
        return monitorMenuFor(row, col);
    const bool pars = m_p.kind == GridKind::Parameters;
    if (row != 0) {
        PopupMenu menu;
        if (pars) {
            menu = PopupMenu::fromCaptions(
                kParsMenu, {QStringLiteral("Insert Parameter                      Ins"), QStringLiteral("-"),
                            crossReferenceCaption(row),
                            QStringLiteral("&Go To...                                                    Ctrl+G"),
                            QStringLiteral("-"), QStringLiteral("Cut                                                Ctrl+X"),
                            QStringLiteral("Copy                                             Ctrl+C"),
                            QStringLiteral("Paste                                            Ctrl+V"),
                            QStringLiteral("Paste Pass-Through"), QStringLiteral("-"),
                            QStringLiteral("Delete                                           Del")});
            menu.item(0)->enabled = !m_s.NewNamePending && !m_s.NewRowBegun;
            menu.item(2)->enabled = provides(GridCommand::CrossReference);
            menu.item(3)->enabled = provides(GridCommand::GoTo);
            menu.item(8)->enabled = provides(GridCommand::PastePassThrough);
            menu.item(10)->enabled = provides(GridCommand::Delete);
        } else {
            menu = PopupMenu::fromCaptions(
                kLTMenu, {crossReferenceCaption(row), QStringLiteral("&Go To...                                                Ctrl+G"),
                          QStringLiteral("-"),
                          QStringLiteral("Cut                                                          Ctrl+X"),
                          QStringLiteral("Copy                                                       Ctrl+C"),
                          QStringLiteral("Paste                                                      Ctrl+V"),
                          QStringLiteral("Paste Pass-Through"), QStringLiteral("-"),
                          QStringLiteral("Delete                                                     Del")});
            menu.item(0)->enabled = provides(GridCommand::CrossReference);
            menu.item(1)->enabled = provides(GridCommand::GoTo);
            menu.item(6)->enabled = provides(GridCommand::PastePassThrough);
            menu.item(8)->enabled = provides(GridCommand::Delete);
        }
        rowKindStates(menu, row);
        return menu;
    }
    // A header: the column menu with its "Toggle Column" entries checked
    // for the columns shown.
    QString name = kTopParMenu, toggle = QStringLiteral("mnuAOITogglePar");
    QStringList items{QStringLiteral("Sort Column"), QStringLiteral("Hide Column")};
    if (!pars) {
        name = kTopLTMenu;
        toggle = QStringLiteral("mnuAOIToggleLT");
    } else if (col == parcol::Usage) {
        name = kUsageMenu;
        toggle = QStringLiteral("mnuAOIUsageToggle");
        items.prepend(QStringLiteral("-"));
        items.prepend(QStringLiteral("Auto Layout"));
    } else if (col == parcol::Req || col == parcol::Vis) {
        name = kReqVisMenu;
        toggle = QStringLiteral("mnuAOIReqVisToggle");
        items = QStringList{QStringLiteral("Check All"), QStringLiteral("Uncheck All"), QStringLiteral("-")} + items;
    }
    PopupMenu menu = PopupMenu::fromCaptions(name, items);
    auto sub = std::make_shared<PopupMenu>(toggle, QStringLiteral("Toggle Column"));
    for (int n = 0; n < m_p.toggleNames.size(); ++n) {
        const int column = n + 1;
        const int at = sub->add(m_p.toggleNames[n]);
        sub->item(at)->checked = m_grid.ColWidth(column) != 0;
        sub->item(at)->enabled =
            (column == m_p.req || column == m_p.vis) || provides(GridCommand::ToggleColumn);
    }
    (void)menu.addSubmenu(sub);
    const int sortAt = int(items.indexOf(QStringLiteral("Sort Column")));
    const bool hideHere = col == m_p.req || col == m_p.vis;
    menu.item(sortAt + 1)->enabled = hideHere || provides(GridCommand::HideColumn);
    // The parameters keep the order the student gave them (Auto Layout and
    // the moves order them): their Sort Column stays greyed.
    menu.item(sortAt)->enabled = !pars && col != m_p.noSortCol;
    if (name == kUsageMenu)
        menu.item(0)->enabled = provides(GridCommand::AutoLayout);
    if (name == kReqVisMenu) {
        menu.item(0)->enabled = provides(GridCommand::CheckAll);
        menu.item(1)->enabled = provides(GridCommand::UncheckAll);
    }
    return menu;
}

void MemberGridController::ShowGridMenu(int row, int col, QPoint globalPos)
{
    // Every grid menu records the area it was opened on, so the Edit
    // menu's Copy and Paste act on cells only after a cell's menu.
    if (row == 0)
        m_s.MenuType = col == 0 ? QStringLiteral("All") : QStringLiteral("Row0");
    else if (col == 0)
        m_s.MenuType = QStringLiteral("Col0");
    else if (col != m_p.req && col != m_p.vis && col <= m_p.lastCol)
        m_s.MenuType = QStringLiteral("Cell") + QString::number(col);
    m_menuRow = row;
    const PopupMenu menu = menuFor(row, col);
    if (const auto choice = platform::showPopup(menu, globalPos, m_owner))
        runChoice(*choice);
    // A row command may have moved the current cell on the grid's own.
    dropStalePicker();
}

void MemberGridController::runChoice(const platform::PopupChoice &choice)
{
    if (m_p.kind == GridKind::Monitor) {
        runMonitorChoice(choice);
        return;
    }
    const QString &menu = choice.menu;
    const int i = choice.index;
    const GridKind kind = m_p.kind;
    const auto run = [this, kind](GridCommand command, int col = 0) {
        if (!m_commands || !m_commands->provides(command, kind))
            return;
        // Wherever the menu offered Paste, pasted rows are added on the new
        // row, even when the current cell is elsewhere.
        const bool paste = command == GridCommand::Paste || command == GridCommand::PastePassThrough;
        const int last = m_grid.Rows() - 1;
        const bool rowCommand = command == GridCommand::Cut || command == GridCommand::Copy
                                || command == GridCommand::Delete;
        if (rowCommand && m_menuRow >= 1 && m_menuRow < last) {
            // The menu of a data cell names its row, but the press on the
            // cell ended any selection: the item acts on that row.
            bool any = false;
            for (int r = 1; r < last && !any; ++r)
                any = rowSelected(r);
            if (!any)
                selectFromRowHeader(m_menuRow);
        }
        if (paste && m_grid.Row() != last) {
            InternalMoveGuard guard(m_s.InternalMove);
            m_grid.setRow(last);
        }
        m_commands->run(command, kind, col);
    };
    if (menu == kParsMenu) {
        switch (i) {
        case 0:
            ClearHighlight();
            InsertParRow();
            break;
        case 2: run(GridCommand::CrossReference); break;
        case 3: run(GridCommand::GoTo); break;
        case 5: run(GridCommand::Cut); break;
        case 6: run(GridCommand::Copy); break;
        case 7: run(GridCommand::Paste); break;
        case 8: run(GridCommand::PastePassThrough); break;
        case 10: run(GridCommand::Delete); break;
        default: break;
        }
        return;
    }
    if (menu == kLTMenu) {
        const GridCommand commands[] = {GridCommand::CrossReference, GridCommand::GoTo, GridCommand::Delete,
                                        GridCommand::Cut, GridCommand::Copy, GridCommand::Paste,
                                        GridCommand::PastePassThrough, GridCommand::Delete, GridCommand::Delete};
        if (i >= 0 && i < 9 && i != 2 && i != 7)
            run(commands[i]);
        return;
    }
    const int col = m_s.ClickCol;
    if (menu.startsWith(QStringLiteral("mnu"))) { // a Toggle Column entry
        const int column = i + 1;
        if (column == m_p.req || column == m_p.vis)
            toggleColumn(column, m_grid.ColWidth(column) == 0);
        else
            run(GridCommand::ToggleColumn, column);
        return;
    }
    const QString caption = menuFor(0, col).item(i)->caption;
    if (caption == u"Sort Column") {
        // Greyed on the Parameters grid; a pick that still arrives sorts nothing.
        if (m_p.headerSort) {
            ClearHighlight();
            m_s.SortOrder = col != m_s.SortCol ? 1 : m_s.SortOrder % 2 + 1;
            m_s.SortCol = col;
            SortLTGrid();
        }
    } else if (caption == u"Hide Column") {
        if (col == m_p.req || col == m_p.vis)
            toggleColumn(col, false);
        else
            run(GridCommand::HideColumn, col);
    } else if (caption == u"Auto Layout") {
        run(GridCommand::AutoLayout, col);
    } else if (caption == u"Check All") {
        run(GridCommand::CheckAll, col);
    } else if (caption == u"Uncheck All") {
        run(GridCommand::UncheckAll, col);
    }
}

void MemberGridController::toggleColumn(int col, bool show)
{
    if (col != m_p.req && col != m_p.vis)
        return;
    if ((m_grid.ColWidth(col) != 0) == show)
        return;
    // The filler column right of Description takes the room of a hidden
    // check-box column.
    const int spare = m_p.traits->spare;
    if (show) {
        col == m_p.req ? ShowReqColumn() : ShowVisColumn();
        m_grid.setColWidth(spare, std::max(0, m_grid.ColWidth(spare) - 600));
    } else {
        col == m_p.req ? HideReqColumn() : HideVisColumn();
        m_grid.setColWidth(spare, m_grid.ColWidth(spare) + 600);
    }
}

} // namespace varnholt::aoi
