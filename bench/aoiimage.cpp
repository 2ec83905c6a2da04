// The plain data of 1,000 instruction tags as a save builds it: the save's
// image builder (InstanceImages, the one the project writer uses) over the
// instance records of an instruction with 30 parameters and 10 local tags
// (a TIMER, a DINT[20], a data type, a COUNTER, a BOOL[32] and atomic ones),
// from the reset a save begins with to the last tag's image. Target: under
// 300 ms for the 1,000 images.

#include "bench/instanceimages.h"
#include "simulator/files/project/structuredtagwriter.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/aoi/aoiimagefixture.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace varnholt;
using namespace imagefixture;

constexpr int kTags = 1000;

void defineMotor(TypeTables &t)
{
    defineUDT(t, "Pos", {{{"X", "DINT", "0"}}, {{"Y", "REAL", "0"}}, {{"F", "BOOL", "0"}}, {{"S", "SINT", "0"}}});
    static const char *const kinds[] = {"BOOL", "SINT", "INT", "DINT", "REAL", "SINT", "INT"};
    std::vector<AOIParRow> pars;
    std::vector<std::string> names;
    for (int i = 0; i < 28; ++i)
        names.push_back("P" + std::to_string(i));
    for (int i = 0; i < 28; ++i)
        pars.push_back(par("Motor", names[std::size_t(i)].c_str(), kinds[i % 7], std::to_string(i % 5).c_str()));
    std::vector<AOITagRow> tags = rows({{local("Motor", "Delay", "TIMER")}, timerMembers("500", "0", "1", "0", "0")});
    tags.push_back(local("Motor", "Hist", "DINT", "0", "20"));
    for (int i = 0; i < 20; ++i)
        tags.push_back(element(("[" + std::to_string(i) + "]").c_str(), std::to_string(i).c_str()));
    for (const AOITagRow &r : {local("Motor", "Where", "Pos"), member("X", "DINT", "1"), member("Y", "REAL", "2.5"),
                               member("F", "BOOL", "1"), member("S", "SINT", "3"), local("Motor", "Count", "COUNTER"),
                               member("PRE", "DINT", "10"), member("ACC", "DINT", "0"), member("CU", "BOOL", "0"),
                               member("CD", "BOOL", "0"), member("DN", "BOOL", "0"), member("OV", "BOOL", "0"),
                               member("UN", "BOOL", "0"), local("Motor", "Flags", "BOOL", "0", "32")})
        tags.push_back(r);
    for (int i = 0; i < 32; ++i)
        tags.push_back(element(("[" + std::to_string(i) + "]").c_str(), i % 3 == 0 ? "1" : "0"));
    for (const AOITagRow &r : {local("Motor", "Run", "BOOL", "1"), local("Motor", "Step", "SINT", "4"),
                               local("Motor", "Load", "INT", "300"), local("Motor", "Gain", "REAL", "1.5")})
        tags.push_back(r);
    defineAOI(t, "Motor", pars, tags);
}

void BM_InstanceImages(benchmark::State &state)
{
    Simulator sim;
    defineMotor(sim.Types);
    Records records;
    for (int i = 0; i < kTags; ++i)
        records.add(sim.Types, "Motor", ("M" + std::to_string(i)).c_str(), {{"P3", std::to_string(i).c_str()}});
    sim.AOIProps = records.props;
    sim.AOIInstanceTags = records.tags;
    const TagSource src{sim.conn, QStringLiteral("CONTRFLAGX45BZ")};
    std::vector<QString> names;
    for (int i = 0; i < kTags; ++i)
        names.push_back(QStringLiteral("M%1").arg(i));

    bench::imageTags(state, sim, src, QStringLiteral("Motor"), names);
}
BENCHMARK(BM_InstanceImages)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
