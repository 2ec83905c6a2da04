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

    // The scene's background (SceneRenderer::Layer; moving: by node index,
    // the nodes left out of it) drawn into the background frame buffer, of
    // size: all of it when areas is empty, else only within areas (pixels
    // from the top left), over the background drawn before at that size.
    // False when not valid, or only areas are asked for and no background
    // of this size was drawn before.
    [[nodiscard]] bool drawBackground(QSize size, const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                      const std::vector<QRect> &areas, const SceneRenderer::VisibleFn &visible,
                                      const std::vector<bool> &moving);
    // As drawInto, but the pixels of area are the kept background's (its
    // colours and depth, copied) with the foreground drawn over them, then
    // the overlay: the same pixels as the whole scene drawn there, for far
    // fewer parts drawn where the background stands still. False when not
    // valid, frame is not RGB32, or no background of frame's size is kept.
    [[nodiscard]] bool drawOverBackground(QImage &frame, const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                          QRect area, const SceneRenderer::VisibleFn &visible,
                                          const SceneRenderer::OverlayFn &overlay, const std::vector<bool> &moving);

    // A frame in two layers, for a scene with an overlay that moves on its
    // own over parts that mostly stand still (a tank's falling droplets):
    // the frame buffer keeps the parts' picture without the overlay beside
    // the frame, so where only the overlay moved the parts are copied, not
    // drawn again. The parts are drawn again within sceneAreas (where they
    // changed), then within the box round areas the parts' picture is
    // copied and the overlay drawn over it, once, and the pixels of each
    // area read into frame (Format_RGB32, as drawInto gives them); the areas
    // must hold every scene area and where the overlay was and is. All of
    // it is drawn when a scene area is the whole frame. The same pixels as
    // drawInto draws with the overlay. False when not valid, frame is not
    // RGB32, or only areas are asked for and no frame of this size was
    // drawn in layers last. With overBackground, the parts' picture within
    // the scene areas (all of it when one is the whole frame) is the kept
    // background's with the foreground over it (drawOverBackground; a
    // background of this size must be kept, else false).
    [[nodiscard]] bool drawLayered(QImage &frame, const Scene &scene, const Mat4 &view, const Mat4 &projection,
                                   const std::vector<QRect> &sceneAreas, const std::vector<QRect> &areas,
                                   const SceneRenderer::VisibleFn &visible, const SceneRenderer::OverlayFn &overlay,
                                   const std::vector<bool> *overBackground = nullptr);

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
    // The scene's background, colours and depth, of its own size.
    std::unique_ptr<QOpenGLFramebufferObject> m_background;
    bool m_holdsBackground = false; // a whole background of m_background's size was drawn into it
    // With the context current: area's colours and depth of the background
    // copied into the frame buffer bound for drawing (of the same size),
    // then the foreground drawn over them within area.
    void foregroundOverBackground(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size, QRect area,
                                  const SceneRenderer::VisibleFn &visible, const SceneRenderer::OverlayFn &overlay,
                                  const std::vector<bool> &moving, unsigned drawFramebuffer);
    bool m_valid = false;
    QString m_error;
};

} // namespace worlds
