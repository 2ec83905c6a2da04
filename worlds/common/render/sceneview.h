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
// unchanged scene (a panel over it, an expose) shows the frame kept. When
// only some parts moved, only the pixels they covered and cover now are
// drawn, copied and flushed to the window; the rest of the kept frame is
// what a fresh frame would show there. Where the camera and the size stand
// still, the scene's background is kept apart (KeptBackground): a frame
// copies it and draws over it only the parts that move and those that are
// not opaque. The pacer is told what each whole frame cost, up to the
// window's flush.

#include "worlds/common/render/framechanges.h"
#include "worlds/common/render/framepacer.h"
#include "worlds/common/render/keptbackground.h"
#include "worlds/common/render/offscreenrenderer.h"

#include <QRegion>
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
    // The pixels an overlay covers in its next frame (a box around them; an
    // empty one when it draws nothing), once the overlay has moved on to
    // that frame: asking moves it.
    using OverlayAreaFn = std::function<QRect(const Mat4 &view, const Mat4 &projection, QSize pixels)>;

    // Drawn after the scene in every frame. While moving() says so, the
    // overlay changes on its own (particles) and every step asks for a frame.
    // Without area every such frame is drawn whole; with it only the
    // overlay's pixels of the last frame and of this one are drawn again,
    // beside those of the parts that moved.
    void setOverlay(SceneRenderer::OverlayFn overlay, std::function<bool()> moving = {}, OverlayAreaFn area = {});

    // The scene may have moved (after a world's step, a camera change): a
    // paced frame when what the view shows differs from its last frame.
    void sceneMoved();
    // Frames drawn so far, those of them drawn only where parts moved, and
    // the pacer, for tests.
    int framesDrawn() const { return m_framesDrawn; }
    int partialFrames() const { return m_partialFrames; }
    // Frames drawn over the kept background (only the parts that move and
    // those that are not opaque drawn again), and the parts the last frame
    // sent to the driver, for tests.
    int framesOverBackground() const { return m_framesOverBackground; }
    int partsSent() const { return m_partsSent; }
    // Frames on the screen: drawn, painted and flushed to the window (a
    // frame drawn wholly under the panels is drawn, not shown).
    int framesShown() const { return m_framesShown; }
    const FramePacer &pacer() const { return m_pacer; }

signals:
    void unavailable(const QString &why);
    // A new frame is on the screen; shown counts them so far.
    void frameShown(int shown);
    // The view took a new size (its window was resized): a world whose
    // motion follows the window's size (the tank's mixer) learns it here.
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize pixels() const;
    // Everything a frame at this size shows now, into m_inputs.
    void collectInputs(QSize pixels);
    // The pacer's frame: the areas that changed asked to be painted.
    void frameDue();
    // What of the kept frame must be drawn again for m_inputs.
    std::vector<QRect> areasToDraw(QSize pixels);
    // Whether the overlay, drawn only where it is, must be drawn again: it
    // moves, or what it drew last must go.
    bool overlayDirty() const;
    // A new frame where areas changed, its cost told to the pacer.
    // shown: painted to the window now (not drawn under the panels only).
    void drawChanged(QSize pixels, const std::vector<QRect> &areas, double began, bool shown);
    // Draws areas of the kept frame again (all of it when one area is the
    // whole frame, or when the renderer has no frame of this size).
    void drawFrame(QSize pixels, const std::vector<QRect> &areas);
    // The background drawn as planned for this frame; false when it could
    // not be (then none is kept, and the frame is drawn as it is).
    bool prepareBackground(QSize pixels, const Mat4 &view, const Mat4 &projection);
    QRect toWidget(const QRect &pixelArea) const;

    const Scene &m_scene;
    std::function<Mat4()> m_view;
    std::function<Mat4(QSize)> m_projection;
    SceneRenderer::VisibleFn m_visible;
    SceneRenderer::OverlayFn m_overlay;
    std::unique_ptr<OffscreenRenderer> m_gl; // made at the first paint
    bool m_failed = false;
    std::function<bool()> m_overlayMoving;
    std::uint32_t m_overlayTicks = 0; // counts the steps while the overlay moves
    OverlayAreaFn m_overlayArea;
    QRect m_drawnOverlayArea; // where the overlay is in the kept frame
    QRect m_overlayAreaNow;   // where it is in the frame being drawn
    bool m_overlayAreaReady = false; // m_overlayAreaNow asked for and not drawn yet
    FramePacer m_pacer;
    std::vector<QRect> m_sceneAreas; // where the parts changed, of the areas to draw
    FrameInputs m_drawnInputs; // what the kept frame shows
    FrameInputs m_inputs;      // scratch for the comparison
    QImage m_frame;            // the last frame drawn, one pixel a pixel
    QRegion m_owed;            // of the kept frame, drawn and not yet painted to the window
    KeptBackground m_background;
    int m_framesDrawn = 0;
    int m_partialFrames = 0;
    int m_framesOverBackground = 0;
    int m_partsSent = 0;
    int m_framesShown = 0;
};

} // namespace worlds
