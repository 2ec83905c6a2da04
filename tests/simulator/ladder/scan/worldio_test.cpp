// The exchange with a world through the shared words, end to end with a
// second process playing the world, and the I/O Worlds menu.

#include "scanfixture.h"

#include "platform/ipc/process.h"
#include "platform/ipc/sharedword.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/worldio.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/childprocess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <bit>
#include <string>

#include <unistd.h>

namespace varnholt::testing {
namespace {

using shared::WordId;

class WorldIO : public ScanFixture {
protected:
    void SetUp() override
    {
        sim.Words.setPrefix(words.prefix());
        testsupport::ScriptedDialogs quiet;
        sim.Words.OpenIOMaps();
    }
    void TearDown() override { sim.Words.closeAll(); }

    testsupport::TestWordPrefix words;
};

TEST_F(WorldIO, WorldInputThroughARungToTheWorldOutput)
{
    const std::string prefix = words.prefix();
    const auto wrote = testsupport::runInChild([prefix] {
        auto i1 = platform::ipc::SharedWord::open(prefix, "VarnholtI1", 4);
        i1.store32(0b101);
        return std::string("ok");
    });
    ASSERT_EQ(wrote, "ok");
    mainRungs({"XIC(Local:1:I.Data.2)OTE(Local:2:O.Data.3)", "XIC(Local:1:I.Data.1)OTE(Local:2:O.Data.4)"});
    engine.hooks.exchangeInputs = [this] { ReadWorldInputs(sim); };
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("Local:1:I.Data"), "5");
    const auto seen = testsupport::runInChild([prefix] {
        auto o2 = platform::ipc::SharedWord::open(prefix, "VarnholtO2", 4);
        return std::to_string(o2.load32());
    });
    EXPECT_EQ(seen, "8");
}

TEST_F(WorldIO, AnalogInputWordsAreHundredthsScaledByTheInputModule)
{
    sim.Words.writeFloat(WordId::I7, 1234.0f);
    sim.Words.writeFloat(WordId::I7Ch2, 500.0f);
    sim.Analog.Inputs.Ch[0] = AnalogChannel{0, 0, 10, 0, 10, 0, kVolts};
    sim.Analog.Inputs.Ch[2] = AnalogChannel{0, 0, 10, 0, 100, 0, kVolts}; // 0..10 signal -> 0..100
    sim.Analog.Inputs.Ch[3] = AnalogChannel{0, 5, 5, 0, 1, 0, kVolts};    // no signal span: 0
    sim.ScanningIsOn = true;
    ReadWorldInputs(sim);
    EXPECT_EQ(read("Local:7:I.Ch0Data"), "12.34");
    EXPECT_EQ(read("Local:7:I.Ch2Data"), "50");
    EXPECT_EQ(read("Local:7:I.Ch3Data"), "0");
}

// Bit 0 is a coil on a false rung, bit 6 no coil's: the world gets bit 6
// and the channel as they are once the run has started, and never bit 0,
// which the start clears (a sealed-in motor does not bump on).
TEST_F(WorldIO, OnlineHandsTheWorldThePresentOutputsAsTheStartLeftThem)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:"))); // the run's values are written back
    ASSERT_TRUE(createTagSchema(sim.conn));
    sim.IO.OutputWords[2] = 0x41;
    sim.IO.OutputChannels[1] = 2.5f;
    ScanDriver driver(sim, table);
    ControllerMode mode(sim, driver);
    mainRungs({"XIC(Local:1:I.Data.0)OTE(Local:2:O.Data.0)"});
    mode.programToScan = [this](const QString &) { return std::optional<ScanProgram>(prog); };
    mode.fillEntries(true);
    mode.click(ControllerMode::Online);
    EXPECT_EQ(sim.Words.readInt(WordId::O2) & 1, 0) << "the coil's bit reached the world before the start";
    mode.lostFocus();
    EXPECT_EQ(sim.Words.readInt(WordId::O2), 0x40);
    EXPECT_EQ(sim.Words.readFloat(WordId::O8Ch1), 2.5f);
    mode.click(ControllerMode::Offline);
    EXPECT_EQ(sim.Words.readInt(WordId::O2), 0);
    EXPECT_EQ(sim.IO.OutputWords[2], 0x40); // the output tags keep their values
    clock.advance(100);
    EXPECT_FALSE(driver.running());
}

TEST_F(WorldIO, ClosedByUserIsNoWorldSelection)
{
    EXPECT_TRUE(worldSelected(512, 9));
    EXPECT_FALSE(worldSelected(kWorldClosedByUser, 9)); // 9999 has bit 9 set
    EXPECT_FALSE(worldSelected(kWorldClosedByUser, 1));
    WorldsMenu menu(sim);
    sim.Scan.CurrentWorld = 9;
    menu.CheckIOMenuItem(8);
    sim.Words.writeInt(WordId::O2, 7);
    sim.Words.writeInt(WordId::ZZ, kWorldClosedByUser);
    EXPECT_TRUE(menu.noticeWorldClosed());
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_EQ(sim.Words.readInt(WordId::O2), 0);
    EXPECT_FALSE(menu.checks()[8]);
}

// A world whose program ends on its own (a crash, a kill: no 9999 in
// VarnholtZZ) is unticked at the next look, as one its user closed; a world
// not yet seen running after its start is left alone.
TEST_F(WorldIO, AWorldWhoseProgramEndedIsUntickedAtTheNextLook)
{
    testsupport::TempFolder folder;
    QFile program(QDir(folder.path()).filePath(QStringLiteral("Bottle")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nexit 0\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WorldsMenu menu(sim);
    menu.programFolder = folder.path();
    menu.runtimeFolder = folder.path();
    menu.mnuIOClick(5); // the bottle line
    ASSERT_TRUE(menu.checks()[5]);
    EXPECT_FALSE(menu.noticeWorldClosed()) << "not yet seen running: still starting";
    EXPECT_TRUE(menu.checks()[5]);
    {
        // The world runs (its instance lock held) ...
        auto running = platform::ipc::InstanceGuard::acquire("Bottle", folder.path());
        ASSERT_TRUE(running.isHeld());
        EXPECT_FALSE(menu.noticeWorldClosed());
        EXPECT_TRUE(menu.checks()[5]);
    }
    // ... and has ended.
    EXPECT_TRUE(menu.noticeWorldClosed());
    EXPECT_FALSE(menu.checks()[5]);
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
}

TEST_F(WorldIO, WorldMenuStartsTogglesAndRefusesAMissingProgram)
{
    testsupport::TempFolder folder;
    WorldsMenu menu(sim);
    menu.programFolder = folder.path();
    menu.runtimeFolder = folder.path();
    int saved = 0;
    bool panel = false;
    menu.saveIO = [&] { ++saved; };
    menu.showIOPanel = [&](bool on) { panel = on; };
    sim.ProjectName = "Lab1";

    menu.mnuIOClick(0); // the I/O rack
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 2);
    EXPECT_TRUE(menu.checks()[0]);
    EXPECT_TRUE(menu.ioIndicator());
    EXPECT_TRUE(panel);
    EXPECT_EQ(saved, 1);
    menu.mnuIOClick(0); // clicked again: off, outputs not cleared
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_FALSE(menu.checks()[0]);
    EXPECT_FALSE(panel);

    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining("Varnholt", "The world \"Elevator\" could not be started");
    menu.mnuIOClick(8); // the elevator, whose program is not there
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_FALSE(menu.checks()[8]);
    EXPECT_EQ(saved, 2);
}

// A word the world would open and the simulator cannot share with it (a
// folder stands at its name) is told to the student, and no world starts:
// it would not follow the ladder.
TEST_F(WorldIO, AWordThatCannotBeSharedIsToldAndTheWorldIsNotStarted)
{
    testsupport::TempFolder folder;
    WorldsMenu menu(sim);
    menu.programFolder = folder.path();
    menu.runtimeFolder = folder.path();
    const std::string o6 = platform::ipc::wordPath(words.prefix(), "VarnholtO6");
    ASSERT_EQ(::unlink(o6.c_str()), 0);
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(o6)));
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining("Varnholt", "The world \"Elevator\" was not started: it could not exchange its "
                                            "values with the ladder, because these shared words cannot be used:\r\n"
                                            "VarnholtO6: Can't create file map");
    menu.mnuIOClick(8);
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0) << "no world is selected";
    EXPECT_FALSE(menu.checks()[8]);
    dialogs.verifyAllShown();
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(o6)));
}

TEST_F(WorldIO, AnOldWorldThatNeverEndsIsAwaitedForABoundedTime)
{
    testsupport::TempFolder folder;
    auto old = platform::ipc::InstanceGuard::acquire("Elevator", folder.path());
    ASSERT_TRUE(old.isHeld());
    WorldsMenu menu(sim);
    menu.programFolder = folder.path();
    menu.runtimeFolder = folder.path();
    sim.Words.writeInt(WordId::O2, 5);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt",
                      "The world \"Elevator\" is still running and did not end; close its window and try again.");
    menu.mnuIOClick(8);
    EXPECT_EQ(sim.Words.readInt(WordId::O2), 0); // outputs cleared and the old world told to end
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_FALSE(menu.checks()[8]);
}

// The valve panel belongs to the project that showed it: the next project,
// whatever world it runs with (the I/O rack, a program world reading the
// same analog input, or none), lets the panel go and unticks it.
TEST_F(WorldIO, AProjectsWorldStartedAfterTheValveLetsTheValvePanelGo)
{
    const struct {
        const char *next;
        int world;
    } cases[] = {{"the I/O rack", 1}, {"the compressor pair", 3}, {"no world", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.next);
        testsupport::TempFolder folder;
        WorldsMenu menu(sim);
        menu.programFolder = folder.path();
        menu.runtimeFolder = folder.path();
        bool valve = false;
        menu.showValvePanel = [&](bool on) { valve = on; };
        menu.unloadValvePanel = [&] { valve = false; };
        menu.showIOPanel = [](bool) {};
        sim.Scan.CurrentWorld = 14; // a project that runs with the valve
        menu.RunWorld();
        EXPECT_TRUE(valve);
        EXPECT_TRUE(menu.checks()[12]);
        EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 16384);

        sim.Scan.CurrentWorld = c.world;
        testsupport::ScriptedDialogs dialogs;
        if (c.world == 3)
            dialogs.expectBoxContaining("Varnholt", "The world \"compressorpair\" could not be started");
        menu.RunWorld();
        EXPECT_FALSE(valve) << "the valve panel of the last project stays loaded beside the new one";
        EXPECT_FALSE(menu.checks()[12]) << "I/O Worlds > Valve stays ticked";
    }
}

// The valve panel as the I/O Worlds menu sees it: switching the valve world
// off, or starting a world that uses its words (AirComp2, Batch2, Wind
// Turbine), only hides it, and the next Valve shows that panel again; a
// world started with no panel loaded loads none. The worlds closing is
// what unloads it, after every word is switched off.
TEST_F(WorldIO, TheMenuHidesTheValvePanelAndOnlyClosingTheWorldsUnloadsIt)
{
    testsupport::TempFolder folder;
    WorldsMenu menu(sim);
    menu.programFolder = folder.path();
    menu.runtimeFolder = folder.path();
    menu.showIOPanel = [](bool) {};
    QStringList calls;
    menu.showValvePanel = [&](bool on) { calls << (on ? "show" : "hide"); };
    menu.unloadValvePanel = [&] {
        calls << QStringLiteral("unload with ZZ %1").arg(sim.Words.readInt(WordId::ZZ));
    };
    sim.ProjectName = "Lab12_1";

    menu.mnuIOClick(12); // Valve on
    menu.mnuIOClick(12); // and off
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_FALSE(menu.checks()[12]);
    EXPECT_EQ(calls, QStringList({"show", "hide"}));

    const struct {
        const char *world;
        int item;
        const char *program;
    } others[] = {{"AirComp2", 2, "pressureloop"}, {"Batch2", 4, "tankheat"}, {"Wind Turbine", 14, "Wind"}};
    for (const auto &c : others) {
        SCOPED_TRACE(c.world);
        calls.clear();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining("Varnholt", QStringLiteral("The world \"%1\" could not be started").arg(c.program));
        menu.mnuIOClick(c.item);
        EXPECT_EQ(calls, QStringList({"hide"})) << "the valve panel was not only hidden";
    }

    calls.clear();
    menu.mnuIOClick(12);
    menu.CloseWorlds();
    EXPECT_EQ(calls, QStringList({"show", "unload with ZZ 0"}));
    EXPECT_FALSE(menu.checks()[12]);
}

// Every world the simulator starts, with a project or from the menu, is
// told the simulator's window to stay above, so that it is never lost
// behind it. Each world is a script here that notes what it was told.
TEST_F(WorldIO, EveryWorldStartedIsToldTheWindowToStayAbove)
{
    testsupport::TempFolder folder;
    WorldsMenu menu(sim);
    menu.programFolder = folder.path();
    menu.runtimeFolder = folder.path();
    menu.ownerWindow = [] { return quintptr(0x2a00006); };
    for (const char *program : {"Door", "tankheat", "pressureloop"}) {
        const QString script = folder.writeFile(QString::fromLatin1(program),
                                                QStringLiteral("#!/bin/sh\nprintf '%s' \"$VARNHOLT_OWNER_WINDOW\" > \"$0.owner\"\n")
                                                    .toUtf8());
        ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const auto told = [&](const char *program) {
        const QString noted = folder.filePath(QString::fromLatin1(program) + QStringLiteral(".owner"));
        // The script has written what it was told once its note holds it.
        if (!testsupport::waitUntil([&] { return QFileInfo(noted).size() > 0; }))
            return QByteArray("(not started, or told nothing)");
        QFile file(noted);
        const QByteArray owner = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        QFile::remove(noted);
        return owner;
    };
    const QByteArray simulatorWindow = QByteArray::number(0x2a00006);
    sim.Scan.CurrentWorld = 4; // the door, with its project
    menu.RunWorld();
    EXPECT_EQ(told("Door"), simulatorWindow);
    sim.Scan.CurrentWorld = 12; // the batch tank, with its project
    menu.RunWorld();
    EXPECT_EQ(told("tankheat"), simulatorWindow);
    menu.CloseWorlds();
    menu.mnuIOClick(2); // AirComp2 from the menu
    EXPECT_EQ(told("pressureloop"), simulatorWindow);
}

TEST_F(WorldIO, CloseWorldsSwitchesEverythingOff)
{
    WorldsMenu menu(sim);
    sim.Scan.CurrentWorld = 14;
    sim.Words.writeInt(WordId::ZZ, 16384);
    sim.Words.writeInt(WordId::O4, 9);
    menu.CheckIOMenuItem(12);
    menu.CloseWorlds();
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_EQ(sim.Words.readInt(WordId::O4), 0);
    EXPECT_FALSE(menu.checks()[12]);
    sim.Scan.CurrentWorld = 0;
    menu.RunWorld(); // nothing selected: nothing happens
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
}

TEST(WorldTable, WordValuesAndMenuItems)
{
    EXPECT_EQ(worldOfMenuItem(8)->number, 9);
    EXPECT_STREQ(worldOfNumber(12)->program, "tankheat");
    EXPECT_STREQ(worldOfNumber(13)->program, "pressureloop");
    EXPECT_EQ(worldOfNumber(15)->menuItem, 14);
    EXPECT_EQ(worldOfMenuItem(15), nullptr);
}

} // namespace
} // namespace varnholt::testing
