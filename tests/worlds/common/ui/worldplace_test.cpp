#include "worlds/common/ui/worldwindow.h"

#include <gtest/gtest.h>

namespace worlds {
namespace {

// The world opens in the screen's bottom-right corner, its frame inside the
// free area: the simulator's menus, toolbar and controller status panel,
// along the top of a maximised window, stay clear.
TEST(WorldStartPlace, TheFrameEndsInTheBottomRightCornerOfTheFreeArea)
{
    struct Case {
        const char *name;
        QRect available;
        QSize client;
        QPoint frameAt;
    };
    const QMargins frame{4, 30, 4, 4};
    const Case cases[] = {
        // 655 x 456 is the start size on a 1366 x 768 screen.
        {"a lab desktop without a panel", QRect(0, 0, 1366, 768), QSize(655, 456), QPoint(703, 278)},
        {"a panel along the top", QRect(0, 24, 1366, 744), QSize(655, 448), QPoint(703, 286)},
        {"a second screen on the right", QRect(1366, 0, 1280, 1024), QSize(626, 541), QPoint(2012, 449)},
        {"a client taller than the screen starts at its top", QRect(0, 0, 800, 600), QSize(500, 700),
         QPoint(292, 0)},
        {"a client wider than the screen starts at its left", QRect(0, 0, 800, 600), QSize(900, 300),
         QPoint(0, 266)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = WorldWindow::startPlace(c.available, c.client, frame);
        EXPECT_EQ(at, c.frameAt);
        const QRect framed(at, c.client.grownBy(frame));
        if (c.client.height() + 34 <= c.available.height() && c.client.width() + 8 <= c.available.width()) {
            EXPECT_EQ(framed.bottomRight(), c.available.bottomRight());
        }
    }
    const QSize start = WorldWindow::startSize({1366, 768});
    EXPECT_GT(WorldWindow::startPlace(QRect(0, 0, 1366, 768), start, WorldWindow::kFrameGuess).y(), 768 / 3)
        << "the top third of the screen is the simulator's";
}

} // namespace
} // namespace worlds
