// The write-back at the end of a run (going Offline): every value the run
// left in memory goes into the tag database, here a DINT[10000] (its element
// rows and their 320,000 bit rows) among 10,000 DINT tags with their bits, on
// a tag database opened the way the simulator opens it. Each iteration
// writes every value once, with the element values changed since the last;
// the second case writes values no run changed, which still reads every
// word's bit rows.

#include "platform/ipc/process.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// Member order matters here: guard is acquired on the path of runtime, so runtime must be built
// before it, and destruction runs the other way, so sim with its database connection goes before
// the guard and both temporary folders.
struct BenchDb {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    // Stays false unless every set-up step succeeds; each benchmark tests it before its timed
    // loop.
    bool ok = false;

    // The && chain fixes the order: fill() runs only on a database that started on the File store,
    // and addAliases() only after fill() has made the Other_<i> tags it refers to. With aliases at
    // 0 it just commits an empty transaction.
    explicit BenchDb(int aliases = 0)
    {
        const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
        ok = start.status && start.store == TagDbStore::File && fill() && addAliases(aliases);
    }

    // Alias_<i> of Other_<i>, with its bit rows, as the alias set-up leaves it.
    bool addAliases(int count)
    {
        TagRowWriter writer(sim.conn);
        TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};
        // An early return leaves this transaction uncommitted and ok false, so a half-built alias
        // set is never timed.
        platform::db::Transaction tx(sim.conn);
        for (int i = 0; i < count; ++i) {
            const QString alias = QStringLiteral("Alias_%1").arg(i);
            QString base = QStringLiteral("Other_%1").arg(i);
            if (!sim.conn
                     .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0, AliasFor0, "
                                          "BaseTag0) VALUES (?1, ?1, ?2, 'DINT', '0', ?3, ?3)"),
                           {alias, kControllerScope, base})
                     .ok ||
                !SetDINTArray(ctx, alias, QStringLiteral("DINT"), {}, {}, {}, {}, {}, QStringLiteral("Decimal")))
                return false;
            // The alias must be known in memory as well as in Table00: for i = 7 the row names
            // Other_7 as both AliasFor0 and BaseTag0, and this entry pairs the same two names.
            SetSymbol(sim.Tags.Symbols, base, alias);
        }
        return bool(tx.commit());
    }

    // Inserts the tag's own row, with name bound to both Tagname and Name0; the bit and element
    // rows come from the SetDINTArray call that follows in fill().
    bool base(const QString &name, const QString &type)
    {
        return sim.conn
            .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) "
                                 "VALUES (?1, ?1, ?2, ?3, '0')"),
                  {name, kControllerScope, type})
            .ok;
    }

    // Builds the same tags twice, as rows in Table00 and as entries in sim.Tags, since the
    // write-back carries values from the second to the first.
    bool fill()
    {
        ResetTagTables(sim.Tags);
        TagRowWriter writer(sim.conn);
        TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};
        // One transaction spans all the inserts; a commit for each statement would make the set-up
        // far slower.
        platform::db::Transaction tx(sim.conn);
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("Other_%1").arg(i);
            if (!base(name, QStringLiteral("DINT")) ||
                !SetDINTArray(ctx, name, QStringLiteral("DINT"), {}, {}, {}, {}, {}, QStringLiteral("Decimal")))
                return false;
            AddToListOfDTs(sim.Tags, name, QStringLiteral("DINT"));
            // Other_42 starts with 42 in memory while its row says '0'; the benchmarks overwrite
            // the memory values before any write-back.
            if (!AddArrayTag(sim.Tags, name, QString::number(i)))
                return false;
        }
        // The tag's row carries the full type DINT[10000], while SetDINTArray takes the element
        // type and the dimension apart. The commit is the last condition, so Big enters the memory
        // tables only once its rows are stored.
        if (!base(QStringLiteral("Big"), QStringLiteral("DINT[10000]")) ||
            !SetDINTArray(ctx, QStringLiteral("Big"), QStringLiteral("DINT"), QStringLiteral("10000"), {}, {}, {}, {},
                          QStringLiteral("Decimal")) ||
            !tx.commit())
            return false;
        AddToListOfDTs(sim.Tags, QStringLiteral("Big"), QStringLiteral("DINT[10000]"));
        return bool(ChangeArray(sim, QStringLiteral("Big"), QStringLiteral("DINT[10000]"), QString()));
    }
};

void BM_WriteBackDint10000Among10000Tags(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    // Shifts every value by one from one iteration to the next, so none repeats: index 143 gets
    // 1002 % 1000 = 2 in round 1 and 3 in round 2.
    int round = 0;
    for (auto _ : state) {
        // Setting the values is kept out of the measured time, which covers the SaveValuesToDB
        // call.
        state.PauseTiming();
        ++round;
        auto &values = b.sim.Tags.DintValues;
        for (int i = 0; i < values.size(); ++i)
            values.at(i).Value = (i * 7 + round) % 1000;
        state.ResumeTiming();
        const platform::db::Status s = SaveValuesToDB(b.sim, false);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
}

void BM_WriteBackUnchangedDint10000Among10000Tags(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    auto &values = b.sim.Tags.DintValues;
    for (int i = 0; i < values.size(); ++i)
        values.at(i).Value = (i * 7) % 1000;
    // This untimed write-back stores the values first; without it the timed loop would measure
    // changed values instead of unchanged ones.
    if (!SaveValuesToDB(b.sim, false)) {
        state.SkipWithError("the first write-back failed");
        return;
    }
    // Nothing is assigned between iterations, so no pause of the timer is needed.
    for (auto _ : state) {
        const platform::db::Status s = SaveValuesToDB(b.sim, false);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
}

// The same write-back with 100 of the 10,000 tags aliased: each alias's value
// is copied onto it from its base and back.
void BM_WriteBack100AliasesAmong10000Tags(benchmark::State &state)
{
    // Aliases Other_0 to Other_99. Values follow the same formula as in
    // BM_WriteBackDint10000Among10000Tags, so the difference between the two results is the cost
    // of the aliases.
    BenchDb b(100);
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        auto &values = b.sim.Tags.DintValues;
        for (int i = 0; i < values.size(); ++i)
            values.at(i).Value = (i * 7 + round) % 1000;
        state.ResumeTiming();
        const platform::db::Status s = SaveValuesToDB(b.sim, false);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
}

} // namespace

// Real time counts the waits for the disk, which CPU time would leave out. With one iteration,
// each run times a single write-back on a database built for that run.
BENCHMARK(BM_WriteBackDint10000Among10000Tags)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WriteBackUnchangedDint10000Among10000Tags)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WriteBack100AliasesAmong10000Tags)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

VARNHOLT_BENCHMARK_MAIN();
