// A project whose Add-On Instruction has a local DINT array of --elements
// (4000) and one instance, opened as File > Open reads it
// (ReadProjectSections over the program's read services, the tag database
// a file opened as the program opens its own), in three pairs of opens:
//  - saved as opened (no value given) and the saved file opened again;
//  - every element of the instance then given a value of its own (element
//    k holds k + 1, as a run leaves them in the instance's records), saved
//    as Ctrl+S writes it (WriteProjectXML: the definition's default of
//    every element, zeros, in its DefaultData, the instance's values in its
//    tag's data) and opened again against the first file;
//  - the same saved file against a file that gives the instance the same
//    values in its tag's data and the definition no default (the saved file
//    without its DefaultData): what the save itself adds to an open.
// Each reopen must give the instance its values back. The median of --runs
// runs of each, with the load, and how many times the file it is compared
// with the reopen takes; a run whose open or save fails, or whose reopen
// lacks a value, ends the benchmark with its reason.
//
//   bench_aoilocalarrays [--runs 5] [--elements 4000]

#include "bench/benchdb.h"
#include "processmeasure.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/state/simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

using namespace varnholt;

QByteArray projectXml(int elements)
{
    const QByteArray n = QByteArray::number(elements);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Locals\" "
           "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Student\">\r\n"
           "<Controller Use=\"Target\" Name=\"Locals\" ProcessorType=\"5120-L63\">\r\n"
           "<AddOnInstructionDefinitions>\r\n"
           "<AddOnInstructionDefinition Name=\"Hist\" Revision=\"1.0\" ExecutePrescan=\"false\" "
           "ExecutePostscan=\"false\" ExecuteEnableInFalse=\"false\">\r\n<Parameters>\r\n"
           "<Parameter Name=\"EnableIn\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Input\" Radix=\"Decimal\" "
           "Required=\"false\" Visible=\"false\"/>\r\n"
           "<Parameter Name=\"EnableOut\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Output\" Radix=\"Decimal\" "
           "Required=\"false\" Visible=\"false\"/>\r\n</Parameters>\r\n<LocalTags>\r\n"
           "<LocalTag Name=\"Buf\" DataType=\"DINT\" Dimensions=\""
           + n
           + "\" Radix=\"Decimal\"/>\r\n</LocalTags>\r\n<Routines>\r\n<Routine Name=\"Logic\" Type=\"RLL\">\r\n"
             "<RLLContent>\r\n<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[MOV(1,Buf[0]);]]></Text></Rung>\r\n"
             "</RLLContent>\r\n</Routine>\r\n</Routines>\r\n</AddOnInstructionDefinition>\r\n"
             "</AddOnInstructionDefinitions>\r\n<Tags>\r\n<Tag Name=\"H1\" TagType=\"Base\" DataType=\"Hist\"/>\r\n"
             "</Tags>\r\n<Programs>\r\n<Program Name=\"MainProgram\" MainRoutineName=\"MainRoutine\">\r\n<Tags/>\r\n"
             "<Routines>\r\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\r\n<RLLContent>\r\n"
             "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[Hist(H1);]]></Text></Rung>\r\n</RLLContent>\r\n"
             "</Routine>\r\n</Routines>\r\n</Program>\r\n</Programs>\r\n<Tasks>\r\n"
             "<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\r\n<ScheduledPrograms>\r\n"
             "<ScheduledProgram Name=\"MainProgram\"/>\r\n</ScheduledPrograms>\r\n</Task>\r\n</Tasks>\r\n"
             "</Controller>\r\n</REZuzer5000Content>\r\n";
}

struct Timed {
    double seconds = 0;
    QString error; // empty when the open succeeded
};

// One open of path into a fresh project, as File > Open reads it.
Timed openOnce(const QString &path, bench::BenchSimulator &project)
{
    Timed out;
    if (!project.error.isEmpty()) {
        out.error = project.error;
        return out;
    }
    ProjectReadServices services(project.sim);
    QElapsedTimer clock;
    clock.start();
    const ReadStatus read = ReadProjectSections(services.context(), path);
    out.seconds = double(clock.nsecsElapsed()) / 1e9;
    if (!read)
        out.error = read.error;
    return out;
}

// Element k's value of its own: k + 1.
long long valuedElement(long long k)
{
    return k + 1;
}

[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file without the definition's default of its local tags: the values
// the instance's data gives, and the type's zeros below them.
QByteArray withoutLocalDefaults(QByteArray bytes)
{
    const qsizetype from = bytes.indexOf("<LocalTags>");
    qsizetype end = bytes.indexOf("</LocalTags>", from);
    if (from < 0 || end < 0)
        return {};
    for (qsizetype at = bytes.indexOf("<DefaultData", from); at >= 0 && at < end;
         at = bytes.indexOf("<DefaultData", at)) {
        const qsizetype close = bytes.indexOf("</DefaultData>", at);
        if (close < 0 || close > end)
            return {};
        const qsizetype length = close + qsizetype(sizeof("</DefaultData>") - 1) - at;
        bytes.remove(at, length);
        end -= length;
    }
    return bytes;
}

// How many of the instance's elements hold what the file gave them: zeros,
// or element k's value of its own.
long long heldValues(const Simulator &sim, bool valued)
{
    long long held = 0;
    for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i) {
        const TextRow<15> &r = sim.AOIInstanceTags[i];
        if (!r[instfield::Path].startsWith(u"H1.Buf["))
            continue;
        if (r[instfield::Value] == (valued ? QString::number(valuedElement(held)) : QStringLiteral("0")))
            ++held;
    }
    return held;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int runs = 5;
    int elements = 4000;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--elements")
            elements = std::max(1, args[i + 1].toInt());
    }
    if (args.size() % 2 != 0) {
        std::printf("usage: bench_aoilocalarrays [--runs 5] [--elements 4000]\n");
        return 2;
    }
    bench::BenchSimulator first;
    const QString original = first.dir.filePath(QStringLiteral("Locals.V5X"));
    const QString unchanged = first.dir.filePath(QStringLiteral("Unchanged.V5X"));
    const QString saved = first.dir.filePath(QStringLiteral("Saved.V5X"));
    const QString given = first.dir.filePath(QStringLiteral("Given.V5X"));
    if (!writeFile(original, projectXml(elements))) {
        std::printf("failed: the project file could not be written\n");
        return 1;
    }
    if (const Timed opened = openOnce(original, first); !opened.error.isEmpty()) {
        std::printf("failed: the open refused the file: %s\n", qPrintable(opened.error));
        return 1;
    }
    first.sim.ProjectName = QStringLiteral("Locals");
    if (const WriteStatus status = WriteProjectXML(first.sim, unchanged); !status) {
        std::printf("failed: the save was refused: %s\n", qPrintable(status.error.left(300)));
        return 1;
    }
    // What a run leaves in the instance: every element of its local array a
    // value of its own, in the records the save images, so the reopen places
    // each of them again.
    long long valued = 0;
    for (std::size_t i = 1; i < first.sim.AOIInstanceTags.size(); ++i) {
        TextRow<15> &r = first.sim.AOIInstanceTags[i];
        if (r[instfield::Path].startsWith(u"H1.Buf["))
            r[instfield::Value] = QString::number(valuedElement(++valued - 1));
    }
    if (valued != elements) {
        std::printf("failed: the instance holds %lld records of its %d elements\n", valued, elements);
        return 1;
    }
    if (const WriteStatus status = WriteProjectXML(first.sim, saved); !status) {
        std::printf("failed: the save was refused: %s\n", qPrintable(status.error.left(300)));
        return 1;
    }
    QByteArray givenBytes;
    if (QFile file(saved); file.open(QIODevice::ReadOnly))
        givenBytes = withoutLocalDefaults(file.readAll());
    if (givenBytes.isEmpty() || !writeFile(given, givenBytes)) {
        std::printf("failed: the file giving the values could not be written\n");
        return 1;
    }
    std::printf("a local DINT[%d] and one instance: the file takes %lld bytes, %lld saved as opened, %lld saved with "
                "a value in every element, %lld giving those values without the definition's default\n",
                elements, static_cast<long long>(QFile(original).size()),
                static_cast<long long>(QFile(unchanged).size()), static_cast<long long>(QFile(saved).size()),
                static_cast<long long>(QFile(given).size()));
    std::vector<double> firstOpen, unchangedOpen, savedOpen, givenOpen;
    for (int run = 1; run <= runs; ++run) {
        const QString load = benchprocess::loadAverage();
        bench::BenchSimulator a, b, c, d;
        const Timed o = openOnce(original, a);
        const Timed u = openOnce(unchanged, b);
        const Timed s = openOnce(saved, c);
        const Timed g = openOnce(given, d);
        for (const Timed *t : {&o, &u, &s, &g}) {
            if (!t->error.isEmpty()) {
                std::printf("run %d failed: %s\n", run, qPrintable(t->error));
                return 1;
            }
        }
        // Each reopen holds what was saved: zeros, or element k's value.
        const struct {
            const bench::BenchSimulator &project;
            bool valued;
            const char *what;
        } checks[] = {{b, false, "saved as opened"}, {c, true, "saved"}, {d, true, "giving the values"}};
        for (const auto &check : checks) {
            if (const long long held = heldValues(check.project.sim, check.valued); held != elements) {
                std::printf("run %d failed: the file %s opened with %lld of the instance's %d values\n", run,
                            check.what, held, elements);
                return 1;
            }
        }
        firstOpen.push_back(o.seconds);
        unchangedOpen.push_back(u.seconds);
        savedOpen.push_back(s.seconds);
        givenOpen.push_back(g.seconds);
        std::printf("run %d: open %.3f s, saved as opened %.3f s, saved with values %.3f s, the values given %.3f s "
                    "(load before %s, after %s)\n",
                    run, o.seconds, u.seconds, s.seconds, g.seconds, qPrintable(load),
                    qPrintable(benchprocess::loadAverage()));
        std::fflush(stdout);
    }
    const double o = benchprocess::median(firstOpen), u = benchprocess::median(unchangedOpen),
                 s = benchprocess::median(savedOpen), g = benchprocess::median(givenOpen);
    std::printf("local DINT[%d], medians of %d runs: open %.3f s; saved as opened %.3f s (%.2f times the first open); "
                "saved with a value in every element %.3f s (%.2f times the first open, %.2f times the file giving "
                "those values)\n",
                elements, runs, o, u, u / o, s, s / o, s / g);
    return 0;
}
