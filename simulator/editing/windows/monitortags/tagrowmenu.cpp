/*
 * Chooses what a tag row's editor-or-trend entry says and does from the row's data type. Caption
 * and command test in the same order, Add-On Instruction, then user type, then trend, so a change
 * to one must be made in the other too.
 */
#include "simulator/editing/windows/monitortags/tagrowmenu.h"

#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt {

namespace {

QString quoted(const QString &text) { return u'"' + text + u'"'; }

} // namespace

QString trendOrEditorCaption(const TypeTables &types, const QString &name, const QString &dataType)
{
    const QString baseType = baseTypeOf(dataType);
    if (IsAOI(types, baseType))
        return QStringLiteral("Edit ") + quoted(dataType) + QStringLiteral(" Definition");
    if (IsUDTName(types, baseType))
        return QStringLiteral("Edit ") + quoted(dataType) + QStringLiteral(" Data Type");
    return QStringLiteral("Trend ") + quoted(name);
}

void RunTrendOrEditor(const Simulator &sim, const QString &name, const QString &dataType, TagRowHooks &hooks)
{
    // The tests and the editors use the base type, while the caption quotes dataType as the row
    // gives it.
    if (const QString type = baseTypeOf(dataType); IsAOI(sim.Types, type)) {
        hooks.editDefinition(type);
    } else if (IsUDTName(sim.Types, type)) {
        hooks.editDataType(type);
    } else if (quickTrendType(dataType)) {
        const QuickTrendTarget target = quickTrendTarget(name, sim.ProgTagsVisible);
        hooks.trend(target.tag, target.scope);
    }
}

} // namespace varnholt
