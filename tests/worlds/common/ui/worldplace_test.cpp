#include "worlds/common/ui/worldwindow.h"

#include "worlds/common/core/worldshell.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace worlds {
namespace {

// The world's client area starts at a third of the screen's free area plus
// the frame's border on both sides and 200 pixels wide, a third of the
// height under the caption plus the caption and 200 pixels high (integer
// thirds, cut).
TEST(WorldStartPlace, TheStartSizeIsAThirdOfTheScreenPlusTheFrameAnd200)
{
    struct Case {
        QSize available;
        QSize start;
    };
    const Case cases[] = {
        {{1366, 768}, {667, 473}},  // 12 + 455 + 200, 26 + 247 + 200
        {{1280, 1024}, {638, 558}}, // 12 + 426 + 200, 26 + 332 + 200
        {{1920, 1080}, {852, 577}}, // 12 + 640 + 200, 26 + 351 + 200
        {{800, 600}, {478, 417}},   // 12 + 266 + 200, 26 + 191 + 200
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.available.width());
        EXPECT_EQ(WorldWindow::startSize(c.available), c.start);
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

// The frame stands in the top-left corner of the screen's free area.
TEST_F(WorldWindowTest, TheWindowOpensInTheTopLeftCorner)
{
    const WorldSpec placed = spec(200);
    WorldShell shell(placed, m_prefix.prefix());
    CameraControl camera(m_cameras);
    WorldWindow window(shell, camera, m_click, pendant());
    const QRect available(0, 0, 1366, 768);
    window.resize(WorldWindow::startSize(available.size()));
    window.placeAtStart(available);
    window.show();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(window.size(), QSize(667, 473));
}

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
