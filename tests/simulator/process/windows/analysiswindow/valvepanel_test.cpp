// The valve panel "Zoroz500" over the simulator's words: shown, running
// against a pump output and valve position, its thumbwheel and buttons
// reaching the input words, and unloading letting go of the Off button.

#include "tests/support/waits.h"
#include "simulator/process/windows/analysiswindow/valvepanel.h"
#include "simulator/process/windows/analysiswindow/valvescene.h"

#include "simulator/state/simulator.h"

#include "platform/clock/virtualclock.h"

#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace varnholt;
using shared::WordId;

class ValvePanelFixture : public ::testing::Test {
protected:
    ValvePanelFixture()
    {
        sim.Words.setPrefix(prefix.prefix());
        sim.Words.OpenIOMaps();
        sim.ProjFilePath = folder.filePath(QStringLiteral("Lab1.V5X"));
    }
    platform::VirtualClock clock;
    testsupport::TestWordPrefix prefix;
    testsupport::TempFolder folder;
    Simulator sim;
    QWidget owner;
    ValvePanelHost host{sim, &owner};
};

TEST_F(ValvePanelFixture, TheRunningPanelDrivesTheWordsAndItsLog)
{
    sim.Words.writeInt(WordId::I1, 0x100);
    host.showValvePanel(true);
    ASSERT_NE(host.window(), nullptr);
    ValvePanelWindow &w = *host.window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zoroz500"));
    // It opens at the size the screen holds, in the screen's bottom-right
    // corner, clear of the simulator's controls at the top.
    const QRect available = w.screen()->availableGeometry();
    EXPECT_EQ(w.size(), ValvePanelWindow::startSize(available.size()));
    EXPECT_GE(w.y(), available.bottom() + 1 - w.height() - 40);
    // A fixed border: the window manager is told which buttons it has, a
    // close box and no maximise, and the size is the only one it takes.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w.minimumSize(), w.size());
    EXPECT_EQ(w.maximumSize(), w.size());
    w.setPanelSize(ValvePanelWindow::kClientSize);
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0x101);

    // Setpoint 1234 through the wheels (the upper arrow counts up).
    const int digits[4] = {4, 3, 2, 1}; // units first
    for (int i = 0; i < 4; ++i)
        w.VScroll1(i)->setValue(9 - digits[i]);
    EXPECT_EQ(sim.Words.readInt(WordId::I5), 4660);
    EXPECT_EQ(w.txtDigit(3)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.VScroll1(3)->geometry(), QRect(699, 242, 11, 30));
    EXPECT_EQ(w.txtDigit(0)->geometry(), QRect(758, 242, 18, 32));
    EXPECT_EQ(w.cmdOn()->geometry(), QRect(612, 154, 98, 36));
    EXPECT_DOUBLE_EQ(w.scale(), 1.0);

    w.cmdOn()->click();
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0x103);
    sim.Words.writeInt(WordId::O2, 1);
    sim.Words.writeFloat(WordId::O8, 7.5f);
    clock.advance(4000);
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0x101) << "the On pulse is over";
    EXPECT_EQ(host.model()->timeCount(), 40);
    EXPECT_FLOAT_EQ(sim.Words.readFloat(WordId::I7), host.model()->flow() * 100);
    EXPECT_EQ(host.model()->meter(), analysis::meterText(sim.Words.readFloat(WordId::I7)));
    QFile log(folder.filePath(QStringLiteral("Lab1.014")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("\r\n"), 40);
    EXPECT_TRUE(w.grab().save(QDir::current().filePath(QStringLiteral("valve-panel-running.png"))));

    // Pump off: the still picture.
    sim.Words.writeInt(WordId::O2, 0);
    clock.advance(100);
    EXPECT_EQ(host.model()->frame(), analysis::ValveFrame::Still);
    EXPECT_TRUE(w.grab().save(QDir::current().filePath(QStringLiteral("valve-panel-still.png"))));

    host.unloadValvePanel();
    EXPECT_FALSE(host.loaded());
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0x100);
    const float i7 = sim.Words.readFloat(WordId::I7);
    sim.Words.writeInt(WordId::O2, 1);
    clock.advance(1000);
    EXPECT_EQ(sim.Words.readFloat(WordId::I7), i7) << "an unloaded panel writes nothing";
}

// The upper arrow of a thumbwheel, clicked as the student clicks it.
void clickUp(QScrollBar &wheel)
{
    QStyleOptionSlider option;
    option.initFrom(&wheel);
    option.orientation = wheel.orientation();
    option.minimum = wheel.minimum();
    option.maximum = wheel.maximum();
    option.sliderPosition = wheel.sliderPosition();
    option.sliderValue = wheel.value();
    option.singleStep = wheel.singleStep();
    option.pageStep = wheel.pageStep();
    option.upsideDown = wheel.invertedAppearance();
    const QRect arrow =
        wheel.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &wheel);
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, arrow.center());
}

// Switched off from I/O Worlds (or another world started), the panel is
// hidden and stays loaded: shown again it is the same panel, with the
// student's setpoint on the thumbwheel and in the ladder's word, and the
// flow it had. While hidden, its setting is not the ladder's. Unloaded as
// the worlds close, the next panel starts from 0000 and the word says the
// same.
TEST_F(ValvePanelFixture, AHiddenPanelComesBackWithItsSetpointAndAnUnloadedOneFromRest)
{
    host.showValvePanel(true);
    ValvePanelWindow *w = host.window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->setPanelSize(ValvePanelWindow::kClientSize);
    clickUp(*w->VScroll1(0));
    clickUp(*w->VScroll1(0));
    ASSERT_EQ(w->txtDigit(0)->text(), QStringLiteral("2"));
    ASSERT_EQ(sim.Words.readInt(WordId::I5), 2);
    sim.Words.writeInt(WordId::O2, 1);
    sim.Words.writeFloat(WordId::O8, 10);
    clock.advance(500);
    const float flow = host.model()->flow();
    ASSERT_GT(flow, 0.0f);

    host.showValvePanel(false);
    ASSERT_TRUE(host.loaded()) << "switching the valve world off unloaded its panel";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(sim.Words.readInt(WordId::I5), 0) << "the hidden panel's setpoint is still the ladder's";
    EXPECT_EQ(sim.Words.readInt(WordId::I1) & 1, 0);

    host.showValvePanel(true);
    ASSERT_EQ(host.window(), w) << "a new panel came instead of the hidden one";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtDigit(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->VScroll1(0)->value(), 9 - 2);
    EXPECT_EQ(sim.Words.readInt(WordId::I5), 2) << "the panel shows 0002, the ladder reads another setpoint";
    EXPECT_EQ(sim.Words.readInt(WordId::I1) & 1, 1);
    EXPECT_EQ(host.model()->flow(), flow);
    clickUp(*w->VScroll1(1));
    EXPECT_EQ(sim.Words.readInt(WordId::I5), 0x12);

    // A world started while the panel is not loaded leaves it unloaded.
    host.unloadValvePanel();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.showValvePanel(false);
    EXPECT_FALSE(host.loaded());
    EXPECT_EQ(sim.Words.readInt(WordId::I5), 0) << "the unloaded panel's setpoint stayed in the ladder's word";

    // The project opened again: a panel at rest, over a word at rest.
    host.showValvePanel(true);
    ASSERT_NE(host.window(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(host.window()->txtDigit(i)->text(), QStringLiteral("0"));
    EXPECT_EQ(sim.Words.readInt(WordId::I5), 0) << "the new panel shows 0000, the ladder reads another setpoint";
    EXPECT_EQ(host.model()->flow(), 0.0f);
}

// The close box unloads the panel, letting go of the Off button, and
// changes nothing else: the valve world stays selected.
TEST_F(ValvePanelFixture, TheCloseBoxUnloadsAndANewPanelStartsFromRest)
{
    sim.Words.writeInt(WordId::ZZ, 16384);
    host.showValvePanel(true);
    sim.Words.writeInt(WordId::O2, 1);
    sim.Words.writeFloat(WordId::O8, 10);
    clock.advance(500);
    ASSERT_GT(host.model()->flow(), 0.0f);
    host.window()->close();
    EXPECT_FALSE(host.loaded());
    EXPECT_EQ(sim.Words.readInt(WordId::I1) & 1, 0);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 16384) << "the valve world is still the one selected";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.showValvePanel(true);
    EXPECT_EQ(host.model()->flow(), 0.0f);
    EXPECT_EQ(sim.Words.readInt(WordId::I1) & 1, 1);
}

// The scene's own size on every screen that holds it with the desktop's
// frame; a smaller screen gets the largest panel it holds, in the scene's
// shape, so that no part of the fixed panel lies past the screen's edge.
TEST(ValvePanelSize, TheScenesOwnSizeWhereTheScreenHoldsIt)
{
    const QSize scene = ValvePanelWindow::kClientSize;
    const QMargins frame = ValvePanelWindow::kFrame;
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080), scene.grownBy(frame)})
        EXPECT_EQ(ValvePanelWindow::startSize(screen), scene) << screen.width() << " x " << screen.height();
    for (const QSize screen : {QSize(1024, 600), QSize(800, 600), QSize(1366, 640)}) {
        const QSize size = ValvePanelWindow::startSize(screen);
        EXPECT_LE(size.width() + frame.left() + frame.right(), screen.width());
        EXPECT_LE(size.height() + frame.top() + frame.bottom(), screen.height());
        EXPECT_NEAR(double(size.width()) / size.height(), double(scene.width()) / scene.height(), 0.01);
        EXPECT_TRUE(size.width() + frame.left() + frame.right() == screen.width()
                    || size.height() + frame.top() + frame.bottom() == screen.height())
            << "the panel could be larger on " << screen.width() << " x " << screen.height();
    }
}

// One frame of the water a 100 ms update, three to a cycle: the picture
// stands between two updates and is the first frame's again after three.
TEST_F(ValvePanelFixture, TheWaterShowsOneFrameAnUpdate)
{
    host.showValvePanel(true);
    ValvePanelWindow &w = *host.window();
    w.setPanelSize(ValvePanelWindow::kClientSize);
    sim.Words.writeInt(WordId::O2, 1);
    // The valve shut: the pump runs, the water moves, the meter stays 0000.
    sim.Words.writeFloat(WordId::O8, 0);
    clock.advance(100);
    ASSERT_EQ(host.model()->meter(), QStringLiteral("0000"));
    const QImage atUpdate = w.grab().toImage();
    const analysis::ValveFrame frame = host.model()->frame();
    ASSERT_NE(frame, analysis::ValveFrame::Still);
    clock.advance(50); // half an update
    QApplication::processEvents();
    EXPECT_EQ(w.grab().toImage(), atUpdate) << "the water moved between two updates";
    clock.advance(50);
    const QImage next = w.grab().toImage();
    EXPECT_NE(next, atUpdate) << "the update showed no new frame";
    clock.advance(100);
    EXPECT_NE(w.grab().toImage(), next);
    clock.advance(100);
    EXPECT_EQ(host.model()->frame(), frame);
    EXPECT_EQ(w.grab().toImage(), atUpdate) << "three frames are not one cycle";
}

// Minimised by the desktop, the panel comes straight back (the desktop
// would take the simulator with it), the world still running, and the
// status line says why.
TEST_F(ValvePanelFixture, AMinimiseBringsThePanelBackAndSaysWhy)
{
    QStringList told;
    host.statusMessage = [&told](const QString &text) { told << text; };
    host.showValvePanel(true);
    ValvePanelWindow &w = *host.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(testsupport::waitUntil("the panel tells the main window", [&] { return !told.isEmpty(); }));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(host.loaded());
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("The valve world is not minimised")))
        << told.first().toStdString();
}

TEST_F(ValvePanelFixture, WithoutAProjectThereIsNoLog)
{
    sim.ProjFilePath.clear();
    host.showValvePanel(true);
    sim.Words.writeInt(WordId::O2, 1);
    sim.Words.writeFloat(WordId::O8, 10);
    clock.advance(300);
    EXPECT_EQ(host.model()->timeCount(), 3);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(ValveScene, DigitsAndFramesAtThePanelsSize)
{
    EXPECT_EQ(valveScene(analysis::ValveFrame::Still).size(), kValveSceneSize);
    EXPECT_NE(valveScene(analysis::ValveFrame::A), valveScene(analysis::ValveFrame::B));
    EXPECT_NE(valveScene(analysis::ValveFrame::B), valveScene(analysis::ValveFrame::C));
    EXPECT_EQ(lcdDigit(8).size(), kLcdDigitSize);
    EXPECT_NE(lcdDigit(1), lcdDigit(7));
    EXPECT_TRUE(valveScene(analysis::ValveFrame::Still).save(QDir::current().filePath(QStringLiteral("valve-scene-still.png"))));
}

} // namespace
