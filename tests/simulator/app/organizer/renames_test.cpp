/*
 * Renames programs, routines and tasks through the simulator's rename calls and checks each place
 * that holds the name, along with look-alikes that must stay untouched. The fixture loads two
 * programs, task rows, an in-memory tag database, staged tags and the organizer's latest pick into
 * one Simulator. Each test makes a rename call, then reads the outcome record, the tables and the
 * calls that the recording views or the fake pens received. Expected values are indexed by row
 * position, so a change to the fixture's programs or tasks shifts the numbers in the tests below.
 */
#include "simulator/app/organizer/renames.h"

#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/db/schema.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include "organizerfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;
using namespace progfield;
using organizertest::RecordingViews;

namespace {

// Records the pens' rename and can refuse it, as a failing store would.
class FakePens : public TrendPenStore {
public:
    // Holds one "from->unto" entry per call. The entry is added before the refusal is decided, so
    // a refused rename is recorded too.
    QStringList calls;
    bool fail = false;
    platform::db::Status renameProgram(const QString &from, const QString &unto) override
    {
        calls << from + QStringLiteral("->") + unto;
        if (fail)
            return {false, QStringLiteral("pens refused"), 0};
        return platform::db::Status::success();
    }
};

// Builds a row of one of two kinds: a task has Name filled, while a scheduled program has an empty
// Name and ScheduledProgram filled.
TaskRow taskRow(const QString &name, const QString &scheduled = QString())
{
    TaskRow row;
    row[taskfield::Name] = name;
    row[taskfield::ScheduledProgram] = scheduled;
    return row;
}

// Two programs, "Pump" and "Mixer"; a task, a routine and tags named or
// scoped like the program "Pump" stand beside it.
class Renames : public ::testing::Test {
protected:
    // ProgData gets one row per program, routine and rung, in the order written here: 0 is Pump, 1
    // Fill, 3 Filler, 5 MainRoutine, 6 its JSR rung, 7 Mixer, 8 its Fill, 10 its routine Pump and
    // 11 that routine's rung. The tests address rows by these numbers. A fatal failure in here
    // keeps the test body from running.
    void SetUp() override
    {
        sim.Routines.Views = &views;
        ProgBuilder(sim)
            .program("Pump", "MainRoutine")
            .routine("Fill")
            .rung("XIC(a);")
            .routine("Filler")
            .rung(";")
            .routine("MainRoutine")
            .rung("JSR(Fill,0)JSR(Filler,0);")
            .program("Mixer", "Fill")
            .routine("Fill")
            .rung(";")
            .routine("Pump")
            .rung("JSR(Fill,0);")
            .load();
        NumberRouts(sim);
        // Row 1 spells the program "pUMP", so a rename finds it only by ignoring case. Row 3 is a
        // task that merely shares the program's name, and the last row is blank.
        sim.TaskData = {taskRow("MainTask"), taskRow(QString(), "pUMP"), taskRow(QString(), "Mixer"),
                        taskRow("Pump"), taskRow(QString(), "Mixer"), TaskRow{}};

        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        for (int level = 0; level < kTagLevelCount; ++level) {
            addTag(level, "t", "Pump");
            addTag(level, "u", "Mixer");
            // Here "Pump" is the tag's path and the controller is its scope, so a rename that
            // replaced the text in the wrong column would show up.
            addTag(level, "Pump", kControllerScope);
        }
        sim.TagStaging.TagData.resize(2);
        sim.TagStaging.TagData2.resize(2);
        sim.TagStaging.TagData2[0].Scope = "PUMP";
        sim.TagStaging.TagData2[1].Scope = "Mixer";
        sim.ProgTagsVisible = "Pump";
        sim.Routines.Organizer.LatestProg = "Pump";
    }

    // Table and column names come from the level's TagTable because they are looked up per level.
    // ASSERT_TRUE leaves only this helper, so after a failed insert the caller's loop still goes
    // on.
    void addTag(int level, const QString &path, const QString &scope)
    {
        const TagTable &t = tagTable(level);
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                      .arg(t.table, t.pathColumn, t.column(u"ProgName")),
                                  {path, scope}));
    }

    // Scopes of every level for path, joined: "Pump Pump Pump ...".
    QString scopes(const QString &path)
    {
        QStringList out;
        for (int level = 0; level < kTagLevelCount; ++level) {
            const TagTable &t = tagTable(level);
            const auto rows = sim.conn.query(
                QStringLiteral("SELECT %1 AS s FROM %2 WHERE %3 = ?").arg(t.column(u"ProgName"), t.table, t.pathColumn),
                {path});
            out << (rows.empty() ? QStringLiteral("<none>") : rows.rows[0][u"s"]);
        }
        return out.join(u' ');
    }

    Simulator sim;
    RecordingViews views;
};

// Follows the name through program rows, task schedule, tag tables, pens, staged tags and the
// organizer's state. Staged scope "PUMP" and schedule "pUMP" must match "Pump" regardless of case.
TEST_F(Renames, ProgramRenameReachesEveryPlaceThatStoresIt)
{
    FakePens pens;
    const RenameOutcome outcome = RenProg(sim, 1, "Conveyor", &pens);

    ASSERT_TRUE(outcome.ok()) << outcome.db.error.toStdString();
    EXPECT_EQ(outcome.kind, RenameOutcome::Kind::Program);
    EXPECT_EQ(outcome.prog, 1);
    EXPECT_EQ(outcome.from, "Pump");
    EXPECT_EQ(outcome.unto, "Conveyor");
    EXPECT_TRUE(outcome.scopeChanged);

    EXPECT_EQ(sim.ProgData[0][ProgName], "Conveyor");
    EXPECT_EQ(sim.TaskData[1][taskfield::ScheduledProgram], "Conveyor"); // written "pUMP"
    EXPECT_EQ(scopes("t"), "Conveyor Conveyor Conveyor Conveyor Conveyor Conveyor");
    EXPECT_EQ(pens.calls, QStringList{"Pump->Conveyor"});
    EXPECT_EQ(sim.TagStaging.TagData2[0].Scope, "Conveyor");
    EXPECT_EQ(sim.ProgTagsVisible, "Conveyor");
    EXPECT_EQ(sim.Routines.Organizer.LatestProg, "Conveyor");
    EXPECT_EQ(ProgName4No(sim, 1), "Conveyor");

    // Look-alikes keep their names.
    EXPECT_EQ(sim.TaskData[3][taskfield::Name], "Pump");
    EXPECT_EQ(sim.TaskData[2][taskfield::ScheduledProgram], "Mixer");
    // Program 2 is Mixer, and its routine 2 is the one called Pump: a routine name equal to the
    // program's is no reference to the program.
    EXPECT_EQ(RoutName4No(sim, 2, 2), "Pump");
    EXPECT_EQ(scopes("u"), "Mixer Mixer Mixer Mixer Mixer Mixer");
    // The tag's path still finds it at all six levels and its scope is still the controller, so
    // neither column was changed.
    EXPECT_EQ(scopes("Pump"), QStringList(6, kControllerScope).join(u' '));
    EXPECT_EQ(sim.TagStaging.TagData2[1].Scope, "Mixer");
}

// When the pens refuse, the tag tables must read as before and the in-memory tables must be
// unchanged. The pens' own error text has to reach the caller in the outcome.
TEST_F(Renames, ProgramRenameIsAllOrNothing)
{
    FakePens pens;
    pens.fail = true;
    const RenameOutcome outcome = RenProg(sim, 1, "Conveyor", &pens);

    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.db.error, "pens refused");
    EXPECT_EQ(scopes("t"), "Pump Pump Pump Pump Pump Pump");
    EXPECT_EQ(sim.ProgData[0][ProgName], "Pump");
    // The odd spelling is the proof that this row was not rewritten: a rename undone by writing
    // "Pump" back would leave "Pump" here.
    EXPECT_EQ(sim.TaskData[1][taskfield::ScheduledProgram], "pUMP");
    EXPECT_EQ(sim.ProgTagsVisible, "Pump");
}

// Old and new name are equal when case is ignored, yet the rename may not be skipped as a no-op:
// stored "Pump" and "pUMP" both have to become "PUMP".
TEST_F(Renames, ProgramRenameInOtherCaseTakesTheNewCaseEverywhere)
{
    ASSERT_TRUE(RenProg(sim, 1, "PUMP").ok());
    EXPECT_EQ(sim.ProgData[0][ProgName], "PUMP");
    EXPECT_EQ(scopes("t"), "PUMP PUMP PUMP PUMP PUMP PUMP");
    EXPECT_EQ(sim.TaskData[1][taskfield::ScheduledProgram], "PUMP");
}

TEST_F(Renames, MainRoutineChangeTellsTheOrganizerToRefill)
{
    // The name stays "Pump" and only the main routine moves, from MainRoutine to Fill. The
    // description's CR LF pair is stored as a single LF.
    ProgramEdit edit{"Pump", "line 1\r\nline 2", true, "Fill"};
    const RenameOutcome outcome = ApplyProgramProperties(sim, 1, edit);
    EXPECT_TRUE(outcome.refillTree);
    EXPECT_EQ(views.calls, QStringList{"RefillOrganizer"});
    EXPECT_EQ(sim.ProgData[0][MainRoutine], "Fill");
    EXPECT_EQ(sim.ProgData[0][ProgDesc], "line 1\nline 2");
    EXPECT_TRUE(sim.FileChgd);
}

// A routine name stands for the routines of that name in every program: both
// Fill routines, the program that starts at Fill and every call follow.
TEST_F(Renames, RoutineRenameReachesEveryProgram)
{
    // The description goes with the name to both Fill routines, rows 1 and 8, although the call
    // names program 1 only.
    const RenameOutcome outcome = RenameRoutine(sim, 1, "Fill", "Dose", "a\r\nb");

    EXPECT_EQ(outcome.kind, RenameOutcome::Kind::Routine);
    EXPECT_EQ(outcome.prog, 1);
    EXPECT_EQ(outcome.from, "Fill");
    EXPECT_EQ(sim.ProgData[1][RoutName], "Dose");
    EXPECT_EQ(sim.ProgData[1][RoutDesc], "a\nb");
    EXPECT_EQ(sim.ProgData[3][RoutName], "Filler");
    // The match covers the whole routine name: "Fill" becomes "Dose" while "Filler", which begins
    // with the same letters, is left alone in the same rung.
    EXPECT_EQ(sim.ProgData[6][RungText], "JSR(Dose,0)JSR(Filler,0);");
    EXPECT_EQ(sim.ProgData[7][MainRoutine], "Dose");
    EXPECT_EQ(sim.ProgData[8][RoutName], "Dose");
    EXPECT_EQ(sim.ProgData[8][RoutDesc], "a\nb");
    EXPECT_EQ(sim.ProgData[11][RungText], "JSR(Dose,0);");
    // The tree is updated by one node rename per program, in program order, with no refill call.
    EXPECT_EQ(views.calls, (QStringList{"RenameRoutineNode 1 Fill Dose", "RenameRoutineNode 2 Fill Dose"}));
    EXPECT_EQ(RoutName4No(sim, 1, 1), "Dose");
    EXPECT_EQ(RoutName4No(sim, 2, 1), "Dose");
    EXPECT_TRUE(sim.FileChgd);
}

// The routine last clicked is renamed while another is on view: the ladder
// keeps showing the one it showed, whatever the renumbering picks.
TEST_F(Renames, RoutineRenameKeepsTheRoutineOnView)
{
    // Routine 3 of program 1 is MainRoutine, which is on view, whereas the organizer's latest pick
    // is Fill. After the rename the pick follows to "Dose" and the view numbers stay at 1 and 3.
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = 3;
    sim.Routines.Organizer.LatestProg = "Pump";
    sim.Routines.Organizer.LatestRout = "Fill";
    ASSERT_EQ(RenameRoutine(sim, 1, "Fill", "Dose", QString()).kind, RenameOutcome::Kind::Routine);
    EXPECT_EQ(sim.Routines.ProgNo, 1);
    EXPECT_EQ(sim.Routines.RoutNo, 3);
    EXPECT_EQ(RoutName4No(sim, 1, 3), "MainRoutine");
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, "Dose");
}

// Started from the other program in another letter case, the rename still
// reaches the first program, whose rows and calls keep their own spelling
// as the match.
TEST_F(Renames, RoutineRenameFromAnyProgramInAnyCase)
{
    // Program 2 is the starting point and "fill" is typed in lower case, but rows 1 and 6 of
    // program 1 must change as well.
    EXPECT_EQ(RenameRoutine(sim, 2, "fill", "Start", QString()).kind, RenameOutcome::Kind::Routine);
    EXPECT_EQ(sim.ProgData[7][MainRoutine], "Start");
    EXPECT_EQ(sim.ProgData[8][RoutName], "Start");
    EXPECT_EQ(sim.ProgData[11][RungText], "JSR(Start,0);");
    EXPECT_EQ(sim.ProgData[1][RoutName], "Start");
    EXPECT_EQ(sim.ProgData[6][RungText], "JSR(Start,0)JSR(Filler,0);");
}

TEST_F(Renames, TaskRenameWritesItsRowOnly)
{
    // Both a CR LF pair and a lone CR turn into one LF, so three lines stay three lines. The
    // outcome reports the old name as it was stored, not as typed.
    const RenameOutcome outcome = RenameTask(sim, 0, "MAINTASK", "one\r\ntwo\rthree");
    EXPECT_EQ(outcome.kind, RenameOutcome::Kind::Task);
    EXPECT_EQ(outcome.from, "MainTask");
    EXPECT_EQ(sim.TaskData[0][taskfield::Name], "MAINTASK");
    EXPECT_EQ(sim.TaskData[0][taskfield::Description], "one\ntwo\nthree");
    EXPECT_EQ(sim.TaskData[3][taskfield::Name], "Pump");
    EXPECT_TRUE(sim.FileChgd);

    // A scheduled-program row is not a task.
    EXPECT_EQ(RenameTask(sim, 1, "X", QString()).kind, RenameOutcome::Kind::None);
    EXPECT_EQ(sim.TaskData[1][taskfield::Name], "");
}

TEST_F(Renames, InstructionRoutineStoresItsDescriptionOnly)
{
    ProgRow row;
    row[RoutName] = "AOI_Valve_Postscan";
    // Inserting before the last row leaves that row last, so the new record is found at size() - 2
    // afterwards.
    sim.ProgData.insert(sim.ProgData.end() - 1, row);
    // The instruction's own routine table, which the save writes from.
    AOIRoutRow logic{}, postscan{}, rung{};
    logic[routfield::Owner] = "Valve";
    logic[routfield::Name] = "Valve_Logic";
    logic[routfield::Description] = "kept";
    postscan[routfield::Owner] = "Valve";
    postscan[routfield::Name] = "Valve_Postscan";
    postscan[routfield::Description] = "before";
    rung[routfield::RungText] = ";";
    // The table already has a slot 0, so the appended rows land at 1 to 4: logic at 1, postscan at
    // 3, each followed by its rung.
    sim.Types.AOIRouts.appendRows({logic, rung, postscan, rung});
    // The program row's name carries the prefix "AOI_", the instruction's table has
    // "Valve_Postscan" without it, and one call must update both descriptions.
    DescribeRoutine(sim, "AOI_Valve_Postscan", "x\r\ny");
    EXPECT_EQ(sim.ProgData[sim.ProgData.size() - 2][RoutDesc], "x\ny");
    EXPECT_EQ(sim.ProgData[sim.ProgData.size() - 2][RoutName], "AOI_Valve_Postscan");
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    ASSERT_GE(routs.size(), 5u);
    // The sibling routine has the same owner, so matching by owner alone would overwrite this
    // text.
    EXPECT_EQ(routs[1][routfield::Description], "kept");
    EXPECT_EQ(routs[3][routfield::Name], "Valve_Postscan");
    EXPECT_EQ(routs[3][routfield::Description], "x\ny");
}

} // namespace
