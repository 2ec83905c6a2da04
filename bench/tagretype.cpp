// A data type change end to end: a DINT[10000] (330,000 rows, its 10,000
// element values in memory) retyped to DINT[20000], on a tag database opened
// the way the simulator opens it: the old rows' values taken out and the
// rows deleted, 660,000 new rows taking the old values, the commit, and the
// value lists re-filed. Once through the Edit Tags view's change of the Data
// Type cell, once through the Tag Properties dialog's commit, and once more
// through the cell with the tag among the 10,000 tags of the generated
// project, filled the way an open fills the tables: there the indexes of the
// levels the retype hardly touches are large, and building them again would
// show.

#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/tagtables.h"

#include "platform/ipc/process.h"
#include "bench/tagproject.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// The view of a change nobody watches.
struct NoView : EditTagsView {
    int currentRow() const override { return 1; }
    int currentColumn() const override { return 7; }
    void setCurrentCell(int, int) override {}
    int rowCount() const override { return 3; }
    QString cellText(int, EditTagsColumn) const override { return QStringLiteral("T"); }
    void setCellText(int, EditTagsColumn, const QString &) override {}
    void setStyleCellColour(unsigned) override {}
    void setNotFoundMark(int, bool) override {}
    void hideDataTypeEditors() override {}
    void hideAliasEditors() override {}
    void setNameEditorText(const QString &) override {}
    int editRow() const override { return 1; }
    void setEditRow(int) override {}
    void setEditingNewRow(bool) override {}
    QString aliasNameToSet() const override { return {}; }
    void setAliasNameToSet(const QString &) override {}
    void rebuildGrid() override {}
    void showCreatedTag(int, const QString &) override {}
    void repaintAliasPicker() override {}
};

// Adds the tag T, a DINT[10000], to what the tables hold.
platform::db::Status addDint10000(Simulator &sim)
{
    platform::db::Transaction tx(sim.conn);
    platform::db::Status s =
        sim.conn.exec(QStringLiteral("INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, hasTags0) "
                                     "VALUES (?2, 'T', 'T', ?1, 'DINT[10000]', '99')"),
                      {kControllerScope, sim.HighestTagNo + 1});
    if (!s)
        return s;
    ++sim.HighestTagNo;
    TagRowWriter writer(sim.conn);
    TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};
    s = SetDINTArray(ctx, QStringLiteral("T"), QStringLiteral("DINT"), QStringLiteral("10000"), {}, {}, {}, {},
                     QStringLiteral("Decimal"));
    if (!s)
        return s;
    s = tx.commit();
    if (!s)
        return s;
    AddToListOfDTs(sim.Tags, QStringLiteral("T"), QStringLiteral("DINT[10000]"));
    return ChangeArray(sim, QStringLiteral("T"), QStringLiteral("DINT[10000]"), QString());
}

platform::db::Status makeDint10000(Simulator &sim)
{
    platform::db::Status s = DelTables(sim.conn);
    if (!s)
        return s;
    sim.Tags = TagTables{};
    ResetTagTables(sim.Tags);
    sim.HighestTagNo = 0;
    return addDint10000(sim);
}

// The generated project filled through the program's own fill, then T.
platform::db::Status makeProjectWithDint10000(Simulator &sim)
{
    platform::db::Status s = DelTables(sim.conn);
    if (!s)
        return s;
    sim.Tags = TagTables{};
    ResetTagTables(sim.Tags);
    StagingRecords staging = bench::generateProject();
    AliasRowsSetup aliases(sim.conn, sim);
    FillContext ctx{sim.conn, sim, staging, aliases};
    const FillReport report = FillTables(ctx);
    if (!report.ok())
        return platform::db::Status::failure(report.errors().join(u'\n'));
    const platform::db::Rows highest = sim.conn.query(QStringLiteral("SELECT MAX(TagNo) AS n FROM Table00"));
    if (!highest)
        return highest.status;
    sim.HighestTagNo = highest.rows.front()[u"n"].toLongLong();
    return addDint10000(sim);
}

void retypeThroughTheCell(benchmark::State &state, platform::db::Status (*make)(Simulator &))
{
    QTemporaryDir dir;
    QTemporaryDir runtime;
    if (!dir.isValid() || !runtime.isValid()) {
        state.SkipWithError("no temporary folder for the tag database");
        return;
    }
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
    if (!start.status || start.store != TagDbStore::File) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    NoView view;
    RecordedAOIProps props;
    TagEdits edits(sim, view, props);
    for (auto _ : state) {
        state.PauseTiming();
        const platform::db::Status made = make(sim);
        if (!made) {
            state.SkipWithError(made.error.toUtf8().constData());
            return;
        }
        state.ResumeTiming();
        QString name = QStringLiteral("T");
        const platform::db::Status s = edits.SetDataType(name, QStringLiteral("DINT[20000]"));
        if (!s) {
            state.SkipWithError(s.error.toUtf8().constData());
            return;
        }
    }
}
void BM_RetypeDint10000To20000(benchmark::State &state) { retypeThroughTheCell(state, makeDint10000); }
BENCHMARK(BM_RetypeDint10000To20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RetypeDint10000To20000InAProject(benchmark::State &state)
{
    retypeThroughTheCell(state, makeProjectWithDint10000);
}
BENCHMARK(BM_RetypeDint10000To20000InAProject)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RetypeDint10000To20000TagProperties(benchmark::State &state)
{
    QTemporaryDir dir;
    QTemporaryDir runtime;
    if (!dir.isValid() || !runtime.isValid()) {
        state.SkipWithError("no temporary folder for the tag database");
        return;
    }
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
    if (!start.status || start.store != TagDbStore::File) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    sim.ProjectName = QStringLiteral("Plant");
    RecordedAOIProps props;
    TagCommitRequest request;
    request.mode = TagCommitMode::Properties;
    request.name = QStringLiteral("T");
    request.dataType = QStringLiteral("DINT[20000]");
    request.style = QStringLiteral("Decimal");
    request.scope = sim.ProjectName;
    request.OldTagName = QStringLiteral("T");
    request.DataTypeBefore = QStringLiteral("DINT[10000]");
    for (auto _ : state) {
        state.PauseTiming();
        const platform::db::Status made = makeDint10000(sim);
        if (!made) {
            state.SkipWithError(made.error.toUtf8().constData());
            return;
        }
        state.ResumeTiming();
        const TagCommitResult result = CommitTag(sim, request, props, nullptr);
        if (result.FailedToSet || !result.status) {
            state.SkipWithError(result.status.error.toUtf8().constData());
            return;
        }
    }
}
BENCHMARK(BM_RetypeDint10000To20000TagProperties)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
