// The I/O Interface window: made hidden, shown and hidden by the world
// commands, its close box, its mouse routing, and a screenshot.

#include "fakepaneltags.h"

#include "simulator/iopanelwindow/iopanelwindow.h"

#include "platform/gfx/surfaceview.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using paneltest::FakePanelTags;

// The host makes its window only when window() is first called, so windowMade() has to be asked
// before that call. Showing and hiding go through the host and must keep two flags in step: the
// widget's isVisible() and the panel's own visible().
TEST(IOPanelWindowTest, MadeHiddenShownByTheWorldCommandsAndClosedLikeTheRackItem)
{
    IOPanelState state;
    FakePanelTags tags;
    IOPanel panel(state, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    EXPECT_FALSE(host.windowMade());

    IOPanelWindow &w = host.window();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("I/O Interface"));
    EXPECT_EQ(w.size(), QSize(825, 518));
    EXPECT_EQ(w.parentWidget(), &owner);

    host.showIOPanel(true);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(panel.visible());
    host.showIOPanel(false);
    EXPECT_FALSE(panel.visible());

    int switchedOff = 0;
    // Closing the window calls this handler, and the handler hides the panel itself through
    // showIOPanel(false). The count of exactly one also proves that hiding from inside the handler
    // does not call it a second time.
    host.closeBox = [&] {
        ++switchedOff;
        host.showIOPanel(false);
    };
    host.showIOPanel(true);
    w.close();
    EXPECT_EQ(switchedOff, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(panel.visible());
}

TEST(IOPanelWindowTest, MousePressesAndReleasesReachThePanel)
{
    IOPanelState state;
    // The panel works on this same state object, so a press shows up here directly and the checks
    // below need no getter.
    state.InputDevices1[0] = InputDevice::IONOPB;
    FakePanelTags tags;
    IOPanel panel(state, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    host.showIOPanel(true);
    auto *view = host.window().findChild<platform::SurfaceView *>(QStringLiteral("picIO"));
    ASSERT_NE(view, nullptr);
    // The event goes to the viewport, the child widget in which a Qt scrolling view receives its
    // mouse input, at a point in the first device row.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_EQ(state.InputDevices1[0], InputDevice::IONOPBDN);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_EQ(state.InputDevices1[0], InputDevice::IONOPB);
    // Comparing the whole list fixes the order, 1 on press and 0 on release, and rules out any
    // extra write.
    EXPECT_EQ(tags.writes, QStringList({"Local:1:I.Data.0=1", "Local:1:I.Data.0=0"}));
}

TEST(IOPanelWindowTest, Screenshot)
{
    IOPanelState state;
    const InputDevice kinds[] = {InputDevice::IONOPB, InputDevice::IONCPB, InputDevice::IONOTS,
                                 InputDevice::IONOLS, InputDevice::IONCLS};
    for (int n = 0; n < 16; ++n) {
        state.InputDevices1[std::size_t(n)] = kinds[n % 5];
        state.InputDevices3[std::size_t(n)] = kinds[(n + 2) % 5];
        // Lamp colours are filled from index 1, so this loop sets 1 to 16 here and 17 to 32 below,
        // and leaves index 0 alone.
        state.LEDColors[std::size_t(n + 1)] = LampColor(n % 3);
        state.LEDColors[std::size_t(n + 17)] = LampColor((n + 1) % 3);
    }
    FakePanelTags tags;
    IOPanel panel(state, tags);
    // operate a few: every kind in its other state somewhere
    for (int n = 5; n < 10; ++n)
        panel.MouseDown(iopanel::kLeftButton, 10, 48 + 29 * n + 3);
    // Rows 0 to 4 of this column hold kinds 2, 3, 4, 0 and 1, so five presses meet each kind once.
    // No release follows, which leaves the push buttons down for the picture.
    for (int n = 0; n < 5; ++n)
        panel.MouseDown(iopanel::kLeftButton, 130, 48 + 29 * n + 3);
    tags.setWord(QStringLiteral("Local:2:O.Data"), 0x0F3F);
    tags.setWord(QStringLiteral("Local:4:O.Data"), 0xF0FC);
    tags.setWord(QStringLiteral("Local:5:I.Data"), 0x1234);
    tags.setWord(QStringLiteral("Local:6:O.Data"), 0x2026);
    // The words set above reach the picture only through this call, so it has to come after them
    // and before the grab.
    panel.ScanOuts();

    QWidget owner;
    IOPanelHost host(panel, &owner);
    host.showIOPanel(true);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("iopanel.png"));
    const QPixmap shot = host.window().grab();
    // Only the saving is checked, not the picture itself. The file lands in the current directory
    // and replaces one from an earlier run.
    ASSERT_TRUE(shot.save(path));
    // the device columns three times enlarged, to look at the small pictures
    ASSERT_TRUE(shot.copy(0, 40, 240, 300).scaled(720, 900).save(QDir::current().absoluteFilePath(QStringLiteral("iopanel_devices.png"))));
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}

} // namespace
} // namespace varnholt
