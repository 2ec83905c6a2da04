// The benchmark of the worlds counts only runs in which the world lived and
// drew: it is run on stand-in world programs (small scripts in the place of
// the built Door) that end at once, never draw, stop drawing, or tell a frame
// every 50 ms, and must fail with the reason for each but the last.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct StandIn {
    const char *what;
    const char *script; // the body of the stand-in Door
    int exitCode;
    const char *said;   // what the benchmark says
};

const StandIn kStandIns[] = {
    {"ends at once", "exit 0", 1, "having shown 0 frames"},
    {"never draws", "exec sleep 30", 1, "Door moving run 1 fails: Door showed no frame in its first "},
    {"stops drawing after its first frame", "echo 'frame shown 1'; exec sleep 30", 1,
     "Door moving run 1 fails: Door showed no frame for 3."},
    {"ends while measured", "echo 'frame shown 1'; sleep 6; exit 3", 1, "exit code 3"},
    {"draws all along", "i=0; while :; do i=$((i+1)); echo \"frame shown $i\"; sleep 0.05; done", 0,
     "while it moves), 1 runs of 3 s"},
};

TEST(BenchWorldrun, FailsWithTheReasonOnAWorldThatEndedOrDrewNothing)
{
#ifndef VARNHOLT_BENCH_WORLDRUN
    GTEST_SKIP() << "the benchmarks are not built";
#else
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the benchmark runs under an X display only";
    for (const StandIn &standIn : kStandIns) {
        SCOPED_TRACE(standIn.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QFile door(QDir(folder.path()).filePath(QStringLiteral("Door")));
        ASSERT_TRUE(door.open(QIODevice::WriteOnly));
        door.write(QByteArray("#!/bin/sh\n") + standIn.script + "\n");
        door.close();
        door.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Five seconds for the stand-in's first line: on a loaded machine
        // (the whole suite at once) the start of a shell has taken more than
        // two, and the first frame must come before the measured time begins.
        QProcess bench;
        bench.setProcessChannelMode(QProcess::MergedChannels);
        bench.start(QStringLiteral(VARNHOLT_BENCH_WORLDRUN),
                    {QStringLiteral("--worlds"), QStringLiteral("Door"), QStringLiteral("--scenes"),
                     QStringLiteral("moving"), QStringLiteral("--runs"), QStringLiteral("1"),
                     QStringLiteral("--warmup"), QStringLiteral("5"), QStringLiteral("--seconds"),
                     QStringLiteral("3"), QStringLiteral("--folder"), folder.path()});
        ASSERT_TRUE(bench.waitForFinished(60000)) << "the benchmark did not end";
        const QString said = QString::fromLocal8Bit(bench.readAll());
        EXPECT_EQ(bench.exitCode(), standIn.exitCode) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(standIn.said))) << said.toStdString();
    }
#endif
}

} // namespace
