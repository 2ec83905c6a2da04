// Pasting a TIMER[10] (its member and bit rows on five levels) in a tag
// database that holds 10,000 DINTs with their bit rows and a DINT[10000]
// (320,000 bit rows on level 2), opened the way the simulator opens it: the
// copy of the held tag's rows (CopyMemberRows), each run in a transaction
// that is rolled back; and the delete of the rows under the TIMER[10]
// (DelMemberRows, as making a tag an alias does). Run with
// --benchmark_repetitions for a median.

#include "platform/db/database.h"
#include "platform/ipc/process.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/loaders/tagloaders.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

struct PasteDb {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    bool ok = false;

    PasteDb()
    {
        const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
        ok = start.status && start.store == TagDbStore::File && fill();
    }

    bool base(const QString &name, const QString &type)
    {
        return sim.conn
            .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) VALUES (?1, ?1, ?2, ?3)"),
                  {name, kControllerScope, type})
            .ok;
    }

    bool fill()
    {
        TagRowWriter writer(sim.conn);
        TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};
        platform::db::Transaction tx(sim.conn);
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("Other_%1").arg(i);
            if (!base(name, QStringLiteral("DINT")) ||
                !SetDINTArray(ctx, name, QStringLiteral("DINT"), {}, {}, {}, {}, {}, QStringLiteral("Decimal")))
                return false;
        }
        return base(QStringLiteral("Big"), QStringLiteral("DINT[10000]")) &&
               SetDINTArray(ctx, QStringLiteral("Big"), QStringLiteral("DINT"), QStringLiteral("10000"), {}, {}, {},
                            {}, QStringLiteral("Decimal")) &&
               base(QStringLiteral("Held"), QStringLiteral("TIMER[10]")) &&
               SetRecordTag(ctx, RecordKind::Timer, QStringLiteral("Held"), QStringLiteral("TIMER"),
                            QStringLiteral("10"), {}, {}, {}, {}) &&
               tx.commit();
    }
};

void BM_PasteTimer10BesideDint10000(benchmark::State &state)
{
    PasteDb b;
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    for (auto _ : state) {
        {
            platform::db::Transaction tx(b.sim.conn); // never committed: its end rolls the paste back
            const platform::db::Status s = CopyMemberRows(b.sim.conn, QStringLiteral("Held"), kControllerScope,
                                                          QStringLiteral("Pasted"), kControllerScope);
            if (!s) {
                state.SkipWithError(s.error.toUtf8().constData());
                return;
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_DeleteRowsUnderTimer10BesideDint10000(benchmark::State &state)
{
    PasteDb b;
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    for (auto _ : state) {
        {
            platform::db::Transaction tx(b.sim.conn); // never committed: its end puts the rows back
            const platform::db::Status s = DelMemberRows(b.sim.conn, kControllerScope, QStringLiteral("Held"));
            if (!s) {
                state.SkipWithError(s.error.toUtf8().constData());
                return;
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_DeleteRowsUnderTimer10BesideDint10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteTimer10BesideDint10000)->Unit(benchmark::kMillisecond);

VARNHOLT_BENCHMARK_MAIN();
