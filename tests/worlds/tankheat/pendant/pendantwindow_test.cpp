// The batch tank Teach Pendant as the student clicks it: hits click and
// act, gaps do nothing, the thumbwheel and mode show at once, and the lamps
// and the display follow the ladder's outputs at the next poll.

#include "worlds/tankheat/model/pendantlayout.h"
#include "worlds/tankheat/pendant/tankheatpendant.h"

#include "tests/worlds/pendanttest.h"

#include <QCoreApplication>

#include <functional>

namespace worlds::tankheat {
namespace {

using shared::WordId;

class TankHeatPendantTest : public testsupport::PendantTest {
protected:
    TankHeatPendantTest()
    {
        m_sim.setInt(WordId::ZZ, 0x1000);
        m_world = std::make_unique<TankHeatWorld>(m_dir.path(), m_prefix.prefix());
        m_pendant = std::make_unique<TankHeatPendant>(*m_world, m_click);
        m_pendant->show();
        m_world->start();
    }
    void click(QPoint at) { PendantTest::click(m_pendant.get(), at); }
    QImage face() { return m_pendant->grab().toImage(); }

    std::unique_ptr<TankHeatWorld> m_world;
    std::unique_ptr<TankHeatPendant> m_pendant;
};

TEST_F(TankHeatPendantTest, HitsClickAndActGapsAreSilent)
{
    EXPECT_EQ(m_pendant->size(), QSize(kPendantWidth, kPendantHeight));
    for (const QPoint gap : {QPoint(10, 10), QPoint(160, 248), QPoint(120, 100), QPoint(200, 280)})
        click(gap);
    EXPECT_EQ(m_clicks.count(), 0);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x202);

    click({40, 80});  // thousands up
    click({160, 100}); // Enter
    EXPECT_EQ(m_sim.getInt(WordId::I5), 0x1000);
    click({160, 230}); // Start
    EXPECT_EQ(m_sim.getInt(WordId::I1) & 0x103, 0x103);
    EXPECT_EQ(m_clicks.count(), 3);
}

TEST_F(TankHeatPendantTest, TheModeAndTheThumbwheelShowAtOnce)
{
    const QImage before = face();
    click({180, 170}); // mode B
    EXPECT_EQ(m_sim.getInt(WordId::I1) & (7 << kModeABit), 1 << (kModeABit + 1));
    const QImage modeB = face();
    EXPECT_NE(modeB.copy(kModeX, kModeY, 61, 67), before.copy(kModeX, kModeY, 61, 67));
    click({100, 80}); // units up
    EXPECT_NE(face().copy(kThumbX + 3 * kThumbStep, kThumbY, 10, 15),
              modeB.copy(kThumbX + 3 * kThumbStep, kThumbY, 10, 15));
}

TEST_F(TankHeatPendantTest, LampsAndDisplayFollowTheOutputsAtThePoll)
{
    m_sim.setInt(WordId::O6, -1); // every place blank, every lamp off
    m_clock.advance(100);
    const QImage dark = face();
    struct Case {
        std::int32_t o6;
        int shown; // digits lit, counted from the left
    };
    for (const Case c : {Case{0x1234, 4}, Case{0x12AF, 2}, Case{-1, 0}}) {
        m_sim.setInt(WordId::O6, c.o6);
        m_sim.setInt(WordId::O2, (1 << kRunBit) | (1 << kFullLampBit));
        m_clock.advance(100);
        const QImage now = face();
        for (int k = 0; k < 4; ++k) {
            const QRect place(kDisplayX + kDisplayStep * k, kDisplayY, 12, 17);
            EXPECT_EQ(now.copy(place) != dark.copy(place), k < c.shown) << c.o6 << " place " << k;
        }
        const QRect run(kLampX, kLampY[0], 22, 27), idle(kLampX, kLampY[1], 22, 27), full(kLampX, kLampY[2], 22, 27);
        EXPECT_NE(now.copy(run), dark.copy(run));
        EXPECT_EQ(now.copy(idle), dark.copy(idle));
        EXPECT_NE(now.copy(full), dark.copy(full));
    }
    m_sim.setInt(WordId::O6, 0x1234);
    m_clock.advance(100);
    for (int k = 0; k < 3; ++k)
        click({40 + 20 * k, 80});
    EXPECT_TRUE(face().save(shot("tankheat-pendant.png")));
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(TankHeatPendantTest, APollPaintsTheFaceAgainOnlyWhenWhatItShowsChanged)
{
    m_sim.setInt(WordId::O6, 0x1234);
    m_clock.advance(100);
    QCoreApplication::processEvents();
    PaintCount count;
    m_pendant->installEventFilter(&count);
    const auto paintsAfter = [&](const std::function<void()> &change) {
        count.paints = 0;
        change();
        m_clock.advance(100); // a poll
        QCoreApplication::processEvents();
        return count.paints;
    };
    EXPECT_EQ(paintsAfter([] {}), 0) << "nothing changed";
    EXPECT_EQ(paintsAfter([this] { m_sim.setInt(WordId::O2, 1 << kMixerBit); }), 0) << "an output no lamp shows";
    EXPECT_GE(paintsAfter([this] { m_sim.setInt(WordId::O6, 0x1235); }), 1) << "the display";
    EXPECT_GE(paintsAfter([this] { m_sim.setInt(WordId::O2, (1 << kMixerBit) | (1 << kIdleBit)); }), 1) << "a lamp";
    EXPECT_EQ(paintsAfter([] {}), 0) << "nothing changed again";
    EXPECT_GE(paintsAfter([this] { click({100, 80}); }), 1) << "the thumbwheel";
    m_pendant->removeEventFilter(&count);
}

} // namespace
} // namespace worlds::tankheat
