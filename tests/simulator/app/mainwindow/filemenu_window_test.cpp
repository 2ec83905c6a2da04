// The File menu as the student uses it over the real window: what Controller
// Properties shows after a save, the I/O map before Open's questions, and
// the order in which Exit lets go of the worlds, the words, the tag
// database and the windows.

#include "tests/simulator/app/mainwindow/plantwindow.h"

#include "platform/clock/busyanswer.h"
#include "platform/clock/ticktimer.h"
#include "platform/clock/virtualclock.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/frmcontrprops.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/state/tablefields.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;

class FileMenuWindow : public PlantWindow {
protected:
    void SetUp() override
    {
        PlantWindow::SetUp();
        window.attach(commands);
    }
    QString ladders() const { return tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders")); }
    void clickMenuBar(QAction *item)
    {
        QMenuBar &bar = *window.menuBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(item).center());
        QApplication::processEvents();
    }
    // The File menu opened with a click on its title, then the item's key.
    void chooseFromFileMenu(char key)
    {
        clickMenuBar(window.fileMenu().menuAction());
        QMenu &menu = window.fileMenu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QTest::keyClick(&menu, key);
        QApplication::processEvents();
    }
    frmContrProps *controllerProperties()
    {
        return static_cast<frmContrProps *>(window.forms().find(QStringLiteral("frmContrProps")));
    }

    FileCommands commands{sim, lifecycle, controller, window};
};

struct SaveCase {
    const char *name;
    bool importedRsl;           // the project open came from an .RSL file
    char item;                  // the File menu's key
    std::optional<QString> saveAs; // the Save As dialog's answer (a file in Ladders); none: no dialog
    bool dialogShown;
    const char *fileAfter;
};

void PrintTo(const SaveCase &c, std::ostream *os)
{
    *os << c.name;
}

const SaveCase kSaveCases[] = {
    {"SaveAsAnotherName", false, 'a', QStringLiteral("Renamed.V5X"), true, "Renamed.V5X"},
    {"SaveAsCancelled", false, 'a', std::nullopt, true, "delayon_plant.V5X"},
    {"SaveOfAnImportedRsl", true, 's', std::nullopt, false, "Mixer.V5X"},
};

class ControllerPropertiesOverASave : public FileMenuWindow, public ::testing::WithParamInterface<SaveCase> {};

// Controller Properties left open over a save shows the file the project
// is saved in now; the description being typed stays.
TEST_P(ControllerPropertiesOverASave, ShowsTheFileSavedTo)
{
    const SaveCase &c = GetParam();
    if (c.importedRsl) {
        QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../fixtures/rsl/mixer.RSL")));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Mixer.RSL"), fixture.readAll()));
        lifecycle.openFromDialog();
        ASSERT_TRUE(sim.Lifecycle.RSLOpen);
    }
    const QString fileBefore = sim.ProjFileName;

    QTest::mouseClick(&window.cmdPLC(), Qt::LeftButton);
    frmContrProps *props = controllerProperties();
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(props->isVisible());
    ASSERT_EQ(props->lblFileName->text(), fileBefore);
    props->txtContrDesc->moveCursor(QTextCursor::End);
    QTest::keyClicks(props->txtContrDesc, QStringLiteral(" half typed"));

    if (c.dialogShown)
        dialogs.expectSaveFile(c.saveAs ? std::optional<QString>(ladders() + u'/' + *c.saveAs) : std::nullopt);
    chooseFromFileMenu(c.item);
    dialogs.verifyAllShown();

    ASSERT_EQ(controllerProperties(), props) << "still open";
    EXPECT_EQ(sim.ProjFileName, QString::fromLatin1(c.fileAfter));
    EXPECT_EQ(props->lblFileName->text(), QString::fromLatin1(c.fileAfter));
    EXPECT_EQ(props->txtFilePath->text(), ladders() + u'/' + QString::fromLatin1(c.fileAfter));
    EXPECT_TRUE(props->txtContrDesc->toPlainText().endsWith(u" half typed"));
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerPropertiesOverASave, ::testing::ValuesIn(kSaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Notes, for every box and file dialog, whether the I/O map stood over the
// window when it came up.
class MapWatchingDialogs : public testsupport::ScriptedDialogs {
public:
    explicit MapWatchingDialogs(const QWidget &map) : m_map(map) {}
    platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override
    {
        mapShown << m_map.isVisible();
        return ScriptedDialogs::messageBox(request);
    }
    std::optional<platform::FileDialogResult> openFile(const platform::FileDialogRequest &request) override
    {
        mapShown << m_map.isVisible();
        return ScriptedDialogs::openFile(request);
    }
    QList<bool> mapShown;

private:
    const QWidget &m_map;
};

struct MapCase {
    const char *name;
    char item;
    bool changed; // asks whether to save first
};

void PrintTo(const MapCase &c, std::ostream *os)
{
    *os << c.name;
}

const MapCase kMapCases[] = {
    {"OpenCancelledInTheDialog", 'o', false},
    {"OpenCancelledAtTheQuestion", 'o', true},
    {"RecentItemCancelledAtTheQuestion", '1', true},
};

class IOMapBeforeOpening : public FileMenuWindow, public ::testing::WithParamInterface<MapCase> {};

// Open and the recent items take the I/O map off the window before they ask
// anything: a Cancel leaves the ladder of the project kept in view.
TEST_P(IOMapBeforeOpening, TheMapGoesBeforeTheQuestionAndTheDialog)
{
    const MapCase &c = GetParam();
    QLabel &map = window.mainMenus().picIOMap();
    sim.Scan.CurrentWorld = 9; // the elevator runs
    clickMenuBar(window.mainMenus().ioMapItem());
    ASSERT_TRUE(map.isVisible());
    sim.FileChgd = c.changed;
    const QString kept = sim.ProjFilePath;

    MapWatchingDialogs watching(map);
    if (c.changed)
        watching.expectBox(QStringLiteral("Save and Open File?"), QStringLiteral("File has changed. Do you want to save it?"),
                           MsgAnswer::Cancel);
    else
        watching.expectOpenFile(std::nullopt);
    chooseFromFileMenu(c.item);
    watching.verifyAllShown();

    EXPECT_EQ(watching.mapShown, QList<bool>{false});
    EXPECT_FALSE(map.isVisible());
    EXPECT_EQ(sim.ProjFilePath, kept);
    EXPECT_EQ(sim.FileChgd, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Table, IOMapBeforeOpening, ::testing::ValuesIn(kMapCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The save question of every File command a changed project meets stands
// at the File prompts' offset from the window's corner, where Exit's quit
// question stands; Cancel keeps the project as it was.
TEST_F(FileMenuWindow, SaveQuestionStandsAtTheOffsetFromTheWindowsCorner)
{
    const struct {
        char item;
        const char *title;
    } cases[] = {
        {'n', "Save and Open File?"},
        {'o', "Save and Open File?"},
        {'c', "Save and Close File?"},
        {'x', "Save File and Quit Varnholt?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        sim.FileChgd = true;
        const qsizetype before = dialogs.boxes().size();
        dialogs.expectBox(QString::fromLatin1(c.title), QStringLiteral("File has changed. Do you want to save it?"),
                          MsgAnswer::Cancel);
        chooseFromFileMenu(c.item);
        dialogs.verifyAllShown();
        ASSERT_EQ(dialogs.boxes().size(), before + 1);
        const platform::MessageBoxRequest &asked = dialogs.boxes().last();
        EXPECT_EQ(asked.owner, &window);
        EXPECT_EQ(asked.offsetX, 100);
        EXPECT_EQ(asked.offsetY, 80);
        EXPECT_TRUE(sim.ProjectLoaded);
        EXPECT_TRUE(sim.FileChgd);
        EXPECT_TRUE(window.isVisible());
    }
}

// File > Exit: for a second after the worlds are told to stop the window
// stands, painted, with its windows, words and tag database; then the words
// and the database go, and then the windows.
TEST_F(FileMenuWindow, ExitWaitsASecondForTheWorldsThenLetsGoOfWordsDatabaseAndWindows)
{
    platform::VirtualClock clock(10000);
    QTest::mouseClick(&window.cmdPLC(), Qt::LeftButton);
    ASSERT_NE(controllerProperties(), nullptr);
    ASSERT_TRUE(sim.Words.isOpen(shared::WordId::ZZ));
    ASSERT_TRUE(sim.conn.isOpen());

    struct Seen {
        std::uint32_t at;
        bool windowShown, propertiesLoaded, wordsMapped, databaseOpen, inputHeld;
    };
    std::optional<Seen> inTheWait;
    platform::TickTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &platform::TickTimer::timeout, [&] {
        inTheWait = Seen{clock.ticks(), window.isVisible(), controllerProperties() != nullptr,
                         sim.Words.isOpen(shared::WordId::ZZ), sim.conn.isOpen(), platform::answering()};
        // The close box meanwhile asks nothing and closes nothing yet.
        window.close();
    });
    look.start(900);
    dialogs.expectBox(QStringLiteral("Quit Varnholt?"), QStringLiteral("Do you want to quit?"), MsgAnswer::Yes);
    chooseFromFileMenu('x');
    dialogs.verifyAllShown();

    ASSERT_TRUE(inTheWait);
    EXPECT_EQ(inTheWait->at, 10900u);
    EXPECT_TRUE(inTheWait->windowShown);
    EXPECT_TRUE(inTheWait->propertiesLoaded);
    EXPECT_TRUE(inTheWait->wordsMapped);
    EXPECT_TRUE(inTheWait->databaseOpen);
    EXPECT_TRUE(inTheWait->inputHeld);

    EXPECT_EQ(clock.ticks(), 11000u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(controllerProperties(), nullptr);
    for (const shared::WordInfo &info : shared::kWords)
        EXPECT_FALSE(sim.Words.isOpen(info.id)) << info.name;
    EXPECT_FALSE(sim.conn.isOpen());
    EXPECT_TRUE(sim.Lifecycle.Quitting);
}

// Quitting while the definition window holds edits not applied asks about
// them first, as closing that window does, and before the project's save
// question: Yes applies them, so the save that follows keeps them; No drops
// them; Cancel keeps the program, the window and the edits.
TEST_F(FileMenuWindow, ExitAsksAboutTheDefinitionsUnappliedEditsFirst)
{
    struct Case {
        const char *label;
        MsgAnswer apply;
        bool applied;
        bool saveAsked; // else nothing more is asked
    };
    const Case cases[] = {
        {"Cancel", MsgAnswer::Cancel, false, false},
        {"No", MsgAnswer::No, false, true},
        {"Yes", MsgAnswer::Yes, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        window.openDefinitionEditor(QStringLiteral("Relay"));
        auto *w = qobject_cast<aoi::frmAOID *>(window.forms().find(QStringLiteral("frmAOID")));
        ASSERT_NE(w, nullptr);
        w->txtDescrAOI->setFocus();
        QTest::keyClicks(w->txtDescrAOI, QStringLiteral("unapplied"));
        dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Would you like to apply modifications?"), c.apply);
        if (c.saveAsked && c.applied)
            dialogs.expectBox(QStringLiteral("Save File and Quit Varnholt?"),
                              QStringLiteral("File has changed. Do you want to save it?"), MsgAnswer::Cancel);
        else if (c.saveAsked)
            dialogs.expectBox(QStringLiteral("Quit Varnholt?"), QStringLiteral("Do you want to quit?"), MsgAnswer::No);
        window.close(); // the close box
        dialogs.verifyAllShown();
        EXPECT_TRUE(window.isVisible()) << "the program stays";
        EXPECT_FALSE(sim.Lifecycle.Quitting);
        QString stored;
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            if (sim.Types.AOIDefns[i][defnfield::Name] == u"Relay")
                stored = sim.Types.AOIDefns[i][defnfield::Description];
        EXPECT_EQ(stored.contains(u"unapplied"), c.applied);
        EXPECT_EQ(sim.FileChgd, c.applied);
        EXPECT_EQ(window.forms().isLoaded(QStringLiteral("frmAOID")), !c.saveAsked);
        if (!c.saveAsked)
            EXPECT_TRUE(w->txtDescrAOI->toPlainText().contains(u"unapplied")) << "the edits are kept";
        (void)window.forms().unload(QStringLiteral("frmAOID"), platform::UnloadReason::Code);
        sim.FileChgd = false;
    }
}

} // namespace
} // namespace varnholt::testing
