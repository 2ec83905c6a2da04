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
// Where the pane puts the right power rail of rungs that fit it, and where
// the ladder draws its left power rail.
inline constexpr int kPaneLadderWidth = kSourceWidth - 100;
inline constexpr int kLeftRailX = 50;

struct LadderPicture {
    std::vector<platform::DrawCall> calls;
    std::vector<QRect> bounds; // per call: what it can touch
    QSize size;                // the drawing's size in screen pixels
    // Where each rung's part of the drawing begins (the first at 0, the
    // margin above it included), then the end of the last one.
    std::vector<int> rungTops;
    int railX = 0; // the right power rail
    int rungCount() const { return rungTops.empty() ? 0 : int(rungTops.size()) - 1; }
};

// Draws routine rout of program prog of the ladder grid. routineName is its
// name in the program table ("AOI_<name>_<routine>" for an instruction's).
[[nodiscard]] LadderPicture drawRoutine(const Simulator &sim, int prog, int rout, const QString &routineName,
                                        const ladder::RenderValues &values);
// The same from any routine source (the rungs as the printout lays them).
[[nodiscard]] LadderPicture drawRoutine(const Simulator &sim, const ladder::RoutineSource &routine,
                                        const QString &routineName, const ladder::RenderValues &values);

// The rungs of a routine too wide for the pane on their own: the ladder
// draws every rung as wide as its widest, so each is measured alone.
[[nodiscard]] std::vector<bool> wideRungs(const Simulator &sim, const ladder::RoutineSource &routine,
                                          const QString &routineName, const ladder::RenderValues &values);

// Puts the calls of the band [top, bottom) of the picture onto the page
// backend, the band's top-left corner at origin, scaled by scale. With a
// marginScale, what lies left of the left rail (the rung number) keeps that
// scale at the page's left edge, level with where the band puts it.
void paintBand(const LadderPicture &picture, int top, int bottom, platform::PageBackend &page, QPointF origin,
               double scale, double marginScale = 0);

// One rung's part of a picture as it goes on paper.
struct RungBand {
    const LadderPicture *picture = nullptr;
    int top = 0;
    int bottom = 0;
    double scale = 1;
    double left = 0;        // printer pixels the band is moved right
    double marginScale = 0; // the rung number's own scale (0: the band's)
    double height() const { return (bottom - top) * scale; }
};
// The first band of every page, each page holding as many whole bands as
// fit height printer pixels (a taller band alone).
[[nodiscard]] std::vector<std::size_t> bandPageStarts(const std::vector<RungBand> &bands, double height);

} // namespace varnholt::printing
