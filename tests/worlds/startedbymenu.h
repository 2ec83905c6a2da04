#pragma once
// A world program as the student meets it: the simulator's I/O Worlds menu
// starts the built program from the simulator's folder, the two exchange
// the words, and unticking the world ends it. The words and the instance
// locks live under names and in a folder of this test only, which the
// started program inherits from the environment.

#include "platform/ipc/process.h"
#include "platform/ipc/wordowner.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// How long the teardown gives the world to end once told (the test has
// judged by then).
inline constexpr int kWorldEndMs = 30000;

// Milliseconds until done() held, or -1 when ms passed first.
inline qint64 waitFor(int ms, const std::function<bool()> &done)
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

// The same for what the test judges: as long as a program may take before
// it is called hung, within the test's time (tests/support/waits.h). The
// test's own simulator state gets no events meanwhile, as a world's words
// are driven by hand here.
inline qint64 waitFor(const std::function<bool()> &done) { return waitFor(waitLeftMs(), done); }

class StartedByMenu : public ::testing::Test {
protected:
    // program: the world's program name; built: where the build put it.
    StartedByMenu(QString program, QString built) : m_program(std::move(program)), m_built(std::move(built)) {}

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
        ASSERT_TRUE(QFile::link(m_built, folder + QLatin1Char('/') + m_program));

        sim.Words.setPrefix(words.prefix());
        // The test drives the words as the simulator does: a world that
        // finds nobody holding the mark ends itself.
        owner = platform::ipc::WordOwnerMark::hold(words.prefix());
        ASSERT_TRUE(owner.isHeld()) << owner.error().toStdString();
        testsupport::ScriptedDialogs quiet;
        sim.Words.OpenIOMaps();
        menu.programFolder = folder;
        menu.runtimeFolder = runtime;
    }
    void TearDown() override
    {
        // Whatever happened, the world is told to end and given time to.
        sim.Words.writeInt(shared::WordId::ZZ, 0);
        (void)waitFor(kWorldEndMs, [this] { return !running(); });
        sim.Words.closeAll();
    }
    bool running() const { return platform::ipc::isProgramRunning(m_program, runtime); }
    // A second copy started while the world runs is refused by its lock:
    // it ends by itself, says why, and the first one runs on. Call it
    // inside ASSERT_NO_FATAL_FAILURE.
    void expectSecondStartRefused() const
    {
        QProcess second;
        second.start(m_built, {});
        ASSERT_TRUE(second.waitForFinished(waitLeftMs()));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(second.readAllStandardError().contains("already running"));
        EXPECT_TRUE(running());
    }

    QString m_program;
    QString m_built;
    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    QString runtime;
    platform::ipc::WordOwnerMark owner;
    varnholt::Simulator sim;
    varnholt::WorldsMenu menu{sim};
};

} // namespace testsupport
