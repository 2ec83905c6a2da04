// The Bottle program as the student meets it: the simulator's I/O Worlds
// menu starts the built program from the simulator's folder, the two
// exchange the words, and unticking the world ends it. The words and the
// instance locks live under names and in a folder of this test only, which
// the started program inherits from the environment.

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
constexpr int kBottleLineItem = 5;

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

class BottleStartedByMenu : public ::testing::Test {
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
        ASSERT_TRUE(QFile::link(QStringLiteral(BOTTLE_PROGRAM), folder + QStringLiteral("/Bottle")));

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
    bool running() const { return platform::ipc::isProgramRunning(QStringLiteral("Bottle"), runtime); }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    QString runtime;
    Simulator sim;
    WorldsMenu menu{sim};
};

TEST_F(BottleStartedByMenu, RunsTheLineAgainstTheWordsAndEndsWhenUnticked)
{
    sim.Words.writeInt(WordId::O2, 1); // main conveyor
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kBottleLineItem);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x400);
    ASSERT_TRUE(menu.checks()[kBottleLineItem]);

    ASSERT_GE(waitFor(kStartMs, [this] { return sim.Words.readInt(WordId::I1) == 5; }), 0)
        << "the world never wrote its start values";
    // The first bottle is fed and reaches the presence eye: its pulse.
    ASSERT_GE(waitFor(4 * kStartMs, [this] { return (sim.Words.readInt(WordId::I1) & (1 << 6)) != 0; }), 0)
        << "no presence pulse";
    EXPECT_TRUE(running());

    menu.mnuIOClick(kBottleLineItem);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    ASSERT_GE(waitFor(kStartMs, [this] { return sim.Words.readInt(WordId::I1) == 0; }), 0) << "I1 was left set";
    EXPECT_GE(waitFor(kStartMs, [this] { return !running(); }), 0) << "the world did not end";
}

} // namespace
} // namespace varnholt
