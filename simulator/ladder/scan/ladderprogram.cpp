#include "simulator/ladder/scan/ladderprogram.h"

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

namespace varnholt {

std::optional<ScanProgram> scanProgramOf(Simulator &sim, const QString &progName)
{
    const LadderState &lad = sim.Routines;
    int prog = 0;
    for (int p = 1; p < int(lad.ProgNames.size()); ++p)
        if (lad.ProgNames[std::size_t(p)] == progName) {
            prog = p;
            break;
        }
    if (prog == 0 || progName.isEmpty())
        return std::nullopt;

    ScanProgram out;
    out.prog = prog;
    out.name = progName;
    for (const ProgRow &row : sim.ProgData)
        if (row[progfield::ProgName] == progName) {
            out.mainRoutine = row[progfield::MainRoutine];
            break;
        }
    const int routines = prog < int(lad.RoutCounts.size()) ? lad.RoutCounts[std::size_t(prog)] : 0;
    for (int r = 1; r <= routines; ++r) {
        ScanRoutine routine;
        const auto &names = lad.RoutNames[std::size_t(prog)];
        routine.name = r < int(names.size()) ? names[std::size_t(r)] : QString();
        const auto &counts = lad.RungCounts[std::size_t(prog)];
        routine.rungCount = r < int(counts.size()) ? counts[std::size_t(r)] : 0;
        if (const LadderRoutine *held = lad.LADS.routine(prog, r))
            for (const LadderRung &rung : held->rungs)
                routine.rungs.push_back(rung.cells);
        out.routines.push_back(std::move(routine));
    }
    return out;
}

} // namespace varnholt
