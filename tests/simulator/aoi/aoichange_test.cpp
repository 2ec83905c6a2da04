/*
 * Checks the three parts of the question asked when an Add-On Instruction with callers is changed:
 * its text, the list of calling places and the flags its Yes sets.
 */
#include "simulator/aoi/aoichange.h"

#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(AOIChange, TextNamesTheInstructionFourTimesOver)
{
    EXPECT_EQ(AOIChangeText(u"Valve"_qs),
              u"Changes pending for 'Valve' instruction require updates to the calls of this instruction.\r\n\r\n"
              "If you choose to apply the changes to the instruction, check all locations calling instruction "
              "'Valve' to ensure that they will execute correctly with the updates.\r\n\r\n"
              "It is possible that the calls to this instruction will verify with these changes applied though "
              "calling arguments may not be what is intended.\r\n\r\n"
              "Locations where 'Valve'is called:"_qs);
}

TEST(AOIChange, OneRowPerCallingLocation)
{
    Simulator sim;
    LadderState &lad = sim.Routines;
    // Names count from 1 and index 0 is a blank, so Prog 1 is MainProgram.
    lad.ProgNames = {QString(), u"MainProgram"_qs, u"Fill"_qs};
    lad.RoutNames = {{QString()}, {QString(), u"MainRoutine"_qs}, {QString(), u"Main"_qs, u"Sub"_qs}};
    lad.MaxRoutNo = 2;
    // Record 0 is a blank too and gives no row: three records make two rows.
    lad.AOIInstances = {AOICallRecord{}};
    AOICallRecord a;
    a.Prog = 1;
    a.Rout = 1;
    a.Rung = 4;
    AOICallRecord b;
    // Program 2, routine 2 leads to RoutNames[2][2], which is Sub.
    b.Prog = 2;
    b.Rout = 2;
    b.Rung = 0;
    lad.AOIInstances.push_back(a);
    lad.AOIInstances.push_back(b);
    const std::vector<AOIChangeRow> rows = AOIChangeRows(sim);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].container, u"     MainProgram"_qs);
    EXPECT_EQ(rows[0].routine, u"     MainRoutine"_qs);
    EXPECT_EQ(rows[0].location, u"Rung 4"_qs);
    EXPECT_EQ(rows[1].container, u"     Fill"_qs);
    EXPECT_EQ(rows[1].routine, u"     Sub"_qs);
    // Rung 0 is a real rung and is shown like another.
    EXPECT_EQ(rows[1].location, u"Rung 0"_qs);
    // With the blank record alone there is no caller to list.
    lad.AOIInstances = {AOICallRecord{}};
    EXPECT_TRUE(AOIChangeRows(sim).empty());
}

TEST(AOIChange, YesSetsWhatTheBoxAsksAndNeverClears)
{
    AOIChangeFlags cleared;
    AOIChangeYes(cleared, false);
    EXPECT_TRUE(cleared.GoAheadAndSave);
    EXPECT_FALSE(cleared.OpenCrossRef);
    AOIChangeFlags checked;
    AOIChangeYes(checked, true);
    EXPECT_TRUE(checked.GoAheadAndSave);
    EXPECT_TRUE(checked.OpenCrossRef);
    // Both flags start out set, so an unchecked box could clear one; the flag must survive it.
    AOIChangeFlags kept{true, true};
    AOIChangeYes(kept, false);
    EXPECT_TRUE(kept.OpenCrossRef);
}

} // namespace
