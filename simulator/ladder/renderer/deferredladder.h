#pragma once
// The ladder view's picture drawn where it is seen. A long routine is
// measured and laid out whole (the position tables, the picture's size and
// its scroll bars are those of the whole routine), but its rungs are drawn
// only when a part of the picture they reach is needed: shown by a window,
// grabbed, or drawn over (a selection mark, a live value). A routine of
// thousands of rungs goes on view, and Online, after drawing the few on
// view; the others are drawn as they are scrolled to, each once, and every
// pixel ends as a drawing of the whole routine at once leaves it.
//
//   DeferredLadder ladder(sim.LadderView, routine, values, sim.Types);
//   DrawOutcome out = ladder.layOut(*surface, env); // nothing of the rungs drawn yet
//   surface->setRetainedBand(shown);                 // the rungs there are drawn
//
// The rungs are kept as they were laid out, so a rung drawn later is the
// rung the position tables hold, whatever the grid holds by then (an edit
// draws the routine again anyway). The values are read when a rung is drawn.
// The element being drawn is kept apart from the state's current
// instruction, which the editors work on between drawings.

#include "simulator/ladder/renderer/ladderrenderer.h"

#include "platform/gfx/surface.h"

#include <QRect>

#include <functional>
#include <vector>

namespace varnholt::ladder {

class DeferredLadder : public platform::DeferredDrawing {
public:
    DeferredLadder(LadderViewState &state, const RoutineSource &routine, const RenderValues &values,
                   const TypeTables &types);

    // Clears surface and lays the routine out on it, and leaves its rungs
    // to this (the surface asks for them); the outcome of a whole drawing.
    DrawOutcome layOut(platform::Surface &surface, LadderEnv &env);
    void drawWithin(platform::Surface &surface, const QRect &area) override;
    // Whether routine is, cell for cell, the routine laid out here, for the
    // same window (env's run state and selection aside).
    bool laidOutAs(const RoutineSource &routine, const LadderEnv &env) const;
    // Clears surface and leaves the rungs to this again, to be drawn in
    // env's run look on the layout kept; the outcome of the layout.
    DrawOutcome redrawInRunLook(platform::Surface &surface, const LadderEnv &env);

    // Rungs laid out, and whether rung r is drawn yet.
    int rungs() const { return m_renderer.laidOutRungs(); }
    bool drawn(int rung) const { return rung >= 0 && rung < int(m_drawn.size()) && m_drawn[std::size_t(rung)] != 0; }
    int drawnRungs() const { return m_drawnCount; }
    // The element last split by the layout (what a whole drawing leaves in
    // the state's current instruction).
    const CurrentInstruction &instruction() const { return m_instr; }
    // Called after rungs were drawn.
    std::function<void()> afterDrawing;

private:
    LadderViewState &m_state;
    VectorRoutine m_routine;
    CurrentInstruction m_instr;
    LadderRenderer m_renderer;
    std::vector<char> m_drawn;
    int m_drawnCount = 0;
    DrawOutcome m_outcome;
};

} // namespace varnholt::ladder
