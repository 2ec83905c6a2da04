/*
 * Builds small program tables in ProgData, loads them into the ladder grid and checks the cells,
 * the text rebuilt from them and the tables that number programs and routines. LoadLADS splits
 * each rung text into cells, and RebuildRung joins the cells again into RebuiltRungText. Programs,
 * routines and elements count from 1 and rungs from 0; cell 0 of a rung holds its comment. A
 * routine with rung records gets an END rung after its last one. Tests that reach a message box
 * script the expected box before the call that shows it.
 */
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/model/rungwarnings.h"

#include "ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;
using laddertest::rungElements;

namespace {

TEST(LoadLADS, GridSizesAndEndRungs)
{
    Simulator sim;
    ProgBuilder(sim)
        .program("MainProgram")
        .routine("MainRoutine")
        .rung("XIC(Start)OTE(Motor);", "Start the motor")
        .rung("[XIC(a),XIC(b),XIC(c)]OTE(d);")
        .rung(";")
        .routine("Empty")
        .program("Second")
        .routine("Only")
        .rung("NOP();")
        .load();
    const LadderState &lad = sim.Routines;
    EXPECT_EQ(lad.ProgCount, 2);
    EXPECT_EQ(lad.MaxRoutNo, 2);
    // Counts the END rung: the three rungs of MainRoutine plus one.
    EXPECT_EQ(lad.MostRungs, 4);
    // Three legs are stored as two nested two-way branches: BST, a, NXB, BST, b, NXB, c, BND, BND,
    // then the OTE, which makes ten. The extra one is the comment cell.
    EXPECT_EQ(lad.MostElements, 11); // ten elements in the longest rung, plus one
    EXPECT_EQ(lad.LADS.cell(1, 1, 0, 0), QStringLiteral("Start the motor"));
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("XIC,Start | OTE,Motor"));
    // A rung without instructions holds ZQH as a placeholder element. The trailing comma is what a
    // load leaves for an instruction without operands, as with NOP below.
    EXPECT_EQ(rungElements(sim, 1, 1, 2), QStringLiteral("ZQH,"));
    EXPECT_EQ(rungElements(sim, 1, 1, 3), QStringLiteral("END,3"));
    EXPECT_EQ(lad.LADS.rungCount(1, 1), 4);
    EXPECT_EQ(lad.LADS.rungCount(1, 2), 0); // no rung records, no end rung
    EXPECT_EQ(rungElements(sim, 2, 1, 0), QStringLiteral("NOP,"));
    EXPECT_EQ(rungElements(sim, 2, 1, 1), QStringLiteral("END,1"));
    // Reads outside the grid give an empty text, here for a rung past the end and then for a
    // program that does not exist.
    EXPECT_TRUE(lad.LADS.cell(2, 1, 5, 1).isEmpty());
    EXPECT_TRUE(lad.LADS.cell(7, 9, 5, 1).isEmpty());
    // The stored text of an unedited rung keeps its three legs.
    EXPECT_EQ(sim.ProgData[3][progfield::RungText], QStringLiteral("[XIC(a),XIC(b),XIC(c)]OTE(d);"));
}

// A contact or coil keeps its first operand only; the grid is corrected when
// the rung is loaded and rebuilt, so drawing never has to write it.
TEST(LoadLADS, SurplusOperandsOfContactsAndCoilsLeaveTheGrid)
{
    Simulator sim;
    ProgBuilder(sim)
        .program("MainProgram")
        .routine("MainRoutine")
        .rung("XIC(a,b)XIC(Arr[1,2].0)MOV(x,y)OTE(c,d,e);")
        .load();
    // The comma inside Arr[1,2] belongs to the subscript and does not separate operands, so that
    // contact keeps its whole tag. MOV is neither contact nor coil and keeps both operands.
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("XIC,a | XIC,Arr[1,2].0 | MOV,x,y | OTE,c"));
    RebuildRung(sim, 1, 1, 0);
    EXPECT_EQ(sim.Routines.RebuiltRungText, QStringLiteral("XIC(a)XIC(Arr[1,2].0)MOV(x,y)OTE(c);"));
    // An empty first operand is left as it stands; the second one does not move up into its place.
    EXPECT_EQ(NormalisedElement(QStringLiteral("XIC,,b")), QStringLiteral("XIC,,b"));
    EXPECT_EQ(NormalisedElement(QStringLiteral("TON,T,1,2")), QStringLiteral("TON,T,1,2"));
}

TEST(LoadLADS, EmptyRungNumberBecomesZero)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("R").rung("XIC(a);").load();
    // Row 0 is the program, row 1 the routine and row 2 the rung. The builder numbers its rungs
    // itself, so the number is cleared after the first load and the table is loaded again.
    sim.ProgData[2][progfield::RungNumber].clear();
    LoadLADS(sim);
    EXPECT_EQ(sim.ProgData[2][progfield::RungNumber], QStringLiteral("0"));
}

TEST(LoadLADS, MaxRoutNoIsNeverLowered)
{
    Simulator sim;
    // The single routine would give 1; a load may raise this bound but keeps a higher value that
    // is already there.
    sim.Routines.MaxRoutNo = 5;
    ProgBuilder(sim).program("P").routine("R").rung(";").load();
    EXPECT_EQ(sim.Routines.MaxRoutNo, 5);
}

// A rung that cannot be split is kept as text: it shows as an empty rung, the
// load goes on, and a rebuild of the untouched rung gives the text back.
TEST(LoadLADS, MalformedRungKeptAsText)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("R").rung("XIC(a)[OTE(b);").rung("XIC(c)OTE(d);").load();
    const LadderRung *bad = sim.Routines.LADS.rung(1, 1, 0);
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->keptAsText());
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("ZQH,"));
    EXPECT_EQ(rungElements(sim, 1, 1, 1), QStringLiteral("XIC,c | OTE,d"));
    RebuildRung(sim, 1, 1, 0);
    EXPECT_EQ(sim.Routines.RebuiltRungText, QStringLiteral("XIC(a)[OTE(b);"));
    // Here the stored text equals the rebuilt one; for an empty rung the two differ, as the
    // RebuildRung test below shows.
    EXPECT_EQ(storedRungText(sim), QStringLiteral("XIC(a)[OTE(b);"));
    // Once the student edits the rung, the edit is what is stored.
    sim.Routines.LADS.cellRef(1, 1, 0, 1) = QStringLiteral("XIC,e");
    RebuildRung(sim, 1, 1, 0);
    EXPECT_EQ(sim.Routines.RebuiltRungText, QStringLiteral("XIC(e);"));
    EXPECT_FALSE(sim.Routines.LADS.rung(1, 1, 0)->keptAsText());
}

// Gives n two-leg branches side by side, not nested. Each becomes five cells: BST, XIC, NXB, XIC,
// BND.
QString manyBranches(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("[XIC(a),XIC(b)]");
    return text + u';';
}

TEST(LoadLADS, TooDeepOfBranchingOncePerRung)
{
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    // Only one box is scripted: the rung with 999 branches loads quietly and the one with 1002
    // warns a single time, however many branches exceed the limit.
    dialogs.expectBox("Varnholt", "Too deep of branching!", platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    ProgBuilder(sim).program("P").routine("R").rung(manyBranches(999)).rung(manyBranches(1002)).rung("XIC(a);").load();
    // Five cells for each branch plus the comment cell, 4996 in all.
    EXPECT_EQ(sim.Routines.LADS.rung(1, 1, 0)->cells.size(), 999u * 5 + 1);
    EXPECT_TRUE(sim.Routines.LADS.rung(1, 1, 1)->keptAsText());
    // The rung after the refused one is still split, so one oversized rung does not stop the load.
    EXPECT_EQ(rungElements(sim, 1, 1, 2), QStringLiteral("XIC,a"));
    dialogs.verifyAllShown();
}

TEST(RebuildRung, EmptyRungAndStoredText)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("R").rung(";", "note").load();
    RebuildRung(sim, 1, 1, 0);
    // The grid's placeholder shows up in the rebuilt text, but storedRungText turns it back into a
    // bare semicolon, so ZQH does not get into the program table.
    EXPECT_EQ(sim.Routines.RebuiltRungText, QStringLiteral("ZQH();"));
    EXPECT_EQ(storedRungText(sim), QStringLiteral(";"));
    // After a rebuild an instruction without operands has no trailing comma, unlike after a load.
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("ZQH"));
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 0), QStringLiteral("note"));
    RebuildRung(sim, 1, 1, 1); // the end rung stays as it is
    EXPECT_EQ(rungElements(sim, 1, 1, 1), QStringLiteral("END,1"));
}

TEST(RebuildRung, RenumbersAndGrowsTheBound)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("R").rung("XIC(a);").rung("XIC(b);").load();
    // One element plus the comment cell.
    ASSERT_EQ(sim.Routines.MostElements, 2);
    // An edit left unnumbered marks and a third leg.
    auto &cells = sim.Routines.LADS.rungRef(1, 1, 0).cells;
    // Cell 0 must stay in front as the comment, so the edit starts with an empty text. The bare
    // marks carry no branch number; the rebuild supplies the numbers and turns the third leg into
    // a nested branch, numbered 2 inside 1.
    cells = {QString(), "[[[", "XIC,a", ",,,", "XIC,b", ",,,", "XIC,c", "]]]", "NOP,"};
    RebuildRung(sim, 1, 1, 0);
    EXPECT_EQ(sim.Routines.RebuiltRungText, QStringLiteral("[XIC(a),[XIC(b),XIC(c)]]NOP();"));
    EXPECT_EQ(rungElements(sim, 1, 1, 0),
              QStringLiteral("BST,1 | XIC,a | NXB,1 | BST,2 | XIC,b | NXB,2 | XIC,c | BND,2 | BND,1 | NOP"));
    // Ten elements and the comment cell: the rebuild raises the bound when a rung outgrows it.
    EXPECT_EQ(sim.Routines.MostElements, 11);
    EXPECT_EQ(rungElements(sim, 1, 1, 1), QStringLiteral("XIC,b"));
    // Shorter again: the cells after the last element are empty.
    cells = {QString(), "XIC,z"};
    RebuildRung(sim, 1, 1, 0);
    EXPECT_TRUE(sim.Routines.LADS.cell(1, 1, 0, 2).isEmpty());
}

TEST(RebuildRung, UnbalancedEditKeepsCellsAndText)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("R").rung("XIC(a);").load();
    // The branch is opened but not closed, so the rebuilt text cannot be split again. The rebuild
    // then leaves the edited cells alone and marks the rung as kept text.
    sim.Routines.LADS.rungRef(1, 1, 0).cells = {QString(), "BST,1", "XIC,a"};
    RebuildRung(sim, 1, 1, 0);
    EXPECT_EQ(sim.Routines.RebuiltRungText, QStringLiteral("[XIC(a);"));
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("BST,1 | XIC,a"));
    EXPECT_TRUE(sim.Routines.LADS.rung(1, 1, 0)->keptAsText());
}

TEST(RungRecordRow, FindsTheRowOfARung)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("A").rung("XIC(a);").routine("B").rung("XIC(b);").rung("XIC(c);").load();
    // The rows are P 0, A 1, its rung 2, B 3 and its rungs 4 and 5, so rung 1 of routine 2 is row
    // 5.
    EXPECT_EQ(rungRecordRow(sim, 1, 2, 1), 5);
    EXPECT_EQ(rungRecordRow(sim, 1, 1, 0), 2);
    // Rung 1 of A is the END rung, which exists in the grid but has no record, hence -1.
    EXPECT_EQ(rungRecordRow(sim, 1, 1, 1), -1);
}

TEST(NumberRouts, TablesAndReselection)
{
    Simulator sim;
    ProgBuilder(sim)
        .program("MainProgram")
        .routine("MainRoutine")
        .rung("XIC(a);")
        .rung("XIC(b);")
        .routine("NoRungs")
        .program("Other")
        .routine("Fill")
        .rung("XIC(c);")
        .load();
    LadderState &lad = sim.Routines;
    // Index 0 is a filler in these tables, so program and routine numbers can be used directly as
    // indexes.
    EXPECT_EQ(lad.ProgNames, (std::vector<QString>{"", "MainProgram", "Other"}));
    EXPECT_EQ(lad.RoutCounts, (std::vector<int>{0, 2, 1}));
    // These counts leave out the END rung, whereas MostRungs below includes it: two rungs here,
    // three there.
    EXPECT_EQ(lad.RungCounts[1], (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(lad.RungCounts[2], (std::vector<int>{0, 1}));
    EXPECT_EQ(lad.MostRungs, 3);

    // The selection is remembered by name; NumberRouts looks the names up and sets the matching
    // numbers.
    lad.Organizer.LatestProg = "Other";
    lad.Organizer.LatestRout = "Fill";
    NumberRouts(sim);
    EXPECT_EQ(lad.ProgNo, 2);
    EXPECT_EQ(lad.RoutNo, 1);
    EXPECT_EQ(lad.Organizer.CurrentProg, 2);
    // A routine of another program leaves the routine selection alone.
    lad.Organizer.LatestRout = "NoRungs";
    // 7 matches no routine here, so finding it unchanged shows that the number was not written at
    // all.
    lad.RoutNo = 7;
    NumberRouts(sim);
    EXPECT_EQ(lad.RoutNo, 7);
}

TEST(RoutineLookups, NamesAndNumbers)
{
    Simulator sim;
    ProgBuilder(sim).program("MainProgram").routine("MainRoutine").rung(";").routine("Fill").rung(";").load();
    EXPECT_EQ(RoutNo4Name(sim, 1, "Fill"), 2);
    // Names are compared with case. The result 0 means not found, and an unknown program number
    // gives it too.
    EXPECT_EQ(RoutNo4Name(sim, 1, "fill"), 0);
    EXPECT_EQ(RoutNo4Name(sim, 0, "Fill"), 0);
    EXPECT_EQ(RoutNo4Name(sim, 1, ""), 0);
    EXPECT_EQ(RoutNo4Name(sim, 9, "Fill"), 0);
    EXPECT_EQ(RoutName4No(sim, 1, 2), QStringLiteral("Fill"));
    EXPECT_EQ(RoutName4No(sim, 1, 3), QString());
    EXPECT_EQ(ProgName4No(sim, 1), QStringLiteral("MainProgram"));
    EXPECT_EQ(ProgName4No(sim, 4), QString());
    EXPECT_EQ(LookUpPN4(sim), QStringLiteral("MainProgram"));
    EXPECT_EQ(sim.Routines.Organizer.CurrentProg, 1);
    // LookUpPN4 names the program that CurrentProg points to, and a number past the last program
    // gives an empty name.
    sim.Routines.Organizer.CurrentProg = 3;
    EXPECT_EQ(LookUpPN4(sim), QString());
}

} // namespace

namespace {

TEST(RungWarnings, RebuildPastTheBranchLimitWarnsOnceAndKeepsTheText)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("R").rung("XIC(a);").load();
    auto &cells = sim.Routines.LADS.rungRef(1, 1, 0).cells;
    // Keeps just the comment cell, then appends 1005 branches. They stand side by side, so all of
    // them can use number 1.
    cells.assign(1, QString());
    for (int i = 0; i < 1005; ++i)
        cells.insert(cells.end(), {"BST,1", "XIC,a", "NXB,1", "XIC,b", "BND,1"});
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "Too deep of branching!", platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    RebuildRung(sim, 1, 1, 0);
    // Past the limit the text is still written in full and the cells stay, so the edit is not
    // lost.
    EXPECT_EQ(sim.Routines.RebuiltRungText, manyBranches(1005));
    EXPECT_EQ(sim.Routines.LADS.rung(1, 1, 0)->cells.size(), 1005u * 5 + 1);
}

TEST(RungWarnings, TooManyInstructionsText)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "Too many instructions per rung!", platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    warnRung(RungWarning::TooManyInstructions);
}

// The grid after routines moved in ProgData: kept routines keep their
// cells, a new one is split, and a map that does not fit loads it whole.
TEST(ReloadLADS, KeptRoutinesMoveNewOnesAreSplitAMisfitLoadsWhole)
{
    Simulator sim;
    ProgBuilder(sim)
        .program("MainProgram")
        .routine("A")
        .rung("XIC(a)OTE(b);")
        .routine("B")
        .rung("NOP();")
        .load();
    EXPECT_TRUE(GridFollowsProgData(sim));
    // This mark exists in the grid only, not in ProgData. It survives if B's cells are moved and
    // disappears if the text is loaded again.
    sim.Routines.LADS.cellRef(1, 2, 0, 0) = QStringLiteral("mark of B");
    // B moves before A, a new routine N with two rungs goes last.
    ProgTable moved{sim.ProgData[0], sim.ProgData[3], sim.ProgData[4], sim.ProgData[1], sim.ProgData[2]};
    ProgRow n{};
    n[progfield::RoutName] = QStringLiteral("N");
    ProgRow r1{};
    r1[progfield::RungText] = QStringLiteral("[XIC(x),XIC(y)]OTE(z);");
    ProgRow r2{};
    r2[progfield::RungText] = QStringLiteral("AFI();");
    moved.insert(moved.end(), {n, r1, r2, ProgRow{}});
    sim.ProgData = moved;
    EXPECT_FALSE(GridFollowsProgData(sim)); // a routine more than the grid holds
    // The outer index is the program and the inner one the new routine number; the value is the
    // old number, 0 for a new routine. So {0, 2, 1, 0} reads: 1 was B at 2, 2 was A at 1, and 3 is
    // new.
    ReloadLADS(sim, {{}, {0, 2, 1, 0}});
    EXPECT_TRUE(GridFollowsProgData(sim));
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 0), QStringLiteral("mark of B"));
    EXPECT_EQ(rungElements(sim, 1, 2, 0), QStringLiteral("XIC,a | OTE,b"));
    EXPECT_EQ(rungElements(sim, 1, 3, 0), QStringLiteral("BST,1 | XIC,x | NXB,1 | XIC,y | BND,1 | OTE,z"));
    EXPECT_EQ(rungElements(sim, 1, 3, 2), QStringLiteral("END,2"));
    EXPECT_EQ(RoutName4No(sim, 1, 3), QStringLiteral("N"));
    // Row 7 is N's second rung. Its number was left empty and becomes 0, not 1.
    EXPECT_EQ(sim.ProgData[7][progfield::RungNumber], QStringLiteral("0")); // as a load numbers it
    EXPECT_EQ(sim.Routines.MostRungs, 3);
    EXPECT_EQ(sim.Routines.MaxRoutNo, 3);

    // A routine kept twice does not fit: the grid is loaded whole.
    ReloadLADS(sim, {{}, {0, 1, 1, 0}});
    // The mark is gone because the whole load fills the comment cell from ProgData, where B's rung
    // has none.
    EXPECT_TRUE(sim.Routines.LADS.cell(1, 1, 0, 0).isEmpty());
    EXPECT_TRUE(GridFollowsProgData(sim));
}

} // namespace
