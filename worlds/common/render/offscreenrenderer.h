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
#include <vector>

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

    // Draws area of a frame of frame's size into frame (Format_RGB32, each
    // pixel's colour whole and opaque, as render() converted to RGB32 gives
    // it): all of the frame when area is all of it, else only area, over
    // the last frame drawn at that size, which the frame buffer keeps. The
    // pixels come straight from the frame buffer into frame's rows: no
    // picture of the whole frame is made, mirrored or converted on the way.
    // False when not valid, frame is not RGB32, or only an area is asked
    // for and no frame of this size was drawn last.
    [[nodiscard]] bool drawInto(QImage &frame, const Scene &scene, const Mat4 &view, const Mat4 &projection, QRect area,
                                const SceneRenderer::VisibleFn &visible = {},
                                const SceneRenderer::OverlayFn &overlay = {});

    // A frame in two layers, for a scene with an overlay that moves on its
    // own over parts that mostly stand still (a tank's falling droplets):
    // the frame buffer keeps the parts' picture without the overlay beside
    // the frame, so where only the overlay moved the parts are copied, not
    // drawn again. The parts are drawn again within sceneAreas (where they
    // changed), then within each of areas the parts' picture is copied, the
    // overlay drawn over it and the pixels read into frame (Format_RGB32,
    // as drawInto gives them); the areas must hold every scene area. All of
    // it is drawn when a scene area is the whole frame. The same pixels as
    // drawInto draws with the overlay. False when not valid, frame is not
    // RGB32, or only areas are asked for and no frame of this size was
    // drawn in layers last.
    [[nodiscard]] bool drawLayered(QImage &frame, const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                   const std::vector<QRect> &sceneAreas, const std::vector<QRect> &areas,
                                   const SceneRenderer::VisibleFn &visible, const SceneRenderer::OverlayFn &overlay);

    // The parts the last frame or area sent to the driver, for tests.
    int partsSent() const { return m_renderer.partsSent(); }

private:
    // With the context current and the frame buffer bound: area's pixels
    // into frame's rows at area.
    void readInto(QImage &frame, QRect area);

    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    SceneRenderer m_renderer;
    QImage::Format m_format = QImage::Format_Invalid; // what the frame buffer's pictures come as
    bool m_holdsFrame = false;   // a whole frame of m_fbo's size was drawn into it
    // The read-back's rows, bottom up. It only grows: the changed areas'
    // sizes differ from frame to frame, and fresh storage of up to the whole
    // frame each time cost the processor a page fault for every 4 KB of it.
    std::vector<quint32> m_readPixels;
    QImage m_rowBuffer;          // one row made opaque at a time
    // drawLayered's frame buffer: the parts' picture, the frame with the
    // overlay, one depth for both.
    std::unique_ptr<QOpenGLFramebufferObject> m_layers;
    bool m_holdsLayers = false; // a whole frame of m_layers' size was drawn into it
    bool m_valid = false;
    QString m_error;
};

} // namespace worlds
