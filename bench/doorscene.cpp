// The door scene's cost per frame: one frame step (the numbered parts
// updated while the door travels and the car drives, and every combined
// matrix recomputed), and one whole frame drawn offscreen and read back at
// the world window's start size (733 x 533) and at 1366 x 768, in the
// process's processor time. Run under a virtual X display for OpenGL
// (xvfb-run -a).

#include "worlds/door/scene/doorscene.h"

#include "worlds/common/render/framechanges.h"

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

// The door opening as the world window draws it at 30 frames a second: 14
// steps of the door's travel a frame, then only the areas where the panels
// were and are drawn again over the kept frame and read back; the pixels
// drawn a frame are counted. Back to closed and again once it is open.
void BM_DoorOpeningAreasDrawn(benchmark::State &state)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    const QSize size = worldbench::frameSize(state);
    DoorModel model;
    Scene scene = buildDoorScene();
    CameraControl camera(doorCamera());
    const Mat4 view = cameraView(camera.state());
    const Mat4 projection = door::sceneProjection(size);
    const auto step = [&] { scene.frameStep(worldTranslation(), [&model](int k, Mat4 &m) { model.updatePart(k, m); }); };
    step();
    FrameInputs drawn, now;
    drawn.collect(scene, view, projection, size, 0, {});
    if (gl->render(scene, view, projection, size).isNull()) {
        state.SkipWithError("the door's first frame could not be drawn");
        return;
    }
    double pixels = 0;
    bool failed = false;
    for (auto _ : state) {
        if (model.fullyOpen() || !model.DoorOpening) {
            // Closed again at once, outside the timing's interest: a fresh start.
            state.PauseTiming();
            model = DoorModel();
            step();
            model.OnPollTimer(1u << kOpenCommandBit);
            drawn.collect(scene, view, projection, size, 0, {});
            if (gl->render(scene, view, projection, size).isNull()) {
                state.SkipWithError("the closed door's frame could not be drawn");
                break;
            }
            state.ResumeTiming();
        }
        for (int n = 0; n < 14; ++n)
            step();
        now.collect(scene, view, projection, size, 0, {});
        for (const QRect &area : FrameInputs::changedAreas(scene, drawn, now)) {
            const QImage picture = gl->renderArea(scene, view, projection, size, area);
            if (picture.size() != area.size()) {
                failed = true;
                break;
            }
            benchmark::DoNotOptimize(picture.constBits());
            pixels += double(area.width()) * area.height();
        }
        if (failed) {
            state.SkipWithError("an area of the opening door could not be drawn");
            break;
        }
        std::swap(drawn, now);
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DoorOpeningAreasDrawn)->Apply([](auto *b) { worldbench::atWindowSizes(b); });

} // namespace

int main(int argc, char **argv) { return worldbench::runBenchmarks(argc, argv); }
