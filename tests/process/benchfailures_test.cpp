// The benchmarks that time a program of the suite count only what ran: each
// is run on what it times made to fail (a stand-in program killed, stopped
// or frozen while measured, a program that ends or is stopped before its
// window shows, a project the program cannot open, a window that names its
// file only after its picture stood still, a case with no folder to work
// in) and must end with 1 and the reason, while the same benchmark on a
// stand-in that keeps working, or on the simulator, passes.

#include "tests/process/desktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Case {
    const char *what;
    const char *script; // the body of the stand-in program
    int exitCode;
    const char *said; // what the benchmark says
    bool told;        // the stand-in is told to fail once its benchmark measures
};

// A stand-in simulator whose scan is a toggle of output point 0 of slot 2
// every 100 ms in its shared word, as the plant project's first rungs
// toggle it once a pass; `scan` runs passes of on and off until the test
// tells it to stop (a file beside it, "<program>.now"). It holds the word as
// a program does (a shared lock on its file), so the benchmark reads the
// word it writes instead of a word of its own.
const char kScanLines[] =
    "o2=\"$XDG_RUNTIME_DIR/${VARNHOLT_WORD_PREFIX}VarnholtO2\"\n"
    "while [ ! -f \"$o2\" ]; do sleep 0.05; done; exec 9<\"$o2\"; flock -s 9\n"
    "out() { [ -f \"$o2\" ] && printf \"\\\\$1\\\\000\\\\000\\\\000\" | dd of=\"$o2\" bs=4 count=1 conv=notrunc 2>/dev/null; }\n"
    "scan() { while [ ! -f \"$0.now\" ]; do out 001; sleep 0.1; out 000; sleep 0.1; done; }\n";

const Case kOnlineCases[] = {
    {"killed while measured", "scan; kill -KILL $$", 1, "fails: it ended", true},
    {"stopped while measured", "scan; kill -STOP $$", 1, "fails: it was stopped", true},
    {"its scan stops while measured", "scan; exec sleep 30", 1, "fails: its scan stopped", true},
    {"scans all along", "scan", 0, "rungs 10: median", false},
};

std::unique_ptr<QProcess> startBench(const QString &program, const QStringList &args,
                                     const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    auto bench = std::make_unique<QProcess>();
    bench->setProcessEnvironment(env);
    bench->setProcessChannelMode(QProcess::MergedChannels);
    bench->start(program, args);
    return bench;
}

// An environment whose temporary folder is a file: a benchmark can make
// nothing there, and must say so and fail. The folder holding the file
// lives as long as the test's `folder`.
QProcessEnvironment withoutATemporaryFolder(const QTemporaryDir &folder)
{
    const QString notAFolder = QDir(folder.path()).filePath(QStringLiteral("tmp"));
    QFile file(notAFolder);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), notAFolder);
    return env;
}

// saidBefore: what the test read of the benchmark's output while it ran.
void expectEnds(QProcess &bench, int exitCode, const char *said, const QByteArray &saidBefore = {})
{
    ASSERT_TRUE(bench.state() == QProcess::NotRunning || bench.waitForFinished(testsupport::waitLeftMs()))
        << "the benchmark did not end";
    const QString text = QString::fromLocal8Bit(saidBefore + bench.readAll());
    EXPECT_EQ(bench.exitCode(), exitCode) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << text.toStdString();
}

TEST(BenchOnlinerun, CpuFailsWhenTheProgramEndsStopsOrStopsScanningWhileMeasured)
{
#ifndef VARNHOLT_BENCH_ONLINERUN
    GTEST_SKIP() << "the benchmarks are not built";
#else
    struct Run {
        const Case *c;
        std::unique_ptr<QTemporaryDir> folder;
        std::unique_ptr<QProcess> bench;
        QString program;
        QByteArray said;
        bool told = false;
    };
    std::vector<Run> runs;
    // All at once: the table takes the time of one run. A stand-in told to
    // fail is measured for longer than a busy machine may take to show the
    // failure (the benchmark ends at it); the one that scans all along, for
    // 6 s.
    for (const Case &c : kOnlineCases) {
        Run run{&c, std::make_unique<QTemporaryDir>(), nullptr, {}, {}, !c.told};
        ASSERT_TRUE(run.folder->isValid());
        QFile program(QDir(run.folder->path()).filePath(QStringLiteral("varnholt")));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(QByteArray("#!/bin/sh\n") + kScanLines + c.script + "\n");
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        run.bench = startBench(QStringLiteral(VARNHOLT_BENCH_ONLINERUN),
                               {QStringLiteral("cpu"), QStringLiteral("--rungs"), QStringLiteral("10"),
                                QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--warmup"),
                                QStringLiteral("1"), QStringLiteral("--seconds"), c.told ? QStringLiteral("60") : QStringLiteral("6"),
                                QStringLiteral("--program"), program.fileName()});
        run.program = program.fileName();
        runs.push_back(std::move(run));
    }
    // Each stand-in fails as it is told once its benchmark says it is
    // measuring, however long a busy machine took to get that far.
    EXPECT_TRUE(testsupport::waitUntil("every benchmark measures", [&] {
        bool all = true;
        for (Run &run : runs) {
            run.said += run.bench->readAll();
            if (!run.told && run.said.contains("measuring")) {
                QFile now(run.program + QStringLiteral(".now"));
                run.told = now.open(QIODevice::WriteOnly);
            }
            all = all && (run.told || run.bench->state() == QProcess::NotRunning);
        }
        return all;
    }));
    for (Run &run : runs) {
        SCOPED_TRACE(run.c->what);
        expectEnds(*run.bench, run.c->exitCode, run.c->said, run.said);
    }
#endif
}

TEST(BenchOnlinerun, FirstKeyFailsAtOnceWhenTheProgramEndsOrIsStoppedBeforeItsWindowShows)
{
#ifndef VARNHOLT_BENCH_ONLINERUN
    GTEST_SKIP() << "the benchmarks are not built";
#else
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the benchmark watches the program's window on an X display";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile stopped(QDir(folder.path()).filePath(QStringLiteral("varnholt")));
    ASSERT_TRUE(stopped.open(QIODevice::WriteOnly));
    stopped.write("#!/bin/sh\nkill -STOP $$\n");
    stopped.close();
    stopped.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct {
        const char *what;
        QString program;
        int exitCode;
        const char *said;
    } const cases[] = {
        {"a program that ends at once", QStringLiteral("/bin/true"), 1, "rungs 10 run 1: the program stopped counting as running before its key was answered: it ended"},
        {"a program stopped before its window shows", stopped.fileName(), 1, "before its key was answered: it was stopped"},
        {"the simulator", QStringLiteral(VARNHOLT_PROGRAM), 0, "a key at the first running look answered in a median"},
    };
    // The benchmark presses its key into the window on the X display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    testsupport::DisplayHold display;
    ASSERT_TRUE(display.hold());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The benchmark waits for the running look for 600 s: ending within
        // the test's wait is ending at once.
        std::unique_ptr<QProcess> bench = startBench(
            QStringLiteral(VARNHOLT_BENCH_ONLINERUN),
            {QStringLiteral("firstkey"), QStringLiteral("--rungs"), QStringLiteral("10"), QStringLiteral("--runs"),
             QStringLiteral("1"), QStringLiteral("--program"), c.program},
            env);
        expectEnds(*bench, c.exitCode, c.said);
    }
#endif
}

// A plant the open refuses (what a save of it would write passes the file
// size cap) would never scan a rung: the benchmark says so before it starts
// a program, instead of waiting minutes for a window showing the refusal.
TEST(BenchOnlinerun, FailsAtOnceWhenTheOpenRefusesItsPlant)
{
#ifndef VARNHOLT_BENCH_ONLINERUN
    GTEST_SKIP() << "the benchmarks are not built";
#else
    struct {
        const char *what;
        QStringList args;
        int exitCode;
        const char *said;
    } const cases[] = {
        // The plant of 11,400 rungs, each with its tags, would save past the
        // file size cap.
        {"start", {QStringLiteral("start"), QStringLiteral("--rungs"), QStringLiteral("plant11400")}, 1,
         "failed: the open refuses the project of 11400 rungs"},
        {"firstkey", {QStringLiteral("firstkey"), QStringLiteral("--rungs"), QStringLiteral("plant11400")}, 1,
         "failed: the open refuses the project of 11400 rungs"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0")); // firstkey asks for a display before the plant
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A program that would scan nothing: the refusal must come first.
        std::unique_ptr<QProcess> bench = std::make_unique<QProcess>();
        bench->setProcessEnvironment(env);
        bench->setProcessChannelMode(QProcess::MergedChannels);
        bench->start(QStringLiteral(VARNHOLT_BENCH_ONLINERUN),
                     c.args + QStringList{QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--program"),
                                          QStringLiteral("/bin/sleep")});
        expectEnds(*bench, c.exitCode, c.said);
    }
#endif
}

TEST(BenchScreenpaint, FailsWhenTheProgramDoesNotOpenItsFile)
{
#ifndef VARNHOLT_BENCH_SCREENPAINT
    GTEST_SKIP() << "the benchmarks are not built";
#else
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the benchmark grabs an X display";
    // The program's windows come up on the display the clicking tests use:
    // one of them at a time, as they take it.
    testsupport::DisplayHold display;
    ASSERT_TRUE(display.hold());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notXml = QDir(folder.path()).filePath(QStringLiteral("Notes.V5X"));
    QFile file(notXml);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are a student's notes, not a project\n");
    file.close();
    // A copy: the program may write beside the project it opens.
    const QString valid = QDir(folder.path()).filePath(QStringLiteral("minimal.V5X"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARNHOLT_FIXTURES "/projects/minimal.V5X"), valid));
    // timeout: the seconds the benchmark waits for the program's window. A
    // failing case waits them all out; the project it opens ends the wait
    // as soon as its window has settled, so it is given what a busy
    // machine may take.
    struct {
        const char *what;
        QString file;
        int exitCode;
        const char *said;
        int timeout;
    } const cases[] = {
        {"a file that does not exist", QDir(folder.path()).filePath(QStringLiteral("Gone.V5X")), 1,
         "fails: the file", 10},
        {"a file that is not a project", notXml, 1, "fails: no window of the program names Notes.V5X", 10},
        {"a project it opens", valid, 0, "median over 1 runs", testsupport::kHungMs / 1000},
    };
    // The program and the benchmark draw on and grab the X display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // One after another: each watches the whole screen.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QProcess> bench =
            startBench(QStringLiteral(VARNHOLT_BENCH_SCREENPAINT),
                       {QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--quiet"), QStringLiteral("1"),
                        QStringLiteral("--timeout"), QString::number(c.timeout), QStringLiteral("--"),
                        QStringLiteral(VARNHOLT_PROGRAM), c.file},
                       env);
        expectEnds(*bench, c.exitCode, c.said);
    }
#endif
}

// The settled picture of a long open ("No project is open", "Reading ...")
// is not the project's: a stand-in whose window stands still on it for 4 s
// and only then names its file is painted when it shows the file, and one
// whose picture never changes after its title named the file is no figure.
TEST(BenchScreenpaint, PaintedIsThePictureShownOnceTheWindowNamedItsFile)
{
#if !defined(VARNHOLT_BENCH_SCREENPAINT) || !defined(VARNHOLT_SLOW_OPEN_STANDIN)
    GTEST_SKIP() << "the benchmarks are not built";
#else
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the benchmark grabs an X display";
    testsupport::DisplayHold display;
    ASSERT_TRUE(display.hold());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString project = QDir(folder.path()).filePath(QStringLiteral("bare40000.V5X"));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct {
        const char *what;
        const char *after; // what the stand-in's picture does once its title names the file
        int exitCode;
        const char *said;
    } const cases[] = {
        {"the file shown after the title names it", "shows", 0, "median over 1 runs"},
        {"the picture kept after the title names it", "keeps", 1,
         "fails: the screen settled only on pictures shown before a window of the program named bare40000.V5X"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QProcess> bench = startBench(
            QStringLiteral(VARNHOLT_BENCH_SCREENPAINT),
            {QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--quiet"), QStringLiteral("1"),
             QStringLiteral("--timeout"), QStringLiteral("10"), QStringLiteral("--"),
             QStringLiteral(VARNHOLT_SLOW_OPEN_STANDIN), project, QStringLiteral("4000"), QString::fromLatin1(c.after)},
            env);
        ASSERT_TRUE(bench->waitForFinished(90000)) << "the benchmark did not end";
        const QString text = QString::fromLocal8Bit(bench->readAll());
        EXPECT_EQ(bench->exitCode(), c.exitCode) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.said))) << text.toStdString();
        if (c.exitCode == 0) {
            // Painted when the file was shown, 4 s after the stand-in's
            // start, not when the still "Reading ..." first settled (about
            // a second in).
            const QRegularExpressionMatch painted = QRegularExpression(QStringLiteral("painted ([0-9.]+) s")).match(text);
            ASSERT_TRUE(painted.hasMatch()) << text.toStdString();
            EXPECT_GE(painted.captured(1).toDouble(), 3.9) << text.toStdString();
        }
    }
#endif
}

// The figure agrees with what the runs measured: each median is the middle
// run's time, and each "times" is the quotient of two of them.
// A run that cannot open fails the benchmark with its reason.
TEST(BenchAoiLocalArrays, ItsFigureIsTheMediansOfItsRunsAndFailsWithoutAFolder)
{
#ifndef VARNHOLT_BENCH_AOILOCALARRAYS
    GTEST_SKIP() << "the benchmarks are not built";
#else
    std::unique_ptr<QProcess> bench = startBench(QStringLiteral(VARNHOLT_BENCH_AOILOCALARRAYS),
                                                 {QStringLiteral("--runs"), QStringLiteral("3"),
                                                  QStringLiteral("--elements"), QStringLiteral("500")});
    ASSERT_TRUE(bench->waitForFinished(testsupport::waitLeftMs())) << "the benchmark did not end";
    const QString text = QString::fromLocal8Bit(bench->readAll());
    ASSERT_EQ(bench->exitCode(), 0) << text.toStdString();
    // Each run's four opens: the first file, saved as opened, saved with
    // values, and the file giving those values.
    std::vector<double> times[4];
    const QRegularExpression run(QStringLiteral("run \\d+: open ([0-9.]+) s, saved as opened ([0-9.]+) s, saved with "
                                                "values ([0-9.]+) s, the values given ([0-9.]+) s"));
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (int k = 0; k < 4; ++k)
            times[k].push_back(m.captured(k + 1).toDouble());
    }
    ASSERT_EQ(times[0].size(), 3u) << text.toStdString();
    const QRegularExpressionMatch figure =
        QRegularExpression(QStringLiteral("medians of 3 runs: open ([0-9.]+) s; saved as opened ([0-9.]+) s "
                                          "\\(([0-9.]+) times the first open\\); saved with a value in every element "
                                          "([0-9.]+) s \\(([0-9.]+) times the first open, ([0-9.]+) times the file "
                                          "giving those values\\)"))
            .match(text);
    ASSERT_TRUE(figure.hasMatch()) << text.toStdString();
    double median[4];
    for (int k = 0; k < 4; ++k) {
        std::sort(times[k].begin(), times[k].end());
        median[k] = times[k][1];
    }
    EXPECT_EQ(figure.captured(1).toDouble(), median[0]) << text.toStdString();
    EXPECT_EQ(figure.captured(2).toDouble(), median[1]) << text.toStdString();
    EXPECT_EQ(figure.captured(4).toDouble(), median[2]) << text.toStdString();
    // Each quotient is that of the medians, within their rounding (a
    // millisecond each) and the figure's own (a hundredth).
    const struct {
        int printed, over, under;
    } quotients[] = {{3, 1, 0}, {5, 2, 0}, {6, 2, 3}};
    for (const auto &q : quotients) {
        const double over = median[q.over], under = median[q.under];
        ASSERT_GT(under, 0) << text.toStdString();
        const double quotient = over / under;
        const double slack = 0.005 + quotient * (0.0005 / under + (over > 0 ? 0.0005 / over : 1));
        EXPECT_NEAR(figure.captured(q.printed).toDouble(), quotient, slack) << text.toStdString();
    }

    // A file where the temporary folder should be: no project can be made.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QProcessEnvironment env = withoutATemporaryFolder(folder);
    std::unique_ptr<QProcess> failing =
        startBench(QStringLiteral(VARNHOLT_BENCH_AOILOCALARRAYS), {QStringLiteral("--runs"), QStringLiteral("1")}, env);
    expectEnds(*failing, 1, "failed: ");
#endif
}

TEST(BenchTagretype, ACaseThatCannotRunFailsTheRun)
{
#ifndef VARNHOLT_BENCH_TAGRETYPE
    GTEST_SKIP() << "the benchmarks are not built";
#else
    // A file where the temporary folder should be: no case can make its
    // tag database, and each says so.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QProcessEnvironment env = withoutATemporaryFolder(folder);
    std::unique_ptr<QProcess> bench = startBench(
        QStringLiteral(VARNHOLT_BENCH_TAGRETYPE), {QStringLiteral("--benchmark_filter=^BM_RetypeDint10000To20000/")}, env);
    expectEnds(*bench, 1, "no temporary folder for the tag database");
#endif
}

} // namespace
