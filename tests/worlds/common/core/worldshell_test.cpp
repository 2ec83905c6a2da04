#include "worlds/common/core/worldshell.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/wordowner.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <bit>
#include <cmath>
#include <limits>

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

TEST_F(WorldShellTest, RunsExactlyWhileItsBitIsSetAndTheValueIsNotTheCloseNotice)
{
    struct Case {
        const char *name;
        std::int32_t zz;
        bool runs;
    };
    const Case cases[] = {
        {"no world", 0, false},
        {"this world", 0x2000, true},
        {"a closed world's notice, which holds bit 13", 9999, false},
        {"another world", 0x8, false},
        {"this bit beside another", 0x2008, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_sim.setInt(WordId::ZZ, c.zz);
        WorldShell shell(testSpec(), m_prefix.prefix());
        QSignalSpy ended(&shell, &WorldShell::ended);
        int polls = 0;
        shell.onPoll = [&polls] { ++polls; };
        shell.startPolling();
        m_clock.advance(100);
        EXPECT_EQ(shell.isActive(), c.runs);
        EXPECT_EQ(polls, c.runs ? 1 : 0);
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

TEST_F(WorldShellTest, EveryWayOutZeroesEveryInputNegativeFloatsIncluded)
{
    const EndReason reasons[] = {EndReason::ClosedByUser, EndReason::Deselected, EndReason::Signal};
    for (EndReason reason : reasons) {
        SCOPED_TRACE(int(reason));
        m_sim.setInt(WordId::ZZ, 0x2000);
        WorldShell shell(testSpec(), m_prefix.prefix());
        shell.words().writeInt(WordId::I1, 0x7);
        shell.words().writeFloat(WordId::I7, -12.5f);
        m_sim.setInt(WordId::O2, 3);
        if (reason == EndReason::Deselected) {
            shell.startPolling();
            m_sim.setInt(WordId::ZZ, 0);
            m_clock.advance(100);
        } else {
            shell.shutdown(reason);
        }
        EXPECT_TRUE(shell.hasEnded());
        EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
        EXPECT_EQ(m_sim.word(WordId::I7).load32(), 0u);
        // Outputs belong to the simulator.
        EXPECT_EQ(m_sim.getInt(WordId::O2), 3);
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

TEST_F(WorldShellTest, AWordThatFailsToOpenLeavesTheOthersOpenAndIsReportedOnce)
{
    // Another holder keeps VarnholtI1 at one byte, so the world cannot map four.
    platform::ipc::SharedWord small = platform::ipc::SharedWord::open(m_prefix.prefix(), "VarnholtI1", 1);
    ASSERT_TRUE(small.isMapped());
    m_sim.setInt(WordId::ZZ, 0x2000);
    m_sim.setInt(WordId::O2, 4);

    testing::internal::CaptureStderr();
    WorldShell shell(testSpec(), m_prefix.prefix());
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(shell.words().isOpen(WordId::I1));
    for (WordId id : {WordId::Name, WordId::I7, WordId::O2, WordId::O8, WordId::ZZ})
        EXPECT_TRUE(shell.words().isOpen(id)) << shared::wordInfo(id).name;
    EXPECT_NE(err.find("VarnholtI1"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    // The world runs on without the word: polls read the others, writes to it are dropped.
    int polls = 0;
    shell.onPoll = [&polls] { ++polls; };
    shell.startPolling();
    m_clock.advance(100);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(shell.words().shadowInt(WordId::O2), 4);
    shell.words().writeInt(WordId::I1, 1);
    EXPECT_EQ(small.load8(), 0u);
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
