// One rewrite of a local tag TIMER[100] of an instruction with 100
// instances (about 60,000 instance rows): the definition rows, every
// instance's rows and the registrations, built aside and swapped in.
// Target: under 300 ms.

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/state/simulator.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// With about 60,000 instance rows in all, each instance has some 600, or about six for each of the
// 100 timers.
constexpr int kInstances = 100;

// Sets up the instruction with four DINT parameters and no local tag yet; the timer array is added
// afterwards through the store, the same way as the later edits.
void buildDefinition(TypeTables &t)
{
    AOIDefnRow d{};
    d[defnfield::Name] = QStringLiteral("Big");
    t.AOIDefns.push_back(d);
    t.AOIDefns.emplace_back();
    for (const char *name : {"EnableIn", "EnableOut", "Start", "Speed"}) {
        AOIParRow p{};
        p[parfield::Owner] = QStringLiteral("Big"), p[parfield::Name] = QString::fromLatin1(name),
            p[parfield::DataType] = QStringLiteral("DINT");
        p[parfield::Usage] = QStringLiteral("Input"), p[parfield::Value] = QStringLiteral("0");
        t.AOIPars.push_back(p);
    }
    t.AOIPars.emplace_back();
    t.AOITags.emplace_back();
}

void BM_RewriteTimerArray(benchmark::State &state)
{
    Simulator sim;
    buildDefinition(sim.Types);
    aoi::AoiMemberStore store(sim);
    // This request has no original name, so it adds Timers as a new tag. The instances are created
    // after it, when the definition already has the array.
    aoi::MemberRequest first;
    first.aoi = QStringLiteral("Big");
    first.name = QStringLiteral("Timers");
    first.dataType = QStringLiteral("TIMER[100]");
    first.usage = QStringLiteral("Local Tag");
    if (!store.rewrite(first).accepted)
        state.SkipWithError("the local tag was refused");
    for (int i = 0; i < kInstances; ++i)
        aoi::AddNewAOIProps(sim, QStringLiteral("Inst%1").arg(i), QStringLiteral("Big"), {});
    state.counters["instance_rows"] = double(sim.AOIInstanceTags.size());
    int n = 0;
    for (auto _ : state) {
        // Each pass edits the tag under its own name, with the same type and usage. Only the
        // description differs, "pass 1", then "pass 2", so no request matches what the store
        // already holds and the check on changed can tell that a rewrite took place.
        aoi::MemberRequest edit = first;
        edit.originalName = QStringLiteral("Timers");
        edit.description = QStringLiteral("pass %1").arg(++n);
        const aoi::MemberResult result = store.rewrite(edit);
        if (!result.changed)
            state.SkipWithError("the rewrite changed nothing");
    }
}
BENCHMARK(BM_RewriteTimerArray)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
