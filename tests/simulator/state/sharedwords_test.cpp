#include "simulator/state/sharedwords.h"
#include "simulator/state/simulator.h"

#include "tests/support/childprocess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testwords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace varnholt {
namespace {

using platform::ipc::SharedWord;
using shared::WordId;

constexpr WordId kOutputs[] = {WordId::O2,    WordId::O4,    WordId::O6,   WordId::O8,
                               WordId::O8Ch1, WordId::O8Ch2, WordId::O8Ch3};

class SharedWordsTest : public ::testing::Test {
protected:
    // A word as another program (a world, the viewer) holds it.
    SharedWord other(WordId id)
    {
        const shared::WordInfo &info = shared::wordInfo(id);
        return SharedWord::open(m_words.prefix(), info.name, info.size);
    }

    testsupport::TestWordPrefix m_words;
    testsupport::ScriptedDialogs m_dialogs; // any message box fails the test
    SharedWords m_sim{m_words.prefix()};
};

TEST_F(SharedWordsTest, SimulatorStartedFirstCreatesAllWordsAtZero)
{
    m_sim.openAtStartUp();
    for (const shared::WordInfo &info : shared::kWords) {
        SCOPED_TRACE(std::string(info.name));
        EXPECT_TRUE(m_sim.isOpen(info.id));
        EXPECT_EQ(m_sim.shadowInt(info.id), 0);
    }
    EXPECT_EQ(m_sim.readByte(WordId::End), 0);
    EXPECT_EQ(m_sim.readName(), QString());
}

TEST_F(SharedWordsTest, RunningWorldsValuesBecomeTheShadows)
{
    SharedWord i1 = other(WordId::I1), i7 = other(WordId::I7), zz = other(WordId::ZZ), prev = other(WordId::Prev),
               end = other(WordId::End);
    i1.store32(0x00000105);
    i7.store32(std::bit_cast<std::uint32_t>(250.0f));
    zz.store32(8);
    prev.store8(1);
    end.store8(1);

    m_sim.openAtStartUp();
    EXPECT_EQ(m_sim.shadowInt(WordId::I1), 0x105);
    EXPECT_EQ(m_sim.shadowFloat(WordId::I7), 250.0f);
    EXPECT_EQ(m_sim.shadowInt(WordId::ZZ), 8);
    EXPECT_EQ(m_sim.shadowInt(WordId::Prev), 1);
    // Start-up clears a quit request left in VarnholtEnd.
    EXPECT_EQ(end.load8(), 0);
    EXPECT_EQ(m_sim.shadowInt(WordId::End), 0);
}

TEST_F(SharedWordsTest, AnalogOutputCarriesSingleFloatBits)
{
    m_sim.OpenIOMaps();
    SharedWord world = other(WordId::O8);
    m_sim.writeFloat(WordId::O8, 12.5f);
    EXPECT_EQ(world.load32(), 0x41480000u);
    EXPECT_EQ(m_sim.shadowFloat(WordId::O8), 12.5f);

    SharedWord input = other(WordId::I7Ch2);
    input.store32(std::bit_cast<std::uint32_t>(-3.75f));
    EXPECT_EQ(m_sim.readFloat(WordId::I7Ch2), -3.75f);
}

TEST_F(SharedWordsTest, IntegerWordsAreLittleEndianSigned)
{
    m_sim.OpenIOMaps();
    SharedWord world = other(WordId::O4);
    m_sim.writeInt(WordId::O4, -2);
    unsigned char bytes[4];
    ASSERT_EQ(world.readBytes(bytes, 4), 4u);
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[3], 0xFF);
    world.store32(0x80000000u);
    EXPECT_EQ(m_sim.readInt(WordId::O4), INT32_MIN);
}

TEST_F(SharedWordsTest, ClearingTheOutputsZeroesAllSeven)
{
    m_sim.OpenIOMaps();
    for (WordId id : kOutputs)
        m_sim.writeInt(id, -1);
    m_sim.writeInt(WordId::ZZ, 4);
    m_sim.ClearOutputs();
    for (WordId id : kOutputs) {
        SCOPED_TRACE(std::string(shared::wordInfo(id).name));
        EXPECT_EQ(other(id).load32(), 0u);
        EXPECT_EQ(m_sim.shadowInt(id), 0);
    }
    EXPECT_EQ(other(WordId::ZZ).load32(), 4u) << "the world bit is not an output";
}

TEST_F(SharedWordsTest, WorldInAnotherProcessSeesTheOutputs)
{
    m_sim.OpenIOMaps();
    m_sim.writeInt(WordId::O2, 0x55);
    m_sim.writeInt(WordId::ZZ, 4);
    const std::string prefix = m_words.prefix();
    const auto seen = testsupport::runInChild([&] {
        SharedWord o2 = SharedWord::open(prefix, "VarnholtO2", 4);
        SharedWord zz = SharedWord::open(prefix, "VarnholtZZ", 4);
        SharedWord i1 = SharedWord::open(prefix, "VarnholtI1", 4);
        i1.store32(7);     // a pendant button
        zz.store32(9999); // the student closed the world
        return std::to_string(o2.load32()) + "," + std::to_string(zz.load32());
    });
    EXPECT_EQ(seen.value_or("child failed"), "85,9999");
    EXPECT_EQ(m_sim.readInt(WordId::I1), 7);
    EXPECT_EQ(m_sim.readInt(WordId::ZZ), 9999);
}

TEST_F(SharedWordsTest, ByteWordsExchangeOnlyTheLowByte)
{
    m_sim.OpenViewerMaps();
    m_sim.setShadowInt(WordId::Prev, 0x1200);
    SharedWord prev = other(WordId::Prev);
    prev.store8(1);
    EXPECT_EQ(m_sim.readByte(WordId::Prev), 1);
    EXPECT_EQ(m_sim.shadowInt(WordId::Prev), 0x1201);
    m_sim.writeByte(WordId::Prev, 0);
    EXPECT_EQ(prev.load8(), 0);
}

TEST_F(SharedWordsTest, NameFromTheViewer)
{
    m_sim.OpenViewerMaps();
    SharedWord name = other(WordId::Name);
    // "Lab5" in UTF-16LE, padded with blanks by the viewer.
    unsigned char bytes[255];
    for (std::size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = (i % 2 == 0) ? ' ' : 0;
    const char lab[] = "Lab5";
    for (std::size_t i = 0; i < 4; ++i)
        bytes[2 * i] = static_cast<unsigned char>(lab[i]);
    name.writeBytes(bytes, sizeof bytes);
    const QString text = m_sim.readName();
    EXPECT_EQ(text.size(), 127);
    EXPECT_EQ(text.trimmed(), "Lab5");
}

// VarnholtName carries the viewer's request and this program's answer in
// turn: a hand-over raised before this program writes its project's path
// keeps the name it asked for, a later request wins over a kept one, and a
// flag whose name the program's write took finds only the program's text.
TEST_F(SharedWordsTest, AHandOverWrittenOverKeepsItsName)
{
    m_sim.OpenViewerMaps();
    SharedWord name = other(WordId::Name);
    SharedWord prev = other(WordId::Prev);
    const auto viewerAsks = [&](const char *lab) {
        if (lab) {
            std::u16string padded = QString::fromLatin1(lab).leftJustified(127, u' ').toStdU16String();
            name.writeBytes(padded.data(), 254);
        }
        prev.store8(1);
    };
    const struct {
        const char *what;
        const char *asked;      // before this program writes
        const char *askedAfter; // after it, nullptr: none
        bool flagOnlyAfter;     // after it, the flag without a name
        SharedWords::HandOverName taken;
    } cases[] = {
        {"asked before the write", "DelayOn", nullptr, false, {"DelayOn", false}},
        {"asked again after it", "DelayOn", "Lab5", false, {"Lab5", false}},
        {"not asked before it", nullptr, nullptr, true, {"/s/AoiCalls.V5X", true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asked)
            viewerAsks(c.asked);
        m_sim.writeNamePadded(QStringLiteral("/s/AoiCalls.V5X"));
        EXPECT_EQ(m_sim.readName().trimmed(), "/s/AoiCalls.V5X") << "the viewer sees the open project";
        if (c.askedAfter || c.flagOnlyAfter)
            viewerAsks(c.askedAfter);
        m_sim.writeByte(WordId::Prev, 0);
        const SharedWords::HandOverName taken = m_sim.takeHandOverName();
        EXPECT_EQ(taken.name, c.taken.name);
        EXPECT_EQ(taken.ownText, c.taken.ownText);
        m_sim.clearName();
    }
}

TEST_F(SharedWordsTest, ProjectPathIsPaddedAndCutAt127Characters)
{
    m_sim.OpenViewerMaps();
    SharedWord name = other(WordId::Name);
    struct Case {
        const char *name;
        QString path;
        unsigned char lastByte;
    };
    QString longPath = "/home/student/.local/share/Brenmark/Varnholt/Ladders/";
    while (longPath.size() < 146)
        longPath += QChar(char16_t(u'a' + longPath.size() % 26));
    longPath += ".V5X";
    ASSERT_EQ(longPath.size(), 150);
    const Case cases[] = {
        {"short path", "/w/Lab3.V5X", ' '},
        {"150 characters", longPath, static_cast<unsigned char>(longPath.at(127).unicode() & 0xff)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_sim.writeNamePadded(c.path);
        EXPECT_EQ(m_sim.readName(), c.path.left(127).leftJustified(127, ' '));
        unsigned char bytes[255];
        ASSERT_EQ(name.readBytes(bytes, sizeof bytes), sizeof bytes);
        EXPECT_EQ(bytes[254], c.lastByte);
    }
}

TEST_F(SharedWordsTest, AShorterNameLeavesNothingOfTheLongerOneBehind)
{
    m_sim.OpenViewerMaps();
    m_sim.writeNamePadded("ABCDEFGH");
    m_sim.writeNamePadded("xy");
    EXPECT_EQ(m_sim.readName(), QString("xy").leftJustified(127, ' '));
}

TEST_F(SharedWordsTest, WordWithoutViewReadsZeroAndDropsWrites)
{
    // Another program made VarnholtO6 a single byte.
    SharedWord small = SharedWord::open(m_words.prefix(), "VarnholtO6", 1);
    m_dialogs.expectBox("Varnholt", "Can't create map view");
    m_sim.OpenIOMaps();
    EXPECT_FALSE(m_sim.isOpen(WordId::O6));
    EXPECT_TRUE(m_sim.isOpen(WordId::O8)) << "the next words are still opened";
    EXPECT_TRUE(m_sim.isOpen(WordId::ZZ));

    m_sim.setShadowInt(WordId::O6, 42);
    EXPECT_EQ(m_sim.readInt(WordId::O6), 0);
    EXPECT_EQ(m_sim.shadowInt(WordId::O6), 42) << "no copy from a failed view";
    m_sim.writeInt(WordId::O6, 3);
    m_sim.ClearOutputs();
    EXPECT_EQ(small.load8(), 0);
}

TEST_F(SharedWordsTest, WordsPlantedByAnotherUserAreNamedWithTheirOwnerInOneMessage)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant words owned by another user";
    QStringList planted;
    for (const char *name : {"VarnholtI1", "VarnholtO8"}) {
        const std::string path = platform::ipc::wordPath(m_words.prefix(), name);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << path;
        ASSERT_EQ(::ftruncate(fd, 4), 0);
        ASSERT_EQ(::fchown(fd, 65534, 65534), 0);
        ::close(fd);
        planted << QStringLiteral("%1 (owner: %2)").arg(QString::fromStdString(path), platform::ipc::userName(65534));
    }
    m_dialogs.expectBoxContaining("Varnholt", planted.join(QStringLiteral("\r\n")));
    m_sim.openAtStartUp();
    EXPECT_FALSE(m_sim.isOpen(WordId::I1));
    EXPECT_FALSE(m_sim.isOpen(WordId::O8));
    EXPECT_TRUE(m_sim.isOpen(WordId::I3)) << "the other words are opened";
    EXPECT_TRUE(m_sim.isOpen(WordId::End));
}

TEST_F(SharedWordsTest, CloseAllUnmapsEveryWord)
{
    m_sim.openAtStartUp();
    m_sim.writeInt(WordId::O2, 5);
    m_sim.closeAll();
    for (const shared::WordInfo &info : shared::kWords)
        EXPECT_FALSE(m_sim.isOpen(info.id));
    EXPECT_EQ(m_sim.readInt(WordId::O2), 0);
    EXPECT_EQ(m_sim.shadowInt(WordId::O2), 5);
}

// Another program of the user truncates a word while the simulator holds
// it: reads keep the last value exchanged, the next write gives the word
// its size back and reaches the world again. Without the guard the first
// read ends the test program with SIGBUS.
TEST_F(SharedWordsTest, AWordMadeSmallerKeepsItsShadowAndTheNextWriteMendsIt)
{
    m_sim.openAtStartUp();
    SharedWord i1 = other(WordId::I1), i7 = other(WordId::I7), prev = other(WordId::Prev), o2 = other(WordId::O2),
               name = other(WordId::Name);
    i1.store32(0x105);
    i7.store32(std::bit_cast<std::uint32_t>(250.0f));
    prev.store8(1);
    ASSERT_EQ(m_sim.readInt(WordId::I1), 0x105);
    ASSERT_EQ(m_sim.readFloat(WordId::I7), 250.0f);
    ASSERT_EQ(m_sim.readByte(WordId::Prev), 1);
    m_sim.writeNamePadded(QStringLiteral("/s/Lab1.V5X"));

    const auto shrink = [this](WordId id) {
        return ::truncate(platform::ipc::wordPath(m_words.prefix(), shared::wordInfo(id).name).c_str(), 0) == 0;
    };
    for (WordId id : {WordId::I1, WordId::I7, WordId::Prev, WordId::O2, WordId::Name})
        ASSERT_TRUE(shrink(id)) << shared::wordInfo(id).name;
    EXPECT_EQ(m_sim.readInt(WordId::I1), 0x105);
    EXPECT_EQ(m_sim.readFloat(WordId::I7), 250.0f);
    EXPECT_EQ(m_sim.readByte(WordId::Prev), 1);
    EXPECT_EQ(m_sim.readName(), QString()) << "a name that cannot be read names no lab";

    // The exchange recovers with the next value either side writes.
    m_sim.writeInt(WordId::O2, 6);
    EXPECT_EQ(o2.load32(), 6u);
    i1.store32(0x3);
    EXPECT_EQ(m_sim.readInt(WordId::I1), 0x3);
    m_sim.writeNamePadded(QStringLiteral("/s/Lab2.V5X"));
    EXPECT_EQ(m_sim.readName().trimmed(), QStringLiteral("/s/Lab2.V5X"));
}

// Before a world starts, every word it opens is there for it at its name:
// a word cut short gets its size back, and one whose file was replaced
// while the simulator ran is followed to the new file, which then holds the
// outputs and the project name the world is to meet.
TEST_F(SharedWordsTest, AWorldStartFindsEveryWordWholeAtItsName)
{
    m_sim.openAtStartUp();
    m_sim.writeInt(WordId::O2, 0x2a);
    m_sim.writeFloat(WordId::O8Ch1, 12.5f);
    m_sim.writeNamePadded(QStringLiteral("/s/Lab14_1.V5X"));
    const auto path = [this](WordId id) { return platform::ipc::wordPath(m_words.prefix(), shared::wordInfo(id).name); };
    // I3 is cut inside its page; O2, O8Ch1 and the name are replaced by new
    // files nobody holds; I5 is removed.
    ASSERT_EQ(::truncate(path(WordId::I3).c_str(), 2), 0);
    for (WordId id : {WordId::O2, WordId::O8Ch1, WordId::Name}) {
        const std::string fresh = path(id) + ".new";
        const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(shared::wordInfo(id).size)), 0);
        ::close(fd);
        ASSERT_EQ(::rename(fresh.c_str(), path(id).c_str()), 0);
    }
    ASSERT_EQ(::unlink(path(WordId::I5).c_str()), 0);

    EXPECT_EQ(m_sim.readyForWorld(), QStringList());
    // The world opens each word at its name, as a world does.
    for (WordId id : {WordId::I1, WordId::I3, WordId::I5, WordId::O2, WordId::O8Ch1, WordId::ZZ, WordId::Name})
        EXPECT_TRUE(other(id).isMapped()) << shared::wordInfo(id).name;
    EXPECT_EQ(other(WordId::O2).load32(), 0x2au);
    EXPECT_EQ(std::bit_cast<float>(other(WordId::O8Ch1).load32()), 12.5f);
    // The exchange goes on through the files the world holds.
    SharedWord o4 = other(WordId::O4), i5 = other(WordId::I5);
    m_sim.writeInt(WordId::O4, 3);
    EXPECT_EQ(o4.load32(), 3u);
    i5.store32(0x1234);
    EXPECT_EQ(m_sim.readInt(WordId::I5), 0x1234);
    EXPECT_EQ(m_sim.readName().trimmed(), QStringLiteral("/s/Lab14_1.V5X"));
    EXPECT_EQ(m_sim.readyForWorld(), QStringList()) << "nothing left to mend";
}

TEST(SimulatorWords, TheSimulatorHoldsTheWords)
{
    testsupport::TestWordPrefix words;
    Simulator sim;
    sim.Words.setPrefix(words.prefix());
    EXPECT_EQ(sim.Words.prefix(), words.prefix());
    sim.Words.OpenIOMaps();
    sim.Words.writeInt(WordId::O2, 1);
    // The prefix stays while words are open.
    sim.Words.setPrefix("elsewhere.");
    EXPECT_EQ(sim.Words.prefix(), words.prefix());
}

} // namespace
} // namespace varnholt
