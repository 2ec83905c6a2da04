#pragma once
// The monitor window's helpers the member grids' controller talks to: its
// cell editors and its menus' commands (frmaoifvselect.cpp).

#include "simulator/aoimonitorwindow/frmaoifv.h"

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

// The commands of the view's menus that exist so far.
class frmAOIfv::MenuCommands : public aoi::MonitorMenuCommands {
public:
    static constexpr int kCrossRef = 6, kGoTo = 10, kCopy = 21;

    explicit MenuCommands(frmAOIfv &window) : m_window(window) {}
    TypeKind typeKind(const QString &type) const override
    {
        const TypeTables &t = m_window.m_sim.Types;
        if (IsAOI(t, type))
            return TypeKind::Instruction;
        return UDTExists(t, type) ? TypeKind::DataType : TypeKind::Other;
    }
    // STAND-IN: the row menu's other commands and the column menu's (Sort,
    // Hide and Toggle Column) are the view's menu commands' own work; until
    // they come their items show disabled. Copy is built, and Cross
    // Reference and Go To where the host opens them.
    bool provides(const QString &menu, int item) const override
    {
        if (menu != u"menu_AOIPars")
            return false;
        return item == kCopy || ((item == kCrossRef || item == kGoTo) && m_window.m_host.opensCrossReference());
    }
    void run(const QString &menu, int item) override
    {
        if (menu != u"menu_AOIPars")
            return;
        if (item == kCopy) {
            (void)m_window.CopySelectedRows();
            return;
        }
        if (item != kCrossRef && item != kGoTo)
            return;
        // Copied out first: the pane and the dialog's destinations may
        // unload this window.
        // The row the menu was opened on, whose name its caption shows.
        const platform::FlexGrid &g = m_window.grid();
        const int row = m_window.gridController().menuRow();
        const QString name = row > 0 && row < g.Rows() ? g.TextMatrix(row, aoimonitor::col::Name).trimmed() : QString();
        const QString aoi = m_window.m_session.NameComingIn;
        if (name.isEmpty())
            return;
        if (item == kCrossRef)
            m_window.m_host.crossReference(aoi, name);
        else
            m_window.m_host.goTo(aoi, name);
    }

private:
    frmAOIfv &m_window;
};

} // namespace varnholt
