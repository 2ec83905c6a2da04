// The main menus on the main window: built from their tables, the File
// menu's component submenus following the project, I/O Worlds with a world
// that cannot start, and the I/O map laid over the window (or the reason
// it is not).

#include "platform/controls/statusbar.h"
#include "simulator/process/windows/analysiswindow/graphwindow.h"
#include "simulator/process/windows/analysiswindow/graphwindows.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "simulator/app/mainwindow/controllerstatus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

QStringList barCaptions(QMenuBar &bar)
{
    QStringList out;
    for (QAction *action : bar.actions())
        out << action->text();
    return out;
}

TEST(MainMenusWindow, MenuBarAndFileSubmenusFollowTheProject)
{
    Simulator sim;
    frmVarnholt window(sim);
    EXPECT_EQ(barCaptions(*window.menuBar()), QStringList({"&File", "&Edit", "&Search", "&Logic", "&Communications", "&Tools",
                                                          "&I/O Worlds", "I/O &Map", "&Help"}));
    MainMenus &menus = window.mainMenus();
    // The File menu's items 7, 8 and 14 open the component submenus.
    EXPECT_EQ(window.fileItem(7)->menu()->objectName(), "menu_FileNewAO");
    EXPECT_EQ(window.fileItem(8)->menu()->objectName(), "menu_FileImp");
    EXPECT_EQ(window.fileItem(14)->menu()->objectName(), "menuFilePrR");
    EXPECT_EQ(menus.item("menu_FileNewAO", menuitem::NewTag)->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(menus.item("menu_FileNewAO", menuitem::NewTag)->text(), "&Tag...");

    const auto enabled = [&](const char *menu, int index) { return menus.item(menu, index)->isEnabled(); };
    EXPECT_FALSE(enabled("menu_FileNewAO", menuitem::NewProgram));
    EXPECT_TRUE(enabled("menuFilePrR", 8)) << "Valve Graphs is enabled at start";
    EXPECT_FALSE(enabled("menuFilePrR", 2));

    sim.ProjectLoaded = true;
    window.enableProjectCommands();
    for (int index : {menuitem::NewAOI, menuitem::NewEquipmentPhase, menuitem::NewDataType, 3, menuitem::NewModule,
                      menuitem::NewProgram, menuitem::NewRoutine, menuitem::NewStringType, menuitem::NewTag,
                      menuitem::NewTask, menuitem::NewTrend})
        EXPECT_TRUE(enabled("menu_FileNewAO", index)) << index;
    // The graph items print with a project; Routine and Tags are set as
    // the submenu opens over a view; Controller Properties (Ctrl+P) prints;
    // the organizer's other listings are never enabled here. So also on
    // the submenu of a File menu rebuilt while the one it replaces still
    // waits to be deleted.
    const auto printsNow = [](int index) {
        return (index >= menuitem::PrintFirstGraphs && index <= menuitem::PrintLastGraphs)
               || index == menuitem::PrintControllerProperties;
    };
    for (int index = 0; index < int(printMenu().items.size()); ++index)
        EXPECT_EQ(enabled("menuFilePrR", index), printsNow(index)) << index;
    window.showRecentMenu();
    for (int index = 0; index < int(printMenu().items.size()); ++index)
        EXPECT_EQ(window.fileItem(14)->menu()->actions().at(index)->isEnabled(), printsNow(index)) << index;
    // Tools > Import > Component imports data types; its export twin
    // exports the selected component.
    EXPECT_TRUE(enabled("menu_ToolsImp", menuitem::ToolsComponent));
    EXPECT_TRUE(enabled("menu_ToolsExp", menuitem::ToolsComponent));
    // File > Import Component takes instructions, data types and trends.
    EXPECT_TRUE(enabled("menu_FileImp", menuitem::ImportDataType));
    EXPECT_TRUE(enabled("menu_FileImp", menuitem::ImportTrend));
    EXPECT_TRUE(enabled("menu_FileImp", menuitem::ImportAOI));

    // A rebuilt File menu (the recent list changed) keeps its submenus.
    window.showRecentMenu();
    EXPECT_EQ(window.fileItem(7)->menu()->objectName(), "menu_FileNewAO");
    EXPECT_TRUE(menus.item("menu_FileNewAO", menuitem::NewProgram)->isEnabled());
}

// A main window with the graph windows plugged in and a project "Lab1.V5X"
// open in a folder of its own, where a test writes the world's log.
struct GraphsProject {
    GraphsProject()
    {
        window.mainMenus().setGraphWindows(graphs);
        sim.ProjFilePath = folder.filePath(QStringLiteral("Lab1.V5X"));
        sim.ProjectLoaded = true;
        window.enableProjectCommands();
    }
    testsupport::TempFolder folder;
    Simulator sim;
    frmVarnholt window{sim};
    GraphWindows graphs{sim, window.forms(), &window};
};

// The Valve window as its world data button shows it: its Save as PDF (a
// real click) writes one page and says where it went.
TEST(MainMenusWindow, AGraphWindowsSaveAsPdfTellsWhereTheFileWent)
{
    GraphsProject project;
    auto &[folder, sim, window, graphs] = project;
    QByteArray log;
    for (int t = 0; t < 50; ++t)
        log += QStringLiteral("\"Time=%1 Flow=%2 Vol=%3 Posn=5\"\r\n").arg(t).arg(t * 0.1).arg(t * 0.5).toLatin1();
    static_cast<void>(folder.writeFile(QStringLiteral("Lab1.014"), log));
    graphs.show(QStringLiteral("frmValvG"));
    GraphWindow *shown = graphs.find(QStringLiteral("frmValvG"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    ASSERT_NE(shown->cmdPrint(), nullptr);
    ASSERT_NE(shown->cmdSavePdf(), nullptr);
    EXPECT_TRUE(shown->cmdSavePdf()->isVisible());

    const QString pdf = folder.filePath(QStringLiteral("valve.pdf"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectSaveFile(pdf);
    dialogs.expectBox(QStringLiteral("Valve World Analysis"), QStringLiteral("The graphs were saved in %1.").arg(pdf));
    QTest::mouseClick(shown->cmdSavePdf(), Qt::LeftButton);
    dialogs.verifyAllShown();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("/Type /Page"), 2) << "one /Type /Pages and one /Type /Page";
}

// How many pixels of the image have the charts' backdrop colour.
int backdropPixels(const QImage &image)
{
    const QRgb backdrop = qRgb(220, 245, 220);
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            count += (image.pixel(x, y) & 0xFFFFFF) == (backdrop & 0xFFFFFF) ? 1 : 0;
    return count;
}

// Each File > Print graph item, chosen by its key in the open Print
// submenu, prints its world's graphs without showing the window: the
// window is loaded hidden, reads the log and goes on one page (a PDF file
// where no printer is installed). A log line the read skipped is told with
// the print's message, since no caption on the screen tells it.
TEST(MainMenusWindow, EveryGraphItemPrintsItsWindowWithoutShowingIt)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed on this machine";
    struct Case {
        char key;
        const char *digits;
        const char *window;
        const char *caption;
        const char *line;
        bool badLine; // an empty line among the records
    };
    const Case cases[] = {
        {'A', "002", "frmAir", "AirComp World Analysis", "Time=%1 P=%1 RPM=300 CFMin=500 CFMout=400", false},
        {'P', "013", "frmAirPD", "AirComp World Analysis", "Time=%1 P=%1 RPM=300 CFMin=500 CFMout=400", true},
        {'B', "011", "frmBatch", "Batch World Analysis", "Time=%1 Temp=%1 Heat=5 Depth=600 Yellow=250 Blue=350", false},
        {'H', "012", "frmBatch2", "Batch2 World Analysis", "Time=%1 Temp=%1 Heat=5 Depth=600 Yellow=250 Blue=350",
         false},
        {'G', "003", "frmDual", "compressorpair World Analysis",
         "Time=%1 P=%1 RPM1=300 RPM2=0 CFMin1=500 CFMin2=0 CFMout=400", true},
        {'S', "005", "frmSilo", "Silo World Analysis", "Time=%1 BoxWeight=%1 AccWeight=%1 Flow=1", false},
        {'V', "014", "frmValvG", "Valve World Analysis", "\"Time=%1 Flow=0.5 Vol=%1 Posn=3\"", false},
        {'W', "015", "frmWind", "Wind World Analysis", "Time=%1 Pout=45 RPM=300 Pitch=7", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        GraphsProject project;
        auto &[folder, sim, window, graphs] = project;
        window.show();
        QByteArray log;
        for (int t = 0; t < 20; ++t) {
            log += QString::fromLatin1(c.line).arg(t).toLatin1() + "\r\n";
            if (c.badLine && t == 9)
                log += "\r\n";
        }
        static_cast<void>(folder.writeFile(QStringLiteral("Lab1.") + QLatin1String(c.digits), log));

        const QString pdf = folder.filePath(QStringLiteral("graphs.pdf"));
        QString told = QStringLiteral("The graphs were saved in %1.").arg(pdf);
        if (c.badLine)
            told += QStringLiteral("\n1 line of the log could not be read and is not in the graphs.");
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectSaveFile(pdf);
        dialogs.expectBox(QLatin1String(c.caption), told);
        QMenu *print = window.mainMenus().menu(QStringLiteral("menuFilePrR"));
        ASSERT_NE(print, nullptr);
        print->popup(window.geometry().center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(print));
        QTest::keyClick(print, c.key);
        dialogs.verifyAllShown();
        GraphWindow *printed = graphs.find(QLatin1String(c.window));
        ASSERT_NE(printed, nullptr) << "the window was not loaded for the print";
        EXPECT_FALSE(printed->isVisible()) << "the print showed the window";
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "nothing was printed";
        EXPECT_EQ(file.readAll().count("/Type /Page"), 2) << "one /Type /Pages and one /Type /Page";
        // What went on the page: the hidden window's three charts, drawn.
        EXPECT_EQ(printed->model().reader().rows().size(), 20u);
        EXPECT_GT(backdropPixels(printed->grab().toImage()), 1000) << "the charts were not drawn";
    }
}

// A graph window on the screen is printed as it stands and stays there; its
// caption tells what the read skipped, so the message does not repeat it.
TEST(MainMenusWindow, AGraphItemPrintsAnOpenWindowAsItStands)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed on this machine";
    GraphsProject project;
    auto &[folder, sim, window, graphs] = project;
    window.show();
    static_cast<void>(folder.writeFile(QStringLiteral("Lab1.003"),
                                       "Time=0 P=1 RPM1=300 RPM2=0 CFMin1=500 CFMin2=0 CFMout=400\r\n\r\n"
                                       "Time=1 P=2 RPM1=300 RPM2=0 CFMin1=500 CFMin2=0 CFMout=400\r\n"));
    graphs.show(QStringLiteral("frmDual"));
    GraphWindow *shown = graphs.find(QStringLiteral("frmDual"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_EQ(shown->windowTitle(), u"compressorpair World Analysis - 1 line of the log could not be read");

    const QString pdf = folder.filePath(QStringLiteral("dual.pdf"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectSaveFile(pdf);
    dialogs.expectBox(QStringLiteral("compressorpair World Analysis"),
                      QStringLiteral("The graphs were saved in %1.").arg(pdf));
    QMenu *print = window.mainMenus().menu(QStringLiteral("menuFilePrR"));
    ASSERT_NE(print, nullptr);
    print->popup(window.geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(print));
    QTest::keyClick(print, 'G');
    dialogs.verifyAllShown();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(graphs.find(QStringLiteral("frmDual")), shown) << "the open window was printed, not another";
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(MainMenusWindow, AWorldThatCannotStartIsNamedAndLeftUnticked)
{
    testsupport::TempFolder folder;
    Simulator sim;
    frmVarnholt window(sim);
    WorldsMenu worlds(sim);
    worlds.programFolder = folder.path();
    worlds.runtimeFolder = folder.path();
    window.mainMenus().setWorlds(worlds);
    QAction *elevator = window.mainMenus().item("mnu_IO", 8);
    ASSERT_NE(elevator, nullptr);
    EXPECT_EQ(elevator->text(), "E&levator");

    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining("Varnholt", "The world \"Elevator\" could not be started");
    elevator->trigger();
    dialogs.verifyAllShown();
    EXPECT_FALSE(elevator->isChecked());
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);

    // The I/O rack panel starts: its item carries the tick.
    QAction *rack = window.mainMenus().item("mnu_IO", 0);
    rack->trigger();
    EXPECT_TRUE(rack->isChecked());
    EXPECT_FALSE(elevator->isChecked());
    EXPECT_EQ(sim.Scan.CurrentWorld, 1);
    rack->trigger();
    EXPECT_FALSE(rack->isChecked());
}

// The status panel's I/O lamp is the I/O rack's: lit while the rack is the
// world selected, out when it is switched off and for the valve panel or a
// world program, even one started while the rack was on. Each step is the
// student's key in the opened I/O Worlds menu.
TEST(MainMenusWindow, TheIOLampIsLitOnlyWhileTheIORackIsSelected)
{
    testsupport::TempFolder folder;
    testsupport::TestWordPrefix words;
    Simulator sim;
    sim.Words.setPrefix(words.prefix());
    {
        testsupport::ScriptedDialogs quiet;
        sim.Words.OpenIOMaps();
    }
    frmVarnholt window(sim);
    window.resize(1200, 800);
    window.show();
    WorldsMenu worlds(sim);
    worlds.programFolder = folder.path();
    worlds.runtimeFolder = folder.path();
    // The bottle line is a script that ends at once; the elevator is missing.
    const QString bottle = folder.writeFile(QStringLiteral("Bottle"), QByteArray("#!/bin/sh\nexit 0\n"));
    ASSERT_TRUE(QFile::setPermissions(bottle, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    window.mainMenus().setWorlds(worlds);

    auto *ioLamp = window.statusPanel().findChild<QLabel *>(QStringLiteral("lblIOLED"));
    ASSERT_NE(ioLamp, nullptr);
    QLabel &lamp = *ioLamp;
    const QRgb green = qRgb(0, 255, 0);
    const QRgb unlit = window.statusPanel().palette().color(QPalette::Dark).rgb();
    const auto shown = [&lamp] {
        return lamp.grab().toImage().pixel(lamp.width() / 2, lamp.height() / 2);
    };
    const auto choose = [&window](char key) {
        QMenu *io = window.mainMenus().menu(QStringLiteral("mnu_IO"));
        ASSERT_NE(io, nullptr);
        io->popup(window.geometry().center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(io));
        QTest::keyClick(io, key);
        QApplication::processEvents();
    };
    EXPECT_EQ(shown(), unlit) << "lit with nothing running";

    const struct {
        const char *step;
        char key;
        int world;
        bool lit;
    } steps[] = {
        {"I/O Rack on", 'R', 1, true},          {"I/O Rack off", 'R', 0, false},
        {"Valve on", 'V', 14, false},           {"Valve off", 'V', 0, false},
        {"I/O Rack on again", 'R', 1, true},    {"Bottle Line over the rack", 'O', 10, false},
        {"Bottle Line off", 'O', 0, false},     {"I/O Rack on once more", 'R', 1, true},
    };
    for (const auto &c : steps) {
        SCOPED_TRACE(c.step);
        choose(c.key);
        EXPECT_EQ(sim.Scan.CurrentWorld, c.world);
        EXPECT_EQ(shown(), c.lit ? green : unlit);
    }

    // A world that cannot start leaves the lamp out, whatever ran before it.
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining("Varnholt", "The world \"Elevator\" could not be started");
        choose('L');
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(shown(), unlit);

    // A running world its student closes (9999 in VarnholtZZ) leaves it out.
    choose('O');
    ASSERT_EQ(sim.Scan.CurrentWorld, 10);
    sim.Words.writeInt(shared::WordId::ZZ, 9999);
    EXPECT_TRUE(worlds.noticeWorldClosed());
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(shown(), unlit);

    // The panel's close box: the lamp goes out, world 1 stays selected.
    choose('R');
    ASSERT_EQ(shown(), green);
    worlds.IOPanelClosed();
    EXPECT_EQ(shown(), unlit);
    EXPECT_EQ(sim.Scan.CurrentWorld, 1);

    // Switched off for a project change, from a lit lamp (I/O Rack lost its
    // tick with the close box, so one choice starts it again).
    choose('R');
    ASSERT_EQ(shown(), green);
    worlds.CloseWorlds();
    EXPECT_EQ(shown(), unlit);
    sim.Words.closeAll();
}

TEST(MainMenusWindow, IOMapOverTheWindowToggledAndHiddenByAClick)
{
    Simulator sim;
    frmVarnholt window(sim);
    window.resize(1200, 800);
    window.show();
    MainMenus &menus = window.mainMenus();
    QLabel &map = menus.picIOMap();

    // No world, or the I/O Rack: no sheet, and the status line says why.
    platform::StatusBar &bar = window.mainStatusBar();
    const struct {
        int world;
        const char *told;
    } missing[] = {
        {0, "No world is running: start one from the I/O Worlds menu to see its I/O map."},
        {1, "The I/O Rack has no I/O map: its window shows every point of the rack."},
    };
    for (const auto &c : missing) {
        bar.setStyle(platform::StatusBarStyle::Normal);
        sim.Scan.CurrentWorld = c.world;
        menus.ioMapItem()->trigger();
        EXPECT_FALSE(map.isVisible()) << c.world;
        EXPECT_EQ(bar.style(), platform::StatusBarStyle::Simple) << c.world;
        EXPECT_EQ(bar.simpleText(), c.told) << c.world;
    }

    // Starting or stopping a world takes the reason away.
    menus.hideIOMap();
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal);
    menus.ioMapItem()->trigger();
    sim.Scan.CurrentWorld = 9;
    menus.ioMapItem()->trigger();
    ASSERT_TRUE(map.isVisible());
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal) << "the reason goes once a map shows";
    EXPECT_EQ(map.size(), QSize(788, 522));
    // 296 by 144 pixels into the client area, whose positions count the
    // toolbar band (28 pixels) above the panes' holder, as every pane's do.
    EXPECT_EQ(map.parentWidget(), window.centralWidget());
    EXPECT_EQ(map.pos(), QPoint(296, 144 - 28));
    const QString path = QDir::current().filePath(QStringLiteral("mainwindow-iomap-elevator.png"));
    ASSERT_TRUE(window.grab().save(path)) << path.toStdString();

    menus.ioMapItem()->trigger();
    EXPECT_FALSE(map.isVisible());
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal) << "hiding the map tells nothing";

    // The Bottle Line's sheet (853 pixels wide) in a window 1024 wide: shown
    // smaller, whole, its right edge inside the window.
    window.resize(1024, 740);
    QApplication::processEvents();
    sim.Scan.CurrentWorld = 10;
    menus.ioMapItem()->trigger();
    ASSERT_TRUE(map.isVisible());
    EXPECT_EQ(map.pos(), QPoint(296, 144 - 28));
    EXPECT_LE(map.geometry().right(), window.centralWidget()->width() - 1);
    EXPECT_LE(map.geometry().bottom(), window.centralWidget()->height() - 1);
    EXPECT_NEAR(double(map.width()) / map.height(), 853.0 / 555.0, 0.01);
    const QString bottle = QDir::current().filePath(QStringLiteral("mainwindow-iomap-bottle-1024.png"));
    ASSERT_TRUE(window.grab().save(bottle)) << bottle.toStdString();
    menus.ioMapItem()->trigger();
    window.resize(1200, 800);
    QApplication::processEvents();
    sim.Scan.CurrentWorld = 9;

    menus.ioMapItem()->trigger();
    ASSERT_TRUE(map.isVisible());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), map.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), map.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &press);
    QApplication::sendEvent(&map, &release);
    EXPECT_FALSE(map.isVisible());
    EXPECT_FALSE(menus.ioMap().visible());
}

TEST(MainMenusWindow, HelpAndLogicItemsRouteFromTheMenuBar)
{
    Simulator sim;
    frmVarnholt window(sim);
    testsupport::ScriptedDialogs dialogs;
    window.mainMenus().item("mnu_Help", 2)->trigger();
    window.mainMenus().item("mnu_Help", 4)->trigger();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, "relnote.chm");
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/RELNOTE/HASHX_00000000.htm");
    EXPECT_EQ(dialogs.documentRequests(), QStringList({"VarnholtUserGuide.pdf"}));

    // Produced Tags opens its window only with a project.
    window.mainMenus().item("mnu_Logic", menuitem::LogicProducedTags)->trigger();
    EXPECT_EQ(window.forms().find(QStringLiteral("frmProdTags")), nullptr);
    sim.ProjectLoaded = true;
    window.mainMenus().item("mnu_Logic", menuitem::LogicProducedTags)->trigger();
    EXPECT_NE(window.forms().find(QStringLiteral("frmProdTags")), nullptr);
}

TEST(MainMenusWindow, AFeaturesItemShowsAtItsPlaceAndRunsItsCommand)
{
    Simulator sim;
    frmVarnholt window(sim);
    MainMenus &menus = window.mainMenus();
    FeatureRegistry &registry = window.featureContext().registry;
    int runs = 0;
    bool allowed = false;
    registry.addCommand({"trends", [&runs] { ++runs; }, [&allowed] { return allowed; }});
    registry.addMenuItem({"mnu_Tools", "mnu_Tools:Options", "T&rends...", "Ctrl+Shift+R", "trends"});
    EXPECT_TRUE(window.features().refusals().isEmpty()) << window.features().refusals().join('\n').toStdString();

    QMenu *tools = menus.menu("mnu_Tools");
    ASSERT_NE(tools, nullptr);
    const QList<QAction *> actions = tools->actions();
    ASSERT_GT(actions.size(), 2);
    EXPECT_EQ(actions[0], menus.item("mnu_Tools", menuitem::ToolsOptions));
    QAction *trends = actions[1];
    EXPECT_EQ(trends->text(), "T&rends...");
    EXPECT_EQ(trends->shortcut(), QKeySequence("Ctrl+Shift+R"));
    // The table's items keep their indexes.
    EXPECT_EQ(menus.item("mnu_Tools", menuitem::ToolsLanguages)->text(), "Documentation &Languages...");

    emit tools->aboutToShow();
    EXPECT_FALSE(trends->isEnabled()) << "the command says it cannot run";
    allowed = true;
    emit tools->aboutToShow();
    EXPECT_TRUE(trends->isEnabled());
    trends->trigger();
    EXPECT_EQ(runs, 1);

    // A command registered under a table item's id runs instead of the menu's own.
    int options = 0;
    registry.addCommand({"mnu_Tools:Options", [&options] { ++options; }, {}});
    menus.item("mnu_Tools", menuitem::ToolsOptions)->trigger();
    EXPECT_EQ(options, 1);

    // A File submenu built again keeps a feature's item in its place.
    registry.addCommand({"new thing", [&runs] { runs += 10; }, {}});
    registry.addMenuItem({"menu_FileNewAO", "menu_FileNewAO:Data Type", "&Thing...", QString(), "new thing"});
    window.showRecentMenu();
    QMenu *newComponent = menus.menu("menu_FileNewAO");
    ASSERT_NE(newComponent, nullptr);
    EXPECT_EQ(newComponent->actions().at(menuitem::NewDataType + 1)->text(), "&Thing...");
    newComponent->actions().at(menuitem::NewDataType + 1)->trigger();
    EXPECT_EQ(runs, 11);
}

} // namespace
} // namespace varnholt
