#pragma once
// The scene drawn into an image without a window: an offscreen surface with
// its own OpenGL 3.3 core context and a frame buffer, for pictures of the
// scene and for tests.

#include "worlds/common/render/scenerenderer.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>

namespace worlds {

// The context format every world's drawing asks for.
QSurfaceFormat sceneFormat();

class OffscreenRenderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer &) = delete;
    OffscreenRenderer &operator=(const OffscreenRenderer &) = delete;

    // False when this machine gives no OpenGL 3.3 core context.
    bool isValid() const { return m_valid; }
    const QString &error() const { return m_error; }

    // One frame of size; a null image when not valid.
    QImage render(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size,
                  const SceneRenderer::VisibleFn &visible = {}, const SceneRenderer::OverlayFn &overlay = {});
    // Only area (pixels from the top left) of a frame of size drawn again,
    // over the last frame drawn at that size, which the frame buffer keeps
    // elsewhere: the area's picture as render() would give it there, in the
    // same format. A null image when not valid or no frame of this size was
    // drawn last.
    QImage renderArea(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size, QRect area,
                      const SceneRenderer::VisibleFn &visible = {}, const SceneRenderer::OverlayFn &overlay = {});

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    SceneRenderer m_renderer;
    QImage::Format m_format = QImage::Format_Invalid; // what the frame buffer's pictures come as
    bool m_valid = false;
    QString m_error;
};

} // namespace worlds
