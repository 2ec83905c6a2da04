/*
 * Checks what a click and a double-click on a node of the organizer tree do. A click turns the
 * node and the simulator's tables into a quick-view list and a set of dialog bindings, and also
 * moves the current routine and task kept in sim. A double-click goes through commands, and the
 * hooks record what was asked of them and in which order. The fixture fills the tables first and
 * then calls refill(), since the tests look their nodes up in the tree built from them.
 */
#include "simulator/app/organizer/nodeclick.h"

#include "simulator/state/progfields.h"
#include "tests/simulator/app/organizer/nodefixture.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace varnholt;
using organizertest::NodeProject;
using organizertest::NodeRef;
using organizertest::taskRow;
using Cells = std::vector<std::pair<QString, QString>>;

namespace varnholt {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// QuickView. A failed comparison then reads like "2 cleared [Description=] [Size=12 Bytes]".
void PrintTo(const QuickView &v, std::ostream *os)
{
    *os << v.rows << (v.clear ? " cleared" : " kept");
    for (const auto &[caption, value] : v.cells)
        *os << " [" << caption.toStdString() << '=' << value.toStdString() << ']';
}
} // namespace varnholt

namespace {

// NodeProject supplies sim, tree, commands and hooks; this class adds the rows whose values the
// tests expect to read back.
class NodeClick : public ::testing::Test, public NodeProject {
protected:
    NodeClick()
    {
        TaskRow fast = taskRow("Fast", "PERIODIC");
        fast[taskfield::Rate] = "10";
        fast[taskfield::Priority] = "5";
        TaskRow ev = taskRow("Ev", "Event");
        ev[taskfield::Rate] = "250";
        ev[taskfield::Priority] = "12";
        // The order matters: a scheduled program belongs to the task above it, so Conveyor runs
        // under Fast. Positions count from 0 and include the program rows, which is why Fast is
        // row 2 in the expected bindings. The last row stays blank.
        sim.TaskData = {taskRow("MainTask", "CONTINUOUS"), organizertest::scheduledRow("MainProgram"), fast,
                        organizertest::scheduledRow("Conveyor"), ev, taskRow("Odd", "SOMETIMES"), TaskRow{}};
        // This routine deliberately has the same name as the task Fast, so that a click on it
        // concerns both.
        setRoutine("MainProgram", "Fast", "SFC", "Quick one");
        setRoutine("Conveyor", "Aux", "ST", "");
        setRoutine("Tasks", "Run", "FBD", "");
        for (ProgRow &row : sim.ProgData)
            if (row[progfield::ProgName] == u"Conveyor") {
                row[progfield::ProgDesc] = "Belt line";
                row[progfield::FaultRoutine] = "Fault";
            }
        AOIDefnRow &valve = sim.Types.AOIDefns[1];
        valve[defnfield::Revision] = "1.2";
        valve[defnfield::RevisionExtension] = "beta";
        valve[defnfield::Vendor] = "Brenmark";
        valve[defnfield::Description] = "Valve with feedback";
        valve[defnfield::RevisionNote] = "first";
        // A fractional size, to pin how it is shown: the list gives "2".
        valve[defnfield::ByteSize] = "2.5";
        sim.Types.UDTData[1][udtfield::ByteSize] = "12";
        // Must come after all table changes above, or the tree would still show the earlier
        // project.
        refill();
    }
    // Sets type and description of one routine. Names must match exactly, and if no row matches
    // nothing changes.
    void setRoutine(const QString &prog, const QString &rout, const QString &type, const QString &desc)
    {
        QString program;
        for (ProgRow &row : sim.ProgData) {
            // The program's name stands only on its first row, so it is carried down to the
            // routine rows below that leave it blank.
            if (!row[progfield::ProgName].isEmpty())
                program = row[progfield::ProgName];
            if (program == prog && row[progfield::RoutName] == rout) {
                row[progfield::RoutType] = type;
                row[progfield::RoutDesc] = desc;
            }
        }
    }
    NodeTarget target(const NodeRef &n) const
    {
        // The tree lists no task of an unknown type; its node is made here.
        if (n.kind == OrgKind::Task && QLatin1String(n.text) == u"Odd")
            return {OrgKind::Task, "Odd", "Odd", "", -1};
        const int index = node(n.kind, QString::fromLatin1(n.owner), QString::fromLatin1(n.text));
        EXPECT_GE(index, 0) << n;
        return targetOf(tree, index);
    }
    // Calls the click function directly on the fixture's sim, so the current routine and task
    // carry over from one click to the next within a test.
    NodeClickResult click(const NodeRef &n) { return TreeView1_NodeClick(sim, target(n)); }
};

TEST_F(NodeClick, QuickViewPerNodeKind)
{
    const Cells controller = {{"Type", "5120-L63 ControlNexus5563 Controller"}, {"Description", ""}, {"Slot", "0"},
                              {"Major Fault", ""}, {"Minor Fault", ""}};
    // The revision is put together from two fields: "1.2" and "beta" give "v1.2 beta". The closing
    // pair of blanks is part of the list and brings it to ten rows.
    const Cells valve = {{"Description", "Valve with feedback"}, {"Revision", "v1.2 beta"}, {"Revision Notes", "first"},
                         {"Vendor", "Brenmark"}, {"Data Type Size", "2"}, {"Created", ""}, {"Created By", ""},
                         {"Edited", ""}, {"Edited By", ""}, {"", ""}};
    // The row count is held apart from the cells and may exceed them: the task of unknown type
    // asks for 5 rows but fills 3. A view marked false leaves the list uncleared and brings no
    // cells, while {0, true, {}} empties it. A rate of "10" is shown as "10.000 ms".
    const struct {
        NodeRef node;
        QuickView view;
    } cases[] = {
        {{OrgKind::Skeleton, "", "Controller"}, {5, true, controller}},
        {{OrgKind::Task, "", "MainTask"}, {3, true, {{"Type", "Continuous"}, {"Description", ""}, {"Status", ""}}}},
        {{OrgKind::Task, "", "Fast"},
         {5, true, {{"Type", "Periodic"}, {"Description", ""}, {"Status", ""}, {"Priority", "5"}, {"Period", "10.000 ms"}}}},
        {{OrgKind::Task, "", "Ev"},
         {5, true, {{"Type", "Event"}, {"Description", ""}, {"Status", ""}, {"Priority", "12"}, {"Period", "250.000 ms"}}}},
        {{OrgKind::Task, "", "Odd"}, {5, true, {{"Type", ""}, {"Description", ""}, {"Status", ""}}}},
        {{OrgKind::Program, "Fast", "Conveyor"},
         {4, true, {{"Description", "Belt line"}, {"Status", "Scheduled"}, {"Main Routine", "Belt"}, {"Fault Routine", "Fault"}}}},
        {{OrgKind::Program, "Unscheduled Programs/Phases", "Tasks"},
         {4, true, {{"Description", ""}, {"Status", "Unscheduled"}, {"Main Routine", "Run"}, {"Fault Routine", ""}}}},
        {{OrgKind::Routine, "MainProgram", "MainRoutine"}, {3, true, {{"Type", "Ladder Diagram (Main)"}, {"Description", ""}}}},
        {{OrgKind::Routine, "MainProgram", "Fast"}, {3, true, {{"Type", "Sequential Function Chart"}, {"Description", "Quick one"}}}},
        {{OrgKind::Routine, "Conveyor", "Belt"}, {3, true, {{"Type", "Ladder Diagram (Main)"}, {"Description", ""}}}},
        {{OrgKind::Routine, "Conveyor", "Aux"}, {3, true, {{"Type", "Structured Text"}, {"Description", ""}}}},
        {{OrgKind::Routine, "Tasks", "Run"}, {3, true, {{"Type", "Function Block Diagram (Main)"}, {"Description", ""}}}},
        {{OrgKind::AOI, "", "Valve"}, {10, true, valve}},
        {{OrgKind::AOIType, "", "Valve"}, {10, true, valve}},
        {{OrgKind::DataType, "", "Recipe"}, {2, true, {{"Description", ""}, {"Size", "12 Bytes"}}}},
        {{OrgKind::Skeleton, "", "[3] 5120-IB16"}, {3, true, {{"Description", ""}, {"Status", "Offline"}, {"Module Fault", ""}}}},
        {{OrgKind::Skeleton, "", "5120 Backplane, 5120-A10"}, {1, true, {{"Bus Size", "10"}}}},
        {{OrgKind::Skeleton, "", "Controller Tags"}, {0, true, {}}},
        {{OrgKind::ProgramTags, "Conveyor", "Program Tags"}, {0, true, {}}},
        {{OrgKind::Skeleton, "", "Trends"}, {0, true, {}}},
        {{OrgKind::Skeleton, "", "I/O Configuration"}, {0, true, {}}},
        {{OrgKind::Category, "", "Predefined"}, {0, true, {}}},
        {{OrgKind::Category, "", "Add-On-Defined"}, {10, false, {}}},
        {{OrgKind::Trend, "", "MainRoutine"}, {5, false, {}}},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, {5, false, {}}},
        {{OrgKind::AOIRoutine, "Valve", "Logic"}, {5, false, {}}},
    };
    // All clicks run on one sim without a reset, so each view has to come from its own node and
    // not from the click before.
    for (const auto &c : cases)
        EXPECT_EQ(click(c.node).view, c.view) << c.node;
}

// An instruction's stamps are kept in UTC and read in local time, as the
// definition window's Change History shows them.
TEST_F(NodeClick, AnInstructionsDatesShowInLocalTime)
{
    // TZ applies to the whole process, so the old value is kept and put back before the first
    // assertion; ASSERT_GE may leave the test early and would skip a later restore.
    const QByteArray zone = qgetenv("TZ");
    // POSIX counts the offset westward, so minus one means an hour ahead of UTC. The C library
    // takes up the change through tzset.
    qputenv("TZ", "CET-1"); // one hour east of UTC, no summer time
    ::tzset();
    sim.Types.AOIDefns[1][defnfield::CreatedDate] = QStringLiteral("2026-12-18T08:05:09.266Z");
    // Chosen to cross midnight: 23:30 on 31 December 2026 becomes 00:30 on 1 January 2027, so day,
    // month and year must all move with the hour.
    sim.Types.AOIDefns[1][defnfield::EditedDate] = QStringLiteral("2026-12-31T23:30:00.266Z");
    const QuickView view = click({OrgKind::AOI, "", "Valve"}).view;
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    ::tzset();
    // The entries read below are 5 and 7, so at least eight cells are needed.
    ASSERT_GE(view.cells.size(), 8u);
    EXPECT_EQ(view.cells[5], (std::pair<QString, QString>{"Created", "2026-12-18T09:05:09.266Z"}));
    EXPECT_EQ(view.cells[7], (std::pair<QString, QString>{"Edited", "2027-01-01T00:30:00.266Z"}));
}

TEST_F(NodeClick, RoutineTypesAndSlotsWhileScanning)
{
    // A type code that is not known gives an empty type; the code itself is not shown.
    setRoutine("Conveyor", "Aux", "XYZ", "");
    EXPECT_EQ(click({OrgKind::Routine, "Conveyor", "Aux"}).view.cells[0].second, QString());
    // The module's status follows this flag at the moment of the click.
    sim.ScanningIsOn = true;
    EXPECT_EQ(click({OrgKind::Skeleton, "", "[5] 5120-IG16/A"}).view.cells[1].second, QStringLiteral("Online"));
    sim.ScanningIsOn = false;
    EXPECT_EQ(click({OrgKind::Skeleton, "", "[5] 5120-IG16/A"}).view.cells[1].second, QStringLiteral("Offline"));
}

// The controller's Major Fault field holds the fault that stopped the last
// run, on one line.
TEST_F(NodeClick, TheControllerShowsTheMajorFaultThatStoppedTheRun)
{
    // The lines are separated by CR LF. The first stays as it is, and the rest are joined with
    // commas inside one pair of parentheses.
    sim.Scan.MajorFault =
        QStringLiteral("POS or LEN > array size => Major Fault\r\nProgram: MainProgram\r\nRoutine: Steps\r\n"
                       "Rung: 2\r\nInstruction: 1");
    EXPECT_EQ(click({OrgKind::Skeleton, "", "Controller"}).view.cells[3],
              std::pair(QStringLiteral("Major Fault"),
                        QStringLiteral("POS or LEN > array size => Major Fault (Program: MainProgram, Routine: Steps, "
                                       "Rung: 2, Instruction: 1)")));
}

// The routine clicked becomes current by its own program; its main routine
// is its program's, whichever program comes last in the table.
TEST_F(NodeClick, CurrentRoutineAndTask)
{
    const NodeClickResult belt = click({OrgKind::Routine, "Conveyor", "Belt"});
    // A reference, so the checks below see what each later click did; the copy taken further down
    // keeps the state to compare with.
    OrganizerPick &pick = sim.Routines.Organizer;
    // Programs and routines are numbered from 1: Conveyor is the second program and Belt its
    // second routine, after Aux.
    EXPECT_EQ(pick.CurrentProg, 2);
    EXPECT_EQ(pick.CurrentRout, 2);
    EXPECT_EQ(pick.LatestProg, QStringLiteral("Conveyor"));
    EXPECT_EQ(pick.LatestRout, QStringLiteral("Belt"));
    EXPECT_EQ(pick.MainRoutName, QStringLiteral("Belt"));
    EXPECT_EQ(belt.dialogs, (std::vector<DialogBinding>{{DialogBinding::Kind::Routine, 2, "Belt"}}));

    // The controller changes none of it.
    const OrganizerPick before = pick;
    click({OrgKind::Skeleton, "", "Controller"});
    // This trend shares its name with a routine, yet a single click on it must not make that
    // routine current.
    click({OrgKind::Trend, "", "MainRoutine"});
    EXPECT_EQ(pick.LatestRout, before.LatestRout);
    EXPECT_EQ(pick.CurrentProg, before.CurrentProg);
    EXPECT_EQ(pick.MainRoutName, before.MainRoutName);
    EXPECT_TRUE(sim.COTree.CurrentTask.isEmpty());

    click({OrgKind::Routine, "Tasks", "Run"});
    EXPECT_EQ(pick.CurrentProg, 3);
    EXPECT_EQ(pick.CurrentRout, 1);
    EXPECT_EQ(pick.LatestProg, QStringLiteral("Tasks"));

    // The routine named like a task shows the routine and makes the task
    // current too, filling both dialogs.
    const NodeClickResult fast = click({OrgKind::Routine, "MainProgram", "Fast"});
    EXPECT_EQ(fast.view.cells.at(0).second, QStringLiteral("Sequential Function Chart"));
    // The order is part of the result: the task's binding comes first, with its row in TaskData,
    // then the routine's, with the number of its program.
    EXPECT_EQ(fast.dialogs, (std::vector<DialogBinding>{{DialogBinding::Kind::PeriodicTask, 2, {}},
                                                        {DialogBinding::Kind::Routine, 1, "Fast"}}));
    EXPECT_EQ(sim.COTree.CurrentTask, QStringLiteral("Fast"));
    EXPECT_EQ(sim.COTree.ClickedTaskType, QStringLiteral("PERIODIC"));
    EXPECT_EQ(pick.LatestRout, QStringLiteral("Fast"));
    // Moves the current task away from Fast, so that the next click has to bring it back.
    click({OrgKind::Task, "", "MainTask"});
    EXPECT_EQ(click({OrgKind::Task, "", "Fast"}).dialogs,
              (std::vector<DialogBinding>{{DialogBinding::Kind::PeriodicTask, 2, {}}}));
    EXPECT_EQ(sim.COTree.CurrentTask, QStringLiteral("Fast"));
    // A task of unknown type does not become current, so Fast stays.
    click({OrgKind::Task, "", "Odd"});
    EXPECT_EQ(sim.COTree.CurrentTask, QStringLiteral("Fast"));
    EXPECT_EQ(click({OrgKind::Program, "Fast", "Conveyor"}).dialogs,
              (std::vector<DialogBinding>{{DialogBinding::Kind::Program, 2, {}}}));
}

// A name both a task and a program have: the task's node and the program's
// node each show the program's list and make the task current; a program no
// task runs shows unscheduled from its task's node too.
TEST_F(NodeClick, ANameOfATaskAndAProgramShowsTheProgramAndSetsTheTask)
{
    TaskRow conveyor = taskRow("Conveyor", "EVENT");
    // Inserted ahead of the blank closing row. Seven rows stood at 0 to 6, so Conveyor lands at 6
    // and Tasks at 7, the rows expected in the bindings below.
    sim.TaskData.insert(sim.TaskData.end() - 1, {conveyor, taskRow("Tasks", "CONTINUOUS")});
    // Without this the tree would have no nodes for the two new tasks.
    refill();
    const Cells conveyorList = {{"Description", "Belt line"}, {"Status", "Scheduled"}, {"Main Routine", "Belt"},
                                {"Fault Routine", "Fault"}};
    const struct {
        NodeRef node;
        Cells cells;
        const char *taskType;
        std::vector<DialogBinding> dialogs;
    } cases[] = {
        {{OrgKind::Task, "", "Conveyor"}, conveyorList, "EVENT",
         {{DialogBinding::Kind::EventTask, 6, {}}, {DialogBinding::Kind::Program, 2, {}}}},
        {{OrgKind::Program, "Fast", "Conveyor"}, conveyorList, "EVENT",
         {{DialogBinding::Kind::EventTask, 6, {}}, {DialogBinding::Kind::Program, 2, {}}}},
        {{OrgKind::Task, "", "Tasks"},
         {{"Description", ""}, {"Status", "Unscheduled"}, {"Main Routine", "Run"}, {"Fault Routine", ""}},
         "CONTINUOUS",
         {{DialogBinding::Kind::ContinuousTask, 7, {}}, {DialogBinding::Kind::Program, 3, {}}}},
    };
    for (const auto &c : cases) {
        // Cleared for each case, because the first two expect the same task and the second could
        // otherwise pass on what the first left behind.
        sim.COTree.CurrentTask.clear();
        sim.COTree.ClickedTaskType.clear();
        const NodeClickResult r = click(c.node);
        EXPECT_EQ(r.view, (QuickView{4, true, c.cells})) << c.node;
        EXPECT_EQ(r.dialogs, c.dialogs) << c.node;
        EXPECT_EQ(sim.COTree.CurrentTask, QString::fromLatin1(c.node.text)) << c.node;
        EXPECT_EQ(sim.COTree.ClickedTaskType, QString::fromLatin1(c.taskType)) << c.node;
    }
}

// "(Main)" marks the routine the scan runs first, whose name the program
// gives exactly.
TEST_F(NodeClick, TheMainRoutineIsNamedExactly)
{
    // Only the case differs from the routine "Belt", and that is enough to lose the "(Main)" mark.
    for (ProgRow &row : sim.ProgData)
        if (row[progfield::ProgName] == u"Conveyor")
            row[progfield::MainRoutine] = "belt";
    EXPECT_EQ(click({OrgKind::Routine, "Conveyor", "Belt"}).view.cells.at(0).second, QStringLiteral("Ladder Diagram"));
}

// A node without the row it needs changes nothing.
TEST_F(NodeClick, MissingRowsChangeNothing)
{
    // Starts from a real node, so that kind and owner are valid and only the name fails to match.
    const NodeTarget aux = target({OrgKind::Routine, "Conveyor", "Aux"});
    // Filled in beforehand so that an unwanted change to the current routine would show.
    sim.Routines.Organizer = {"MainProgram", "MainRoutine", 1, 1, "MainRoutine", {}};
    NodeTarget gone = aux;
    gone.text = "Gone";
    const NodeClickResult r = TreeView1_NodeClick(sim, gone);
    EXPECT_EQ(r.view, (QuickView{5, false, {}}));
    EXPECT_TRUE(r.dialogs.empty());
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, QStringLiteral("MainRoutine"));
}

TEST_F(NodeClick, LatestProgDescKeptForAnUnknownName)
{
    SetLatestProgDesc(sim, "Conveyor");
    EXPECT_EQ(sim.Routines.Organizer.LatestProgDesc, QStringLiteral("Belt line"));
    // An unknown name does not clear the description; the one found for Conveyor stays.
    SetLatestProgDesc(sim, "Nowhere");
    EXPECT_EQ(sim.Routines.Organizer.LatestProgDesc, QStringLiteral("Belt line"));
}

// Each kind's action; what the hooks were asked, in order.
TEST_F(NodeClick, DoubleClickActions)
{
    commands.mouseUp(2, tree, node(OrgKind::Skeleton, "", "[5] 5120-IG16/A")); // a right-click elsewhere first
    // A full click on another node, so commands already remembers one when the loop sets its own.
    commands.mouseUp(1, tree, node(OrgKind::Task, "", "MainTask"));
    commands.TreeView1_NodeClick(tree, node(OrgKind::Task, "", "MainTask"));
    // Makes Conveyor current, on which the trend case depends: MainRoutine is not among its
    // routines and is opened from MainProgram.
    sim.Routines.Organizer = {"Conveyor", "Belt", 2, 2, "Belt", {}};
    const struct {
        NodeRef node;
        QStringList calls;
        OrgCommand cmd;
        const char *name;
        // Which table the row counts in depends on the node: Fast is 2 in TaskData, while Conveyor
        // is 2 as the second program. It is 0 where the request carries none.
        int row;
        // The slot is the number in brackets, so "[3] 5120-IB16" gives 3; -1 means none. The
        // controller's own module in slot 0 opens the controller's properties and gives -1 as
        // well.
        int slot;
        bool focusOK;
    } cases[] = {
        {{OrgKind::Skeleton, "", "Controller"}, {"show"}, OrgCommand::ControllerProps, "Controller Demo", 0, -1, true},
        {{OrgKind::Skeleton, "", "[0] 5120-L63"}, {"show"}, OrgCommand::ControllerProps, "[0] 5120-L63", 0, -1, true},
        {{OrgKind::Skeleton, "", "[3] 5120-IB16"}, {"show"}, OrgCommand::ModuleWindow, "[3] 5120-IB16", 0, 3, true},
        {{OrgKind::Skeleton, "", "Controller Tags"}, {"monitor CONTRFLAGX45BZ"}, OrgCommand::None, "", 0, -1, false},
        {{OrgKind::ProgramTags, "Conveyor", "Program Tags"}, {"monitor Conveyor"}, OrgCommand::None, "", 0, -1, false},
        {{OrgKind::Task, "", "Fast"}, {"show"}, OrgCommand::TaskProps, "Fast", 2, -1, true},
        {{OrgKind::Program, "Fast", "Conveyor"}, {"show"}, OrgCommand::ProgramProps, "Conveyor", 2, -1, false},
        {{OrgKind::DataType, "", "Recipe"}, {"show"}, OrgCommand::OpenDataType, "Recipe", 0, -1, false},
        {{OrgKind::AOI, "", "Valve"}, {"show"}, OrgCommand::OpenAOIDefinition, "Valve", 1, -1, false},
        {{OrgKind::AOIType, "", "Valve"}, {"show"}, OrgCommand::OpenAOIDefinition, "Valve", 1, -1, false},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, {"show"}, OrgCommand::AOIMonitor, "Valve", 1, -1, false},
        // Named like a routine: the trend, then the routine, which the
        // current program Conveyor has not.
        {{OrgKind::Trend, "", "MainRoutine"},
         {"show", "open MainProgram/MainRoutine 1/1"},
         OrgCommand::OpenTrend,
         "MainRoutine",
         0,
         -1,
         false},
        {{OrgKind::AOIRoutine, "Valve", "Logic"}, {"open MainProgram/AOI_Valve_Logic 1/3"}, OrgCommand::None, "", 0, -1, false},
        {{OrgKind::Routine, "Conveyor", "Aux"}, {"open Conveyor/Aux 2/1"}, OrgCommand::None, "", 0, -1, false},
        {{OrgKind::Skeleton, "", "Data Types"}, {}, OrgCommand::None, "", 0, -1, false},
    };
    for (const auto &c : cases) {
        // The hooks keep adding to their records, so both are emptied to leave only this case's
        // calls.
        hooks.calls.clear();
        hooks.shown.clear();
        commands.setNodeClicked(target(c.node));
        commands.TreeView1_DblClick();
        // The cross reference is unloaded first on every double-click listed, even on "Data
        // Types", where nothing else follows.
        EXPECT_EQ(hooks.calls, QStringList{"unloadCrossReference"} + c.calls) << c.node;
        // Without a command there is no request to look at; the comparison above has already shown
        // that "show" was not called.
        if (c.cmd == OrgCommand::None)
            continue;
        // Must stop the test on failure, because the next line reads element 0.
        ASSERT_EQ(hooks.shown.size(), 1u) << c.node;
        const OrgRequest &r = hooks.shown[0];
        EXPECT_EQ(r.cmd, c.cmd) << c.node;
        EXPECT_EQ(r.name, QString::fromLatin1(c.name)) << c.node;
        EXPECT_EQ(r.row, c.row) << c.node;
        EXPECT_EQ(r.slot, c.slot) << c.node;
        EXPECT_EQ(r.focusOK, c.focusOK) << c.node;
    }
    EXPECT_EQ(sim.COTree.TagScopeText, QStringLiteral("Conveyor"));
    // Agrees with the last routine opened in the loop, Conveyor/Aux at 2/1.
    EXPECT_EQ(sim.Routines.RoutNo, 1);
}

// An instruction routine opens where its rows are; without its row in the
// instruction's table, and a routine while another is being opened, nothing.
TEST_F(NodeClick, DoubleClickOnRoutinesThatCannotOpen)
{
    // Stands for a routine still being opened, during which a second one must not start.
    sim.COTree.OpeningRoutine = true;
    commands.setNodeClicked(target({OrgKind::Routine, "Conveyor", "Aux"}));
    commands.TreeView1_DblClick();
    // Lifted again, so that the second double-click is held back by the lost row alone.
    sim.COTree.OpeningRoutine = false;
    // Keeps only row 0 and so drops the row of Valve's routine. The tree is not refilled, so the
    // node can still be found.
    sim.Types.AOIRouts.resize(1);
    commands.setNodeClicked(target({OrgKind::AOIRoutine, "Valve", "Logic"}));
    commands.TreeView1_DblClick();
    // One entry for each double-click: the unloading happens even when no routine opens, and no
    // "open" follows.
    EXPECT_EQ(hooks.calls, (QStringList{"unloadCrossReference", "unloadCrossReference"}));
    // Asks the decision function itself, so the refusal is shown to lie there and not in the
    // hooks.
    EXPECT_FALSE(dblClickAction(sim, target({OrgKind::AOIRoutine, "Valve", "Logic"})).openRoutine);
}

} // namespace
