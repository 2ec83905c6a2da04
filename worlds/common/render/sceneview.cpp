#include "worlds/common/render/sceneview.h"

#include <QPainter>

namespace worlds {

SceneView::SceneView(const Scene &scene, std::function<Mat4()> view, std::function<Mat4(QSize)> projection,
                     SceneRenderer::VisibleFn visible, QWidget *parent)
    : QWidget(parent),
      m_scene(scene),
      m_view(std::move(view)),
      m_projection(std::move(projection)),
      m_visible(std::move(visible))
{
    // Every pixel is drawn at each paint; nothing below needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SceneView::~SceneView() = default;

void SceneView::paintEvent(QPaintEvent *)
{
    if (m_failed)
        return;
    if (!m_gl) {
        m_gl = std::make_unique<OffscreenRenderer>();
        if (!m_gl->isValid()) {
            m_failed = true;
            // The backdrop below shows from now on.
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            emit unavailable(m_gl->error());
            m_gl.reset();
            return;
        }
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    QImage frame = m_gl->render(m_scene, m_view(), m_projection(pixels), pixels, m_visible, m_overlay);
    frame.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(0, 0, frame);
}

} // namespace worlds
