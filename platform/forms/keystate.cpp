/*
 * Remembers which keys are down by watching the application's key events, so that code can ask at
 * any moment. trackHeldKeys must have run first; before that, and after the application object is
 * gone, isHeld answers false.
 */
#include "platform/forms/keystate.h"

#include "platform/forms/keycodes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>

namespace platform::keys {

namespace {

class HeldKeys : public QObject {
public:
    explicit HeldKeys(QObject *app) : QObject(app) { app->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A set, because one press can pass here several times on its way through the parent
            // widgets. Keys without a code are not kept.
            if (const int code = windowsCode(static_cast<QKeyEvent *>(event)->key()))
                held.insert(code);
            break;
        case QEvent::KeyRelease: {
            // A key repeating while held sends releases of its own.
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat())
                held.remove(windowsCode(key->key()));
            break;
        }
        // Keys let go while another program is active send no release here and would otherwise
        // stay held.
        case QEvent::ApplicationDeactivate: held.clear(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

    QSet<int> held;
};

// Owned by the application object, so it goes with it.
QPointer<HeldKeys> g_keys;

} // namespace

void trackHeldKeys()
{
    // Further calls change nothing while the tracker lives.
    if (!g_keys && QCoreApplication::instance())
        g_keys = new HeldKeys(QCoreApplication::instance());
}

bool isHeld(int code)
{
    return g_keys && g_keys->held.contains(code);
}

bool arrowKeyHeld()
{
    return isHeld(Left) || isHeld(Up) || isHeld(Right) || isHeld(Down);
}

} // namespace platform::keys
