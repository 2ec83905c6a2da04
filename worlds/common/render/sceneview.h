#pragma once
// The world window's view of the scene: the scene's present state drawn
// with the camera it is given, through the offscreen renderer, and shown
// behind the panels. One way of drawing serves the window, the pictures and
// the tests on every platform. Without an OpenGL 3.3 core context it draws
// nothing and says so once (unavailable); the backdrop shows and the world
// runs on, as the words and panels never depend on drawing.

#include "worlds/common/render/offscreenrenderer.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace worlds {

class SceneView : public QWidget {
    Q_OBJECT
public:
    // view(): the camera's matrix now; projection(size): for the view's size.
    SceneView(const Scene &scene, std::function<Mat4()> view, std::function<Mat4(QSize)> projection,
              SceneRenderer::VisibleFn visible = {}, QWidget *parent = nullptr);
    ~SceneView() override;

    bool hasFailed() const { return m_failed; }
    // Drawn after the scene in every frame.
    void setOverlay(SceneRenderer::OverlayFn overlay) { m_overlay = std::move(overlay); }

signals:
    void unavailable(const QString &why);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Scene &m_scene;
    std::function<Mat4()> m_view;
    std::function<Mat4(QSize)> m_projection;
    SceneRenderer::VisibleFn m_visible;
    SceneRenderer::OverlayFn m_overlay;
    std::unique_ptr<OffscreenRenderer> m_gl; // made at the first paint
    bool m_failed = false;
};

} // namespace worlds
