// The batch tank world's work between frames: one 0.1 s poll of the shared
// words (VarnholtZZ, six outputs, valves, pulses, heat, temperature, I7 and
// I7Ch1 written and flushed, RUN off so no log line), one batch step with
// its switches written, and one whole frame of the tank scene drawn
// offscreen at the window's start size (733 x 533) and at 1366 x 768, in
// the process's processor time. The poll and the step each run ten times a
// second on the window thread, between frames.

#include "worlds/tankheat/model/tankheatworld.h"
#include "worlds/tankheat/render/streamrenderer.h"
#include "worlds/tankheat/scene/tankheatscene.h"

#include "bench/worldframe.h"

#include "worlds/common/scene/texturefile.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"

#include <bit>
#include <unistd.h>

namespace {

using namespace worlds;
using namespace worlds::tankheat;

std::string benchPrefix() { return "vhbench.tank." + std::to_string(::getpid()) + "."; }

// The words of a ladder filling blue with the drain and heater on.
struct BenchWords {
    BenchWords() : prefix(benchPrefix())
    {
        auto open = [this](const char *name) { return platform::ipc::SharedWord::open(prefix, name, 4); };
        zz = open("VarnholtZZ");
        o2 = open("VarnholtO2");
        ch1 = open("VarnholtO8Ch1");
        ch3 = open("VarnholtO8Ch3");
        o8 = open("VarnholtO8");
        zz.store32(0x1000);
        o2.store32((1u << kBlueValveBit) | (1u << kDrainValveBit) | (1u << kHeaterBit));
        ch1.store32(std::bit_cast<std::uint32_t>(10.0f));
        ch3.store32(std::bit_cast<std::uint32_t>(5.0f));
        o8.store32(std::bit_cast<std::uint32_t>(3.0f));
    }
    ~BenchWords()
    {
        for (const shared::WordInfo &info : shared::kWords)
            platform::ipc::removeWord(prefix, info.name);
    }
    std::string prefix;
    platform::ipc::SharedWord zz, o2, ch1, ch3, o8;
};

void BM_TankPoll(benchmark::State &state)
{
    BenchWords words;
    platform::VirtualClock clock;
    TankHeatWorld world(QString(), words.prefix);
    world.start();
    for (auto _ : state)
        world.shell().poll();
    if (!world.shell().isActive())
        state.SkipWithError("the world ended");
}
BENCHMARK(BM_TankPoll);

void BM_BatchStep(benchmark::State &state)
{
    BenchWords words;
    platform::VirtualClock clock;
    TankHeatWorld world(QString(), words.prefix);
    world.start();
    world.shell().poll(); // the flags the steps use
    world.pressStart();
    clock.advance(2950); // the batch runs: one step per 0.1 s from here
    for (auto _ : state) {
        clock.advance(100); // one poll and one step
        state.PauseTiming();
        if (world.tank().BatchLevel > 200.0f || !world.isStepping()) {
            world.tank().BatchLevel = 50;
            world.pressStart();
            clock.advance(2900);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BatchStep);

// The parts shown at the start: the fixed ones and the digits' start rule.
bool startDigits(const Visibility &v) { return v.rule == 0 || v.rule == digitRule(2, 2); }

void BM_TankFrameDrawn(benchmark::State &state)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    const Scene scene = buildTankHeatScene();
    CameraControl camera(tankCamera());
    worldbench::drawFrames(state, worldbench::frameSize(state), *gl, scene, [&camera] { return cameraView(camera.state()); },
                           &tankheat::sceneProjection, startDigits);
}
BENCHMARK(BM_TankFrameDrawn)->Apply([](auto *b) { worldbench::atWindowSizes(b); });

// Two streams at their steady pouring (about 6000 live each, resting on
// the liquid), advanced by one 60 Hz frame.
void BM_StreamsUpdate(benchmark::State &state)
{
    TankStreams streams;
    streams.followPlanes(-150, -150);
    std::uint32_t ms = 0; // frames of 17 ms
    for (int frame = 0; frame < 240; ++frame)
        streams.advance(true, true, ms += 17);
    for (auto _ : state)
        streams.advance(true, true, ms += 17);
    state.counters["live"] = double(streams.blue.liveCount() + streams.yellow.liveCount());
}
BENCHMARK(BM_StreamsUpdate)->Unit(benchmark::kMicrosecond);

// The same 12,000 points drawn over an empty scene, and the whole frame:
// the tank scene with both streams, at both window sizes.
void streamsFrame(benchmark::State &state, bool withScene)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    TankStreams streams;
    streams.followPlanes(-150, -150);
    std::uint32_t ms = 0; // frames of 17 ms
    for (int frame = 0; frame < 240; ++frame)
        streams.advance(true, true, ms += 17);
    StreamRenderer renderer;
    const QImage blue = readTextureFile(TANKHEAT_TEXTURES, streams.blue.textureFile()).image;
    const QImage yellow = readTextureFile(TANKHEAT_TEXTURES, streams.yellow.textureFile()).image;
    const Scene scene = withScene ? buildTankHeatScene() : Scene();
    CameraControl camera(tankCamera());
    const SceneRenderer::OverlayFn drawStreams = [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p,
                                                     QSize s) {
        renderer.draw(f, streams.blue, blue, blueStreamPlace(), v, p, s);
        renderer.draw(f, streams.yellow, yellow, yellowStreamPlace(), v, p, s);
    };
    worldbench::drawFrames(state, worldbench::frameSize(state), *gl, scene, [&camera] { return cameraView(camera.state()); },
                           &tankheat::sceneProjection, startDigits, drawStreams);
    state.counters["points"] = double(streams.blue.liveCount() + streams.yellow.liveCount());
}
// An empty frame read back, without points: what BM_StreamsDrawn spends
// beyond it is the drawing of the points themselves.
void BM_EmptyFrameDrawn(benchmark::State &state)
{
    OffscreenRenderer gl;
    if (!gl.isValid()) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    const Scene scene;
    const QSize size(733, 533);
    CameraControl camera(tankCamera());
    for (auto _ : state) {
        const QImage frame = gl.render(scene, cameraView(camera.state()), sceneProjection(size), size,
                                       [](const Visibility &) { return true; });
        if (frame.isNull()) {
            state.SkipWithError("the empty frame could not be drawn");
            break;
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_EmptyFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_StreamsDrawn(benchmark::State &state) { streamsFrame(state, false); }
void BM_TankFrameWithStreams(benchmark::State &state) { streamsFrame(state, true); }
BENCHMARK(BM_StreamsDrawn)->Apply([](auto *b) { worldbench::atWindowSizes(b); });
BENCHMARK(BM_TankFrameWithStreams)->Apply([](auto *b) { worldbench::atWindowSizes(b); });

} // namespace

int main(int argc, char **argv) { return worldbench::runBenchmarks(argc, argv); }
