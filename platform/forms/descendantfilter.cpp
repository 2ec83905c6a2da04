/*
 * Keeps one event filter on a whole widget tree by following child events: an added child is
 * watched with its subtree, a removed one released, and other widget events go to the subclass's
 * filterEvent.
 */
#include "platform/forms/descendantfilter.h"

#include <QChildEvent>
#include <QWidget>

namespace platform {

DescendantFilter::DescendantFilter(QWidget &root) : QObject(&root), m_root(&root)
{
    watch(&root);
}

void DescendantFilter::watch(QObject *object)
{
    // Layouts, timers and this filter itself, a child of the root, end the walk here.
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject *child : object->children())
        watch(child);
}

void DescendantFilter::unwatch(QObject *object)
{
    if (!object->isWidgetType())
        return;
    object->removeEventFilter(this);
    for (QObject *child : object->children())
        unwatch(child);
}

bool DescendantFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // False lets the parent handle the change too.
        watch(static_cast<QChildEvent *>(event)->child());
        return false;
    case QEvent::ChildRemoved:
        unwatch(static_cast<QChildEvent *>(event)->child());
        return false;
    default:
        break;
    }
    if (!watched->isWidgetType())
        return false;
    return filterEvent(static_cast<QWidget *>(watched), event);
}

} // namespace platform
