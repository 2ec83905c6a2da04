#pragma once
// What of a frame stands still from frame to frame, kept apart: the
// scene's background (SceneRenderer::Layer) drawn once with its depth, so a
// frame where the machines move copies it where they are and draws over it
// only the parts that move and those that are not opaque, instead of every
// part there again (the hall behind a door, the floor under a mixer).
//
// A node that changes leaves the background: its pixels there are drawn
// again without it, and from then on it is drawn over the background with
// the moving parts. One that has stood still for kStillFrames frames goes
// back in: the background is drawn again where it is. A change of the
// camera or the size makes the background of no use until the view holds
// still again; then it is drawn whole, once. This class decides; the
// offscreen renderer draws.

#include "worlds/common/render/framechanges.h"
#include "worlds/common/render/scenerenderer.h"

#include <QRect>

#include <vector>

namespace worlds {

class KeptBackground {
public:
    // Frames a node that changed stays out of the background after its
    // last change: a machine that pauses briefly (a bottle line's index)
    // is not drawn into it and out of it again at every pause.
    static constexpr int kStillFrames = 25;

    struct Plan {
        // The frame is drawn over the background; else the whole scene
        // is drawn as it is, and no background is kept.
        bool over = false;
        // Before the frame: all of the background drawn (whole), or the
        // areas of it to draw again (where a node left it or came back).
        bool whole = false;
        std::vector<QRect> again;
    };

    // The plan for the frame that shows now, drawn after the kept frame
    // drawn (kept: that frame is of now's size; visible: which parts with a
    // visibility rule show). Counts the frame.
    [[nodiscard]] Plan plan(const Scene &scene, const FrameInputs &drawn, const FrameInputs &now, bool kept,
                            const SceneRenderer::VisibleFn &visible = {});
    // By node index, the nodes drawn over the background, not in it.
    const std::vector<bool> &moving() const { return m_moving; }
    // The background could not be drawn as planned: none is kept.
    void lost() { m_valid = false; }
    bool isKept() const { return m_valid; }

private:
    std::vector<bool> m_moving;
    std::vector<int> m_still;       // frames since each moving node last changed
    std::vector<bool> m_background; // the nodes the background may hold, as when it was drawn
    bool m_valid = false;
};

} // namespace worlds
