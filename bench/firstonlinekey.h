#pragma once
// A key pressed the moment a program's window first shows the running look
// (the power bars beside the rails: columns of pure green, as
// colours::Power draws them), and how long the window takes to answer it.
// The key is Alt+F, which opens the File menu: its answer is a window of
// its own that the X server maps, seen from outside as a MapNotify on the
// root window, so the time is the student's wait for the key itself, not
// for an event the window answers while its keys are held. Escape closes
// the menu again.

#include "processmeasure.h"

#include <QProcess>
#include <QString>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>

namespace benchprocess {

// The shown window of process pid (xdotool's first), 0 while it has none.
inline quint32 programWindow(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
    if (!search.waitForFinished(5000))
        return 0;
    const QList<QByteArray> ids = search.readAllStandardOutput().split('\n');
    return ids.isEmpty() ? 0 : ids.front().trimmed().toUInt();
}

class FirstOnlineKey {
public:
    enum class Outcome { Answered, NoRunningLook, NoAnswer, NoServer, NotRunning };
    struct Result {
        Outcome outcome = Outcome::NoServer;
        double seenAfterMs = 0; // the running look, after the watch began
        double answerMs = 0;    // the key's answer, after xdotool was started to press it
        QString notRunning;     // NotRunning: why (it ended, it was stopped)
    };

    FirstOnlineKey()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // The menu's window is a child of the root: its map is told there.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~FirstOnlineKey() { xcb_disconnect(m_connection); }
    FirstOnlineKey(const FirstOnlineKey &) = delete;
    FirstOnlineKey &operator=(const FirstOnlineKey &) = delete;

    // Watches the window of process pid for up to waitMs, presses the key
    // at the first running look and waits up to answerMs for its answer.
    // A program that ends or is stopped meanwhile ends the watch at once:
    // its window will never show the look or answer.
    Result run(qint64 pid, int waitMs, int answerMs)
    {
        Result result;
        if (!m_root)
            return result;
        const auto begin = std::chrono::steady_clock::now();
        const auto elapsedMs = [](auto since) {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
        };
        quint32 win = 0;
        result.outcome = Outcome::NoRunningLook;
        const auto gone = [&] {
            const std::optional<QString> why = notRunning(pid);
            if (why) {
                result.outcome = Outcome::NotRunning;
                result.notRunning = *why;
            }
            return why.has_value();
        };
        while (elapsedMs(begin) < waitMs) {
            if (gone())
                return result;
            if (!win) {
                win = programWindow(pid);
                // The key goes to the window with the focus, which a desktop
                // gives a window it maps; without one (a bare X server) it
                // is given here, before anything is timed.
                if (win)
                    focus(win);
            }
            if (win && showsRunningLook(win))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(win ? 5 : 100));
        }
        if (elapsedMs(begin) >= waitMs)
            return result;
        result.seenAfterMs = elapsedMs(begin);
        drain();
        // Timed from before xdotool starts: its own start (a few
        // milliseconds) counts against the window.
        const auto sent = std::chrono::steady_clock::now();
        if (!key(QStringLiteral("alt+f")))
            return result;
        result.outcome = Outcome::NoAnswer;
        while (elapsedMs(sent) < answerMs) {
            if (gone())
                return result;
            if (mapSeen()) {
                result.answerMs = elapsedMs(sent);
                result.outcome = Outcome::Answered;
                (void)key(QStringLiteral("Escape"));
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return result;
    }

private:
    static bool key(const QString &name)
    {
        QProcess key;
        key.start(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
        return key.waitForFinished(5000) && key.exitCode() == 0;
    }

    static void focus(quint32 win)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(win)});
        tool.waitForFinished(5000);
    }

    // A column of at least 100 pixels of pure green: a power bar (the RUN
    // lamp, the same green, is far shorter).
    bool showsRunningLook(quint32 win)
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, win), nullptr);
        if (!geometry)
            return false;
        const int width = geometry->width;
        const int height = geometry->height;
        std::free(geometry);
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, win, 0, 0, uint16_t(width), uint16_t(height), ~0u),
            nullptr);
        if (!image)
            return false;
        const int bytes = xcb_get_image_data_length(image);
        const uint8_t *data = xcb_get_image_data(image);
        bool found = false;
        // 32 bits a pixel, blue first, on the suite's 24-bit displays.
        if (bytes >= width * height * 4) {
            for (int x = 0; x < width && !found; ++x) {
                int run = 0;
                for (int y = 0; y < height && !found; ++y) {
                    const uint8_t *p = data + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
                    run = (p[0] == 0 && p[1] == 255 && p[2] == 0) ? run + 1 : 0;
                    found = run >= 100;
                }
            }
        }
        std::free(image);
        return found;
    }

    // Forgets the maps told so far (the window's own, its tooltips).
    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_connection))
            std::free(e);
    }

    bool mapSeen()
    {
        bool seen = false;
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_connection)) {
            seen = seen || (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(e);
        }
        return seen;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};

} // namespace benchprocess
