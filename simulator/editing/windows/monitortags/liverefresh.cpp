#include "simulator/editing/windows/monitortags/liverefresh.h"

#include "platform/controls/flexgrid.h"
#include "simulator/editing/windows/monitortags/gridrowpath.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/views/fillmodel.h"
#include "simulator/tags/values/valueaccess.h"

#include <algorithm>

namespace varnholt {

void UpdatefvValue(Simulator &sim, platform::FlexGrid &grid)
{
    // The rows are the tags of the scope on view: a name the running program
    // also has reads the view's own tag, not the program's.
    const ScopeSwap onView(sim.Tags, sim.ProgTagsVisible);
    // Rows above the top row are scrolled out and the visible ones follow it
    // without a gap, so the walk stops at the first row off the screen.
    for (int r = std::max(grid.FixedRows(), grid.TopRow()); r < grid.Rows(); ++r) {
        if (!grid.RowIsVisible(r)) {
            if (grid.RowHeight(r) == 0)
                continue;
            break;
        }
        if (grid.TextMatrix(r, fvcol::Value) == u"{...}")
            continue;
        QString path = gridRowPath(grid, r, fvcol::Path, fvcol::Name);
        const QString value = LookUpVal(sim, path);
        QString dataType = grid.TextMatrix(r, fvcol::DataType);
        grid.setTextMatrix(r, fvcol::Value, ShowValue(value, grid.TextMatrix(r, fvcol::Style), dataType).text);
    }
}

} // namespace varnholt
