// A project of dense tag data opened as File > Open opens it
// (ProjectLifecycle::OpenProject with the program's project files: the
// acceptance check, the full read, the tag database fill on a file opened as
// the program opens its own, the value arrays, the element grid), taken Online as the mode selector takes it
// (ControllerMode over a ScanDriver with the program's instruction table: the
// run compiled, bound and scanned for half a second), taken Offline again
// (the run's values written back to the tag database) and saved as Ctrl+S
// writes it (WriteProjectXML), in a fresh process per run: the peak resident
// memory of that process (VmHWM) after each step, and the time the open
// takes (File > Open to the element grid); then the file it saved opened in
// a fresh process of its own (a student's next session): its peak and time.
// A step that fails (the open refused, the run not started, a message shown,
// the save refused, the saved file refused) fails the run and the
// benchmark. The median of --runs runs, with the load.
//
//   bench_densesave [--runs 3]                  the densest project the open
//                   took under the old bound (benchplant::densestProjectXml)
//   bench_densesave --data 131072[,524288...]   projects of those bytes of tag
//                   data in a dense lab's mix (benchplant::mixedDataProjectXml);
//                   past the bound or the file size cap, in a build folder
//                   configured with -DVARNHOLT_BENCH_PAST_BOUNDS=ON
//   bench_densesave --plant 11108[,3696...]     the running plant of those
//                   rungs, each with its tags (benchplant::runningPlantXml),
//                   as bench_onlinerun open builds it near the cap
//
// bench_onlinerun dense measures the densest file opened and Online in the
// whole program.

#include "bench/benchdb.h"
#include "plantproject.h"
#include "processmeasure.h"
#include "platform/xml/xmldocument.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/tags/typetables/projectdata.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

using namespace varnholt;

double peakMB()
{
    return benchprocess::statusMB(::getpid(), "VmHWM").value_or(0);
}

// Runs the event loop for ms or until done says so.
void spin(int ms, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The open of the program, as File > Open runs it, with what it works
// through kept for as long as the project is open.
struct ProgramOpen {
    explicit ProgramOpen(bench::BenchSimulator &project)
        : files(project.sim), aliases(project.sim), lifecycle(project.sim, {files, controller, view, aliases}),
          sim(project.sim)
    {
        sim.RecentListPath = project.dir.filePath(QStringLiteral("recentfs.txt"));
    }
    // False when it refused the file or said anything.
    bool open(const testsupport::AnsweringDialogs &recorder, const QString &path)
    {
        sim.Lifecycle.PathToOpen = path;
        return lifecycle.OpenProject() && recorder.boxes.isEmpty();
    }
    ProjectFilesXml files;
    LifecycleControllerStandIn controller;
    LifecycleView view;
    AliasRowsSetup aliases;
    ProjectLifecycle lifecycle;
    Simulator &sim;
};

// One open, Online, Offline and save in this process; prints the peak after
// each step ("opened <MB>" ...) and ends with "failed: <why>" or "peak <MB>".
// The saved file is copied to keepAt. A negative dataBytes is the plant of
// that many rungs.
int runOnce(long long dataBytes, const QString &keepAt)
{
    // Every message the steps show, answered in place of a box: a message
    // is a failure.
    testsupport::AnsweringDialogs recorder;
    const auto fail = [&](const QString &why) {
        const QString said = recorder.boxes.isEmpty()
                               ? QString()
                               : QStringLiteral(" (it said: %1)").arg(recorder.texts().join(u' ').left(300));
        std::printf("peak %.0f\nfailed: %s%s\n", peakMB(), qPrintable(why), qPrintable(said));
        return 1;
    };
    bench::BenchSimulator project;
    if (!project.error.isEmpty())
        return fail(project.error);
    const QString path = project.dir.filePath(QStringLiteral("Dense.V5X"));
    const QByteArray bytes =
        dataBytes < 0   ? benchplant::runningPlantXml(int(-dataBytes))
        : dataBytes > 0 ? benchplant::mixedDataProjectXml(dataBytes)
                        : benchplant::densestProjectXml(100);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return fail(QStringLiteral("the project file could not be written"));
    file.close();
    std::printf("file %lld\n", static_cast<long long>(bytes.size()));
    ProgramOpen program(project);
    QElapsedTimer openClock;
    openClock.start();
    if (!program.open(recorder, path))
        return fail(QStringLiteral("the open refused the file"));
    std::printf("opentime %.2f\nopened %.0f\n", double(openClock.elapsed()) / 1000.0, peakMB());
    std::fflush(stdout);

    const InstructionTable table = makeInstructionTable();
    ScanDriver driver(project.sim, table);
    ControllerMode mode(project.sim, driver);
    mode.fillEntries(true);
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    if (!driver.running() || !project.sim.ScanningIsOn)
        return fail(QStringLiteral("the run did not start"));
    spin(500, [] { return false; });
    if (!project.sim.ScanningIsOn || !recorder.boxes.isEmpty())
        return fail(QStringLiteral("the run stopped"));
    std::printf("online %.0f\n", peakMB());
    mode.goOffline();
    spin(600000, [&] { return !driver.running(); });
    if (driver.running() || !recorder.boxes.isEmpty())
        return fail(QStringLiteral("the run's values were not written back"));
    std::printf("offline %.0f\n", peakMB());

    project.sim.ProjectName = QStringLiteral("Dense");
    const QString savedPath = project.dir.filePath(QStringLiteral("Saved.V5X"));
    const WriteStatus saved = WriteProjectXML(project.sim, savedPath);
    if (!saved)
        return fail(QStringLiteral("the save refused: ") + saved.error.left(300));
    std::printf("saved %lld\npeak %.0f\n", static_cast<long long>(QFile(savedPath).size()), peakMB());
    if (!QFile::copy(savedPath, keepAt))
        return fail(QStringLiteral("the saved file could not be kept for its reopen"));
    return 0;
}

// The open of a file the program saved, in this process: "reopentime <s>",
// "reopened <MB>", or "failed: <why>".
int reopenOnce(const QString &path)
{
    testsupport::AnsweringDialogs recorder;
    bench::BenchSimulator project;
    if (!project.error.isEmpty()) {
        std::printf("failed: %s\n", qPrintable(project.error));
        return 1;
    }
    ProgramOpen program(project);
    QElapsedTimer openClock;
    openClock.start();
    if (!program.open(recorder, path)) {
        std::printf("reopened %.0f\nfailed: the open refused the file it saved (it said: %s)\n", peakMB(),
                    qPrintable(recorder.texts().join(u' ').left(300)));
        return 1;
    }
    std::printf("reopentime %.2f\nreopened %.0f\n", double(openClock.elapsed()) / 1000.0, peakMB());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == u"--one")
        return runOnce(args[1].toLongLong(), args[2]);
    if (args.size() == 2 && args[0] == u"--reopen")
        return reopenOnce(args[1]);
    int runs = 3;
    std::vector<long long> sizes;
    bool usage = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == u"--runs" && ++i)
            runs = std::max(1, next.toInt());
        else if (args[i] == u"--data" && ++i)
            for (const QString &n : next.split(u','))
                sizes.push_back(n.toLongLong() > 0 ? n.toLongLong() : 0);
        else if (args[i] == u"--plant" && ++i)
            for (const QString &n : next.split(u','))
                sizes.push_back(n.toLongLong() > 0 ? -n.toLongLong() : 0);
        else
            usage = true;
    }
    if (usage || std::any_of(sizes.begin(), sizes.end(), [](long long n) { return n == 0; })) {
        std::printf("usage: bench_densesave [--runs 3] [--data 131072[,524288...]] [--plant 11108[,3696...]]\n");
        return 2;
    }
    if (sizes.empty())
        sizes.push_back(0); // the densest project
    // A build configured with VARNHOLT_BENCH_PAST_BOUNDS measures projects
    // past them, which the program refuses.
    std::printf("this build's bound of tag data: %lld bytes, its project file size cap: %lld bytes\n",
                static_cast<long long>(kMaxProjectDataBytes),
                static_cast<long long>(platform::xml::kMaxFileBytes));
    for (const long long size : sizes) {
        const QString what = size > 0   ? QStringLiteral("%1 bytes of tag data").arg(size)
                             : size < 0 ? QStringLiteral("the plant of %1 rungs").arg(-size)
                                        : QStringLiteral("the densest project");
        std::vector<double> peaks;
        std::vector<double> openPeaks;
        std::vector<double> openTimes;
        std::vector<double> reopenPeaks;
        std::vector<double> reopenTimes;
        for (int run = 1; run <= runs; ++run) {
            const QString loadBefore = benchprocess::loadAverage();
            QTemporaryDir kept;
            const QString keptPath = kept.filePath(QStringLiteral("Saved.V5X"));
            const auto runChild = [&](const QStringList &arguments, QString &said) {
                QProcess child;
                child.start(QCoreApplication::applicationFilePath(), arguments);
                const bool ended = child.waitForFinished(900000);
                said = QString::fromUtf8(child.readAllStandardOutput());
                if (ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
                    return true;
                std::printf("%s run %d failed: %s\n", qPrintable(what), run,
                            said.isEmpty() ? "the process ended without a word" : qPrintable(said));
                return false;
            };
            QString said;
            QString reopenSaid;
            if (!runChild({QStringLiteral("--one"), QString::number(size), keptPath}, said)
                || !runChild({QStringLiteral("--reopen"), keptPath}, reopenSaid))
                return 1;
            const QStringList lines = (said + u'\n' + reopenSaid).split(u'\n');
            const auto field = [&](const char *key) {
                for (const QString &l : lines)
                    if (l.startsWith(QLatin1String(key) + u' '))
                        return l.mid(int(qstrlen(key)) + 1);
                return QString();
            };
            peaks.push_back(field("peak").toDouble());
            openPeaks.push_back(field("opened").toDouble());
            openTimes.push_back(field("opentime").toDouble());
            reopenPeaks.push_back(field("reopened").toDouble());
            reopenTimes.push_back(field("reopentime").toDouble());
            std::printf("%s run %d: file of %s bytes, open in %s s, peak %s MB resident after the open, %s Online, "
                        "%s Offline, %s after the save (a file of %s bytes); the saved file opened in %s s, peak "
                        "%s MB (load before %s, after %s)\n",
                        qPrintable(what), run, qPrintable(field("file")), qPrintable(field("opentime")),
                        qPrintable(field("opened")),
                        qPrintable(field("online")), qPrintable(field("offline")), qPrintable(field("peak")),
                        qPrintable(field("saved")), qPrintable(field("reopentime")), qPrintable(field("reopened")),
                        qPrintable(loadBefore), qPrintable(benchprocess::loadAverage()));
            std::fflush(stdout);
        }
        std::printf("%s, open alone: median peak %.0f MB resident, median %.2f s; open, Online, Offline and save: median "
                    "peak %.0f MB resident; the saved file opened: median peak %.0f MB resident, median %.2f s; "
                    "%d runs\n",
                    qPrintable(what), benchprocess::median(openPeaks), benchprocess::median(openTimes),
                    benchprocess::median(peaks), benchprocess::median(reopenPeaks), benchprocess::median(reopenTimes),
                    runs);
        std::fflush(stdout);
    }
    return 0;
}
