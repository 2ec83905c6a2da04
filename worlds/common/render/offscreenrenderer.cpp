#include "worlds/common/render/offscreenrenderer.h"

#include <QOpenGLFunctions>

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
    m_format = image.format();
    m_fbo->release();
    m_context.doneCurrent();
    return image;
}

QImage OffscreenRenderer::renderArea(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size,
                                     QRect area, const SceneRenderer::VisibleFn &visible,
                                     const SceneRenderer::OverlayFn &overlay)
{
    area &= QRect(QPoint(0, 0), size);
    if (!m_valid || area.isEmpty() || !m_fbo || m_fbo->size() != size || m_format == QImage::Format_Invalid ||
        !m_context.makeCurrent(&m_surface))
        return {};
    QOpenGLFunctions &gl = *m_context.functions();
    m_fbo->bind();
    // The frame buffer's rows run from the bottom up.
    const int bottom = size.height() - area.y() - area.height();
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(area.x(), bottom, area.width(), area.height());
    m_renderer.render(scene, view, projection, size, visible, overlay);
    gl.glDisable(GL_SCISSOR_TEST);
    QImage picture(area.size(), QImage::Format_RGBA8888_Premultiplied);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glReadPixels(area.x(), bottom, area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
    m_fbo->release();
    m_context.doneCurrent();
    picture.mirror();
    return picture.convertToFormat(m_format);
}

} // namespace worlds
