// Writing the Add-On Instruction calls of 10,000 rungs in the file form:
// 20 definitions, 2,000 calls (some instance tags called at several places,
// each with its own parameter block), converted as a save converts them:
// the converter built once from the tables, then every rung passed through
// it. Target: under 50 ms in all.

#include "simulator/files/project/aoipars.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// Adds one parameter row to the definition named by aoi. The two flags are stored as the words
// true and false, since a row holds text in its fields, and the value is 5 for whichever parameter
// is added.
void addPar(Simulator &sim, const QString &aoi, const QString &name, bool required, bool visible)
{
    AOIParRow p{};
    p[parfield::Owner] = aoi;
    p[parfield::Name] = name;
    p[parfield::DataType] = QStringLiteral("DINT");
    p[parfield::Required] = required ? QStringLiteral("true") : QStringLiteral("false");
    p[parfield::Visible] = visible ? QStringLiteral("true") : QStringLiteral("false");
    p[parfield::Value] = QStringLiteral("5");
    sim.Types.AOIPars.push_back(p);
}

// Adds one parameter's row for one call of an instance tag. The marker, "[1]" or "[2]" here, keeps
// apart the blocks of a tag that is called at two places.
void addProp(Simulator &sim, const QString &aoi, const QString &tag, const QString &marker, const QString &par,
             bool required, bool visible)
{
    TextRow<23> p{};
    p[propfield::Aoi] = aoi;
    p[propfield::Member] = par;
    p[propfield::DataType] = QStringLiteral("DINT");
    p[propfield::Required] = required ? QStringLiteral("true") : QStringLiteral("false");
    p[propfield::Visible] = visible ? QStringLiteral("true") : QStringLiteral("false");
    p[propfield::Instance] = tag;
    p[propfield::Index] = marker;
    sim.AOIProps.push_back(p);
}

void BM_ConvertAOICalls(benchmark::State &state)
{
    Simulator sim;
    const struct {
        const char *name;
        bool required, visible;
    } pars[] = {{"EnableIn", false, false}, {"EnableOut", false, false}, {"In1", true, true},
                {"Opt", false, true},       {"Out1", true, true},        {"Hidden", false, false}};
    for (int d = 0; d < 20; ++d) {
        const QString aoi = QStringLiteral("Aoi%1").arg(d);
        AOIDefnRow row{};
        row[defnfield::Name] = aoi;
        sim.Types.AOIDefns.push_back(row);
        for (const auto &p : pars)
            addPar(sim, aoi, QString::fromLatin1(p.name), p.required, p.visible);
    }
    // 2,000 calls of 1,000 instance tags, each tag called twice.
    sim.ProgData.assign(1, ProgRow{});
    sim.ProgData[0][progfield::ProgName] = QStringLiteral("MainProgram");
    int call = 0;
    for (int r = 0; r < 10000; ++r) {
        // A routine row goes in before rungs 0, 1000, 2000 and so on, so the rungs fall into ten
        // routines, R0 to R9.
        if (r % 1000 == 0) {
            ProgRow routine{};
            routine[progfield::RoutName] = QStringLiteral("R%1").arg(r / 1000);
            sim.ProgData.push_back(routine);
        }
        ProgRow rung{};
        QString text = QStringLiteral("XIC(Start_%1)XIO(Stop)[OTE(Run_%1),TON(Tm[%2],1000,0)]").arg(r).arg(r % 50);
        // Every fifth rung carries a call, which gives 10,000 / 5 = 2,000 calls. The tag number
        // wraps at 1,000, so the call in rung 5000 (call 1000) uses Inst0 again. Taking the
        // definition from the tag number keeps both calls of a tag on the same definition.
        if (r % 5 == 0) {
            const int tag = call % 1000;
            const QString aoi = QStringLiteral("Aoi%1").arg(tag % 20);
            // The CPT before the call has brackets and an operator expression of its own, so the
            // call is not the first text with parentheses in the rung. After the instance tag come
            // three operands, one for each visible parameter: In1, Opt and Out1.
            text += QStringLiteral("CPT(x,(a+b)*c)%1(Inst%2,in_%3,5,out_%3)").arg(aoi).arg(tag).arg(r);
            ++call;
        }
        rung[progfield::RungText] = text + u';';
        sim.ProgData.push_back(rung);
    }
    sim.ProgData.push_back(ProgRow{});
    // Writes 1,000 tags x 2 markers x 6 parameters = 12,000 rows. The definition number uses the
    // same tag % 20 as the rung text above, and the two must stay in step or a call would name
    // another definition than its rows do.
    for (int tag = 0; tag < 1000; ++tag)
        for (const QString &marker : {QStringLiteral("[1]"), QStringLiteral("[2]")})
            for (const auto &p : pars)
                addProp(sim, QStringLiteral("Aoi%1").arg(tag % 20), QStringLiteral("Inst%1").arg(tag), marker,
                        QString::fromLatin1(p.name), p.required, p.visible);

    std::size_t bytes = 0;
    for (auto _ : state) {
        // Built inside the loop so that its set-up counts in each measured pass, as it does in a
        // save.
        const AOIParConverter converter(sim);
        bytes = 0;
        // Program, routine and closing rows have no rung text and are passed over.
        for (std::size_t r = 0; r < sim.ProgData.size(); ++r)
            if (!sim.ProgData[r][progfield::RungText].isEmpty())
                bytes += std::size_t(converter.ConvertAOIPars(sim.ProgData[r][progfield::RungText]).size());
    }
    state.counters["chars"] = double(bytes);
}
BENCHMARK(BM_ConvertAOICalls)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
