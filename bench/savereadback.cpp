// What the save's read-back adds to a save: a project opened as File > Open
// reads it (ReadProjectSections over the program's read services, the tag
// database a file opened as the program opens its own) and saved as Ctrl+S
// saves it (WriteProjectXML: the rule's check, the document written into a
// file beside the project's, that file read back by the project reader and
// compared with the project saved, then the replace). Each run times the
// whole save and, inside it, the read-back; the median of --runs runs of
// each, with the load. A save that fails ends the benchmark with its reason.
//
//   bench_savereadback [--runs 5] [--project plant|FILE]
//
// plant is the plant project of the most rungs (each with its tags) whose
// file stays within the 8 MB the open takes, as bench_onlinerun open opens
// it; FILE any project file (a lab).

#include "bench/benchdb.h"
#include "bench/plantproject.h"
#include "bench/processmeasure.h"
#include "platform/xml/xmldocument.h"
#include "simulator/files/project/projectwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace {

using namespace varnholt;

QByteArray plantOf(int rungs)
{
    return benchplant::plantProjectXml(rungs, {{"MainRoutine", rungs}}, benchplant::runningRung);
}

// The plant project of the most rungs whose file stays within bytes.
QByteArray plantWithin(qint64 bytes, int &rungsOut)
{
    const qint64 per = plantOf(1001).size() - plantOf(1).size();
    int rungs = int(1 + (bytes - plantOf(1).size()) * 1000 / per);
    QByteArray x = plantOf(rungs);
    while (x.size() > bytes)
        x = plantOf(--rungs);
    rungsOut = rungs;
    return x;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int runs = 5;
    QString project = QStringLiteral("plant");
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--project")
            project = args[i + 1];
    }
    if (args.size() % 2 != 0) {
        std::printf("usage: bench_savereadback [--runs 5] [--project plant|FILE]\n");
        return 2;
    }
    bench::BenchSimulator opened;
    if (!opened.error.isEmpty()) {
        std::printf("failed: %s\n", qPrintable(opened.error));
        return 1;
    }
    QString path = project;
    if (project == u"plant") {
        int rungs = 0;
        const QByteArray bytes = plantWithin(platform::xml::LoadOptions{}.maxBytes, rungs);
        path = opened.dir.filePath(QStringLiteral("Plant.V5X"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::printf("failed: the plant project could not be written\n");
            return 1;
        }
        std::printf("plant project of %d rungs, %lld bytes\n", rungs, static_cast<long long>(bytes.size()));
    }
    {
        ProjectReadServices services(opened.sim);
        if (const ReadStatus read = ReadProjectSections(services.context(), path); !read) {
            std::printf("failed: the open refused %s: %s\n", qPrintable(path), qPrintable(read.error.left(300)));
            return 1;
        }
    }
    opened.sim.ProjectName = QFileInfo(path).completeBaseName();
    const QString saved = opened.dir.filePath(QStringLiteral("Saved.V5X"));
    std::vector<double> saves, readBacks;
    for (int run = 1; run <= runs; ++run) {
        const QString load = benchprocess::loadAverage();
        SaveTiming timing;
        ProjectComponentWriters components;
        ProjectWriteContext ctx{opened.sim, components};
        ctx.timing = &timing;
        if (const WriteStatus status = WriteProjectXML(ctx, saved); !status) {
            std::printf("run %d failed: the save was refused: %s\n", run, qPrintable(status.error.left(600)));
            return 1;
        }
        saves.push_back(timing.seconds);
        readBacks.push_back(timing.readBackSeconds);
        std::printf("run %d: save %.3f s, of it the read-back %.3f s (%.1f %%), %lld bytes (load before %s, after %s)\n",
                    run, timing.seconds, timing.readBackSeconds, 100 * timing.readBackSeconds / timing.seconds,
                    static_cast<long long>(QFileInfo(saved).size()), qPrintable(load),
                    qPrintable(benchprocess::loadAverage()));
        std::fflush(stdout);
    }
    const double save = benchprocess::median(saves), readBack = benchprocess::median(readBacks);
    std::printf("%s: median save %.3f s, median read-back %.3f s: %.1f %% of the save, %.1f %% more than the save "
                "without it, %d runs\n",
                qPrintable(QFileInfo(path).fileName()), save, readBack, 100 * readBack / save,
                100 * readBack / (save - readBack), runs);
    return 0;
}
