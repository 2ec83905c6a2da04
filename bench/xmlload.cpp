// Loading the largest project file the size cap lets through, in its
// densest form (an element and a one-letter text every five bytes): time
// per load and the memory the process grew by while loading.

#include "platform/xml/xmldocument.h"

#include <QFile>
#include <QTemporaryDir>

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
    const long before = residentKiB();
    for (auto _ : state) {
        platform::xml::Document doc;
        const platform::xml::Status status = doc.load(path);
        if (!status.ok) {
            state.SkipWithError(status.error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(doc.documentElement());
    }
    state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
    state.counters["grown_MB"] = double(peakResidentKiB() - before) / 1024;
}
BENCHMARK(BM_LoadDensestFileAtTheCap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
