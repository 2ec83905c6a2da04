// The Edit menu's router: captions to commands (longer texts first), the
// owner of the item set and the editors' state to one operation, the
// Properties command by node kind, the tag-row and ladder force rules,
// Toggle Bit, and Undo's single swap once the scan has stopped.

#include "simulator/app/mainwindow/editrouter.h"

#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/values/symbols.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace varnholt {
namespace {

using Op = EditOperation;

// The router gets the menu text as it is displayed, with its ampersand and shortcut, so the table
// feeds captions in that form. Where one caption starts like another, the match order decides:
// "&Delete Members" begins with "&Delete", and if the shorter text were tried first the data type
// editor would get Delete, which routes to nothing there.
TEST(EditRouter, CaptionsFindTheirCommandLongerTextsFirst)
{
    struct Case {
        const char *caption;
        EditCommand command;
    };
    // Undo and Redo share one command because the edit keeps a single swap. Captions that lead to
    // None are listed too, since several resemble live ones: "C&ollapse All Members" must not be
    // taken for "Collapse &All", nor "&Edit Ladder Element" for the Add or Delete item.
    const Case cases[] = {
        {"&Undo     Ctrl+Z", EditCommand::UndoRedo},
        {"&Redo     Ctrl+Y", EditCommand::UndoRedo},
        {"Cu&t     Ctrl+X", EditCommand::Cut},
        {"&Copy     Ctrl+C", EditCommand::Copy},
        {"&Paste     Ctrl+V", EditCommand::Paste},
        {"&Delete Members     Del", EditCommand::DeleteMembers},
        {"&Delete     Del", EditCommand::Delete},
        {"&Delete Ladder Element     Del", EditCommand::Delete},
        {"&Insert Member     Ins", EditCommand::InsertMember},
        {"&Insert     Ins", EditCommand::Insert},
        {"&Add Ladder Element     Alt+Ins", EditCommand::AddLadderElement},
        {"&Edit Ladder Element", EditCommand::None},
        {"I&mport Rungs...", EditCommand::None},
        {"E&xport Rungs...", EditCommand::None},
        {"Pr&operties     Alt+Enter", EditCommand::Properties},
        {"Toggle Bit     Ctrl+T", EditCommand::ToggleBit},
        {"Co&ntroller Properties", EditCommand::ControllerProperties},
        {"Save Instruction Defaults", EditCommand::None},
        {"Clear Instruction Defaults", EditCommand::None},
        {"Clear All Instruction Defaults", EditCommand::None},
        {"Force On", EditCommand::ForceOn},
        {"Force Off", EditCommand::ForceOff},
        {"Remove Force", EditCommand::RemoveForce},
        {"&Expand All Members", EditCommand::None},
        {"E&xpand All Members", EditCommand::None},
        {"&Expand All", EditCommand::None},
        {"C&ollapse All Members", EditCommand::None},
        {"Collapse &All", EditCommand::CollapseAll},
        {"&Expand Member", EditCommand::None},
        {"&Collapse Member", EditCommand::None},
        {"&Select All     Ctrl+A", EditCommand::None},
        {"-", EditCommand::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editCommandOf(QString::fromLatin1(c.caption)), c.command) << c.caption;
}

// The result depends on three inputs: the command, the owner of the item set, and what the editors
// have open. The owner is decisive, so an editor left open behind another view must not receive a
// Cut or Delete meant for the view in front.
TEST(EditRouter, ClipboardCommandsReachOnlyTheOwnerOfTheSet)
{
    // The three fields are whether a data type editor is open, the page of the Add-On Instruction
    // editor (0 none, 1 parameters, 2 local tags) and the selected cell. A cell name that is not
    // empty turns a row operation into a cell operation: Copy on page 2 gives CopyLTs without a
    // cell and CopyLTCell with "Cell3".
    const EditorState none;
    const EditorState udt{true, 0, QString()};
    const EditorState params{false, 1, QString()};
    const EditorState localTags{false, 2, QString()};
    const EditorState localCell{false, 2, QStringLiteral("Cell3")};
    const EditorState paramCell{false, 1, QStringLiteral("Cell3")};
    // The AOI editor left open behind another view's set.
    const EditorState aoiOpen{true, 1, QStringLiteral("Cell3")};
    struct Case {
        EditCommand command;
        EditOwner owner;
        EditorState editors;
        Op expected;
    };
    // Delete and DeleteMembers are not interchangeable: the data type editor answers None to
    // Delete, and the Add-On Instruction editor answers None to DeleteMembers. The AOIEdit rows
    // pass an empty editor state and still reach the parameter operations, while AOIEditor with
    // that same state gives None, because it needs a page in front.
    const Case cases[] = {
        // The ladder, whatever editor stays open.
        {EditCommand::Cut, EditOwner::Ladder, none, Op::LadderCut},
        {EditCommand::Copy, EditOwner::Ladder, aoiOpen, Op::LadderCopy},
        {EditCommand::Paste, EditOwner::Ladder, none, Op::LadderPaste},
        {EditCommand::Delete, EditOwner::Ladder, aoiOpen, Op::LadderDelete},
        {EditCommand::Insert, EditOwner::Ladder, none, Op::None},
        {EditCommand::DeleteMembers, EditOwner::Ladder, udt, Op::None},
        // A data type window open behind the ladder keeps its members.
        {EditCommand::Cut, EditOwner::Ladder, udt, Op::LadderCut},
        {EditCommand::Paste, EditOwner::Ladder, udt, Op::LadderPaste},
        {EditCommand::InsertMember, EditOwner::Ladder, udt, Op::None},
        // The tag views and the start-up set never reach the ladder or an editor.
        {EditCommand::Delete, EditOwner::Tags, none, Op::None},
        {EditCommand::Cut, EditOwner::Tags, none, Op::None},
        {EditCommand::Delete, EditOwner::Tags, aoiOpen, Op::None},
        {EditCommand::Cut, EditOwner::Tags, aoiOpen, Op::None},
        {EditCommand::Paste, EditOwner::StartUp, none, Op::None},
        // The data type editor.
        {EditCommand::Cut, EditOwner::DataTypeEditor, udt, Op::CutMembers},
        {EditCommand::Copy, EditOwner::DataTypeEditor, udt, Op::CopyMembers},
        {EditCommand::Paste, EditOwner::DataTypeEditor, udt, Op::PasteMembers},
        {EditCommand::DeleteMembers, EditOwner::DataTypeEditor, udt, Op::DeleteMembers},
        {EditCommand::InsertMember, EditOwner::DataTypeEditor, udt, Op::InsertMember},
        {EditCommand::Delete, EditOwner::DataTypeEditor, udt, Op::None},
        {EditCommand::Cut, EditOwner::DataTypeEditor, none, Op::None},
        // The Add-On Instruction editor by the page in front.
        {EditCommand::Cut, EditOwner::AOIEditor, params, Op::CutParams},
        {EditCommand::Copy, EditOwner::AOIEditor, params, Op::CopyParams},
        {EditCommand::Copy, EditOwner::AOIEditor, paramCell, Op::CopyParCell},
        {EditCommand::Paste, EditOwner::AOIEditor, paramCell, Op::PasteParCell},
        {EditCommand::Delete, EditOwner::AOIEditor, params, Op::DeleteParams},
        {EditCommand::Insert, EditOwner::AOIEditor, params, Op::InsertParam},
        {EditCommand::Cut, EditOwner::AOIEditor, localTags, Op::CutLTs},
        {EditCommand::Copy, EditOwner::AOIEditor, localCell, Op::CopyLTCell},
        {EditCommand::Paste, EditOwner::AOIEditor, localTags, Op::PasteLTs},
        {EditCommand::Paste, EditOwner::AOIEditor, localCell, Op::PasteLTCell},
        {EditCommand::Delete, EditOwner::AOIEditor, localTags, Op::DeleteLTs},
        {EditCommand::Insert, EditOwner::AOIEditor, localTags, Op::InsertLT},
        {EditCommand::DeleteMembers, EditOwner::AOIEditor, params, Op::None},
        {EditCommand::Copy, EditOwner::AOIEditor, none, Op::None},
        // The monitor view copies its selected rows, and nothing else acts
        // there, whatever editor stays open behind it.
        {EditCommand::Copy, EditOwner::AOIMonitor, params, Op::CopyParams},
        {EditCommand::Cut, EditOwner::AOIMonitor, params, Op::None},
        {EditCommand::Delete, EditOwner::AOIMonitor, params, Op::None},
        {EditCommand::Paste, EditOwner::AOIMonitor, udt, Op::None},
        {EditCommand::CollapseAll, EditOwner::AOIMonitor, none, Op::None},
        // The Edit Tags view's rows take the clipboard, delete and insert.
        {EditCommand::Cut, EditOwner::AOIEdit, none, Op::CutParams},
        {EditCommand::Copy, EditOwner::AOIEdit, none, Op::CopyParams},
        {EditCommand::Paste, EditOwner::AOIEdit, none, Op::PasteParams},
        {EditCommand::Delete, EditOwner::AOIEdit, none, Op::DeleteParams},
        {EditCommand::Insert, EditOwner::AOIEdit, none, Op::InsertParam},
        {EditCommand::CollapseAll, EditOwner::AOIEdit, none, Op::None},
        // Commands that do not depend on the owner.
        {EditCommand::UndoRedo, EditOwner::Tags, none, Op::UndoRedo},
        {EditCommand::Properties, EditOwner::AOIEditor, params, Op::Properties},
        {EditCommand::ControllerProperties, EditOwner::DataTypeEditor, udt, Op::ControllerProperties},
        {EditCommand::AddLadderElement, EditOwner::Ladder, none, Op::AddLadderElement},
        {EditCommand::CollapseAll, EditOwner::Tags, none, Op::CollapseAll},
        {EditCommand::None, EditOwner::Ladder, none, Op::None},
    };
    int i = 0;
    for (const Case &c : cases)
        EXPECT_EQ(routeEdit(c.command, c.owner, c.editors), c.expected) << "case " << i++;
}

TEST(EditRouter, PropertiesDispatchOnTheNodeKind)
{
    // The last field is the slot, -1 for a node that is no module. Slot 0 leads to the
    // controller's own properties and slots 3 and 8 to ModuleProps. Skeleton nodes with slot -1
    // have no properties here apart from the Controller node, which is found although its caption
    // reads "Controller Demo".
    struct Case {
        NodeTarget node;
        OrgCommand expected;
    };
    // "Main" names a task, a program and a routine at once: the kind decides.
    const Case cases[] = {
        {{OrgKind::Skeleton, "Controller", "Controller Demo", "", -1}, OrgCommand::ControllerProps},
        {{OrgKind::Skeleton, "Tasks", "Tasks", "", -1}, OrgCommand::None},
        {{OrgKind::Skeleton, "Data Types", "Data Types", "", -1}, OrgCommand::None},
        {{OrgKind::Skeleton, "I/O Configuration", "I/O Configuration", "", -1}, OrgCommand::None},
        {{OrgKind::Skeleton, "[0] 5120-L63", "[0] 5120-L63", "", 0}, OrgCommand::ControllerProps},
        {{OrgKind::Skeleton, "[3] 5120-IB16", "[3] 5120-IB16", "", 3}, OrgCommand::ModuleProps},
        {{OrgKind::Skeleton, "[8] 5120-OF4", "[8] 5120-OF4", "", 8}, OrgCommand::ModuleProps},
        {{OrgKind::Task, "Main", "Main", "", -1}, OrgCommand::TaskProps},
        {{OrgKind::Program, "Main", "Main", "Main", -1}, OrgCommand::ProgramProps},
        {{OrgKind::Routine, "Main", "Main", "Main", -1}, OrgCommand::RoutineProps},
        {{OrgKind::AOIRoutine, "AOI_Valve_Logic", "Logic", "Valve", -1}, OrgCommand::AOIRoutineProps},
        {{OrgKind::DataType, "Main", "Main", "", -1}, OrgCommand::OpenDataType},
        {{OrgKind::AOI, "Valve", "Valve", "", -1}, OrgCommand::OpenAOIDefinition},
        {{OrgKind::Trend, "Main", "Main", "", -1}, OrgCommand::TrendProps},
        {{OrgKind::Category, "User-Defined", "User-Defined", "", -1}, OrgCommand::None},
        {{OrgKind::ProgramTags, "Main Tags", "Program Tags", "Main", -1}, OrgCommand::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(propertiesCommandOf(c.node), c.expected) << c.node.key.toStdString();
}

// Switching a force on is the strict case, because it needs a single I/O bit. Force Off and Remove
// Force pass a row such as "Count" on, so the layer below can refuse it with a reason instead of
// the click being lost silently.
TEST(EditRouter, ForceOnNeedsAnIOBitForceOffAndRemoveForceTakeAnyRow)
{
    // An empty base means the row is no alias. An expected nullopt means that no force call may
    // follow, which differs from passing a tag on and having it refused.
    struct Case {
        const char *tag;
        const char *base;
        Op op;
        std::optional<QString> expected;
    };
    // Blanks around the tag are trimmed but a "(C)" suffix stays, so " Local:1:I.Data.3(C) " comes
    // back as "Local:1:I.Data.3(C)". For an alias the base is used just for the check: StartButton
    // passes because Local:1:I.Data.0 is a bit, WordAlias fails because Local:1:I.Data is a word.
    // An empty tag gives nullopt even for Remove Force.
    const Case cases[] = {
        {"Local:1:I.Data.3", "", Op::ForceOn, QStringLiteral("Local:1:I.Data.3")},
        {" Local:1:I.Data.3(C) ", "", Op::ForceOn, QStringLiteral("Local:1:I.Data.3(C)")},
        {"Local:1:I.Data.3", "", Op::ForceOff, QStringLiteral("Local:1:I.Data.3")},
        // A whole output word is never forced on from its row; Force Off
        // hands it on, and the force layer says what it took.
        {"Local:2:O.Data", "", Op::ForceOn, std::nullopt},
        {"Local:2:O.Data", "", Op::ForceOff, QStringLiteral("Local:2:O.Data")},
        {"Count", "", Op::ForceOff, QStringLiteral("Count")},
        {"Local:2:O.Data", "", Op::RemoveForce, QStringLiteral("Local:2:O.Data")},
        {"Local:7:I.Ch3Data", "", Op::ForceOn, std::nullopt},
        {"Local:7:I.Ch3Data", "", Op::RemoveForce, QStringLiteral("Local:7:I.Ch3Data")},
        // An alias row is forced by its own text when its base is an I/O bit.
        {"StartButton", "Local:1:I.Data.0", Op::ForceOn, QStringLiteral("StartButton")},
        {"StartButton", "Local:1:I.Data.0(C)", Op::ForceOff, QStringLiteral("StartButton")},
        {"WordAlias", "Local:1:I.Data", Op::ForceOn, std::nullopt},
        {"Count", "", Op::ForceOn, std::nullopt},
        {"", "", Op::RemoveForce, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowForceTag(c.op, QString::fromLatin1(c.tag), QString::fromLatin1(c.base)), c.expected) << c.tag;
}

// Records what the router's targets were asked.
class FakeTargets : public LadderEditTarget,
                    public EditorTarget,
                    public TagRowTarget,
                    public TagValueTarget,
                    public EditWindowTarget {
public:
    // LadderDelete and CopyLTCell both land in this one override, so calls shows which operations
    // ran and in what order, but not through which interface they came.
    void run(EditOperation op) override { calls.push_back(op); }
    // Falls back to the other view's row when the preferred one is empty, and gives nullopt when
    // neither view has one. With monitorFirst false and just a monitor row set, the monitor row is
    // returned.
    std::optional<EditTagRow> currentRow(bool monitorFirst) const override
    {
        const std::optional<EditTagRow> &first = monitorFirst ? monitor : edit;
        return first ? first : (monitorFirst ? edit : monitor);
    }
    void collapseAll() override { log << QStringLiteral("collapse"); }
    // A tag without an entry reads as "0", so toggling an unlisted tag would write 1.
    QString lookUpVal(const QString &tag) override { return values.value(tag, QStringLiteral("0")); }
    // The write is logged but not stored in values, so a later lookUpVal still gives the old
    // value. A test that toggles the same tag twice therefore sees the same write twice.
    void setTheVal(const QString &tag, const QString &value) override { log << tag + u'=' + value; }
    // An empty answer means the force was accepted; text is the reason for refusal, which the
    // router must pass to tell. The log marks a force with "!" and a plain write with "=", so the
    // two can't be confused.
    QString forceRow(const QString &tag, const QString &value) override
    {
        log << tag + u'!' + value;
        return refusals.value(tag);
    }
    void undoRedo() override { log << QStringLiteral("undo"); }
    void controllerProperties() override { log << QStringLiteral("controller"); }
    void properties() override { log << QStringLiteral("properties"); }
    void tell(const QString &reason) override { log << QStringLiteral("told: ") + reason; }

    // One fake stands behind all five pointers, so a single log keeps the order across interfaces.
    // The pointers don't own it, and the fake must outlive the call that uses them.
    EditTargets targets() { return {this, this, this, this, this}; }

    std::vector<EditOperation> calls;
    QStringList log;
    QHash<QString, QString> values;
    QHash<QString, QString> refusals; // forceRow's answer per tag
    std::optional<EditTagRow> monitor;
    std::optional<EditTagRow> edit;
};

TEST(EditRouter, ToggleBitWritesOneUnlessTheValueIsOne)
{
    FakeTargets f;
    // The value 5 is the telling case: Toggle Bit compares with 1 and does not test for zero, so 5
    // becomes 1, where a test for zero would have written 0.
    f.values = {{"A", "5"}, {"B", "1"}, {"C", "0"}};
    for (const char *tag : {"A", "B", "C"}) {
        // The blanks around the tag must be gone before the lookup and the write, or " B " would
        // miss its entry, read as 0 and be logged with its blanks.
        f.edit = EditTagRow{QStringLiteral(" %1 ").arg(QLatin1String(tag)), QString()};
        runEditOperation(Op::ToggleBit, f.targets());
    }
    EXPECT_EQ(f.log, QStringList({"A=1", "B=0", "C=1"}));

    // The Edit Tags row is used before the Monitor Tags row; no row, nothing.
    f.log.clear();
    f.monitor = EditTagRow{QStringLiteral("M"), QString()};
    runEditOperation(Op::ToggleBit, f.targets());
    // With both rows gone the second call adds nothing, so the log holds just the entry from the
    // call before. That entry is C=1 again because the edit row was still C and the fake never
    // stored the earlier write.
    f.edit.reset();
    f.monitor.reset();
    runEditOperation(Op::ToggleBit, f.targets());
    EXPECT_EQ(f.log, QStringList({"C=1"}));
}

TEST(EditRouter, OperationsReachTheirTargetsOnce)
{
    FakeTargets f;
    // Both views have a row, and "Other" never shows up in the log: forcing asks for the monitor
    // row first, the opposite of Toggle Bit.
    f.monitor = EditTagRow{QStringLiteral("Local:2:O.Data.3"), QString()};
    f.edit = EditTagRow{QStringLiteral("Other"), QString()};
    for (Op op : {Op::ForceOn, Op::ForceOff, Op::RemoveForce, Op::CollapseAll, Op::UndoRedo, Op::Properties,
                  Op::ControllerProperties, Op::None})
        runEditOperation(op, f.targets());
    // The forces arrive as values: "1" for on, "0" for off and "." for removing. None closes the
    // list of operations and leaves no entry.
    EXPECT_EQ(f.log, QStringList({"Local:2:O.Data.3!1", "Local:2:O.Data.3!0", "Local:2:O.Data.3!.", "collapse", "undo",
                                  "properties", "controller"}));
    runEditOperation(Op::LadderDelete, f.targets());
    runEditOperation(Op::CopyLTCell, f.targets());
    EXPECT_EQ(f.calls, (std::vector<Op>{Op::LadderDelete, Op::CopyLTCell}));

    // A row the force layer could not force says why at once.
    f.log.clear();
    // Force Off is used because it passes any named row on. Force On would stop "Count" at the row
    // rule, and the refusal set below would never be reached.
    f.monitor = EditTagRow{QStringLiteral("Count"), QString()};
    f.refusals.insert(QStringLiteral("Count"), QStringLiteral("Count takes no force."));
    runEditOperation(Op::ForceOff, f.targets());
    EXPECT_EQ(f.log, QStringList({"Count!0", "told: Count takes no force."}));

    // A missing target does nothing.
    runEditOperation(Op::LadderDelete, EditTargets{});
    // No expectation follows; the check is that the calls return. Force On has neither a source
    // for the row nor a target for the force here, so both absences must be tolerated.
    runEditOperation(Op::ForceOn, EditTargets{});
}

class FakeElement : public LadderElementTarget {
public:
    void toggleBit() override { log << QStringLiteral("toggle"); }
    void enterForce(const QString &tag, const QString &value) override { log << tag + u'!' + value; }
    void parameterCommand(int index) override { log << QString::number(index); }
    // Logs the bare reason without the "told: " prefix that FakeTargets adds, so expected lists
    // for this fake hold the plain message.
    void tell(const QString &reason) override { log << reason; }
    QStringList log;
};

class LadderForce : public ::testing::Test {
protected:
    // Writes the element into the very cell that the selection then points at: program 1, routine
    // 1, rung 0, instruction 1. The indices in cellRef and the four selection fields must agree,
    // or the code under test would read a different cell.
    void select(const QString &element)
    {
        sim.Routines.ProgNo = 1;
        sim.Routines.RoutNo = 1;
        sim.Routines.LADS.cellRef(1, 1, 0, 1) = element;
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 1;
    }
    // Uses a fresh target per click, so the returned list holds what this click caused and nothing
    // from earlier ones.
    QStringList click(int index)
    {
        FakeElement f;
        mnuEditLadLE_Click(sim, index, f);
        return f.log;
    }
    Simulator sim;
};

TEST_F(LadderForce, ClickedOnBaseTagFollowsTheSelection)
{
    EXPECT_EQ(ClickedOnBaseTag(sim), QString());
    select(QStringLiteral("XIC,Local:1:I.Data.3"));
    // The cell still holds the XIC, but an instruction index of -1 means nothing is selected, so
    // the answer must be empty and not the text left in the cell.
    sim.Routines.InstrSel = -1;
    EXPECT_EQ(ClickedOnBaseTag(sim), QString());
    select(QStringLiteral("NOP"));
    EXPECT_EQ(ClickedOnBaseTag(sim), QString());
    select(QStringLiteral("XIC,Local:1:I.Data.3"));
    EXPECT_EQ(ClickedOnBaseTag(sim), QStringLiteral("Local:1:I.Data.3"));
    select(QStringLiteral("CTU,Count1,10,0"));
    // Everything after the first comma comes back, not just the first operand. A caller that needs
    // a single tag can't take this text as one; for the counter it is "Count1,10,0".
    EXPECT_EQ(ClickedOnBaseTag(sim), QStringLiteral("Count1,10,0"));
}

TEST_F(LadderForce, ForcesTheSelectedOperandsBaseBitOnly)
{
    QString base = QStringLiteral("Local:2:O.Data.2");
    SetSymbol(sim.Tags.Symbols, base, QStringLiteral("Lamp"));

    select(QStringLiteral("OTE,Local:2:O.Data.2"));
    EXPECT_EQ(click(5), QStringList({"Local:2:O.Data.2!1"}));
    EXPECT_EQ(click(7), QStringList({"Local:2:O.Data.2!0"}));
    EXPECT_EQ(click(9), QStringList({"Local:2:O.Data.2!."}));

    // An alias is forced under its base bit.
    select(QStringLiteral("OTE,Lamp"));
    EXPECT_EQ(click(5), QStringList({"Local:2:O.Data.2!1"}));

    // The operand last clicked plays no part: the selection decides.
    sim.LadderLine.ClickedOnName = QStringLiteral("Local:2:O.Data.5");
    select(QStringLiteral("XIC,Local:1:I.Data.3(C)"));
    // The "(C)" suffix is dropped on this path, unlike the tag-row rule, which keeps it. The
    // ladder forces the resolved base bit, whereas a row is forced by its own text.
    EXPECT_EQ(click(5), QStringList({"Local:1:I.Data.3!1"}));

    // These fail for different reasons: a counter's operand list is no I/O bit, Local:2:O.Data is
    // a whole word, Flag is no I/O tag, and NOP has no operand at all. In each case the click ends
    // without a force and without a message.
    for (const char *element : {"CTU,Count1,10,0", "OTE,Local:2:O.Data", "XIC,Flag", "NOP"}) {
        select(QString::fromLatin1(element));
        EXPECT_TRUE(click(5).isEmpty()) << element;
    }

    // NOP is still selected from the loop above, yet the toggle and the parameter commands go
    // through. The handler passes them on without asking for an operand that can be forced.
    EXPECT_EQ(click(3), QStringList({"toggle"}));
    for (int index : {11, 12, 13})
        EXPECT_EQ(click(index), QStringList({QString::number(index)}));
    EXPECT_TRUE(click(2).isEmpty()) << "a separator";
    // The items that carry out nothing say why.
    EXPECT_EQ(click(0), QStringList({"Edit Element Comment is not part of this simulator: give an operand's "
                                     "description in Edit Tags or the tag's Properties."}));
    EXPECT_EQ(click(1), QStringList({"Move Branch Rail... is not part of this simulator: cut the branch and paste it "
                                     "where it should start."}));
    EXPECT_EQ(click(14), QStringList({"Remove All Unknown Parameters is not part of this simulator: select a parameter "
                                      "of a JSR, SBR or RET and choose Remove Instruction Parameter."}));
}

// A program that runs until stopped; a stop asked for while a pass is
// still ending keeps its action until that pass has ended.
class FakeRun : public ProgramRun {
public:
    bool programRuns() const override { return running; }
    // The program counts as stopped at once, even when the action has to wait. While a pass is
    // ending, programRuns therefore already answers false although the scan is not over.
    void stopThen(std::function<void()> action) override
    {
        running = false;
        if (passEnding)
            waiting.push_back(std::move(action));
        else
            action();
    }
    // The flag is cleared before the actions run, so an action that asks for another stop is
    // carried out directly and not queued again. Taking the list out with exchange keeps the loop
    // valid should an action add to waiting.
    void passEnded()
    {
        passEnding = false;
        for (auto &action : std::exchange(waiting, {}))
            action();
    }
    bool running = false;
    bool passEnding = false;
    std::vector<std::function<void()>> waiting;
};

// Undo and Redo while the program runs stop it first and swap once its
// scan has ended, never under it; the student is told why the controller
// went Offline. Stopped, they swap at once and say nothing.
TEST(EditUndo, StopsARunningProgramFirstAndSwapsOnceItsScanHasEnded)
{
    FakeRun run;
    int swaps = 0, told = 0;
    // The first callback does the swap and the second tells the student; both count by reference,
    // so the totals below add up over the whole test.
    EditUndo undo(run, [&] { ++swaps; }, [&] { ++told; });

    undo.request();
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(told, 0);

    // Between two Step Mode passes: stopped and swapped at once.
    run.running = true;
    undo.request();
    EXPECT_FALSE(run.running);
    EXPECT_EQ(swaps, 2);
    EXPECT_EQ(told, 1);

    // Online, a pass running: the swap waits for its end, and a second
    // request meanwhile follows it in turn.
    run.running = run.passEnding = true;
    undo.request();
    EXPECT_FALSE(run.running);
    EXPECT_EQ(swaps, 2) << "not while the pass still runs";
    EXPECT_EQ(told, 1) << "told with the swap";
    // The first request has already set running to false while its pass is still ending. A false
    // answer from programRuns alone is thus no proof that a swap may happen now; the stop has to
    // decide when the action runs.
    undo.request();
    run.passEnded();
    // Both waiting requests are carried out when the pass ends, taking the swaps from 2 to 4. The
    // count of messages rises by one, from 1 to 2, as just the first request stopped a running
    // program.
    EXPECT_EQ(swaps, 4);
    EXPECT_EQ(told, 2) << "the second found the program already stopped";
}

} // namespace
} // namespace varnholt
