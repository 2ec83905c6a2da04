// The analysis graph window's two costly steps on its own code path: the
// first read of a 3 MB world log (the window's load: chart set-up, the read
// of every line and the three charts' data), and one refresh tick that reads
// the 100 lines a world appended since the last one and hands them to the
// charts, with the window holding the 3 MB log already.

#include "bench/widgetmain.h"
#include "simulator/process/analysis/graphfamily.h"
#include "simulator/process/windows/analysiswindow/graphwindow.h"
#include "simulator/state/simulator.h"

#include "platform/chart/chart.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace varnholt;

namespace {

constexpr qint64 kLogBytes = 3'000'000;

// A line as the tank-heat world writes it.
QByteArray batchLine(int t)
{
    return QStringLiteral("Time=%1 Temp=%2 Heat=%3 Depth=%4 Yellow=%5 Blue=%6\r\n")
        .arg(t)
        .arg(20 + t % 70)
        .arg(t * 4100)
        .arg(t % 900)
        .arg(t % 300)
        .arg(t % 600)
        .toLatin1();
}

struct LogFolder {
    LogFolder()
    {
        sim.ProjFilePath = dir.filePath(QStringLiteral("Lab1.V5X"));
        QFile log(logPath());
        log.open(QIODevice::WriteOnly);
        QByteArray bytes;
        while (bytes.size() < kLogBytes)
            bytes += batchLine(next++);
        log.write(bytes);
    }
    QString logPath() const { return dir.filePath(QStringLiteral("Lab1.012")); }
    void append(int lines)
    {
        QFile log(logPath());
        log.open(QIODevice::Append);
        QByteArray bytes;
        for (int i = 0; i < lines; ++i)
            bytes += batchLine(next++);
        log.write(bytes);
    }
    QTemporaryDir dir;
    Simulator sim;
    int next = 0;
};

const analysis::GraphFamily &batch2()
{
    return *analysis::graphFamily(QStringLiteral("frmBatch2"));
}

void BM_FirstReadOf3MBLog(benchmark::State &state)
{
    LogFolder folder;
    for (auto _ : state) {
        GraphWindow window(folder.sim, batch2());
        window.formLoad();
        if (window.chart(3).data().rows.size() < 40000) {
            state.SkipWithError("the log was not read whole");
            break;
        }
        state.PauseTiming();
        window.Timer1().stop();
        state.ResumeTiming();
    }
}

void BM_TickReading100AppendedLines(benchmark::State &state)
{
    LogFolder folder;
    GraphWindow window(folder.sim, batch2());
    window.formLoad();
    window.Timer1().stop();
    folder.sim.ScanningIsOn = true;
    folder.sim.IO.OutputWords[2] = 1 << 5; // the record bit, Local:2:O.Data.5
    std::size_t rows = window.chart(1).data().rows.size();
    for (auto _ : state) {
        state.PauseTiming();
        folder.append(100);
        state.ResumeTiming();
        window.Timer1_Timer();
        rows += 100;
        if (window.chart(1).data().rows.size() != rows) {
            state.SkipWithError("the tick did not take in the appended lines");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_FirstReadOf3MBLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_TickReading100AppendedLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv);
}
