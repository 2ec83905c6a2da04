// The compressor pair world's work between frames: one 0.1 s poll of the
// shared words (VarnholtZZ, three outputs, the plant, I1 and I7 written
// and flushed; RUN off, so no log line), one fixed frame step of the
// scene (both compressors' parts moved, every combined matrix
// recomputed), and one whole frame drawn offscreen and read back at the
// world window's start size (733 x 533) and at 1366 x 768, in the
// process's processor time. Run under a virtual X display for OpenGL
// (xvfb-run -a).

#include "worlds/compressorpair/model/compressorpairworld.h"
#include "worlds/compressorpair/scene/compressorpairscene.h"

#include "bench/worldframe.h"

#include "platform/ipc/sharedword.h"

#include <bit>
#include <unistd.h>

namespace {

using namespace worlds;
using namespace worlds::compressorpair;
using shared::WordId;

std::string benchPrefix() { return "vhbench." + std::to_string(::getpid()) + "."; }

void BM_CompressorPairPoll(benchmark::State &state)
{
    const std::string prefix = benchPrefix();
    platform::ipc::SharedWord zz = platform::ipc::SharedWord::open(prefix, "VarnholtZZ", 4);
    platform::ipc::SharedWord o2 = platform::ipc::SharedWord::open(prefix, "VarnholtO2", 4);
    platform::ipc::SharedWord o6 = platform::ipc::SharedWord::open(prefix, "VarnholtO6", 4);
    platform::ipc::SharedWord o8 = platform::ipc::SharedWord::open(prefix, "VarnholtO8", 4);
    zz.store32(0x8);
    o2.store32(0b11011);
    o6.store32(0x1234);
    o8.store32(std::bit_cast<std::uint32_t>(3.0f));
    {
        CompressorPairWorld world(QString(), prefix);
        for (auto _ : state) {
            world.shell().poll();
            // Keep the plant in its working range, where both switches act.
            if (world.model().Pressure >= 199.0f)
                world.model().Pressure = 100.0f;
        }
        if (!world.shell().isActive())
            state.SkipWithError("the world ended");
    }
    for (const shared::WordInfo &info : shared::kWords)
        platform::ipc::removeWord(prefix, info.name);
}
BENCHMARK(BM_CompressorPairPoll);

void BM_CompressorPairFrameStep(benchmark::State &state)
{
    Scene scene = buildCompressorPairScene();
    CompressorPairModel model;
    model.Compressor1Running = model.Compressor2Running = true;
    CompressorPairAnimation animation;
    for (auto _ : state) {
        scene.frameStep(worldTranslation(), [&](int n, Mat4 &m) { updateCompressorFrame(model, animation, n, m); });
        benchmark::DoNotOptimize(scene.nodes().data());
    }
}
BENCHMARK(BM_CompressorPairFrameStep);

void BM_CompressorPairFrameDrawn(benchmark::State &state)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    const Scene scene = buildCompressorPairScene();
    CameraControl camera(compressorCamera());
    worldbench::drawFrames(state, worldbench::frameSize(state), *gl, scene, [&camera] { return cameraView(camera.state()); },
                           &compressorpair::sceneProjection);
}
BENCHMARK(BM_CompressorPairFrameDrawn)->Apply([](auto *b) { worldbench::atWindowSizes(b); });

} // namespace

int main(int argc, char **argv) { return worldbench::runBenchmarks(argc, argv); }
