#include "platform/ipc/desktopwindow.h"

#include "tests/support/xwindows.h"

#include <gtest/gtest.h>

namespace platform::ipc {
namespace {

// Without a window manager (the test's own bare display) the window found
// is raised above the others and takes the keyboard.
TEST(DesktopWindow, BringsForwardTheWindowOfTheProcessElseByTitle)
{
    testsupport::XWindows x;
    if (!x.isOpen())
        GTEST_SKIP() << "no X server (Xvfb) to start";
    const xcb_window_t titled = x.make(QStringLiteral("Calculator"));
    const xcb_window_t ofProcess = x.make(QStringLiteral("galculator"), 4'000'001);
    const xcb_window_t cover = x.make(QStringLiteral("Practice Exam"));
    struct Case {
        WindowMatch match;
        xcb_window_t comes; // 0: none is found, the cover stays on top
    } cases[] = {
        {{4'000'001, QStringLiteral("Calc")}, ofProcess}, // the process before the title
        {{4'000'002, QStringLiteral("Calc")}, titled},    // a process that names no window: by title
        {{0, QStringLiteral("calc")}, titled},            // letter case aside
        {{0, QStringLiteral("Calculus")}, 0},
        {{4'000'002, QString()}, 0},
        {{}, 0},
    };
    for (const Case &c : cases) {
        x.raise(cover);
        EXPECT_EQ(activateWindow(c.match), c.comes != 0) << c.match.pid << " " << c.match.titlePrefix.toStdString();
        const xcb_window_t expected = c.comes ? c.comes : cover;
        EXPECT_EQ(x.topmost(), expected) << c.match.pid << " " << c.match.titlePrefix.toStdString();
        EXPECT_EQ(x.focus(), expected) << c.match.pid << " " << c.match.titlePrefix.toStdString();
    }
    EXPECT_FALSE(activateWindow({0, QStringLiteral("Calc")}, QStringLiteral(":4999"))) << "a display that is not there";
}

} // namespace
} // namespace platform::ipc
