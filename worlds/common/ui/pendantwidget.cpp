#include "worlds/common/ui/pendantwidget.h"

#include <QEvent>
#include <QMouseEvent>

namespace worlds {

PendantWidget::PendantWidget(QSize size, CameraControl &camera, ClickSound &click, QWidget *parent)
    : QWidget(parent), m_click(click), m_camera(camera)
{
    setFixedSize(size);
    setFocusPolicy(Qt::ClickFocus);
    // Every pendant paints its whole face: the scene's view below it is
    // never painted for the pendant's own updates.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PendantWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressAt(event->position().toPoint());
}

void PendantWidget::mouseReleaseEvent(QMouseEvent *)
{
    releaseHeld();
    m_camera.endDrag();
}

void PendantWidget::focusOutEvent(QFocusEvent *)
{
    releaseHeld();
    m_camera.endDrag();
}

bool PendantWidget::event(QEvent *event)
{
    // The world window's size changes reach the pendant through its parent.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(event);
}

bool PendantWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only once the panels show: the window's first size is no resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        windowResized();
    return QWidget::eventFilter(watched, event);
}

} // namespace worlds
