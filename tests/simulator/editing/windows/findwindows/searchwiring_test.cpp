// The search wiring on a host of its own, with no main window: the
// organizer's Browse Logic items open Browse Logic on the node clicked.

#include "simulator/editing/windows/findwindows/searchwiring.h"

#include "simulator/state/organizertree.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <QMainWindow>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace varnholt {
namespace {

// Answers what Browse Logic asks (the window, the organizer's nodes and the
// node clicked); any other question fails the test.
class OrganizerOnlyHost : public SearchWiringHost {
public:
    // The host keeps references to the window and the tree, not copies, so both must outlive it.
    // The clicked index is fixed for the host's life, and -1 stands for no click.
    OrganizerOnlyHost(QMainWindow &window, const OrganizerTree &tree, int clicked)
        : m_window(window), m_tree(tree), m_clicked(clicked)
    {
    }

    QMainWindow &mainWindow() override { return m_window; }
    const OrganizerTree &organizerModel() const override { return m_tree; }
    int organizerClickedIndex() const override { return m_clicked; }
    bool organizerVisible() const override { return true; }

    platform::StatusBar &mainStatusBar() override { unexpected("mainStatusBar"); }
    LadderView &ladderView() override { unexpected("ladderView"); }
    void setHourglass(bool) override { unexpected("setHourglass"); }
    void openRoutine(const QString &, const QString &) override { unexpected("openRoutine"); }
    void OpenRout() override { unexpected("OpenRout"); }
    void MouseUpTheSel(int, int) override { unexpected("MouseUpTheSel"); }
    int organizerSelectedIndex() const override { unexpected("organizerSelectedIndex"); }
    bool editTagsShown() const override { unexpected("editTagsShown"); }
    bool monitorShown() const override { unexpected("monitorShown"); }
    DockedTagView *editTagsView() const override { unexpected("editTagsView"); }
    MonitorTagsView &fv() override { unexpected("fv"); }
    void EditTagsClick() override { unexpected("EditTagsClick"); }
    void showEditTagsOf(const QString &) override { unexpected("showEditTagsOf"); }
    void ReplaceAlias(const QString &, const QString &) override { unexpected("ReplaceAlias"); }
    bool aoiEditOpen() const override { unexpected("aoiEditOpen"); }
    bool aoiEditShown() const override { unexpected("aoiEditShown"); }
    frmAOIet *aoiEditPane() const override { unexpected("aoiEditPane"); }
    const aoiedit::EditSession &aoiEditSession() override { unexpected("aoiEditSession"); }
    void openAOIEdit(const QString &, bool) override { unexpected("openAOIEdit"); }
    void aoiEditHitShown() override { unexpected("aoiEditHitShown"); }
    bool aoiMonitorOpen() const override { unexpected("aoiMonitorOpen"); }
    bool aoiMonitorShown() const override { unexpected("aoiMonitorShown"); }
    frmAOIfv *aoiMonitorPane() const override { unexpected("aoiMonitorPane"); }
    const aoimonitor::MonitorSession &aoiMonitorSession() override { unexpected("aoiMonitorSession"); }
    void showGoToDialog(const editor::GoToRequest &, const QString &) override { unexpected("showGoToDialog"); }
    void showCrossRefPane(const CrossRefStart &) override { unexpected("showCrossRefPane"); }
    // Unlike the questions around it, this request is accepted and does nothing, so a call to it
    // does not fail the test.
    void closeCrossRefPane() override {}

private:
    // Because it never returns, the overrides above can end without a return statement even where
    // they owe a reference, a pointer or a bool. Being static, it can be called from const and
    // non-const overrides alike.
    [[noreturn]] static void unexpected(const char *what)
    {
        throw std::logic_error(std::string("Browse Logic asked the host for ") + what);
    }

    QMainWindow &m_window;
    const OrganizerTree &m_tree;
    int m_clicked;
};

// Two programs that both have a MainRoutine, a second routine, and an Add-On
// Instruction with its logic routine.
class OrganizerBrowseLogic : public ::testing::Test {
protected:
    // The logic routine AOI_Valve_Logic is built inside MainProgram, which is why the cases for
    // the instruction expect MainProgram as their program.
    OrganizerBrowseLogic()
    {
        laddertest::ProgBuilder(sim)
            .program("MainProgram")
            .routine("MainRoutine")
            .rung("XIC(Start)OTE(Motor);")
            .routine("Fill")
            .rung("OTE(Pump);")
            .routine("AOI_Valve_Logic")
            .rung("XIC(Open)OTE(Out);")
            .program("Second")
            .routine("MainRoutine")
            .rung("XIC(Lamp)OTE(Horn);")
            .load();
        // The name must stay in step with the routine AOI_Valve_Logic above: the cases look up
        // nodes by "Valve" and expect that routine to be selected.
        AOIDefnRow valve{};
        valve[defnfield::Name] = "Valve";
        sim.Types.AOIDefns.push_back(valve);
        // The tree is filled last, once the programs and the definition are in the simulator, so
        // that the nodes the cases look up are there.
        tree.LoadTreeView();
        tree.FillTreeView(sim);
    }

    Simulator sim;
    OrganizerTree tree;
};

TEST_F(OrganizerBrowseLogic, SelectsTheProgramOrRoutineOfTheNodeClicked)
{
    // The kind, owner and text find the node to click, and an empty text means that no node is
    // clicked. The last three fields are compared only when selects is true.
    struct Case {
        const char *name;
        OrgKind kind;
        const char *owner;
        const char *text;
        bool selects;
        BrowseKind browseKind;
        const char *program; // of the node selected
        const char *routine;
    };
    // The owner tells the two MainRoutine nodes apart. Both Valve cases end at the same program
    // and routine and differ only in the browse kind expected.
    const Case cases[] = {
        {"program", OrgKind::Program, "Unscheduled Programs/Phases", "Second", true, BrowseKind::Program, "Second", ""},
        {"routine", OrgKind::Routine, "MainProgram", "Fill", true, BrowseKind::Routine, "MainProgram", "Fill"},
        {"routine named like another program's", OrgKind::Routine, "Second", "MainRoutine", true, BrowseKind::Routine,
         "Second", "MainRoutine"},
        {"instruction's logic", OrgKind::AOIRoutine, "Valve", "Logic", true, BrowseKind::AOIRoutine, "MainProgram",
         "AOI_Valve_Logic"},
        {"instruction under Add-On Instructions", OrgKind::AOI, "", "Valve", true, BrowseKind::AOI,
         "MainProgram", "AOI_Valve_Logic"},
        {"a program's tags: nothing", OrgKind::ProgramTags, "MainProgram", "Program Tags", false, {}, "", ""},
        {"no node clicked: nothing", OrgKind::Skeleton, "", "", false, {}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The test is on the first character of the text: "Second" is looked up in the tree, while
        // "" skips the lookup and gives -1.
        const int clicked = *c.text ? tree.find(c.kind, c.owner, c.text) : -1;
        // A lookup that fails must stop here. Its negative index would otherwise pass for no
        // click, and the Program Tags case, which expects no selection, could succeed without its
        // node ever being clicked.
        if (*c.text)
            ASSERT_GE(clicked, 0) << "the organizer has no such node";
        // Each case gets its own window. The wiring is a child of that window, as checked below,
        // so the window deletes it at the end of the pass, also after the continue.
        QMainWindow window;
        auto *wiring = new SearchWiring(sim, std::make_unique<OrganizerOnlyHost>(window, tree, clicked));
        EXPECT_EQ(wiring->parent(), &window);
        // Browse Logic does not exist until it is first asked for.
        EXPECT_EQ(wiring->browseLogic(), nullptr);

        wiring->showBrowseLogicForNode();

        const frmBrows *browse = wiring->browseLogic();
        ASSERT_NE(browse, nullptr);
        EXPECT_TRUE(browse->isVisible());
        const int selected = browse->selectedNode();
        // With nothing to select, the window still opens and is visible, but its selected node is
        // -1.
        if (!c.selects) {
            EXPECT_EQ(selected, -1);
            continue;
        }
        // This has to stop the test, since -1 cast to std::size_t would index far beyond the
        // nodes.
        ASSERT_GE(selected, 0);
        const BrowseNode &n = browse->nodes()[std::size_t(selected)];
        EXPECT_EQ(n.kind, c.browseKind);
        EXPECT_EQ(n.program.toStdString(), c.program);
        EXPECT_EQ(n.routine.toStdString(), c.routine);
        EXPECT_TRUE(const_cast<frmBrows *>(browse)->logicTree().currentItem()->isExpanded()) << "the node's logic shows below it";
    }
}

} // namespace
} // namespace varnholt
