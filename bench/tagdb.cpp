// Tag database: 100,000 element rows loaded by the loaders of an open
// (staging records through FillTables, into emptied tables), and lookups by
// path among them, on a tag database opened the way the simulator opens it
// (openTagDatabase with the instance lock held). Run with
// --benchmark_repetitions for a median.

#include "bench/benchdb.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/loaders/stagingsteps.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "tests/support/stagingbuilder.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

using namespace varnholt;

namespace {

// The element count is the product of the two constants, 3125 * 32 = 100,000; lookupProject sizes
// its loops with them and ElementAmong100kRows takes its moduli from them.
constexpr int kArrays = 3125; // REAL[32] each: 100,000 element rows on level 1
constexpr int kElements = 32;

// The REAL arrays, a DINT scalar "Tank" and a DINT[4,8] "D" (its elements on
// level 1, their bits on level 2), all of controller scope, as the project
// reader stages them.
StagingRecords lookupProject()
{
    StagingRecords s;
    s.grow();
    testing::StagingBuilder b(s);
    for (int i = 0; i < kArrays; ++i) {
        b.array(QStringLiteral("Tag%1").arg(i), QStringLiteral("REAL"), QString::number(kElements),
                QStringLiteral("Float"), kControllerScope);
        // Element e of array i holds i + e, so the expected value follows from the path: Tag7[3]
        // holds 7 + 3 = 10.
        for (int e = 0; e < kElements; ++e)
            b.element(2, QStringLiteral("[%1]").arg(e), QString::number(i + e));
    }
    b.scalar(QStringLiteral("Tank"), QStringLiteral("DINT"), QStringLiteral("Decimal"), QStringLiteral("5"),
             kControllerScope);
    b.array(QStringLiteral("D"), QStringLiteral("DINT"), QStringLiteral("4 8"), QStringLiteral("Decimal"),
            kControllerScope);
    // Values count up row by row, so D[1,2] holds 1 * 8 + 2 = 10.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            b.element(2, QStringLiteral("[%1,%2]").arg(r).arg(c), QString::number(r * 8 + c));
    IOTags(s);
    return s;
}

// The tag database of the lookup project, filled as an open fills it.
struct LoadedDb {
    // Members are built in this order and destroyed in reverse: aliases needs b and sim, and ctx
    // needs all four members above it, so ctx stays last.
    bench::BenchDb b;
    Simulator sim;
    StagingRecords staging = lookupProject();
    AliasRowsSetup aliases{b.db, sim};
    FillContext ctx{b.db, sim, staging, aliases};

    // A failed DelTables comes back in the commit field of an otherwise fresh report, so the
    // caller has one FillReport to check whichever step failed.
    FillReport fill()
    {
        FillReport failed;
        failed.commit = DelTables(b.db);
        return failed.commit ? FillTables(ctx) : failed;
    }
};

// The staging records are built before the loop and the tables are emptied with the clock stopped,
// so the time is that of FillTables. LoadedDb is local and each repetition has one iteration, so
// each repetition fills a newly created database.
void BM_FillLevel1Rows100k(benchmark::State &state)
{
    LoadedDb d;
    if (!d.b.ok) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!DelTables(d.b.db)) {
            state.SkipWithError("cannot empty the tables");
            return;
        }
        state.ResumeTiming();
        const FillReport report = FillTables(d.ctx);
        if (!report.ok()) {
            state.SkipWithError(report.errors().join(u'\n').toUtf8().constData());
            return;
        }
        rows = report.rows();
    }
    state.counters["rows"] = double(rows);
    // rows is the count of one fill, not a sum: the flag multiplies it by the iterations before
    // dividing by the time, which is wall time because of UseRealTime.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FillLevel1Rows100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

class LookupFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State &state) override
    {
        // The library calls SetUp for every run, trial runs that settle the iteration count
        // included, so the filled database is kept in d. Each registered lookup is a fixture
        // object of its own and fills its own database. After a failure d is empty, and the next
        // SetUp tries again.
        if (!d) {
            d = std::make_unique<LoadedDb>();
            if (!d->b.ok || !d->fill().ok())
                d.reset();
        }
        // SkipWithError does not keep the benchmark body from being called, which is why each body
        // tests d first.
        if (!d)
            state.SkipWithError("cannot fill the tag database");
    }

    // Looks path up once before timing: a path the fill did not store would
    // measure the wrong road.
    bool stored(benchmark::State &state, const QString &path, const QString &value)
    {
        QString p = path;
        const QString found = LookUpValInDB(context(), p);
        if (found == value)
            return true;
        // The three-argument arg() substitutes in one pass, so a percent sign in a stored value is
        // not taken for a place marker.
        state.SkipWithError(
            QStringLiteral("%1 is stored as %2, not as %3").arg(path, found, value).toUtf8().constData());
        return false;
    }

    // Dereferences d and keeps a pointer to its database, so d must be set before the call and
    // outlive the context.
    TagLookupContext context() { return TagLookupContext{&d->b.db, kControllerScope, kControllerScope, QString()}; }

    std::unique_ptr<LoadedDb> d;
};

BENCHMARK_DEFINE_F(LookupFixture, BaseTag)(benchmark::State &state)
{
    if (!d || !stored(state, QStringLiteral("Tank"), QStringLiteral("5")))
        return;
    const TagLookupContext ctx = context();
    for (auto _ : state) {
        // Set anew in each pass, so each lookup starts from the same text.
        QString path = QStringLiteral("Tank");
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, BaseTag)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(LookupFixture, ElementAmong100kRows)(benchmark::State &state)
{
    if (!d || !stored(state, QStringLiteral("Tag7[3]"), QStringLiteral("10")))
        return;
    const TagLookupContext ctx = context();
    int i = 0;
    for (auto _ : state) {
        QString path = QStringLiteral("Tag%1[%2]").arg((i * 7919) % kArrays).arg(i % kElements);
        ++i;
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, ElementAmong100kRows)->Unit(benchmark::kMicrosecond);

// The element is staged as [1,2], without a blank; this path has one after the comma and must
// still find the 10.
BENCHMARK_DEFINE_F(LookupFixture, ElementOtherSubscriptForm)(benchmark::State &state)
{
    if (!d || !stored(state, QStringLiteral("D[1, 2]"), QStringLiteral("10")))
        return;
    const TagLookupContext ctx = context();
    for (auto _ : state) {
        QString path = QStringLiteral("D[1, 2]");
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, ElementOtherSubscriptForm)->Unit(benchmark::kMicrosecond);

// D[1,2] holds 10, binary 1010, so its bit 1 is 1.
BENCHMARK_DEFINE_F(LookupFixture, Level2BitOfElement)(benchmark::State &state)
{
    if (!d || !stored(state, QStringLiteral("D[1,2].1"), QStringLiteral("1")))
        return;
    const TagLookupContext ctx = context();
    for (auto _ : state) {
        QString path = QStringLiteral("D[1,2].1");
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, Level2BitOfElement)->Unit(benchmark::kMicrosecond);

// No staged tag is called Nowhere, so there is no value for stored() to compare and only d is
// tested.
BENCHMARK_DEFINE_F(LookupFixture, NotFound)(benchmark::State &state)
{
    if (!d)
        return;
    const TagLookupContext ctx = context();
    for (auto _ : state) {
        QString path = QStringLiteral("Nowhere.At.All");
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, NotFound)->Unit(benchmark::kMicrosecond);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
