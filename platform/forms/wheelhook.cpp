#include "platform/forms/wheelhook.h"

#include "platform/forms/descendantfilter.h"

#include <QWheelEvent>
#include <QWidget>

namespace platform {

namespace {

WheelHandler &handler()
{
    static WheelHandler routing;
    return routing;
}

class WheelHook : public DescendantFilter {
public:
    explicit WheelHook(QWidget &window) : DescendantFilter(window)
    {
        setObjectName(QStringLiteral("varnholtWheelHook"));
    }

protected:
    bool filterEvent(QWidget *receiver, QEvent *event) override;
};

WheelHook *hookOf(const QWidget &window)
{
    // Found by name: the key preview is a DescendantFilter too, and neither
    // has meta-object of its own to tell them apart.
    return static_cast<WheelHook *>(
        window.findChild<DescendantFilter *>(QStringLiteral("varnholtWheelHook"), Qt::FindDirectChildrenOnly));
}

// The hooked window a widget belongs to: the nearest hooked ancestor that
// is not behind another window's border.
QWidget *hookedWindowOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (hookOf(*w))
            return w;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

int keyState(const QWheelEvent &event)
{
    int keys = 0;
    if (event.buttons() & Qt::LeftButton)
        keys |= wheelkeys::LeftButton;
    if (event.buttons() & Qt::RightButton)
        keys |= wheelkeys::RightButton;
    if (event.buttons() & Qt::MiddleButton)
        keys |= wheelkeys::MiddleButton;
    if (event.modifiers() & Qt::ShiftModifier)
        keys |= wheelkeys::Shift;
    if (event.modifiers() & Qt::ControlModifier)
        keys |= wheelkeys::Control;
    return keys;
}

bool WheelHook::filterEvent(QWidget *receiver, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !handler() || hookedWindowOf(receiver) != &root())
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (wheel->angleDelta().y() == 0)
        return false; // a sideways turn: the wheel handlers only scroll up and down
    WheelMessage message;
    message.window = &root();
    message.target = receiver;
    message.keys = keyState(*wheel);
    message.delta = wheel->angleDelta().y();
    const QPoint global = wheel->globalPosition().toPoint();
    message.x = global.x();
    message.y = global.y();
    // Copied: the handler may replace itself while it runs.
    const WheelHandler route = handler();
    route(message);
    wheel->accept();
    return true;
}

} // namespace

WheelHandler setWheelHandler(WheelHandler routing)
{
    WheelHandler previous = std::move(handler());
    handler() = std::move(routing);
    return previous;
}

bool hookMouseWheel(QWidget &window)
{
    if (hookOf(window))
        return false;
    new WheelHook(window); // owned by window
    return true;
}

bool unhookMouseWheel(QWidget &window)
{
    WheelHook *hook = hookOf(window);
    delete hook;
    return hook != nullptr;
}

bool isMouseWheelHooked(const QWidget &window)
{
    return hookOf(window) != nullptr;
}

} // namespace platform
