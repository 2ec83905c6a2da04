#include "platform/ipc/ownedwindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace platform::ipc {

bool keepAboveWindowOf(QWidget &window, quintptr owner)
{
    // Only an X desktop has another program's window to stay above.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (owner == 0 || !x11 || !x11->connection())
        return false;
    // The window manager keeps a window above the one its WM_TRANSIENT_FOR
    // names, as a dialog above its window, and follows the property when it
    // changes on a shown window. Qt sets it only for its own dialogs (and
    // clears it when it shows any other window), so it is set here, after
    // the window was shown.
    xcb_connection_t *connection = x11->connection();
    const auto self = xcb_window_t(window.winId());
    const auto above = xcb_window_t(owner);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &above);
    xcb_flush(connection);
    return true;
}

} // namespace platform::ipc
