// The ladder's double click on a PID instruction's setup line opens its
// PID Setup window over the main window, one window per PID; a second
// double click replaces the window with a fresh one.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/clock/virtualclock.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/program/features.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/state/pidrunstate.h"
#include "simulator/process/windows/pidwindow/frmpid.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Puts a main window over an in-memory project whose single routine holds five PID rungs, and
// drives it with mouse events sent to the ladder picture's viewport. SetUp fills the schema, the
// routine tables and the PID blocks before it builds the window, which is constructed on that
// Simulator. A test clicks a box through doubleClickSetupLine, which takes its point from the
// recorded element positions, and then looks for the result among the window's children by control
// block address. The last operand of each instruction is the PID number, which picks the table
// block the opened session works on.
struct PIDSetupWindowTest : ::testing::Test {
    platform::VirtualClock clock{5000};
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    // Held by pointer because it can be built only once sim is filled; TearDown destroys it while
    // sim and dialogs are still alive.
    std::unique_ptr<frmVarnholt> window;
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine").rung("PID(Loop1,Level,Valve,0,1);").rung("PID(Loop2[3],Temp,Heat,0,2);");
        // Numbers a project file may hold: block 0, one above the table, one below 0.
        b.rung("PID(Loop0,Level,Valve,0,0);").rung("PID(LoopHi,Level,Valve,0,9);").rung("PID(LoopLo,Level,Valve,0,-1);");
        b.load();
        // Three blocks, numbered 0 to 2, so the 9 of LoopHi lies above the table.
        sim.PIDControlBlocks.resize(3);
        LadderState &lad = sim.Routines;
        // The routine on view is given twice, by name here and by ProgNo and RoutNo below. The two
        // must agree; with one program of one routine both numbers are 1.
        lad.Organizer.LatestProg = "Main";
        lad.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        lad.ProgNo = 1;
        lad.RoutNo = 1;
        SaveUndo(sim);
        sim.ProjectLoaded = true;
        window = std::make_unique<frmVarnholt>(sim);
        registerFeatures(*window);
        window->resize(1000, 600);
        window->show();
        window->workArea().ladderShown();
        window->DrawLadder();
        window->palette().isOffline = [] { return true; };
    }
    void TearDown() override
    {
        dialogs.verifyAllShown();
        window.reset();
        // No event loop runs between tests, so objects handed to deleteLater are deleted here
        // instead of outliving the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The open PID Setup window of a control block (null: none).
    frmPID *pidWindowOf(const QString &block) const
    {
        // A window that was closed but not yet deleted is still a child, so the visibility check
        // passes over it.
        for (frmPID *w : window->findChildren<frmPID *>(Qt::FindDirectChildrenOnly))
            if (w->session().ControlBlockAddr() == block && w->isVisible())
                return w;
        return nullptr;
    }
    platform::SurfaceView &picture() { return window->ladderView().picLadder(); }
    const ElemPosn &at(int r, int e) const { return sim.LadderView.Posns.at(r, e); }
    void mouse(QEvent::Type type, QPoint p)
    {
        QWidget *port = picture().viewport();
        // Qt reports the buttons still held after the event, so a release names the left button as
        // its cause but none as held.
        QMouseEvent e(type, QPointF(p), port->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    // A double click on the fifth line (the PID number) of the box.
    void doubleClickSetupLine(int rung)
    {
        // Lines are 13 high below a margin of 4, so the fifth starts at 4 + 52 = 56, and 6 more
        // lands inside it: ElemY + 62. Subtracting the scroll position turns the picture point
        // into a viewport point.
        const QPoint p = QPointF(at(rung, 1).ElemX + 40.0, at(rung, 1).ElemY + 4 + 13.0 * 4 + 6).toPoint()
                         - picture().scrollPosition();
        // Qt's own sequence for a double click: the second press arrives as MouseButtonDblClick,
        // not as another MouseButtonPress.
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
        mouse(QEvent::MouseButtonDblClick, p);
        mouse(QEvent::MouseButtonRelease, p);
    }
};

TEST_F(PIDSetupWindowTest, DoubleClickOpensTheWindowOfEachPID)
{
    doubleClickSetupLine(0);
    frmPID *one = pidWindowOf("Loop1");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->isVisible());
    EXPECT_EQ(one->parentWidget(), window.get());
    EXPECT_EQ(one->session().ControlBlockAddr(), "Loop1");
    doubleClickSetupLine(1);
    frmPID *two = pidWindowOf("Loop2[3]");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->session().ControlBlockAddr(), "Loop2[3]");
    EXPECT_TRUE(one->isVisible()) << "windows of several PIDs stand side by side";
    // A QPointer turns null when its object is deleted, whereas the plain pointer one must not be
    // used after the replacement.
    QPointer<frmPID> before(one);
    doubleClickSetupLine(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull()) << "the open window of that PID is replaced";
    ASSERT_NE(pidWindowOf("Loop1"), nullptr);
    ASSERT_NE(sim.PIDRun.SetupWindows, nullptr);
    EXPECT_TRUE(sim.PIDRun.SetupWindows->anyOpen());
    window->closePIDWindows();
    EXPECT_FALSE(sim.PIDRun.SetupWindows->anyOpen());
}

// Block 0 is a block of the table; a number above it opens the table's last
// block; a number below 0 opens nothing and says why.
TEST_F(PIDSetupWindowTest, TheSetupLineOpensBlock0AndTheLastBlockForANumberAboveTheTable)
{
    doubleClickSetupLine(2);
    frmPID *zero = pidWindowOf("Loop0");
    ASSERT_NE(zero, nullptr) << "block 0 opened nothing";
    EXPECT_EQ(zero->session().pidno(), 0);
    doubleClickSetupLine(3);
    frmPID *high = pidWindowOf("LoopHi");
    ASSERT_NE(high, nullptr) << "a number above the table opened nothing";
    EXPECT_EQ(high->session().pidno(), 2);
    EXPECT_TRUE(zero->isVisible());

    // Queued before the click, because the box comes up while the click is being handled.
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("The PID Setup window cannot open: the PID number -1 on the Setup Screen line is "
                                     "below 0."));
    doubleClickSetupLine(4);
    dialogs.verifyAllShown();
    EXPECT_EQ(pidWindowOf("LoopLo"), nullptr);
    EXPECT_TRUE(window->grab().save(QStringLiteral("pidsetup_block0.png")));
}

} // namespace
} // namespace varnholt
