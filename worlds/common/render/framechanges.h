#pragma once
// What a frame of the scene shows, as numbers to compare with the frame
// drawn last, and where on the frame the two differ. A world's machines
// move a few parts at a time: only the pixels those parts covered before
// and cover now need drawing again, the rest of the kept frame stands as a
// fresh frame would draw it. A change of the camera, the size or an
// overlay that moves on its own changes every pixel.

#include "worlds/common/render/scenerenderer.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace worlds {

class FrameInputs {
public:
    // Everything a frame of pixels shows: the size, the overlay's tick, the
    // camera's matrices, and for each node its combined matrix and each
    // part's colours, blend, texture and whether it shows.
    void collect(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize pixels,
                 std::uint32_t overlayTicks, const SceneRenderer::VisibleFn &visible);

    bool operator==(const FrameInputs &other) const { return m_values == other.m_values; }
    bool empty() const { return m_values.empty(); }

    // The areas of the frame (pixels, from the top left) that must be drawn
    // again for now to show what drawn showed elsewhere: none when nothing
    // shown changed, the whole frame when the camera, the size, the overlay
    // or the scene's tree changed or the changes spread over most of it. A
    // part reaching past the near plane counts for its drawn side.
    // A few areas at most, each with a margin of whole pixels.
    [[nodiscard]] static std::vector<QRect> changedAreas(const Scene &scene, const FrameInputs &drawn,
                                                         const FrameInputs &now);

    // areas of a frame of pixels as changedAreas gives them: those that cost
    // no more drawn as one joined, at most kMaxAreas, the whole frame when
    // they spread over more than kWholeShare of it.
    [[nodiscard]] static std::vector<QRect> joined(std::vector<QRect> areas, QSize pixels);

    // At most this many areas; more are joined into one around them all.
    static constexpr std::size_t kMaxAreas = 4;
    // Changes over more than this share of the frame draw it whole.
    static constexpr double kWholeShare = 0.6;

    // Whether now shows the scene through the same camera at the same size
    // as drawn, with the same nodes and parts: only what the nodes show may
    // differ.
    [[nodiscard]] static bool sameView(const Scene &scene, const FrameInputs &drawn, const FrameInputs &now);
    // By node index, the nodes whose entries differ between drawn and now
    // (sameView must hold).
    [[nodiscard]] static std::vector<bool> changedNodes(const Scene &scene, const FrameInputs &drawn,
                                                       const FrameInputs &now);
    // The pixels node's shown parts cover, as its entries in these inputs
    // place them, joined into area; false when what is drawn of them
    // reaches the eye (its pixels cannot be bounded).
    bool nodeArea(const Scene &scene, std::size_t node, QRect &area) const;
    QSize pixels() const;

private:

    std::vector<float> m_values;
    std::vector<std::uint32_t> m_nodeStart; // where each node's entries begin
};

} // namespace worlds
