// The panel in the program's wiring: a project opened with the real
// project reader brings its panel state file, starts the world it names
// and pushes the panel into the tags; Save writes the file back; the
// activation asks the window registry without creating windows; the mode
// selector and the forces push and repaint the panel.

#include "fakepaneltags.h"
#include "panelpicture.h"
#include "tests/support/sourcefile.h"

#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/process/iopanel/panelproject.h"
#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"
#include "simulator/process/windows/iopanelwindow/iopanelwiring.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/panelfilesaver.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/ioforces.h"
#include "tests/support/childprocess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/popupmenu.h"
#include "platform/gfx/surfaceview.h"
#include "platform/forms/formregistry.h"
#include "platform/ipc/sharedword.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <iostream>

namespace varnholt {
namespace {

QByteArray projectFixture(const QString &relative)
{
    QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/projects/") + relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class NoMenuView : public FileMenuView {
public:
    void setViewerTimer(bool) override {}
    void showNoProject() override {}
    void quitProgram() override {}
    void showNewController() override {}
};

// The program's panel wiring around the real lifecycle and project files.
class ProjectPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        sim.Words.openAtStartUp();
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ASSERT_TRUE(findWorkingFolder(sim, platform::paths::Environment::fromProcess()));
        connectIOPanelToWorlds(host, worlds);
        connectIOPanelToScan(panel, driver, sim);
        project.views = panelActivationViews(forms, sim, {[this] { return tagViewShown; }, [this] { return crossRefLoaded; }});
        connectIOPanelToProject(project, host, controller, worlds, mode);
        sim.ForceViews = &forceViews;
        fileCommands.setPanelFile(saver);
    }
    void TearDown() override { sim.ForceViews = nullptr; }

    QString writeLadder(const QString &name, const QByteArray &bytes)
    {
        return tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, bytes);
    }
    std::string readWordInChild(const char *name)
    {
        const std::string prefix = words.prefix();
        return testsupport::runInChild([&] {
                   return std::to_string(platform::ipc::SharedWord::open(prefix, name, 4).load32());
               }).value_or("child failed");
    }

    platform::VirtualClock clock{1000};
    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    QWidget owner;
    platform::FormRegistry forms;
    InstructionTable table = makeInstructionTable();
    ScanDriver driver{sim, table};
    ControllerMode mode{sim, driver};
    WorldsMenu worlds{sim};
    ScanLifecycleController controller{sim, mode, driver, worlds};
    ProjectFilesXml files{sim};
    LifecycleView view;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, view, aliases}};
    EnginePanelTags tags{sim};
    IOPanel panel{sim.IOPanel, sim.Analog, tags};
    IOPanelHost host{panel, &owner};
    PanelProject project{sim, panel};
    IOPanelForceViews forceViews{host, project};
    NoMenuView menuView;
    FileCommands fileCommands{sim, lifecycle, controller, menuView};
    PanelFileSaver saver{project};
    bool tagViewShown = false;
    bool crossRefLoaded = false;
};

TEST_F(ProjectPanel, OpeningAProjectBringsItsPanelAndWorldAndSaveWritesTheFileBack)
{
    PanelFileData saved = defaultPanelFile();
    saved.World = 1;
    saved.Devices1[3] = InputDevice::IONOTSDN; // two switches on
    saved.Devices3[0] = InputDevice::IONOTSDN;
    saved.Devices1[5] = InputDevice::IONCPB;
    saved.Digits = {4, 3, 2, 1};
    saved.Sliders = {57, 0, 20, 0};
    saved.Inputs[2].IOType = kOhms;
    saved.Inputs[2].RangeIndex = 2;
    saved.Outputs[1].IOType = kAmps;
    saved.Lamps[0] = LampColor::LEDRD01;
    const QByteArray bytes = renderPanelFile(saved);
    writeLadder(QStringLiteral("Lab.IO"), bytes);
    const QString path = writeLadder(QStringLiteral("Lab.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_FALSE(path.isEmpty());

    sim.Lifecycle.PathToOpen = path; // as the Open dialog hands it over
    ASSERT_TRUE(lifecycle.OpenProject());
    ASSERT_TRUE(host.windowMade());
    EXPECT_TRUE(host.window().isVisible());
    EXPECT_EQ(sim.Scan.CurrentWorld, 1);
    EXPECT_EQ(readWordInChild("VarnholtZZ"), "2");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&host.window()));

    // the input tags agree with what the panel shows
    EXPECT_EQ(sim.IO.InputWords[1], 8 + 32);
    EXPECT_EQ(sim.IO.InputWords[3], 1);
    EXPECT_EQ(sim.IO.InputWords[5], 0x1234);
    EXPECT_FLOAT_EQ(sim.IO.InputChannels[0], 5.7f);
    EXPECT_FLOAT_EQ(sim.IO.InputChannels[2], 2.0f);
    EXPECT_FALSE(sim.GoingOnline);

    // Save writes the file back byte for byte.
    QFile::remove(tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Lab.IO")));
    ASSERT_TRUE(fileCommands.Save());
    EXPECT_EQ(tmp.readFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Lab.IO")), bytes);

    const QString shot = QDir::current().absoluteFilePath(QStringLiteral("iopanel_project.png"));
    ASSERT_TRUE(host.window().grab().save(shot));
    std::cout << "screenshot: " << shot.toStdString() << std::endl;
}

// The close box hides the panel and takes the check mark off I/O Rack; the
// world stays 1 (and VarnholtZZ 2), so the save keeps it and the project
// opens with its panel again; the I/O Rack item shows the panel again.
TEST_F(ProjectPanel, TheCloseBoxHidesThePanelAndKeepsWorldOneWithTheProject)
{
    PanelFileData saved = defaultPanelFile();
    saved.World = 1;
    writeLadder(QStringLiteral("Lab.IO"), renderPanelFile(saved));
    sim.Lifecycle.PathToOpen = writeLadder(QStringLiteral("Lab.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(lifecycle.OpenProject());
    ASSERT_TRUE(host.windowMade());
    ASSERT_TRUE(host.window().isVisible());
    ASSERT_TRUE(worlds.checks()[0]);

    // The close box, as the desktop sends it.
    QWindow *handle = host.window().windowHandle();
    ASSERT_NE(handle, nullptr);
    handle->close();
    QApplication::processEvents();
    EXPECT_FALSE(host.window().isVisible());
    EXPECT_FALSE(worlds.checks()[0]) << "I/O Rack kept its check mark";
    EXPECT_FALSE(worlds.ioIndicator());
    EXPECT_EQ(sim.Scan.CurrentWorld, 1);
    EXPECT_EQ(readWordInChild("VarnholtZZ"), "2");

    ASSERT_TRUE(fileCommands.Save());
    const ParsedPanelFile read =
        parsePanelFile(tmp.readFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Lab.IO")), defaultPanelFile());
    EXPECT_EQ(read.file.World, 1) << "the saved project lost its panel";

    worlds.mnuIOClick(0);
    EXPECT_TRUE(host.window().isVisible());
    EXPECT_TRUE(worlds.checks()[0]);
    EXPECT_EQ(sim.Scan.CurrentWorld, 1);
}

ssize_t failingWrite(int, const void *, size_t)
{
    errno = EIO;
    return -1;
}

TEST_F(ProjectPanel, ASaveWhosePanelFileFailsTellsTheStudent)
{
    const QString path = writeLadder(QStringLiteral("Lab.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    platform::paths::FileOps ops = platform::paths::systemFileOps();
    ops.write = failingWrite;
    project.fileOps = &ops;
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("The I/O panel settings could not be saved"));
    fileCommands.Save();
    const QString copy = tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Copy.V5X"));
    dialogs.expectSaveFile(copy);
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("The I/O panel settings could not be saved"));
    fileCommands.SaveAs();
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Copy.IO"))));

    // the I/O Worlds menu with a named project says so too
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("The I/O panel settings could not be saved"));
    worlds.mnuIOClick(0);
    dialogs.verifyAllShown();
}

// A project opened without its panel file takes the panel's defaults and
// writes none, with nothing to tell; the save writes the file.
TEST_F(ProjectPanel, AProjectOpenedWithoutItsPanelFileGetsItAtTheSave)
{
    QStringList told;
    host.statusMessage = [&told](const QString &text) { told << text; };
    const QString ladders = QStringLiteral("AppData/Brenmark/Varnholt/Ladders/");
    const QString path = writeLadder(QStringLiteral("Lab.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    const QStringList panelFiles{QStringLiteral("*.IO"), QStringLiteral("*.io")};
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    EXPECT_EQ(QDir(tmp.filePath(ladders)).entryList(panelFiles, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(sim.IOPanel.InputDevices1, defaultPanelFile().Devices1);
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();

    ASSERT_TRUE(fileCommands.Save());
    EXPECT_EQ(tmp.readFile(ladders + QStringLiteral("Lab.IO")), renderPanelFile(defaultPanelFile()));
    dialogs.verifyAllShown();
}

// The world of the project given up stops when another project is opened,
// also one that names no world: its bit leaves VarnholtZZ, so its program
// ends itself, and no world keeps feeding inputs to the new ladder.
TEST_F(ProjectPanel, OpeningAnotherProjectStopsTheWorldOfTheOneBefore)
{
    constexpr int kBottleLine = 10, kBottleItem = 5;
    sim.Scan.CurrentWorld = kBottleLine; // as the Bottle Line item leaves it running
    sim.Words.writeInt(shared::WordId::ZZ, std::int32_t(1) << kBottleLine);
    worlds.CheckIOMenuItem(kBottleItem);
    ASSERT_EQ(readWordInChild("VarnholtZZ"), "1024");

    sim.Lifecycle.PathToOpen = writeLadder(QStringLiteral("Plant.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(lifecycle.OpenProject()); // no panel file: the defaults, no world
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(readWordInChild("VarnholtZZ"), "0") << "the Bottle Line world goes on running";
    EXPECT_FALSE(worlds.checks()[kBottleItem]);
    dialogs.verifyAllShown();
}

// A New Controller's panel shown while a tag view is up (its activation
// then does nothing): the signal-type pictures show the channels' own types,
// all Volts, not the chassis picture's. Types chosen on the panel's menu are
// saved in the panel file and come back, pictures and all, when the project
// is opened again.
TEST_F(ProjectPanel, ANewProjectsSignalTypesShowAsTheyAreAndComeBackAfterTheSave)
{
    const struct {
        bool output;
        int channel;
        int menuItem; // 0 Volts, 1 Amps, 2 Ohms, 3 degrees F
    } choices[] = {{true, 1, 1}, {false, 2, 2}, {false, 3, 3}, {true, 3, 2}};
    const std::array<std::int16_t, 4> inputTypes{kVolts, kVolts, kOhms, kDegreesF};
    const std::array<std::int16_t, 4> outputTypes{kVolts, kAmps, kVolts, kOhms};
    const int inputTop[4] = {118, 233, 349, 462};
    const int inputUnitTop[4] = {49, 165, 281, 397};
    const int outputTop[4] = {35, 143, 263, 372};
    const int outputUnitTop[4] = {97, 204, 324, 434};
    const auto stem = [](int type) {
        switch (type) {
        case kAmps:
            return QStringLiteral("AMPPIC");
        case kOhms:
            return QStringLiteral("OHMPIC");
        case kDegreesF:
            return QStringLiteral("TEMPPIC");
        default:
            return QStringLiteral("VOLTPIC");
        }
    };
    const auto expectPictures = [&](const std::array<std::int16_t, 4> &in, const std::array<std::int16_t, 4> &out) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c);
            platform::Surface &surface = panel.surface();
            EXPECT_TRUE(paneltest::shows(surface, stem(in[c]) + QLatin1Char('1'), 555, inputTop[c]));
            EXPECT_TRUE(paneltest::shows(surface, stem(in[c]) + QLatin1Char('2'), 650, inputUnitTop[c]));
            EXPECT_TRUE(paneltest::shows(surface, stem(out[c]) + QLatin1Char('4'), 687, outputTop[c]));
            EXPECT_TRUE(paneltest::shows(surface, stem(out[c]) + QLatin1Char('3'), 790, outputUnitTop[c]));
        }
    };

    tagViewShown = true; // the Monitor Tags view is up: the activation does nothing
    const QString ladders = tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders"));
    QString folder = ladders;
    // what OK of the New Controller dialog does
    ASSERT_TRUE(lifecycle.FileNewLines(folder, QStringLiteral("Fresh")));
    lifecycle.SetProjName(QStringLiteral("Fresh"));
    controller.LoadIO();
    worlds.mnuIOClick(0); // I/O Worlds > I/O Rack
    ASSERT_TRUE(host.windowMade());
    ASSERT_TRUE(host.window().isVisible());
    QApplication::processEvents();
    const std::array<std::int16_t, 4> volts{kVolts, kVolts, kVolts, kVolts};
    for (const AnalogChannel &ch : sim.Analog.Inputs.Ch)
        EXPECT_EQ(ch.IOType, kVolts);
    for (const AnalogChannel &ch : sim.Analog.Outputs.Ch)
        EXPECT_EQ(ch.IOType, kVolts);
    {
        SCOPED_TRACE("the new project");
        expectPictures(volts, volts);
    }

    // The types chosen with right clicks on the panel's symbol pictures.
    host.window().resize(IOPanelWindow::kWindowSize); // the panel's own size
    auto *view = host.window().findChild<platform::SurfaceView *>(QStringLiteral("picIO"));
    ASSERT_NE(view, nullptr);
    for (const auto &choice : choices) {
        platform::ScriptedPopupPresenter presenter;
        presenter.choose(choice.menuItem);
        const QPoint at(choice.output ? 730 : 600, (choice.output ? outputTop : inputTop)[choice.channel] + 20);
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
    }
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(sim.Analog.Inputs.Ch[std::size_t(c)].IOType, inputTypes[std::size_t(c)]) << c;
        EXPECT_EQ(sim.Analog.Outputs.Ch[std::size_t(c)].IOType, outputTypes[std::size_t(c)]) << c;
    }

    ASSERT_TRUE(fileCommands.Save());
    const QByteArray saved = tmp.readFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Fresh.IO"));
    const QList<QByteArray> lines = saved.split('\n');
    ASSERT_GE(lines.size(), kPanelFileLines);
    QStringList typeLines;
    for (int line = 130; line <= 137; ++line)
        typeLines << QString::fromLatin1(lines[line - 1]).trimmed();
    EXPECT_EQ(typeLines, QStringList({"1", "1", "3", "4", "1", "2", "1", "3"}));

    // Another project in between, then the new one again.
    sim.Lifecycle.PathToOpen = writeLadder(QStringLiteral("Other.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(lifecycle.OpenProject());
    for (const AnalogChannel &ch : sim.Analog.Outputs.Ch)
        EXPECT_EQ(ch.IOType, kVolts);
    {
        SCOPED_TRACE("another project");
        expectPictures(volts, volts);
    }
    sim.Lifecycle.PathToOpen = ladders + QStringLiteral("/Fresh.V5X");
    ASSERT_TRUE(lifecycle.OpenProject());
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(sim.Analog.Inputs.Ch[std::size_t(c)].IOType, inputTypes[std::size_t(c)]) << c;
        EXPECT_EQ(sim.Analog.Outputs.Ch[std::size_t(c)].IOType, outputTypes[std::size_t(c)]) << c;
    }
    ASSERT_TRUE(host.window().isVisible()) << "the project keeps world 1";
    SCOPED_TRACE("the project opened again");
    expectPictures(inputTypes, outputTypes);
}

TEST_F(ProjectPanel, ActivationAsksTheRegistryWithoutCreatingWindows)
{
    host.showIOPanel(true);
    const QStringList before = forms.loadedNames();
    sim.IOPanel.InputDevices1[0] = InputDevice::IONCPB;
    sim.IO.InputWords[1] = 0;
    EXPECT_TRUE(project.Activate());
    EXPECT_EQ(sim.IO.InputWords[1], 1);
    EXPECT_EQ(forms.loadedNames(), before); // nothing asked about was made

    // A tag view shown over the work area, or the cross reference pane
    // loaded there, suppresses the activation: no input is written.
    for (bool *suppressing : {&tagViewShown, &crossRefLoaded}) {
        *suppressing = true;
        sim.IO.InputWords[1] = 0;
        EXPECT_FALSE(project.Activate());
        EXPECT_EQ(sim.IO.InputWords[1], 0);
        *suppressing = false;
    }

    // a loaded cross reference pane, even hidden, suppresses the activation
    QWidget &cross = forms.form(QStringLiteral("frmCrossRef"), [] { return std::make_unique<QWidget>(); });
    EXPECT_FALSE(cross.isVisible());
    sim.IO.InputWords[1] = 0;
    EXPECT_FALSE(project.Activate());
    EXPECT_EQ(sim.IO.InputWords[1], 0);
}

TEST_F(ProjectPanel, OnlineSingleScanAndTheForcesPushAndRepaintTheShownPanel)
{
    const QString path = writeLadder(QStringLiteral("Lab.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    host.showIOPanel(true);
    sim.IOPanel.InputDevices1[2] = InputDevice::IONCLS;

    sim.IO.InputWords[1] = 0;
    mode.fillEntries(true);
    mode.click(ControllerMode::StepMode);
    mode.singleScan();
    EXPECT_EQ(sim.IO.InputWords[1] & 4, 4);
    clock.advance(100);
    mode.goOffline();
    clock.advance(100);

    // forces removed: the panel pushes again
    sim.IO.InputWords[1] = 0;
    RemoveIOForces(sim);
    EXPECT_EQ(sim.IO.InputWords[1] & 4, 4);
    EXPECT_FALSE(sim.GoingOnline);
}

} // namespace
} // namespace varnholt
