#include "worlds/common/render/offscreenrenderer.h"

#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>

#include <cstring>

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
    // The software driver fills a frame's pixels with a thread a core by
    // default: on a many-core machine each thread gets a sliver of a small
    // area, and waking and waiting for them all costs more processor time
    // than the pixels. One thread beside the program's own fills a frame
    // for the least in all. A setting
    // the user chose stands; other drivers do not read it.
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", QByteArrayLiteral("1"));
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
        m_layers.reset();
        m_renderer.release();
        m_context.doneCurrent();
    }
}

QImage OffscreenRenderer::render(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size,
                                 const SceneRenderer::VisibleFn &visible, const SceneRenderer::OverlayFn &overlay)
{
    if (!m_valid || !m_context.makeCurrent(&m_surface))
        return {};
    if (!m_fbo || m_fbo->size() != size) {
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
        m_holdsFrame = false;
    }
    m_fbo->bind();
    m_renderer.render(scene, view, projection, size, visible, overlay);
    m_holdsFrame = true;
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
    if (!m_valid || area.isEmpty() || !m_fbo || m_fbo->size() != size || !m_holdsFrame ||
        m_format == QImage::Format_Invalid || !m_context.makeCurrent(&m_surface))
        return {};
    QOpenGLFunctions &gl = *m_context.functions();
    m_fbo->bind();
    // The frame buffer's rows run from the bottom up.
    const int bottom = size.height() - area.y() - area.height();
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(area.x(), bottom, area.width(), area.height());
    m_renderer.render(scene, view, projection, size, visible, overlay, area);
    gl.glDisable(GL_SCISSOR_TEST);
    QImage picture(area.size(), QImage::Format_RGBA8888_Premultiplied);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glReadPixels(area.x(), bottom, area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
    m_fbo->release();
    m_context.doneCurrent();
    picture.mirror();
    return picture.convertToFormat(m_format);
}

bool OffscreenRenderer::drawInto(QImage &frame, const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                 QRect area, const SceneRenderer::VisibleFn &visible,
                                 const SceneRenderer::OverlayFn &overlay)
{
    const QSize size = frame.size();
    const QRect whole(QPoint(0, 0), size);
    area &= whole;
    if (!m_valid || area.isEmpty() || frame.format() != QImage::Format_RGB32 || !m_context.makeCurrent(&m_surface))
        return false;
    const bool all = area == whole;
    if (!all && (!m_fbo || m_fbo->size() != size || !m_holdsFrame)) {
        m_context.doneCurrent();
        return false;
    }
    if (!m_fbo || m_fbo->size() != size) {
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
        m_holdsFrame = false;
    }
    QOpenGLFunctions &gl = *m_context.functions();
    m_fbo->bind();
    if (!all) {
        // The frame buffer's rows run from the bottom up.
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(area.x(), size.height() - area.y() - area.height(), area.width(), area.height());
    }
    m_renderer.render(scene, view, projection, size, visible, overlay, all ? QRect() : area);
    if (!all)
        gl.glDisable(GL_SCISSOR_TEST);
    m_holdsFrame = true;
    readInto(frame, area);
    m_fbo->release();
    m_context.doneCurrent();
    return true;
}

bool OffscreenRenderer::drawBackground(QSize size, const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                       const std::vector<QRect> &areas, const SceneRenderer::VisibleFn &visible,
                                       const std::vector<bool> &moving)
{
    const QRect whole(QPoint(0, 0), size);
    if (!m_valid || size.isEmpty() || !m_context.makeCurrent(&m_surface))
        return false;
    if (!areas.empty() && (!m_background || m_background->size() != size || !m_holdsBackground)) {
        m_context.doneCurrent();
        return false;
    }
    if (!m_background || m_background->size() != size) {
        m_background = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
        m_holdsBackground = false;
    }
    QOpenGLFunctions &gl = *m_context.functions();
    m_background->bind();
    if (areas.empty()) {
        m_renderer.render(scene, view, projection, size, visible, {}, {}, SceneRenderer::Layer::Background, moving);
        m_holdsBackground = true;
    } else {
        gl.glEnable(GL_SCISSOR_TEST);
        for (QRect area : areas)
            if (area &= whole; !area.isEmpty()) {
                // The frame buffer's rows run from the bottom up.
                gl.glScissor(area.x(), size.height() - area.y() - area.height(), area.width(), area.height());
                m_renderer.render(scene, view, projection, size, visible, {}, area, SceneRenderer::Layer::Background,
                                  moving);
            }
        gl.glDisable(GL_SCISSOR_TEST);
    }
    m_background->release();
    m_context.doneCurrent();
    return true;
}

void OffscreenRenderer::foregroundOverBackground(const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                                 QSize size, QRect area, const SceneRenderer::VisibleFn &visible,
                                                 const SceneRenderer::OverlayFn &overlay,
                                                 const std::vector<bool> &moving, unsigned drawFramebuffer)
{
    auto *gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&m_context);
    // The frame buffer's rows run from the bottom up. A copy of equal
    // formats and sizes, unscissored, is the software driver's plain copy
    // of the rows.
    const int bottom = size.height() - area.y() - area.height();
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_background->handle());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    gl->glBlitFramebuffer(area.x(), bottom, area.right() + 1, bottom + area.height(), area.x(), bottom,
                          area.right() + 1, bottom + area.height(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glScissor(area.x(), bottom, area.width(), area.height());
    m_renderer.render(scene, view, projection, size, visible, overlay, area, SceneRenderer::Layer::Foreground, moving);
    gl->glDisable(GL_SCISSOR_TEST);
}

bool OffscreenRenderer::drawOverBackground(QImage &frame, const Scene &scene, const Mat4 &view,
                                           const Mat4 &projection, QRect area, const SceneRenderer::VisibleFn &visible,
                                           const SceneRenderer::OverlayFn &overlay, const std::vector<bool> &moving)
{
    const QSize size = frame.size();
    area &= QRect(QPoint(0, 0), size);
    if (!m_valid || area.isEmpty() || frame.format() != QImage::Format_RGB32 || !m_background ||
        m_background->size() != size || !m_holdsBackground || !m_context.makeCurrent(&m_surface))
        return false;
    if (!m_fbo || m_fbo->size() != size) {
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
        m_holdsFrame = false;
    }
    foregroundOverBackground(scene, view, projection, size, area, visible, overlay, moving, m_fbo->handle());
    readInto(frame, area);
    m_fbo->release();
    m_context.doneCurrent();
    return true;
}

bool OffscreenRenderer::drawLayered(QImage &frame, const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                    const std::vector<QRect> &sceneAreas, const std::vector<QRect> &areas,
                                    const SceneRenderer::VisibleFn &visible, const SceneRenderer::OverlayFn &overlay,
                                    const std::vector<bool> *overBackground)
{
    const QSize size = frame.size();
    const QRect whole(QPoint(0, 0), size);
    if (!m_valid || size.isEmpty() || frame.format() != QImage::Format_RGB32 || !m_context.makeCurrent(&m_surface))
        return false;
    if (overBackground && (!m_background || m_background->size() != size || !m_holdsBackground)) {
        m_context.doneCurrent();
        return false;
    }
    const bool all = std::any_of(sceneAreas.begin(), sceneAreas.end(), [&whole](const QRect &a) { return a == whole; });
    if (!all && (!m_layers || m_layers->size() != size || !m_holdsLayers)) {
        m_context.doneCurrent();
        return false;
    }
    auto *gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&m_context);
    if (!gl) {
        m_context.doneCurrent();
        return false;
    }
    if (!m_layers || m_layers->size() != size) {
        m_layers = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
        m_layers->addColorAttachment(size);
        m_holdsLayers = false;
    }
    m_layers->bind();
    // The frame buffer's rows run from the bottom up.
    const auto scissor = [gl, &size](const QRect &a) {
        gl->glScissor(a.x(), size.height() - a.y() - a.height(), a.width(), a.height());
    };
    // The parts, without the overlay, into the first picture.
    gl->glDrawBuffer(GL_COLOR_ATTACHMENT0);
    if (overBackground) {
        // A copy into the bound frame buffer writes its draw buffer, the
        // parts' picture.
        for (QRect area : all ? std::vector<QRect>{whole} : sceneAreas)
            if (area &= whole; !area.isEmpty()) {
                foregroundOverBackground(scene, view, projection, size, area, visible, {}, *overBackground,
                                         m_layers->handle());
                gl->glDrawBuffer(GL_COLOR_ATTACHMENT0);
            }
    } else if (all) {
        m_renderer.render(scene, view, projection, size, visible);
    } else {
        gl->glEnable(GL_SCISSOR_TEST);
        for (QRect area : sceneAreas)
            if (area &= whole; !area.isEmpty()) {
                scissor(area);
                m_renderer.render(scene, view, projection, size, visible, {}, area);
            }
        gl->glDisable(GL_SCISSOR_TEST);
    }
    m_holdsLayers = true;
    const std::vector<QRect> shown = all ? std::vector<QRect>{whole} : areas;
    // The parts' pixels as they are, then the overlay over them, tested
    // against the parts' depth, once over the box round all the areas: the
    // overlay's every point costs the driver its setup in each drawing,
    // wherever it lands, and outside the areas no overlay was or is (they
    // hold where it was and is), so there the box shows the parts' picture
    // the frame already holds.
    QRect bounds;
    for (const QRect &area : shown)
        bounds |= area & whole;
    if (!bounds.isEmpty()) {
        gl->glReadBuffer(GL_COLOR_ATTACHMENT0);
        gl->glDrawBuffer(GL_COLOR_ATTACHMENT1);
        const int bottom = size.height() - bounds.y() - bounds.height();
        gl->glBlitFramebuffer(bounds.x(), bottom, bounds.right() + 1, bottom + bounds.height(), bounds.x(), bottom,
                              bounds.right() + 1, bottom + bounds.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (overlay) {
            gl->glViewport(0, 0, size.width(), size.height());
            gl->glEnable(GL_SCISSOR_TEST);
            scissor(bounds);
            overlay(*gl, view, projection, size);
            gl->glDisable(GL_SCISSOR_TEST);
        }
    }
    gl->glReadBuffer(GL_COLOR_ATTACHMENT1);
    for (QRect area : shown)
        if (area &= whole; !area.isEmpty())
            readInto(frame, area);
    gl->glReadBuffer(GL_COLOR_ATTACHMENT0);
    gl->glDrawBuffer(GL_COLOR_ATTACHMENT0);
    m_layers->release();
    m_context.doneCurrent();
    return true;
}

void OffscreenRenderer::readInto(QImage &frame, QRect area)
{
    QOpenGLFunctions &gl = *m_context.functions();
    // Red, green, blue, alpha bytes, as the software driver keeps them (it
    // copies them as they are, where blue first would cost it a pass of its
    // own), premultiplied as blending leaves them.
    const auto pixels = std::size_t(area.width()) * std::size_t(area.height());
    if (m_readPixels.size() < pixels)
        m_readPixels.resize(pixels);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glReadPixels(area.x(), frame.height() - area.y() - area.height(), area.width(), area.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, m_readPixels.data());
    // The rows top down into the frame, red and blue swapped into this
    // machine's ARGB32 words, each pixel's own colour opaque (a translucent
    // part leaves alpha below 1): most rows are opaque already; a row with a
    // pixel that is not is made opaque whole, by the conversion a picture's
    // pixels take.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the read-back's bytes are read as little-endian words");
    const int width = area.width(), rows = area.height();
    const auto rowBytes = std::size_t(width) * 4;
    for (int y = 0; y < rows; ++y) {
        const quint32 *row = m_readPixels.data() + std::size_t(rows - 1 - y) * std::size_t(width);
        auto *into = reinterpret_cast<quint32 *>(frame.scanLine(area.y() + y)) + area.x();
        quint32 alpha = 0xff000000u;
        for (int x = 0; x < width; ++x) {
            const quint32 p = row[x];
            alpha &= p;
            into[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
        if (alpha == 0xff000000u)
            continue;
        if (m_rowBuffer.width() != width)
            m_rowBuffer = QImage(width, 1, QImage::Format_ARGB32_Premultiplied);
        else
            m_rowBuffer.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        std::memcpy(m_rowBuffer.bits(), into, rowBytes);
        m_rowBuffer.convertTo(QImage::Format_RGB32);
        std::memcpy(into, m_rowBuffer.constBits(), rowBytes);
    }
}

} // namespace worlds
