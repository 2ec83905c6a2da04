#pragma once
// The Edit Tags window's menu commands the member grids' controller asks
// (frmaoietmenus.cpp).

#include "simulator/aoieditwindow/frmaoiet.h"

#include "simulator/aoi/edit/editmenucommands.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"

namespace varnholt {

// The column menu's and Toggle Column's commands are the window's own; a
// row command is offered when the window it hands the row to is there (the
// host says), the clipboard's always (the menu adds the row's rules).
class frmAOIet::MenuCommands : public aoi::MonitorMenuCommands {
public:
    explicit MenuCommands(frmAOIet &window) : m_window(window) {}
    TypeKind typeKind(const QString &type) const override
    {
        const TypeTables &t = m_window.m_sim.Types;
        if (IsAOI(t, type))
            return TypeKind::Instruction;
        return UDTExists(t, type) ? TypeKind::DataType : TypeKind::Other;
    }
    bool provides(const QString &menu, int item) const override;
    void run(const QString &menu, int item) override
    {
        if (menu == u"menu_AOITopPar")
            m_window.HeaderMenuCommand(item);
        else if (menu == u"mnuAOITogglePar")
            m_window.ToggleColumn(item);
        else if (menu == u"menu_AOIPars")
            m_window.RowMenuCommand(item);
    }

private:
    frmAOIet &m_window;
};

} // namespace varnholt
