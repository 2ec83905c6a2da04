#pragma once
// The monitor window's helpers the member grids' controller talks to: its
// cell editors and its menus' commands (frmaoifvselect.cpp).

#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"

namespace varnholt {

// The controller's editor requests on this grid's three editors: the value,
// the style list and the description. The name, usage and type cells are
// read-only here, so their requests open nothing.
class frmAOIfv::GridEditors : public aoi::CellEditors {
public:
    explicit GridEditors(frmAOIfv &window) : m_window(window) {}
    void open(const aoi::EditorRequest &request) override
    {
        const QString typed = request.typed ? request.text : QString();
        switch (request.editor) {
        case aoi::CellEditor::Default:
            (void)m_window.openCellEditor(request.row, aoimonitor::col::Value, typed);
            break;
        case aoi::CellEditor::Style:
            (void)m_window.openCellEditor(request.row, aoimonitor::col::Style);
            break;
        case aoi::CellEditor::Description:
            (void)m_window.openCellEditor(request.row, aoimonitor::col::Description, typed);
            break;
        default:
            break;
        }
    }
    // A press on the grid leaves an open editor as a focus loss does: what
    // it holds is checked and stored.
    void hideAll(aoi::GridKind) override { m_window.commitCellEditor(aoimonitor::MonitorExit::FocusLoss); }
    bool nameEmpty(aoi::GridKind) const override { return false; }

private:
    frmAOIfv &m_window;
};

// The commands of the view's menus: the column menu's and Toggle Column's
// are the window's own; a row command is offered when the window it hands
// the row to is there (the host says), Toggle Bit and Copy always.
class frmAOIfv::MenuCommands : public aoi::MonitorMenuCommands {
public:
    explicit MenuCommands(frmAOIfv &window) : m_window(window) {}
    TypeKind typeKind(const QString &type) const override
    {
        const TypeTables &t = m_window.m_sim.Types;
        if (IsAOI(t, type))
            return TypeKind::Instruction;
        return UDTExists(t, type) ? TypeKind::DataType : TypeKind::Other;
    }
    bool provides(const QString &menu, int item) const override
    {
        if (menu == u"menu_AOITopPar")
            return item == 0 || item == 1;
        if (menu == u"mnuAOITogglePar")
            return item >= 0 && item < int(aoimonitor::kToggleWidths.size());
        if (menu != u"menu_AOIPars")
            return false;
        using aoimonitor::RowCommand;
        // The cross reference pane and Go To are the host's own pair.
        if (item == aoimonitor::rowMenuIndexOf(RowCommand::CrossReference)
            || item == aoimonitor::rowMenuIndexOf(RowCommand::GoTo))
            return m_window.m_host.opensCrossReference();
        for (const RowCommand command : {RowCommand::NewLocalTag, RowCommand::NewParameter, RowCommand::EditTag,
                                         RowCommand::Properties, RowCommand::OpenDefinition, RowCommand::FindAll})
            if (aoimonitor::rowMenuIndexOf(command) == item)
                return m_window.m_host.rowCommandShown(command);
        if (item == 5) {
            // Offered as either command, its caption says which: the
            // right-click made its row current, and the row's type chooses.
            const QString type = m_window.menuRow(m_window.grid().Row()).dataType;
            const bool editor = typeKind(aoimonitor::baseTypeOf(type)) != TypeKind::Other;
            return m_window.m_host.rowCommandShown(editor ? RowCommand::OpenType : RowCommand::Trend);
        }
        return item == aoimonitor::rowMenuIndexOf(RowCommand::ToggleBit)
               || item == aoimonitor::rowMenuIndexOf(RowCommand::Copy);
    }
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
    frmAOIfv &m_window;
};

} // namespace varnholt
