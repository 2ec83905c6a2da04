// The door scene's cost per frame: one frame step (the numbered parts
// updated while the door travels and the car drives, and every combined
// matrix recomputed), and one whole frame drawn offscreen and read back at
// the world window's start size (733 x 533) and at 1366 x 768, in the
// process's processor time. Run under a virtual X display for OpenGL
// (xvfb-run -a).

#include "worlds/door/scene/doorscene.h"

#include "bench/worldframe.h"

namespace {

using namespace worlds;
using namespace worlds::door;

void BM_DoorFrameStep(benchmark::State &state)
{
    // The model alone, without words: the step is the same with them.
    DoorModel model;
    model.CameraFollowsCar = true;
    Scene scene = buildDoorScene();
    int steps = 0;
    for (auto _ : state) {
        // Back and forth: every branch of the panels' travel is met.
        if (steps++ % 1700 == 0)
            model.OnPollTimer(model.fullyOpen() ? 0b10u : 0b01u);
        if (!model.CarDriving) {
            model.CarDriving = true;
            model.p = 0;
        }
        scene.frameStep(worldTranslation(), [&model](int n, Mat4 &m) { model.updatePart(n, m); });
        benchmark::DoNotOptimize(scene.nodes().data());
    }
}
BENCHMARK(BM_DoorFrameStep);

void BM_DoorFrameDrawn(benchmark::State &state)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    DoorModel model;
    Scene scene = buildDoorScene();
    model.OnPollTimer(0b10u);
    for (int n = 0; n < 800; ++n)
        scene.frameStep(worldTranslation(), [&model](int k, Mat4 &m) { model.updatePart(k, m); });
    CameraControl camera(doorCamera());
    worldbench::drawFrames(state, worldbench::frameSize(state), *gl, scene, [&camera] { return cameraView(camera.state()); }, &door::sceneProjection);
}
BENCHMARK(BM_DoorFrameDrawn)->Apply([](auto *b) { worldbench::atWindowSizes(b); });

} // namespace

int main(int argc, char **argv) { return worldbench::runBenchmarks(argc, argv); }
