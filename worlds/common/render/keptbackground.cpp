#include "worlds/common/render/keptbackground.h"

#include "worlds/common/render/scenerenderer.h"

namespace worlds {

KeptBackground::Plan KeptBackground::plan(const Scene &scene, const FrameInputs &drawn, const FrameInputs &now, bool kept,
                                          const SceneRenderer::VisibleFn &visible)
{
    const std::size_t nodes = scene.nodes().size();
    if (m_moving.size() != nodes) {
        m_moving.assign(nodes, false);
        m_still.assign(nodes, 0);
        m_valid = false;
    }
    if (!kept || !FrameInputs::sameView(scene, drawn, now)) {
        // The camera or the size moved: the whole frame drawn as it is.
        m_valid = false;
        return {};
    }
    Plan plan;
    plan.over = true;
    // A part that became translucent (or opaque), or a translucent part
    // that shows or goes, moves the background's end in the walk: what it
    // holds is drawn again whole.
    const std::vector<bool> background = SceneRenderer::backgroundNodes(scene, visible);
    plan.whole = !m_valid || background != m_background;
    const std::vector<bool> changed = FrameInputs::changedNodes(scene, drawn, now);
    const QSize pixels = now.pixels();
    for (std::size_t i = 0; i < nodes; ++i) {
        if (!background[i]) {
            m_moving[i] = false; // drawn over the background anyway
            continue;
        }
        bool leaves = false, returns = false;
        if (changed[i]) {
            leaves = !m_moving[i];
            m_moving[i] = true;
            m_still[i] = 0;
        } else if (m_moving[i] && ++m_still[i] >= kStillFrames) {
            m_moving[i] = false;
            returns = true;
        }
        // The background shows a node that leaves it as the kept frame does,
        // and one that comes back as it is now (it stood still).
        if (!plan.whole && (leaves || returns)) {
            QRect area;
            if (!(leaves ? drawn : now).nodeArea(scene, i, area))
                plan.whole = true;
            else if (!area.isEmpty())
                plan.again.push_back(area);
        }
    }
    if (!plan.whole && !plan.again.empty()) {
        plan.again = FrameInputs::joined(std::move(plan.again), pixels);
        plan.whole = plan.again.size() == 1 && plan.again.front() == QRect(QPoint(0, 0), pixels);
    }
    if (plan.whole)
        plan.again.clear();
    m_background = background;
    m_valid = true;
    return plan;
}

} // namespace worlds
