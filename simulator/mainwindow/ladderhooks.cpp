/*
 * Answers which ladder menu commands can act and opens their windows with the main window as
 * owner. available() also accepts AddLadderElement, but run() does nothing for it: that command's
 * work is in addLadderElement().
 */
#include "simulator/mainwindow/ladderhooks.h"

#include "simulator/elementbrowser/dtdlg.h"
#include "simulator/iomodules/frmnewm.h"
#include "simulator/ladder/ladderedits.h"
#include "simulator/ladderview/ladderview.h"
#include "simulator/modulewindows/modulewindows.h"
#include "simulator/state/simulator.h"

namespace varnholt {

bool LadderWindowHooks::available(editor::LadderCommand cmd) const
{
    // Module properties need m_modules, which is null by default.
    return cmd == editor::LadderCommand::AddLadderElement || cmd == editor::LadderCommand::NewModule ||
           (cmd == editor::LadderCommand::ModuleProps && m_modules);
}

// At organizer node 17 a module form opens for slot 3 (17 - 14); other names are ignored.
void LadderWindowHooks::run(editor::LadderCommand cmd, const QString &name)
{
    if (cmd == editor::LadderCommand::NewModule)
        iomodules::openSelectModule(m_sim, &m_owner);
    // The organizer's fixed skeleton puts chassis slot s at node 14 + s.
    if (cmd == editor::LadderCommand::ModuleProps && m_modules && modulewindows::ModuleWindows::isModuleForm(name))
        m_modules->open(name, m_sim.Routines.Organizer.IOIndex - 14);
}

void LadderWindowHooks::addLadderElement(bool dontShow3)
{
    LadderEditInserter inserter(m_sim);
    // The rectangle is the ladder view's area in screen coordinates.
    const AddLadderElementHooks hooks{inserter, [this] { m_view.ClearParam(); }, &m_owner,
                                      QRect(m_view.mapToGlobal(QPoint(0, 0)), m_view.size())};
    showAddLadderElement(dontShow3, hooks);
}

} // namespace varnholt
