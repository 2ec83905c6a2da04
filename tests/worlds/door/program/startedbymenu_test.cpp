// The Door program as the student meets it: "Warehouse Door" in the
// simulator's I/O Worlds menu starts the built program from the
// simulator's folder, the ladder's close output closes the door and the
// limit bits come back, and unticking the world ends it. The words and the
// instance locks live under names and in a folder of this test only.

#include "platform/ipc/process.h"
#include "simulator/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace varnholt {
namespace {

using shared::WordId;

constexpr int kStartMs = 30000; // a loaded machine with sanitizers starts slowly
constexpr int kDoorItem = 13; // "&Warehouse Door", world 4

qint64 waitFor(int ms, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return -1;
        QThread::msleep(5);
    }
    return clock.elapsed();
}

class DoorStartedByMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.useAsAppData();
        runtime = tmp.makeFolder(QStringLiteral("run"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        tmp.env().set("XDG_RUNTIME_DIR", runtime);
        tmp.env().set("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
        tmp.env().set("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
        const QString folder = tmp.makeFolder(QStringLiteral("bin"));
        ASSERT_TRUE(QFile::link(QStringLiteral(DOOR_PROGRAM), folder + QStringLiteral("/Door")));

        sim.Words.setPrefix(words.prefix());
        testsupport::ScriptedDialogs quiet;
        sim.Words.OpenIOMaps();
        menu.programFolder = folder;
        menu.runtimeFolder = runtime;
    }
    void TearDown() override
    {
        sim.Words.writeInt(WordId::ZZ, 0);
        (void)waitFor(kStartMs, [this] { return !running(); });
        sim.Words.closeAll();
    }
    bool running() const { return platform::ipc::isProgramRunning(QStringLiteral("Door"), runtime); }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    QString runtime;
    Simulator sim;
    WorldsMenu menu{sim};
};

TEST_F(DoorStartedByMenu, TheCloseOutputClosesTheDoorAndUntickingEndsTheWorld)
{
    ASSERT_STREQ(worldOfMenuItem(kDoorItem)->program, "Door");
    sim.Words.writeInt(WordId::I1, 0x7);
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kDoorItem);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 16);
    ASSERT_TRUE(menu.checks()[kDoorItem]);
    ASSERT_GE(waitFor(kStartMs, [this] { return sim.Words.readInt(WordId::I1) == 0; }), 0)
        << "the world never wrote its start value";
    EXPECT_TRUE(running());

    sim.Words.writeInt(WordId::O2, 0b10); // close
    ASSERT_GE(waitFor(kStartMs, [this] { return sim.Words.readInt(WordId::I1) == 0b01000; }), 0)
        << "closing did not report the door not open";
    // About 7.6 s of travel; the clock of a loaded machine gets slack.
    ASSERT_GE(waitFor(kStartMs, [this] { return sim.Words.readInt(WordId::I1) == 0b11000; }), 0)
        << "the door never reported closed";

    menu.mnuIOClick(kDoorItem);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_GE(waitFor(kStartMs, [this] { return !running(); }), 0) << "the world did not end";
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0);
}

} // namespace
} // namespace varnholt
