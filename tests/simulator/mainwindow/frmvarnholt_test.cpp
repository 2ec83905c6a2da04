/*
 * Checks that the main window's caption is built from the project name and file name held in
 * Simulator, and that sim.Ladder is set while a window exists and null again afterwards.
 */
#include "simulator/mainwindow/frmvarnholt.h"
#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(MainWindowCaption, NamesTheOpenProject)
{
    EXPECT_EQ(frmVarnholt::captionFor({}, {}), QStringLiteral("  Varnholt"));
    EXPECT_EQ(frmVarnholt::captionFor("Lab3", "Lab3.V5X"), QStringLiteral("  Varnholt  -  Lab3 in Lab3.V5X"));
}

TEST(MainWindowCaption, FollowsTheProjectState)
{
    Simulator sim;
    frmVarnholt window(sim);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("  Varnholt"));
    sim.ProjectLoaded = true;
    sim.ProjectName = "Tank";
    sim.ProjFileName = "Tank.V5X";
    window.updateCaption();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("  Varnholt  -  Tank in Tank.V5X"));
}

TEST(MainWindowLadder, AttachesTheLadderModelWhileItLives)
{
    Simulator sim;
    {
        // The inner scope destroys the window before sim, so the destructor's effect can still be
        // read.
        frmVarnholt window(sim);
        EXPECT_NE(sim.Ladder, nullptr);
    }
    EXPECT_EQ(sim.Ladder, nullptr);
}

} // namespace
} // namespace varnholt
