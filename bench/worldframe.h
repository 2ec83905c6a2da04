#pragma once
// What the world benchmarks share: a whole frame of a world drawn offscreen
// and read back, as the world window draws it when its camera moves, at the
// window's start size on a 1600 x 1000 screen (733 x 533) and at 1366 x 768;
// the time is the processor time of the whole benchmark process per frame
// (the software driver's threads included), beside the wall time; a frame
// that could not be drawn ends the benchmark with the reason; and the
// benchmark program's start (the drawing needs a GUI application). Run
// under a virtual X display for OpenGL (xvfb-run -a).

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/scene.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace worldbench {

// The world window's start size on a 1600 x 1000 screen.
inline constexpr QSize kStartSize{733, 533};
// The window as large as the student's 1366 x 768 screen.
inline constexpr QSize kScreenSize{1366, 768};

// A frame benchmark at both window sizes (its last two arguments), timed
// in the process's processor time; before them, the benchmark's own first.
inline void atWindowSizes(benchmark::internal::Benchmark *b, const std::vector<std::int64_t> &first = {})
{
    for (const QSize size : {kStartSize, kScreenSize}) {
        std::vector<std::int64_t> args = first;
        args.push_back(size.width());
        args.push_back(size.height());
        b->Args(args);
    }
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

// The window size a benchmark registered through atWindowSizes draws at.
inline QSize frameSize(const benchmark::State &state, int first = 0)
{
    return {int(state.range(first)), int(state.range(first + 1))};
}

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

// One frame drawn at size and read back per iteration; the view and the
// projection are asked for every frame, as the scene view does.
inline void drawFrames(benchmark::State &state, QSize size, worlds::OffscreenRenderer &gl, const worlds::Scene &scene,
                       const std::function<worlds::Mat4()> &view,
                       const std::function<worlds::Mat4(QSize)> &projection,
                       const worlds::SceneRenderer::VisibleFn &visible = {},
                       const worlds::SceneRenderer::OverlayFn &overlay = {})
{
    // The first frame builds the shaders and the parts' buffers, once in the
    // view's life: it is not one of the frames timed.
    if (gl.render(scene, view(), projection(size), size, visible, overlay).isNull()) {
        state.SkipWithError("the first frame could not be drawn");
        return;
    }
    for (auto _ : state) {
        const QImage frame = gl.render(scene, view(), projection(size), size, visible, overlay);
        if (frame.isNull()) {
            state.SkipWithError("a frame could not be drawn");
            break;
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The main() of a world benchmark program: 1 when a benchmark could not
// draw what it times (its error is in the report).
[[nodiscard]] inline int runBenchmarks(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return benchrun::runCases(argc, argv);
}

} // namespace worldbench
