#pragma once
// How every benchmark program runs its cases: the console's report, and an
// exit code of 1 when a case could not time what it times (a project the
// open refused, a frame not drawn, a step that failed): its error is in the
// report, and a run that printed it never passes as a measurement.

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace benchrun {

// The console's report, noting whether any case ended with an error.
class FailureNotingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports)
            failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(reports);
    }
    bool failed = false;
};

// Runs the cases the command line chose: 0 when each timed what it times,
// 1 when any ended with an error or none ran.
[[nodiscard]] inline int runCases(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    FailureNotingReporter reporter;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A filter that matched no case timed nothing.
    return reporter.failed || ran == 0 ? 1 : 0;
}

} // namespace benchrun

// The main() of a benchmark program that needs no application object.
#define VARNHOLT_BENCHMARK_MAIN()                                                                                      \
    int main(int argc, char **argv) { return benchrun::runCases(argc, argv); }                                      \
    int main(int, char **)
