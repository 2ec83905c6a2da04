// Ctrl+S on a plant project Online, as a student saves the project the
// command line opened: the plant of about 1, 2, 4 and 8 MB
// (benchplant::plantProjectXml, the rungs and tags of bench_onlinerun's
// open) opened through ProjectLifecycle::openCommandLine with the program's
// project files, so that it goes Online on its main routine as the program
// does (ControllerMode over a ScanDriver with the program's instruction
// table), scanned for a moment, then saved to its own path through
// ProjectLifecycle::SaveProjectAs (the run's values into the tag database,
// the document written, checked and put in place). Each run is a fresh
// process, the runs alternating between the sizes; the figure is the
// median of --runs runs, with the load.
//
// A plant whose save would pass the file size cap must be refused at the
// open, with the reason ("Saved, this project would take at least ..."):
// that counts as the plant's outcome, told, and its size leaves the timing.
// It fails when an open refuses a plant for any other reason or when the
// open of a plant the cap lets in shows a message, when the run or a save
// fails or shows a message (the save's own size refusal among them: the
// open let in what no save could write), or when a doubling of the file
// takes the save more than 2.5 times as long: the time of a save must grow
// with the file, not with its square.
//
//   bench_plantsave [--runs 3] [--mb 1,2,4,8] [--factor 2.5]

#include "bench/benchdb.h"
#include "plantproject.h"
#include "processmeasure.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/model/laddermodel.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

using namespace varnholt;

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the event loop for ms.
void spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The first words of the open's refusal of a project whose save would pass
// the file size cap.
constexpr char kRefusedForItsSave[] = "Saved, this project would take at least ";
// runOnce's answer for a plant the open refused for its save's size.
constexpr int kRefusedAtTheOpen = 3;

// One open Online and save in this process; prints "rungs", "file",
// "save <s>" and "saved <bytes>", or "failed: <why>" and answers 1, or
// "refused <reason>" and answers kRefusedAtTheOpen.
int runOnce(qint64 bytes)
{
    testsupport::AnsweringDialogs recorder;
    const auto fail = [&](const QString &why) {
        const QString said = recorder.boxes.isEmpty()
                               ? QString()
                               : QStringLiteral(" (it said: %1)").arg(recorder.texts().join(u' ').left(400));
        std::printf("failed: %s%s\n", qPrintable(why), qPrintable(said));
        return 1;
    };
    bench::BenchSimulator project;
    if (!project.error.isEmpty())
        return fail(project.error);
    const int rungs = benchplant::runningPlantRungsWithin(bytes);
    const QByteArray xml = benchplant::runningPlantXml(rungs);
    const QString path = project.dir.filePath(QStringLiteral("Plant.V5X"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return fail(QStringLiteral("the project file could not be written"));
    file.close();
    std::printf("rungs %d\nfile %lld\n", rungs, static_cast<long long>(xml.size()));
    std::fflush(stdout);

    Simulator &sim = project.sim;
    // The ladder model the program keeps: the save's values reach the rungs through it.
    LadderModel ladder(sim);
    sim.RecentListPath = project.dir.filePath(QStringLiteral("recentfs.txt"));
    const InstructionTable table = makeInstructionTable();
    ScanDriver driver(sim, table);
    ControllerMode mode(sim, driver);
    WorldsMenu worlds(sim);
    worlds.runtimeFolder = project.runtime.path();
    ScanLifecycleController controller(sim, mode, driver, worlds);
    ProjectFilesXml files(sim);
    LifecycleView view;
    AliasRowsSetup aliases(sim);
    ProjectLifecycle lifecycle(sim, {files, controller, view, aliases});

    lifecycle.openCommandLine(path);
    const QString told = recorder.texts().join(u' ');
    if (!sim.ProjectLoaded && recorder.boxes.size() == 1 && told.contains(QLatin1String(kRefusedForItsSave))) {
        std::printf("refused %s\n", qPrintable(told.simplified().left(600)));
        return kRefusedAtTheOpen;
    }
    if (!sim.ProjectLoaded || !recorder.boxes.isEmpty())
        return fail(QStringLiteral("the open refused the file"));
    spin(300);
    if (!sim.ScanningIsOn || !driver.running())
        return fail(QStringLiteral("the project did not go Online"));

    // Ctrl+S: the save to the project's own path.
    sim.FileChgd = true;
    sim.Lifecycle.SaveToCurrentPath = true;
    QElapsedTimer clock;
    const double from = monotonicSeconds();
    clock.start();
    const bool saved = lifecycle.SaveProjectAs();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    // For a profile of the save alone (perf record -k CLOCK_MONOTONIC, then
    // perf report --time from,to).
    std::printf("window %.6f,%.6f\n", from, monotonicSeconds());
    if (!saved || !recorder.boxes.isEmpty())
        return fail(QStringLiteral("the save did not write the project"));
    if (!sim.ScanningIsOn)
        return fail(QStringLiteral("the run stopped during the save"));
    std::printf("save %.3f\nsaved %lld\n", seconds, static_cast<long long>(QFile(path).size()));
    if (const QByteArray keep = qgetenv("BENCH_PLANTSAVE_KEEP"); !keep.isEmpty()) {
        QFile::remove(QString::fromLocal8Bit(keep));
        QFile::copy(path, QString::fromLocal8Bit(keep));
    }
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == u"--one")
        return runOnce(args[1].toLongLong());
    int runs = 3;
    double factor = 2.5;
    std::vector<qint64> sizes;
    bool usage = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == u"--runs" && ++i)
            runs = std::max(1, next.toInt());
        else if (args[i] == u"--factor" && ++i)
            factor = next.toDouble();
        else if (args[i] == u"--mb" && ++i)
            for (const QString &n : next.split(u','))
                sizes.push_back(qint64(n.toDouble() * 1024 * 1024));
        else
            usage = true;
    }
    if (sizes.empty())
        sizes = {1 << 20, 2 << 20, 4 << 20, 8 << 20};
    if (usage || factor <= 1 || std::any_of(sizes.begin(), sizes.end(), [](qint64 n) { return n <= 0; })) {
        std::printf("usage: bench_plantsave [--runs 3] [--mb 1,2,4,8] [--factor 2.5]\n");
        return 2;
    }
    // The runs alternate between the sizes (every size's run 1, then every
    // size's run 2 ...), so that a stretch of load on a shared machine falls
    // on all of them alike instead of on one size's runs.
    std::vector<std::vector<double>> times(sizes.size());
    std::vector<QString> fileBytes(sizes.size());
    std::vector<bool> refused(sizes.size(), false);
    for (int run = 1; run <= runs; ++run) {
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            if (refused[k])
                continue; // the open judges the file alike every time
            const qint64 size = sizes[k];
            const QString loadBefore = benchprocess::loadAverage();
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), QString::number(size)});
            const bool ended = child.waitForFinished(1800000);
            const QString said = QString::fromUtf8(child.readAllStandardOutput());
            const QStringList lines = said.split(u'\n');
            const auto field = [&](const char *key) {
                for (const QString &l : lines)
                    if (l.startsWith(QLatin1String(key) + u' '))
                        return l.mid(int(qstrlen(key)) + 1);
                return QString();
            };
            if (ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == kRefusedAtTheOpen) {
                std::printf("plant of %s rungs, %s bytes, run %d: refused at the open: %s\n",
                            qPrintable(field("rungs")), qPrintable(field("file")), run, qPrintable(field("refused")));
                std::fflush(stdout);
                refused[k] = true;
                continue;
            }
            if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
                std::printf("plant of %lld bytes, run %d failed: %s\n", static_cast<long long>(size), run,
                            said.isEmpty() ? "the process ended without a word" : qPrintable(said.trimmed()));
                return 1;
            }
            fileBytes[k] = field("file");
            times[k].push_back(field("save").toDouble());
            std::printf("plant of %s rungs, %s bytes, run %d: saved Online in %s s, a file of %s bytes (load before "
                        "%s, after %s)\n",
                        qPrintable(field("rungs")), qPrintable(fileBytes[k]), run, qPrintable(field("save")),
                        qPrintable(field("saved")), qPrintable(loadBefore), qPrintable(benchprocess::loadAverage()));
            std::fflush(stdout);
        }
    }
    std::vector<std::pair<double, double>> figures; // (file bytes, median seconds)
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        if (refused[k])
            continue; // refused at the open: no save to time
        figures.emplace_back(fileBytes[k].toDouble(), median(times[k]));
        std::printf("plant of %s bytes: median save %.3f s of %d runs\n", qPrintable(fileBytes[k]),
                    figures.back().second, runs);
    }
    std::fflush(stdout);
    if (figures.size() < 2) {
        std::printf("failed: fewer than two plants saved, so no growth was measured\n");
        return 1;
    }
    bool linear = true;
    for (std::size_t i = 1; i < figures.size(); ++i) {
        // The time a file's growth would take at that growth's rate, times
        // the factor allowed.
        const double grown = figures[i].first / figures[i - 1].first;
        const double ratio = figures[i].second / std::max(figures[i - 1].second, 1e-3);
        const bool ok = ratio <= factor * grown / 2;
        linear = linear && ok;
        std::printf("%.0f -> %.0f bytes (x%.2f): the save took x%.2f as long%s\n", figures[i - 1].first,
                    figures[i].first, grown, ratio, ok ? "" : ": more than a linear save would");
    }
    std::printf(linear ? "the save grows linearly with the file\n"
                       : "failed: the save grows faster than the file\n");
    return linear ? 0 : 1;
}
