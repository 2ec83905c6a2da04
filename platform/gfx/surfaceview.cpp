/*
 * Treats the scroll bar values as the surface pixel at the viewport's top-left corner, and derives
 * painting, mouse reports and the retained band from them. A change on the surface arrives as a
 * signal that only schedules an update; pixels are fetched later, in the paint event. When the
 * view or the surface is resized, the scroll ranges are refitted before the band, because the new
 * range can move the position the band is computed from.
 */
#include "platform/gfx/surfaceview.h"

#include "platform/gfx/surface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace platform {

SurfaceView::SurfaceView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setMouseTracking(true);
    // Qt no longer erases the viewport before a paint, so paintEvent() has to cover the whole
    // exposed part itself, including where the surface does not reach.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void SurfaceView::setSurface(Surface *surface)
{
    if (m_surface)
        disconnect(m_surface, nullptr, this, nullptr);
    m_surface = surface;
    if (m_surface) {
        connect(m_surface, &Surface::changed, this, [this](const QRect &area) {
            // area is in surface pixels: scrolled to y 300, a change at y 320 repaints from
            // viewport y 20.
            if (area.isValid())
                viewport()->update(area.translated(-scrollPosition()));
            else
                viewport()->update();
        });
        connect(m_surface, &Surface::resized, this, [this] {
            updateScrollBars();
            retainVisibleBand();
        });
        // The QPointer is already null when destroyed is emitted, so the repaint shows only the
        // background.
        connect(m_surface, &QObject::destroyed, this, [this] { viewport()->update(); });
    }
    updateScrollBars();
    retainVisibleBand();
    viewport()->update();
}

QPoint SurfaceView::scrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void SurfaceView::setScrollPosition(const QPoint &position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

QPoint SurfaceView::toSurface(const QPoint &viewportPoint) const
{
    return viewportPoint + scrollPosition();
}

QRect SurfaceView::visibleRect() const
{
    return QRect(scrollPosition(), viewport()->size());
}

void SurfaceView::updateScrollBars()
{
    const QSize content = m_surface ? m_surface->size() : QSize();
    const QSize view = viewport()->size();
    // A 1200 pixel wide surface in a 500 pixel view scrolls over 0..700; one that fits, or none,
    // leaves only 0.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

QRect SurfaceView::retainedBand() const
{
    const QRect visible = visibleRect();
    const QSize margin = viewport()->size() / 2;
    // Not clipped to the surface: a 400 x 300 view at (0, 0) gives an 800 x 600 band from (-200,
    // -150).
    return visible.adjusted(-margin.width(), -margin.height(), margin.width(), margin.height());
}

void SurfaceView::retainVisibleBand()
{
    if (m_surface)
        m_surface->setRetainedBand(retainedBand());
}

void SurfaceView::paintEvent(QPaintEvent *event)
{
    // Only the part asked for: while the controller runs, a frame repaints
    // the few values that changed.
    const QRect exposed = event->rect() & viewport()->rect();
    QPainter painter(viewport());
    painter.fillRect(exposed, palette().color(QPalette::Dark));
    if (!m_surface)
        return;
    // Scrolling only schedules a repaint, so this is where the band catches up with the new
    // position, before render() needs its pixels.
    retainVisibleBand();
    painter.translate(exposed.topLeft());
    m_surface->render(painter, exposed.translated(scrollPosition()));
}

void SurfaceView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    retainVisibleBand();
}

void SurfaceView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void SurfaceView::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->button(), event->modifiers(), toSurface(event->position().toPoint()));
}

void SurfaceView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), toSurface(event->position().toPoint()));
}

void SurfaceView::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button(), event->modifiers(), toSurface(event->position().toPoint()));
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked(event->button(), event->modifiers(), toSurface(event->position().toPoint()));
}

void SurfaceView::keyPressEvent(QKeyEvent *event)
{
    // The base class is not called, so arrow and page keys do not scroll the view by themselves.
    emit keyPressed(event->key(), event->modifiers(), event->text());
}

} // namespace platform
