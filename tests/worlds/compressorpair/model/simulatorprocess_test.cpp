// The world and the simulator in two processes: a forked child plays the
// simulator through the named words only (VarnholtName, ZZ, O2, O6, O8 out;
// I1 and I7 back), while this process runs the world's core. What crosses
// is what the student's ladder sees.

#include "worlds/compressorpair/model/compressorpairworld.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <gtest/gtest.h>

#include <QFile>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace worlds::compressorpair {
namespace {

using platform::ipc::SharedWord;

struct Outputs {
    std::int32_t zz;
    std::int32_t o2;
    std::int32_t o6;
    float o8;
};

// The simulator's side, run in the child: writes the outputs (and, when
// given, the project's path as VarnholtName), then answers "<I1> <I7>".
std::string simulator(const std::string &prefix, Outputs out, const std::u16string &project = {})
{
    SharedWord zz = SharedWord::open(prefix, "VarnholtZZ", 4);
    SharedWord o2 = SharedWord::open(prefix, "VarnholtO2", 4);
    SharedWord o6 = SharedWord::open(prefix, "VarnholtO6", 4);
    SharedWord o8 = SharedWord::open(prefix, "VarnholtO8", 4);
    SharedWord i1 = SharedWord::open(prefix, "VarnholtI1", 4);
    SharedWord i7 = SharedWord::open(prefix, "VarnholtI7", 4);
    if (!project.empty()) {
        SharedWord name = SharedWord::open(prefix, "VarnholtName", shared::kNameWordSize);
        unsigned char bytes[shared::kNameWordSize] = {};
        for (std::size_t i = 0; i < project.size() && i < shared::kNameWordChars; ++i) {
            bytes[2 * i] = static_cast<unsigned char>(project[i] & 0xff);
            bytes[2 * i + 1] = static_cast<unsigned char>(project[i] >> 8);
        }
        name.writeBytes(bytes, sizeof bytes);
    }
    o2.store32(std::uint32_t(out.o2));
    o6.store32(std::uint32_t(out.o6));
    o8.store32(std::bit_cast<std::uint32_t>(out.o8));
    zz.store32(std::uint32_t(out.zz));
    char answer[64];
    std::snprintf(answer, sizeof answer, "%u %.6g", i1.load32(), double(std::bit_cast<float>(i7.load32())));
    return answer;
}

std::string seen(std::uint32_t i1, float i7)
{
    char answer[64];
    std::snprintf(answer, sizeof answer, "%u %.6g", i1, double(i7));
    return answer;
}

TEST(CompressorPairBesideTheSimulator, OutputsDriveThePlantItsInputsComeBackAndTheLogGrows)
{
    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    testsupport::TempFolder dir;
    const std::string prefix = words.prefix();
    const QString project = dir.path() + QStringLiteral("/Pump_2.V5X");
    const std::u16string projectName = project.toStdU16String();
    constexpr std::int32_t kBothAndRun = 0b111;
    const Outputs running{0x8, kBothAndRun, 0x1234, 0.0f};

    CompressorPairWorld world(dir.path(), prefix);
    // The start inputs are there before the first poll.
    ASSERT_EQ(testsupport::runInChild([&] { return simulator(prefix, running, projectName); }), seen(0x11, 0.0f));
    world.shell().startPolling();
    world.pressStart();
    ASSERT_EQ(world.logPath(), dir.path() + QStringLiteral("/Pump_2.003"));
    auto step = [&](int polls) { clock.advance(100 * polls); };

    step(10);
    const float after10 = world.model().Pressure;
    ASSERT_GT(after10, 5.0f);
    EXPECT_EQ(world.lcd(), (std::array<int, 4>{1, 2, 3, 4}));
    // START still held: bits 0 and 1, selector A, no switch yet.
    EXPECT_EQ(testsupport::runInChild([&] { return simulator(prefix, running); }), seen(0x13, after10));

    // Both switches close on the way up; START has been released.
    step(200);
    ASSERT_GE(world.model().Pressure, 125.0f);
    EXPECT_EQ(testsupport::runInChild([&] { return simulator(prefix, {0x8, 0b100, 0x1234, 0.0f}); }),
              seen(0x1d, world.model().Pressure));

    // Motors off (written above): the draws lower the pressure until both open below 115.
    step(300);
    EXPECT_LT(world.model().Pressure, 115.0f);
    EXPECT_EQ(testsupport::runInChild([&] { return simulator(prefix, {0, 0, 0, 0.0f}); }),
              seen(0x11, world.model().Pressure));

    // One line per poll with RUN on, beside the project.
    QFile log(dir.path() + QStringLiteral("/Pump_2.003"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    EXPECT_EQ(lines.size(), 511); // 510 lines and what follows the last line end
    EXPECT_TRUE(lines.front().startsWith("Time=0 P=1 RPM1=300 RPM2=300 CFMin1=1000 CFMin2=995 CFMout=")) << lines.front().constData();
    EXPECT_TRUE(lines[509].startsWith("Time=509 ")) << lines[509].constData();

    // The bit left VarnholtZZ (written above): at its next poll the world
    // ends and leaves its inputs at 0.
    step(1);
    EXPECT_TRUE(world.shell().hasEnded());
    EXPECT_EQ(testsupport::runInChild([&] { return simulator(prefix, {0, 0, 0, 0.0f}); }), seen(0, 0.0f));
}

} // namespace
} // namespace worlds::compressorpair
