// The grid's measures and the row markers the cell entry places.

#include "simulator/aoi/edit/editgrid.h"

#include <gtest/gtest.h>

using namespace varnholt::aoiedit;

namespace {

TEST(AOIEditRowsInView, HeightLessFourByRowHeightLessTwo)
{
    for (const auto &[px, rows] : {std::pair{400.0, 18}, {399.0, 18}, {384.0, 18}, {383.0, 17},
                                   // A half goes to the even neighbour: 56.5 to 56, 57.5 to 58.
                                   {60.5, 0}, {61.5, 1},
                                   {4.0, -2}})
        EXPECT_EQ(RowsInView(px), rows) << px;
}

struct MarkerCase {
    const char *name;
    EntryFacts facts;
    int darkRow;
    bool keepDark;
    NewRowPencil pencil;
    bool whiteCell;
};

class AOIEditEntryMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(AOIEditEntryMarkers, PlacedByTheAnchorAndTheSelection)
{
    const MarkerCase &c = GetParam();
    const EntryMarkers m = enterCellMarkers(c.facts);
    EXPECT_EQ(m.darkRow, c.darkRow);
    EXPECT_EQ(m.keepDark, c.keepDark);
    EXPECT_EQ(m.pencil, c.pencil);
    EXPECT_EQ(m.whiteCurrentCell, c.whiteCell);
}

// A grid of 10 rows (8 data rows) that all fit: rowsInView 18.
constexpr EntryFacts fits(int current, int anchor, bool row = false, bool range = false)
{
    return EntryFacts{10, current, 1, anchor, row, range, true, 18};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AOIEditEntryMarkers,
    ::testing::Values(
        MarkerCase{"DataRow", fits(3, 3), 3, false, NewRowPencil::Plain, false},
        MarkerCase{"HeaderRow", fits(0, 3), 0, false, NewRowPencil::Plain, false},
        MarkerCase{"NewRowLine", fits(9, 9), 0, false, NewRowPencil::Current, false},
        MarkerCase{"NewRowLineSelected", fits(9, 9, true), 0, false, NewRowPencil::Selected, true},
        MarkerCase{"RowSelectedElsewhere", fits(5, 3, true), 0, true, NewRowPencil::Plain, false},
        // The anchor left on the new-row line by an earlier header press
        // does not make it look current once another row is.
        MarkerCase{"AnchorLeftOnNewRowLine", fits(3, 9), 3, false, NewRowPencil::Plain, false},
        MarkerCase{"NewRowLineCurrentAnchorElsewhere", fits(9, 3), 0, false, NewRowPencil::Current, false},
        MarkerCase{"RangeSelected", fits(5, 3, false, true), 0, true, NewRowPencil::Plain, false},
        // 100 rows scrolled to the top: the new-row line is off screen.
        MarkerCase{"ScrolledToTop", EntryFacts{100, 4, 1, 4, false, false, false, 18}, 4, false, NewRowPencil::None,
                   false},
        // Scrolled so far that the last rows are in view.
        MarkerCase{"ScrolledToEnd", EntryFacts{100, 90, 82, 4, false, false, false, 18}, 90, false,
                   NewRowPencil::Plain, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AOIEditColours, OneRuleForEveryKindOfRow)
{
    const RowFacts parameter{1, true, QStringLiteral("Speed"), QStringLiteral("DINT")};
    const RowFacts member{2, true, QStringLiteral("Speed.3"), QStringLiteral("BOOL")};
    const RowFacts newRow{0, false, QString(), QString()};
    const RowFacts builtIn{1, true, QStringLiteral("EnableOut"), QStringLiteral("BOOL")};
    for (int c = col::Name; c <= col::Description; ++c) {
        EXPECT_TRUE(cellEditable(parameter, c)) << c;
        EXPECT_FALSE(cellEditable(member, c)) << c;
        EXPECT_TRUE(cellEditable(newRow, c)) << c;
        EXPECT_EQ(cellEditable(builtIn, c), c == col::Description) << c;
    }
    for (int c : {col::Fixed, col::Filler, col::Mark, col::Key, col::Default})
        EXPECT_FALSE(cellEditable(parameter, c)) << c;
    const auto colours = rowColours(member);
    EXPECT_EQ(colours[col::Fixed], kSilver);
    for (int c = col::Name; c <= col::Style; ++c)
        EXPECT_EQ(colours[std::size_t(c)], kGrey) << c;
    EXPECT_EQ(colours[col::Description], kWhite);
    EXPECT_EQ(colours[col::Mark], 0);
    EXPECT_EQ(colours[col::Default], 0);
}

} // namespace
