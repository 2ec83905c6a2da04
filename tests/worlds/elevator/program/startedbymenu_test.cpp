// The Elevator program as the student meets it: the simulator's I/O
// Worlds menu starts the built program from the simulator's folder, the
// two exchange the words, and unticking the world ends it. The words and
// the instance locks live under names and in a folder of this test only,
// which the started program inherits from the environment.

#include "platform/ipc/process.h"
#include "simulator/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace varnholt {
namespace {

using shared::WordId;

constexpr int kStartMs = 30000; // a loaded machine with sanitizers starts slowly
constexpr int kElevatorItem = 8;

// Milliseconds until done() held, or -1 when ms passed first.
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

class StartedByMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.useAsAppData();
        runtime = tmp.makeFolder(QStringLiteral("run"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        tmp.env().set("XDG_RUNTIME_DIR", runtime);
        tmp.env().set("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
        tmp.env().set("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
        // The simulator's folder, holding the world program as the build puts it.
        const QString folder = tmp.makeFolder(QStringLiteral("bin"));
        ASSERT_TRUE(QFile::link(QStringLiteral(ELEVATOR_PROGRAM), folder + QStringLiteral("/Elevator")));

        sim.Words.setPrefix(words.prefix());
        testsupport::ScriptedDialogs quiet;
        sim.Words.OpenIOMaps();
        menu.programFolder = folder;
        menu.runtimeFolder = runtime;
    }
    void TearDown() override
    {
        // Whatever happened, the world is told to end and given time to.
        sim.Words.writeInt(WordId::ZZ, 0);
        (void)waitFor(kStartMs, [this] { return !running(); });
        sim.Words.closeAll();
    }
    bool running() const { return platform::ipc::isProgramRunning(QStringLiteral("Elevator"), runtime); }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    QString runtime;
    Simulator sim;
    WorldsMenu menu{sim};
};

TEST_F(StartedByMenu, RunsTheCarForTheLadderAndEndsWhenUnticked)
{
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kElevatorItem);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 512);
    ASSERT_TRUE(menu.checks()[kElevatorItem]);
    ASSERT_GE(waitFor(kStartMs, [this] {
                  return sim.Words.readInt(WordId::I1) == 0x1001 && sim.Words.readInt(WordId::I3) == 0x24;
              }),
              0)
        << "the world never wrote its start values";
    EXPECT_TRUE(running());

    // Car up for a moment: the car leaves the floor 1 zone.
    sim.Words.writeInt(WordId::O4, 1);
    ASSERT_GE(waitFor(kStartMs, [this] { return (sim.Words.readInt(WordId::I3) & 0x20) == 0; }), 0)
        << "the car never left floor 1";
    sim.Words.writeInt(WordId::O4, 0);

    QProcess second;
    second.start(QStringLiteral(ELEVATOR_PROGRAM), {});
    ASSERT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
    EXPECT_TRUE(running());

    menu.mnuIOClick(kElevatorItem);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    ASSERT_GE(waitFor(kStartMs, [this] {
                  return sim.Words.readInt(WordId::I1) == 0 && sim.Words.readInt(WordId::I3) == 0;
              }),
              0)
        << "I1 and I3 were left set";
    EXPECT_GE(waitFor(kStartMs, [this] { return !running(); }), 0) << "the world did not end";
}

} // namespace
} // namespace varnholt
