/*
 * Creates, deletes and renames routines and checks that the flat rows of ProgData and the numbered
 * tables under sim.Routines stay in step. The fixture loads two programs and sends the window
 * calls to a recorder, so a test can compare which calls came and in what order. Deleting takes
 * its target from Routines.Organizer, which has to be filled first, while creating and renaming
 * are told theirs by arguments. Deleting a main routine also asks the user, and a scripted dialog
 * gives the answer.
 */
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"

#include "ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;
using laddertest::rungElements;

namespace {

// Records what the commands asked of the windows.
class RecordingViews : public LadderViews {
public:
    // Calls in the order they came, with their arguments. Tests compare the whole list, so a call
    // too many fails as surely as a missing one.
    QStringList calls;
    void SaveUndo() override { calls << "SaveUndo"; }
    void RefillOrganizer() override { calls << "RefillOrganizer"; }
    void RemoveRoutineNode(int prog, const QString &rout) override
    {
        calls << QStringLiteral("RemoveRoutineNode %1 %2").arg(prog).arg(rout);
    }
    void RenameRoutineNode(int prog, const QString &from, const QString &unto) override
    {
        calls << QStringLiteral("RenameRoutineNode %1 %2 %3").arg(prog).arg(from, unto);
    }
    void ShowMonitorTags() override { calls << "ShowMonitorTags"; }
};

// Entry 0 is skipped because routines are numbered from 1. The rest is returned to its end, so a
// name left behind by a deletion would show. The program number must be that of a loaded program.
QStringList routineNames(const Simulator &sim, int prog)
{
    const auto &names = sim.Routines.RoutNames[std::size_t(prog)];
    return QStringList(names.begin() + 1, names.end());
}

class RoutineCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.Routines.Views = &views;
        // The row numbers in the tests follow from this load: MainProgram 0, Alarm 1 with rung 2,
        // Fill 3 with rungs 4 and 5, Sub1 6 with rung 7, Other 8, Main 9 with rung 10, Sub1 11
        // with rung 12, and a spare empty row 13.
        ProgBuilder(sim)
            .program("MainProgram", "Alarm")
            .routine("Alarm")
            .rung("XIC(a)JSR(Sub1,0);")
            .routine("Fill")
            .rung("JSR(Sub10,0);")
            .rung("XIC(b);")
            .routine("Sub1")
            .rung("SBR(Sub1)RET(Sub1);")
            .program("Other", "Main")
            .routine("Main")
            .rung("JSR(Sub1,0);")
            .routine("Sub1")
            .rung(";")
            .load();
    }

    Simulator sim;
    RecordingViews views;
};

TEST_F(RoutineCommands, RoutNewKeepsAlphabeticalOrder)
{
    // Places among Alarm, Fill and Sub1, with case ignored: Drain and drain both come before Fill
    // as 2, Zed goes to the end as 4, and Aaa pushes the others up by one.
    const struct {
        const char *name;
        int number;
    } cases[] = {{"Drain", 2}, {"drain", 2}, {"Pump", 3}, {"Zed", 4}, {"Aaa", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the programs afresh, so that each name meets the same three routines and not those
        // added by earlier cases.
        SetUp();
        views.calls.clear();
        // The program is given in lower case and is still found as MainProgram.
        RoutNew(sim, "mainprogram", c.name, "desc");
        EXPECT_EQ(RoutNo4Name(sim, 1, c.name), c.number);
        EXPECT_EQ(routineNames(sim, 2), (QStringList{"Main", "Sub1"}));
        EXPECT_EQ(sim.Routines.RoutCounts[1], 4);
        EXPECT_EQ(views.calls, (QStringList{"SaveUndo", "RefillOrganizer"}));
        // One empty rung, and the end rung after it.
        EXPECT_EQ(rungElements(sim, 1, c.number, 0), QStringLiteral("ZQH,"));
        EXPECT_EQ(rungElements(sim, 1, c.number, 1), QStringLiteral("END,1"));
    }
}

TEST_F(RoutineCommands, RoutNewRows)
{
    RoutNew(sim, "Other", "Zeta", "The last one");
    // Zeta sorts last in the last program, so its two rows stand right before the spare one: the
    // 14 rows become 16, with the routine in row 13, its rung in 14 and the spare row in 15.
    const std::size_t at = sim.ProgData.size() - 3; // before the spare row
    const ProgRow &routine = sim.ProgData[at];
    EXPECT_EQ(routine[progfield::RoutName], QStringLiteral("Zeta"));
    EXPECT_EQ(routine[progfield::RoutType], QStringLiteral("RLL"));
    EXPECT_EQ(routine[progfield::RoutDesc], QStringLiteral("The last one"));
    EXPECT_EQ(routine[progfield::RungCount], QStringLiteral("1"));
    const ProgRow &rung = sim.ProgData[at + 1];
    EXPECT_EQ(rung[progfield::RungText], QStringLiteral(";"));
    EXPECT_EQ(rung[progfield::RungType], QStringLiteral("N"));
    EXPECT_EQ(rung[progfield::RungNumber], QStringLiteral("0"));
    EXPECT_TRUE(sim.ProgData.back()[progfield::ProgName].isEmpty());
    EXPECT_EQ(routineNames(sim, 2), (QStringList{"Main", "Sub1", "Zeta"}));
}

TEST_F(RoutineCommands, RoutNewWithoutSuchProgramInsertsNothing)
{
    const std::size_t rows = sim.ProgData.size();
    RoutNew(sim, "Nowhere", "X", "");
    EXPECT_EQ(sim.ProgData.size(), rows);
}

TEST_F(RoutineCommands, DelRoutineRenumbersAndShrinks)
{
    sim.Routines.Organizer.CurrentProg = 1;
    sim.Routines.Organizer.CurrentRout = 2;
    // Fill is being deleted and Alarm is the main routine, so no question comes up.
    sim.Routines.Organizer.MainRoutName = "Alarm";
    DelRoutine(sim);
    EXPECT_EQ(routineNames(sim, 1), (QStringList{"Alarm", "Sub1"}));
    // Sub1 has moved from number 3 to 2 and brought its rung along.
    EXPECT_EQ(rungElements(sim, 1, 2, 0), QStringLiteral("SBR,Sub1 | RET,Sub1"));
    EXPECT_EQ(sim.Routines.MaxRoutNo, 2);
    EXPECT_EQ(rungElements(sim, 2, 2, 0), QStringLiteral("ZQH,"));
    EXPECT_EQ(sim.Routines.MostElements, 3);
    EXPECT_TRUE(sim.FileChgd);
    // SaveUndo comes first, since the state to return to has to be taken before the node is
    // removed.
    EXPECT_EQ(views.calls, (QStringList{"SaveUndo", "RemoveRoutineNode 1 Fill"}));
    EXPECT_EQ(sim.ProgData[0][progfield::MainRoutine], QStringLiteral("Alarm"));
}

TEST_F(RoutineCommands, DelLastRoutineOfAProgramKeepsTheNext)
{
    sim.Routines.Organizer.CurrentProg = 1;
    sim.Routines.Organizer.CurrentRout = 3;
    DelRoutine(sim);
    EXPECT_EQ(routineNames(sim, 1), (QStringList{"Alarm", "Fill"}));
    EXPECT_EQ(sim.Routines.ProgNames, (std::vector<QString>{"", "MainProgram", "Other"}));
    EXPECT_EQ(routineNames(sim, 2), (QStringList{"Main", "Sub1"}));
    // Here the last routine of the last program goes, so the deletion has to end at the spare row
    // instead of at another program's row.
    sim.Routines.Organizer.CurrentProg = 2;
    sim.Routines.Organizer.CurrentRout = 2;
    DelRoutine(sim);
    EXPECT_EQ(routineNames(sim, 2), (QStringList{"Main"}));
    EXPECT_TRUE(sim.ProgData.back()[progfield::ProgName].isEmpty()); // the spare row stays
    // Of the 14 rows loaded, each Sub1 took two with it, its routine row and its one rung.
    EXPECT_EQ(sim.ProgData.size(), 10u);
}

TEST_F(RoutineCommands, DelMainRoutineAsksFirst)
{
    testsupport::ScriptedDialogs dialogs;
    const QString question =
        "Alarm is currently the Main Routine of MainProgram.\n\nDelete the routine Alarm?";
    // The box has to be announced before the call that brings it up.
    dialogs.expectBox("Varnholt", question, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::No);
    sim.Routines.Organizer = {"MainProgram", "Alarm", 1, 1, "Alarm", {}};
    const ProgTable before = sim.ProgData;
    DelRoutine(sim);
    EXPECT_EQ(sim.ProgData, before);
    // After a No not even SaveUndo has been called, so the question comes before any other step.
    EXPECT_TRUE(views.calls.isEmpty());

    dialogs.expectBox("Varnholt", question, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::Yes);
    // Puts the routine about to be deleted on view, so that the deletion also has to change what
    // is shown.
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = 1;
    sim.ProgTagsVisible = "MainProgram";
    DelRoutine(sim);
    EXPECT_EQ(routineNames(sim, 1), (QStringList{"Fill", "Sub1"}));
    EXPECT_EQ(sim.ProgData[0][progfield::MainRoutine], QStringLiteral("<none>"));
    EXPECT_EQ(sim.Routines.Organizer.MainRoutName, QStringLiteral("<none>"));
    // Alarm and its rung were two rows, so Other moves up from row 8 to 6 and keeps its own main
    // routine.
    EXPECT_EQ(sim.ProgData[6][progfield::ProgName], QStringLiteral("Other"));
    EXPECT_EQ(sim.ProgData[6][progfield::MainRoutine], QStringLiteral("Main"));
    // It was on view: the controller's tags come up.
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);
    EXPECT_TRUE(views.calls.contains("ShowMonitorTags"));
}

// Sub1 becomes Fill2 in the calls of every program, and Sub10 keeps its name;
// only the named program's organizer node is renamed.
TEST_F(RoutineCommands, RenRoutRewritesWholeOperandsOfEveryProgram)
{
    RenRout(sim, 1, "Sub1", "Fill2");
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], QStringLiteral("XIC(a)JSR(Fill2,0);"));
    EXPECT_EQ(sim.ProgData[4][progfield::RungText], QStringLiteral("JSR(Sub10,0);"));
    EXPECT_EQ(sim.ProgData[7][progfield::RungText], QStringLiteral("SBR(Fill2)RET(Fill2);"));
    // Other has a Sub1 of its own, yet its call is rewritten too, though the rename was asked for
    // program 1.
    EXPECT_EQ(sim.ProgData[10][progfield::RungText], QStringLiteral("JSR(Fill2,0);"));
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("XIC,a | JSR,Fill2,0"));
    EXPECT_EQ(rungElements(sim, 1, 2, 0), QStringLiteral("JSR,Sub10,0"));
    EXPECT_EQ(rungElements(sim, 1, 3, 0), QStringLiteral("SBR,Fill2 | RET,Fill2"));
    EXPECT_EQ(rungElements(sim, 2, 1, 0), QStringLiteral("JSR,Fill2,0"));
    EXPECT_EQ(views.calls, (QStringList{"RenameRoutineNode 1 Sub1 Fill2"}));
}

TEST_F(RoutineCommands, RenRoutKeepsBlanksAndIgnoresLookalikes)
{
    // Written straight into the row, so only the stored text is checked here and not the elements.
    // XJSR is another instruction and sub1 differs in case, so both stay; the blanks around the
    // renamed operand stay as well.
    sim.ProgData[2][progfield::RungText] = "XJSR(Sub1) JSR( Sub1 , 0) JSR(sub1,0);";
    RenRout(sim, 1, "Sub1", "S");
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], QStringLiteral("XJSR(Sub1) JSR( S , 0) JSR(sub1,0);"));
}

TEST_F(RoutineCommands, RenRoutToTheSameNameDoesNothing)
{
    const ProgTable before = sim.ProgData;
    RenRout(sim, 1, "Sub1", "Sub1");
    EXPECT_EQ(sim.ProgData, before);
    // With old and new name alike, the organizer is not told either.
    EXPECT_TRUE(views.calls.isEmpty());
}

} // namespace
