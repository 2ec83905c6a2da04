#pragma once
// The main of a benchmark that builds windows: offscreen unless the caller
// chose a platform, one QApplication for the whole run, and a clean-up
// before the application goes (a shared project the benchmarks built).
#include <QApplication>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace varnholt::bench {

inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = benchrun::runCases(argc, argv);
    if (beforeExit)
        beforeExit();
    return result;
}

} // namespace varnholt::bench
