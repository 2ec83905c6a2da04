#pragma once
// The world window's view of the scene: the scene's present state drawn
// with the camera it is given, through the offscreen renderer, and shown
// behind the panels. One way of drawing serves the window, the pictures and
// the tests on every platform. Without an OpenGL 3.3 core context it draws
// nothing and says so once (unavailable); the backdrop shows and the world
// runs on, as the words and panels never depend on drawing.
//
// A frame is drawn only when something it shows has changed: a node's
// matrix, a part's colours or visibility, the camera, the size, or an
// overlay that moves on its own. After each step of the world the view
// compares what the frame would show with what it last drew and asks its
// pacer for a frame when they differ (at most 30 a second); a repaint of an
// unchanged scene (a panel over it, an expose) shows the frame kept.

#include "worlds/common/render/framepacer.h"
#include "worlds/common/render/offscreenrenderer.h"

#include <QWidget>

#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

namespace worlds {

class SceneView : public QWidget {
    Q_OBJECT
public:
    // view(): the camera's matrix now; projection(size): for the view's size.
    SceneView(const Scene &scene, std::function<Mat4()> view, std::function<Mat4(QSize)> projection,
              SceneRenderer::VisibleFn visible = {}, QWidget *parent = nullptr);
    ~SceneView() override;

    bool hasFailed() const { return m_failed; }
    // Drawn after the scene in every frame. While moving() says so, the
    // overlay changes on its own (particles) and every step asks for a frame.
    void setOverlay(SceneRenderer::OverlayFn overlay, std::function<bool()> moving = {});

    // The scene may have moved (after a world's step, a camera change): a
    // paced frame when what the view shows differs from its last frame.
    void sceneMoved();
    // Frames drawn so far, and the pacer, for tests.
    int framesDrawn() const { return m_framesDrawn; }
    const FramePacer &pacer() const { return m_pacer; }

signals:
    void unavailable(const QString &why);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything a frame at this size shows, as numbers to compare.
    void collectInputs(QSize pixels, std::vector<float> &into) const;

    const Scene &m_scene;
    std::function<Mat4()> m_view;
    std::function<Mat4(QSize)> m_projection;
    SceneRenderer::VisibleFn m_visible;
    SceneRenderer::OverlayFn m_overlay;
    std::unique_ptr<OffscreenRenderer> m_gl; // made at the first paint
    bool m_failed = false;
    std::function<bool()> m_overlayMoving;
    std::uint32_t m_overlayTicks = 0; // counts the steps while the overlay moves
    FramePacer m_pacer;
    std::vector<float> m_drawnInputs; // what the kept frame shows
    std::vector<float> m_inputs;      // scratch for the comparison
    QImage m_frame;                   // the last frame drawn
    int m_framesDrawn = 0;
};

} // namespace worlds
