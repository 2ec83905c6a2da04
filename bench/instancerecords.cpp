// The instance records brought up to date after a run: 1,000 tags of an
// instruction type with ten DINT parameters each, on a tag database opened
// the way the simulator opens it. Measured alone and beside the write-back
// it follows, with every parameter value changed by the "run".

#include "platform/ipc/process.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/values/tagtables.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

constexpr int kInstances = 1000;
constexpr int kParameters = 10;

struct BenchDb {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    bool ok = false;

    BenchDb()
    {
        const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
        ok = start.status && start.store == TagDbStore::File && fill();
    }

    bool fill()
    {
        ResetTagTables(sim.Tags);
        platform::db::Transaction tx(sim.conn);
        for (int i = 0; i < kInstances; ++i) {
            const QString name = QStringLiteral("V_%1").arg(i);
            if (!sim.conn
                     .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) "
                                          "VALUES (?1, ?1, ?2, 'Valve', '')"),
                           {name, kControllerScope})
                     .ok)
                return false;
            for (int k = 0; k < kParameters; ++k) {
                const QString member = QStringLiteral("P%1").arg(k);
                const QString path = name + u'.' + member;
                if (!sim.conn
                         .exec(QStringLiteral("INSERT INTO Table01 (Col1, Name1, ProgName1, DataType1, Value1, "
                                              "PrevCol0) VALUES (?1, ?2, ?3, 'DINT', '0', ?4)"),
                               {path, member, kControllerScope, name})
                         .ok)
                    return false;
                AddToListOfDTs(sim.Tags, path, QStringLiteral("DINT"));
                if (!AddArrayTag(sim.Tags, path, QStringLiteral("0")))
                    return false;
                aoi::PropRow row{};
                row[aoi::propfield::Aoi] = QStringLiteral("Valve");
                row[aoi::propfield::Member] = member;
                row[aoi::propfield::DataType] = QStringLiteral("DINT");
                row[aoi::propfield::Usage] = QStringLiteral("Input");
                row[aoi::propfield::Value] = QStringLiteral("0");
                row[aoi::propfield::Instance] = name;
                sim.AOIProps.push_back(row);
            }
        }
        return bool(tx.commit());
    }

    void runChangesEveryValue(int round)
    {
        auto &values = sim.Tags.DintValues;
        for (int i = 0; i < values.size(); ++i)
            values.at(i).Value = (i * 7 + round) % 1000;
    }
};

void writeBack(benchmark::State &state, bool records)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    std::optional<aoi::InstanceRecordSync> sync;
    if (records)
        sync.emplace(b.sim);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.runChangesEveryValue(++round);
        state.ResumeTiming();
        const platform::db::Status s = SaveValuesToDB(b.sim, false);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
}

void BM_WriteBack1000Instances(benchmark::State &state) { writeBack(state, false); }
void BM_WriteBackAndRecords1000Instances(benchmark::State &state) { writeBack(state, true); }

void BM_RefreshRecords1000Instances(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.runChangesEveryValue(++round);
        if (!SaveValuesToDB(b.sim, false)) {
            state.SkipWithError("write-back failed");
            return;
        }
        state.ResumeTiming();
        const std::size_t changed = aoi::RefreshInstanceRecords(b.sim);
        if (changed == 0) {
            state.SkipWithError("no record changed");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_WriteBack1000Instances)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WriteBackAndRecords1000Instances)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RefreshRecords1000Instances)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

VARNHOLT_BENCHMARK_MAIN();
