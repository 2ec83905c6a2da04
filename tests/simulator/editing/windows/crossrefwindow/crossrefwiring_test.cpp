// The Cross Reference wiring over a host that records what it is asked:
// the pane's caption suffix and the monitor view's selector covered while
// it shows, a routine opened only while the work area is free, the grid Go
// To searches (instruction panes before the tag views), the definition
// window's own row mark, and the organizer's and the routine's requests in
// the host's terms.

#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"

#include "platform/controls/flexgrid.h"
#include "platform/forms/formregistry.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

struct RecordingHost : CrossRefWiringHost {
    explicit RecordingHost(Simulator &sim) : sim(sim)
    {
        ladder = new QWidget(&main);
        ladder->setGeometry(0, 0, 400, 300);
    }

    QMainWindow &mainWindow() override { return main; }
    QWidget &ladderView() override { return *ladder; }
    platform::FormRegistry &forms() override { return registry; }
    void openRoutine(const QString &program, const QString &routine) override
    {
        calls << QStringLiteral("open %1/%2").arg(program, routine);
        if (routineOpens) {
            sim.Routines.Organizer.LatestProg = program;
            sim.Routines.Organizer.LatestRout = routine;
            sim.Routines.Organizer.CurrentRout = 1;
        }
    }
    bool workAreaBusy() const override { return busy; }
    void MouseUpTheSel(int rung, int elem) override { calls << QStringLiteral("sel %1,%2").arg(rung).arg(elem); }
    bool etVisible() const override { return et; }
    bool fvVisible() const override { return fv; }
    void editTagsClick() override { calls << "edit tags"; }
    void clickEditTagsTag() override { calls << "click " + sim.ClickedOnTag; }
    platform::FlexGrid *editTagsGrid() const override { return editGrid; }
    platform::FlexGrid *monitorTagsGrid() const override { return monitorGrid; }
    void routineProperties(const QString &owner, const QString &routine, bool ofInstruction) override
    {
        calls << QStringLiteral("routine props %1/%2%3").arg(owner, routine, ofInstruction ? " (instruction)" : "");
    }
    bool aoiEditOpen() const override { return false; }
    bool aoiMonitorOpen() const override { return false; }
    void openAOIEdit(const QString &aoi, const QString &name) override { calls << "aoi edit " + aoi + " " + name; }
    void openAOIMonitor(const QString &aoi, const QString &name) override
    {
        calls << "aoi monitor " + aoi + " " + name;
    }
    void coverDataContext(bool covered) override { calls << (covered ? "cover" : "uncover"); }
    std::optional<SearchedGrid> instructionGrid() const override { return instruction; }
    bool markDefinitionRow(int row) override
    {
        if (!definitionShown)
            return false;
        calls << QStringLiteral("mark %1").arg(row);
        return true;
    }
    void memberProperties(const QString &aoi, const QString &name) override
    {
        calls << "member props " + aoi + " " + name;
    }

    Simulator &sim;
    QMainWindow main;
    QWidget *ladder = nullptr;
    platform::FormRegistry registry;
    QStringList calls;
    bool busy = false, routineOpens = true, et = false, fv = false, definitionShown = false;
    platform::FlexGrid *editGrid = nullptr;
    platform::FlexGrid *monitorGrid = nullptr;
    std::optional<SearchedGrid> instruction;
};

// A grid of names in column 1 from row 1, as the tag views keep them.
void fillNames(platform::FlexGrid &grid, const QStringList &names)
{
    grid.setCols(3);
    grid.setRows(int(names.size()) + 1);
    for (int r = 1; r <= names.size(); ++r)
        grid.setTextMatrix(r, 1, names[r - 1]);
}

class CrossRefWiringTest : public ::testing::Test {
protected:
    CrossRefWiringTest()
    {
        sim.ProjectName = QStringLiteral("Plant");
        laddertest::ProgBuilder(sim).program("Fill").routine("MainRoutine").rung("XIC(Start)OTE(Run);");
        host.main.setWindowTitle(QStringLiteral("Varnholt - Plant"));
    }

    Simulator sim;
    RecordingHost host{sim};
    CrossRefWiring wiring{sim, host, &host.main};
};

TEST_F(CrossRefWiringTest, ThePaneCoversTheSelectorAndNamesItselfInTheCaptionOnce)
{
    wiring.showCrossRef(0, QStringLiteral("Run"), QStringLiteral("Plant"));
    wiring.showCrossRef(0, QStringLiteral("Start"), QStringLiteral("Plant"));
    ASSERT_NE(wiring.pane(), nullptr);
    EXPECT_EQ(wiring.pane()->parentWidget(), &host.main) << "the ladder view's parent: the area it lies over";
    EXPECT_EQ(wiring.pane()->request().name, "Start");
    EXPECT_EQ(host.main.windowTitle(), "Varnholt - Plant - [Cross Reference]");
    // The second opening closed the first pane before it covered again.
    EXPECT_EQ(host.calls, (QStringList{"cover", "uncover", "cover"}));

    wiring.closeCrossRef();
    EXPECT_EQ(wiring.pane(), nullptr);
    EXPECT_EQ(host.main.windowTitle(), "Varnholt - Plant");
    EXPECT_EQ(host.calls.last(), "uncover");
}

// Go To's Cross Reference with no view to tell the type: the pane comes
// back with the type it showed last, the one chosen in it included, open
// or closed since.
TEST_F(CrossRefWiringTest, TheLastTypeShownIsTheTypeOfTheNextPaneWithoutOne)
{
    wiring.showLastTypeCrossRef(QStringLiteral("Run"));
    ASSERT_NE(wiring.pane(), nullptr);
    EXPECT_EQ(wiring.pane()->request().TypeToShow, 0) << "nothing shown yet: a tag";
    wiring.showCrossRef(1, QStringLiteral("Motor"), QStringLiteral("Plant"));
    wiring.showLastTypeCrossRef(QStringLiteral("Coil"));
    ASSERT_NE(wiring.pane(), nullptr);
    EXPECT_EQ(wiring.pane()->request().TypeToShow, 1);
    EXPECT_EQ(wiring.pane()->request().name, "Coil");
    wiring.pane()->chooseType(5);
    wiring.closeCrossRef();
    wiring.showLastTypeCrossRef(QStringLiteral("Pump_Ctl"));
    ASSERT_NE(wiring.pane(), nullptr);
    EXPECT_EQ(wiring.pane()->request().TypeToShow, 5) << "the type chosen in the pane closed last";
    EXPECT_EQ(wiring.pane()->request().name, "Pump_Ctl");
}

TEST_F(CrossRefWiringTest, ARoutineOpensOnlyWhileTheWorkAreaIsFree)
{
    struct Case {
        const char *what;
        bool busy, opens;
        bool result;
        QStringList calls;
    };
    const Case cases[] = {
        {"free, and it opens", false, true, true, {"cover", "uncover", "open Fill/MainRoutine"}},
        {"free, but it stays closed", false, false, false, {"cover", "uncover", "open Fill/MainRoutine"}},
        {"busy: not asked, the pane stays", true, true, false, {"cover"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sim.Routines.Organizer = {};
        host.calls.clear();
        host.busy = c.busy;
        host.routineOpens = c.opens;
        wiring.showCrossRef(0, QStringLiteral("Run"), QStringLiteral("Plant"));
        EXPECT_EQ(wiring.openRoutine(QStringLiteral("Fill"), QStringLiteral("MainRoutine")), c.result);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(wiring.pane() != nullptr, c.busy);
        wiring.closeCrossRef();
    }
}

TEST_F(CrossRefWiringTest, GoToSearchesTheInstructionGridBeforeTheTagViews)
{
    QWidget parent;
    platform::FlexGrid instructionGrid(&parent), editGrid(&parent), monitorGrid(&parent);
    // The instruction grid ends with its new row, which names nothing.
    fillNames(instructionGrid, {"Speed", "Cnt", ""});
    fillNames(editGrid, {"Edit1", "Edit2"});
    fillNames(monitorGrid, {"Mon1", "Mon2"});
    host.editGrid = &editGrid;
    host.monitorGrid = &monitorGrid;

    struct Case {
        const char *what;
        bool instruction, et, fv;
        QStringList names;
    };
    const Case cases[] = {
        {"an instruction's pane, over the tag views", true, true, true, {"Speed", "Cnt"}},
        {"Monitor Tags on view", false, false, true, {"Mon1", "Mon2"}},
        {"Edit Tags on view", false, true, false, {"Edit1", "Edit2"}},
        {"the ladder on view", false, false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.instruction.reset();
        if (c.instruction)
            host.instruction = CrossRefWiringHost::SearchedGrid{&instructionGrid, 1, instructionGrid.Rows() - 2};
        host.et = c.et;
        host.fv = c.fv;
        EXPECT_EQ(wiring.rowNames(), c.names);
    }

    // The row chosen is selected in the grid searched; one past its names
    // selects nothing.
    host.instruction.reset();
    host.fv = true;
    wiring.selectRow(1);
    EXPECT_EQ(monitorGrid.Row(), 2);
    wiring.selectRow(2);
    EXPECT_EQ(monitorGrid.Row(), 2);

    // The definition window marks the row itself; no grid is touched.
    host.definitionShown = true;
    host.calls.clear();
    wiring.selectRow(0);
    EXPECT_EQ(host.calls, QStringList{"mark 1"});
    EXPECT_EQ(monitorGrid.Row(), 2);
}

TEST_F(CrossRefWiringTest, RequestsReachTheHostInItsOwnTerms)
{
    // The organizer's node: a routine in its own program, anything else in
    // the scope last shown.
    wiring.scopeChosen(QStringLiteral("Plant"));
    wiring.showNodeCrossRef(6, QStringLiteral("MainTask"), QStringLiteral("Fill"));
    ASSERT_NE(wiring.pane(), nullptr);
    EXPECT_EQ(wiring.pane()->request().TypeToShow, 6);
    EXPECT_EQ(wiring.pane()->request().scope, "Plant");
    wiring.showNodeCrossRef(2, QStringLiteral("MainRoutine"), QStringLiteral("Fill"));
    EXPECT_EQ(wiring.pane()->request().TypeToShow, 2);
    EXPECT_EQ(wiring.pane()->request().scope, "Fill");

    // Go To's Properties of the routine on view: a program's routine, or an
    // instruction's with the instruction as its owner.
    host.calls.clear();
    sim.Routines.Organizer.LatestProg = QStringLiteral("Fill");
    sim.Routines.Organizer.LatestRout = QStringLiteral("MainRoutine");
    wiring.routineProperties();
    sim.Routines.Organizer.LatestRout = QStringLiteral("AOI_Pump_Ctl_Prescan");
    wiring.routineProperties();
    EXPECT_EQ(host.calls, (QStringList{"routine props Fill/MainRoutine", "routine props Pump_Ctl/Prescan (instruction)"}));

    // Edit Tags: the switch, then the click on the tag's row.
    host.calls.clear();
    wiring.editTags(QStringLiteral("Run"));
    EXPECT_EQ(wiring.pane(), nullptr);
    EXPECT_EQ(host.calls, (QStringList{"uncover", "edit tags", "click Run"}));
}

} // namespace
} // namespace varnholt
