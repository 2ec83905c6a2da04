// The world and the simulator in two processes: a forked child plays the
// simulator through the named words only, while this process runs the
// world's core on its virtual clock. What crosses is what the student's
// ladder sees: the pulses, the switches and the readings.

#include "worlds/tankheat/model/particlestream.h"
#include "worlds/tankheat/model/tankheatworld.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <QFile>

#include <bit>
#include <cstdint>
#include <string>

namespace worlds::tankheat {
namespace {

using shared::WordId;

struct Seen {
    std::uint32_t i1 = 0;
    float i7 = 0, i7ch1 = 0;
};

// The simulator's side, run in the child: the ladder's outputs (blue
// inlet, heater and RUN with blue flow 10 and heater power 5) and what it
// reads back as "<I1> <I7> <I7Ch1>".
Seen simulator(const std::string &prefix, std::int32_t zz, const std::u16string &project)
{
    const auto answer = testsupport::runInChild([prefix, zz, project] {
        testsupport::SimWords sim(prefix);
        sim.setName(project);
        sim.setInt(WordId::O2, (1 << kBlueValveBit) | (1 << kHeaterBit) | (1 << kRunBit));
        sim.setFloat(WordId::O8Ch1, 10.0f);
        sim.setFloat(WordId::O8, 5.0f);
        sim.setInt(WordId::ZZ, zz);
        return std::to_string(std::uint32_t(sim.getInt(WordId::I1))) + " " + std::to_string(sim.getFloat(WordId::I7))
            + " " + std::to_string(sim.getFloat(WordId::I7Ch1));
    });
    Seen s;
    if (answer)
        std::sscanf(answer->c_str(), "%u %f %f", &s.i1, &s.i7, &s.i7ch1);
    return s;
}

TEST(TankHeatBesideTheSimulator, TheLadderFillsAndHeatsTheTankAndReadsItBack)
{
    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    testsupport::TempFolder dir;
    const std::string prefix = words.prefix();
    const std::u16string project = (dir.path() + QStringLiteral("/Batch.V5X")).toStdU16String();
    auto simulator = [&prefix, &project](std::int32_t zz) { return tankheat::simulator(prefix, zz, project); };

    TankHeatWorld world(dir.path(), prefix);
    world.start();
    Seen s = simulator(0x1000);
    EXPECT_EQ(s.i1, 0x202u);

    world.pressStart();
    clock.advance(3700); // the 37th poll pulses the blue flow
    s = simulator(0x1000);
    EXPECT_EQ(s.i1 & (1u << kBluePulseBit), 1u << kBluePulseBit);
    EXPECT_EQ(s.i1 & (1u << kLiquidBit), 1u << kLiquidBit);
    const float volume = s.i7ch1;
    EXPECT_GT(volume, 0.0f);

    // Filling dilutes the heat the heater brings; once the tank is full
    // the temperature climbs.
    clock.advance(30000);
    s = simulator(0x1000);
    EXPECT_EQ(s.i1 & (1u << kFullBit), 1u << kFullBit);
    EXPECT_EQ(s.i7ch1, 1110.0f);
    const float full = s.i7;
    clock.advance(5000);
    EXPECT_GT(simulator(0x1000).i7, full + 0.5f);

    QFile log(dir.path() + QStringLiteral("/Batch.012"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readLine().startsWith("Time=0 Temp="));

    // Deselected: the world ends at its next poll and leaves its inputs at 0.
    (void)simulator(0);
    clock.advance(100);
    EXPECT_TRUE(world.shell().hasEnded());
    s = simulator(0);
    EXPECT_EQ(s.i1, 0u);
    EXPECT_EQ(s.i7, 0.0f);
    EXPECT_EQ(s.i7ch1, 0.0f);
}

TEST(TankHeatBesideTheSimulator, TheBlueStreamPoursOntoTheRisingLiquid)
{
    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    testsupport::TempFolder dir;
    const std::string prefix = words.prefix();
    const std::u16string project = (dir.path() + QStringLiteral("/Batch.V5X")).toStdU16String();
    TankHeatWorld world(dir.path(), prefix);
    TankStreams streams;
    QObject::connect(&world, &TankHeatWorld::polled, &world, [&] {
        streams.followPlanes(world.streamPlanes().blue, world.streamPlanes().yellow);
        // The frames between two polls: the blue stream pours while it flows.
        streams.advance(world.tank().BlueFlowing, world.tank().YellowFlowing, platform::clock().ticks());
    });
    // The simulator: blue inlet and mixer, blue flow 10.
    auto simulator = [&prefix, &project](std::int32_t zz) {
        const auto answer = testsupport::runInChild([prefix, project, zz] {
            testsupport::SimWords sim(prefix);
            sim.setName(project);
            sim.setInt(WordId::O2, (1 << kBlueValveBit) | (1 << kMixerBit));
            sim.setFloat(WordId::O8Ch1, 10.0f);
            sim.setInt(WordId::ZZ, zz);
            return std::to_string(sim.getFloat(WordId::I7Ch1));
        });
        return answer ? std::stof(*answer) : -1.0f;
    };
    world.start();
    (void)simulator(0x1000);
    world.pressStart();

    float volume = simulator(0x1000);
    unsigned live = streams.blue.liveCount();
    for (int second = 0; second < 4; ++second) {
        clock.advance(1000);
        const float now = simulator(0x1000);
        if (second >= 3) { // the batch steps from 2.95 s
            EXPECT_GT(now, volume) << second;
        }
        EXPECT_GE(streams.blue.liveCount(), live) << second;
        volume = now;
        live = streams.blue.liveCount();
    }
    EXPECT_GT(live, 1000u);
    EXPECT_EQ(streams.yellow.liveCount(), 0u);
    ASSERT_EQ(streams.blue.planes().size(), 1u);
    EXPECT_FLOAT_EQ(streams.blue.planes().front().point.y, world.tank().BatchLevel - 295);
    EXPECT_GT(world.tank().BatchLevel, 0.0f);
}

} // namespace
} // namespace worlds::tankheat
