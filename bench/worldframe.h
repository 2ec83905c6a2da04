#pragma once
// What the world benchmarks share: a frame of a world drawn offscreen at the
// world window's start size on a 1600 x 1000 screen (733 x 533) and read
// back, as the world window shows it, and the benchmark program's start
// (the drawing needs a GUI application). Run under a virtual X display for
// OpenGL (xvfb-run -a).

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/scene.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

namespace worldbench {

// The world window's start size on a 1600 x 1000 screen.
inline constexpr QSize kStartSize{733, 533};

// The offscreen renderer, or nothing with the benchmark skipped when this
// display gives no OpenGL 3.3 core context.
[[nodiscard]] inline std::unique_ptr<worlds::OffscreenRenderer> offscreenGl(benchmark::State &state)
{
    auto gl = std::make_unique<worlds::OffscreenRenderer>();
    if (!gl->isValid()) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return nullptr;
    }
    return gl;
}

// One frame drawn at the start size and read back per iteration; the view
// and the projection are asked for every frame, as the scene view does.
inline void drawFrames(benchmark::State &state, worlds::OffscreenRenderer &gl, const worlds::Scene &scene,
                       const std::function<worlds::Mat4()> &view,
                       const std::function<worlds::Mat4(QSize)> &projection,
                       const worlds::SceneRenderer::VisibleFn &visible = {},
                       const worlds::SceneRenderer::OverlayFn &overlay = {})
{
    const QSize size = qEnvironmentVariableIsSet("PROBE_W") ? QSize(1366, 768) : kStartSize;
    // The first frame builds the shaders and the parts' buffers, once in the
    // view's life: it is not one of the frames timed.
    (void)gl.render(scene, view(), projection(size), size, visible, overlay);
    for (auto _ : state) {
        const QImage frame = gl.render(scene, view(), projection(size), size, visible, overlay);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The main() of a world benchmark program.
[[nodiscard]] inline int runBenchmarks(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace worldbench
