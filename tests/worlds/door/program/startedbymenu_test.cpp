// The Door program as the student meets it: "Warehouse Door" in the
// simulator's I/O Worlds menu starts the built program from the
// simulator's folder, the ladder's close output closes the door and the
// limit bits come back, and unticking the world ends it. The words and the
// instance locks live under names and in a folder of this test only.

#include "tests/worlds/startedbymenu.h"

#include "platform/ipc/sharedword.h"

#include <unistd.h>

namespace varnholt {
namespace {

using shared::WordId;
using testsupport::waitFor;

constexpr int kDoorItem = 13; // "&Warehouse Door", world 4

class DoorStartedByMenu : public testsupport::StartedByMenu {
protected:
    DoorStartedByMenu() : testsupport::StartedByMenu(QStringLiteral("Door"), QStringLiteral(DOOR_PROGRAM)) {}
};

TEST_F(DoorStartedByMenu, TheCloseOutputClosesTheDoorAndUntickingEndsTheWorld)
{
    ASSERT_STREQ(worldOfMenuItem(kDoorItem)->program, "Door");
    sim.Words.writeInt(WordId::I1, 0x7);
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kDoorItem);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 16);
    ASSERT_TRUE(menu.checks()[kDoorItem]);
    ASSERT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 0; }), 0)
        << "the world never wrote its start value";
    EXPECT_TRUE(running());

    sim.Words.writeInt(WordId::O2, 0b10); // close
    ASSERT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 0b01000; }), 0)
        << "closing did not report the door not open";
    // About 7.6 s of travel; the clock of a loaded machine gets slack.
    ASSERT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 0b11000; }), 0)
        << "the door never reported closed";

    menu.mnuIOClick(kDoorItem);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    EXPECT_GE(waitFor([this] { return !running(); }), 0) << "the world did not end";
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0);
}

// Another program cuts VarnholtZZ to two bytes and puts a new file in
// VarnholtO2's place while the simulator runs without a world: the next
// start of the world finds both at their names, whole, so the world runs
// and follows the ladder's outputs.
TEST_F(DoorStartedByMenu, AWordCutShortOrReplacedBeforeAStartServesThatWorld)
{
    const auto path = [this](WordId id) { return platform::ipc::wordPath(words.prefix(), shared::wordInfo(id).name); };
    ASSERT_EQ(::truncate(path(WordId::ZZ).c_str(), 2), 0);
    const std::string fresh = path(WordId::O2) + ".new";
    QFile made(QString::fromStdString(fresh));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write(QByteArray(4, '\0'));
    made.close();
    ASSERT_EQ(::rename(fresh.c_str(), path(WordId::O2).c_str()), 0);

    sim.Words.writeInt(WordId::I1, 0x7);
    {
        testsupport::ScriptedDialogs noMessage;
        menu.mnuIOClick(kDoorItem);
    }
    ASSERT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 0; }), 0)
        << "the world never wrote its start value";
    sim.Words.writeInt(WordId::O2, 0b10); // close
    EXPECT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 0b01000; }), 0)
        << "the world does not see the ladder's outputs";
    // It has polled its words since: one that could not read its bit in
    // VarnholtZZ would have ended at that poll.
    EXPECT_TRUE(running()) << "the world could not read its bit in VarnholtZZ";
    menu.mnuIOClick(kDoorItem);
    EXPECT_GE(waitFor([this] { return !running(); }), 0) << "the world did not end";
}

} // namespace
} // namespace varnholt
