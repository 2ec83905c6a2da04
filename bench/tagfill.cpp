// Fill of the tag database from the staging records of a generated project:
// 10,000 tags, a third of them arrays or structures, about 150,000 rows.
// Reports rows per second; run with --benchmark_repetitions for a median.
// The database is opened the way the simulator opens it at start, through
// openTagDatabase with the instance lock held, so the connection settings
// measured are the program's own.

#include "platform/db/database.h"
#include "platform/ipc/process.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "bench/tagproject.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;
using varnholt::bench::generateProject;

void BM_FillTables(benchmark::State &state)
{
    QTemporaryDir dir;
    QTemporaryDir runtime;
    const platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    platform::db::Database db;
    const TagDbStart start = openTagDatabase(db, dir.path(), guard);
    if (!start.status || start.store != TagDbStore::File) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    Simulator sim;
    StagingRecords staging = generateProject();
    AliasRowsSetup aliases(db, sim);
    FillContext ctx{db, sim, staging, aliases};

    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!DelTables(db)) {
            state.SkipWithError("cannot empty the tables");
            return;
        }
        state.ResumeTiming();
        const FillReport report = FillTables(ctx);
        if (!report.ok()) {
            state.SkipWithError(report.errors().join(u'\n').toUtf8().constData());
            return;
        }
        rows = report.rows();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FillTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
