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

TEST_F(ScanFixture, ResetDuringARunWaitsForTheWriteBack)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    tag("y", "BOOL");
    mainRungs({"OTE(y)", "OTE(y)"});
    ScanDriver driver(sim, table);
    ControllerMode mode(sim, driver);
    mode.programToScan = [this](const QString &) { return std::optional<ScanProgram>(prog); };
    WorldsMenu worlds(sim);
    ScanLifecycleController controller(sim, mode, driver, worlds);
    ProjectFilesStandIn files;
    LifecycleView view;
    AliasSetupStandIn aliases{&sim.HoldPTV};
    ProjectLifecycle lifecycle(sim, {files, controller, view, aliases});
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

} // namespace
} // namespace varnholt::testing
