// The rows of an instruction grid the student sees.

#include "simulator/aoi/windows/aoiwindow/membergrid.h"

#include "platform/controls/flexgrid.h"

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

TEST(VisibleRows, CountsBetweenTheFirstAndLastVisibleRow)
{
    platform::FlexGrid grid;
    grid.resize(200, 100);
    grid.setRows(50);
    grid.setCols(2);
    const int visible = CountVisibleRows(grid);
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, 49);
    platform::FlexGrid none;
    none.setRows(1);
    EXPECT_EQ(CountVisibleRows(none), -1);
}

} // namespace
} // namespace varnholt::aoi
