// An Import Configuration window belongs to the project it was opened on:
// opening another project, or closing this one, takes it away with its
// find dialog and with a collision window open over it, so nothing of the
// file read before can be merged into the project that comes next.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/mainmenus.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/program/features.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using importwindow::ImportConfigWindow;

class ImportWindowsProjectChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        registerFeatures(window);
        window.attach(lifecycle);
        window.attach(commands);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
        dialogs.expectOpenFile(inLadders(QStringLiteral("aoi/valve_project.V5X"), QStringLiteral("valve_project.V5X")));
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        dialogs.verifyAllShown();
        ASSERT_EQ(sim.ProjectName, u"valve_project");
        window.resize(1100, 700);
        window.show();
        QApplication::processEvents();
    }
    // A fixture copied into the Ladders folder under name.
    QString inLadders(const QString &fixture, const QString &name)
    {
        QFile file(QStringLiteral(VARNHOLT_FIXTURES "/") + fixture);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fixture.toStdString();
        return tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, file.readAll());
    }
    // File > Import Component > the kind's item, with file chosen.
    ImportConfigWindow *importFromFileMenu(ComponentKind kind, const QString &fixture)
    {
        const QString file = fixture.section(u'/', -1);
        dialogs.expectOpenFile(inLadders(fixture, file));
        const int item = kind == ComponentKind::AddOnInstruction ? menuitem::ImportAOI : menuitem::ImportDataType;
        window.mainMenus().item("menu_FileImp", item)->trigger();
        dialogs.verifyAllShown();
        QApplication::processEvents();
        return window.organizerHooks().importWindows().window(kind);
    }
    static QDialog *findDialogOf(const QString &name)
    {
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible())
                return qobject_cast<QDialog *>(w);
        return nullptr;
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    FileCommands commands{sim, lifecycle, controller, window};
    StartUpOptions options;
};

// Both kinds of window, with their find dialog open, go when File > Open
// brings another project, and when File > Close leaves none.
TEST_F(ImportWindowsProjectChange, AnotherProjectOrNoneTakesTheImportWindowAway)
{
    struct Case {
        const char *what;
        ComponentKind kind;
        const char *fixture;
        const char *findDialog;
        bool close; // File > Close instead of File > Open
    };
    const Case cases[] = {
        {"instruction window, Open", ComponentKind::AddOnInstruction, "l5x/valve_changed.L5X", "frmFindR", false},
        {"data type window, Open", ComponentKind::DataType, "l5x/basictypes.L5X", "frmFindU", false},
        {"instruction window, Close", ComponentKind::AddOnInstruction, "l5x/valve_changed.L5X", "frmFindR", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (sim.ProjectName != u"valve_project") {
            dialogs.expectOpenFile(inLadders(QStringLiteral("aoi/valve_project.V5X"), QStringLiteral("valve_project.V5X")));
            window.fileItem(1)->trigger();
            dialogs.verifyAllShown();
        }
        ImportConfigWindow *import = importFromFileMenu(c.kind, QString::fromLatin1(c.fixture));
        ASSERT_NE(import, nullptr);
        ASSERT_TRUE(import->isVisible());
        ASSERT_NE(import->model(), nullptr);
        auto *find = import->findChild<QPushButton *>(QStringLiteral("cmdFind"));
        ASSERT_NE(find, nullptr);
        QTest::mouseClick(find, Qt::LeftButton);
        ASSERT_NE(findDialogOf(QString::fromLatin1(c.findDialog)), nullptr) << "Find/Replace... opened its dialog";

        if (c.close) {
            window.fileItem(2)->trigger(); // File > Close; nothing changed, nothing asked
            EXPECT_FALSE(sim.ProjectLoaded);
        } else {
            // The find dialog has the keyboard: File > Open from the menu.
            dialogs.expectOpenFile(inLadders(QStringLiteral("projects/minimal.V5X"), QStringLiteral("minimal.V5X")));
            window.fileItem(1)->trigger();
            dialogs.verifyAllShown();
            EXPECT_EQ(sim.ProjectName, u"minimal");
        }
        QApplication::processEvents();
        EXPECT_FALSE(import->isVisible()) << "the window of the project before stays open";
        EXPECT_EQ(import->model(), nullptr);
        EXPECT_EQ(findDialogOf(QString::fromLatin1(c.findDialog)), nullptr);
    }
}

// A project handed over while the instruction's collision window is open
// over the import window: both close, and the collision window's loop
// returns to a window that chooses nothing.
TEST_F(ImportWindowsProjectChange, ACollisionWindowOpenOverTheImportGoesWithIt)
{
    ImportConfigWindow *import = importFromFileMenu(ComponentKind::AddOnInstruction, QStringLiteral("l5x/valve_changed.L5X"));
    ASSERT_NE(import, nullptr);
    ASSERT_NE(import->model(), nullptr);
    auto *collision = import->findChild<QPushButton *>(QStringLiteral("cmdColl"));
    ASSERT_NE(collision, nullptr);
    ASSERT_TRUE(collision->isEnabled()) << "Valve exists in the project and differs";
    bool shown = false;
    dialogs.expectModal(QStringLiteral("frmAColl"), [&](QDialog &window) {
        shown = window.isVisible();
        dialogs.expectOpenFile(inLadders(QStringLiteral("projects/minimal.V5X"), QStringLiteral("minimal.V5X")));
        this->window.fileItem(1)->trigger(); // what the viewer's hand-over runs as well
    });
    QTest::mouseClick(collision, Qt::LeftButton);
    dialogs.verifyAllShown(); // a collision window left open fails here
    EXPECT_TRUE(shown);
    EXPECT_EQ(sim.ProjectName, u"minimal");
    QApplication::processEvents();
    EXPECT_FALSE(import->isVisible());
    EXPECT_EQ(import->model(), nullptr);
    EXPECT_EQ(findDialogOf(QStringLiteral("frmAColl")), nullptr);
}

} // namespace
} // namespace varnholt
