#include "worlds/common/render/sceneview.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QRegion>

#include <ctime>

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
    connect(&m_pacer, &FramePacer::due, this, &SceneView::frameDue);
}

SceneView::~SceneView() = default;

void SceneView::setOverlay(SceneRenderer::OverlayFn overlay, std::function<bool()> moving, OverlayAreaFn area)
{
    m_overlay = std::move(overlay);
    m_overlayMoving = std::move(moving);
    m_overlayArea = std::move(area);
}

bool SceneView::overlayDirty() const
{
    return m_overlayArea && ((m_overlayMoving && m_overlayMoving()) || !m_drawnOverlayArea.isEmpty());
}

namespace {

// The processor time of the whole program in ms, the drawing's threads
// (a software OpenGL driver's) included.
double processMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

bool isWhole(const std::vector<QRect> &areas, QSize pixels)
{
    return areas.size() == 1 && areas.front() == QRect(QPoint(0, 0), pixels);
}

} // namespace

QSize SceneView::pixels() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void SceneView::collectInputs(QSize pixels)
{
    // An overlay drawn only where it is moves no other pixel: its ticks stay
    // out of what the parts' changes are found in.
    m_inputs.collect(m_scene, m_view(), m_projection(pixels), pixels, m_overlayArea ? 0 : m_overlayTicks, m_visible);
}

QRect SceneView::toWidget(const QRect &pixelArea) const
{
    const qreal ratio = devicePixelRatioF();
    return QRectF(pixelArea.x() / ratio, pixelArea.y() / ratio, pixelArea.width() / ratio,
                  pixelArea.height() / ratio)
        .toAlignedRect();
}

void SceneView::sceneMoved()
{
    if (m_failed)
        return;
    if (m_overlayMoving && m_overlayMoving())
        ++m_overlayTicks;
    // A frame already asked for takes what the scene shows when it is
    // drawn: comparing at every step until then (hundreds of times a
    // second) would only cost the steps' share the frames need.
    if (m_pacer.isPending())
        return;
    collectInputs(pixels());
    if (m_frame.isNull() || !(m_inputs == m_drawnInputs) || overlayDirty())
        m_pacer.request();
}

// All of the kept frame when there is none of this size; all of it too
// when a world's overlay that gives no area changed (it may follow what the
// inputs do not list); else where the parts changed and, when the overlay
// gives its area, where it was and is (asking for that area moves it on to
// the frame drawn next).
std::vector<QRect> SceneView::areasToDraw(QSize pixels)
{
    const QRect whole(QPoint(0, 0), pixels);
    const bool ofThisSize = !m_frame.isNull() && m_frame.size() == pixels;
    if (m_overlay && !m_overlayArea)
        return ofThisSize && m_drawnInputs == m_inputs ? std::vector<QRect>{} : std::vector<QRect>{whole};
    std::vector<QRect> areas =
        ofThisSize ? FrameInputs::changedAreas(m_scene, m_drawnInputs, m_inputs) : std::vector<QRect>{whole};
    m_sceneAreas = areas;
    if (m_overlayArea && (overlayDirty() || !areas.empty())) {
        // Asked once a frame: the paint that follows the pacer's frame draws
        // the overlay where that frame found it.
        if (!m_overlayAreaReady) {
            m_overlayAreaNow = m_overlayArea(m_view(), m_projection(pixels), pixels) & whole;
            m_overlayAreaReady = true;
        }
        const QRect overlay = (m_drawnOverlayArea | m_overlayAreaNow) & whole;
        if (!overlay.isEmpty() && !(areas.size() == 1 && areas.front() == whole)) {
            areas.push_back(overlay);
            areas = FrameInputs::joined(std::move(areas), pixels);
        }
    }
    return areas;
}

void SceneView::frameDue()
{
    const double began = processMs();
    const QSize px = pixels();
    if (m_failed || !m_gl || m_frame.isNull() || m_frame.size() != px) {
        update();
        return;
    }
    collectInputs(px);
    const std::vector<QRect> areas = areasToDraw(px);
    if (areas.empty()) {
        // Only what no frame shows changed (a hidden part moved): the kept
        // frame stands for the new inputs.
        std::swap(m_drawnInputs, m_inputs);
        m_pacer.settled();
        if (!m_owed.isEmpty())
            update(m_owed);
        return;
    }
    QRegion shown = m_owed;
    for (const QRect &area : areas)
        shown += toWidget(area);
    if (!visibleRegion().intersects(shown)) {
        // All of it lies under the panels, where no paint comes: drawn into
        // the kept frame now, for when it shows.
        drawChanged(px, areas, began, false);
        return;
    }
    // Only the changed areas are painted and flushed to the window.
    update(shown);
}

void SceneView::drawChanged(QSize pixels, const std::vector<QRect> &areas, double began, bool shown)
{
    m_pacer.begun(began);
    drawFrame(pixels, areas);
    std::swap(m_drawnInputs, m_inputs);
    m_drawnOverlayArea = m_overlayAreaNow;
    m_overlayAreaReady = false;
    ++m_framesDrawn;
    // Posted now, run once this paint, the panels over it and the window's
    // flush are done: the whole frame's cost.
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            m_pacer.ended(processMs());
            if (shown)
                emit frameShown(++m_framesShown);
        },
        Qt::QueuedConnection);
}

bool SceneView::prepareBackground(QSize pixels, const Mat4 &view, const Mat4 &projection)
{
    const KeptBackground::Plan plan =
        m_background.plan(m_scene, m_drawnInputs, m_inputs, !m_frame.isNull() && m_frame.size() == pixels, m_visible);
    if (!plan.over)
        return false;
    if ((plan.whole || !plan.again.empty()) &&
        !m_gl->drawBackground(pixels, m_scene, view, projection, plan.whole ? std::vector<QRect>{} : plan.again,
                              m_visible, m_background.moving())) {
        m_background.lost();
        return false;
    }
    return true;
}

void SceneView::drawFrame(QSize pixels, const std::vector<QRect> &areas)
{
    const qreal ratio = devicePixelRatioF();
    const Mat4 view = m_view();
    const Mat4 projection = m_projection(pixels);
    const bool overBackground = prepareBackground(pixels, view, projection);
    const std::vector<bool> &moving = m_background.moving();
    if (m_overlayArea) {
        // The overlay gives its area: the parts' picture is kept apart from
        // it, so where only the overlay moved the parts are copied, not
        // drawn again.
        if (m_frame.size() != pixels || m_frame.format() != QImage::Format_RGB32)
            m_frame = QImage(pixels, QImage::Format_RGB32);
        const std::vector<QRect> whole{QRect(QPoint(0, 0), pixels)};
        if (overBackground && m_gl->drawLayered(m_frame, m_scene, view, projection, m_sceneAreas, areas, m_visible,
                                                m_overlay, &moving)) {
            ++m_framesOverBackground;
            if (!isWhole(m_sceneAreas, pixels))
                ++m_partialFrames;
        } else {
            m_background.lost();
            if (!isWhole(m_sceneAreas, pixels) &&
                m_gl->drawLayered(m_frame, m_scene, view, projection, m_sceneAreas, areas, m_visible, m_overlay))
                ++m_partialFrames;
            else if (!m_gl->drawLayered(m_frame, m_scene, view, projection, whole, whole, m_visible, m_overlay))
                m_frame = QImage(); // no frame: the next one is drawn whole
        }
        m_partsSent = m_gl->partsSent();
        m_frame.setDevicePixelRatio(ratio);
        return;
    }
    if (overBackground && m_frame.size() == pixels) {
        bool drawn = true;
        int sent = 0;
        for (const QRect &area : areas) {
            if (!m_gl->drawOverBackground(m_frame, m_scene, view, projection, area, m_visible, m_overlay, moving)) {
                drawn = false;
                break;
            }
            sent += m_gl->partsSent();
        }
        if (drawn) {
            m_partsSent = sent;
            ++m_framesOverBackground;
            if (!isWhole(areas, pixels))
                ++m_partialFrames;
            return;
        }
        m_background.lost();
    }
    if (!isWhole(areas, pixels) && m_frame.size() == pixels) {
        bool drawn = true;
        for (const QRect &area : areas)
            if (!m_gl->drawInto(m_frame, m_scene, view, projection, area, m_visible, m_overlay)) {
                drawn = false;
                break;
            }
        if (drawn) {
            m_partsSent = m_gl->partsSent();
            ++m_partialFrames;
            return;
        }
    }
    // Translucent parts leave the frame's alpha below 1. The window shows
    // each pixel's own colour, opaque, never blended over what the window
    // held before: a frame drawn once looks as one painted over itself
    // frame after frame did. The kept frame's storage is drawn into again
    // while its size stands.
    if (m_frame.size() != pixels || m_frame.format() != QImage::Format_RGB32)
        m_frame = QImage(pixels, QImage::Format_RGB32);
    if (!m_gl->drawInto(m_frame, m_scene, view, projection, QRect(QPoint(0, 0), pixels), m_visible, m_overlay))
        m_frame = QImage(); // no frame: the next one is drawn whole
    m_partsSent = m_gl->partsSent();
    m_frame.setDevicePixelRatio(ratio);
}

void SceneView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized(size());
}

void SceneView::paintEvent(QPaintEvent *event)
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
    const double began = processMs();
    const QSize px = pixels();
    collectInputs(px);
    const std::vector<QRect> areas = areasToDraw(px);
    if (!areas.empty()) {
        drawChanged(px, areas, began, true);
        // What changed since the frame was asked for and lies outside this
        // paint (all of an area this paint's region does not hold) shows
        // with the next paced frame, from the kept frame; asked for at once,
        // a paint for it would draw a frame of its own unpaced.
        for (const QRect &area : areas)
            m_owed += toWidget(area);
    } else {
        if (!(m_inputs == m_drawnInputs))
            std::swap(m_drawnInputs, m_inputs);
        m_pacer.settled();
    }
    // Under the panels no paint comes; an expose paints what shows there.
    m_owed = (m_owed - event->region()) & visibleRegion();
    if (!m_owed.isEmpty())
        m_pacer.request();
    QPainter(this).drawImage(0, 0, m_frame);
}

} // namespace worlds
