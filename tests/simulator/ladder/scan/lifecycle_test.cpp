// The lifecycle's commands asked for while a run is in progress wait until
// it has stopped and written its values back.

#include "scanfixture.h"

#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"

namespace varnholt::testing {
namespace {

// The scan of the fixture's program behind the mode selector and the
// project lifecycle, joined as the program joins them.
struct ScanAndLifecycle {
    ScanAndLifecycle(Simulator &sim, const InstructionTable &table, const ScanProgram &prog)
        : driver(sim, table), mode(sim, driver), worlds(sim), controller(sim, mode, driver, worlds),
          aliases{&sim.HoldPTV}, lifecycle(sim, {files, controller, view, aliases})
    {
        mode.programToScan = [&prog](const QString &) { return std::optional<ScanProgram>(prog); };
    }
    ScanDriver driver;
    ControllerMode mode;
    WorldsMenu worlds;
    ScanLifecycleController controller;
    ProjectFilesStandIn files;
    LifecycleView view;
    AliasSetupStandIn aliases;
    ProjectLifecycle lifecycle;
};

TEST_F(ScanFixture, ResetDuringARunWaitsForTheWriteBack)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    tag("y", "BOOL");
    mainRungs({"OTE(y)", "OTE(y)"});
    ScanAndLifecycle run(sim, table, prog);
    auto &[driver, mode, worlds, controller, files, view, aliases, lifecycle] = run;
    driver.onFinished = [&] { lifecycle.runDeferred(); };

    controller.goOnline();
    ASSERT_TRUE(controller.scanning());
    bool ranAfterStop = false;
    EXPECT_FALSE(lifecycle.runOrDefer([&] { ranAfterStop = !driver.running() && !sim.ScanningIsOn; }));
    EXPECT_EQ(mode.selected(), ControllerMode::Offline); // told to stop
    EXPECT_FALSE(ranAfterStop);
    clock.advance(50);
    EXPECT_TRUE(ranAfterStop);
    EXPECT_FALSE(controller.scanning());
    EXPECT_TRUE(lifecycle.runOrDefer([] {})); // nothing runs: at once
}

// Step Mode left by code, a pass run or not: the reset, and the entries
// filled again as a project is opened or closed, each end it as Offline
// does, so no "Single Scan" is left to run a pass the selector denies.
TEST_F(ScanFixture, StepModeLeftByCodeEndsItsSinglePasses)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    tag("y", "BOOL");
    mainRungs({"OTE(y)"});
    ScanAndLifecycle run(sim, table, prog);
    auto &[driver, mode, worlds, controller, files, view, aliases, lifecycle] = run;

    const std::pair<const char *, std::function<void()>> leavers[] = {
        {"reset", [&] { lifecycle.ResetProject(); }},
        {"another project opened", [&] { mode.fillEntries(true); }},
        {"project closed", [&] { mode.fillEntries(false); }},
    };
    for (const auto &[what, leave] : leavers) {
        for (const bool passRun : {false, true}) {
            mode.fillEntries(true);
            mode.click(ControllerMode::StepMode);
            ASSERT_TRUE(mode.status().singleScanVisible);
            if (passRun) {
                mode.singleScan();
                clock.advance(50);
                ASSERT_FALSE(driver.running());
            }
            leave();
            EXPECT_EQ(mode.selected(), ControllerMode::Offline) << what << passRun;
            EXPECT_FALSE(mode.status().singleScanVisible) << what << passRun;
            EXPECT_FALSE(sim.Scan.SinglePass) << what << passRun;
            EXPECT_FALSE(mode.status().runLight) << what << passRun;
            EXPECT_EQ(mode.status().toolTip, "Offline") << what << passRun;
        }
    }
}

} // namespace
} // namespace varnholt::testing
