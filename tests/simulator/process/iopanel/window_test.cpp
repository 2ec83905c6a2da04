// The I/O Interface window: made hidden, shown and hidden by the world
// commands, its close box, its mouse routing, and a screenshot.

#include "tests/support/waits.h"
#include "fakepaneltags.h"

#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"

#include "platform/gfx/surfaceview.h"
#include "simulator/process/iopanel/paneltags.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using paneltest::FakePanelTags;

TEST(IOPanelWindowTest, MadeHiddenShownByTheWorldCommandsAndClosedLikeTheRackItem)
{
    IOPanelState state;
    AnalogChannelSettings analog;
    FakePanelTags tags;
    IOPanel panel(state, analog, tags);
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
    AnalogChannelSettings analog;
    state.InputDevices1[0] = InputDevice::IONOPB;
    FakePanelTags tags;
    IOPanel panel(state, analog, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    host.showIOPanel(true);
    host.window().resize(IOPanelWindow::kWindowSize); // the panel's own size
    auto *view = host.window().findChild<platform::SurfaceView *>(QStringLiteral("picIO"));
    ASSERT_NE(view, nullptr);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_EQ(state.InputDevices1[0], InputDevice::IONOPBDN);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_EQ(state.InputDevices1[0], InputDevice::IONOPB);
    EXPECT_EQ(tags.writes, QStringList({"Local:1:I.Data.0=1", "Local:1:I.Data.0=0"}));
}

// The panel bound to the value engine, as the program runs it: a toggle
// switch latches on a press and keeps its input bit, picture and point LED
// through the release, offline and while the scan runs.
TEST(IOPanelWindowTest, AToggleSwitchStaysOnAfterTheButtonIsReleased)
{
    Simulator sim;
    ResetTagTables(sim.Tags);
    IOPanelState state; // every point a toggle switch, off
    AnalogChannelSettings analog;
    EnginePanelTags tags(sim);
    IOPanel panel(state, analog, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    host.showIOPanel(true);
    IOPanelWindow &w = host.window();
    w.resize(IOPanelWindow::kWindowSize); // the panel's own size
    auto *view = w.findChild<platform::SurfaceView *>(QStringLiteral("picIO"));
    ASSERT_NE(view, nullptr);
    const auto ledIsRed = [&](int point) {
        const QColor c = w.grab().toImage().pixelColor(36, 56 + 29 * point);
        return c.red() > 150 && c.green() < 100;
    };
    for (const bool scanning : {false, true}) {
        SCOPED_TRACE(scanning ? "scanning" : "offline");
        sim.ScanningIsOn = scanning;
        const int point = scanning ? 1 : 0;
        const QPoint at(15, 48 + 29 * point + 10);
        const QString bit = QStringLiteral("Local:1:I.Data.%1").arg(point);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(state.InputDevices1[std::size_t(point)], InputDevice::IONOTSDN);
        EXPECT_EQ(LookUpIBits(sim, bit), QStringLiteral("1"));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(state.InputDevices1[std::size_t(point)], InputDevice::IONOTSDN);
        EXPECT_EQ(LookUpIBits(sim, bit), QStringLiteral("1"));
        EXPECT_TRUE(ledIsRed(point));
    }
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/iopanel_toggle_on.png");
    EXPECT_TRUE(w.grab().save(path));

    // The next click switches it off, and it stays off.
    const QPoint first(15, 58);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(state.InputDevices1[0], InputDevice::IONOTS);
    EXPECT_EQ(LookUpIBits(sim, QStringLiteral("Local:1:I.Data.0")), QStringLiteral("0"));
    EXPECT_FALSE(ledIsRed(0));
}

// The panel first opens at its own size, 825 x 518, in the middle of the
// screen, and offers no minimise button; resized, its picture and controls
// scale with it and a click on a switch is the same switch's at every size.
TEST(IOPanelWindowTest, OpensAtItsOwnSizeCentredAndScalesWithItsSize)
{
    IOPanelState state;
    AnalogChannelSettings analog;
    state.InputDevices1[3] = InputDevice::IONOPB;
    FakePanelTags tags;
    IOPanel panel(state, analog, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    host.showIOPanel(true);
    IOPanelWindow &w = host.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect available = w.screen()->availableGeometry();
    EXPECT_EQ(w.size(), QSize(825, 518));
    EXPECT_DOUBLE_EQ(w.scale(), 1.0);
    EXPECT_EQ(w.pos(), IOPanelWindow::startPlace(available, w.size(), IOPanelWindow::kFrameGuess));
    EXPECT_TRUE(w.windowFlags() & Qt::CustomizeWindowHint) << "the desktop is told which buttons it has";
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    auto *view = w.findChild<platform::SurfaceView *>(QStringLiteral("picIO"));
    ASSERT_NE(view, nullptr);
    for (const QSize size : {QSize(825, 518), QSize(550, 345), QSize(1000, 518)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QCoreApplication::processEvents();
        const double scale = double(IOPanelWindow::kWindowSize.scaled(size, Qt::KeepAspectRatio).width()) / 825;
        EXPECT_DOUBLE_EQ(w.scale(), scale);
        const QPoint origin((size.width() - qRound(825 * scale)) / 2, (size.height() - qRound(518 * scale)) / 2);
        EXPECT_EQ(w.slider(3)->geometry().topLeft(), origin + QPoint(qRound(544 * scale), qRound(434 * scale)));
        // The press on point 3 of slot 1 at (10, 48 + 29 * 3 + 3) on the panel.
        const QPoint onPanel(10, 48 + 29 * 3 + 3);
        const QPoint at = (QPointF(onPanel) * scale).toPoint();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(state.InputDevices1[3], InputDevice::IONOPBDN);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(state.InputDevices1[3], InputDevice::IONOPB);
    }
    EXPECT_EQ(tags.writes.count(QStringLiteral("Local:1:I.Data.3=1")), 3);
}

// Its frame centred on the free area; on a screen too small for it, its
// caption and left edge stay on the screen.
TEST(IOPanelWindowTest, ItsStartPlaceCentresTheFrame)
{
    const QMargins frame = IOPanelWindow::kFrameGuess;
    const struct {
        QRect available;
        QPoint expected;
    } cases[] = {
        {QRect(0, 0, 1366, 768), QPoint((1366 - 837) / 2, (768 - 556) / 2)},
        {QRect(0, 24, 1920, 1056), QPoint((1920 - 837) / 2, 24 + (1056 - 556) / 2)},
        {QRect(0, 0, 800, 600), QPoint(0, (600 - 556) / 2)},
        {QRect(0, 0, 640, 480), QPoint(0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IOPanelWindow::startPlace(c.available, IOPanelWindow::kWindowSize, frame), c.expected)
            << c.available.width() << 'x' << c.available.height();
}

// Minimised by the desktop, the panel comes straight back (the desktop
// would take the simulator with it) and the status line says why.
TEST(IOPanelWindowTest, AMinimiseBringsThePanelBackAndSaysWhy)
{
    IOPanelState state;
    AnalogChannelSettings analog;
    FakePanelTags tags;
    IOPanel panel(state, analog, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    QStringList told;
    host.statusMessage = [&told](const QString &text) { told << text; };
    host.showIOPanel(true);
    IOPanelWindow &w = host.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(testsupport::waitUntil("the window tells the main window", [&] { return !told.isEmpty(); }));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("The I/O Interface is not minimised: the desktop would "
                                                       "minimise the simulator with it")))
        << told.first().toStdString();
}

TEST(IOPanelWindowTest, ThumbwheelArrowsStepTheDigitAndStopAtNineAndZero)
{
    IOPanelState state;
    AnalogChannelSettings analog;
    FakePanelTags tags;
    IOPanel panel(state, analog, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    IOPanelWindow &w = host.window();
    QScrollBar *units = w.VScroll1(0);
    EXPECT_EQ(w.txtDigit(0)->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.txtDigit(0)->isReadOnly());
    EXPECT_EQ(w.txtDigit(3)->geometry(), QRect(258, 97, 18, 32));
    EXPECT_EQ(units->geometry(), QRect(347, 95, 11, 30));

    // The upper arrow raises the digit; at 0 the lower arrow does nothing.
    units->triggerAction(QAbstractSlider::SliderSingleStepAdd); // lower arrow at 0
    EXPECT_TRUE(tags.writes.isEmpty());
    units->triggerAction(QAbstractSlider::SliderSingleStepSub); // upper arrow
    EXPECT_EQ(state.ThumbwheelDigits[0], 1);
    EXPECT_EQ(w.txtDigit(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(tags.writes.size(), 4);
    EXPECT_EQ(tags.writes.last(), QStringLiteral("Local:5:I.Data.0=1"));

    // Set to 9 by the panel (a loaded project): the control follows; the
    // upper arrow then does nothing.
    panel.setThumbwheel(0, 9);
    EXPECT_EQ(units->value(), 0); // the top end
    EXPECT_EQ(w.txtDigit(0)->text(), QStringLiteral("9"));
    tags.writes.clear();
    units->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(tags.writes.isEmpty());
    EXPECT_EQ(state.ThumbwheelDigits[0], 9);
}

TEST(IOPanelWindowTest, SlidersRunTheUpdateOnTheStudentsActionsOnly)
{
    IOPanelState state;
    AnalogChannelSettings analog;
    analog.Inputs.Ch.fill(AnalogChannel{0, 0, 10, 0, 10, 0, kVolts});
    FakePanelTags tags;
    IOPanel panel(state, analog, tags);
    QWidget owner;
    IOPanelHost host(panel, &owner);
    host.showIOPanel(true);
    IOPanelWindow &w = host.window();
    w.resize(IOPanelWindow::kWindowSize); // the panel's own size
    QSlider *first = w.slider(0);
    EXPECT_EQ(first->geometry(), QRect(544, 86, 130, 25));
    EXPECT_EQ(w.slider(3)->geometry(), QRect(544, 434, 130, 25));
    EXPECT_EQ(std::pair(first->minimum(), first->maximum()), std::pair(0, 100));
    EXPECT_EQ(std::pair(w.slider(1)->minimum(), w.slider(1)->maximum()), std::pair(0, 10));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_End);
    QTest::keyClick(first, Qt::Key_Home);
    QTest::keyClick(first, Qt::Key_PageUp);
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_EQ(tags.writes, QStringList({"Local:7:I.Ch0Data=10", "Local:7:I.Ch0Data=0", "Local:7:I.Ch0Data=0.5",
                                        "Local:7:I.Ch0Data=0.6"}));
    EXPECT_EQ(state.Sliders[0].Value, 6);

    // A position set by code moves the control and writes nothing; a range
    // fitted by the panel reaches the control.
    tags.writes.clear();
    panel.setSliderPosition(1, 7);
    EXPECT_EQ(w.slider(1)->value(), 7);
    analog.Inputs.Ch[1] = AnalogChannel{0, 200, 500, 0, 10, 0, kVolts};
    panel.SetSliderRanges();
    EXPECT_EQ(std::pair(w.slider(1)->minimum(), w.slider(1)->maximum()), std::pair(2000, 5000));
    EXPECT_EQ(w.slider(1)->value(), 2000);
    EXPECT_TRUE(tags.writes.isEmpty());
}

TEST(IOPanelWindowTest, Screenshot)
{
    IOPanelState state;
    AnalogChannelSettings analog;
    const InputDevice kinds[] = {InputDevice::IONOPB, InputDevice::IONCPB, InputDevice::IONOTS,
                                 InputDevice::IONOLS, InputDevice::IONCLS};
    for (int n = 0; n < 16; ++n) {
        state.InputDevices1[std::size_t(n)] = kinds[n % 5];
        state.InputDevices3[std::size_t(n)] = kinds[(n + 2) % 5];
        state.LEDColors[std::size_t(n + 1)] = LampColor(n % 3);
        state.LEDColors[std::size_t(n + 17)] = LampColor((n + 1) % 3);
    }
    const AnalogChannel inputs[4] = {{0, 0, 10, 0, 100, 0, kVolts},
                                     {1, 4, 20, 0, 100, 0, kAmps},
                                     {2, 0, 999.9f, 0, 999.9f, 0, kOhms},
                                     {0, 0, 200, 32, 212, 0, kDegreesF}};
    const AnalogChannel outputs[4] = {{0, 0, 10, 0, 100, 0, kDegreesF},
                                      {0, 0, 999.9f, 0, 100, 0, kOhms},
                                      {1, 4, 20, 0, 100, 0, kAmps},
                                      {1, -10, 10, -100, 100, 0, kVolts}};
    for (int c = 0; c < 4; ++c) {
        analog.Inputs.Ch[std::size_t(c)] = inputs[c];
        analog.Outputs.Ch[std::size_t(c)] = outputs[c];
    }
    FakePanelTags tags;
    IOPanel panel(state, analog, tags);
    // operate a few: every kind in its other state somewhere
    for (int n = 5; n < 10; ++n)
        panel.MouseDown(iopanel::kLeftButton, 10, 48 + 29 * n + 3);
    for (int n = 0; n < 5; ++n)
        panel.MouseDown(iopanel::kLeftButton, 130, 48 + 29 * n + 3);
    tags.setWord(QStringLiteral("Local:2:O.Data"), 0x0F3F);
    tags.setWord(QStringLiteral("Local:4:O.Data"), 0xF0FC);
    tags.setWord(QStringLiteral("Local:5:I.Data"), 0x1234);
    tags.setWord(QStringLiteral("Local:6:O.Data"), 0x2026);
    tags.bits[QStringLiteral("Local:8:O.Ch0Data")] = QStringLiteral("57.5");
    tags.bits[QStringLiteral("Local:8:O.Ch1Data")] = QStringLiteral("12.3");
    tags.bits[QStringLiteral("Local:8:O.Ch2Data")] = QStringLiteral("75");
    tags.bits[QStringLiteral("Local:8:O.Ch3Data")] = QStringLiteral("-42");
    panel.ScanOuts();
    for (int i = 0; i < 4; ++i)
        panel.setThumbwheel(i, 4 - i); // 1234, thousands to units
    panel.SetSliderRanges();
    const int positions[4] = {57, 120, 4321, 987};
    for (int c = 0; c < 4; ++c) {
        panel.setSliderPosition(c, positions[c]);
        panel.sliderScroll(c);
    }
    panel.DrawIOTypes();

    QWidget owner;
    IOPanelHost host(panel, &owner);
    host.showIOPanel(true);
    host.window().resize(IOPanelWindow::kWindowSize); // the panel's own size
    QCoreApplication::processEvents();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("iopanel.png"));
    const QPixmap shot = host.window().grab();
    ASSERT_TRUE(shot.save(path));
    // the device columns three times enlarged, to look at the small pictures
    ASSERT_TRUE(shot.copy(0, 40, 240, 300).scaled(720, 900).save(QDir::current().absoluteFilePath(QStringLiteral("iopanel_devices.png"))));
    // the BCD and analog side twice enlarged
    ASSERT_TRUE(shot.copy(240, 0, 585, 518).scaled(1170, 1036).save(QDir::current().absoluteFilePath(QStringLiteral("iopanel_analog.png"))));
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}

} // namespace
} // namespace varnholt
