// The pressure-loop scene's cost per frame: one frame step (the compressor's
// moving parts updated and every combined matrix recomputed), and one whole
// frame drawn offscreen and read back at the world window's start size
// (733 x 533) and at 1366 x 768, in the process's processor time. Run under
// a virtual X display for OpenGL (xvfb-run -a).

#include "worlds/pressureloop/scene/pressureloopscene.h"

#include "bench/worldframe.h"

namespace {

using namespace worlds;
using namespace worlds::pressureloop;

void BM_SceneFrameStep(benchmark::State &state)
{
    Scene scene = buildPressureLoopScene();
    PressureLoopModel model;
    model.CompressorRunning = true;
    CompressorAnimation animation;
    for (auto _ : state) {
        scene.frameStep(worldTranslation(),
                        [&](int n, Mat4 &m) { updateCompressorFrame(model, animation, n, m); });
        benchmark::DoNotOptimize(scene.nodes().data());
    }
}
BENCHMARK(BM_SceneFrameStep);

void BM_SceneFrameDrawn(benchmark::State &state)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    const Scene scene = buildPressureLoopScene();
    CameraControl camera(compressorCamera());
    worldbench::drawFrames(state, worldbench::frameSize(state), *gl, scene, [&camera] { return cameraView(camera.state()); },
                           &pressureloop::sceneProjection);
}
BENCHMARK(BM_SceneFrameDrawn)->Apply([](auto *b) { worldbench::atWindowSizes(b); });

} // namespace

int main(int argc, char **argv) { return worldbench::runBenchmarks(argc, argv); }
