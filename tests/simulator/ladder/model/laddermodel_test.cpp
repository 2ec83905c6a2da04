/*
 * Drives the ladder model through the hook pointer sim.Ladder, as the rest of the simulator does,
 * over one loaded routine. Changes go to the grid cells first; RebuildRung then writes the rung's
 * text into its own ProgData row, and the tests compare both sides. Redraw calls pass on to
 * whatever views are installed in sim.Routines.Views.
 */
#include "simulator/ladder/model/laddermodel.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/tagtables.h"

#include "ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;
using laddertest::rungElements;

namespace {

class LadderModelHooks : public ::testing::Test {
protected:
    // The table has the program in row 0, the routine in row 1 and rungs 0 to 2 in rows 2 to 4.
    // The END rung is rung 3 of the grid. The model is already attached when the grid is loaded.
    void SetUp() override
    {
        ProgBuilder(sim)
            .program("MainProgram")
            .routine("MainRoutine")
            .rung("XIC(a)[XIC(b),XIC(c)]OTE(d);")
            .rung(";")
            .rung("TON(Delay1,1000,0);")
            .load();
    }

    // Must stay declared before the model, which is built on it and has to be destroyed first.
    Simulator sim;
    LadderModel model{sim};
};

TEST_F(LadderModelHooks, InstallsItselfForItsLifetime)
{
    EXPECT_EQ(sim.Ladder, &model);
    {
        // A second simulator gets its own model; neither its creation nor its end touches the hook
        // of the first.
        Simulator other;
        LadderModel second(other);
        EXPECT_EQ(other.Ladder, &second);
    }
    EXPECT_EQ(sim.Ladder, &model);
}

TEST_F(LadderModelHooks, VisitsInstructionElementsOnly)
{
    QStringList seen;
    sim.Ladder->forEachElement([&](const LadderElementRef &at, QString &element) {
        seen << QStringLiteral("%1.%2 %3").arg(at.rung).arg(at.element).arg(element);
    });
    // Branch marks are skipped but still counted, so the numbers jump from 1 to 3. The placeholder
    // of the empty rung 1 and the END rung are not visited, though element() can read such cells.
    EXPECT_EQ(seen, (QStringList{"0.1 XIC,a", "0.3 XIC,b", "0.5 XIC,c", "0.7 OTE,d", "2.1 TON,Delay1,1000,0"}));
    EXPECT_EQ(sim.Ladder->element({1, 1, 0, 2}), QStringLiteral("BST,1"));
    EXPECT_EQ(sim.Ladder->element({1, 1, 3, 1}), QStringLiteral("END,3"));
    EXPECT_EQ(sim.Ladder->element({1, 2, 0, 1}), QString());
}

TEST_F(LadderModelHooks, RebuildWritesTheRungsOwnRow)
{
    // The element arrives by reference, so the assignment changes the grid cell itself; the text
    // in ProgData follows with the rebuild.
    sim.Ladder->forEachElement([](const LadderElementRef &, QString &element) {
        if (element == u"XIC,c")
            element = QStringLiteral("XIO,c");
    });
    sim.Ladder->RebuildRung(1, 1, 0);
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], QStringLiteral("XIC(a)[XIC(b),XIO(c)]OTE(d);"));
    sim.Ladder->RebuildRung(1, 1, 1);
    // The placeholder is not written out: an empty rung stays a bare semicolon.
    EXPECT_EQ(sim.ProgData[3][progfield::RungText], QStringLiteral(";"));
    const ProgTable before = sim.ProgData;
    sim.Ladder->RebuildRung(1, 1, 3); // the end rung has no row
    EXPECT_EQ(sim.ProgData, before);
    EXPECT_EQ(rungElements(sim, 1, 1, 3), QStringLiteral("END,3"));
}

TEST_F(LadderModelHooks, TagRenameReachesGridAndText)
{
    RenTagInLADS(sim, "b", "Bee");
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("XIC,a | BST,1 | XIC,Bee | NXB,1 | XIC,c | BND,1 | OTE,d"));
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], QStringLiteral("XIC(a)[XIC(Bee),XIC(c)]OTE(d);"));
}

TEST_F(LadderModelHooks, PresetsFromTheTagValues)
{
    ResetTagTables(sim.Tags);
    AddToListOfDTs(sim.Tags, "Delay1", "TIMER");
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Delay1", "TIMER", QString()));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Delay1.PRE", "DINT", "2500"));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Delay1.ACC", "DINT", "120"));
    sim.ScanningIsOn = true;
    UpdateRungPresets(sim, QString(), QString());
    // The preset 1000 gives way to the value of Delay1.PRE and the 0 to that of Delay1.ACC, in the
    // text as well as in the grid.
    EXPECT_EQ(sim.ProgData[4][progfield::RungText], QStringLiteral("TON(Delay1,2500,120);"));
    EXPECT_EQ(rungElements(sim, 1, 1, 2), QStringLiteral("TON,Delay1,2500,120"));
}

TEST_F(LadderModelHooks, NoRoutineIsDeletedWhileScanning)
{
    sim.Routines.Organizer.CurrentProg = 1;
    sim.Routines.Organizer.CurrentRout = 1;
    sim.ScanningIsOn = true;
    DelRoutine(sim);
    // The routine is still counted: while scanning, the call returns without deleting and no box
    // has been scripted for it.
    EXPECT_EQ(sim.Routines.RoutCounts[1], 1);
    sim.ScanningIsOn = false;
    // It is its program's main routine: asked first.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "MainRoutine is currently the Main Routine of MainProgram.\n\nDelete the routine MainRoutine?",
                      platform::MsgAnswer::Yes);
    DelRoutine(sim);
    EXPECT_EQ(sim.Routines.RoutCounts[1], 0);
}

// The renderer's calls reach the views the window installed.
TEST_F(LadderModelHooks, RedrawsGoToTheViews)
{
    // Records each call with its arguments as text, so that the order can be checked too.
    struct Views : LadderViews {
        QStringList calls;
        void SplitInstr(int prog, int rout, int rung, int elem) override
        {
            calls << QStringLiteral("SplitInstr %1 %2 %3 %4").arg(prog).arg(rout).arg(rung).arg(elem);
        }
        void DrawLadder() override { calls << "DrawLadder"; }
        void RefreshTagView() override { calls << "RefreshTagView"; }
    } views;
    // Leaves no entry in the recorded calls, since the views are installed only afterwards.
    sim.Ladder->DrawLadder(); // nobody to draw yet
    sim.Routines.Views = &views;
    // The reference holds program, routine, rung and element in this order, and the view receives
    // them as four separate numbers.
    sim.Ladder->SplitInstr({1, 1, 0, 3});
    sim.Ladder->DrawLadder();
    sim.Ladder->RefreshTagView();
    EXPECT_EQ(views.calls, (QStringList{"SplitInstr 1 1 0 3", "DrawLadder", "RefreshTagView"}));
}

} // namespace
