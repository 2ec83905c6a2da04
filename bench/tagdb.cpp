// Tag database: appending rows in one transaction, and lookups by path.

#include "platform/db/database.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace varnholt;
using platform::db::Database;

namespace {

constexpr int kRows = 100000;

// A run on a database that was not set up measures nothing: stop it.
void must(const platform::db::Status &status)
{
    if (!status)
        qFatal("The tag database could not be set up: %s", qPrintable(status.error));
}

// Level-1 rows as a loader writes them: the elements of DINT arrays of 32.
bool appendRows(Database &db, int count)
{
    platform::db::Transaction tx(db);
    platform::db::Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Table01 (Col1, PrevCol0, Name1, ProgName1, DataType1, Style1, Value1, ForceMask1, HasTags1) "
        "VALUES (?1, ?2, ?3, ?4, 'DINT', 'Decimal', ?5, '', '99')"));
    if (!tx.beginStatus() || !insert.isValid())
        return false;
    for (int i = 0; i < count; ++i) {
        const QString base = QStringLiteral("Tag%1").arg(i / 32);
        const QString path = base + QStringLiteral("[%1]").arg(i % 32);
        const QString key = base + u' ' + base + u'[' + QString::number(i % 32 + 100000).mid(1) + u']';
        if (!insert.bindAll({path, base, key, kControllerScope, QString::number(i)}).execute())
            return false;
    }
    return tx.commit().ok;
}

void BM_AppendRowsInOneTransaction(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db;
        must(db.open(QDir(dir.path()).filePath(QStringLiteral("Tags.mdb"))));
        must(tuneTagConnection(db));
        must(createTagSchema(db));
        state.ResumeTiming();
        if (!appendRows(db, kRows))
            state.SkipWithError("append failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AppendRowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows with the indexes built once after the last row.
void BM_AppendRowsIndexesBuiltAfter(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db;
        must(db.open(QDir(dir.path()).filePath(QStringLiteral("Tags.mdb"))));
        must(tuneTagConnection(db));
        must(createTagSchema(db));
        state.ResumeTiming();
        platform::db::Transaction tx(db);
        TagIndexSuspension suspended(db);
        if (!appendRows(db, kRows) || !suspended.restore() || !tx.commit())
            state.SkipWithError("append failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AppendRowsIndexesBuiltAfter)->Unit(benchmark::kMillisecond)->Iterations(3);

class LookupFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State &) override
    {
        if (db.isOpen())
            return;
        must(db.open(QDir(dir.path()).filePath(QStringLiteral("Tags.mdb"))));
        must(tuneTagConnection(db));
        must(createTagSchema(db));
        appendRows(db, kRows);
        must(db.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, Value0) VALUES ('Tank', ?1, '5')"),
                     {kControllerScope}));
        must(db.exec(QStringLiteral("INSERT INTO Table02 (Col2, ProgName2, Value2) VALUES ('U[1,2].Count', ?1, '9')"),
                     {kControllerScope}));
    }
    QTemporaryDir dir;
    Database db;
};

BENCHMARK_DEFINE_F(LookupFixture, BaseTag)(benchmark::State &state)
{
    const TagLookupContext ctx{&db, kControllerScope, kControllerScope, QString()};
    for (auto _ : state) {
        QString path = QStringLiteral("Tank");
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, BaseTag)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(LookupFixture, ElementAmong100kRows)(benchmark::State &state)
{
    const TagLookupContext ctx{&db, kControllerScope, kControllerScope, QString()};
    int i = 0;
    for (auto _ : state) {
        QString path = QStringLiteral("Tag%1[%2]").arg((i * 7919) % (kRows / 32)).arg(i % 32);
        ++i;
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, ElementAmong100kRows)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(LookupFixture, Level2OtherSubscriptForm)(benchmark::State &state)
{
    const TagLookupContext ctx{&db, kControllerScope, kControllerScope, QString()};
    for (auto _ : state) {
        QString path = QStringLiteral("U[1, 2].Count");
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, Level2OtherSubscriptForm)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(LookupFixture, NotFound)(benchmark::State &state)
{
    const TagLookupContext ctx{&db, kControllerScope, kControllerScope, QString()};
    for (auto _ : state) {
        QString path = QStringLiteral("Nowhere.At.All");
        benchmark::DoNotOptimize(LookUpValInDB(ctx, path));
    }
}
BENCHMARK_REGISTER_F(LookupFixture, NotFound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
