// The benchmark of the worlds counts only runs in which the world lived,
// drew and answered its words: it is run on stand-in world programs (small
// scripts in the place of the built Door, Bottle or Elevator) that end at
// once, never draw, stop drawing, are stopped (and continued again), never
// answer their selection word, or show no walking passengers, and must fail
// with the reason for each; the two that draw and answer as a world does
// pass.

#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct StandIn {
    const char *what;
    const char *world; // the world program it stands in for
    const char *scene;
    const char *script; // the body of the stand-in, after the lines every stand-in has
    int exitCode;
    const char *said;   // what the benchmark says
};

// Every stand-in can read its selection word as a world does and end once
// it is deselected (`deselected`), and tell a frame (`frame N`).
const char kStandInLines[] =
    "zz=\"$XDG_RUNTIME_DIR/${VARNHOLT_WORD_PREFIX}VarnholtZZ\"\n"
    "deselected() { [ \"$(od -An -tu4 -N4 \"$zz\" | tr -d ' ')\" = 0 ]; }\n"
    "frame() { echo \"frame shown $1\"; }\n";

const StandIn kStandIns[] = {
    {"ends at once", "Door", "moving", "exit 0", 1, "having shown 0 frames"},
    {"never draws", "Door", "moving", "exec sleep 30", 1, "Door moving run 1 fails: Door showed no frame in its first "},
    {"stops drawing after its first frame", "Door", "moving", "frame 1; exec sleep 30", 1,
     "Door moving run 1 fails: Door showed no frame for 3."},
    {"ends while measured", "Door", "moving", "frame 1; sleep 6; exit 3", 1, "exit code 3"},
    {"is stopped while still", "Door", "still", "frame 1; sleep 6; kill -STOP $$", 1,
     "Door still run 1 fails: Door: it was stopped"},
    // Stopped within the measured time and continued a second later, by a
    // helper of its own: at the end it runs again, and its state read only
    // then passed.
    {"is stopped and continued while still", "Bottle", "still",
     "frame 1; (sleep 6; kill -STOP $$; sleep 1; kill -CONT $$) & while ! deselected; do sleep 0.05; done", 1,
     "Bottle still run 1 fails: Bottle: it was stopped (SIGSTOP or a debugger) "},
    {"never answers its words", "Door", "still", "frame 1; exec sleep 30", 1,
     "Door still run 1 fails: it did not answer its words"},
    {"an elevator whose passengers stop walking", "Elevator", "still", "frame 1; exec sleep 30", 1,
     "Elevator still run 1 fails: Elevator showed no frame for 3."},
    {"draws all along", "Door", "moving",
     "i=0; while ! deselected; do i=$((i+1)); frame $i; sleep 0.05; done", 0, "while it moves), 1 runs of 3 s"},
    {"still and answering", "Door", "still", "frame 1; while ! deselected; do sleep 0.05; done", 0,
     "Door still: median"},
};

TEST(BenchWorldrun, FailsWithTheReasonOnAWorldThatEndedStoppedOrDrewNothing)
{
#ifndef VARNHOLT_BENCH_WORLDRUN
    GTEST_SKIP() << "the benchmarks are not built";
#else
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the benchmark runs under an X display only";
    // Each stand-in in a folder and a benchmark of its own, all at once, so
    // that the whole table takes the time of one run.
    struct Run {
        const StandIn *standIn;
        std::unique_ptr<QTemporaryDir> folder;
        std::unique_ptr<QProcess> bench;
    };
    std::vector<Run> runs;
    for (const StandIn &standIn : kStandIns) {
        Run run{&standIn, std::make_unique<QTemporaryDir>(), std::make_unique<QProcess>()};
        ASSERT_TRUE(run.folder->isValid());
        QFile program(QDir(run.folder->path()).filePath(QString::fromLatin1(standIn.world)));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(QByteArray("#!/bin/sh\n") + kStandInLines + standIn.script + "\n");
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Five seconds for the stand-in's first line: on a loaded machine
        // (the whole suite at once) the start of a shell has taken more than
        // two, and the first frame must come before the measured time begins.
        run.bench->setProcessChannelMode(QProcess::MergedChannels);
        run.bench->start(QStringLiteral(VARNHOLT_BENCH_WORLDRUN),
                         {QStringLiteral("--worlds"), QString::fromLatin1(standIn.world), QStringLiteral("--scenes"),
                          QString::fromLatin1(standIn.scene), QStringLiteral("--runs"), QStringLiteral("1"),
                          QStringLiteral("--warmup"), QStringLiteral("5"), QStringLiteral("--seconds"),
                          QStringLiteral("3"), QStringLiteral("--folder"), run.folder->path()});
        runs.push_back(std::move(run));
    }
    for (Run &run : runs) {
        SCOPED_TRACE(run.standIn->what);
        ASSERT_TRUE(run.bench->waitForFinished(testsupport::waitLeftMs())) << "the benchmark did not end";
        const QString said = QString::fromLocal8Bit(run.bench->readAll());
        EXPECT_EQ(run.bench->exitCode(), run.standIn->exitCode) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(run.standIn->said))) << said.toStdString();
    }
#endif
}

} // namespace
