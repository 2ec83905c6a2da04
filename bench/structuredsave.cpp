// Saving a project whose tags are of a user-defined type: Motor[1000] and
// 1,000 single Motor tags, each Motor holding atomic members, a TIMER, a
// COUNTER array, an INT array and a nested structure. Measures the whole
// save on the program's path (the tag database in its file, the document
// and the atomic write). Target: under one second.

#include "bench/benchdb.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/structuredrows.h"
#include "simulator/tags/definition/tagrowwriter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void addType(TypeTables &t, const QString &name)
{
    UDTRow h{};
    h[udtfield::Name] = name;
    t.UDTData.push_back(h);
}

void addMember(TypeTables &t, const QString &name, const QString &type, const QString &dim = QStringLiteral("0"))
{
    UDTRow m{};
    m[udtfield::MemberName] = name;
    m[udtfield::DataType] = type;
    m[udtfield::Dimensions] = dim;
    m[udtfield::Radix] = QStringLiteral("Decimal");
    t.UDTData.push_back(m);
}

bool addMotorTag(Simulator &sim, TagRowWriter &writer, RecordedAOIProps &props, const QString &name,
                 const QString &dim)
{
    const QString type = dim.isEmpty() ? QStringLiteral("Motor") : QStringLiteral("Motor[%1]").arg(dim);
    if (!sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) "
                                      "VALUES (?1, ?1, ?2, ?3, '{...}')"),
                       {name, kControllerScope, type}))
        return false;
    TagRowsContext rows{writer, kControllerScope, TypeChangeContext::none()};
    StructuredRowsContext ctx{rows, sim.Types, props};
    return SetUDT(ctx, name, QStringLiteral("Motor"), dim, {}, {}, {}, {}).ok;
}

void BM_SaveStructuredTags(benchmark::State &state)
{
    QTemporaryDir dbDir;
    QTemporaryDir runtime;
    const platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    const TagDbStart start = openTagDatabase(sim.conn, dbDir.path(), guard);
    if (!start.status || start.store != TagDbStore::File) {
        state.SkipWithError("no tag database file");
        return;
    }
    addType(sim.Types, QStringLiteral("SubT"));
    addMember(sim.Types, QStringLiteral("X"), QStringLiteral("DINT"));
    addType(sim.Types, QStringLiteral("Motor"));
    addMember(sim.Types, QStringLiteral("Speed"), QStringLiteral("DINT"));
    addMember(sim.Types, QStringLiteral("Temp"), QStringLiteral("REAL"));
    addMember(sim.Types, QStringLiteral("Delay"), QStringLiteral("TIMER"));
    addMember(sim.Types, QStringLiteral("Cnt"), QStringLiteral("COUNTER"), QStringLiteral("2"));
    addMember(sim.Types, QStringLiteral("Vals"), QStringLiteral("INT"), QStringLiteral("3"));
    addMember(sim.Types, QStringLiteral("Sub"), QStringLiteral("SubT"));

    TagRowWriter writer(sim.conn);
    RecordedAOIProps props;
    bool built = sim.conn.exec(QStringLiteral("BEGIN")).ok && addMotorTag(sim, writer, props, QStringLiteral("Motors"),
                                                                           QStringLiteral("1000"));
    for (int i = 0; built && i < 1000; ++i)
        built = addMotorTag(sim, writer, props, QStringLiteral("Motor%1").arg(i), {});
    if (!built || !sim.conn.exec(QStringLiteral("COMMIT")).ok) {
        state.SkipWithError("cannot build the Motor tags");
        return;
    }

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Motors.V5X"));
    sim.ProjectName = QStringLiteral("Motors");
    ProjectComponentWriters components;
    ProjectWriteContext ctx{sim, components};
    for (auto _ : state) {
        const WriteStatus written = WriteProjectXML(ctx, target);
        if (!written) {
            state.SkipWithError(written.error.left(300).toStdString().c_str());
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
}
BENCHMARK(BM_SaveStructuredTags)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(false);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
