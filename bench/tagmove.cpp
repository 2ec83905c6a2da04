// Renaming and deleting a DINT[10000] (330,001 rows with its base row) in a
// tag database that holds 10,000 other tags (DINTs with their bit rows), on
// a tag database opened the way the simulator opens it, with every tag filed
// in the value lists as after an open. BM_RenameDint10000 runs RenTag, the
// rename an Edit Tags name cell commits (rows, alias columns, lists and
// rungs), without the view's name check and grid rebuild: bench_etrename
// times the student's whole path. TagProperties renames as the Tag
// Properties dialog commits it; RowsOnly moves the rows alone. Each run moves
// or deletes the whole tag in one transaction. Run with
// --benchmark_repetitions for a median.

#include "bench/tagmovedb.h"
#include "simulator/editing/windows/edittags/editsession.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/tagedits/tagcommit.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

using BenchDb = bench::TagMoveDb;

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

VARNHOLT_BENCHMARK_MAIN();
