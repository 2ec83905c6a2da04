// The bottling line's cost per frame step and per frame: a step of the line
// with all fifty bottles on their way (fed, on the line, pushed, filled,
// capped, sorted) and the machines running; the scene's own frame step; a
// fill tick; and one whole frame drawn offscreen and read back at the
// world window's start size (733 x 533) and at 1366 x 768, in the process's
// processor time. Run under a virtual X display for OpenGL (xvfb-run -a).

#include "worlds/bottle/model/bottleworld.h"
#include "worlds/bottle/scene/bottlescene.h"

#include "bench/worldframe.h"

#include "platform/clock/virtualclock.h"

namespace {

using namespace worlds;
using namespace worlds::bottle;

constexpr std::uint32_t bit(int b) { return std::uint32_t{1} << b; }

// A line that has run for a while with every station busy, so all fifty
// bottles are somewhere along their way.
void runIn(BottleLine &line, platform::VirtualClock &clock, int steps)
{
    line.setOutputs(bit(kConveyorBit) | bit(kFill1SmallBit) | bit(kFill2LargeBit) | bit(kCapperBit) | bit(kLanePlusBit),
                    bit(kInfeedBit) | bit(kBoxConveyorBit) | bit(kCarrierDriveBit) | bit(kDispatchBit) | bit(kLampBit));
    line.startLine();
    for (int i = 0; i < steps; ++i) {
        clock.advance(6);
        line.StepBottleLine();
    }
}

void BM_LineStep(benchmark::State &state)
{
    platform::VirtualClock clock;
    std::uint32_t words = 0;
    BottleLine line([&words](shared::WordId, int b, bool on) { words = withBit(words, b, on); });
    runIn(line, clock, 20000);
    for (auto _ : state) {
        line.StepBottleLine();
        benchmark::DoNotOptimize(line.frames().data());
    }
}
BENCHMARK(BM_LineStep);

void BM_SceneStep(benchmark::State &state)
{
    platform::VirtualClock clock;
    BottleLine line([](shared::WordId, int, bool) {});
    runIn(line, clock, 20000);
    BottleScene scene = buildBottleScene(line);
    for (auto _ : state) {
        updateBottleScene(scene, line);
        benchmark::DoNotOptimize(scene.scene.nodes().data());
    }
}
BENCHMARK(BM_SceneStep);

// One 18 ms tick of a large fill (it grows on every tick), the fill started
// again when it ends.
void BM_FillTick(benchmark::State &state)
{
    platform::VirtualClock clock;
    BottleLine line([](shared::WordId, int, bool) {});
    line.StartFillLarge1();
    for (auto _ : state) {
        clock.advance(BottleLine::kFillTickMs);
        if (line.Fill1Ticks >= 19) {
            state.PauseTiming();
            line.StartFillLarge1();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FillTick);

// state.range(0): 1 with all eighteen overlays drawn over the scene.
void BM_FrameDrawn(benchmark::State &state)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    platform::VirtualClock clock;
    BottleLine line([](shared::WordId, int, bool) {});
    runIn(line, clock, 20000);
    if (state.range(0) == 1) {
        line.Fill1SmallLength = line.Fill1LargeLength = line.Fill2SmallLength = line.Fill2LargeLength = 10;
        for (int k = 1; k <= kOverlays; ++k)
            line.OverlayOn[std::size_t(k)] = true;
    }
    BottleScene scene = buildBottleScene(line);
    CameraControl camera(bottleCamera());
    worldbench::drawFrames(state, worldbench::frameSize(state, 1), *gl, scene.scene, [&camera] { return cameraView(camera.state()); },
                           &bottle::sceneProjection);
}
BENCHMARK(BM_FrameDrawn)->Apply([](auto *b) {
    worldbench::atWindowSizes(b, {0});
    worldbench::atWindowSizes(b, {1});
});

} // namespace

int main(int argc, char **argv) { return worldbench::runBenchmarks(argc, argv); }
