/*
 * Hooks itself onto one object and answers its left-button presses with the stored callback.
 */
#include "platform/forms/leftpress.h"

#include <QMouseEvent>

namespace platform {

LeftPressFilter::LeftPressFilter(QObject &watched, std::function<void()> pressed)
    : QObject(&watched)
    , m_pressed(std::move(pressed))
{
    watched.installEventFilter(this);
}

bool LeftPressFilter::eventFilter(QObject *, QEvent *event)
{
    // The type is tested first, since only a mouse event may be cast to QMouseEvent.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    m_pressed();
    return true;
}

} // namespace platform
