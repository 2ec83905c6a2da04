#include "simulator/aoi/edit/editmenucommands.h"

#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/edit/editmenus.h"

#include <algorithm>

namespace varnholt::aoiedit {

using aoimonitor::RowCommand;

namespace {

struct ItemCommand {
    int index;
    RowCommand command;
};
constexpr ItemCommand kItems[] = {
    {rowitem::Monitor, RowCommand::MonitorTag},
    {rowitem::Properties, RowCommand::Properties},
    {rowitem::TrendOrEdit, RowCommand::Trend},
    {rowitem::CrossReference, RowCommand::CrossReference},
    {rowitem::FindAll, RowCommand::FindAll},
    {rowitem::OpenDefinition, RowCommand::OpenDefinition},
    {rowitem::GoTo, RowCommand::GoTo},
    {rowitem::Cut, RowCommand::Cut},
    {rowitem::Copy, RowCommand::Copy},
    {rowitem::Paste, RowCommand::Paste},
    {rowitem::Delete, RowCommand::Delete},
};

} // namespace

std::optional<RowCommand> editRowCommandOf(int index, const QString &caption2)
{
    for (const ItemCommand &item : kItems) {
        if (item.index != index)
            continue;
        if (item.command == RowCommand::Trend && !caption2.startsWith(QStringLiteral("Trend ")))
            return RowCommand::OpenType;
        return item.command;
    }
    return std::nullopt;
}

int editRowMenuIndexOf(RowCommand command)
{
    if (command == RowCommand::OpenType)
        return rowitem::TrendOrEdit;
    for (const ItemCommand &item : kItems)
        if (item.command == command)
            return item.index;
    return -1;
}

} // namespace varnholt::aoiedit
