// The Module Properties windows as the main window's commands open them:
// the organizer's module nodes and the ladder's module menu open them by
// kind; without their registration the items show disabled and an open
// tells the student that nothing opens one; their world data buttons open
// the world's analysis by kind.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/program/features.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/process/windows/modulewindows/analogwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// The two ways to the page of the digital input module in slot 3.
struct ModuleWay {
    const char *label;
    std::function<bool(frmVarnholt &)> available;
    std::function<void(frmVarnholt &, Simulator &)> open;
};

const std::vector<ModuleWay> &moduleWays()
{
    static const std::vector<ModuleWay> ways{
        {"organizer's Properties",
         [](frmVarnholt &window) { return window.organizerHooks().available(OrgCommand::ModuleWindow); },
         [](frmVarnholt &window, Simulator &) {
             OrgRequest request;
             request.cmd = OrgCommand::ModuleProps;
             request.slot = 3;
             window.organizerHooks().show(request);
         }},
        {"ladder's module menu",
         [](frmVarnholt &window) { return window.ladderHooks()->available(editor::LadderCommand::ModuleProps); },
         [](frmVarnholt &window, Simulator &sim) {
             sim.COTree.IOIndex = 3;
             window.ladderHooks()->run(editor::LadderCommand::ModuleProps, QStringLiteral("frmIB16"));
         }},
    };
    return ways;
}

TEST(ModuleOpenersUnregistered, ItemsShowDisabledAndAnOpenSaysNothingOpensIt)
{
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
    for (const ModuleWay &way : moduleWays()) {
        SCOPED_TRACE(way.label);
        window.mainStatusBar().setStyle(platform::StatusBarStyle::Normal);
        EXPECT_FALSE(way.available(window));
        way.open(window, sim);
        EXPECT_EQ(window.forms().find(QStringLiteral("frmIB16")), nullptr);
        EXPECT_EQ(window.mainStatusBar().style(), platform::StatusBarStyle::Simple);
        EXPECT_EQ(window.mainStatusBar().simpleText(), "No window of this program opens a module's properties.");
    }

    registerFeatures(window);
    EXPECT_TRUE(window.features().refusals().isEmpty());
    window.show();
    for (const ModuleWay &way : moduleWays()) {
        SCOPED_TRACE(way.label);
        EXPECT_TRUE(way.available(window));
        way.open(window, sim);
        QWidget *page = window.forms().find(QStringLiteral("frmIB16"));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->windowTitle(), "Module Properties: Local:3 (5120-IB16 3.1)");
        ASSERT_NE(page->focusWidget(), nullptr);
        EXPECT_EQ(page->focusWidget()->objectName(), "cmdAnalPrOK");
        page->hide();
    }
}

// An analog dialog's world data button opens the world's analysis through
// what the program registered for it; with nothing registered the student
// is told.
TEST(ModuleOpeners, WorldDataButtonsOpenTheAnalysisByKind)
{
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    testsupport::TempFolder dir;
    sim.ProjFilePath = dir.filePath(QStringLiteral("Lab3.V5X"));
    dir.writeFile(QStringLiteral("Lab3.015"), "data");
    frmVarnholt window{sim};
    registerFeatures(window);
    window.show();
    OrgRequest request;
    request.cmd = OrgCommand::ModuleWindow;
    request.slot = 7;
    window.organizerHooks().show(request);
    auto *dialog = dynamic_cast<modulewindows::AnalogModuleWindow *>(window.forms().find(QStringLiteral("frmAnal")));
    ASSERT_NE(dialog, nullptr);

    dialog->worldButtons[7]->click();
    EXPECT_EQ(window.mainStatusBar().simpleText(), "No window of this program opens a world data analysis.");

    QStringList opened;
    window.features().addOpener(openkind::WorldDataAnalysis,
                                [&opened](const OpenRequest &open) { opened << open.name; });
    dialog->worldButtons[7]->click();
    EXPECT_EQ(opened, QStringList{"frmWind"});
}

} // namespace
} // namespace varnholt
