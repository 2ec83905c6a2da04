#pragma once
// The definition window's grids against the tables while it holds unapplied
// edits: a value, style or description stored meanwhile from elsewhere (the
// monitor view) goes into the window's cell unless the student changed that
// cell in the window since it was filled, where the student's typing wins.
// So an Apply of the window keeps both.

#include "simulator/aoi/defapply.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace varnholt::aoi {

// One cell the window takes from the tables: the grid (Parameters or Local
// Tags), its row as readDefinitionGrids lists it (grid row index + 1), the
// column and the text.
struct StoredCell {
    bool parameters = true;
    std::size_t index = 0;
    int column = 0;
    QString text;
};

// loaded: the grids as the window filled them; current: what it holds now;
// stored: the grids a fill from the tables gives now. Rows are matched by
// their loaded name; rows the student added, and member rows no fill
// shows, are left alone. The
// cells taken are written into current and loaded (they now count as
// filled with the stored text) and returned.
[[nodiscard]] std::vector<StoredCell> takeStoredCells(DefinitionGrids &loaded, DefinitionGrids &current,
                                                      const DefinitionGrids &stored);

// The parameters and local tags stored since the window filled its grids
// (New Parameter or Local Tag creates one straight into the tables) that the
// window holds no row of: appended to current as the fill shows them, since
// Apply stores the grids as the definition's whole member list and would
// otherwise remove them. A row the student typed or renamed to the same
// name (letter case ignored) wins, as a changed cell does. Returns how many
// rows were appended.
std::size_t appendStoredMembers(const DefinitionGrids &loaded, DefinitionGrids &current,
                                const DefinitionGrids &stored);

} // namespace varnholt::aoi
