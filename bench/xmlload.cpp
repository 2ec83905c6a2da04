// Loading the densest project files the size cap lets through, with the
// options the open reads a project with: time per load, and peak_MB, the
// peak resident memory of this whole process (libraries and all, as the
// program would count it) during the case (its peak is reset when the case
// starts); document_MB is the part of it the loads added.
//
//   BM_LoadDensestFileTheOpenTakes   a file at the cap of as many empty
//       elements between one-letter texts (a node every 2.5 bytes) as the
//       parser's budget takes, the rest one long text: the most nodes and
//       the most bytes a load holds at once
//   BM_RefuseDensestFileAtTheCap     the cap all of them: refused as the
//       parser reaches its budget (the case fails if it loads)
//
// The program's own peak opening a real project at the cap is measured by
// bench_onlinerun open and bench_densesave.

#include "platform/xml/xmldocument.h"

#include <QFile>
#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A field of /proc/self/status, in KiB.
long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ':';
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    }
    return 0;
}

// Starts the peak resident memory of the process anew from what it holds now.
void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// As the open reads a project file.
platform::xml::LoadOptions openOptions()
{
    platform::xml::LoadOptions options;
    options.keepWhitespaceText = false;
    options.normalizeLineEnds = true;
    return options;
}

// A file of the cap's size: units "<a/>x" in a root, then one text to the cap.
QByteArray denseFile(qint64 units)
{
    const qint64 cap = platform::xml::kMaxFileBytes;
    QByteArray bytes = "\xEF\xBB\xBF<r>";
    bytes.reserve(cap);
    for (qint64 i = 0; i < units && bytes.size() + 5 + 4 <= cap; ++i)
        bytes += "<a/>x";
    bytes += QByteArray(cap - 4 - bytes.size(), 'y');
    bytes += "</r>";
    return bytes;
}

// Whether the load takes the file of units, written at path, as the open
// reads it (from the file).
bool loads(const QString &path, qint64 units)
{
    const QByteArray bytes = denseFile(units);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    platform::xml::Document doc;
    return doc.load(path, openOptions()).ok;
}

// The most units a load takes, found in a child process so that the loads
// of the search leave nothing in this one's peak; -1 when it cannot fork.
qint64 mostUnitsTheLoadTakes()
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::close(pipeEnds[0]);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("search.V5X"));
        qint64 taken = 0;
        for (qint64 step = platform::xml::kMaxFileBytes / 5; step > 0; step /= 2)
            while (loads(path, taken + step))
                taken += step;
        const ssize_t wrote = ::write(pipeEnds[1], &taken, sizeof taken);
        ::_exit(wrote == ssize_t(sizeof taken) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    qint64 taken = -1;
    if (::read(pipeEnds[0], &taken, sizeof taken) != ssize_t(sizeof taken))
        taken = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? taken : -1;
}

void loadEach(benchmark::State &state, const QByteArray &bytes, bool refused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dense.V5X"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    const platform::xml::LoadOptions options = openOptions();
    resetPeak();
    const long before = statusKiB("VmRSS");
    for (auto _ : state) {
        platform::xml::Document doc;
        const platform::xml::Status status = doc.load(path, options);
        if (status.ok == refused) {
            state.SkipWithError(refused ? "the load took the file" : status.error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(doc.documentElement());
    }
    const long peak = statusKiB("VmHWM");
    state.counters["file_MB"] = double(bytes.size()) / (1024 * 1024);
    state.counters["peak_MB"] = double(peak) / 1024;
    state.counters["document_MB"] = double(peak - before) / 1024;
}

void BM_LoadDensestFileTheOpenTakes(benchmark::State &state)
{
    const qint64 units = mostUnitsTheLoadTakes();
    if (units <= 0) {
        state.SkipWithError("the search for the densest file the load takes failed");
        return;
    }
    state.counters["nodes"] = double(2 * units + 2);
    loadEach(state, denseFile(units), false);
}
BENCHMARK(BM_LoadDensestFileTheOpenTakes)->Unit(benchmark::kMillisecond);

void BM_RefuseDensestFileAtTheCap(benchmark::State &state)
{
    loadEach(state, denseFile(platform::xml::kMaxFileBytes), true);
}
BENCHMARK(BM_RefuseDensestFileAtTheCap)->Unit(benchmark::kMillisecond);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
