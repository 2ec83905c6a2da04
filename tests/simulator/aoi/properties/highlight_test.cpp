// The highlight of the parameters grid and the colours it gives each cell.

#include "tests/simulator/aoi/properties/propsfixture.h"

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
    // The all-rows highlight leaves the header's columns 0 to 6 in the
    // body's grey, and every clear the markers' column dark, until a fill.
    EXPECT_EQ(h.look(grid, 0, col::Marker).back, kGrey);
    EXPECT_EQ(h.look(grid, 0, col::Description).back, kGrey);
    EXPECT_EQ(h.look(grid, 0, col::Filler).back, kLightGrey);
    EXPECT_EQ(h.look(grid, speed, col::Marker).back, kDarkGrey);
    h.filled();
    EXPECT_EQ(h.look(grid, 0, col::Name).back, kLightGrey);
    EXPECT_EQ(h.look(grid, speed, col::Marker).back, kLightGrey);

    // A tab switch drops the highlight without repainting anything.
    h.pressHeader(0);
    h.forget();
    EXPECT_FALSE(h.anyHighlight());
    EXPECT_EQ(h.look(grid, 0, col::Name).back, kLightGrey);
    EXPECT_EQ(h.look(grid, speed, col::Marker).back, kLightGrey);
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
    h.BeginRowDrag(3); // inside the block: it stays as it is and is dragged
    EXPECT_TRUE(h.BlockSelected);
    EXPECT_TRUE(h.BlockDragging);
    EXPECT_TRUE(h.rowHighlighted(2));
    h.endBlockDrag();
    EXPECT_FALSE(h.BlockDragging);
    EXPECT_TRUE(h.rowHighlighted(5)) << "the dropped block moves nothing";
    h.BeginRowDrag(8); // outside: a new selection at that row
    EXPECT_FALSE(h.BlockDragging);
    EXPECT_FALSE(h.BlockSelected);
    EXPECT_TRUE(h.SelectStarted);
    EXPECT_TRUE(h.rowHighlighted(8));
    EXPECT_FALSE(h.rowHighlighted(2));
    h.extendTo(6); // Shift with a press: the range to that row, which becomes the anchor
    EXPECT_TRUE(h.rowHighlighted(7));
    EXPECT_FALSE(h.rowHighlighted(5));
    EXPECT_EQ(h.AnchorRow, 6);
    EXPECT_EQ(h.look(grid, 6, col::Name).back, kLightGrey);
    EXPECT_TRUE(h.look(grid, 8, col::Name).highlighted());
    EXPECT_TRUE(h.ClearParHighlight());
    EXPECT_EQ(h.look(grid, 6, col::Name).back, kGrey);
}

// A range selection whose release came off the grid keeps running with
// the range it reached, and no move extends it; a press on one of its rows
// takes it up again from that row, a press on any other row leaves it.
TEST_F(HighlightTest, ASelectionReleasedOffTheGridIsTakenUpAgainOnItsRows)
{
    h.BeginRowDrag(5);
    EXPECT_TRUE(h.RangeHeld);
    h.dragTo(3);
    h.releaseOffGrid();
    EXPECT_TRUE(h.Selecting);
    EXPECT_FALSE(h.RangeHeld);
    EXPECT_FALSE(h.BlockSelected);
    h.dragTo(1); // no press holds it
    EXPECT_EQ(h.RangeEnd, 3);
    h.BeginRowSelect(8); // an overlay's press while it runs
    EXPECT_EQ(h.AnchorRow, 5);
    h.BeginRowDrag(7);
    EXPECT_FALSE(h.RangeHeld);
    EXPECT_TRUE(h.rowHighlighted(3));
    EXPECT_FALSE(h.rowHighlighted(7));

    h.BeginRowDrag(4);
    EXPECT_TRUE(h.RangeHeld);
    EXPECT_FALSE(h.BlockDragging);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(h.rowHighlighted(r), r == 4) << r;
    h.dragTo(6);
    h.drop();
    EXPECT_TRUE(h.BlockSelected);
    EXPECT_FALSE(h.Selecting);
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(h.look(grid, r, col::Description).highlighted(), r >= 4 && r <= 6) << r;

    // A dragged block released off the grid stays as it was.
    h.BeginRowDrag(5);
    ASSERT_TRUE(h.BlockDragging);
    h.releaseOffGrid();
    EXPECT_FALSE(h.BlockDragging);
    EXPECT_TRUE(h.BlockSelected);
    EXPECT_TRUE(h.rowHighlighted(6));
}

// The usage overlays on a scroll and on a cell entry, by what is held,
// where the current row is and what is highlighted.
TEST_F(HighlightTest, OverlaysOnScrollAndCellEntry)
{
    using Step = GridHighlight::OverlayStep;
    struct Case {
        const char *what;
        bool arrowHeld;
        int row;
        bool visible, parameter, selectStarted, rangeShown;
        Step onScroll, onEnter;
    };
    const Case cases[] = {
        {"parameter row in view", false, 3, true, true, false, false, Step::Place, Step::Place},
        {"arrow key held", true, 3, true, true, false, false, Step::Keep, Step::Place},
        {"arrow key held, row out of view", true, 3, false, true, false, false, Step::Keep, Step::Place},
        {"row out of view", false, 3, false, true, false, false, Step::HideAll, Step::Place},
        {"member row", false, 4, true, false, false, false, Step::Keep, Step::Keep},
        {"header row", false, 0, true, false, false, false, Step::Keep, Step::HideAll},
        {"one row being selected", false, 3, true, true, true, false, Step::HideAll, Step::Keep},
        {"a range highlighted", false, 3, true, true, false, true, Step::HideAll, Step::Keep},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GridHighlight g;
        g.SelectStarted = c.selectStarted;
        g.DragRowChanged = c.rangeShown;
        EXPECT_EQ(g.overlayOnScroll(c.arrowHeld, c.row, c.visible, c.parameter), c.onScroll);
        EXPECT_EQ(g.overlayOnEnterCell(c.row, c.parameter), c.onEnter);
    }
}

} // namespace
