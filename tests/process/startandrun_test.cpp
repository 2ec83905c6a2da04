// The simulator as a student starts it: the built program in a process of
// its own, a fresh data folder, a project on its command line. The test is
// the world program: it finds the simulator's words as a world does, sets an
// input bit and watches the output the ladder drives. A program that stops
// at start-up (a message box waiting for a click) never opens the project,
// so its words never appear or its output never follows; the test then
// fails after a bounded wait with what the program printed.

#include "platform/ipc/sharedword.h"
#include "shared/words.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::ipc::SharedWord;

constexpr int kStartMs = 30000;  // a loaded machine with sanitizers starts slowly
constexpr int kFollowMs = 10000; // many scans at a 10 ms rung pace

// Polls until done() holds or the time is up; true when it held.
bool waitFor(int ms, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A word as a world program holds it: opened by name, and held by the
// simulator once an open no longer starts it afresh.
SharedWord heldWord(const std::string &prefix, shared::WordId id, int ms)
{
    const shared::WordInfo &info = shared::wordInfo(id);
    SharedWord word;
    waitFor(ms, [&] {
        word = SharedWord::open(prefix, info.name, info.size);
        if (word.isMapped() && !word.isFresh())
            return true;
        word.close(); // let the simulator start it at zero
        return false;
    });
    return word;
}

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.useAsAppData();
        // The program's instance lock, and the words wherever the platform
        // keeps them, in a folder of this test only, shared with the program.
        const QString runtime = tmp.makeFolder(QStringLiteral("run"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        tmp.env().set("XDG_RUNTIME_DIR", runtime);
        tmp.env().set("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
        tmp.env().set("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
        QFile fixture(QStringLiteral(VARNHOLT_FIXTURES "/projects/inputfollows.V5X"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        project = tmp.writeFile(QStringLiteral("Labs/InputFollows.V5X"), fixture.readAll());
        program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(VARNHOLT_PROGRAM), {project});
        ASSERT_TRUE(program.waitForStarted(kStartMs)) << program.errorString().toStdString();
    }
    void TearDown() override
    {
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    std::string said()
    {
        program.waitForReadyRead(0);
        return program.readAll().toStdString();
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    QString project;
    QProcess program;
};

TEST_F(StartedProgram, OpensTheProjectGoesOnlineAndTheOutputFollowsTheInput)
{
    SharedWord input = heldWord(words.prefix(), shared::WordId::I1, kStartMs);
    ASSERT_TRUE(input.isMapped() && !input.isFresh())
        << "the simulator's shared words never appeared: it did not get through start-up (a message box "
           "waiting for a click stops it). It said:\n"
        << said();
    SharedWord output = heldWord(words.prefix(), shared::WordId::O2, kStartMs);
    ASSERT_TRUE(output.isMapped() && !output.isFresh()) << said();

    // Input point 0 of slot 1 on, then off: output point 0 of slot 2 follows
    // each time. A world writes its inputs over and over; so does this one.
    for (const std::uint32_t bit : {1u, 0u, 1u}) {
        const bool followed = waitFor(kFollowMs, [&] {
            input.store32(bit);
            return (output.load32() & 1u) == bit;
        });
        ASSERT_TRUE(followed) << "output Local:2:O.Data.0 did not follow input Local:1:I.Data.0 = " << bit
                              << ": the project was not opened and set Online (a message box waiting for a "
                                 "click at start-up stops it there). It said:\n"
                              << said();
    }
    EXPECT_EQ(program.state(), QProcess::Running) << said();
    // The tag database was made in the fresh data folder at start.
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Tags.mdb"))));
}

} // namespace
