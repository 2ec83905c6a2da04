// Browse Logic over a small project: the instructions a rung text yields,
// the descriptions looked up for each kind of name, the nodes with their
// identity, Find Next with its wrap, Go To per node kind, the dialog's keys
// and a picture of the dialog.

#include "simulator/editing/windows/browselogic/browselogic.h"
#include "simulator/editing/windows/browselogic/frmbrows.h"

#include "platform/forms/wheelhook.h"

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <vector>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Each expected entry is the first operand, the instruction and its element index. An instruction
// without operands still gives an entry, with an empty operand.
TEST(BrowseRungText, InstructionsOperandsAndElementIndexes)
{
    using V = std::vector<RungInstruction>;
    struct Case {
        const char *name;
        const char *text;
        V expected;
    };
    // Branch marks take up element numbers too. In "[XIC(A),XIC(B)]OTE(C);" the bracket is 1,
    // XIC(A) is 2, the comma 3, XIC(B) 4, the closing bracket 5 and OTE(C) 6. A comma inside an
    // instruction's parentheses is not counted; it only ends the first operand.
    const Case cases[] = {
        {"branch of two then an output", "[XIC(A),XIC(B)]OTE(C);", V{{"A", "XIC", 2}, {"B", "XIC", 4}, {"C", "OTE", 6}}},
        {"empty rung", ";", V{}},
        {"nested parentheses, first operand cut at the comma", "CPT(Level, (Tank1.Level+(Offset*2))/4);",
         V{{"Level", "CPT", 1}}},
        {"no operands", "NOP()OTE(X);", V{{"", "NOP", 1}, {"X", "OTE", 2}}},
        {"same operand twice", "XIC(T)OTE(T);", V{{"T", "XIC", 1}, {"T", "OTE", 2}}},
        {"unbalanced: what comes before", "XIC(A)OTE(B;", V{{"A", "XIC", 1}}},
        {"unbalanced nested", "XIC(A)CPT(X,(Y+1;", V{{"A", "XIC", 1}}},
        {"nested branches", "[XIC(A),[XIC(B),XIO(C)]]OTE(D);",
         V{{"A", "XIC", 2}, {"B", "XIC", 5}, {"C", "XIO", 7}, {"D", "OTE", 10}}},
    };
    // An instruction whose parentheses never close is dropped, and those before it are kept:
    // "XIC(A)OTE(B;" gives only the entry for A.
    for (const auto &c : cases)
        EXPECT_EQ(rungInstructions(c.text), c.expected) << c.name;
}

// Two programs (the second with a routine named like the first program's
// main routine), an Add-On Instruction with two routines, and tag, type and
// parameter tables whose last rows carry descriptions too.
class BrowseTest : public ::testing::Test {
protected:
    BrowseTest()
    {
        // The routines of the instruction are loaded as routines of MainProgram; only their names,
        // AOI_Valve_Logic and AOI_Valve_Prescan, set them apart. Second has Sub as its main
        // routine, so its own MainRoutine is an ordinary one.
        laddertest::ProgBuilder(sim)
            .program("MainProgram")
            .routine("MainRoutine")
            .rung("[XIC(Start),XIC(Motor)]OTE(Motor);")
            .rung(";")
            .routine("Fill")
            .rung("MOV(Tank.Level,Level);")
            .routine("AOI_Valve_Logic")
            .rung("XIC(Open)OTE(Out);")
            .routine("AOI_Valve_Prescan")
            .rung("OTU(Out);")
            .program("Second", "Sub")
            .routine("Sub")
            .rung("XIC(Lamp.3)OTE(Lamp);")
            .routine("MainRoutine")
            .rung("XIC(Tag1)OTE(Tag11);")
            .load();
        // Appends one row to the tag table and fills the three columns the descriptions need; grow
        // returns the index of the new row.
        auto tag = [&](const QString &name, const QString &descr, const QString &type) {
            const auto i = sim.TagStaging.grow();
            sim.TagStaging.TagData[i].Name = name;
            sim.TagStaging.TagData[i].Description = descr;
            sim.TagStaging.TagData[i].DataType = type;
        };
        tag("Motor", "Main motor", "BOOL");
        tag("Tank", "Storage tank", "TankType");
        tag("Lamp", "Lamp word", "DINT");
        tag("Start", "Start button", "BOOL"); // the last row
        // A type takes several rows: one with its name and description, then one for each member.
        // The member row names no type, so it must be pushed right after the row of the type it
        // belongs to.
        UDTRow h{};
        h[udtfield::Name] = "TankType";
        h[udtfield::Description] = "A tank";
        sim.Types.UDTData.push_back(h);
        UDTRow m{};
        m[udtfield::MemberName] = "Level";
        m[udtfield::MemberDescription] = "Fill level";
        sim.Types.UDTData.push_back(m);
        AOIDefnRow a{};
        a[defnfield::Name] = "Valve";
        a[defnfield::Description] = "Two-way valve";
        sim.Types.AOIDefns.push_back(a);
        AOIParRow p{};
        // Parameters and local tags do name their instruction, in the Owner column, and that is
        // how "Valve.Open" and "Valve.Out" lead to them.
        p[parfield::Owner] = "Valve";
        p[parfield::Name] = "Open";
        p[parfield::Description] = "Open command";
        sim.Types.AOIPars.push_back(p);
        AOITagRow t{};
        t[aoitagfield::Owner] = "Valve";
        t[aoitagfield::Name] = "Out";
        t[aoitagfield::Description] = "Valve output";
        sim.Types.AOITags.push_back(t);
        // A task row is followed by the rows of the programs it schedules, so the order of the
        // rows carries the assignment. An empty row closes the table.
        sim.TaskData = {task("MainTask", "CONTINUOUS"), scheduled("MainProgram"), scheduled("Second"), TaskRow{}};
        // The tree is built last, once the tables are complete. It is not refreshed afterwards: a
        // test that changes a table has to call FillLogicTree again.
        nodes = FillLogicTree(sim);
    }
    // Builds the row that opens a task; the scheduled program column stays empty.
    static TaskRow task(const char *name, const char *type)
    {
        TaskRow row{};
        row[taskfield::Name] = QString::fromLatin1(name);
        row[taskfield::Type] = QString::fromLatin1(type);
        return row;
    }
    static TaskRow scheduled(const char *program)
    {
        TaskRow row{};
        row[taskfield::ScheduledProgram] = QString::fromLatin1(program);
        return row;
    }
    // Returns the index of the first node that fits, or -1. The program is compared only when it
    // is given, which is needed for names such as MainRoutine that occur in both programs.
    int find(BrowseKind kind, const QString &routine, const QString &logic, const QString &program = {}) const
    {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].kind == kind && nodes[i].routine == routine && nodes[i].logic == logic &&
                (program.isEmpty() || nodes[i].program == program))
                return int(i);
        return -1;
    }

    Simulator sim;
    std::vector<BrowseNode> nodes;
};

TEST_F(BrowseTest, DescriptionsOfEachKindOfName)
{
    const DescrIndex index(sim);
    struct Case {
        const char *name;
        const char *text;
        const char *expected;
    };
    // An answer has two parts joined by a blank, and the blank stays when a part is empty: "Motor"
    // gives "Main motor " and an unknown name just " ". For "Tank.Level" the first part comes from
    // the type, "A tank", and not from the tag's own "Storage tank".
    const Case cases[] = {
        {"tag", "Motor", "Main motor "},
        {"last row of the tag table", "Start", "Start button "},
        {"bit of a tag", "Lamp.3", "Lamp word "},
        {"member of a user-defined type", "Tank.Level", "A tank Fill level"},
        {"data type member by type name", "TankType.Level", "A tank Fill level"},
        {"aoi parameter", "Valve.Open", "Two-way valve Open command"},
        {"aoi local tag", " Valve.Out ", "Two-way valve Valve output"},
        {"unknown", "Nothing", " "},
        {"empty", "", " "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(index.LookUpDescr(c.text), QString(c.expected)) << c.name;
}

TEST_F(BrowseTest, NodesInOrderWithTheirIdentity)
{
    QStringList shown;
    // Each node is written as parent, text and instruction, where the parent is an index into the
    // same vector and -1 means none.
    for (const auto &n : nodes)
        shown << QStringLiteral("%1:%2:%3").arg(n.parent).arg(n.logic, n.langElem);
    // Later tests rely on these positions: 0 is the task, 1 the program, 2 the routine, and 5 and
    // 6 are the two Motor operands of rung 0.
    EXPECT_EQ(shown.mid(0, 9), (QStringList{"-1:Main Task:", "0:MainProgram:", "1:MainRoutine:", "2:Rung 0:",
                                            "3:Start:XIC", "3:Motor:XIC", "3:Motor:OTE", "2:Rung 1:", "1:Fill:"}));

    const int folder = find(BrowseKind::Folder, {}, "Add-On Instructions");
    ASSERT_GE(folder, 0);
    EXPECT_EQ(nodes[std::size_t(folder) - 1].logic, "Unscheduled Programs / Phases");
    // The node shows the bare name "Valve" but carries AOI_Valve_Logic as its routine, which is
    // what Go To opens from it.
    const int aoi = find(BrowseKind::AOI, "AOI_Valve_Logic", "Valve");
    ASSERT_GE(aoi, 0);
    EXPECT_EQ(nodes[std::size_t(aoi)].parent, folder);
    EXPECT_EQ(nodes[std::size_t(aoi)].image, browseimage::AOI);
    const int logic = find(BrowseKind::AOIRoutine, "AOI_Valve_Logic", "Logic");
    const int prescan = find(BrowseKind::AOIRoutine, "AOI_Valve_Prescan", "Prescan");
    EXPECT_EQ(nodes[std::size_t(logic)].parent, aoi);
    EXPECT_EQ(nodes[std::size_t(prescan)].parent, aoi);
    // Logic is shown with the main routine's picture, as the instruction's principal routine, and
    // Prescan with the ordinary one.
    EXPECT_EQ(nodes[std::size_t(logic)].image, browseimage::MainRoutine);
    EXPECT_EQ(nodes[std::size_t(prescan)].image, browseimage::Routine);
    // The rung holds just "Open". The description still has both parts because the operand of an
    // instruction's routine is looked up as belonging to Valve.
    const int open = find(BrowseKind::Instruction, "AOI_Valve_Logic", "Open");
    EXPECT_EQ(nodes[std::size_t(open)].descr, "Two-way valve Open command") << "operands of the instruction";

    // A routine named like another program's main routine gets its own node.
    const int second = find(BrowseKind::Routine, "MainRoutine", "MainRoutine", "Second");
    ASSERT_GE(second, 0);
    // The picture follows the program's own main routine: in Second that is Sub, so the routine
    // called MainRoutine gets the ordinary picture.
    EXPECT_EQ(nodes[std::size_t(second)].image, browseimage::Routine);
    EXPECT_EQ(find(BrowseKind::Routine, "Sub", "Sub", "Second") >= 0, true);
    // Operand Tag1 of instruction 1 and Tag11 stay two nodes with their own elements.
    const int tag1 = find(BrowseKind::Instruction, "MainRoutine", "Tag1", "Second");
    const int tag11 = find(BrowseKind::Instruction, "MainRoutine", "Tag11", "Second");
    ASSERT_GE(tag1, 0);
    ASSERT_GE(tag11, 0);
    EXPECT_EQ(nodes[std::size_t(tag1)].elem, 1);
    EXPECT_EQ(nodes[std::size_t(tag11)].elem, 2);
}

// Each program stands under the task that schedules it: the scanned
// continuous task's under "Main Task", another task's under a node of that
// task's name, one no task schedules in "Unscheduled Programs / Phases".
TEST_F(BrowseTest, ProgramsStandUnderTheirOwnTask)
{
    // Third, after the fixture's programs and before the table's spare row.
    ProgRow third{}, t1Row{}, rung{};
    // A program, a routine and a rung take one row each, and the rung belongs to the routine above
    // it, so the three are inserted together in this order.
    third[progfield::ProgName] = "Third";
    third[progfield::MainRoutine] = "T1";
    t1Row[progfield::RoutName] = "T1";
    rung[progfield::RungText] = "OTE(Lamp);";
    rung[progfield::RungNumber] = "0";
    sim.ProgData.insert(sim.ProgData.end() - 1, {third, t1Row, rung});
    // The first continuous task is the scanned one, wherever it stands.
    sim.TaskData = {task("Fast", "PERIODIC"), scheduled("second"), task("MainTask", "Continuous"),
                    scheduled("MainProgram"), task("Spare", "CONTINUOUS"), TaskRow{}};
    const auto tree = FillLogicTree(sim);
    // Gives the text of the node above a program, so a failed check names the task. "(root)" and
    // "(missing)" keep a program without a parent apart from one that is not in the tree.
    const auto holder = [&tree](const char *program) -> std::string {
        for (const BrowseNode &n : tree)
            if (n.kind == BrowseKind::Program && n.logic == QLatin1String(program))
                return n.parent < 0 ? std::string("(root)") : tree[std::size_t(n.parent)].logic.toStdString();
        return "(missing)";
    };
    // This task's type is written "Continuous" and still counts, so letter case does not matter
    // there. Fast stands before it but is periodic, and Spare is continuous but comes later.
    EXPECT_EQ(holder("MainProgram"), "Main Task");
    EXPECT_EQ(holder("Second"), "Fast") << "scheduled under another letter case";
    EXPECT_EQ(holder("Third"), "Unscheduled Programs / Phases");
    // One pass collects the place of Fast and the number of folders; both are checked after the
    // loop, where a node that never appeared is noticed too.
    int fast = -1, folders = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].logic == QLatin1String("Fast")) {
            fast = int(i);
            EXPECT_EQ(tree[i].kind, BrowseKind::Task);
            EXPECT_EQ(tree[i].parent, -1) << "a task of its own beside Main Task";
            EXPECT_EQ(tree[i].image, browseimage::Task);
        }
        if (tree[i].logic == QLatin1String("Unscheduled Programs / Phases")) {
            ++folders;
            // The folder hangs under node 0, not under the task that happens to come first in
            // TaskData.
            EXPECT_EQ(tree[i].parent, 0);
        }
        EXPECT_NE(tree[i].logic, QLatin1String("Spare")) << "a task without programs holds no logic";
    }
    EXPECT_GE(fast, 0);
    EXPECT_EQ(folders, 1) << "one folder for the unscheduled programs and the instructions' side";
    // Go To from a program of another task still opens its own routine.
    const int t1 = [&] {
        for (std::size_t i = 0; i < tree.size(); ++i)
            if (tree[i].kind == BrowseKind::Routine && tree[i].logic == QLatin1String("T1"))
                return int(i);
        return -1;
    }();
    ASSERT_GE(t1, 0);
    EXPECT_EQ(goToTarget(tree, t1), (BrowseTarget{"Third", "T1", 0, 0}));
}

TEST_F(BrowseTest, FillingNeverWritesTheTables)
{
    // With this number cell emptied, node 3 must still read "Rung 0", so the fill works the number
    // out for the tree alone. The copy is taken after the cell is emptied; a number written back
    // would make the tables differ.
    sim.ProgData[3][progfield::RungNumber].clear();
    const auto before = sim.ProgData;
    const auto again = FillLogicTree(sim);
    EXPECT_EQ(sim.ProgData, before);
    EXPECT_EQ(again[3].logic, "Rung 0");
}

TEST_F(BrowseTest, FindNextWrapsFromTheSecondNode)
{
    const int last = int(nodes.size()) - 1;
    // The search starts after the given node and ignores letter case: from -1 it reaches the first
    // Motor at 5, from 5 the second at 6, and from the last node it goes round to 5 again.
    EXPECT_EQ(findNextNode(nodes, -1, "motor"), 5);
    EXPECT_EQ(findNextNode(nodes, 5, "MOTOR"), 6);
    EXPECT_EQ(findNextNode(nodes, last, "motor"), 5) << "wraps";
    EXPECT_EQ(findNextNode(nodes, 0, "Main Task"), std::nullopt) << "the root is never searched";
    EXPECT_EQ(notFoundMessage("Main Task"), "'Main Task' was not found.");
}

TEST_F(BrowseTest, GoToPerNodeKind)
{
    struct Case {
        const char *name;
        int node;
        // An empty optional means that Go To has no place to open, as for a task, a program or no
        // selection at all.
        std::optional<BrowseTarget> expected;
    };
    const int rungNode = find(BrowseKind::Rung, "MainRoutine", "Rung 1", "MainProgram");
    // The bare numbers are positions in the fixture's tree. In the instruction row the two sixes
    // are unrelated: node 6 is the OTE(Motor) line, and element 6 is its place in the rung, after
    // the five elements of the branch. Routine and AOI nodes lead to rung 0, element 0.
    const Case cases[] = {
        {"task", 0, std::nullopt},
        {"program", 1, std::nullopt},
        {"none selected", -1, std::nullopt},
        {"routine", 2, BrowseTarget{"MainProgram", "MainRoutine", 0, 0}},
        {"rung", rungNode, BrowseTarget{"MainProgram", "MainRoutine", 1, 0}},
        {"instruction", 6, BrowseTarget{"MainProgram", "MainRoutine", 0, 6}},
        {"aoi", find(BrowseKind::AOI, "AOI_Valve_Logic", "Valve"), BrowseTarget{"MainProgram", "AOI_Valve_Logic", 0, 0}},
        {"aoi routine", find(BrowseKind::AOIRoutine, "AOI_Valve_Prescan", "Prescan"),
         BrowseTarget{"MainProgram", "AOI_Valve_Prescan", 0, 0}},
        {"routine of another program", find(BrowseKind::Instruction, "MainRoutine", "Tag11", "Second"),
         BrowseTarget{"Second", "MainRoutine", 0, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(goToTarget(nodes, c.node), c.expected) << c.name;
}

// Opening a routine and selecting an element are written to the same list, so a test can check
// that the routine is opened before the selection is made in it.
class RecordingHost : public BrowseLogicHost {
public:
    void openRoutine(const QString &program, const QString &routine) override { calls << program + u'/' + routine; }
    void MouseUpTheSel(int rung, int elem) override { calls << QStringLiteral("sel %1,%2").arg(rung).arg(elem); }
    QStringList calls;
};

TEST_F(BrowseTest, DialogFindsGoesToAndShowsItself)
{
    testsupport::ScriptedDialogs dialogs;
    RecordingHost host;
    frmBrows window(sim, host, nullptr);
    // The window lives on the stack, so Qt must not delete it when it closes.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog builds its own nodes from the same tables; the equal count supports using the
    // fixture's indexes on it.
    ASSERT_EQ(window.nodes().size(), nodes.size());
    // A fixed dialog frame: the title and the close box only.
    const Qt::WindowFlags frame = window.windowFlags();
    EXPECT_TRUE(frame.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(frame.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(frame.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(frame.testFlag(Qt::WindowMaximizeButtonHint));

    window.cmdGoto_Click();
    EXPECT_TRUE(host.calls.isEmpty()) << "no node selected";

    window.searchText().setText("tag11");
    // "tag11" leads to the OTE operand in Second, the second element of its rung, hence "sel 0,2".
    window.cmdFindNext_Click();
    window.cmdGoto_Click();
    EXPECT_EQ(host.calls, (QStringList{"Second/MainRoutine", "sel 0,2"}));

    // The message box is announced before the click that raises it, because the answer has to be
    // ready when the dialog asks.
    dialogs.expectBox("New Tag", "'nowhere' was not found.", platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    window.searchText().setText("nowhere");
    window.cmdFindNext_Click();
    // A search without a match does not keep the earlier selection: it goes from the Tag11 line to
    // node 0.
    EXPECT_EQ(window.selectedNode(), 0);

    window.cmdHelp_Click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().front().topic, "ru5000/Browse_Logic_Dialog_Box_Overview.htm");

    // A routine is selected and the tree opened out so that the picture shows the logic. It is
    // saved to the directory the test runs in.
    window.selectRoutine("MainProgram", "Fill");
    window.logicTree().expandAll();
    window.show();
    const QString path = QDir::current().filePath("browse-logic.png");
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The keys the dialog answers: Enter in the find box and F3 (the find
// button's tip) wherever the focus is find the next line; Enter in the tree
// goes to its line; Escape in the find box closes the dialog.
TEST_F(BrowseTest, KeysFindGoToAndClose)
{
    testsupport::ScriptedDialogs dialogs;
    RecordingHost host;
    frmBrows window(sim, host, nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QLineEdit &text = window.searchText();
    QTreeWidget &tree = window.logicTree();
    text.setText("motor");
    // The expected nodes are worked out with the same function the dialog is checked against. Only
    // the two Motor operands hold the word, so first and second are 5 and 6, and third goes round
    // to 5.
    const int first = *findNextNode(nodes, -1, "motor");
    const int second = *findNextNode(nodes, first, "motor");
    const int third = *findNextNode(nodes, second, "motor");

    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_EQ(window.selectedNode(), first) << "Enter in the find box";
    QTest::keyClick(&tree, Qt::Key_F3);
    EXPECT_EQ(window.selectedNode(), second) << "F3 in the tree";
    QTest::keyClick(&text, Qt::Key_F3);
    EXPECT_EQ(window.selectedNode(), third) << "F3 in the find box";

    // The last key left the selection on third, so second is set again to give Enter a known line.
    window.selectNode(second);
    QTest::keyClick(&tree, Qt::Key_Return);
    const std::optional<BrowseTarget> target = goToTarget(nodes, second);
    ASSERT_TRUE(target);
    // The whole list is compared, which also shows that none of the find keys before this called
    // the host. For node 6 it reads "MainProgram/MainRoutine", then "sel 0,6".
    EXPECT_EQ(host.calls, (QStringList{target->program + u'/' + target->routine,
                                       QStringLiteral("sel %1,%2").arg(target->rung).arg(target->elem)}))
        << "Enter in the tree goes to its line";

    QTest::keyClick(&text, Qt::Key_Escape);
    // The window can still be asked after closing because deletion on close was turned off above.
    EXPECT_FALSE(window.isVisible());
}


// The dialog hooks the wheel once its tree is filled: a turn over the tree
// goes to the routing, which steps the tree.
TEST_F(BrowseTest, TheWheelOverTheTreeIsRouted)
{
    RecordingHost host;
    std::vector<QWidget *> routed;
    // The handler is global and this one captures a local vector by reference, so the previous one
    // is kept and has to be put back before the test ends.
    const platform::WheelHandler previous =
        platform::setWheelHandler([&routed](const platform::WheelMessage &m) { routed.push_back(m.window); });
    frmBrows window(sim, host, nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    EXPECT_TRUE(platform::isMouseWheelHooked(window));
    // In a scrolling widget the viewport receives the wheel events, so the turn is sent there and
    // not to the tree itself.
    QWidget *port = window.logicTree().viewport();
    const QPoint at(20, 10);
    // The angle of -120 is one notch of an ordinary wheel towards the user. The pixel distance is
    // left empty, as for a mouse without fine scrolling.
    QWheelEvent turn(QPointF(at), QPointF(port->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the event may live on the stack and the
    // result can be checked at once.
    QApplication::sendEvent(port, &turn);
    // The turn must arrive exactly once and carry the dialog window, not the tree or its viewport.
    EXPECT_EQ(routed, std::vector<QWidget *>{&window});
    platform::setWheelHandler(previous);
}

} // namespace
} // namespace varnholt
