// The Monitor Tags view as the main window connects it: live values after
// each scan segment while the view is visible, the force commands' refresh,
// and the current row shared with the Edit Tags grid.

#include "monitorfixture.h"
#include "platform/clock/virtualclock.h"
#include "platform/controls/flexgrid.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/monitortags/monitorwiring.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/tags/views/fillmodel.h"
#include "simulator/tags/values/ioforces.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace varnholt::testing {
namespace {

class MonitorWiringTest : public MonitorFixture {
protected:
    QString valueOf(MonitorTagsView &v, const QString &path)
    {
        return v.monitorGrid->TextMatrix(rowOf(v, path), fvcol::Value);
    }
    QString liveIn(const QString &scope, const QString &tag)
    {
        const ScopeSwap reading(sim.Tags, scope);
        const bool scanning = sim.ScanningIsOn;
        sim.ScanningIsOn = true;
        QString t = tag;
        const QString v = LookUpVal(sim, t);
        sim.ScanningIsOn = scanning;
        return v;
    }
    void open(MonitorTagsView &v, const QString &path)
    {
        v.monitorGrid->setRow(rowOf(v, path));
        v.monitorGrid->setCol(fvcol::Name);
        v.MSFlexGrid1_Click();
    }
};

// One rung sets bit 1 of Counter (5 becomes 7) on every pass.
ScanProgram bitProgram()
{
    ScanRoutine main;
    main.name = QStringLiteral("MainRoutine");
    main.rungs = {{QString(), QStringLiteral("OTE,Counter.1")}, {QString(), QStringLiteral("END")}};
    main.rungCount = 1;
    ScanProgram prog;
    prog.prog = 1;
    prog.name = QStringLiteral("MainProgram");
    prog.mainRoutine = main.name;
    prog.routines.push_back(main);
    return prog;
}

TEST_F(MonitorWiringTest, ScanSegmentsShowLiveValuesWhileTheViewIsVisible)
{
    platform::VirtualClock clock{1000};
    const InstructionTable table = makeInstructionTable();
    ScanDriver driver(sim, table);
    int before = 0;
    driver.afterSegment = [&before] { ++before; };
    MonitorTagsView v(sim);
    v.resize(900, 400);
    connectMonitorTagsToScan(v, driver);

    ASSERT_TRUE(driver.start(bitProgram(), 1));
    clock.advance(50);
    EXPECT_GT(before, 0); // what ran after a segment before still runs
    EXPECT_EQ(valueOf(v, QStringLiteral("Counter")), QStringLiteral("5")); // hidden: left alone

    v.show();
    QCoreApplication::processEvents();
    const int seen = before;
    clock.advance(50);
    EXPECT_GT(before, seen);
    EXPECT_EQ(valueOf(v, QStringLiteral("Counter")), QStringLiteral("7"));

    driver.whenStopped([] {}, true);
    sim.ScanningIsOn = false;
    clock.advance(100);
    EXPECT_FALSE(driver.running());
}

// While the scan runs in MainProgram, the controller scope's view shows the
// controller's tags, not the program's tags of the same name; when the run
// ends the view shows what the tag database holds, also for the rows that
// were out of view while it ran.
TEST_F(MonitorWiringTest, LiveValuesFollowTheScopeOnViewAndTheEndOfARunShowsTheStoredValues)
{
    platform::VirtualClock clock{1000};
    const InstructionTable table = makeInstructionTable();
    ScanDriver driver(sim, table);
    {
        const ScopeSwap program(sim.Tags, kProg);
        AddToListOfDTs(sim.Tags, QStringLiteral("Counter"), QStringLiteral("DINT"));
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Counter"), QStringLiteral("1")));
    }
    QString counter = QStringLiteral("Counter");
    ASSERT_TRUE(SetTheVal(sim, counter, QStringLiteral("100")));
    sim.ScanningIsOn = false;

    MonitorTagsView v(sim);
    v.resize(900, 400);
    sim.ProgTagsVisible = kControllerScope;
    v.refresh();
    v.show();
    QCoreApplication::processEvents();
    connectMonitorTagsToScan(v, driver);
    const int realRow = rowOf(v, QStringLiteral("real1"));
    ASSERT_GT(realRow, 0);

    ASSERT_TRUE(driver.start(bitProgram(), 1));
    clock.advance(50);
    // The rung sets MainProgram's Counter.1 (1 becomes 3); the controller's stays.
    EXPECT_EQ(liveIn(kProg, QStringLiteral("Counter")), QStringLiteral("3"));
    EXPECT_EQ(valueOf(v, QStringLiteral("Counter")), QStringLiteral("100"));

    // A row scrolled out of view keeps its text while the run goes on.
    v.monitorGrid->setRowHeight(realRow, 0);
    QString real = QStringLiteral("real1");
    ASSERT_TRUE(SetTheVal(sim, real, QStringLiteral("2.5")));
    clock.advance(50);
    EXPECT_EQ(v.monitorGrid->TextMatrix(realRow, fvcol::Value), QStringLiteral("1.5"));

    driver.whenStopped([] {}, false);
    sim.ScanningIsOn = false;
    clock.advance(100);
    ASSERT_FALSE(driver.running());
    EXPECT_EQ(valueOf(v, QStringLiteral("Counter")), QStringLiteral("100"));
    EXPECT_EQ(valueOf(v, QStringLiteral("real1")), QStringLiteral("2.5"));
}

// A run that ends in a major fault has written its values back when the
// fault's box comes up: the view on show reads them at once, before the box,
// and what the driver ran on a fault before still runs first.
TEST_F(MonitorWiringTest, AMajorFaultShowsTheValuesTheRunStoppedWithBeforeItsBox)
{
    const InstructionTable table = makeInstructionTable();
    ScanDriver driver(sim, table);
    QStringList order;
    driver.onFault = [&order](const QString &text) { order << text; };
    MonitorTagsView v(sim);
    v.resize(900, 400);
    sim.ProgTagsVisible = kControllerScope;
    sim.ScanningIsOn = false;
    v.refresh();
    v.show();
    QCoreApplication::processEvents();
    connectMonitorTagsToScan(v, driver);
    ASSERT_EQ(valueOf(v, QStringLiteral("Counter")), QStringLiteral("5"));

    QString counter = QStringLiteral("Counter");
    ASSERT_TRUE(SetTheVal(sim, counter, QStringLiteral("7")));
    driver.onFault(QStringLiteral("POS or LEN > array size => Major Fault"));
    EXPECT_EQ(order, QStringList{QStringLiteral("POS or LEN > array size => Major Fault")});
    EXPECT_EQ(valueOf(v, QStringLiteral("Counter")), QStringLiteral("7"));

    // Hidden, the view is left to its next showing.
    v.hide();
    ASSERT_TRUE(SetTheVal(sim, counter, QStringLiteral("9")));
    driver.onFault(QStringLiteral("again"));
    EXPECT_EQ(valueOf(v, QStringLiteral("Counter")), QStringLiteral("7"));
}

// The rest of the window hooks, counted.
class OtherViews : public ForceViewHooks {
public:
    void setBusy(bool on) override { busy += on ? 1 : 0; }
    bool ladderVisible() const override { return ladder; }
    int busy = 0;
    bool ladder = false;
};

TEST_F(MonitorWiringTest, ForceCommandsRefreshTheViewOnlyWhileVisible)
{
    OtherViews others;
    MonitorTagsView v(sim);
    v.resize(900, 400);
    MonitorTagsForceViews views(v, &others);
    sim.ForceViews = &views;
    open(v, QStringLiteral("Local:1:I"));
    sim.Forces.InputForces.push_back({QStringLiteral("Local:1:I.Data"), QStringLiteral("240")});
    const auto picture = [&] {
        v.monitorGrid->setRow(rowOf(v, QStringLiteral("Local:1:I.Data")));
        v.monitorGrid->setCol(fvcol::Value);
        return !v.monitorGrid->CellPicture().isNull();
    };
    ASSERT_FALSE(picture());

    testsupport::ScriptedDialogs dialogs;
    const auto answerYes = [&](const char *question) {
        dialogs.expectBox(QStringLiteral("Varnholt"), QString::fromLatin1(question), platform::MsgButtons::YesNo,
                          platform::MsgIcon::Question, platform::MsgAnswer::Yes);
    };
    // Hidden: the command leaves the grid as it was.
    answerYes("Enable I/O forces in the controller?");
    ASSERT_TRUE(EnableAllIOForces(sim));
    EXPECT_FALSE(views.monitorVisible());
    EXPECT_FALSE(picture());
    EXPECT_GT(others.busy, 0); // the other windows' part still reaches them

    answerYes("Disable I/O forces in the controller?");
    ASSERT_TRUE(DisableAllIOForces(sim));
    v.show();
    QCoreApplication::processEvents();
    answerYes("Enable I/O forces in the controller?");
    ASSERT_TRUE(EnableAllIOForces(sim));
    EXPECT_TRUE(picture());
    dialogs.verifyAllShown();
    sim.ForceViews = nullptr;
}

TEST_F(MonitorWiringTest, RebuildTakesTheEditTagsRowWhenItHasNoMoreRows)
{
    MonitorTagsView v(sim);
    auto et = std::make_unique<platform::FlexGrid>();
    et->setCols(3);
    v.setEditTagsGrid(et.get());

    // Fewer rows there: its current row becomes this grid's; its drawing is back on.
    et->setRows(4);
    et->setRow(3);
    et->setRedraw(false);
    v.refresh();
    EXPECT_EQ(v.monitorGrid->Row(), 3);
    EXPECT_TRUE(et->Redraw());

    // Row 0 there still leaves a data row current here.
    et->setRow(0);
    v.refresh();
    EXPECT_EQ(v.monitorGrid->Row(), 1);

    // More rows there: the tag asked for keeps its row.
    et->setRows(v.monitorGrid->Rows() + 5);
    et->setRow(2);
    sim.ClickedOnTag = QStringLiteral("T1");
    v.refresh();
    EXPECT_EQ(v.monitorGrid->TextMatrix(v.monitorGrid->Row(), fvcol::Name).trimmed(), QStringLiteral("T1"));

    // The Edit Tags grid gone: a rebuild goes on without it.
    et.reset();
    v.refresh();
    EXPECT_EQ(v.monitorGrid->Row(), 1);
}

} // namespace
} // namespace varnholt::testing
