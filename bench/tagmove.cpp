// Renaming and deleting a DINT[10000] (330,001 rows with its base row) in a
// tag database that holds 10,000 other tags (DINTs with their bit rows), on
// a tag database opened the way the simulator opens it, with every tag filed
// in the value lists as after an open. A rename runs as the Edit Tags view's
// name cell commits it (rows, alias columns, lists and rungs) and as the Tag
// Properties dialog commits it; RowsOnly moves the rows alone. Each run moves
// or deletes the whole tag in one transaction. Run with
// --benchmark_repetitions for a median.

#include "platform/db/database.h"
#include "platform/ipc/process.h"
#include "simulator/edittags/editsession.h"
#include "simulator/state/simulator.h"
#include "simulator/tagdelete/deltag.h"
#include "simulator/tagedits/tagcommit.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/definition/rehome.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/values/arrays.h"
#include "simulator/values/tagtables.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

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
        sim.ProjectName = QStringLiteral("Plant");
        sim.Tags = TagTables{};
        ResetTagTables(sim.Tags);
        ok = start.status && start.store == TagDbStore::File && fillOthers();
    }

    // The tag in the type and value lists, as an open files it.
    bool file(const QString &name, const QString &type)
    {
        AddToListOfDTs(sim.Tags, name, type);
        return bool(ChangeArray(sim, name, type, QString()));
    }

    bool base(const QString &name, const QString &type)
    {
        return sim.conn
            .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) VALUES (?1, ?1, ?2, ?3)"),
                  {name, kControllerScope, type})
            .ok;
    }

    bool fillOthers()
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
        if (!tx.commit())
            return false;
        for (int i = 0; i < 10000; ++i)
            if (!file(QStringLiteral("Other_%1").arg(i), QStringLiteral("DINT")))
                return false;
        return true;
    }

    bool bigTag(const QString &name)
    {
        TagRowWriter writer(sim.conn);
        TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};
        platform::db::Transaction tx(sim.conn);
        return base(name, QStringLiteral("DINT[10000]")) &&
               SetDINTArray(ctx, name, QStringLiteral("DINT"), QStringLiteral("10000"), {}, {}, {}, {},
                            QStringLiteral("Decimal")) &&
               tx.commit() && file(name, QStringLiteral("DINT[10000]"));
    }
};

void BM_RenameDint10000(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok || !b.bigTag(QStringLiteral("Big"))) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    bool forth = true;
    for (auto _ : state) {
        const platform::db::Status s = RenTag(b.sim, kControllerScope, forth ? QStringLiteral("Big") : QStringLiteral("Moved"),
                                              forth ? QStringLiteral("Moved") : QStringLiteral("Big"));
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
        forth = !forth;
    }
}

void BM_RenameDint10000TagProperties(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok || !b.bigTag(QStringLiteral("Big"))) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    RecordedAOIProps props;
    bool forth = true;
    for (auto _ : state) {
        TagCommitRequest request;
        request.mode = TagCommitMode::Properties;
        request.OldTagName = forth ? QStringLiteral("Big") : QStringLiteral("Moved");
        request.name = forth ? QStringLiteral("Moved") : QStringLiteral("Big");
        request.dataType = request.DataTypeBefore = QStringLiteral("DINT[10000]");
        request.style = QStringLiteral("Decimal");
        request.scope = b.sim.ProjectName;
        const TagCommitResult result = CommitTag(b.sim, request, props, nullptr);
        if (result.FailedToSet || !result.status) {
            state.SkipWithError(result.status.error.toUtf8().constData());
            return;
        }
        forth = !forth;
    }
}

void BM_RenameDint10000RowsOnly(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok || !b.bigTag(QStringLiteral("Big"))) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    bool forth = true;
    for (auto _ : state) {
        RenameRequest r{forth ? QStringLiteral("Big") : QStringLiteral("Moved"), {},
                        forth ? QStringLiteral("Moved") : QStringLiteral("Big")};
        const platform::db::Status s = SetName(b.sim.conn, kControllerScope, r);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
        forth = !forth;
    }
}

void BM_DeleteDint10000(benchmark::State &state)
{
    BenchDb b;
    if (!b.ok) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!b.bigTag(QStringLiteral("Big"))) {
            state.SkipWithError("cannot build the tag");
            return;
        }
        state.ResumeTiming();
        QString name = QStringLiteral("Big");
        const platform::db::Status s = DelTag(b.sim, name, nullptr);
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_RenameDint10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameDint10000TagProperties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameDint10000RowsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDint10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
