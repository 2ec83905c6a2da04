#include "platform/ipc/process.h"
#include "tests/support/waits.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform::ipc {
namespace {

TEST(StartProgram, ArgumentsReachTheProgramAsGiven)
{
    QTemporaryDir tmp;
    // A shell would split this name, expand the variable and run the command.
    const QString target = tmp.path() + "/a b $HOME $(touch x);rm -rf y";
    const StartResult started = startProgram("/usr/bin/touch", {target});
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    EXPECT_GT(started.pid, 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return QFileInfo::exists(target); }));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/a"));
}

TEST(StartProgram, TheShowRequestReachesTheProgramAndIsTakenThere)
{
    QTemporaryDir tmp;
    const QString seen = tmp.path() + "/show";
    // The started program writes what its environment asks of its first
    // window, whole before the file has its name.
    const QString script = "printf '%s' \"$VARNHOLT_START_SHOW\" > \"$1.part\" && mv \"$1.part\" \"$1\"";
    qputenv("VARNHOLT_START_SHOW", "maximised"); // as inherited from this program's own starter
    for (const auto &[show, expected] : {std::pair{StartShow::Maximised, QByteArray("maximised")},
                                         std::pair{StartShow::Normal, QByteArray()}}) {
        QFile::remove(seen);
        ASSERT_TRUE(startProgram("/bin/sh", {"-c", script, "sh", seen}, {}, show).ok);
        ASSERT_TRUE(testsupport::waitUntil([&] { return QFileInfo::exists(seen); }));
        QFile file(seen);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected) << "a normal start passes no inherited request on";
    }
    EXPECT_EQ(takeStartShow(), StartShow::Maximised);
    EXPECT_EQ(takeStartShow(), StartShow::Normal) << "taken once";
    EXPECT_FALSE(qEnvironmentVariableIsSet("VARNHOLT_START_SHOW"));
}

// The window a started program is to stay above travels the same way, and
// only when one is named: a start without one passes no inherited one on.
TEST(StartProgram, TheOwnerWindowReachesTheProgramAndIsTakenThere)
{
    QTemporaryDir tmp;
    const QString seen = tmp.path() + "/owner";
    const QString script = "printf '%s' \"$VARNHOLT_OWNER_WINDOW\" > \"$1.part\" && mv \"$1.part\" \"$1\"";
    qputenv("VARNHOLT_OWNER_WINDOW", "77"); // as inherited from this program's own starter
    for (const auto &[owner, expected] : {std::pair{quintptr(0x2a00006), QByteArray("44040198")},
                                          std::pair{quintptr(0), QByteArray()}}) {
        QFile::remove(seen);
        ASSERT_TRUE(startProgram("/bin/sh", {"-c", script, "sh", seen}, {}, StartShow::Normal, owner).ok);
        ASSERT_TRUE(testsupport::waitUntil([&] { return QFileInfo::exists(seen); }));
        QFile file(seen);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected);
    }
    EXPECT_EQ(takeOwnerWindow(), quintptr(77));
    EXPECT_EQ(takeOwnerWindow(), quintptr(0)) << "taken once";
    qputenv("VARNHOLT_OWNER_WINDOW", "not a window");
    EXPECT_EQ(takeOwnerWindow(), quintptr(0));
}

TEST(StartProgram, MissingProgramIsAnError)
{
    EXPECT_FALSE(startProgram("/nonexistent/elevator").ok);
    EXPECT_FALSE(startProgram("").ok);
    EXPECT_FALSE(startProgram("touch", {"x"}).ok) << "no lookup along PATH";
    QTemporaryDir tmp;
    QFile plain(tmp.path() + "/notes.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(startProgram(plain.fileName()).ok) << "not executable";
}

TEST(InstanceGuard, SecondInstanceSeesTheFirst)
{
    QTemporaryDir runtime;
    EXPECT_FALSE(isProgramRunning("elevator", runtime.path()));
    InstanceGuard first = InstanceGuard::acquire("elevator", runtime.path());
    ASSERT_TRUE(first.isHeld()) << first.error().toStdString();

    InstanceGuard second = InstanceGuard::acquire("elevator", runtime.path());
    EXPECT_FALSE(second.isHeld());
    EXPECT_TRUE(second.otherInstanceRuns());
    EXPECT_TRUE(isProgramRunning("elevator", runtime.path()));
    EXPECT_FALSE(isProgramRunning("door", runtime.path()));

    InstanceGuard moved = std::move(first);
    EXPECT_TRUE(isProgramRunning("elevator", runtime.path()));
    moved.release();
    EXPECT_FALSE(isProgramRunning("elevator", runtime.path()));
}

TEST(InstanceGuard, AskingWhetherAProgramRunsNeverBlocksItsStart)
{
    QTemporaryDir runtime;
    std::atomic<bool> stop{false};
    std::atomic<int> probes{0};
    std::thread asker([&] {
        while (!stop.load()) {
            isProgramRunning("elevator", runtime.path());
            probes.fetch_add(1);
        }
    });
    // Start and end the program over and over while the other side asks.
    int starts = 0;
    int refused = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < end) {
        InstanceGuard guard = InstanceGuard::acquire("elevator", runtime.path());
        ++starts;
        if (!guard.isHeld())
            ++refused;
    }
    stop.store(true);
    asker.join();
    EXPECT_EQ(refused, 0) << "of " << starts << " starts, with " << probes.load() << " questions asked meanwhile";
    EXPECT_GT(probes.load(), 100) << "the two sides did not overlap";
    EXPECT_FALSE(isProgramRunning("door", runtime.path()));
    EXPECT_FALSE(QFileInfo::exists(runtime.path() + "/door.lock")) << "asking leaves nothing behind";
}

TEST(InstanceGuard, UnsafeNamesAreRefused)
{
    QTemporaryDir runtime;
    for (const char *name : {"", "../elevator", "a/b"}) {
        SCOPED_TRACE(name);
        InstanceGuard g = InstanceGuard::acquire(name, runtime.path());
        EXPECT_FALSE(g.isHeld());
        EXPECT_FALSE(g.otherInstanceRuns());
        EXPECT_FALSE(g.error().isEmpty());
    }
}

} // namespace
} // namespace platform::ipc
