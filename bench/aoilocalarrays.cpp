// A project whose Add-On Instruction has a local DINT array of --elements
// (4000) and one instance, opened as File > Open reads it
// (ReadProjectSections over the program's read services, the tag database
// a file opened as the program opens its own); every element of the
// instance then given a value of its own (element k holds k + 1, as a run
// leaves them in the instance's records) and saved as Ctrl+S writes it
// (WriteProjectXML: the definition's default of every element, zeros, in
// its DefaultData, the instance's values in its tag's data); and the saved
// file opened again the same way, which must give the instance every value
// back. Both opens give the instance a record of every element from the
// type (the definition keeps none: its default is all zeros); the reopen
// reads the longer file and places the values from the instance's image.
// The median of --runs runs of each, with the load, and how many times the
// first open the reopen takes; a run whose open or save fails, or whose
// reopen lacks a value, ends the benchmark with its reason.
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
    const QString saved = first.dir.filePath(QStringLiteral("Saved.V5X"));
    {
        QFile file(original);
        const QByteArray bytes = projectXml(elements);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::printf("failed: the project file could not be written\n");
            return 1;
        }
    }
    if (const Timed opened = openOnce(original, first); !opened.error.isEmpty()) {
        std::printf("failed: the open refused the file: %s\n", qPrintable(opened.error));
        return 1;
    }
    // What a run leaves in the instance: every element of its local array a
    // value of its own (element k holds k + 1), in the records the save
    // images, so the reopen places each of them again.
    long long given = 0;
    for (std::size_t i = 1; i < first.sim.AOIInstanceTags.size(); ++i) {
        TextRow<15> &r = first.sim.AOIInstanceTags[i];
        if (r[instfield::Path].startsWith(u"H1.Buf["))
            r[instfield::Value] = QString::number(++given);
    }
    if (given != elements) {
        std::printf("failed: the instance holds %lld records of its %d elements\n", given, elements);
        return 1;
    }
    first.sim.ProjectName = QStringLiteral("Locals");
    if (const WriteStatus status = WriteProjectXML(first.sim, saved); !status) {
        std::printf("failed: the save was refused: %s\n", qPrintable(status.error.left(300)));
        return 1;
    }
    std::printf("a local DINT[%d] and one instance: the file takes %lld bytes before its save, %lld after\n",
                elements, static_cast<long long>(QFile(original).size()), static_cast<long long>(QFile(saved).size()));
    std::vector<double> before, after;
    for (int run = 1; run <= runs; ++run) {
        const QString load = benchprocess::loadAverage();
        bench::BenchSimulator a, b;
        const Timed o = openOnce(original, a);
        const Timed s = openOnce(saved, b);
        if (!o.error.isEmpty() || !s.error.isEmpty()) {
            std::printf("run %d failed: %s\n", run, qPrintable(o.error.isEmpty() ? s.error : o.error));
            return 1;
        }
        // The reopen holds what was saved: element k's k + 1.
        long long held = 0;
        for (std::size_t i = 1; i < b.sim.AOIInstanceTags.size(); ++i) {
            const TextRow<15> &r = b.sim.AOIInstanceTags[i];
            if (r[instfield::Path].startsWith(u"H1.Buf[") && r[instfield::Value] == QString::number(held + 1))
                ++held;
        }
        if (held != elements) {
            std::printf("run %d failed: the saved file opened with %lld of the instance's %d values\n", run, held,
                        elements);
            return 1;
        }
        before.push_back(o.seconds);
        after.push_back(s.seconds);
        std::printf("run %d: open %.3f s, open of the saved file %.3f s (load before %s, after %s)\n", run, o.seconds,
                    s.seconds, qPrintable(load), qPrintable(benchprocess::loadAverage()));
        std::fflush(stdout);
    }
    const double opened = benchprocess::median(before), again = benchprocess::median(after);
    std::printf("local DINT[%d]: median open %.3f s, median open of the saved file %.3f s (%.1f times the first open), "
                "%d runs\n",
                elements, opened, again, again / opened, runs);
    return 0;
}
