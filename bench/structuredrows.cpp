// Rows of a data type array: Motor[1000] (about 374,000 rows: integer,
// TIMER, instruction, COUNTER-array, INT-array and nested data type members)
// and Motor[2000], each written inside one transaction on a tag database
// opened the way the simulator opens it. Reports rows per second; run with
// --benchmark_repetitions for a median.

#include "platform/db/database.h"
#include "platform/ipc/process.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/definition/structuredrows.h"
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


// Motor: every kind of member a data type may hold, about 374 rows an element.
TypeTables motorTypes()
{
    TypeTables t;
    auto par = [&](const char *name, const char *type, const char *usage, const char *def) {
        AOIParRow p{};
        p[parfield::Owner] = QStringLiteral("Mix3");
        p[parfield::Name] = QString::fromLatin1(name);
        p[parfield::DataType] = QString::fromLatin1(type);
        p[parfield::Radix] = QStringLiteral("Decimal");
        p[parfield::Usage] = QString::fromLatin1(usage);
        p[parfield::Value] = QString::fromLatin1(def);
        t.AOIPars.push_back(p);
    };
    AOIDefnRow d{};
    d[defnfield::Name] = QStringLiteral("Mix3");
    t.AOIDefns.push_back(d);
    par("EnableIn", "BOOL", "Input", "1");
    par("EnableOut", "BOOL", "Output", "0");
    par("Speed", "DINT", "Input", "7");
    par("Ratio", "REAL", "Output", "0");
    par("Ref", "TIMER", "InOut", "");
    auto udt = [&](const char *name) {
        UDTRow h{};
        h[udtfield::Name] = QString::fromLatin1(name);
        t.UDTData.push_back(h);
    };
    auto member = [&](const char *name, const char *type, const char *dim) {
        UDTRow m{};
        m[udtfield::MemberName] = QString::fromLatin1(name);
        m[udtfield::DataType] = QString::fromLatin1(type);
        m[udtfield::Dimensions] = QString::fromLatin1(dim);
        t.UDTData.push_back(m);
    };
    udt("SubT");
    member("X", "DINT", "0");
    udt("Motor");
    member("Run", "BIT", "0");
    member("Speed", "DINT", "0");
    member("Temp", "REAL", "0");
    member("Delay", "TIMER", "0");
    member("Feed", "Mix3", "0");
    member("Cnt", "COUNTER", "2");
    member("Vals", "INT", "3");
    member("Sub", "SubT", "0");
    return t;
}

void buildMotor(benchmark::State &state, const QString &dimx)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    const TypeTables types = motorTypes();
    RecordedAOIProps props;
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!DelTables(b.db)) {
            state.SkipWithError("cannot empty the tables");
            return;
        }
        state.ResumeTiming();
        TagRowWriter writer(b.db);
        TagRowsContext rctx{writer, kScope, TypeChangeContext::none()};
        StructuredRowsContext ctx{rctx, types, props};
        platform::db::Transaction tx(b.db);
        platform::db::Status s = SetUDT(ctx, QStringLiteral("M"), QStringLiteral("Motor"), dimx, {}, {}, {}, {});
        if (s)
            s = tx.commit();
        if (!s) {
            state.SkipWithError(s.error.toStdString().c_str());
            return;
        }
        rows = writer.rows();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BuildMotor1000(benchmark::State &state) { buildMotor(state, QStringLiteral("1000")); }
void BM_BuildMotor2000(benchmark::State &state) { buildMotor(state, QStringLiteral("2000")); }

} // namespace

BENCHMARK(BM_BuildMotor1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BuildMotor2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
VARNHOLT_BENCHMARK_MAIN();
