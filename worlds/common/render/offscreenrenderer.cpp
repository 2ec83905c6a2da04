#include "worlds/common/render/offscreenrenderer.h"

namespace worlds {

QSurfaceFormat sceneFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

OffscreenRenderer::OffscreenRenderer()
{
    m_surface.setFormat(sceneFormat());
    m_surface.create();
    m_context.setFormat(sceneFormat());
    if (!m_surface.isValid() || !m_context.create() || !m_context.makeCurrent(&m_surface)) {
        m_error = QStringLiteral("no OpenGL context for drawing offscreen");
        return;
    }
    m_valid = m_renderer.initialize();
    if (!m_valid)
        m_error = m_renderer.error();
    m_context.doneCurrent();
}

OffscreenRenderer::~OffscreenRenderer()
{
    if (m_context.isValid() && m_context.makeCurrent(&m_surface)) {
        m_fbo.reset();
        m_renderer.release();
        m_context.doneCurrent();
    }
}

QImage OffscreenRenderer::render(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size,
                                 const SceneRenderer::VisibleFn &visible, const SceneRenderer::OverlayFn &overlay)
{
    if (!m_valid || !m_context.makeCurrent(&m_surface))
        return {};
    if (!m_fbo || m_fbo->size() != size)
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
    m_fbo->bind();
    m_renderer.render(scene, view, projection, size, visible, overlay);
    QImage image = m_fbo->toImage();
    m_fbo->release();
    m_context.doneCurrent();
    return image;
}

} // namespace worlds
