// The densest project the open takes (benchplant::densestProjectXml: a plant
// of 100 rungs and arrays to the bound of a project's tag data) opened as
// File > Open reads it (ProjectReadServices, the tag database a file opened
// as the program opens its own) and saved as Ctrl+S writes it
// (WriteProjectXML), in a fresh process per run: the peak resident memory of
// that process (VmHWM) after the save, and the save's outcome. The median
// of --runs runs, with the load. bench_onlinerun dense measures the same
// file opened and Online in the whole program.
//
//   bench_densesave [--runs 3]

#include "bench/benchdb.h"
#include "plantproject.h"
#include "processmeasure.h"
#include "simulator/files/project/projectwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

using namespace varnholt;

// One open and save in this process; prints "peak <MB>" and the outcome.
int runOnce()
{
    bench::BenchSimulator project;
    if (!project.error.isEmpty()) {
        std::printf("failed: %s\n", qPrintable(project.error));
        return 1;
    }
    const QString path = project.dir.filePath(QStringLiteral("Densest.V5X"));
    const QByteArray bytes = benchplant::densestProjectXml(100);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::printf("failed: the project file could not be written\n");
        return 1;
    }
    file.close();
    ProjectReadServices services(project.sim);
    if (const ReadStatus read = ReadProjectSections(services.context(), path); !read) {
        std::printf("failed: the open refused the file: %s\n", qPrintable(read.error));
        return 1;
    }
    const double opened = benchprocess::statusMB(::getpid(), "VmHWM").value_or(0);
    project.sim.ProjectName = QStringLiteral("Densest");
    const WriteStatus saved = WriteProjectXML(project.sim, project.dir.filePath(QStringLiteral("Saved.V5X")));
    std::printf("peak %.0f\nopened %.0f\nfile %lld\nsave %s\n", benchprocess::statusMB(::getpid(), "VmHWM").value_or(0),
                opened, static_cast<long long>(bytes.size()),
                saved ? "written" : qPrintable(QStringLiteral("refused: ") + saved.error.left(300)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--one")})
        return runOnce();
    int runs = 3;
    if (args.size() == 2 && args[0] == u"--runs")
        runs = std::max(1, args[1].toInt());
    else if (!args.isEmpty()) {
        std::printf("usage: bench_densesave [--runs 3]\n");
        return 2;
    }
    std::vector<double> peaks;
    for (int run = 1; run <= runs; ++run) {
        const QString loadBefore = benchprocess::loadAverage();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one")});
        if (!child.waitForFinished(900000) || child.exitCode() != 0) {
            std::printf("run %d failed: %s\n", run, child.readAllStandardOutput().constData());
            return 1;
        }
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
        const auto field = [&](const char *key) {
            for (const QString &l : lines)
                if (l.startsWith(QLatin1String(key) + u' '))
                    return l.mid(int(qstrlen(key)) + 1);
            return QString();
        };
        peaks.push_back(field("peak").toDouble());
        std::printf("run %d: file of %s bytes, peak %s MB resident after the save (%s MB after the open); save %s "
                    "(load before %s, after %s)\n",
                    run, qPrintable(field("file")), qPrintable(field("peak")), qPrintable(field("opened")),
                    qPrintable(field("save")), qPrintable(loadBefore), qPrintable(benchprocess::loadAverage()));
        std::fflush(stdout);
    }
    std::printf("densest project open and save: median peak %.0f MB resident, %d runs\n", benchprocess::median(peaks),
                runs);
    return 0;
}
