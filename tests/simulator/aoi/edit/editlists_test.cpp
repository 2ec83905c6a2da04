// Where Enter and the arrows take the Edit Tags grid's usage and style
// lists, on a grid of five members (rows 1 to 5) and the new-row line (6).

#include "simulator/aoi/edit/editlists.h"

#include <gtest/gtest.h>

using namespace varnholt::aoiedit;

namespace {

constexpr int kRows = 7; // header, five members, the new-row line

struct StepCase {
    const char *label;
    ListKind list;
    ListKey key;
    int row;
    ListStep step;
};

class EditListKeys : public testing::TestWithParam<StepCase> {};

TEST_P(EditListKeys, StoreMoveOrStayOpen)
{
    const StepCase &c = GetParam();
    const ListStep s = listKeyStep(c.list, c.key, c.row, kRows);
    EXPECT_EQ(s.leaves, c.step.leaves) << c.label;
    EXPECT_EQ(s.row, c.step.row) << c.label;
    EXPECT_EQ(s.reopens, c.step.reopens) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, EditListKeys,
    testing::Values(
        // Enter stores the row and the list opens again on the next one.
        StepCase{"usage Enter on row 1", ListKind::Usage, ListKey::Enter, 1, {true, 2, true}},
        StepCase{"usage Enter above the last member", ListKind::Usage, ListKey::Enter, 4, {true, 5, true}},
        // The usage list begins no member by walking: it closes on the last one.
        StepCase{"usage Enter on the last member", ListKind::Usage, ListKey::Enter, 5, {true, 5, false}},
        StepCase{"usage Enter on the new-row line", ListKind::Usage, ListKey::Enter, 6, {}},
        StepCase{"style Enter on row 1", ListKind::Style, ListKey::Enter, 1, {true, 2, true}},
        // The style list goes on to the new-row line, where a style begins a member.
        StepCase{"style Enter on the last member", ListKind::Style, ListKey::Enter, 5, {true, 6, true}},
        StepCase{"style Enter on the new-row line", ListKind::Style, ListKey::Enter, 6, {}},
        // The arrows store and close the list, or leave it open where there
        // is no row to go to.
        StepCase{"usage Up on row 1", ListKind::Usage, ListKey::Up, 1, {}},
        StepCase{"style Up on row 1", ListKind::Style, ListKey::Up, 1, {}},
        StepCase{"usage Up on row 3", ListKind::Usage, ListKey::Up, 3, {true, 2, false}},
        StepCase{"style Down on the last member", ListKind::Style, ListKey::Down, 5, {true, 6, false}},
        StepCase{"usage Down on the new-row line", ListKind::Usage, ListKey::Down, 6, {}},
        StepCase{"style Down on the new-row line", ListKind::Style, ListKey::Down, 6, {}}));

} // namespace
