// The elevator's cost per tick and per frame: one tick (every numbered
// part's steps with the car travelling and four passengers walking, then
// every combined matrix), and one whole frame drawn offscreen and read
// back at the world window's start size (733 x 533) and at 1366 x 768, in
// the process's processor time. Run under a virtual X display for OpenGL
// (xvfb-run -a).

#include "worlds/elevator/scene/elevatorscene.h"

#include "bench/worldframe.h"

namespace {

using namespace worlds;
using namespace worlds::elevator;

void spawnAll(ElevatorModel &model)
{
    for (std::size_t p = 0; p < model.Passengers.size(); ++p) {
        model.spawnPassenger(p);
        model.Passengers[p].Walking = true;
        model.Passengers[p].Speed = model.Passengers[p].NormalSpeed;
    }
}

void BM_ElevatorTick(benchmark::State &state)
{
    Scene scene = buildElevatorScene();
    ElevatorModel model;
    std::uint32_t seed = 1;
    model.random = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    model.O4 = kCarUp | kCarDown; // the car travels both ways every tick
    spawnAll(model);
    const ElevatorWorld::Walk walk = sceneWalk(scene, model);
    const ElevatorWorld::Visit visit = [&model](int n, Mat4 &m) { model.visit(n, m); };
    int ticks = 0;
    for (auto _ : state) {
        walk(visit);
        // Fresh walkers before any of them reaches its door and stands.
        if (++ticks % 2000 == 0)
            spawnAll(model);
        benchmark::DoNotOptimize(scene.nodes().data());
    }
}
BENCHMARK(BM_ElevatorTick);

void BM_ElevatorFrameDrawn(benchmark::State &state)
{
    const std::unique_ptr<OffscreenRenderer> gl = worldbench::offscreenGl(state);
    if (!gl)
        return;
    Scene scene = buildElevatorScene();
    const CameraState camera = elevatorStartCamera();
    const std::uint32_t o2 = 0x20c2, i1 = kStartI1;
    const SceneRenderer::VisibleFn visible = [&](const Visibility &v) {
        const std::uint32_t word = v.word == shared::WordId::I1 ? i1 : o2;
        return (((word >> v.bit) & 1u) != 0) == v.whenSet;
    };
    worldbench::drawFrames(state, worldbench::frameSize(state), *gl, scene, [&camera] { return cameraView(camera); },
                           &elevator::sceneProjection, visible);
}
BENCHMARK(BM_ElevatorFrameDrawn)->Apply([](auto *b) { worldbench::atWindowSizes(b); });

} // namespace

int main(int argc, char **argv) { return worldbench::runBenchmarks(argc, argv); }
