/*
 * Lays a ladder out at once but draws its rungs only when an area of the picture is asked for. The
 * layout runs on a private copy of the routine, and m_drawn holds one flag per laid-out rung, with
 * m_drawnCount as their sum. While rungs are outstanding the surface holds a pointer to this
 * object, and drawWithin clears it after the last one. A redraw in run look resets the flags and
 * keeps the layout.
 */
#include "simulator/ladder/renderer/deferredladder.h"

#include <algorithm>

namespace varnholt::ladder {

namespace {

VectorRoutine copyOf(const RoutineSource &routine)
{
    VectorRoutine copy;
    copy.rungs.reserve(std::size_t(std::max(0, routine.rungBound())));
    for (int r = 0; r < routine.rungBound(); ++r)
        copy.rungs.push_back(routine.rungCells(r));
    copy.elementBound = routine.maxElemNo();
    return copy;
}

} // namespace

// The renderer is bound to the copy, so rungs drawn later still match the layout even if the
// caller's routine has changed since.
DeferredLadder::DeferredLadder(LadderViewState &state, const RoutineSource &routine, const RenderValues &values,
                               const TypeTables &types)
    : m_state(state)
    , m_routine(copyOf(routine))
    , m_renderer(state, m_instr, m_routine, values, types)
{
}

DrawOutcome DeferredLadder::layOut(platform::Surface &surface, LadderEnv &env)
{
    const DrawOutcome out = m_renderer.LayOutLadder(surface, env);
    m_outcome = out;
    m_drawn.assign(std::size_t(std::max(0, m_renderer.laidOutRungs())), 0);
    m_drawnCount = 0;
    if (out.drawn && !m_drawn.empty())
        surface.setDeferred(this);
    return out;
}

bool DeferredLadder::laidOutAs(const RoutineSource &routine, const LadderEnv &env) const
{
    if (!m_outcome.drawn || !m_renderer.laidOutFor(env) || routine.rungBound() != m_routine.rungBound()
        || routine.maxElemNo() != m_routine.maxElemNo())
        return false;
    // The equal bounds checked above make r a valid index into the copy.
    for (int r = 0; r < routine.rungBound(); ++r)
        if (routine.rungCells(r) != m_routine.rungs[std::size_t(r)])
            return false;
    return true;
}

DrawOutcome DeferredLadder::redrawInRunLook(platform::Surface &surface, const LadderEnv &env)
{
    // The look must be set before any rung is drawn again, as drawWithin takes it from the
    // renderer.
    m_renderer.setRunLook(env.ScanningIsOn, env.OnlinePending);
    // The picture is cleared, and every mark drawn on it with it; the
    // picture's size and the position tables stay those of the layout.
    m_state.Marks.clear();
    surface.Cls();
    m_drawn.assign(m_drawn.size(), 0);
    m_drawnCount = 0;
    if (!m_drawn.empty())
        surface.setDeferred(this);
    DrawOutcome out = m_outcome;
    m_renderer.fillScrollOutcome(out, surface, env);
    return out;
}

void DeferredLadder::drawWithin(platform::Surface &surface, const QRect &area)
{
    const int count = int(m_drawn.size());
    // This also covers a ladder without rungs, so the searches below have at least rung 0.
    if (m_drawnCount == count || area.isEmpty())
        return;
    // The rungs whose rows meet area: from the last one starting at or
    // above its top to the last one starting at or above its bottom.
    const auto lastStartingAtOrAbove = [this](int lo, int hi, int y) {
        while (lo < hi) {
            // Rounding up matters: with lo 0 and hi 1, rounding down would give 0 again and the
            // loop would not end.
            const int mid = (lo + hi + 1) / 2;
            if (m_renderer.areaTop(mid) <= y)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };
    // With rungs starting at 0, 100 and 250, an area from 120 to 260 gives first 1 and last 2.
    const int first = lastStartingAtOrAbove(0, count - 1, area.top());
    const int last = lastStartingAtOrAbove(first, count - 1, area.bottom());
    const int before = m_drawnCount;
    for (int r = first; r <= last;) {
        if (m_drawn[std::size_t(r)]) {
            ++r;
            continue;
        }
        // Neighbouring undrawn rungs go out in one call: for 3 to 7 with 5 already drawn, the
        // calls are 3 to 4 and 6 to 7.
        int end = r;
        while (end < last && !m_drawn[std::size_t(end + 1)])
            ++end;
        m_renderer.DrawRungs(surface, r, end);
        for (int k = r; k <= end; ++k)
            m_drawn[std::size_t(k)] = 1;
        m_drawnCount += end - r + 1;
        r = end + 1;
    }
    if (m_drawnCount == count)
        surface.setDeferred(nullptr);
    // The callback runs last, when flags and count are up to date, and only if this call drew
    // something.
    if (m_drawnCount != before && afterDrawing)
        afterDrawing();
}

} // namespace varnholt::ladder
