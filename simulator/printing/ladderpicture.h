#pragma once
// A routine's ladder drawing made off-screen for paper: the renderer draws
// the routine from the model onto a surface that keeps its drawing calls,
// and the calls of a band of rungs are put on a printed page, moved and
// scaled, as vector output. The ladder editor's state (its open routine,
// position tables, selection marks and scroll position) is never touched:
// the drawing has position tables of its own.

#include "platform/gfx/surfacebackend.h"
#include "simulator/renderer/sources.h"
#include "simulator/state/simulator.h"

#include <QRectF>

#include <vector>

namespace varnholt::printing {

// The size of the ladder pane a printed routine is laid out for, in screen
// pixels: the drawing is as wide as this pane shows it, so every routine
// prints at one scale.
inline constexpr int kSourceWidth = 722;
inline constexpr int kSourceHeight = 426;

struct LadderPicture {
    std::vector<platform::DrawCall> calls;
    std::vector<QRect> bounds; // per call: what it can touch
    QSize size;                // the drawing's size in screen pixels
    // Where each rung's part of the drawing begins (the first at 0, the
    // margin above it included), then the end of the last one.
    std::vector<int> rungTops;
    int rungCount() const { return rungTops.empty() ? 0 : int(rungTops.size()) - 1; }
};

// Draws routine rout of program prog of the ladder grid. routineName is its
// name in the program table ("AOI_<name>_<routine>" for an instruction's).
[[nodiscard]] LadderPicture drawRoutine(const Simulator &sim, int prog, int rout, const QString &routineName,
                                        const ladder::RenderValues &values);

// Puts the calls of the band [top, bottom) of the picture onto the page
// backend, the band's top-left corner at origin, scaled by scale.
void paintBand(const LadderPicture &picture, int top, int bottom, platform::PageBackend &page, QPointF origin,
               double scale);

// The rungs of each page: the first rung of every page, each page holding
// as many whole rungs as fit height screen pixels (a taller rung alone).
[[nodiscard]] std::vector<int> pageStarts(const LadderPicture &picture, double height);

} // namespace varnholt::printing
