// The pressure-loop world's work between frames: one 0.1 s poll of the
// shared words (VarnholtZZ, both outputs, the plant, I1 and I7 written and
// flushed, RUN off so no log line), the plant's step alone, and one fixed
// frame step of the compressor animation over a scene of 200 frames. The
// world polls ten times a second and steps 222 times a second on the window
// thread, so each has to stay far below a frame's time.

#include "worlds/pressureloop/model/pressureloopworld.h"

#include "platform/ipc/sharedword.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <bit>
#include <unistd.h>

namespace {

using namespace worlds;
using namespace worlds::pressureloop;
using shared::WordId;

std::string benchPrefix() { return "vhbench." + std::to_string(::getpid()) + "."; }

void BM_WorldPoll(benchmark::State &state)
{
    const std::string prefix = benchPrefix();
    platform::ipc::SharedWord zz = platform::ipc::SharedWord::open(prefix, "VarnholtZZ", 4);
    platform::ipc::SharedWord o2 = platform::ipc::SharedWord::open(prefix, "VarnholtO2", 4);
    platform::ipc::SharedWord o8 = platform::ipc::SharedWord::open(prefix, "VarnholtO8", 4);
    zz.store32(0x2000);
    o2.store32(1);
    o8.store32(std::bit_cast<std::uint32_t>(7.0f));
    {
        PressureLoopWorld world(QString(), prefix);
        world.panelsCreated();
        for (auto _ : state)
            world.shell().poll();
        if (!world.shell().isActive())
            state.SkipWithError("the world ended");
    }
    for (const shared::WordInfo &info : shared::kWords)
        platform::ipc::removeWord(prefix, info.name);
}
BENCHMARK(BM_WorldPoll);

void BM_PlantStep(benchmark::State &state)
{
    PressureLoopModel model;
    std::uint32_t i1 = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.step(1, 7.0f, i1));
        if (model.Pressure <= 0.0f || model.Pressure >= 199.0f)
            model.Pressure = 119.7f;
    }
}
BENCHMARK(BM_PlantStep);

void BM_FrameStep(benchmark::State &state)
{
    PressureLoopModel model;
    model.CompressorRunning = true;
    CompressorAnimation animation;
    WalkFrames frames(200);
    for (auto _ : state) {
        UpdateCompressorFrames(model, animation, frames);
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_FrameStep);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result = benchrun::runCases(argc, argv);
    return result;
}
