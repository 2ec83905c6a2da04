#include "simulator/ladder/search/elementplacement.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;

namespace {

// 447 px from the screen's left; the top from the ladder pane's top, a
// caption, a menu bar and 120 px; the main window's own position plays no
// part. Kept inside the screen.
TEST(AddLadderElementPlacement, FromTheScreenEdgesAndInsideTheScreen)
{
    const QSize dialog(392, 419);
    const QRect screen(0, 0, 1920, 1040);
    const QRect second(1920, 0, 1280, 1024);
    const QRect small(0, 0, 800, 600);
    struct Case {
        const char *what;
        AddLadderElementPlace place;
        QRect screen;
        QPoint expected;
    };
    const Case cases[] = {
        {"ladder pane under the toolbars", {60, 23, 20}, screen, QPoint(447, 223)},
        {"ladder pane at the top", {0, 23, 20}, screen, QPoint(447, 163)},
        {"on the second screen", {60, 23, 20}, second, QPoint(1920 + 447, 223)},
        {"small screen: right and bottom edges", {200, 23, 20}, small, QPoint(800 - 392, 600 - 419)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeAddLadderElement(c.place, dialog, c.screen), c.expected) << c.what;
}

PopupPlacementInput ladder()
{
    PopupPlacementInput in;
    in.X0 = 100;
    in.Y0 = 200;
    in.D = 40;
    in.ladHoldLeft = 220;
    in.ladHoldTop = 30;
    in.hScrollValue = 0;
    in.vScrollValue = 0;
    in.hScrollTop = 700;
    in.vScrollWidth = 17;
    in.windowTopLeft = QPoint(0, 0);
    in.windowWidth = 1280;
    in.frameWidth = 4;
    in.maximised = false;
    in.screenWidth = 1920;
    in.captionHeight = 23;
    in.menuHeight = 20;
    in.popup = QSize(386, 254);
    return in;
}

TEST(AddLadderElementPopupPlacement, UnderTheElementClampedRightAndFlippedUp)
{
    struct Case {
        const char *what;
        std::function<void(PopupPlacementInput &)> change;
        QPoint expected;
    };
    const Case cases[] = {
        // x = 100 + 220 - 0 - 2; y = 200 + 40 - 0 - 13 = 227, on screen + 30 + 23 + 20.
        {"plain", [](PopupPlacementInput &) {}, QPoint(318, 300)},
        {"scrolled", [](PopupPlacementInput &in) { in.hScrollValue = 50; in.vScrollValue = 100; },
         QPoint(268, 200)},
        {"moved main window", [](PopupPlacementInput &in) { in.windowTopLeft = QPoint(300, 150); },
         QPoint(618, 450)},
        // Limit 1280 - 8 - 17 = 1255; the pop-up's right edge lies on it.
        {"right edge clamp", [](PopupPlacementInput &in) { in.X0 = 1000; }, QPoint(1255 - 386, 300)},
        // Maximised: the limit is the screen width 1920 - 17.
        {"maximised, no clamp", [](PopupPlacementInput &in) { in.X0 = 1000; in.maximised = true; },
         QPoint(1218, 300)},
        {"maximised, right edge clamp", [](PopupPlacementInput &in) { in.X0 = 1700; in.maximised = true; },
         QPoint(1903 - 386, 300)},
        // y = 600 + 40 - 13 = 627, 627 + 254 > 700: y = 600 - 17 - 254 = 329.
        {"near the bottom: opens upwards", [](PopupPlacementInput &in) { in.Y0 = 600; }, QPoint(318, 402)},
        // 433 + 254 = 687 still fits above the horizontal scroll bar.
        {"just fits below", [](PopupPlacementInput &in) { in.Y0 = 406; }, QPoint(318, 506)},
    };
    for (const Case &c : cases) {
        PopupPlacementInput in = ladder();
        c.change(in);
        EXPECT_EQ(placeAddLadderElementPopup(in), c.expected) << c.what;
    }
}

} // namespace
