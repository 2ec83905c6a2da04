#pragma once
// Walks over the elements of the grid in the order the call lists and
// rewrites use: programs, routines, rungs (from 0) and elements (from 1).

#include "simulator/state/ladderstate.h"

namespace varnholt {

struct GridPlace {
    int prog = 0;
    int rout = 0;
    int rung = 0;
    int elem = 0;
};

// Calls visit(place, element) for every element cell held, ascending.
template <typename Grid, typename Visit>
void forEachElement(Grid &grid, Visit &&visit)
{
    for (int p = 1; p < int(grid.programs.size()); ++p) {
        auto &routines = grid.programs[std::size_t(p)].routines;
        for (int r = 1; r < int(routines.size()); ++r) {
            auto &rungs = routines[std::size_t(r)].rungs;
            for (int g = 0; g < int(rungs.size()); ++g) {
                auto &cells = rungs[std::size_t(g)].cells;
                for (int e = 1; e < int(cells.size()); ++e)
                    visit(GridPlace{p, r, g, e}, cells[std::size_t(e)]);
            }
        }
    }
}

// The same, descending in every dimension.
template <typename Grid, typename Visit>
void forEachElementBackwards(Grid &grid, Visit &&visit)
{
    for (int p = int(grid.programs.size()) - 1; p >= 1; --p) {
        auto &routines = grid.programs[std::size_t(p)].routines;
        for (int r = int(routines.size()) - 1; r >= 1; --r) {
            auto &rungs = routines[std::size_t(r)].rungs;
            for (int g = int(rungs.size()) - 1; g >= 0; --g) {
                auto &cells = rungs[std::size_t(g)].cells;
                for (int e = int(cells.size()) - 1; e >= 1; --e)
                    visit(GridPlace{p, r, g, e}, cells[std::size_t(e)]);
            }
        }
    }
}

} // namespace varnholt
