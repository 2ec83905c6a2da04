#include "worlds/common/render/sceneview.h"

#include <QPainter>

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
    connect(&m_pacer, &FramePacer::due, this, qOverload<>(&QWidget::update));
}

SceneView::~SceneView() = default;

void SceneView::setOverlay(SceneRenderer::OverlayFn overlay, std::function<bool()> moving)
{
    m_overlay = std::move(overlay);
    m_overlayMoving = std::move(moving);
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

void addMatrix(std::vector<float> &into, const Mat4 &m)
{
    for (const auto &row : m.m)
        into.insert(into.end(), std::begin(row), std::end(row));
}

void addColour(std::vector<float> &into, const Colour &c) { into.insert(into.end(), {c.r, c.g, c.b, c.a}); }

} // namespace

void SceneView::collectInputs(QSize pixels, std::vector<float> &into) const
{
    into.clear();
    into.push_back(float(pixels.width()));
    into.push_back(float(pixels.height()));
    into.push_back(float(m_overlayTicks));
    addMatrix(into, m_view());
    addMatrix(into, m_projection(pixels));
    for (const Node &n : m_scene.nodes()) {
        addMatrix(into, n.combined);
        for (const Part &part : n.parts) {
            const Material &mat = part.material;
            const bool shown = !mat.hidden && (!mat.visibility || (m_visible && m_visible(*mat.visibility)));
            into.push_back(shown ? 1.0f : 0.0f);
            if (!shown)
                continue;
            addColour(into, mat.diffuse);
            addColour(into, mat.emissive);
            addColour(into, mat.ambientLight);
            into.push_back(float(int(mat.blend)));
            // The picture's identity, in two halves a float holds exactly.
            const auto key = std::uint64_t(mat.texture.cacheKey());
            into.push_back(float(key & 0xffffu));
            into.push_back(float((key >> 16) & 0xffffu));
            into.push_back(float((key >> 32) & 0xffffu));
            into.push_back(float(key >> 48));
        }
    }
}

void SceneView::sceneMoved()
{
    if (m_failed)
        return;
    if (m_overlayMoving && m_overlayMoving())
        ++m_overlayTicks;
    const qreal ratio = devicePixelRatioF();
    collectInputs((QSizeF(size()) * ratio).toSize(), m_inputs);
    if (m_frame.isNull() || m_inputs != m_drawnInputs)
        m_pacer.request();
}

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
    collectInputs(pixels, m_inputs);
    if (m_frame.isNull() || m_inputs != m_drawnInputs) {
        const double before = processMs();
        // Translucent parts leave the frame's alpha below 1. The window shows
        // each pixel's own colour, opaque, never blended over what the window
        // held before: a frame drawn once looks as one painted over itself
        // frame after frame did.
        m_frame = m_gl->render(m_scene, m_view(), m_projection(pixels), pixels, m_visible, m_overlay)
                      .convertToFormat(QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(ratio);
        std::swap(m_drawnInputs, m_inputs);
        ++m_framesDrawn;
        m_pacer.drawn(processMs() - before);
    } else {
        m_pacer.settled();
    }
    QPainter(this).drawImage(0, 0, m_frame);
}

} // namespace worlds
