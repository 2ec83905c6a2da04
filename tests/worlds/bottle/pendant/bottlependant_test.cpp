// The bottling line pendant as the student clicks it: the buttons and the
// selector reach VarnholtI1 and click, the gaps are silent, and the display
// shows the counters the ladder wrote.

#include "worlds/bottle/pendant/bottlependant.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace worlds::bottle {
namespace {

using shared::WordId;

class BottlePendantTest : public ::testing::Test {
protected:
    BottlePendantTest()
    {
        sim.setInt(WordId::ZZ, 0x400);
        pendant.show();
    }
    void click(int x, int y) { QTest::mouseClick(&pendant, Qt::LeftButton, Qt::NoModifier, {x, y}); }

    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
    BottleWorld world{prefix.prefix()};
    ClickSound sound;
    BottlePendant pendant{world, sound};
};

TEST_F(BottlePendantTest, ButtonsAndSelectorClickWhileTheGapsAreSilent)
{
    QSignalSpy clicks(&sound, &ClickSound::played);
    for (const QPoint gap : {QPoint(41, 150), QPoint(20, 176), QPoint(8, 150), QPoint(150, 50)})
        click(gap.x(), gap.y());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(sim.getInt(WordId::I1), 5);

    click(50, 80); // C
    EXPECT_EQ(sim.getInt(WordId::I1), 17);
    click(25, 155); // START
    EXPECT_EQ(sim.getInt(WordId::I1), 19);
    EXPECT_TRUE(world.line().LineRunning);
    EXPECT_TRUE(world.line().OverlayOn[1]);
    clock.advance(3000);
    EXPECT_EQ(sim.getInt(WordId::I1), 17);
    click(25, 195); // STOP
    EXPECT_EQ(sim.getInt(WordId::I1), 16);
    EXPECT_FALSE(world.line().OverlayOn[1]);
    clock.advance(3000);
    EXPECT_EQ(sim.getInt(WordId::I1), 17);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(BottlePendantTest, Screenshot)
{
    world.shell().startPolling();
    const std::pair<int, int> rows[] = {{0x0012, 11}, {0x0034, 12}, {0x0005, 13}, {0x0002, 14}};
    for (const auto &[value, rowBit] : rows) {
        sim.setInt(WordId::O6, value);
        sim.setInt(WordId::O2, (1 << rowBit) | (1 << kRunLampBit));
        clock.advance(400);
    }
    EXPECT_EQ(world.counters()[1], (std::array<std::int32_t, 4>{0, 0, 3, 4}));
    click(50, 50); // B
    const QImage face = pendant.grab().toImage();
    EXPECT_TRUE(face.scaled(452, 436).save(QDir::current().filePath(QStringLiteral("bottle-pendant.png"))));
    // The RUN lamp is lit: its centre is not the unlit brown.
    EXPECT_NE(face.pixel(kRunLampX + 18, kRunLampY + 18), QColor(110, 90, 40).rgb());
}

} // namespace
} // namespace worlds::bottle
