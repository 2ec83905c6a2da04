// The elevator Teach Pendant as the student clicks it: buttons click and
// act, gaps are silent, lamps follow VarnholtO2 and the selector VarnholtI1.

#include "worlds/elevator/pendant/elevatorpendant.h"
#include "worlds/elevator/model/pendantlayout.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace worlds::elevator {
namespace {

using shared::WordId;

class ElevatorPendantTest : public ::testing::Test {
protected:
    ElevatorPendantTest()
    {
        sim.setInt(WordId::ZZ, 0x200);
        world = std::make_unique<ElevatorWorld>(prefix.prefix());
        world->shell().startPolling();
        pendant = std::make_unique<ElevatorPendant>(*world, click);
        pendant->show();
    }
    void press(int x, int y) { QTest::mouseClick(pendant.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); }

    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
    ClickSound click;
    std::unique_ptr<ElevatorWorld> world;
    std::unique_ptr<ElevatorPendant> pendant;
};

TEST_F(ElevatorPendantTest, ButtonsClickAndActGapsDoNothing)
{
    QSignalSpy clicks(&click, &ClickSound::played);
    press(45, 60);
    press(143, 80);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(sim.getInt(WordId::I1), 0x1001);

    press(120, 110); // STOP
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(sim.getInt(WordId::I1), 0x1000);
    clock.advance(5999);
    EXPECT_EQ(sim.getInt(WordId::I1), 0x1000);
    clock.advance(1);
    EXPECT_EQ(sim.getInt(WordId::I1), 0x1001);

    press(135, 80); // selector B
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(sim.getInt(WordId::I1), 0x2001);
}

TEST_F(ElevatorPendantTest, LampsFollowTheOutputsAndTheSelector)
{
    const QImage dark = pendant->grab().toImage();
    sim.setInt(WordId::O2, 0xfff);
    clock.advance(100);
    press(135, 80); // selector B
    const QImage lit = pendant->grab().toImage();
    EXPECT_TRUE(lit.save(QDir::current().filePath(QStringLiteral("elevator-pendant-lamps-selector-b.png"))));
    for (const PendantLamp &l : kPendantLamps) {
        const QPoint centre(l.x + l.size / 2 - 3, l.y + l.size / 2 - 3);
        EXPECT_NE(lit.pixel(centre), dark.pixel(centre)) << "lamp of bit " << l.bit;
    }
    const auto modeCentre = [](const ModeLamp &m) { return QPoint(m.x + 3, m.y + 3); };
    EXPECT_NE(lit.pixel(modeCentre(kModeLamps[1])), dark.pixel(modeCentre(kModeLamps[1])));
    EXPECT_NE(lit.pixel(modeCentre(kModeLamps[0])), dark.pixel(modeCentre(kModeLamps[0])));
    EXPECT_EQ(lit.pixel(modeCentre(kModeLamps[2])), dark.pixel(modeCentre(kModeLamps[2])));
}

} // namespace
} // namespace worlds::elevator
