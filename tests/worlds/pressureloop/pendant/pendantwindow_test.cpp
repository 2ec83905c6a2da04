#include "worlds/pressureloop/pendant/pressurelooppendant.h"

#include "worlds/common/ui/pendantpaint.h"

#include "tests/worlds/pendanttest.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

namespace worlds::pressureloop {
namespace {

using shared::WordId;

class PressureLoopWindowTest : public testsupport::PendantTest {
protected:
    PressureLoopWindowTest()
    {
        m_sim.setInt(WordId::ZZ, 0x2000);
        m_world = std::make_unique<PressureLoopWorld>(m_dir.path(), m_prefix.prefix());
        m_pendant = new PressureLoopPendant(*m_world, m_click);
        showInWindow(m_world->shell(), m_world->camera(), m_pendant, [this] { m_world->panelsCreated(); });
    }

    void wheel(QWidget *w, int delta)
    {
        QWheelEvent event(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }

    std::unique_ptr<PressureLoopWorld> m_world;
    PressureLoopPendant *m_pendant = nullptr; // owned by the window
};

TEST_F(PressureLoopWindowTest, PanelsSitInTheCornersAndAResizeLetsAHeldStartGo)
{
    ASSERT_TRUE(m_pendant->isVisible());
    EXPECT_EQ(m_pendant->geometry(), QRect(0, 600 - 272, 404, 272));
    EXPECT_EQ(m_window->cameraWidget().geometry(), QRect(800 - 120, 600 - 165, 121, 166));
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);

    click(m_pendant, {290, 190}); // START
    m_clock.advance(800);
    ASSERT_EQ(m_sim.getInt(WordId::I1), 3);
    m_sim.setFloat(WordId::I7, 42.0f);
    m_window->resize(1000, 700);
    EXPECT_EQ(m_pendant->geometry(), QRect(0, 700 - 272, 404, 272));
    EXPECT_EQ(m_window->cameraWidget().geometry(), QRect(1000 - 120, 700 - 165, 121, 166));
    EXPECT_EQ(m_sim.getInt(WordId::I1), 3);
    m_window->resize(1000, 650); // a width alone moves no panel; the start inputs come all the same
    m_clock.advance(200 - 1); // a world's panels delay
    EXPECT_EQ(m_sim.getInt(WordId::I1), 3);
    m_sim.setFloat(WordId::I7, 42.0f);
    m_clock.advance(1);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);
    EXPECT_EQ(m_pendant->geometry(), QRect(0, 650 - 272, 404, 272));
}

TEST_F(PressureLoopWindowTest, TheDisplaysShowTheWholePartOfTheirValuesInsideTheirBlanks)
{
    struct Case {
        float pressure;
        float shown;
    };
    const Case cases[] = {{199.61f, 199.0f}, {200.0f, 200.0f}, {124.9f, 124.0f}, {99.99f, 99.0f}, {9.99f, 9.0f}};
    for (const Case &c : cases) {
        m_world->model().Pressure = c.pressure;
        const QImage face = m_pendant->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(face.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            paintDisplay(p, 73, 81, c.shown);
        }
        // The blank and every digit in it, and nothing of the readout beside it.
        EXPECT_TRUE(face.copy(73, 81, kDisplayWidth, kDisplayHeight) == expected.copy(73, 81, kDisplayWidth, kDisplayHeight))
            << c.pressure;
        int lit = 0;
        for (int y = 81; y < 81 + kDisplayHeight; ++y)
            for (int x = 73 + kDisplayWidth; x < 73 + 62; ++x)
                lit += QColor(face.pixel(x, y)).red() > 150 && QColor(face.pixel(x, y)).green() < 120 ? 1 : 0;
        EXPECT_EQ(lit, 0) << c.pressure;
    }
}

TEST_F(PressureLoopWindowTest, HoldingFlowDownRepeatsUntilReleased)
{
    const QPoint flowDown(50, 140);
    QTest::mousePress(m_pendant, Qt::LeftButton, Qt::NoModifier, flowDown);
    EXPECT_EQ(m_world->model().FlowSetting, 49.0f);
    m_clock.advance(500);
    EXPECT_EQ(m_world->model().FlowSetting, 44.0f);
    QTest::mouseRelease(m_pendant, Qt::LeftButton, Qt::NoModifier, flowDown);
    m_clock.advance(2000);
    EXPECT_EQ(m_world->model().FlowSetting, 44.0f);
    // A click between the controls does nothing.
    click(m_pendant, {50, 119});
    click(m_pendant, {300, 212});
    EXPECT_EQ(m_world->model().FlowSetting, 44.0f);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);
}

TEST_F(PressureLoopWindowTest, PushAndViewButtonsClickWhileArrowsGapsAndTheKnobAreSilent)
{
    CameraControlWidget &cam = m_window->cameraWidget();
    struct Case {
        const char *what;
        QWidget *on;
        QPoint at;
        int clicks;
    };
    const Case cases[] = {
        {"START", m_pendant, {290, 190}, 1},
        {"STOP", m_pendant, {300, 240}, 1},
        {"% FLOW up", m_pendant, {50, 125}, 0},
        {"SPAN down", m_pendant, {240, 150}, 0},
        {"left of START", m_pendant, {283, 190}, 0},
        {"between START and STOP", m_pendant, {300, 212}, 0},
        {"between the arrows", m_pendant, {50, 119}, 0},
        {"the knob", &cam, {m_world->camera().state().slider + 3, 130}, 0},
        {"the track beside the knob", &cam, {100, 140}, 0},
        {"beside the view buttons", &cam, {10, 110}, 0},
        {"top view", &cam, {60, 20}, 1},
        {"centre view", &cam, {60, 60}, 1},
        {"right view", &cam, {100, 60}, 1},
    };
    for (const Case &c : cases) {
        m_clicks.clear();
        click(c.on, c.at);
        EXPECT_EQ(m_clicks.count(), c.clicks) << c.what;
    }
}

TEST_F(PressureLoopWindowTest, StopHoldsTheContactOpenForThreeSeconds)
{
    click(m_pendant, {290, 230});
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
    m_clock.advance(3000);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);
}

TEST_F(PressureLoopWindowTest, CameraButtonsWheelAndDrag)
{
    CameraControlWidget &cam = m_window->cameraWidget();
    click(&cam, {60, 20}); // top
    EXPECT_EQ(m_world->camera().state().view, 't');
    EXPECT_EQ(m_world->camera().state().eye, (Vec3{40, -100, 550}));
    click(&cam, {60, 60}); // centre
    EXPECT_EQ(m_world->camera().state().view, 'c');
    click(&cam, {20, 60}); // left
    EXPECT_EQ(m_world->camera().state().view, 'l');
    click(&cam, {100, 60}); // right
    EXPECT_EQ(m_world->camera().state().view, 'r');
    click(&cam, {60, 100}); // bottom
    EXPECT_EQ(m_world->camera().state().view, 'b');
    click(&cam, {10, 110}); // beside every button
    EXPECT_EQ(m_world->camera().state().view, 'b');

    wheel(&cam, 120);
    EXPECT_EQ(m_world->camera().state().slider, 58);
    wheel(m_window.get(), -120); // the wheel over the world turns the knob too
    EXPECT_EQ(m_world->camera().state().slider, 57);

    QTest::mousePress(&cam, Qt::LeftButton, Qt::NoModifier, {60, 130});
    QTest::mouseMove(&cam, {70, 130});
    EXPECT_EQ(m_world->camera().state().slider, 67);
    QTest::mouseMove(&cam, {40, 160}); // off the track
    EXPECT_EQ(m_world->camera().state().slider, 67);
    QTest::mouseRelease(&cam, Qt::LeftButton, Qt::NoModifier, {40, 160});
    EXPECT_EQ(m_world->camera().state().slider, 67);
    EXPECT_FALSE(m_world->camera().state().dragging);
    EXPECT_EQ(m_world->camera().state().eye.z, 10 * 67 - 630);
}

TEST_F(PressureLoopWindowTest, ClosingTheWindowTellsTheSimulatorAndZeroesTheInputs)
{
    click(m_pendant, {290, 190});
    ASSERT_EQ(m_sim.getInt(WordId::I1), 3);
    m_window->close();
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 9999);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
    EXPECT_TRUE(m_world->shell().hasEnded());
}

TEST_F(PressureLoopWindowTest, Screenshots)
{
    m_sim.setInt(WordId::O2, 0x5);
    m_sim.setFloat(WordId::O8, 20.0f);
    m_clock.advance(3000);
    ASSERT_GT(m_world->model().Pressure, 10.0f);
    EXPECT_TRUE(m_window->grab().save(shot("pressureloop-world.png")));
    EXPECT_TRUE(m_pendant->grab().scaled(808, 544).save(shot("pressureloop-pendant.png")));
    EXPECT_TRUE(m_window->cameraWidget().grab().scaled(242, 332).save(shot("world-camera-control.png")));
}

} // namespace
} // namespace worlds::pressureloop
