#pragma once
// A window part that shows a Surface inside a scrolling holder. The view
// never draws on the surface: it paints what the surface holds and tells an
// image surface which band to keep in memory (the visible part plus half a
// view's size of margin on every side). Mouse input is reported in surface
// pixels, keys as they come.
//
//   auto surface = platform::Surface::createImage({1200, 40000});
//   platform::SurfaceView view;
//   view.setSurface(surface.get());   // the caller keeps ownership
//   connect(&view, &platform::SurfaceView::mousePressed, ...);

#include "platform/gfx/surface.h"

#include <QAbstractScrollArea>
#include <QPointer>

namespace platform {

class SurfaceView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SurfaceView(QWidget *parent = nullptr);

    Surface *surface() const { return m_surface; }
    void setSurface(Surface *surface);

    // Top-left surface pixel shown now; setting it scrolls.
    QPoint scrollPosition() const;
    void setScrollPosition(const QPoint &position);
    QPoint toSurface(const QPoint &viewportPoint) const;
    // The part of the surface shown now.
    QRect visibleRect() const;
    // The part an image surface keeps ready: the visible part and half a
    // view's size of margin on every side.
    QRect retainedBand() const;

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &point);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &point);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &point);
    void doubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &point);
    // A key pressed while the view has the focus.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateScrollBars();
    void retainVisibleBand();

    QPointer<Surface> m_surface;
};

} // namespace platform
