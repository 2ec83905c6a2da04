#include "worlds/common/ui/pendantwidget.h"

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

} // namespace worlds
