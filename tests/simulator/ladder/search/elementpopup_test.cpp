/*
 * Checks the model of the pop-up list, which works on the in-place entry box: the box's text
 * decides the first selection, a clicked instruction is written back to it, and the release after
 * a double-click gives it the focus. The fake box counts writes, so a rewrite with the same text
 * is noticed too. Unlike the dialog, the pop-up opens with the flat list.
 */
#include "platform/forms/keycodes.h"
#include "simulator/ladder/search/elementpopup.h"
#include "tests/simulator/ladder/search/elementfakes.h"

#include <gtest/gtest.h>

using namespace varnholt;
using varnholt::testing::addAOI;
using varnholt::testing::FakeEntryBox;
using varnholt::testing::nodeIndex;

namespace {

TEST(AddLadderElementPopupModel, SelectsTheBoxsMnemonicExactlyWithoutWritingTheBox)
{
    TypeTables tables;
    addAOI(tables, "Mixer");
    struct Case {
        const char *box;
        const char *selected; // nullptr: none
    };
    // Only "TON" matches: another case, a trailing blank, an Add-On Instruction's name and a
    // structural name all leave the pop-up without a selection.
    const Case cases[] = {
        {"TON", "TON"}, {"ton", nullptr}, {"Mixer", nullptr}, {"Rung", nullptr}, {"TON ", nullptr}, {"", nullptr},
    };
    for (const Case &c : cases) {
        FakeEntryBox box(QString::fromLatin1(c.box));
        AddLadderElementPopup popup(tables, box);
        EXPECT_FALSE(popup.byGroups());
        if (c.selected) {
            // Nodes 0 to 2 are the structural ones, so an instruction starts at 3 at the earliest.
            // It has to be an assertion: -1 cast to std::size_t below would index far outside the
            // list.
            ASSERT_GE(popup.selectedNode(), 3) << c.box;
            EXPECT_EQ(popup.nodes()[std::size_t(popup.selectedNode())].name, c.selected) << c.box;
        } else {
            EXPECT_EQ(popup.selectedNode(), -1) << c.box;
        }
        EXPECT_EQ(box.writes, 0) << c.box;
    }
}

TEST(AddLadderElementPopupModel, ClicksWriteOnlyInstructionsAndAddOnInstructions)
{
    TypeTables tables;
    addAOI(tables, "Mixer");
    FakeEntryBox box(QStringLiteral("TON"));
    AddLadderElementPopup popup(tables, box);
    for (int structural = 0; structural < 3; ++structural) {
        EXPECT_TRUE(popup.nodes()[std::size_t(structural)].grey);
        popup.nodeClick(structural);
    }
    EXPECT_EQ(box.writes, 0);
    popup.nodeClick(nodeIndex(popup.nodes(), ElementNodeKind::Instruction, "XIO"));
    EXPECT_EQ(box.text, "XIO");
    // Add-On Instructions are reached through the grouped view, so the switch comes before "Mixer"
    // is looked up, and the indexes are read anew from the changed list.
    popup.setByGroups(true);
    popup.nodeClick(nodeIndex(popup.nodes(), ElementNodeKind::Group, "Bit"));
    popup.nodeClick(nodeIndex(popup.nodes(), ElementNodeKind::Group, "Add-On"));
    EXPECT_EQ(box.text, "XIO");
    popup.nodeClick(nodeIndex(popup.nodes(), ElementNodeKind::AddOn, "Mixer"));
    EXPECT_EQ(box.text, "Mixer");
    EXPECT_EQ(popup.selectedNode(), -1) << "a switch selects no node";
}

TEST(AddLadderElementPopupModel, DoubleClickReleaseClosesWithTheCaretAfterTheText)
{
    TypeTables tables;
    FakeEntryBox box(QStringLiteral("TON"));
    AddLadderElementPopup popup(tables, box);
    popup.nodeClick(nodeIndex(popup.nodes(), ElementNodeKind::Instruction, "OTE"));
    // The click alone has already written "OTE"; its release neither closes the pop-up nor moves
    // the focus.
    EXPECT_FALSE(popup.mouseUp());
    EXPECT_FALSE(box.focused);
    popup.dblClick();
    EXPECT_TRUE(popup.mouseUp());
    EXPECT_EQ(box.text, "OTE");
    EXPECT_TRUE(box.focused);
    // The fake keeps the position as given. 32000 lies far beyond the three characters of "OTE",
    // so the caret's place isn't worked out from the text's length.
    EXPECT_EQ(box.selStart, 32000);
}

TEST(AddLadderElementPopupModel, EveryKeyIsEatenAndOnlyEnterAndEscapeClose)
{
    using namespace platform::keys;
    const struct {
        int code;
        bool closes;
    } cases[] = {{Escape, true}, {Return, true}, {Down, false}, {Up, false}, {Left, false},
                 {Right, false}, {'X', false},   {Space, false}, {Tab, false}};
    for (const auto &c : cases) {
        // keyDown takes the code by reference and sets it to 0 to mark the key as eaten, so it
        // gets a copy, and c.code still names the key in a failure message.
        int code = c.code;
        EXPECT_EQ(AddLadderElementPopup::keyDown(code), c.closes) << c.code;
        EXPECT_EQ(code, 0) << c.code;
    }
}

} // namespace
