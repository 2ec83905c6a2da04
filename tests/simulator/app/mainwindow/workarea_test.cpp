// The work area's modes without the window: what each switch shows, the
// Edit menu set it leaves (once, however often it runs), the organizer node
// of the scope shown, the top row carried between the two tag grids, the
// tab strip's handler with its guard, and a switch asked for while one runs.

#include "simulator/app/mainwindow/workarea.h"

#include "simulator/state/organizertree.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace varnholt {
namespace {

using laddertest::ProgBuilder;

// Stands in for a tag grid. It counts the calls made to it and holds the row figures the work area
// reads, so a test can tell how often a switch refilled, closed or focused the grid.
class FakeGrid : public TagGridFace {
public:
    QString currentTag() const override { return tag; }
    int rows() const override { return rowCount; }
    int topRow() const override { return top; }
    void setTopRow(int row) override { top = row; }
    void rebuild() override
    {
        ++rebuilds;
        // Takes the clicked tag as it stands at this moment, which shows whether the work area set
        // it before the refill rather than after. The pointer must be set by then; FakeHost does
        // so for both grids.
        rebuiltWith = *clickedOn;
        // Called last, so a switch requested from inside the refill finds this rebuild already
        // counted.
        if (onRebuild)
            onRebuild();
    }
    void closeAll() override { ++closes; }
    void focusName() override { ++focuses; }

    QString tag;
    int rowCount = 1;
    int top = 0;
    int rebuilds = 0;
    int closes = 0;
    int focuses = 0;
    // A text no test uses as a tag, so a grid never rebuilt can be told from one rebuilt with no
    // tag selected.
    QString rebuiltWith = QStringLiteral("<none>");
    const QString *clickedOn = nullptr;
    std::function<void()> onRebuild;
};

// Stands in for the main window: it hands out the two fake grids, keeps the last face, menu size
// and node it was given, and counts the raises and pane closes.
class FakeHost : public WorkAreaHost {
public:
    explicit FakeHost(Simulator &sim)
    {
        monitor.clickedOn = &sim.ClickedOnTag;
        edit.clickedOn = &sim.ClickedOnTag;
    }
    TagGridFace *monitorGrid() override { return &monitor; }
    // Null when the Edit Tags view is left out, a case the work area has to cope with.
    TagGridFace *editGrid() override { return hasEdit ? &edit : nullptr; }
    void raiseOverlays() override { ++raises; }
    void closeLadderPanes() override { ++paneCloses; }
    void applyFace(const WorkAreaFace &face) override
    {
        // Stored before the click is reported, so the face is on record even if the report leads
        // to more work. The report goes back into the work area while its switch is still running,
        // which is what its guard has to withstand. The pointer is null until the Project
        // constructor sets it, so a face applied earlier reports nothing.
        shown = face;
        // The tab strip reports a tab set by code as a click.
        if (area && face.tagTabs)
            area->tabClicked(face.tagTab);
    }
    void applyEditMenu(const EditMenuModel &menu) override { menuCount = menu.count(); }
    void selectNode(int node) override { selected = node; }
    const OrganizerTree *organizerTree() const override { return &tree; }

    FakeGrid monitor;
    FakeGrid edit;
    bool hasEdit = true;
    WorkArea *area = nullptr;
    WorkAreaFace shown;
    OrganizerTree tree;
    int raises = 0;
    int paneCloses = 0;
    int menuCount = 0;
    // Neither a node index nor the -1 used for a scope without a node, so it shows that selectNode
    // was not called.
    int selected = -2;
};

// A row with a name opens a task; the rows made by scheduled() after it name the programs that
// task runs.
TaskRow taskRow(const QString &name)
{
    TaskRow row;
    row[taskfield::Name] = name;
    row[taskfield::Type] = QStringLiteral("CONTINUOUS");
    return row;
}

TaskRow scheduled(const QString &program)
{
    TaskRow row;
    row[taskfield::ScheduledProgram] = program;
    return row;
}

// Two programs scheduled in MainTask and one no task schedules.
struct Project {
    // Loads the program model and fills the tree from it before the host gets its pointer to the
    // work area. "Spare" is in the model but in no task row, which gives the scope tests a program
    // outside the schedule.
    Project()
    {
        sim.ProjectName = QStringLiteral("Plant");
        sim.TaskData = {taskRow(QStringLiteral("MainTask")), scheduled(QStringLiteral("MainProgram")),
                        scheduled(QStringLiteral("Mixer"))};
        ProgBuilder(sim)
            .program("MainProgram", "MainRoutine")
            .routine("MainRoutine")
            .rung(";")
            .program("Mixer", "Main")
            .routine("Main")
            .rung(";")
            .program("Spare", "Main")
            .routine("Main")
            .rung(";")
            .load();
        host.tree.LoadTreeView();
        host.tree.FillTreeView(sim);
        host.area = &area;
    }
    int node(const QString &program) const
    {
        // The caption is the same for the programs' tag nodes, so it is the program name that
        // picks the right one.
        return host.tree.find(OrgKind::ProgramTags, program, QStringLiteral("Program Tags"));
    }
    // Declared in the order of dependence: the host takes addresses inside the simulator, and the
    // work area holds on to both.
    Simulator sim;
    FakeHost host{sim};
    WorkArea area{sim, host};
};

// The ways to change the view that the tests compare: the two tag commands, the two tabs of the
// tag strip, and Rout for showing the ladder.
enum class Switch { Monitor, Edit, Tab0, Tab1, Rout };

void run(WorkArea &area, Switch s)
{
    switch (s) {
    case Switch::Monitor:
        area.MonitorClick();
        break;
    case Switch::Edit:
        area.EditTagsClick();
        break;
    case Switch::Tab0:
        area.tabClicked(0);
        break;
    case Switch::Tab1:
        area.tabClicked(1);
        break;
    case Switch::Rout:
        area.ladderShown();
        break;
    }
}

TEST(WorkAreaModes, EverySwitchFromEveryMode)
{
    // Four starts by five switches give 20 cases, including those that switch to the view already
    // on show. The Add-On Instruction pane is a start only.
    const WorkView starts[] = {WorkView::Ladder, WorkView::MonitorTags, WorkView::EditTags, WorkView::AOIPane};
    const struct {
        Switch sw;
        WorkView view;
    } switches[] = {{Switch::Monitor, WorkView::MonitorTags},
                    {Switch::Edit, WorkView::EditTags},
                    {Switch::Tab0, WorkView::MonitorTags},
                    {Switch::Tab1, WorkView::EditTags},
                    {Switch::Rout, WorkView::Ladder}};
    for (WorkView start : starts) {
        for (const auto &s : switches) {
            SCOPED_TRACE(testing::Message() << "from " << int(start) << " switch " << int(s.sw));
            // A new project for the case, so no grid count or menu state carries over from the one
            // before.
            Project p;
            p.sim.ProgTagsVisible = QStringLiteral("Mixer");
            // The ladder needs no call, since a new work area starts there; the assertion below
            // confirms it.
            if (start == WorkView::MonitorTags)
                p.area.MonitorClick();
            else if (start == WorkView::EditTags)
                p.area.EditTagsClick();
            else if (start == WorkView::AOIPane)
                p.area.aoiPaneShown();
            ASSERT_EQ(p.area.view(), start);
            // Setting up the start has already selected nodes, raised overlays and closed editors.
            // Clearing the records leaves only what the switch under test does.
            p.host.selected = -2;
            p.host.raises = 0;
            p.host.monitor.closes = p.host.edit.closes = 0;
            run(p.area, s.sw);
            EXPECT_EQ(p.area.view(), s.view);
            const bool tags = s.view != WorkView::Ladder;
            const bool edit = s.view == WorkView::EditTags;
            EXPECT_EQ(p.area.FVVisible(), tags && !edit);
            EXPECT_EQ(p.area.ETVisible(), edit);
            EXPECT_EQ(p.host.shown.tagTabs, tags);
            EXPECT_EQ(p.host.shown.ladderTabs, !tags);
            EXPECT_EQ(p.host.shown.scopeControls, tags);
            // The strip shows tab 0 for Monitor Tags and 1 for Edit Tags, and -1 when the ladder
            // hides it.
            EXPECT_EQ(p.host.shown.tagTab, tags ? (edit ? 1 : 0) : -1);
            EXPECT_EQ(p.host.shown.layoutMode, tags ? WorkMode::TagView : WorkMode::Ladder);
            EXPECT_EQ(p.area.editMenu().current(), tags ? EditSet::Tags : EditSet::Ladder);
            EXPECT_EQ(p.host.menuCount, tags ? 25 : 21);
            // The switch ends with the scope's node selected; the ladder leaves the selection alone.
            EXPECT_EQ(p.host.selected, tags ? p.node(QStringLiteral("Mixer")) : -2);
            // The I/O map and panel come back above either tag view.
            EXPECT_EQ(p.host.raises, tags ? 1 : 0);
            // A tag switch closes the editors of the view it leaves, and only those.
            if (tags) {
                EXPECT_EQ(p.host.monitor.closes, start == WorkView::MonitorTags ? 1 : 0);
                EXPECT_EQ(p.host.edit.closes, start == WorkView::EditTags ? 1 : 0);
            }
            // The guard against reported tab clicks must be down again at the end, or the user's
            // next click on a tab would be ignored.
            EXPECT_FALSE(p.area.FakeClick());
        }
    }
}

TEST(WorkAreaModes, AddOnInstructionPaneKeepsTheLadderAndItsMenu)
{
    Project p;
    // Going through a tag view and back first means that anything left over from it, such as its
    // visible flag or its menu set, would show up below.
    p.area.EditTagsClick();
    p.area.ladderShown();
    p.area.aoiPaneShown();
    EXPECT_EQ(p.area.face().layoutMode, WorkMode::AOIPane);
    EXPECT_EQ(p.area.face().holderTop, kAOIPaneHolderTop);
    EXPECT_FALSE(p.area.face().ladderTabs) << "the pane has its own tabs";
    EXPECT_TRUE(p.area.face().scopeControls) << "its scope box and drop-down stand above it";
    EXPECT_FALSE(p.area.FVVisible() || p.area.ETVisible());
    EXPECT_EQ(p.area.editMenu().current(), EditSet::Ladder);
}

TEST(WorkAreaModes, TenSwitchesLeaveOneTagSet)
{
    Project p;
    // Steps 0, 3, 6 and 9 run Monitor, steps 1, 4 and 7 Edit, and steps 2, 5 and 8 the Edit Tags
    // tab, so the tenth ends on Monitor. Tab1 right after Edit also covers a repeat of the same
    // view.
    for (int i = 0; i < 10; ++i)
        run(p.area, i % 3 == 0 ? Switch::Monitor : i % 3 == 1 ? Switch::Edit : Switch::Tab1);
    const EditMenuModel &menu = p.area.editMenu();
    // A set added again instead of replaced would raise the count above its 25 items.
    ASSERT_EQ(menu.count(), 25);
    const auto &table = editSetTable(EditSet::Tags);
    for (const EditSetRow &row : table) {
        SCOPED_TRACE(row.index);
        const EditMenuItem *item = menu.item(row.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->visible, !row.hidden);
        // Captions are compared for shown rows only; for a hidden row just its being hidden
        // counts.
        if (!row.hidden) {
            EXPECT_EQ(item->caption, row.caption);
        }
    }
}

// Items 0 to 9 as the menu starts, before any view sets it up: the key
// names sit after the blank runs the captions are written with.
TEST(EditMenuSets, TheMenuStartsWithItsFixedCaptions)
{
    // Builds a caption from label, blanks and key name: "&Undo", 37 blanks and "Ctrl+Z" make 48
    // characters. The number of blanks is part of what is checked.
    const auto spaced = [](const char *label, int blanks, const char *key) {
        return QString::fromLatin1(label) + QString(blanks, u' ') + QString::fromLatin1(key);
    };
    const QStringList fixed{spaced("&Undo", 37, "Ctrl+Z"), spaced("&Redo", 37, "Ctrl+Y"), "-",
                            spaced("Cu&t", 40, "Ctrl+X"),  spaced("&Copy", 37, "Ctrl+C"), spaced("&Paste", 36, "Ctrl+V"),
                            "-"};
    QStringList shown;
    for (const EditMenuItem &item : editFixedItems())
        shown << item.caption;
    // Comparing whole lists checks the order and the number of the seven fixed items along with
    // their texts.
    EXPECT_EQ(shown, fixed);
    EditMenuModel menu;
    // The first pass reads the menu as constructed, then applies EditSet::None; the second pass
    // expects the same three captions from that set.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as built" : "the start-up set");
        EXPECT_EQ(menu.item(7)->caption, spaced("&Delete", 37, "Del"));
        EXPECT_EQ(menu.item(8)->caption, spaced("&Insert", 38, "Ins"));
        EXPECT_EQ(menu.item(9)->caption, u"&Edit Ladder Element");
        menu.apply(EditSet::None);
    }
}

TEST(EditMenuSets, TagAndLadderSetsReplaceEachOther)
{
    EditMenuModel menu;
    menu.apply(EditSet::Tags);
    EXPECT_FALSE(menu.item(9)->visible);
    EXPECT_FALSE(menu.item(11)->enabled);
    EXPECT_TRUE(menu.item(13)->enabled);
    EXPECT_EQ(menu.item(11)->caption, QStringLiteral("Toggle Bit") + QString(36, u' ') + QStringLiteral("Ctrl+T"));
    // The same index carries different padding from set to set: 31 blanks here, 37 in the start-up
    // menu. A caption left behind by another set would therefore be caught.
    EXPECT_EQ(menu.item(7)->caption, QStringLiteral("&Delete") + QString(31, u' ') + QStringLiteral("Del"));
    EXPECT_EQ(menu.item(24)->caption, QStringLiteral("&Select All") + QString(33, u' ') + QStringLiteral("Ctrl+A"));
    // The set's 25 items have the indexes 0 to 24; asking beyond the last one gives null.
    EXPECT_EQ(menu.item(25), nullptr);

    // Back to the ladder: item 9 shows again, the tag items above 20 go and
    // no disabled state is left behind on an index both sets use.
    menu.apply(EditSet::Ladder);
    EXPECT_EQ(menu.current(), EditSet::Ladder);
    EXPECT_TRUE(menu.item(9)->visible);
    EXPECT_EQ(menu.item(9)->caption, u"&Edit Ladder Element");
    EXPECT_TRUE(menu.item(11)->enabled);
    EXPECT_EQ(menu.count(), 21);
    EXPECT_EQ(menu.item(22), nullptr);
}

TEST(EditMenuSets, DataTypeEditorStatesEnableTheirItems)
{
    struct Case {
        const char *state;
        bool cut, copy, del, ins;
    };
    const Case cases[] = {
        {"StartUp", true, true, false, false}, {"MSFG1", true, true, false, true},
        {"SelRow", true, true, true, true},    {"SelCol", true, true, false, false},
        {"TopCorner", true, true, true, false}, {"cmd", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        EditMenuModel menu;
        // Starting from the larger tag set leaves items above 17 in place, so the count of 18
        // below shows that they were removed and not just never added.
        menu.apply(EditSet::Tags);
        menu.setEnabled(kEditPaste, false); // only the cell pop-up sets Paste
        // Rebuilds the menu as the editor's set and then enables items by the state's name. Undo
        // and Redo come out grey in all six states, and Paste keeps the value given above.
        applyDataTypeEditState(menu, QString::fromLatin1(c.state));
        EXPECT_EQ(menu.current(), EditSet::DataTypeEditor);
        EXPECT_EQ(menu.fixedEnabled(kEditCut), c.cut);
        EXPECT_EQ(menu.fixedEnabled(kEditCopy), c.copy);
        EXPECT_EQ(menu.item(7)->enabled, c.del);
        EXPECT_EQ(menu.item(8)->enabled, c.ins);
        EXPECT_FALSE(menu.fixedEnabled(kEditUndo));
        EXPECT_FALSE(menu.fixedEnabled(kEditRedo));
        EXPECT_FALSE(menu.fixedEnabled(kEditPaste));
        EXPECT_FALSE(menu.item(9)->visible);
        EXPECT_TRUE(menu.item(17)->enabled);
        EXPECT_EQ(menu.item(17)->caption, u"Co&ntroller Properties");
        EXPECT_EQ(menu.count(), 18) << "the tag items above 17 are gone";
    }

    // Another text greys Delete Members and Insert Member only.
    EditMenuModel menu;
    applyDataTypeEditState(menu, QStringLiteral("cmd"));
    // "cmd" has already greyed Cut, so Cut still grey here shows that an unknown text leaves it as
    // it was, where a fresh start would have it enabled.
    applyDataTypeEditState(menu, QStringLiteral("other"));
    EXPECT_FALSE(menu.fixedEnabled(kEditCut));
    EXPECT_FALSE(menu.item(7)->enabled || menu.item(8)->enabled);
    EXPECT_EQ(menu.item(7)->caption, QStringLiteral("&Delete Members") + QString(20, u' ') + QStringLiteral("Del"));
    EXPECT_EQ(menu.item(8)->caption, QStringLiteral("&Insert Member") + QString(24, u' ') + QStringLiteral("Ins"));
    EXPECT_EQ(menu.item(16)->caption, QStringLiteral("Pr&operties") + QString(20, u' ') + QStringLiteral("Alt+Enter"));
    EXPECT_FALSE(menu.item(11)->enabled || menu.item(12)->enabled || menu.item(16)->enabled);

    // The ladder's set afterwards has every item enabled again.
    menu.apply(EditSet::Ladder);
    // The editor's greyed fixed items must not outlive its set, or the ladder would be left
    // without Cut, Copy and Paste.
    for (int i : {kEditUndo, kEditRedo, kEditCut, kEditCopy, kEditPaste})
        EXPECT_TRUE(menu.fixedEnabled(i)) << i;
    EXPECT_TRUE(menu.item(9)->visible);
    EXPECT_EQ(menu.count(), 21);
}

TEST(EditMenuSets, MonitorViewRegionsEnableTheItemsOfTheirRegion)
{
    struct Case {
        const char *region;
        bool before; // Cut and Copy as the previous press left them
        bool cut, copy, del, ins;
    };
    // A cell copies and inserts, a row does all four, a column none; the
    // corner leaves Cut and Copy as they were; the region is case-sensitive.
    const Case cases[] = {
        {"MSFG1", false, false, true, false, true},   {"SelRow", false, true, true, true, true},
        {"SelCol", true, false, false, false, false}, {"TopCorner", true, true, true, false, false},
        {"TopCorner", false, false, false, false, false}, {"selrow", true, true, true, false, false},
    };
    for (const Case &c : cases) {
        // "TopCorner" appears twice with different starting values, so the trace adds the previous
        // state to tell the two apart.
        SCOPED_TRACE(std::string(c.region) + (c.before ? " after on" : " after off"));
        EditMenuModel menu;
        menu.apply(EditSet::Tags);
        // Cut and Copy are preset because some regions leave them alone. "TopCorner" gives on
        // after on and off after off, while "SelCol" turns them off even after on. "selrow"
        // matches no region: Cut and Copy stay on, but Delete and Insert go grey.
        menu.setEnabled(kEditCut, c.before);
        menu.setEnabled(kEditCopy, c.before);
        menu.setEnabled(kEditPaste, false);
        applyAOIMonitorEditState(menu, QString::fromLatin1(c.region));
        EXPECT_EQ(menu.current(), EditSet::AOIMonitor);
        EXPECT_EQ(menu.fixedEnabled(kEditCut), c.cut);
        EXPECT_EQ(menu.fixedEnabled(kEditCopy), c.copy);
        EXPECT_EQ(menu.item(7)->enabled, c.del) << "Delete";
        EXPECT_EQ(menu.item(8)->enabled, c.ins) << "Insert";
        EXPECT_FALSE(menu.fixedEnabled(kEditPaste)) << "Paste keeps its state";
        EXPECT_FALSE(menu.fixedEnabled(kEditUndo) || menu.fixedEnabled(kEditRedo));
        EXPECT_FALSE(menu.item(11)->enabled) << "Properties";
        for (int i : {12, 14, 15, 16})
            EXPECT_TRUE(menu.item(i)->enabled) << i;
    }

    // Built twice: exactly items 0 to 16, item 9 hidden, the captions of the set.
    EditMenuModel menu;
    // The second call must replace the first one's items, not add to them; 17 is the count for
    // items 0 to 16.
    applyAOIMonitorEditState(menu, QStringLiteral("SelRow"));
    applyAOIMonitorEditState(menu, QStringLiteral("MSFG1"));
    EXPECT_EQ(menu.count(), 17);
    EXPECT_FALSE(menu.item(9)->visible);
    EXPECT_EQ(menu.item(7)->caption, QStringLiteral("&Delete") + QString(35, u' ') + QStringLiteral("Del"));
    EXPECT_EQ(menu.item(8)->caption, QStringLiteral("&Insert") + QString(37, u' ') + QStringLiteral("Ins"));
    EXPECT_EQ(menu.item(11)->caption, QStringLiteral("Pr&operties") + QString(20, u' ') + QStringLiteral("Alt+Enter"));
    EXPECT_EQ(menu.item(16)->caption, QStringLiteral("&Select All") + QString(30, u' ') + QStringLiteral("Ctrl+A"));
}

TEST(EditMenuSets, EditTagsViewTakesItsOwnSetByContext)
{
    struct Case {
        const char *context;
        bool cut, copy, del, ins, expand;
    };
    // The corner and an unknown context keep Cut and Copy as they were (on
    // after the rebuild) and grey Delete and Insert.
    const Case cases[] = {
        {"StartUp", true, true, false, false, false}, {"ParsAndLT", false, true, false, false, true},
        {"MSFG1", false, true, false, true, true},    {"cmd", false, false, false, false, true},
        {"SelRow", true, true, true, true, true},     {"SelCol", false, false, false, false, true},
        {"TopCorner", true, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        EditMenuModel menu;
        menu.apply(EditSet::Tags);
        // The set is passed in beside the context, and the menu must report that set as its
        // current one. Rebuilding from the tag set enables Cut and Copy, which is why "TopCorner"
        // expects both on.
        applyAOIEditState(menu, QString::fromLatin1(c.context), EditSet::AOIEdit);
        EXPECT_EQ(menu.current(), EditSet::AOIEdit);
        EXPECT_EQ(menu.fixedEnabled(kEditCut), c.cut);
        EXPECT_EQ(menu.fixedEnabled(kEditCopy), c.copy);
        EXPECT_EQ(menu.item(7)->enabled, c.del);
        EXPECT_EQ(menu.item(8)->enabled, c.ins);
        // These three follow one flag: among the contexts tried, only "StartUp" greys them.
        for (int i : {14, 15, 16})
            EXPECT_EQ(menu.item(i)->enabled, c.expand) << i;
        EXPECT_FALSE(menu.fixedEnabled(kEditUndo) || menu.fixedEnabled(kEditRedo));
        EXPECT_FALSE(menu.item(11)->enabled) << "Properties";
    }
}

TEST(WorkAreaModes, MonitorViewOwnsTheSetUntilItCloses)
{
    Project p;
    p.area.aoiPaneShown();
    p.area.aoiMonitorFocus(QStringLiteral("SelRow"));
    EXPECT_EQ(p.area.editMenu().current(), EditSet::AOIMonitor);
    EXPECT_EQ(p.host.menuCount, 17);
    p.area.aoiMonitorClosed();
    // Compared with the set the face names, not with a fixed one, because the menu goes back to
    // whatever the view on show calls for.
    EXPECT_EQ(p.area.editMenu().current(), p.area.face().editSet);
    // Another owner's set stays when the view closes after it took over.
    p.area.aoiMonitorFocus(QStringLiteral("MSFG1"));
    p.area.dataTypeEditorFocus(QStringLiteral("SelRow"));
    // A close gives the set back only while the closing view still owns it. The data type editor
    // has taken the menu since, so this close must change nothing.
    p.area.aoiMonitorClosed();
    EXPECT_EQ(p.area.editMenu().current(), EditSet::DataTypeEditor);
}

TEST(WorkAreaModes, DataTypeEditorOwnsTheSetUntilItClosesOrTheViewChanges)
{
    Project p;
    p.area.EditTagsClick();
    p.area.dataTypeEditorFocus(QStringLiteral("SelRow"));
    EXPECT_EQ(p.area.editMenu().current(), EditSet::DataTypeEditor);
    // The editor's 18 items replace the 25 of the tag view, and the close must bring all 25 back
    // to the host, not only to the model.
    EXPECT_EQ(p.host.menuCount, 18);
    p.area.dataTypeEditorClosed();
    EXPECT_EQ(p.area.editMenu().current(), EditSet::Tags) << "the view on show gets its set back";
    EXPECT_EQ(p.host.menuCount, 25);

    // A view change takes the set; the editor's close then leaves it alone.
    p.area.dataTypeEditorFocus(QStringLiteral("MSFG1"));
    p.area.ladderShown();
    p.area.EditTagsClick();
    // The view changes have ended the editor's ownership, so a late close has nothing to give
    // back.
    p.area.dataTypeEditorClosed();
    EXPECT_EQ(p.area.editMenu().current(), EditSet::Tags);
}

TEST(WorkAreaScopeNode, TheNodeOfTheScopeShown)
{
    Project p;
    // The routine last opened is in MainProgram; the scope shown is another program's.
    p.sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
    const struct {
        const char *scope;
        int expected;
    } cases[] = {
        {"CONTRFLAGX45BZ", p.host.tree.find(QStringLiteral("Controller Tags"))},
        {"Mixer", p.node(QStringLiteral("Mixer"))},
        // No task schedules it: its node sits under another key, still found.
        {"Spare", p.node(QStringLiteral("Spare"))},
        {"Gone", -1},
    };
    // One project serves the whole loop. When "Gone" comes up, the node of "Spare" is still on
    // record, so the -1 has to be passed on by the switch itself.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scope);
        p.sim.ProgTagsVisible = QString::fromLatin1(c.scope);
        p.area.MonitorClick();
        EXPECT_EQ(p.host.selected, c.expected);
        if (c.expected != -1) {
            EXPECT_GE(c.expected, 0);
        }
    }
}

// The top row is carried only when the edit grid has exactly one row more than the monitor grid.
// With 10 and 11 rows, Monitor takes over the edit grid's 7 in place of its own 3; with 10 and 10,
// or 10 and 12, it stays at 3.
TEST(WorkAreaCarryOver, TopRowOnlyWhenTheGridsHoldTheSameRows)
{
    const struct {
        const char *name;
        int monitorRows, editRows;
        bool fromLadder;
        Switch to;
        bool carried;
    } cases[] = {
        {"edit one more", 10, 11, false, Switch::Monitor, true},
        {"same count", 10, 10, false, Switch::Monitor, false},
        {"two more", 10, 12, false, Switch::Monitor, false},
        {"one fewer", 11, 10, false, Switch::Monitor, false},
        {"from a ladder operand", 10, 11, true, Switch::Monitor, false},
        {"edit after monitor", 10, 11, false, Switch::Edit, true},
        {"edit after monitor, flag set", 10, 11, true, Switch::Edit, true},
        {"edit after monitor, counts apart", 10, 12, false, Switch::Edit, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.host.monitor.rowCount = c.monitorRows;
        p.host.edit.rowCount = c.editRows;
        p.host.monitor.top = 3;
        p.host.edit.top = 7;
        // Coming from a ladder operand stops the carry to Monitor, which keeps its 3 even with
        // matching counts. Edit pays no heed to the flag and still takes the 3 over its own 7.
        p.area.MonitorFromLadder = c.fromLadder;
        // The project starts on the ladder, so the carry depends on the two grids' figures and not
        // on which view was showing before.
        run(p.area, c.to);
        const int &target = c.to == Switch::Edit ? p.host.edit.top : p.host.monitor.top;
        const int source = c.to == Switch::Edit ? 3 : 7;
        const int own = c.to == Switch::Edit ? 7 : 3;
        EXPECT_EQ(target, c.carried ? source : own);
        // The flag counts for one Monitor switch. Left set, it would also stop the carry on a
        // later switch that did not come from the ladder.
        if (c.to == Switch::Monitor) {
            EXPECT_FALSE(p.area.MonitorFromLadder);
        }
    }
}

TEST(WorkAreaCarryOver, WithoutTheEditTagsViewMonitorStillWorks)
{
    Project p;
    // From here the host returns null for the edit grid, so a switch has neither a row count to
    // compare nor, for Edit Tags, a grid to refill.
    p.host.hasEdit = false;
    p.area.MonitorClick();
    EXPECT_EQ(p.host.monitor.rebuilds, 1);
    EXPECT_TRUE(p.area.FVVisible());
    p.area.EditTagsClick();
    // The mode still changes without a grid to show, and the monitor grid is not refilled in its
    // place.
    EXPECT_TRUE(p.area.ETVisible());
    EXPECT_EQ(p.host.monitor.rebuilds, 1);
}

TEST(WorkAreaTabs, TabSetByASwitchDoesNotRunTheHandler)
{
    // The fake host reports every tab set in applyFace as a click: were the
    // guard missing, each switch would rebuild its grid twice.
    Project p;
    p.area.MonitorClick();
    EXPECT_EQ(p.host.monitor.rebuilds, 1);
    p.area.EditTagsClick();
    EXPECT_EQ(p.host.edit.rebuilds, 1);
    // A click from the user does run the handler, once: the monitor count goes from 1 to 2,
    // although setting the tab within that switch reports a further click.
    p.area.tabClicked(0);
    EXPECT_EQ(p.host.monitor.rebuilds, 2);
    EXPECT_EQ(p.host.edit.rebuilds, 1);
}

TEST(WorkAreaTabs, TagNamesCarriedToTheOtherView)
{
    Project p;
    // The blanks around both names show how each direction treats them. The name taken to Edit
    // Tags arrives trimmed as "Pump_Run", while the one taken to Monitor Tags arrives as it stood,
    // " Valve ".
    p.host.monitor.tag = QStringLiteral("  Pump_Run ");
    p.host.edit.tag = QStringLiteral(" Valve ");
    p.area.MonitorClick();
    p.area.tabClicked(1);
    // The refill finds the tag's row itself.
    EXPECT_EQ(p.host.edit.rebuiltWith, u"Pump_Run");
    p.area.tabClicked(0);
    EXPECT_EQ(p.host.monitor.rebuiltWith, u" Valve ");
    // Only the Edit Tags tab hands the keys to its grid's name column.
    EXPECT_EQ(p.host.edit.focuses, 1);
    EXPECT_EQ(p.host.monitor.focuses, 0);
    // Any other tab switches nothing but still writes the tag set.
    p.area.tabClicked(2);
    EXPECT_TRUE(p.area.FVVisible());
    EXPECT_EQ(p.area.editMenu().current(), EditSet::Tags);

    // Logic > Monitor Tags and Edit Tags carry the selected tag as the tabs
    // do; the organizer's and the ladder's switches select none.
    const struct {
        const char *name;
        Switch from;
        std::function<void(WorkArea &)> to;
        bool toEdit;
        const char *rebuiltWith;
    } cases[] = {{"Logic > Edit Tags", Switch::Monitor, [](WorkArea &a) { a.EditTagsClick(true); }, true, "Pump_Run"},
                 {"Logic > Monitor Tags", Switch::Edit, [](WorkArea &a) { a.MonitorClick(true); }, false, " Valve "},
                 {"Edit Tags of a node", Switch::Monitor, [](WorkArea &a) { a.EditTagsClick(); }, true, ""},
                 {"Monitor Tags of a node", Switch::Edit, [](WorkArea &a) { a.MonitorClick(); }, false, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run(p.area, c.from);
        // Cleared after the starting switch, so a name found by the refill was set by the switch
        // under test and is not left from an earlier one.
        p.sim.ClickedOnTag.clear();
        c.to(p.area);
        EXPECT_EQ((c.toEdit ? p.host.edit : p.host.monitor).rebuiltWith, QString::fromLatin1(c.rebuiltWith));
    }
}

TEST(WorkAreaReentry, ASwitchAskedForWhileOneRunsIsIgnored)
{
    // A timer or click handled during the refill asks for the other view.
    Project p;
    // Both grids ask for the other view from inside their refill. Without the guard the two would
    // keep calling each other without end.
    p.host.monitor.onRebuild = [&] { p.area.EditTagsClick(); };
    p.host.edit.onRebuild = [&] { p.area.tabClicked(0); };
    p.area.MonitorClick();
    EXPECT_EQ(p.area.view(), WorkView::MonitorTags);
    // The request is dropped and not put off until later: the edit grid has not been refilled even
    // after MonitorClick has returned.
    EXPECT_EQ(p.host.edit.rebuilds, 0);
    p.area.EditTagsClick();
    EXPECT_EQ(p.area.view(), WorkView::EditTags);
    EXPECT_EQ(p.host.monitor.rebuilds, 1);
    // The guard is released once a switch is done. The Edit Tags switch above, asked for after the
    // first one finished, would otherwise have been refused too.
    EXPECT_FALSE(p.area.busy());
}

} // namespace
} // namespace varnholt
