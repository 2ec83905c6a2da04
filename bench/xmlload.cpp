// Loading the largest project file the size cap lets through, in its
// densest form (an element and a one-letter text every five bytes), with
// the options the open reads a project with: time per load, and peak_MB,
// the peak resident memory of this whole process (libraries and all, as
// the program would count it) once the file is loaded; document_MB is the
// part of it the loads added. The program's own peak opening a real
// project at the cap is measured by bench_onlinerun open.

#include "platform/xml/xmldocument.h"

#include <QFile>
#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

// Resident memory now, in KiB.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

long peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_LoadDensestFileAtTheCap(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dense.V5X"));
    const qint64 cap = platform::xml::LoadOptions{}.maxBytes;
    {
        QByteArray bytes = "\xEF\xBB\xBF<r>";
        while (bytes.size() + 5 + 4 <= cap)
            bytes += "<a/>x";
        bytes += "</r>";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    // As the open reads a project file.
    platform::xml::LoadOptions options;
    options.keepWhitespaceText = false;
    options.normalizeLineEnds = true;
    const long before = residentKiB();
    for (auto _ : state) {
        platform::xml::Document doc;
        const platform::xml::Status status = doc.load(path, options);
        if (!status.ok) {
            state.SkipWithError(status.error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(doc.documentElement());
    }
    state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
    state.counters["peak_MB"] = double(peakResidentKiB()) / 1024;
    state.counters["document_MB"] = double(peakResidentKiB() - before) / 1024;
}
BENCHMARK(BM_LoadDensestFileAtTheCap)->Unit(benchmark::kMillisecond);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
