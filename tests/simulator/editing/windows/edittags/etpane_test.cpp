// The Edit Tags view as the main window docks it: the current row's name and
// Base Tag, which the Edit menu's tag-row commands read.

#include "simulator/editing/windows/edittags/etwindow.h"
#include "platform/controls/flexgrid.h"
#include "simulator/tags/views/etfill.h"
#include "tests/simulator/tags/tagedits/editsfixture.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

class EtPaneTest : public ::testing::Test, public EditsFixture {};

TEST_F(EtPaneTest, TheCurrentRowGivesItsNameAndBaseTag)
{
    tag(u"Count"_s, u"DINT"_s, u"5"_s);
    // An alias of an alias: its Base Tag is the I/O point at the end.
    tag(u"StartButton"_s, u"BOOL"_s, u"0"_s, kControllerScope, u"InputBit3"_s, u"Local:1:I.Data.3"_s);
    EditTagsWindow w(sim);
    EditTagsPane pane(w);
    platform::FlexGrid &grid = *w.tagGrid;
    int alias = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, etcol::Name).trimmed() == u"StartButton")
            alias = r;
    ASSERT_GT(alias, 0);
    grid.setRow(alias);
    EXPECT_EQ(pane.currentTag().trimmed(), u"StartButton"_s);
    EXPECT_EQ(pane.currentBaseTag().trimmed(), u"Local:1:I.Data.3"_s);
    grid.setRow(0);
    EXPECT_EQ(pane.currentBaseTag(), QString()) << "the header is no row";
}

} // namespace
} // namespace varnholt::testing
