#pragma once
// Windows of "another program" on an X display of the test's own, made with
// the test's own connection: a title, the process it names (_NET_WM_PID),
// and where it stands in the stacking order and whether it has the keyboard.
// The display is a server started for the test and named in DISPLAY while it
// lasts: the programs other tests start on the run's shared display raise
// windows and take the keyboard whenever they come up, which would move the
// focus these tests judge.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace testsupport {

class XWindows {
public:
    XWindows()
    {
        m_hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
        m_display = qgetenv("DISPLAY");
        // The server writes its display's number once it takes connections.
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("640x480x24")});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10'000))
            number += m_server.readAllStandardOutput();
        number = number.trimmed();
        if (number.isEmpty())
            return; // no server here: isOpen() says so
        qputenv("DISPLAY", ":" + number);
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~XWindows()
    {
        if (m_c) {
            for (const xcb_window_t w : m_made)
                xcb_destroy_window(m_c, w);
            xcb_disconnect(m_c);
        }
        if (m_hadDisplay)
            qputenv("DISPLAY", m_display);
        else
            qunsetenv("DISPLAY");
        m_server.terminate();
        if (!m_server.waitForFinished(5'000))
            m_server.kill();
        m_server.waitForFinished(5'000);
    }
    XWindows(const XWindows &) = delete;
    XWindows &operator=(const XWindows &) = delete;

    // False when no X server could be started for the test.
    bool isOpen() const { return m_root != 0; }

    // A shown top-level window titled title that names process pid (0: none).
    xcb_window_t make(const QString &title, qint64 pid = 0)
    {
        const xcb_window_t w = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, 10, 10, 200, 150, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = title.toUtf8();
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, uint32_t(name.size()),
                            name.constData());
        if (pid > 0) {
            const auto value = uint32_t(pid);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &value);
        }
        xcb_map_window(m_c, w);
        sync();
        m_made.push_back(w);
        return w;
    }
    // Raises w above every other window, as a click on it would.
    void raise(xcb_window_t w)
    {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_c, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
        sync();
    }
    // The topmost of the windows this test made.
    xcb_window_t topmost()
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr), &std::free);
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i)
            for (const xcb_window_t w : m_made)
                if (children[i] == w)
                    return w;
        return 0;
    }
    xcb_window_t focus()
    {
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr), &std::free);
        return reply ? reply->focus : 0;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    QProcess m_server;
    bool m_hadDisplay = false;
    QByteArray m_display;
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    std::vector<xcb_window_t> m_made;
};

} // namespace testsupport
