#include "worlds/common/ui/worldwindow.h"

#include "worlds/common/core/worldshell.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace worlds {
namespace {

// The world opens in the screen's bottom-right corner, its frame inside the
// free area: the simulator's menus, toolbar and controller status panel,
// along the top of a maximised window, stay clear, and so does the strip
// along the right edge where the ladder's vertical scroll bar stands.
TEST(WorldStartPlace, TheFrameEndsInTheBottomRightCornerLeftOfTheLadderScrollBar)
{
    struct Case {
        const char *name;
        QRect available;
        QSize client;
        QPoint frameAt;
    };
    const QMargins frame{4, 30, 4, 4};
    const Case cases[] = {
        // 655 x 346 is the start size on a 1366 x 768 screen.
        {"a lab desktop without a panel", QRect(0, 0, 1366, 768), QSize(655, 346), QPoint(683, 388)},
        {"a panel along the top", QRect(0, 24, 1366, 744), QSize(655, 334), QPoint(683, 400)},
        {"a second screen on the right", QRect(1366, 0, 1280, 1024), QSize(626, 474), QPoint(1992, 516)},
        {"a client taller than the screen starts at its top", QRect(0, 0, 800, 600), QSize(500, 700),
         QPoint(272, 0)},
        {"a client wider than the screen starts at its left", QRect(0, 0, 800, 600), QSize(900, 300),
         QPoint(0, 266)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = WorldWindow::startPlace(c.available, c.client, frame);
        EXPECT_EQ(at, c.frameAt);
        const QRect framed(at, c.client.grownBy(frame));
        if (c.client.height() + 34 <= c.available.height() && c.client.width() + 28 <= c.available.width()) {
            EXPECT_EQ(framed.bottomRight(),
                      c.available.bottomRight() - QPoint(WorldWindow::kLadderScrollBarRoom, 0));
        }
    }
}

// The start size leaves the upper half of the screen to the simulator, so a
// lab's first rungs show whole above the world, on the screens of a lab.
TEST(WorldStartPlace, TheStartSizeTakesTheLowerHalfOfTheScreenAtMost)
{
    struct Case {
        QSize screen;
        QSize start;
    };
    const Case cases[] = {{{1366, 768}, {655, 346}}, {{1280, 1024}, {626, 474}}, {{1920, 1080}, {840, 502}},
                          {{800, 600}, {466, 262}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen.width());
        EXPECT_EQ(WorldWindow::startSize(c.screen), c.start);
        const QRect available(QPoint(0, 0), c.screen);
        const QPoint at = WorldWindow::startPlace(available, c.start, WorldWindow::kFrameGuess);
        EXPECT_GE(at.y(), c.screen.height() / 2) << "the upper half of the screen is the simulator's";
    }
}

class WorldWindowTest : public ::testing::Test {
protected:
    static WorldSpec spec(int panelsDelayMs)
    {
        WorldSpec s{"PlaceTest", "PlaceTest", 0x8, 100, {shared::WordId::ZZ}, {}, {}};
        s.panelsDelayMs = panelsDelayMs;
        return s;
    }
    // A pendant of the elevator's size.
    static QLabel *pendant()
    {
        auto *label = new QLabel(QStringLiteral("pendant"));
        label->resize(180, 182);
        return label;
    }
    static void noSlider(CameraState &) {}
    const CameraWorld m_cameras{{}, 't', &noSlider};
    testsupport::TestWordPrefix m_prefix;
    platform::VirtualClock m_clock;
    ClickSound m_click;
};

// The panels appear after the world's own delay: half a second in the
// elevator, 200 ms in the other worlds.
TEST_F(WorldWindowTest, ThePanelsAppearAfterTheWorldsDelay)
{
    for (const int delay : {200, 500}) {
        SCOPED_TRACE(delay);
        const WorldSpec timed = spec(delay);
        WorldShell shell(timed, m_prefix.prefix());
        CameraControl camera(m_cameras);
        QLabel *shown = pendant();
        WorldWindow window(shell, camera, m_click, shown);
        window.resize(800, 600);
        window.show();
        m_clock.advance(delay - 1);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_FALSE(window.cameraWidget().isVisible());
        m_clock.advance(1);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(window.cameraWidget().isVisible());
    }
}

} // namespace
} // namespace worlds
