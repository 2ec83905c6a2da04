#include "simulator/mainwindow/ladderhooks.h"

#include "simulator/elementbrowser/dtdlg.h"
#include "simulator/iomodules/frmnewm.h"
#include "simulator/ladder/ladderedits.h"
#include "simulator/ladderview/ladderview.h"

namespace varnholt {

bool LadderWindowHooks::available(editor::LadderCommand cmd) const
{
    return cmd == editor::LadderCommand::AddLadderElement || cmd == editor::LadderCommand::NewModule
           || (cmd == editor::LadderCommand::EditRungComment && editRungComment);
}

void LadderWindowHooks::run(editor::LadderCommand cmd, const QString &)
{
    if (cmd == editor::LadderCommand::NewModule)
        iomodules::openSelectModule(m_sim, &m_owner);
    else if (cmd == editor::LadderCommand::EditRungComment && editRungComment)
        editRungComment();
}

void LadderWindowHooks::addLadderElement(bool dontShow3)
{
    LadderEditInserter inserter(m_sim);
    const AddLadderElementHooks hooks{inserter, [this] { m_view.ClearParam(); }, &m_owner,
                                      QRect(m_view.mapToGlobal(QPoint(0, 0)), m_view.size())};
    showAddLadderElement(dontShow3, hooks);
}

} // namespace varnholt
