// The I/O rack panel's activation beside the main window, with the views the
// program gives it: while Monitor Tags or Edit Tags is shown over the work
// area, or the cross reference pane is loaded there, bringing the panel to
// the front writes no input tag; with the ladder in front it pushes every
// input.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/process/iopanel/panelproject.h"
#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"
#include "simulator/process/windows/iopanelwindow/iopanelwiring.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(IOPanelActivationWindow, AShownTagViewOrALoadedCrossReferenceKeepsTheTagsAsTheyAre)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    frmVarnholt window(sim);
    window.resize(1024, 700);
    window.show();
    PanelProject project(sim, window.ioPanel());
    project.views = panelActivationViews(window.forms(), sim, window.ioPanelWorkArea());
    IOPanelHost &host = window.ioPanelHost();
    host.onActivate = [&project] { (void)project.Activate(); };
    // A normally closed push button at rest on point 0: each push writes 1.
    sim.IOPanel.InputDevices1[0] = InputDevice::IONCPB;
    host.showIOPanel(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window()));

    const auto activatePanel = [&] {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        sim.IO.InputWords[1] = 0;
        host.window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host.window()));
        QApplication::processEvents();
        return sim.IO.InputWords[1];
    };
    window.workArea().MonitorClick();
    EXPECT_EQ(activatePanel(), 0) << "the activation wrote the inputs under Monitor Tags";
    window.workArea().EditTagsClick();
    EXPECT_EQ(activatePanel(), 0) << "the activation wrote the inputs under Edit Tags";
    window.workArea().ladderShown();
    EXPECT_EQ(activatePanel(), 1) << "the activation over the ladder pushed nothing";
    window.crossRef().showCrossRef(0, QStringLiteral("Start"), QString());
    ASSERT_NE(window.crossRef().pane(), nullptr);
    EXPECT_EQ(activatePanel(), 0) << "the activation wrote the inputs under the cross reference pane";
}

// Going Online pushes the panel's inputs and hands it the keys, so the
// student works its switches at once; a hidden panel takes nothing.
TEST(IOPanelActivationWindow, GoingOnlineGivesTheShownPanelTheKeys)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    frmVarnholt window(sim);
    window.resize(1024, 700);
    window.show();
    PanelProject project(sim, window.ioPanel());
    project.views = panelActivationViews(window.forms(), sim, window.ioPanelWorkArea());
    IOPanelHost &host = window.ioPanelHost();
    IOPanelForceViews forceViews{host, project};
    sim.IOPanel.InputDevices1[0] = InputDevice::IONCPB;

    // The panel itself, not the main window it shares its activation with.
    const auto active = [](QWidget *w) { return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }); };
    window.activateWindow();
    ASSERT_TRUE(active(&window));
    forceViews.ioPanelGoOnline();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window) << "a hidden panel took the keys";

    host.showIOPanel(true);
    ASSERT_TRUE(active(&host.window()));
    window.activateWindow();
    ASSERT_TRUE(active(&window));
    sim.IO.InputWords[1] = 0;
    forceViews.ioPanelGoOnline();
    EXPECT_TRUE(active(&host.window())) << "the panel on view did not take the keys";
    EXPECT_EQ(sim.IO.InputWords[1], 1) << "going Online pushed no input";
}

} // namespace
} // namespace varnholt
