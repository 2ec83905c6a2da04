// What the save's read-back adds to a save: a project opened as File > Open
// reads it (ReadProjectSections over the program's read services, the tag
// database a file opened as the program opens its own) and saved as Ctrl+S
// saves it (WriteProjectXML: the rule's check, the document written into a
// file beside the project's, that file read back by the project reader and
// compared with the project saved, then the replace; the project read back
// freed on a thread of its own, as the program frees it). Each run times the
// whole save and, inside it, the read-back, then the document built again
// three times with the image the writers keep for the read-back and three
// times without it, in turn, the fastest of each compared (what the image
// adds is the read-back's too); the median of --runs runs of
// each and of what both add to the save without them, with the load. A
// save that fails (refused, or a read-back that found a difference) ends
// the benchmark with its reason.
//
//   bench_savereadback [--runs 5] [--project plant|FILE] [--rungs N]
//
// plant is the plant project of the most rungs (each with its tags) the
// open takes and whose save the open takes again: its file and what its
// save writes within the file size cap (largestPlant says how it is found), or
// the plant of --rungs rungs; FILE any project file (a lab).

#include "bench/benchdb.h"
#include "bench/plantproject.h"
#include "bench/processmeasure.h"
#include "platform/xml/xmldocument.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/savedimage.h"
#include "simulator/files/project/typereaders.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using namespace varnholt;
using namespace Qt::StringLiterals;

// Whether the open's acceptance check takes the plant of rungs, written to
// path; refusal says why not.
bool openTakes(const QString &path, int rungs, QString &refusal)
{
    const QByteArray bytes = benchplant::runningPlantXml(rungs);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        refusal = QStringLiteral("the plant project could not be written");
        return false;
    }
    file.close();
    ProjectComponentReaders readers;
    const ReadStatus checked = CheckProjectFile(path, readers);
    refusal = checked.error;
    return checked.ok;
}

// The plant of rungs written into the folder of opened and read as File >
// Open reads it; the reason when it is not.
QString openPlant(bench::BenchSimulator &opened, int rungs, QString &path)
{
    if (!opened.error.isEmpty())
        return opened.error;
    path = opened.dir.filePath(QStringLiteral("Plant.V5X"));
    const QByteArray bytes = benchplant::runningPlantXml(rungs);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("the plant project could not be written");
    file.close();
    // A box of the open is a project the open did not take whole (a tag
    // database that could not take every tag): no project to time.
    testsupport::AnsweringDialogs boxes;
    ProjectReadServices services(opened.sim);
    if (const ReadStatus read = ReadProjectSections(services.context(), path); !read)
        return QStringLiteral("the open refused %1: %2").arg(path, read.error.left(300));
    if (!boxes.boxes.isEmpty())
        return QStringLiteral("the open of %1 said: %2").arg(path, boxes.texts().join(u' ').left(300));
    opened.sim.ProjectName = QFileInfo(path).completeBaseName();
    return {};
}

// What a save of the plant of rungs, opened, would write (the document built
// as the save builds it, only counted); -1 with why when it cannot be.
qint64 savedBytes(int rungs, QString &why)
{
    bench::BenchSimulator opened;
    QString path;
    if (why = openPlant(opened, rungs, path); !why.isEmpty())
        return -1;
    qint64 total = 0;
    ProjectComponentWriters components;
    ProjectWriteContext ctx{opened.sim, components};
    const BuiltDocument built =
        BuildProjectDocument(ctx, [&](const char *, std::size_t size) { total += qint64(size); });
    if (!built.error.isEmpty() || !built.tagsNotWritten.isEmpty()) {
        why = built.error + built.tagsNotWritten.join(u' ').left(300);
        return -1;
    }
    return total;
}

// The plant of the most rungs the open takes and whose save the open takes
// again: the open judges a project by the least its save would write, so
// the largest plant its check takes (found by halving the range between a
// plant it takes and one it refuses) may still save past the cap; then the
// rungs where the save's bytes (nearly in proportion to the rungs) reach
// the cap, found by interpolation between a plant whose save fits and one
// whose save does not. 0 with why when not even the smallest plant is taken.
int largestPlant(const QString &scratchPath, QString &why)
{
    const qint64 cap = platform::xml::kMaxFileBytes;
    int taken = benchplant::runningPlantRungsWithin(cap);
    if (!openTakes(scratchPath, taken, why)) {
        int refused = taken;
        taken = 1;
        if (!openTakes(scratchPath, taken, why))
            return 0;
        while (refused - taken > 1) {
            const int mid = taken + (refused - taken) / 2;
            (openTakes(scratchPath, mid, why) ? taken : refused) = mid;
        }
    }
    int lo = 1, hi = taken;
    qint64 loBytes = savedBytes(lo, why), hiBytes = savedBytes(hi, why);
    if (loBytes < 0 || loBytes > cap)
        return 0;
    if (hiBytes >= 0 && hiBytes <= cap)
        return hi;
    while (hi - lo > 1) {
        int r = hiBytes < 0 ? lo + (hi - lo) / 2
                            : lo + int(double(cap - loBytes) * (hi - lo) / double(hiBytes - loBytes));
        r = std::clamp(r, lo + 1, hi - 1);
        const qint64 bytes = savedBytes(r, why);
        if (bytes >= 0 && bytes <= cap)
            lo = r, loBytes = bytes;
        else
            hi = r, hiBytes = bytes;
    }
    why.clear();
    return lo;
}

// The seconds the document of opened takes to build as a save builds it,
// its bytes only counted, with the image the writers keep for the
// read-back (made and freed) or without; a negative answer when the build
// failed.
double buildSeconds(Simulator &opened, bool withImage)
{
    ProjectComponentWriters components;
    ProjectWriteContext ctx{opened, components};
    qint64 total = 0;
    QElapsedTimer clock;
    clock.start();
    bool built = false;
    {
        std::optional<SavedImage> image;
        if (withImage)
            image.emplace();
        const BuiltDocument document = BuildProjectDocument(
            ctx, [&](const char *, std::size_t size) { total += qint64(size); }, image ? &*image : nullptr);
        built = document.error.isEmpty() && document.tagsNotWritten.isEmpty() && total > 0;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return built ? seconds : -1;
}

// What the image adds to a build of the document: the difference of the
// fastest of kImageBuilds builds with it and without, the two taken in
// turn (with, without, without, with ...) so that a change of the load
// weighs on both alike; a single pair's difference is lost in the noise of
// a loaded machine. Negative when a build failed.
constexpr int kImageBuilds = 3;
double imageSeconds(Simulator &opened)
{
    double with = -1, without = -1;
    for (int i = 0; i < 2 * kImageBuilds; ++i) {
        const bool withImage = (i % 4 == 0) || (i % 4 == 3);
        const double seconds = buildSeconds(opened, withImage);
        if (seconds < 0)
            return -1;
        double &fastest = withImage ? with : without;
        fastest = fastest < 0 ? seconds : std::min(fastest, seconds);
    }
    return std::max(0.0, with - without);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int runs = 5;
    QString project = QStringLiteral("plant");
    int fixedRungs = 0;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--project")
            project = args[i + 1];
        else if (args[i] == u"--rungs")
            fixedRungs = args[i + 1].toInt();
    }
    if (args.size() % 2 != 0) {
        std::printf("usage: bench_savereadback [--runs 5] [--project plant|FILE] [--rungs N]\n");
        return 2;
    }
    bench::BenchSimulator opened;
    if (!opened.error.isEmpty()) {
        std::printf("failed: %s\n", qPrintable(opened.error));
        return 1;
    }
    QString path = project;
    if (project == u"plant") {
        QString why;
        const int rungs = fixedRungs > 0 ? fixedRungs : largestPlant(opened.dir.filePath(u"Check.V5X"_s), why);
        if (rungs == 0) {
            std::printf("failed: no plant project saves within the file size cap: %s\n", qPrintable(why));
            return 1;
        }
        if (const QString refused = openPlant(opened, rungs, path); !refused.isEmpty()) {
            std::printf("failed: %s\n", qPrintable(refused));
            return 1;
        }
        std::printf("plant project of %d rungs, %lld bytes%s\n", rungs, static_cast<long long>(QFileInfo(path).size()),
                    fixedRungs > 0 ? "" : ", the largest the open takes whose save the open takes again");
    } else {
        testsupport::AnsweringDialogs boxes;
        ProjectReadServices services(opened.sim);
        if (const ReadStatus read = ReadProjectSections(services.context(), path); !read) {
            std::printf("failed: the open refused %s: %s\n", qPrintable(path), qPrintable(read.error.left(300)));
            return 1;
        }
        if (!boxes.boxes.isEmpty()) {
            std::printf("failed: the open of %s said: %s\n", qPrintable(path),
                        qPrintable(boxes.texts().join(u' ').left(300)));
            return 1;
        }
        opened.sim.ProjectName = QFileInfo(path).completeBaseName();
    }
    const QString saved = opened.dir.filePath(QStringLiteral("Saved.V5X"));
    std::vector<double> saves, readBacks, images, added;
    // As the program saves: the project read back is freed off the save's
    // way, and the freeing before is joined before the next save.
    ReadBackRelease release;
    for (int run = 1; run <= runs; ++run) {
        const QString load = benchprocess::loadAverage();
        SaveTiming timing;
        ProjectComponentWriters components;
        ProjectWriteContext ctx{opened.sim, components};
        ctx.timing = &timing;
        ctx.release = &release;
        if (const WriteStatus status = WriteProjectXML(ctx, saved); !status) {
            std::printf("run %d failed: the save was refused: %s\n", run, qPrintable(status.error.left(600)));
            return 1;
        }
        // The image's builds are timed on a machine the freeing no longer shares.
        release.join();
        // What the writers' telling the image costs the save: the same
        // document built with it and without.
        const double image = imageSeconds(opened.sim);
        if (image < 0) {
            std::printf("run %d failed: the document could not be built again\n", run);
            return 1;
        }
        const double readBack = timing.readBackSeconds + image;
        saves.push_back(timing.seconds);
        readBacks.push_back(timing.readBackSeconds);
        images.push_back(image);
        added.push_back(100 * readBack / (timing.seconds - readBack));
        std::printf("run %d: save %.4f s, of it the read-back %.4f s and the image %.4f s (%.1f %% more than the save "
                    "without them; of the read-back, the controller's tags read back beside their writing joined in %.4f s), %lld bytes (load "
                    "before %s, after %s)\n",
                    run, timing.seconds, timing.readBackSeconds, image, added.back(), timing.tagsJoinSeconds,
                    static_cast<long long>(QFileInfo(saved).size()), qPrintable(load),
                    qPrintable(benchprocess::loadAverage()));
        std::fflush(stdout);
    }
    const double save = benchprocess::median(saves), readBack = benchprocess::median(readBacks);
    std::printf("%s: median save %.4f s, median read-back %.4f s (%.1f %% of the save), median image %.4f s; the "
                "read-back with its image adds %.1f %% to the save without them (median of the runs), %d runs\n",
                qPrintable(QFileInfo(path).fileName()), save, readBack, 100 * readBack / save,
                benchprocess::median(images), benchprocess::median(added), runs);
    return 0;
}
