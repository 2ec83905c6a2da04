#pragma once
// The data a chart shows, apart from the chart widget, so window-free code
// can build it: one label per row (the X axis categories) and per row the
// cells of columns 1 on (one column per line series; an empty cell is a gap
// in its series' line).

#include <QString>

#include <optional>
#include <vector>

namespace platform {

using ChartCell = std::optional<double>;

struct ChartGrid {
    std::vector<QString> labels;              // one per row
    std::vector<std::vector<ChartCell>> rows; // cells from column 1 on
};

} // namespace platform
