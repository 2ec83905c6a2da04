// The instance records of a project with 2,000 tags of one instruction that
// has 30 parameters (two of them InOut) and 10 local tags (TIMERs, DINT[20]
// arrays and a data type with a TIMER member), staged as a read stages them:
// the rebuild after the read, and one new tag of that instruction on the
// filled tables (its old records removed, new ones written). Targets: the
// rebuild under 200 ms, one new tag under 5 ms.

#include "bench/benchdb.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// Number of tags staged, named V0 to V1999; the cost of both benchmarks grows with it.
constexpr int kInstances = 2000;
// This total includes EnableIn, EnableOut, Src and Dst, so buildDefinition generates P2 to P27: 2
// + 26 + 2 = 30.
constexpr int kParameters = 30;

void addPar(TypeTables &t, const QString &name, const QString &type, const QString &usage, const QString &def)
{
    AOIParRow p{};
    p[parfield::Owner] = QStringLiteral("Big"), p[parfield::Name] = name, p[parfield::DataType] = type,
        p[parfield::Usage] = usage, p[parfield::Value] = def;
    // Both fields get the same text, because the comparison and the conditional are evaluated
    // before the two assignments.
    p[parfield::Required] = p[parfield::Visible] = usage == u"InOut" ? QStringLiteral("true") : QStringLiteral("false");
    // Inserts before the last row, so the blank row that ends the table stays last. The table must
    // already hold that row: on an empty vector, end() - 1 is undefined.
    t.AOIPars.insert(t.AOIPars.end() - 1, p);
}

void addTag(TypeTables &t, const QString &owner, const QString &name, const QString &type, const QString &dims = {},
            const QString &value = {}, const QString &index = {})
{
    AOITagRow r{};
    r[aoitagfield::Owner] = owner, r[aoitagfield::Name] = name, r[aoitagfield::DataType] = type,
        r[aoitagfield::Dimensions] = dims, r[aoitagfield::Value] = value, r[aoitagfield::Index] = index;
    // Only a row whose type is DINT gets a radix. Array element rows pass an empty type, so theirs
    // stays empty.
    r[aoitagfield::Radix] = type == u"DINT" ? QStringLiteral("Decimal") : QString();
    t.AOITags.insert(t.AOITags.end() - 1, r);
}

void addTimer(TypeTables &t)
{
    // These five rows carry no owner. Only their position ties them to the TIMER row added just
    // before, so addTimer must directly follow it.
    addTag(t, {}, QStringLiteral("PRE"), QStringLiteral("DINT"), {}, QStringLiteral("1000"));
    addTag(t, {}, QStringLiteral("ACC"), QStringLiteral("DINT"), {}, QStringLiteral("0"));
    for (const char *m : {"EN", "TT", "DN"})
        addTag(t, {}, QString::fromLatin1(m), QStringLiteral("BOOL"), {}, QStringLiteral("0"));
}

void buildDefinition(TypeTables &t)
{
    // The blank end rows must exist before the first addPar or addTag, since each insert goes in
    // front of them.
    t.AOIDefns.emplace_back();
    t.AOIPars.emplace_back();
    t.AOITags.emplace_back();
    AOIDefnRow d{};
    d[defnfield::Name] = QStringLiteral("Big");
    t.AOIDefns.insert(t.AOIDefns.end() - 1, d);
    addPar(t, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("1"));
    addPar(t, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), QStringLiteral("Output"), QStringLiteral("0"));
    // The remainders mix types and usages: P2 is a BOOL Input, P3 a DINT Output, P6 a BOOL Output.
    for (int p = 2; p < kParameters - 2; ++p)
        addPar(t, QStringLiteral("P%1").arg(p), p % 2 ? QStringLiteral("DINT") : QStringLiteral("BOOL"),
               p % 3 ? QStringLiteral("Input") : QStringLiteral("Output"), QStringLiteral("0"));
    addPar(t, QStringLiteral("Src"), QStringLiteral("REAL"), QStringLiteral("InOut"), {});
    addPar(t, QStringLiteral("Dst"), QStringLiteral("REAL"), QStringLiteral("InOut"), {});

    // The head row has only the type's name; the member rows after it leave Name empty and belong
    // to it by order.
    UDTRow head{};
    head[udtfield::Name] = QStringLiteral("Cfg");
    t.UDTData.push_back(head);
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // other two convert to it.
    for (const auto &[m, type] : {std::pair{"Speed", "DINT"}, {"Level", "REAL"}, {"T", "TIMER"}}) {
        UDTRow row{};
        row[udtfield::MemberName] = QString::fromLatin1(m), row[udtfield::DataType] = QString::fromLatin1(type);
        t.UDTData.push_back(row);
    }
    for (int k = 0; k < 4; ++k) {
        addTag(t, QStringLiteral("Big"), QStringLiteral("Tmr%1").arg(k), QStringLiteral("TIMER"));
        addTimer(t);
    }
    for (int k = 0; k < 3; ++k) {
        // Each array takes 21 rows: its own, then one per element with no name, the element number
        // as value and an index such as [7].
        addTag(t, QStringLiteral("Big"), QStringLiteral("Arr%1").arg(k), QStringLiteral("DINT"), QStringLiteral("20"));
        for (int e = 0; e < 20; ++e)
            addTag(t, {}, {}, {}, {}, QString::number(e), QStringLiteral("[%1]").arg(e));
    }
    // Each Cfg tag takes 9 rows: its own, Speed, Level, T, and the five TIMER members that follow
    // T.
    for (int k = 0; k < 3; ++k) {
        addTag(t, QStringLiteral("Big"), QStringLiteral("Cfg%1").arg(k), QStringLiteral("Cfg"));
        addTag(t, {}, QStringLiteral("Speed"), QStringLiteral("DINT"), {}, QStringLiteral("5"));
        addTag(t, {}, QStringLiteral("Level"), QStringLiteral("REAL"), {}, QStringLiteral("0.0"));
        addTag(t, {}, QStringLiteral("T"), QStringLiteral("TIMER"));
        addTimer(t);
    }
}

// Each tag's own record and one record per parameter that is not InOut.
void stageInstances(Simulator &sim)
{
    StagingRecords &st = sim.TagStaging;
    st.grow(); // record 0 is never a tag
    for (int i = 0; i < kInstances; ++i) {
        // The index is read before grow(), so the writes go to the upper bound as it stood before
        // the table was enlarged.
        std::size_t r = st.upperBound();
        st.grow();
        st.TagData[r].Name = QStringLiteral("V%1").arg(i);
        st.TagData[r].DataType = QStringLiteral("Big");
        st.TagData2[r].MemberType = QStringLiteral("Big");
        // Starts at row 1 and stops short of the last row, which is the blank one.
        for (std::size_t p = 1; p + 1 < sim.Types.AOIPars.size(); ++p) {
            const AOIParRow &par = sim.Types.AOIPars[p];
            if (par[parfield::Usage] == u"InOut")
                continue;
            r = st.upperBound();
            st.grow();
            st.TagData[r].Depth = QStringLiteral("UDTMember2");
            st.TagData2[r].MemberName = par[parfield::Name];
            st.TagData2[r].MemberType = par[parfield::DataType];
            // Every parameter of an instance gets the same value: 0 for even instances such as V2,
            // 1 for odd ones such as V3.
            st.TagData2[r].Value = QString::number(i % 2);
        }
    }
}

// The program's tag database connection, as the bindings look tags up in it.
struct Project {
    bench::BenchSimulator bench;
    // Refers into this object's own bench, so a copied Project would still point at the original's
    // simulator.
    Simulator &sim = bench.sim;
    Project()
    {
        // The definition comes first, because stageInstances reads its parameter rows to decide
        // which records to write.
        buildDefinition(sim.Types);
        stageInstances(sim);
    }
};

void BM_RebuildAfterRead(benchmark::State &state)
{
    Project project;
    Simulator &sim = project.sim;
    for (auto _ : state) {
        state.PauseTiming();
        // Both tables go back to a single default row with the clock stopped, so each rebuild
        // starts from the same state and freeing the previous rows is not timed.
        sim.AOIProps.assign(1, {});
        sim.AOIInstanceTags.assign(1, {});
        state.ResumeTiming();
        const aoi::RebuildReport report = aoi::AddAOIProps(sim);
        benchmark::DoNotOptimize(report.aliasesRefused.size());
    }
    // Read after the loop, so the sizes are those left by the last rebuild.
    state.counters["props"] = double(sim.AOIProps.size());
    state.counters["localrows"] = double(sim.AOIInstanceTags.size());
}
// Each of the five repetitions runs the function afresh with its own Project; only aggregates such
// as the mean and median are printed.
BENCHMARK(BM_RebuildAfterRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NewTagOnFilledTables(benchmark::State &state)
{
    Project project;
    Simulator &sim = project.sim;
    (void)aoi::AddAOIProps(sim);
    // This untimed first call creates the records of Fresh, so that every timed call, the first
    // included, has old ones to replace.
    aoi::AddNewAOIProps(sim, QStringLiteral("Fresh"), QStringLiteral("Big"), {});
    for (auto _ : state)
        aoi::AddNewAOIProps(sim, QStringLiteral("Fresh"), QStringLiteral("Big"), {});
    state.counters["props"] = double(sim.AOIProps.size());
}
BENCHMARK(BM_NewTagOnFilledTables)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Stands outside the unnamed namespace because it defines the program's main(). The macro ends in
// a second declaration of main, which takes the semicolon.
VARNHOLT_BENCHMARK_MAIN();
