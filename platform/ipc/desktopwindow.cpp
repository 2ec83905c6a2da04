/*
 * Finds another program's window on an X display and asks for it to be brought forward. Candidates
 * come from the window manager's list, or from the top-level windows of the root when there is no
 * such list. A match by process id is tried first and a title prefix second, and the way the
 * window is activated follows from where the candidates came from. The calls are synchronous: each
 * reply is waited for, over a connection opened and closed within the one call.
 */
#include "platform/ipc/desktopwindow.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ipc {

namespace {

// Closes the connection on every return path of activateWindow, including the one where connecting
// failed, because xcb hands back an object to release even then.
struct Connection {
    xcb_connection_t *c = nullptr;
    ~Connection()
    {
        if (c)
            xcb_disconnect(c);
    }
};

// xcb allocates replies with malloc, so they must go back through std::free and not delete.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE comes back
// just when the request itself fails.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's bytes, or nothing when the window has none of that type.
std::optional<std::vector<char>> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The length counts 4-byte units: 4096 of them allow up to 16384 bytes, or 4096 window ids.
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr), &std::free);
    // An absent property is reported with format 0, and one of another type with its actual type
    // and no bytes; both end here.
    if (!reply || reply->type != type || reply->format == 0)
        return std::nullopt;
    const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return std::vector<char>(bytes, bytes + length);
}

std::vector<xcb_window_t> windowList(const std::vector<char> &bytes)
{
    std::vector<xcb_window_t> windows(bytes.size() / sizeof(xcb_window_t));
    // A desktop without windows gives an empty list, whose data may be null.
    if (!windows.empty())
        std::memcpy(windows.data(), bytes.data(), windows.size() * sizeof(xcb_window_t));
    return windows;
}

} // namespace

bool activateWindow(const WindowMatch &match, const QString &display)
{
    Connection connection;
    const QByteArray name = display.toLocal8Bit();
    // A null name makes xcb use the DISPLAY environment variable.
    connection.c = xcb_connect(display.isEmpty() ? nullptr : name.constData(), nullptr);
    xcb_connection_t *c = connection.c;
    if (!c || xcb_connection_has_error(c))
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    const xcb_window_t root = screen->root;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t wmName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");

    // The windows a student could bring forward: those the window manager
    // lists, minimised ones included; without one, the shown top-level ones.
    std::vector<xcb_window_t> candidates;
    const std::optional<std::vector<char>> managed = property(c, root, clientList, XCB_ATOM_WINDOW);
    // A list that is present but empty still counts as a window manager: there are then no
    // candidates, and the root's children are not searched instead.
    const bool withManager = managed.has_value();
    if (withManager) {
        candidates = windowList(*managed);
    } else {
        ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
        if (!tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) { // topmost first
            ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr), &std::free);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
                candidates.push_back(children[i]);
        }
    }

    // Prefers the UTF-8 title and falls back to the older Latin-1 one. A window with neither gives
    // an empty string, which cannot match because the prefix searched for is not empty.
    auto title = [&](xcb_window_t window) {
        if (const auto text = property(c, window, wmName, utf8))
            return QString::fromUtf8(text->data(), qsizetype(text->size()));
        if (const auto text = property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
            return QString::fromLatin1(text->data(), qsizetype(text->size()));
        return QString();
    };
    std::optional<xcb_window_t> found;
    // The first candidate with the wanted id wins. Without a match, or with a pid of 0, the search
    // goes on by title.
    if (match.pid > 0) {
        for (const xcb_window_t window : candidates) {
            const auto pid = property(c, window, wmPid, XCB_ATOM_CARDINAL);
            // The size check comes first because the comparison reads four bytes.
            if (pid && pid->size() >= 4 && qint64(*reinterpret_cast<const uint32_t *>(pid->data())) == match.pid) {
                found = window;
                break;
            }
        }
    }
    if (!found && !match.titlePrefix.isEmpty()) {
        for (const xcb_window_t window : candidates) {
            if (title(window).startsWith(match.titlePrefix, Qt::CaseInsensitive)) {
                found = window;
                break;
            }
        }
    }
    if (!found)
        return false;

    if (withManager) {
        // The request a task bar sends (source 2): the window manager
        // restores, raises and focuses the window.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = *found;
        event.type = activeWindow;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // The message names the window but goes to the root, with the event masks through which a
        // window manager receives such requests.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, *found, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        // If the window later goes away, focus reverts to its parent.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, *found, XCB_CURRENT_TIME);
    }
    // A round trip: the server has taken the request when this returns.
    ReplyPtr<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    // True means that a window matched and the connection held, not that the window did come to
    // the front.
    return !xcb_connection_has_error(c);
}

} // namespace platform::ipc
