/*
 * Supplies what the confirmation of an instruction change shows and what its acceptance sets. The
 * text and the rows are built without changing the simulator's state; only AOIChangeYes writes,
 * and only to the caller's flags.
 */
#include "simulator/aoi/aoichange.h"

#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"

namespace varnholt {

QString AOIChangeText(const QString &AOIName)
{
    const QString n = AOIName;
    return QStringLiteral("Changes pending for '") + n
           + QStringLiteral("' instruction require updates to the calls of this instruction.\r\n\r\n")
           + QStringLiteral("If you choose to apply the changes to the instruction, check all locations calling "
                            "instruction '")
           + n + QStringLiteral("' to ensure that they will execute correctly with the updates.\r\n\r\n")
           + QStringLiteral("It is possible that the calls to this instruction will verify with these changes "
                            "applied though calling arguments may not be what is intended.\r\n\r\n")
           + QStringLiteral("Locations where '") + n + QStringLiteral("'is called:");
}

std::vector<AOIChangeRow> AOIChangeRows(const Simulator &sim)
{
    std::vector<AOIChangeRow> rows;
    const auto &calls = sim.Routines.AOIInstances;
    const QString indent(5, u' ');
    // Records start at row 1, so a table holding just row 0, or nothing, gives no rows. The rung
    // is shown as stored, 7 as "Rung 7", without the indent of the other two columns.
    for (std::size_t r = 1; r < calls.size(); ++r)
        rows.push_back({indent + ProgName4No(sim, calls[r].Prog), indent + RoutName4No(sim, calls[r].Prog, calls[r].Rout),
                        QStringLiteral("Rung ") + QString::number(calls[r].Rung)});
    return rows;
}

void AOIChangeYes(AOIChangeFlags &flags, bool openCrossReference)
{
    flags.GoAheadAndSave = true;
    // Not assigned directly, since false would clear a flag the caller had already set.
    if (openCrossReference)
        flags.OpenCrossRef = true;
}

} // namespace varnholt
