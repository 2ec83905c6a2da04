/*
 * Recognises program routines named with the AOI_ prefix and a routine name from AOIRouts, and
 * hands such a routine to SaveRouts with the number of its program. Anything else yields false
 * without a save.
 */
#include "simulator/ladder/aoirecords.h"

#include "simulator/ladder/aoiroutsave.h"
#include "simulator/ladder/operandrewrite.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

namespace varnholt {

namespace {

using namespace progfield;

// The routine name field of AOIRouts header rows.
constexpr std::size_t kRoutName = 1;

const QString kRecordPrefix = QStringLiteral("AOI_");

} // namespace

bool isAOIRoutineRecord(const Simulator &sim, const QString &routineName)
{
    if (!routineName.startsWith(kRecordPrefix))
        return false;
    const QString name = routineName.mid(kRecordPrefix.size());
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    // Row 0 is passed over; the comparison minds case, unlike that of program names below.
    for (std::size_t i = 1; i < routs.size(); ++i)
        if (!routs[i][kRoutName].isEmpty() && routs[i][kRoutName] == name)
            return true;
    return false;
}

bool UpdateAOIRoutsFromProgAttrs(Simulator &sim, const QString &programName, const QString &routineName)
{
    if (!isAOIRoutineRecord(sim, routineName))
        return false;
    const ProgTable &prog = sim.ProgData;
    int number = 0;
    for (std::size_t p = 0; p < prog.size(); ++p) {
        if (prog[p][ProgName].isEmpty())
            continue;
        // Programs are numbered from 1 by their named rows, so the third named row is program 3
        // whatever rows lie between.
        ++number;
        if (prog[p][ProgName].compare(programName, Qt::CaseInsensitive) != 0)
            continue;
        // The record must stand in that program's block, spelled exactly.
        for (std::size_t r = p + 1; r < prog.size() && prog[r][ProgName].isEmpty(); ++r)
            if (prog[r][RoutName] == routineName)
                return SaveRouts(sim, number, aoiOfRoutine(routineName));
        // The first program of that name decides; a later one is not searched.
        return false;
    }
    return false;
}

} // namespace varnholt
