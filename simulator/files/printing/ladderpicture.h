#pragma once
// A routine's ladder drawing made off-screen for paper: the renderer draws
// the routine from the model onto a surface that keeps its drawing calls,
// and the calls of a band of rungs are put on a printed page, moved and
// scaled, as vector output. The ladder editor's state (its open routine,
// position tables, selection marks and scroll position) is never touched:
// the drawing has position tables of its own.

#include "platform/gfx/surfacebackend.h"
#include "simulator/ladder/renderer/sources.h"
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
    // Per rung: where its comment ends and its instructions' rows begin
    // (its top when it has no comment).
    std::vector<int> commentEnds;
    int railX = 0; // the right power rail
    int rungCount() const { return rungTops.empty() ? 0 : int(rungTops.size()) - 1; }
};

// The rungs as the printout lays them out: a comment line wider than the
// pane lets a rung be is folded at its blanks, so no comment makes a rung
// wider than the page.
[[nodiscard]] ladder::VectorRoutine foldedComments(const ladder::RoutineSource &routine);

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

// Page x, in source pixels of the pane, where a piece of a cut rung after
// the first begins, and the room kept before the page's right rail.
inline constexpr int kPieceLeft = kLeftRailX + 16;
inline constexpr int kRailGap = 12;

// Where a rung too wide for the page is cut into pieces printed one below
// the other at the page's own scale, so its text keeps its size: source x
// positions between its instructions (columns that only its wires cross).
// rightRail: where the page's right rail stands. Empty for a rung that fits,
// and for one whose instructions all fit before the page's rail (only its
// wire runs on): it prints as one piece, the wire ending at that rail.
[[nodiscard]] std::vector<int> rungCuts(const LadderPicture &picture, int rung, int rightRail);

// One rung's part of a picture as it goes on paper: the whole rung, or one
// piece [from, to) of a rung cut for the page.
struct RungBand {
    const LadderPicture *picture = nullptr;
    int top = 0;
    int bottom = 0;
    double scale = 1;
    double left = 0; // printer pixels the band is moved right
    // A piece: the source columns it shows, the page's rails (source x),
    // whether a wire runs on from the piece before and to the piece after,
    // and how far its comment (first piece only) is moved to stand centred.
    bool piece = false;
    int commentEnd = 0; // above it: the rung's comment, on the first piece only
    int from = 0;
    int to = 0;
    int leftRail = kLeftRailX;
    int rightRail = 0;
    bool continued = false;
    bool continues = false;
    double commentShift = 0;
    double height() const { return (bottom - top) * scale; }
};

// Puts the calls of the band onto the page backend, the band's top-left
// corner at x = band.left and y; a piece also gets the page's rails and a
// mark where its wires run on to the next piece or come from the last.
void paintBand(const RungBand &band, platform::PageBackend &page, double y);

// The first band of every page, each page holding as many whole bands as
// fit height printer pixels (a taller band alone).
[[nodiscard]] std::vector<std::size_t> bandPageStarts(const std::vector<RungBand> &bands, double height);

} // namespace varnholt::printing
