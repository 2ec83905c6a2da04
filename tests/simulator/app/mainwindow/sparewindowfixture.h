// The main window started as the program starts it, with the fixture
// project spare.V5X (an instruction Spare and its Logic routine) opened
// through File > Open's dialog and shown at 1100 x 700.
#pragma once

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/popupmenu.h"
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

#include <gtest/gtest.h>

namespace varnholt::testing {

// Gives each test its own window, simulator and temporary folder, with SetUp running start-up
// first and then answering the open dialog with a private copy of the project.
class SpareProjectWindow : public ::testing::Test {
protected:
    // The dialog's answer is queued before openFromDialog() asks for it. A failed ASSERT leaves
    // SetUp at once, and GoogleTest then skips the test body.
    void SetUp() override
    {
        // Must precede Environment::fromProcess() below, which takes the environment as it stands
        // at that call.
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
        // __FILE__ names this header, whichever test includes it, so three steps up from
        // mainwindow reach tests/fixtures/saving/spare.V5X.
        QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../fixtures/saving/spare.V5X")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        path = tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/spare.V5X"), file.readAll());
        dialogs.expectOpenFile(path);
        lifecycle.openFromDialog();
        window.resize(1100, 700);
        window.show();
        QApplication::processEvents();
    }

    // Declaration order matters: lifecycle is built from sim, files, controller, window and
    // aliases, and destruction runs in reverse.
    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter popups;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
    QString path; // the project's file
};

} // namespace varnholt::testing
