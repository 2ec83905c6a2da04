#include "worlds/compressorpair/pendant/compressorpairpendant.h"

#include "tests/worlds/pendanttest.h"
#include "worlds/common/ui/pendantpaint.h"
#include "worlds/compressorpair/model/pendantlayout.h"

#include <QPainter>

#include <QMouseEvent>
#include <QWheelEvent>

namespace worlds::compressorpair {
namespace {

using shared::WordId;

class CompressorPairWindowTest : public testsupport::PendantTest {
protected:
    CompressorPairWindowTest()
    {
        m_sim.setInt(WordId::ZZ, 0x8);
        m_world = std::make_unique<CompressorPairWorld>(m_dir.path(), m_prefix.prefix());
        m_pendant = new CompressorPairPendant(*m_world, m_click);
        showInWindow(m_world->shell(), m_world->camera(), m_pendant);
    }

    std::int32_t i1() { return m_sim.getInt(WordId::I1); }

    std::unique_ptr<CompressorPairWorld> m_world;
    CompressorPairPendant *m_pendant = nullptr; // owned by the window
};

TEST_F(CompressorPairWindowTest, PanelsSitInTheCornersAndAResizeWritesNothing)
{
    ASSERT_TRUE(m_pendant->isVisible());
    EXPECT_EQ(m_pendant->geometry(), QRect(0, 600 - 305, 506, 305));
    EXPECT_EQ(m_window->cameraWidget().geometry(), QRect(800 - 120, 600 - 165, 121, 166));
    click(m_pendant, {300, 230}); // selector B
    m_sim.setFloat(WordId::I7, 42.0f);
    m_window->resize(1000, 700);
    EXPECT_EQ(m_pendant->geometry(), QRect(0, 700 - 305, 506, 305));
    EXPECT_EQ(i1(), 33);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 42.0f);
}

TEST_F(CompressorPairWindowTest, EachAreaActsAndOnlyButtonsAndTheSelectorClick)
{
    struct Case {
        const char *what;
        QPoint at;
        int clicks;
        std::int32_t i1;
        float flow, pe1Min, pe1Span, pe2Min, pe2Span;
    };
    // Each row starts from the start values: flow 40, both switches at 115 and 10.
    const Case cases[] = {
        {"% FLOW up", {18, 125}, 0, 0x11, 41, 115, 10, 115, 10},
        {"% FLOW down", {41, 159}, 0, 0x11, 39, 115, 10, 115, 10},
        {"PE 1 MIN PSI up", {179, 96}, 0, 0x11, 40, 116, 10, 115, 10},
        {"PE 1 MIN PSI down", {202, 97}, 0, 0x11, 40, 114, 10, 115, 10},
        {"PE 1 SPAN up", {190, 141}, 0, 0x11, 40, 115, 11, 115, 10},
        {"PE 1 SPAN down", {190, 142}, 0, 0x11, 40, 115, 9, 115, 10},
        {"PE 2 MIN PSI up", {340, 75}, 0, 0x11, 40, 115, 10, 116, 10},
        {"PE 2 MIN PSI down", {363, 114}, 0, 0x11, 40, 115, 10, 114, 10},
        {"PE 2 SPAN up", {350, 125}, 0, 0x11, 40, 115, 10, 115, 11},
        {"PE 2 SPAN down", {350, 159}, 0, 0x11, 40, 115, 10, 115, 9},
        {"START", {391, 194}, 1, 0x13, 40, 115, 10, 115, 10},
        {"STOP", {425, 263}, 1, 0x10, 40, 115, 10, 115, 10},
        {"selector A", {265, 178}, 1, 0x11, 40, 115, 10, 115, 10},
        {"selector B", {365, 245}, 1, 0x21, 40, 115, 10, 115, 10},
        {"selector C", {300, 279}, 1, 0x41, 40, 115, 10, 115, 10},
        // The gaps: between and beside the controls nothing happens.
        {"above % FLOW", {30, 124}, 0, 0x11, 40, 115, 10, 115, 10},
        {"left of % FLOW", {17, 130}, 0, 0x11, 40, 115, 10, 115, 10},
        {"between the PE 1 arrow pairs", {190, 120}, 0, 0x11, 40, 115, 10, 115, 10},
        {"right of the PE 1 arrows", {203, 100}, 0, 0x11, 40, 115, 10, 115, 10},
        {"between START and STOP", {400, 228}, 0, 0x11, 40, 115, 10, 115, 10},
        {"left of START", {390, 200}, 0, 0x11, 40, 115, 10, 115, 10},
        {"above the selector", {300, 177}, 0, 0x11, 40, 115, 10, 115, 10},
        {"below the selector", {300, 280}, 0, 0x11, 40, 115, 10, 115, 10},
        {"the LCD", {200, 230}, 0, 0x11, 40, 115, 10, 115, 10},
        {"a lamp", {60, 190}, 0, 0x11, 40, 115, 10, 115, 10},
    };
    for (const Case &c : cases) {
        m_world->model() = CompressorPairModel{};
        m_world->words().writeInt(WordId::I1, kStartInputs);
        m_clicks.clear();
        click(m_pendant, c.at);
        const CompressorPairModel &m = m_world->model();
        EXPECT_EQ(m_clicks.count(), c.clicks) << c.what;
        EXPECT_EQ(i1(), c.i1) << c.what;
        EXPECT_EQ(m.FlowSetting, c.flow) << c.what;
        EXPECT_EQ(m.PE1Min, c.pe1Min) << c.what;
        EXPECT_EQ(m.PE1Span, c.pe1Span) << c.what;
        EXPECT_EQ(m.PE2Min, c.pe2Min) << c.what;
        EXPECT_EQ(m.PE2Span, c.pe2Span) << c.what;
        m_clock.advance(3000); // any hold runs out
    }
}

TEST_F(CompressorPairWindowTest, HoldingFlowUpRepeatsUntilReleasedOrMoved)
{
    const QPoint flowUp(30, 130);
    QTest::mousePress(m_pendant, Qt::LeftButton, Qt::NoModifier, flowUp);
    EXPECT_EQ(m_world->model().FlowSetting, 41.0f);
    m_clock.advance(500);
    EXPECT_EQ(m_world->model().FlowSetting, 46.0f);
    m_clock.advance(500);
    EXPECT_EQ(m_world->model().FlowSetting, 51.0f);
    QTest::mouseRelease(m_pendant, Qt::LeftButton, Qt::NoModifier, flowUp);
    m_clock.advance(2000);
    EXPECT_EQ(m_world->model().FlowSetting, 51.0f);
    QTest::mousePress(m_pendant, Qt::LeftButton, Qt::NoModifier, flowUp);
    QMouseEvent move(QEvent::MouseMove, QPointF(31, 130), m_pendant->mapToGlobal(QPointF(31, 130)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pendant, &move);
    m_clock.advance(2000);
    EXPECT_EQ(m_world->model().FlowSetting, 52.0f);
    QTest::mouseRelease(m_pendant, Qt::LeftButton, Qt::NoModifier, {31, 130});
}

TEST_F(CompressorPairWindowTest, TheCameraStartsFromBelowAndItsSliderMovesTheTopAndCentreViews)
{
    EXPECT_EQ(m_world->camera().state().view, 'b');
    CameraControlWidget &cam = m_window->cameraWidget();
    click(&cam, {60, 20}); // top
    EXPECT_EQ(m_world->camera().state().eye, (Vec3{40, -100, 550}));
    EXPECT_EQ(m_world->camera().state().slider, 57);
    click(&cam, {27, 140}); // the track's left end
    EXPECT_EQ(m_world->camera().state().eye.z, 850.0f);
    click(&cam, {96, 140}); // past the right end: the knob stops at 86
    EXPECT_EQ(m_world->camera().state().eye.z, 260.0f);
    click(&cam, {60, 60}); // centre
    EXPECT_EQ(m_world->camera().state().eye.y, 120.0f);
    QWheelEvent up(QPointF(10, 10), cam.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&cam, &up);
    QWheelEvent down(QPointF(10, 10), cam.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&cam, &down);
    EXPECT_EQ(m_world->camera().state().slider, 57);
    EXPECT_EQ(m_world->camera().state().eye.y, 100.0f);
}

TEST_F(CompressorPairWindowTest, ClosingTheWindowTellsTheSimulatorAndZeroesTheInputs)
{
    click(m_pendant, {400, 200});
    ASSERT_EQ(i1(), 0x13);
    m_window->close();
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 9999);
    EXPECT_EQ(i1(), 0);
    EXPECT_TRUE(m_world->shell().hasEnded());
}

TEST_F(CompressorPairWindowTest, ThePendantShowsTheLcdLampsAndSelector)
{
    m_sim.setInt(WordId::O2, 0x1f); // both motors, RUN, C1, C2
    m_sim.setInt(WordId::O6, 0x1234);
    click(m_pendant, {300, 230}); // selector B
    m_clock.advance(3000);
    ASSERT_GT(m_world->model().Pressure, 10.0f);
    const QImage face = m_pendant->grab().toImage();
    EXPECT_TRUE(face.scaled(1012, 610).save(shot("compressorpair-pendant.png")));
    EXPECT_TRUE(m_window->grab().save(shot("compressorpair-world.png")));
    // Lit lamps are brighter than dark ones at their middles.
    auto brightness = [&face](int x, int y) { return qGray(face.pixel(x, y)); };
    for (const int y : kLampY)
        EXPECT_GT(brightness(kLampX + 16, y + 16), 120) << y;
    m_sim.setInt(WordId::O2, 0);
    m_sim.setInt(WordId::O6, 0xabcd);
    m_clock.advance(100);
    const QImage dark = m_pendant->grab().toImage();
    for (const int y : kLampY)
        EXPECT_LT(qGray(dark.pixel(kLampX + 16, y + 16)), 120) << y;
    // A blank LCD: only its background inside.
    const QRgb lcd = dark.pixel(kLcdX + 2, kLcdY + 2);
    for (int x = kLcdX + 1; x < kLcdX + kLcdWidth - 1; ++x)
        for (int y = kLcdY + 1; y < kLcdY + kLcdHeight - 1; ++y)
            ASSERT_EQ(dark.pixel(x, y), lcd) << x << ',' << y;
}

// The AIR PSI display shows the whole part of the pressure as the other
// five show their settings: 124.9 reads 124, 9.99 a lone 9 on the right.
TEST_F(CompressorPairWindowTest, ThePsiDisplayShowsTheWholePartOfThePressure)
{
    const QRect psi(kDisplays[0].x, kDisplays[0].y, kDisplayWidth, kDisplayHeight);
    ASSERT_EQ(kDisplays[0].code, 'p');
    for (const float pressure : {124.9f, 9.99f, 57.5f}) {
        SCOPED_TRACE(pressure);
        m_world->model().Pressure = pressure;
        const QImage face = m_pendant->grab().toImage();
        QImage expected(face.size(), face.format());
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            paintDisplay(p, psi.x(), psi.y(), float(int(pressure)));
        }
        EXPECT_EQ(face.copy(psi), expected.copy(psi));
        // Nothing of a wider readout spills right of the display.
        const QRect right(psi.right() + 1, psi.top(), kReadoutWidth - kDisplayWidth, psi.height());
        const QImage strip = face.copy(right);
        int dark = 0;
        for (int x = 0; x < strip.width(); ++x)
            for (int y = 0; y < strip.height(); ++y)
                dark += qGray(strip.pixel(x, y)) < 60;
        EXPECT_EQ(dark, 0) << "the display reaches past its 44 pixels";
    }
}

} // namespace
} // namespace worlds::compressorpair
