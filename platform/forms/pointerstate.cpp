/*
 * Asks the X server itself for the pointer's button mask, waiting for the reply on each call, and
 * gives no value when any step on the way yields null.
 */
#include "platform/forms/pointerstate.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::pointer {

std::optional<bool> leftButtonDown()
{
    // nativeInterface() gives null when Qt runs on another platform plugin than X11.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    // The root window's pointer query gives the buttons' mask whichever
    // window the pointer is over.
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    // The mask counts logical buttons, so a left-handed button mapping is already applied.
    return (reply->mask & XCB_BUTTON_MASK_1) != 0;
}

} // namespace platform::pointer
