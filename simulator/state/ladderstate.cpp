/*
 * Gives checked reads and growing writes on the ladder grid. The const lookups build on each other
 * from routine to cell and report a missing place as null or empty text, without changing the
 * grid. The Ref methods chain the same way but enlarge each level as needed.
 */
#include "simulator/state/ladderstate.h"

namespace varnholt {

namespace {
// cell returns a reference, so the empty text has to outlive the call.
const QString kEmpty;
}

const LadderRoutine *LadderGrid::routine(int prog, int rout) const
{
    if (prog < 0 || rout < 0 || prog >= int(programs.size()))
        return nullptr;
    const auto &routines = programs[std::size_t(prog)].routines;
    return rout < int(routines.size()) ? &routines[std::size_t(rout)] : nullptr;
}

const LadderRung *LadderGrid::rung(int prog, int rout, int rungNo) const
{
    const LadderRoutine *r = routine(prog, rout);
    if (!r || rungNo < 0 || rungNo >= int(r->rungs.size()))
        return nullptr;
    return &r->rungs[std::size_t(rungNo)];
}

const QString &LadderGrid::cell(int prog, int rout, int rungNo, int elem) const
{
    const LadderRung *g = rung(prog, rout, rungNo);
    if (!g || elem < 0 || elem >= int(g->cells.size()))
        return kEmpty;
    return g->cells[std::size_t(elem)];
}

LadderRoutine &LadderGrid::routineRef(int prog, int rout)
{
    // Growing a vector may move its contents, so a reference taken earlier from the grid may no
    // longer be valid after a Ref call.
    if (prog >= int(programs.size()))
        programs.resize(std::size_t(prog) + 1);
    auto &routines = programs[std::size_t(prog)].routines;
    if (rout >= int(routines.size()))
        routines.resize(std::size_t(rout) + 1);
    return routines[std::size_t(rout)];
}

LadderRung &LadderGrid::rungRef(int prog, int rout, int rungNo)
{
    auto &rungs = routineRef(prog, rout).rungs;
    if (rungNo >= int(rungs.size()))
        rungs.resize(std::size_t(rungNo) + 1);
    return rungs[std::size_t(rungNo)];
}

// On an empty grid, cellRef(1, 2, 0, 3) leaves 2 programs, 3 routines, 1 rung and 4 cells held,
// counting the unused entries 0.
QString &LadderGrid::cellRef(int prog, int rout, int rungNo, int elem)
{
    auto &cells = rungRef(prog, rout, rungNo).cells;
    if (elem >= int(cells.size()))
        cells.resize(std::size_t(elem) + 1);
    return cells[std::size_t(elem)];
}

int LadderGrid::rungCount(int prog, int rout) const
{
    const LadderRoutine *r = routine(prog, rout);
    return r ? int(r->rungs.size()) : 0;
}

int LadderGrid::routineCount(int prog) const
{
    if (prog < 0 || prog >= int(programs.size()))
        return 0;
    const int n = int(programs[std::size_t(prog)].routines.size());
    // Entry 0 is not a routine, so 3 held entries count as 2; an empty list gives 0 instead of -1.
    return n > 0 ? n - 1 : 0;
}

int LadderGrid::programCount() const
{
    return programs.empty() ? 0 : int(programs.size()) - 1;
}

} // namespace varnholt
