// The highlight of the parameters grid and the colours it gives each cell.

#include "tests/simulator/aoiprops/propsfixture.h"

using namespace propsfixture;

namespace {

class HighlightTest : public PropsFixture {
protected:
    void SetUp() override
    {
        PropsFixture::SetUp();
        FillSource source;
        source.props = &sim.AOIProps;
        grid.FillParamGrid(source, "Valve", "V1", false);
    }
    ParamGrid grid;
    GridHighlight h;
};

TEST_F(HighlightTest, EachHighlightPaintsItsCellsAndClearingRestoresTheRowModelsColours)
{
    const int speed = 2, tmr = 7; // fill order
    EXPECT_EQ(h.look(grid, speed, col::Value).back, kWhite);
    EXPECT_EQ(h.look(grid, tmr, col::Value).back, kGrey);
    EXPECT_EQ(h.look(grid, 0, col::Name).back, kLightGrey);
    EXPECT_EQ(h.look(grid, speed, col::Marker).back, kLightGrey);

    h.pressHeader(col::DataType);
    EXPECT_TRUE(h.look(grid, speed, col::DataType).highlighted());
    EXPECT_FALSE(h.look(grid, 0, col::DataType).highlighted());
    EXPECT_FALSE(h.look(grid, speed, col::Description).highlighted());

    h.pressHeader(0);
    EXPECT_FALSE(h.ColHighlighted);
    EXPECT_TRUE(h.look(grid, 0, col::Description).highlighted());
    EXPECT_TRUE(h.look(grid, tmr, col::Marker).highlighted());
    EXPECT_FALSE(h.look(grid, tmr, col::Filler).highlighted());

    EXPECT_TRUE(h.ClearParHighlight());
    EXPECT_FALSE(h.ClearParHighlight()); // nothing left to clear
    EXPECT_EQ(h.look(grid, speed, col::Value).back, kWhite);
    EXPECT_EQ(h.look(grid, tmr, col::Value).back, kGrey);
}

TEST_F(HighlightTest, RowSelectionRangeAndBlock)
{
    h.BeginRowDrag(5);
    EXPECT_TRUE(h.SelectStarted);
    EXPECT_TRUE(h.look(grid, 5, col::Value).highlighted());
    EXPECT_FALSE(h.look(grid, 5, col::Name).highlighted()); // the pressed row's name stays readable
    h.dragTo(2);
    h.dragTo(5); // back onto the anchor: the range last reached stays
    h.drop();
    EXPECT_TRUE(h.BlockSelected);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(h.look(grid, r, col::Description).highlighted(), r >= 2 && r <= 5) << r;
    h.BeginRowDrag(3); // inside the block: it stays as it is
    EXPECT_TRUE(h.BlockSelected);
    EXPECT_TRUE(h.rowHighlighted(2));
    h.BeginRowDrag(8); // outside: a new selection at that row
    EXPECT_FALSE(h.BlockSelected);
    EXPECT_TRUE(h.SelectStarted);
    EXPECT_TRUE(h.rowHighlighted(8));
    EXPECT_FALSE(h.rowHighlighted(2));
    h.extendTo(6); // Shift with a press: the range to that row
    EXPECT_TRUE(h.rowHighlighted(7));
    EXPECT_FALSE(h.rowHighlighted(5));
}

} // namespace
