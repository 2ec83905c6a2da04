#pragma once
// The data a chart shows, apart from the chart widget, so window-free code
// can build it: one label per row (the X axis categories) and per row the
// cells of columns 1 on (one column per line series; an empty cell is a gap
// in its series' line). A line chart spaces its rows evenly across the plot
// unless x gives each row's place on the X axis scale.

#include <QString>

#include <optional>
#include <vector>

namespace platform {

using ChartCell = std::optional<double>;

struct ChartGrid {
    std::vector<QString> labels;              // one per row
    std::vector<std::vector<ChartCell>> rows; // cells from column 1 on
    std::vector<double> x;                    // empty, or one rising place per row
};

} // namespace platform
