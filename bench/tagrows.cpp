// The tag rows engine on a large atomic array: the 330,000 rows of a
// DINT[10000], and a DINT[20000] whose first 10,000 elements take their
// values from the marker rows a DINT[10000] left (a type change). Each run
// writes inside one transaction, as a type change does, on a tag database
// opened the way the simulator opens it. Reports rows per second; run with
// --benchmark_repetitions for a median.

#include "platform/db/database.h"
#include "platform/ipc/process.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/state/simulator.h"
#include "bench/benchdb.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

const QString &kScope = kControllerScope;

using bench::BenchDb;

// Leaves rows untouched when SetDINTArray fails, so a caller may read it only after a status that
// tests true.
platform::db::Status dintRows(platform::db::Database &db, const TypeChangeContext &change, const QString &name,
                              const QString &dimx, std::int64_t &rows)
{
    TagRowWriter writer(db);
    TagRowsContext ctx{writer, kScope, change};
    // Opened ahead of SetDINTArray so that the writer's inserts all belong to it; the commit at
    // the end is inside the measured time too.
    platform::db::Transaction tx(db);
    platform::db::Status s = SetDINTArray(ctx, name, QStringLiteral("DINT"), dimx, {}, {}, {}, {},
                                          QStringLiteral("Decimal"));
    if (!s)
        return s;
    rows = writer.rows();
    return tx.commit();
}

void BM_BuildDint10000(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass writes the same tag name T, so the tables are emptied first, with the clock
        // stopped.
        if (!DelTables(b.db)) {
            state.SkipWithError("cannot empty the tables");
            return;
        }
        state.ResumeTiming();
        const platform::db::Status s = dintRows(b.db, TypeChangeContext::none(), QStringLiteral("T"),
                                                QStringLiteral("10000"), rows);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
    state.counters["rows"] = double(rows);
    // The rate multiplies rows by the number of iterations and divides by the elapsed time, so the
    // count of one pass is the right input: 330,000 rows in 0.5 s give 660,000 per second.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CarryDint10000To20000(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Kept apart from rows, so that the untimed marker rows do not enter the counters.
        std::int64_t oldRows = 0;
        // Each later step runs only while s still holds success, so the error reported below is
        // that of the first step that failed.
        platform::db::Status s = DelTables(b.db);
        if (s)
            s = b.db.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) "
                                         "VALUES (?1, ?1, ?2, 'DINT[10000]', '')"),
                          {kMarkerName.toString(), kScope});
        if (s)
            s = dintRows(b.db, TypeChangeContext::none(), kMarkerName.toString(), QStringLiteral("10000"), oldRows);
        // Gives the rows directly under the marker the value 5, so the timed change has a value
        // other than zero to carry over.
        if (s)
            s = b.db.exec(QStringLiteral("UPDATE Table01 SET Value1 = '5' WHERE PrevCol0 = ?1"), {kMarkerName.toString()});
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
        state.ResumeTiming();
        // The old type named here has to agree with the DataType0 stored for the marker above.
        // Elements 0 to 9999 have an old counterpart, 10000 to 19999 have none.
        s = dintRows(b.db, TypeChangeContext::changingFrom(QStringLiteral("DINT[10000]")), QStringLiteral("T"),
                     QStringLiteral("20000"), rows);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

// One pass per run, in wall clock time, so waiting on the database file counts as well as
// processor time.
BENCHMARK(BM_BuildDint10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CarryDint10000To20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
