// The main window joined to the real project files, the real scan behind
// the mode selector and File's commands, as main() joins them, on a fresh
// application data folder and tag database. A test starts the program
// (runStartUp with options) when it has set up what the start-up reads.
#pragma once

#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/modeselector/modeselectorbinding.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <gtest/gtest.h>

namespace varnholt::testing {

class ScanningProgramWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        window.attach(commands);
        window.attach(controller);
        driver.onFinished = [this] {
            lifecycle.runDeferred();
            window.features().scanStateChanged();
        };
        // What follows the scan is told of every change of mode.
        mode.changed = [this, before = std::move(mode.changed)] {
            if (before)
                before();
            window.features().scanStateChanged();
        };
        window.statusPanel().modeEntries = [this](bool projectOpen) { mode.fillEntries(projectOpen); };
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        tagDatabase = acquireTagDatabase(options.tagDatabaseFolder);
        options.instance = &tagDatabase;
    }
    void TearDown() override
    {
        window.statusPanel().modeEntries = nullptr;
        mode.goOffline();
        EXPECT_TRUE(testsupport::waitUntil("the scan has stopped", [this] { return !driver.running(); }));
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    InstructionTable table = makeInstructionTable();
    ScanDriver driver{sim, table};
    ControllerMode mode{sim, driver};
    WorldsMenu worlds{sim};
    ScanLifecycleController controller{sim, mode, driver, worlds};
    // The status panel shows the mode, as the program binds it.
    ModeSelectorBinding binding{mode,
                                {window.statusPanel().modeSelector(), window.statusPanel().controllerPicture(),
                                 window.statusPanel().runLight(), window.statusPanel().singleScanButton()}};
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    FileCommands commands{sim, lifecycle, controller, window};
    platform::ipc::InstanceGuard tagDatabase;
    StartUpOptions options;
};

} // namespace varnholt::testing
