#pragma once
// The main window after a real start-up with the delay-on plant opened from
// the Open dialog: three stations calling an instruction of their own, its
// InOut parameters bound to the controller tags Level1/Parts1 and
// Level2/Parts2, MainRoutine on view, the tag database filled and the Edit
// Tags view docked as the program docks it.

#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/program/features.h"
#include "simulator/editing/windows/edittags/etwindow.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace varnholt::testing {

class PlantWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerFeatures(window);
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
        et = std::make_unique<EditTagsWindow>(sim);
        etPane = std::make_unique<EditTagsPane>(*et);
        window.setEditTagsView(etPane.get());
        window.fv().setEditTagsGrid(et->tagGrid);
        QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../fixtures/aoi/delayon_plant.V5X")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        dialogs.expectOpenFile(
            tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/delayon_plant.V5X"), file.readAll()));
        lifecycle.openFromDialog();
        window.resize(1100, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
    }
    void TearDown() override { window.setEditTagsView(nullptr); }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
    std::unique_ptr<EditTagsWindow> et;
    std::unique_ptr<EditTagsPane> etPane;
};

} // namespace varnholt::testing
