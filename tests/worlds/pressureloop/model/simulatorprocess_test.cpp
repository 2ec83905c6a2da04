// The world and the simulator in two processes: a forked child plays the
// simulator through the named words only, while this process runs the
// world's core. What crosses is what the student's ladder sees.

#include "worlds/pressureloop/model/pressureloopworld.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace worlds::pressureloop {
namespace {

using platform::ipc::SharedWord;

// The simulator's side, run in the child: writes the words given, then
// answers "<I1> <I7>" as the simulator reads them.
std::string simulator(const std::string &prefix, std::int32_t zz, std::int32_t o2, float o8)
{
    SharedWord zzWord = SharedWord::open(prefix, "VarnholtZZ", 4);
    SharedWord o2Word = SharedWord::open(prefix, "VarnholtO2", 4);
    SharedWord o8Word = SharedWord::open(prefix, "VarnholtO8", 4);
    SharedWord i1 = SharedWord::open(prefix, "VarnholtI1", 4);
    SharedWord i7 = SharedWord::open(prefix, "VarnholtI7", 4);
    o2Word.store32(std::uint32_t(o2));
    o8Word.store32(std::bit_cast<std::uint32_t>(o8));
    zzWord.store32(std::uint32_t(zz));
    return std::to_string(i1.load32()) + " " + std::to_string(std::bit_cast<float>(i7.load32()));
}

std::string seen(std::uint32_t i1, float i7) { return std::to_string(i1) + " " + std::to_string(i7); }

TEST(PressureLoopBesideTheSimulator, OutputsDriveThePlantAndItsInputsComeBackUntilDeselected)
{
    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    testsupport::TempFolder dir;
    const std::string prefix = words.prefix();
    constexpr std::int32_t kMotorAndRun = 0b101;

    PressureLoopWorld world(dir.path(), prefix);
    ASSERT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, 0x2000, kMotorAndRun, 20.0f); }),
              seen(0, 0.0f));
    world.panelsCreated();
    world.shell().startPolling();
    auto step = [&](int polls) { clock.advance(100 * polls); };

    step(10);
    const float after10 = world.model().Pressure;
    ASSERT_GT(after10, 5.0f);
    EXPECT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, 0x2000, kMotorAndRun, 20.0f); }),
              seen(1, after10)); // STOP released, START and PE 1 off

    // The pressure climbs past PE 1's 125 psi: its contact closes.
    step(200);
    ASSERT_GE(world.model().Pressure, 125.0f);
    const float high = world.model().Pressure;
    EXPECT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, 0x2000, 0, 20.0f); }), seen(0b101, high));

    // Motor off (written above): the draw lowers the pressure until PE 1 opens below 115.
    step(200);
    EXPECT_LT(world.model().Pressure, 115.0f);
    EXPECT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, 0, 0, 0.0f); }),
              seen(1, world.model().Pressure));

    // The bit left VarnholtZZ (written above): at its next poll the world
    // ends and leaves its inputs at 0.
    step(1);
    EXPECT_TRUE(world.shell().hasEnded());
    EXPECT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, 0, 0, 0.0f); }), seen(0, 0.0f));
}

} // namespace
} // namespace worlds::pressureloop
