#include "platform/dialogs/askedframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Sees each window as it is polished, which comes before its native window
// is made on its first show.
class FrameAsAsked : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow())
            return false;
        const Qt::WindowFlags flags = window->windowFlags();
        const Qt::WindowFlags asked = askedFrame(flags);
        if (asked == flags)
            return false;
        // Not yet made on the desktop: the flags are taken when it is. A
        // window made already is told directly, without being hidden.
        window->overrideWindowFlags(asked);
        if (window->testAttribute(Qt::WA_WState_Created) && window->windowHandle())
            window->windowHandle()->setFlags(asked);
        return false;
    }
};

} // namespace

Qt::WindowFlags askedFrame(Qt::WindowFlags flags)
{
    const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return flags;
    if (flags & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint))
        return flags;
    // A window that asks for a minimise or maximise box keeps the desktop's
    // own frame.
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        return flags;
    if (!(flags & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint)))
        return flags; // asks for nothing in particular
    return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void keepFramesAsAsked(QCoreApplication &app)
{
    static constexpr char kKept[] = "platformFramesAsAsked";
    if (app.property(kKept).toBool())
        return;
    app.setProperty(kKept, true);
    app.installEventFilter(new FrameAsAsked(&app));
}

} // namespace platform
