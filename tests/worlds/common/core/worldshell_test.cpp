#include "worlds/common/core/worldshell.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/wordowner.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace worlds {
namespace {

using shared::WordId;

const WorldSpec &testSpec()
{
    static const WorldSpec spec{"AirComp2", "pressureloop", 0x2000, 100,
                                {WordId::Name, WordId::I1, WordId::I7, WordId::O2, WordId::O8, WordId::ZZ},
                                {WordId::I1, WordId::I7}, {WordId::O2, WordId::O8}};
    return spec;
}

class WorldShellTest : public ::testing::Test {
protected:
    testsupport::TestWordPrefix m_prefix;
    platform::VirtualClock m_clock;
    testsupport::SimWords m_sim{m_prefix.prefix()};
};

// The poll tests the world's bit and nothing else: 9999, the notice of a
// world its user closed, is 0x270F and so holds the bits 0x1, 0x2, 0x4, 0x8,
// 0x100, 0x200, 0x400 and 0x2000.
TEST_F(WorldShellTest, RunsExactlyWhileItsBitIsSet)
{
    struct Case {
        const char *name;
        std::uint32_t zzBit;
        std::int32_t zz;
        bool runs;
    };
    const Case cases[] = {
        {"no world", 0x2000, 0, false},
        {"this world", 0x2000, 0x2000, true},
        {"another world", 0x2000, 0x8, false},
        {"this bit beside another", 0x2000, 0x2008, true},
        {"9999 holds the pressure loop's bit 13", 0x2000, 9999, true},
        {"9999 holds the elevator's bit 9", 0x200, 9999, true},
        {"9999 holds the compressor pair's bit 3", 0x8, 9999, true},
        {"9999 lacks the door's bit 4", 0x10, 9999, false},
        {"9999 lacks the batch tank's bit 12", 0x1000, 9999, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WorldSpec spec = testSpec();
        spec.zzBit = c.zzBit;
        m_sim.setInt(WordId::ZZ, c.zz);
        WorldShell shell(spec, m_prefix.prefix());
        QSignalSpy ended(&shell, &WorldShell::ended);
        int polls = 0;
        shell.onPoll = [&polls] { ++polls; };
        shell.startPolling();
        m_clock.advance(300);
        EXPECT_EQ(shell.isActive(), c.runs);
        EXPECT_EQ(polls, c.runs ? 3 : 0);
        EXPECT_EQ(ended.count(), c.runs ? 0 : 1);
        // No notice is written by a world the simulator let go.
        EXPECT_EQ(m_sim.getInt(WordId::ZZ), c.zz);
    }
}

TEST_F(WorldShellTest, DeselectionEndsTheWorldWithinOnePollAndReadsNoOutputs)
{
    m_sim.setInt(WordId::ZZ, 0x2000);
    WorldShell shell(testSpec(), m_prefix.prefix());
    shell.startPolling();
    m_sim.setInt(WordId::O2, 5);
    m_clock.advance(100);
    EXPECT_EQ(shell.words().shadowInt(WordId::O2), 5);
    m_sim.setInt(WordId::ZZ, 0);
    m_sim.setInt(WordId::O2, 7);
    m_clock.advance(100);
    EXPECT_FALSE(shell.isActive());
    EXPECT_EQ(shell.words().shadowInt(WordId::O2), 5);
}

TEST_F(WorldShellTest, CloseNoticeIsWrittenOnceAndOnlyWhileSelected)
{
    m_sim.setInt(WordId::ZZ, 0x2000);
    {
        WorldShell shell(testSpec(), m_prefix.prefix());
        QSignalSpy ended(&shell, &WorldShell::ended);
        shell.shutdown(EndReason::ClosedByUser);
        EXPECT_EQ(m_sim.getInt(WordId::ZZ), 9999);
        // The simulator answers the notice; a second close must not repeat it.
        m_sim.setInt(WordId::ZZ, 0);
        shell.shutdown(EndReason::ClosedByUser);
        shell.shutdown(EndReason::Signal);
        EXPECT_EQ(m_sim.getInt(WordId::ZZ), 0);
        EXPECT_EQ(ended.count(), 1);
    }
    // Ended by the system while selected: the simulator is told the same way.
    m_sim.setInt(WordId::ZZ, 0x2000);
    {
        WorldShell shell(testSpec(), m_prefix.prefix());
        shell.shutdown(EndReason::Signal);
        EXPECT_EQ(m_sim.getInt(WordId::ZZ), 9999);
    }
    // Closed after the simulator chose another world: that world stays chosen.
    m_sim.setInt(WordId::ZZ, 0x2000);
    WorldShell shell(testSpec(), m_prefix.prefix());
    m_sim.setInt(WordId::ZZ, 0x8);
    shell.shutdown(EndReason::ClosedByUser);
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 0x8);

    // Closed after the poll saw the bit go: nothing written either.
    m_sim.setInt(WordId::ZZ, 0x2000);
    WorldShell polled(testSpec(), m_prefix.prefix());
    polled.startPolling();
    m_sim.setInt(WordId::ZZ, 0);
    m_clock.advance(100);
    polled.shutdown(EndReason::ClosedByUser);
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 0);
}

// A simulator killed or crashed leaves the world's bit in VarnholtZZ: the
// world ends itself on the first poll that finds nobody holding the words'
// owner mark, and leaves no close notice for a simulator started later.
TEST_F(WorldShellTest, AWatchedWorldEndsOnThePollThatFindsItsSimulatorGone)
{
    m_sim.setInt(WordId::ZZ, 0x2000);
    platform::ipc::WordOwnerMark simulator = platform::ipc::WordOwnerMark::hold(m_prefix.prefix());
    ASSERT_TRUE(simulator.isHeld()) << simulator.error().toStdString();
    WorldShell shell(testSpec(), m_prefix.prefix());
    QSignalSpy ended(&shell, &WorldShell::ended);
    shell.watchWordOwner();
    shell.startPolling();
    m_clock.advance(100);
    ASSERT_TRUE(shell.isActive()) << "the simulator runs";
    shell.words().writeInt(WordId::I1, 0x11);

    simulator.release();
    m_clock.advance(100);
    EXPECT_FALSE(shell.isActive());
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).value<EndReason>(), EndReason::OwnerGone);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0) << "no pressed button outlives the world";
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 0x2000) << "no close notice";

    // Unwatched (the shell's own tests, a world driven by hand) the mark is not asked.
    WorldShell unwatched(testSpec(), m_prefix.prefix());
    unwatched.startPolling();
    m_clock.advance(100);
    EXPECT_TRUE(unwatched.isActive());
}

// On its way out a world sets back to 0 each input word whose shadow, read
// as a signed 32-bit number, is above 0; a negative value (a float below 0,
// a bit image with bit 31 set) keeps it.
TEST_F(WorldShellTest, EveryWayOutZeroesThePositiveInputsAndKeepsTheNegativeOnes)
{
    struct Case {
        const char *name;
        std::uint32_t i1;
        float i7;
        std::uint32_t i1After;
        float i7After;
    };
    const Case cases[] = {
        {"buttons held, a flow below 0", 0x7, -12.5f, 0, -12.5f},
        {"a flow above 0", 0x1, 12.5f, 0, 0.0f},
        {"bit 31 makes the bit image negative", 0x80000003u, 0.0f, 0x80000003u, 0.0f},
    };
    const EndReason reasons[] = {EndReason::ClosedByUser, EndReason::Deselected, EndReason::Signal};
    // The simulator holds the words, as it does while a world runs: a word
    // its last holder let go would start afresh at 0.
    for (WordId id : testSpec().openOrder)
        ASSERT_TRUE(m_sim.word(id).isMapped()) << shared::wordInfo(id).name;
    for (const Case &c : cases) {
        for (EndReason reason : reasons) {
            SCOPED_TRACE(testing::Message() << c.name << ", way out " << int(reason));
            m_sim.setInt(WordId::ZZ, 0x2000);
            WorldShell shell(testSpec(), m_prefix.prefix());
            shell.words().writeInt(WordId::I1, std::bit_cast<std::int32_t>(c.i1));
            shell.words().writeFloat(WordId::I7, c.i7);
            m_sim.setInt(WordId::O2, 3);
            if (reason == EndReason::Deselected) {
                shell.startPolling();
                m_sim.setInt(WordId::ZZ, 0);
                m_clock.advance(100);
            } else {
                shell.shutdown(reason);
            }
            EXPECT_TRUE(shell.hasEnded());
            EXPECT_EQ(std::uint32_t(m_sim.getInt(WordId::I1)), c.i1After);
            EXPECT_EQ(m_sim.word(WordId::I7).load32(), std::bit_cast<std::uint32_t>(c.i7After));
            // Outputs belong to the simulator.
            EXPECT_EQ(m_sim.getInt(WordId::O2), 3);
        }
    }
}

TEST_F(WorldShellTest, TheWorldGoingAwayTakesTheWayOutToo)
{
    m_sim.setInt(WordId::ZZ, 0x2000);
    {
        WorldShell shell(testSpec(), m_prefix.prefix());
        shell.words().writeInt(WordId::I1, 3);
    }
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 0x2000);
}

TEST(WorldWordsBits, ClearingOneBitKeepsTheOther31)
{
    EXPECT_EQ(withBit(0xABCD0003u, 0, false), 0xABCD0002u);
    EXPECT_EQ(withBit(0xFFFFFFFFu, 1, false), 0xFFFFFFFDu);
    EXPECT_EQ(withBit(0x80000000u, 2, true), 0x80000004u);
    EXPECT_EQ(withBit(0x00010000u, 31, true), 0x80010000u);
}

TEST_F(WorldShellTest, WritingABitKeepsTheHighHalfOfTheWord)
{
    WorldShell shell(testSpec(), m_prefix.prefix());
    shell.words().writeInt(WordId::I1, std::int32_t(0xABCD0003u));
    shell.words().writeBit(WordId::I1, 0, false);
    EXPECT_EQ(std::uint32_t(m_sim.getInt(WordId::I1)), 0xABCD0002u);
}

TEST_F(WorldShellTest, NonFiniteFloatsNeitherComeInNorGoOut)
{
    WorldShell shell(testSpec(), m_prefix.prefix());
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float v : bad) {
        m_sim.setFloat(WordId::O8, v);
        shell.words().read(WordId::O8);
        EXPECT_EQ(shell.words().shadowFloat(WordId::O8), 0.0f);
        shell.words().writeFloat(WordId::I7, v);
        EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);
    }
    m_sim.setFloat(WordId::O8, -3.25f);
    shell.words().read(WordId::O8);
    EXPECT_EQ(shell.words().shadowFloat(WordId::O8), -3.25f);
}

// The first word that can be neither opened nor created ends the opening:
// the words after it in the world's order are not opened at all (nor made),
// one line on standard output says so with the system's error number, and
// the world runs on, its poll no longer ended by a VarnholtZZ it cannot read.
TEST_F(WorldShellTest, AWordThatCannotBeCreatedStopsTheOpeningThereAndTheWorldRunsOn)
{
    struct Case {
        const char *name;
        WordId blocked;
        std::vector<WordId> opened;
    };
    const Case cases[] = {
        {"the first word of the order", WordId::Name, {}},
        {"a word in the middle", WordId::I7, {WordId::Name, WordId::I1}},
        {"the last word", WordId::ZZ, {WordId::Name, WordId::I1, WordId::I7, WordId::O2, WordId::O8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWordPrefix prefix;
        testsupport::BlockedWord blocked(prefix.prefix(), c.blocked);
        ASSERT_TRUE(blocked.isMade());

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        WorldShell shell(testSpec(), prefix.prefix());
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(out, "Could not create file mapping object (" + std::to_string(EISDIR) + ").\n");
        EXPECT_EQ(err, "");
        bool after = false;
        for (WordId id : testSpec().openOrder) {
            const bool opened = std::find(c.opened.begin(), c.opened.end(), id) != c.opened.end();
            EXPECT_EQ(shell.words().isOpen(id), opened) << shared::wordInfo(id).name;
            if (after) { // never made: nothing of the world stands at its name
                const std::string path = platform::ipc::wordPath(prefix.prefix(), shared::wordInfo(id).name);
                EXPECT_NE(::access(path.c_str(), F_OK), 0) << path;
            }
            after = after || id == c.blocked;
        }

        int polls = 0;
        shell.onPoll = [&polls] { ++polls; };
        shell.startPolling();
        m_clock.advance(300);
        EXPECT_TRUE(shell.isActive());
        EXPECT_EQ(polls, 3);
        // Writes to a word it does not hold are dropped; the shadow keeps them.
        shell.words().writeInt(WordId::ZZ, 5);
        shell.words().writeInt(WordId::I7, 6);
        EXPECT_EQ(shell.words().shadowInt(WordId::I7), 6);
    }
}

// A word that opens but cannot be mapped is told on standard output as well;
// it is the only one missing, and the world runs on without it.
TEST_F(WorldShellTest, AWordThatCannotBeMappedIsToldAndTheOthersOpen)
{
    // Another holder keeps VarnholtI1 at one byte, so the world cannot map four.
    platform::ipc::SharedWord small = platform::ipc::SharedWord::open(m_prefix.prefix(), "VarnholtI1", 1);
    ASSERT_TRUE(small.isMapped());
    m_sim.setInt(WordId::ZZ, 0x2000);
    m_sim.setInt(WordId::O2, 4);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    WorldShell shell(testSpec(), m_prefix.prefix());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(out, "Could not map view of file (" + std::to_string(EINVAL) + ").\n");
    EXPECT_EQ(err, "");
    EXPECT_FALSE(shell.words().isOpen(WordId::I1));
    for (WordId id : {WordId::Name, WordId::I7, WordId::O2, WordId::O8, WordId::ZZ})
        EXPECT_TRUE(shell.words().isOpen(id)) << shared::wordInfo(id).name;

    // The world runs on without the word: polls read the others, writes to it are dropped.
    int polls = 0;
    shell.onPoll = [&polls] { ++polls; };
    shell.startPolling();
    m_clock.advance(100);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(shell.words().shadowInt(WordId::O2), 4);
    shell.words().writeInt(WordId::I1, 1);
    EXPECT_EQ(small.load8(), 0u);
    m_sim.setInt(WordId::ZZ, 0);
    m_clock.advance(100);
    EXPECT_FALSE(shell.isActive());
}

// Another program of the user truncates the words while the world runs:
// the world goes on with the values and the name it read last, and takes
// the simulator's next values again. Without the guard the first poll ends
// the test program with SIGBUS.
TEST_F(WorldShellTest, WordsMadeSmallerUnderTheWorldKeepTheLastValuesUntilWrittenAgain)
{
    m_sim.setInt(WordId::ZZ, 0x2000);
    m_sim.setInt(WordId::O2, 5);
    m_sim.setFloat(WordId::O8, 12.5f);
    m_sim.setName(u"/home/ann/Lab 3.V5X");
    WorldShell shell(testSpec(), m_prefix.prefix());
    shell.startPolling();
    m_clock.advance(100);
    ASSERT_TRUE(shell.isActive());
    ASSERT_EQ(shell.words().readName(), QStringLiteral("/home/ann/Lab 3.V5X"));

    for (WordId id : testSpec().openOrder)
        ASSERT_EQ(::truncate(platform::ipc::wordPath(m_prefix.prefix(), shared::wordInfo(id).name).c_str(), 0), 0);
    m_clock.advance(100);
    EXPECT_TRUE(shell.isActive()) << "the world's bit is the one read last";
    EXPECT_EQ(shell.words().shadowInt(WordId::O2), 5);
    EXPECT_EQ(shell.words().shadowFloat(WordId::O8), 12.5f);
    EXPECT_EQ(shell.words().readName(), QStringLiteral("/home/ann/Lab 3.V5X"));
    // The world's own write mends its input word for the simulator.
    shell.words().writeInt(WordId::I1, 3);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 3);

    m_sim.setInt(WordId::O2, 7);
    m_clock.advance(100);
    EXPECT_EQ(shell.words().shadowInt(WordId::O2), 7);
    m_sim.setInt(WordId::ZZ, 0);
    m_clock.advance(100);
    EXPECT_FALSE(shell.isActive());
}

TEST_F(WorldShellTest, TheProjectNameComesWithoutItsPadding)
{
    WorldShell shell(testSpec(), m_prefix.prefix());
    m_sim.setName(u"/home/ann/Lab 3.V5X");
    EXPECT_EQ(shell.words().readName(), QStringLiteral("/home/ann/Lab 3.V5X"));
    m_sim.clearName();
    EXPECT_EQ(shell.words().readName(), QString());
}

} // namespace
} // namespace worlds
