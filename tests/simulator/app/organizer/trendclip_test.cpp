/*
 * Drives the trend menu's cut, copy, paste and delete through the organizer's commands, then tests
 * the list sort and the free-name search directly. Two tables must stay in step: TrendData has one
 * record per trend, and ListofTrends has one row per trend and pen. A test picks a trend in the
 * tree, chooses a menu item, and compares both tables, the changed flag and the order of hook
 * calls. The tree has to be refilled after a trend is added by hand, or the pick cannot find it.
 */
#include "simulator/process/trends/trendclip.h"

#include "tests/simulator/app/organizer/nodefixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using organizertest::NodeProject;
using organizertest::trendRecord;

namespace {

class TrendCommands : public ::testing::Test, public NodeProject {
protected:
    TrendCommands()
    {
        // Row 0 is a blank placeholder in both tables, so real data starts at index 1.
        sim.COTree.TrendData = {TrendRow{}, trendRecord("T", {"Tank.Level", "Pump.Run"})};
        sim.COTree.ListofTrends = {TrendPenRow{}, {"", "T", "Tank.Level"}, {"", "T", "Pump.Run"}};
        refill();
    }
    // Right-clicks the trend's node first, because the menu command acts on the node picked there.
    // In this menu index 2 cuts, 3 copies and 5 deletes.
    void choose(const QString &trend, int index)
    {
        const int node = tree.find(OrgKind::Trend, QString(), trend);
        ASSERT_GE(node, 0) << trend.toStdString();
        commands.mouseUp(2, tree, node);
        commands.choose({QStringLiteral("menu_TrOpen"), index});
    }
    void paste() { commands.choose({QStringLiteral("mnuTrends"), 6}); }
    // Gives "trend:pen" for each row, leaving out the blank row 0.
    QStringList list() const
    {
        QStringList rows;
        for (std::size_t i = 1; i < sim.COTree.ListofTrends.size(); ++i)
            rows << sim.COTree.ListofTrends[i][1] + u':' + sim.COTree.ListofTrends[i][2];
        return rows;
    }
    // Unlike list(), this keeps row 0, which is why the expected lists start with an empty string
    // and names()[r] lines up with TrendData[r].
    QStringList names() const
    {
        QStringList rows;
        for (const TrendRow &row : sim.COTree.TrendData)
            rows << row[trendfield::Name];
        return rows;
    }
};

// Copying alone must not mark the project as changed. Each paste takes the next free number, since
// T, T1 and T2 are in use by the time of the third.
TEST_F(TrendCommands, CopyThenPasteThreeTimes)
{
    choose("T", 3);
    EXPECT_FALSE(sim.FileChgd);
    paste();
    paste();
    paste();
    EXPECT_EQ(names(), (QStringList{"", "T", "T1", "T2", "T3"}));
    EXPECT_EQ(list(), (QStringList{"T:Tank.Level", "T:Pump.Run", "T1:Tank.Level", "T1:Pump.Run", "T2:Tank.Level",
                                   "T2:Pump.Run", "T3:Tank.Level", "T3:Pump.Run"}));
    for (int r = 2; r <= 4; ++r) {
        // Apart from its name, a pasted record must equal the source in every field.
        TrendRow expected = sim.COTree.TrendData[1];
        expected[trendfield::Name] = names()[r];
        EXPECT_EQ(sim.COTree.TrendData[std::size_t(r)], expected);
    }
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(hooks.calls, (QStringList{"rebuild 1", "rebuild 1", "rebuild 1"}));
}

// The cut frees the name, so the paste can use "T" again without a number. The clipboard therefore
// has to hold the record itself, as the tables no longer do.
TEST_F(TrendCommands, CutThenPasteBringsItBackUnderItsName)
{
    choose("T", 2);
    EXPECT_EQ(names(), (QStringList{""}));
    EXPECT_TRUE(list().isEmpty());
    EXPECT_TRUE(sim.FileChgd);
    paste();
    EXPECT_EQ(names(), (QStringList{"", "T"}));
    EXPECT_EQ(list(), (QStringList{"T:Tank.Level", "T:Pump.Run"}));
    // The first two calls belong to the cut, the last to the paste.
    EXPECT_EQ(hooks.calls, (QStringList{"trendDeleted T", "rebuild 1", "rebuild 1"}));
}

// Only the pens up to the first empty slot are listed; the record keeps all
// eight slots, and slot 8 is never copied.
TEST_F(TrendCommands, PenRowsStopAtTheFirstEmptySlot)
{
    TrendRow gap = trendRecord("G", {"a", "b", "", "d"});
    gap[trendfield::penTag(8)] = "stray";
    sim.COTree.TrendData.push_back(gap);
    // Only one pen is listed for G, yet the paste yields rows for a and b: they are built from the
    // record's slots, not from the source's list rows.
    sim.COTree.ListofTrends.push_back({"", "G", "a"});
    refill();
    choose("G", 3);
    paste();
    EXPECT_EQ(list().filter("G1"), (QStringList{"G1:a", "G1:b"}));
    const TrendRow &copy = sim.COTree.TrendData.back();
    EXPECT_EQ(copy[trendfield::penTag(3)], QStringLiteral("d"));
    EXPECT_TRUE(copy[trendfield::penTag(8)].isEmpty());

    // A trend without pens still gets one list row, with an empty pen, so that it appears in the
    // list.
    sim.COTree.TrendData.push_back(trendRecord("E", {}));
    sim.COTree.ListofTrends.push_back({"", "E", ""});
    refill();
    choose("E", 3);
    paste();
    EXPECT_EQ(list().filter("E1"), (QStringList{"E1:"}));
}

TEST_F(TrendCommands, DeleteAsksFirst)
{
    // Each expected box must be queued before the command that opens it. Answering No leaves
    // tables, hooks and the changed flag as they were.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "Delete the trend 'T'?", platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::No);
    choose("T", 5);
    EXPECT_EQ(names(), (QStringList{"", "T"}));
    EXPECT_TRUE(hooks.calls.isEmpty());
    EXPECT_FALSE(sim.FileChgd);

    dialogs.expectBox("Varnholt", "Delete the trend 'T'?", platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::Yes);
    choose("T", 5);
    EXPECT_EQ(names(), (QStringList{""}));
    EXPECT_TRUE(sim.FileChgd);
    // The deleted trend's open window closes before the tree is rebuilt.
    EXPECT_EQ(hooks.calls, (QStringList{"trendDeleted T", "rebuild 1"}));
}

// Keys compare without regard to case, so "A" and "a" tie and p2 stays ahead of p3, just as p1
// stays ahead of p4. Only columns 1 and 2 move, while column 0 keeps its 0 to 4 sequence.
TEST(TrendList, SortKeepsEqualKeysInOrder)
{
    std::vector<TrendPenRow> rows = {{"0", "", ""}, {"1", "b", "p1"}, {"2", "A", "p2"}, {"3", "a", "p3"}, {"4", "b", "p4"}};
    SortTrendList(rows);
    QStringList got;
    for (const TrendPenRow &r : rows)
        got << r[0] + r[1] + r[2];
    // Column 0 stays where it was.
    EXPECT_EQ(got, (QStringList{"0", "1Ap2", "2ap3", "3bp1", "4bp4"}));
}

TEST(TrendList, FreeNamesStayWithinFortyCharacters)
{
    const QString forty(40, u'N');
    QStringList taken{forty, forty.left(39) + "1"};
    // Captures the list by reference, so the names added further down count in the second search.
    auto isTaken = [&](const QString &n) { return taken.contains(n); };
    EXPECT_EQ(FreeName(forty, isTaken), forty.left(39) + "2");
    for (int k = 2; k <= 9; ++k)
        taken << forty.left(39) + QString::number(k);
    // With the endings 1 to 9 taken, the number needs two digits, so the base is cut to 38
    // characters and the result is still 40 long.
    EXPECT_EQ(FreeName(forty, isTaken), forty.left(38) + "10");
    // A name that the predicate reports as free comes back unchanged. Whether case matters is up
    // to the predicate, and this one knows only "Flow".
    EXPECT_EQ(FreeName("flow", [](const QString &n) { return n == "Flow"; }), QStringLiteral("flow"));
}

} // namespace
