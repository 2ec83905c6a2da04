// The solutions of the labs on the simulator's own I/O rack: the toggle
// switches of slot 1, clicked as the student clicks them, and the lamps of
// slot 2 read from the output word. Lab 10-1: the MCR zone turns the mixer
// off and leaves the latched batch lamp on; the jump freezes the flasher;
// the subroutine drives the fill valve while it is called and leaves it as
// it was when the calls stop. Lab 15-1: the token goes round the four
// nodes' lamps, and only the node that holds it sends.

#include "tests/process/labprocess.h"

#include <QProcessEnvironment>

#include <bit>

namespace {

using shared::WordId;

// Local:1:I.Data: the toggle switches of slot 1.
constexpr int kZoneEnable = 0, kMixerSwitch = 1, kManualMode = 2, kCleanSwitch = 3, kCleanLevel = 4;
// Local:2:O.Data: the lamps of slot 2.
constexpr int kMixerLamp = 0, kBatchLamp = 1, kAutoLamp = 2, kCleanValve = 3;
// The rack's window and where the switch of a point of slot 1 stands in it.
const QString kRackWindow = QStringLiteral("I/O Interface");
constexpr int kWindowHeight = 518;
constexpr int kSwitchX = 17;
constexpr int switchY(int point) { return 48 + 29 * point + 14; }

// Each wait ends as soon as the lamp shows what is asked; what must not
// happen is watched over the program's own steps (the flasher's 500 ms
// timers, the token's moves), however slowly a busy machine runs them.
class IORackLab : public testsupport::LabProcess {
protected:
    // Two clicks at one place in quick succession are a double click, which
    // toggles nothing: each click waits longer than a double click takes.
    bool toggle(int point)
    {
        QThread::msleep(700);
        // The panel is drawn scaled to its window, from the window's top-left
        // corner: the switch's place on the panel at its own size, scaled.
        const std::optional<QSize> size = worldSize(kRackWindow);
        if (!size)
            return false;
        const double scale = double(size->height()) / kWindowHeight;
        return clickInWorld(kRackWindow, qRound(kSwitchX * scale), size->height() - qRound(switchY(point) * scale));
    }
    bool lamp(int n) { return bit(WordId::O2, n); }
    // Whether the lamp changes state within ms.
    bool changes(int n, int ms)
    {
        const bool was = lamp(n);
        return testsupport::pollUntil(ms, [&] { return lamp(n) != was; });
    }
    // The lamp changes state (the flasher runs).
    testing::AssertionResult changes(int n)
    {
        const bool was = lamp(n);
        return waitFor([&] { return lamp(n) != was; });
    }
    // Lab 15-1: the node whose token lamp alone is lit, -1 between two
    // rungs that write them.
    int holder()
    {
        const std::uint32_t token = word(WordId::O2).load32() & 0x0Fu;
        return std::popcount(token) == 1 ? std::countr_zero(token) : -1;
    }
    // The token's moves from node to node, counted as they are looked at.
    std::function<long long()> tokenMoves()
    {
        return [this, last = -1, moves = 0LL]() mutable {
            const int now = holder();
            if (now >= 0 && now != last) {
                moves += last >= 0;
                last = now;
            }
            return moves;
        };
    }
};

TEST_F(IORackLab, TheZoneTheJumpAndTheSubroutineActOnTheRacksLamps)
{
    ASSERT_FALSE(QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY")).isEmpty())
        << "the rack's switches are clicked on its window: run this test on an X display (./test.sh uses xvfb-run)";
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab10_1"), QString(), true));
    // The flasher runs from the start: the rack is up and the program Online.
    ASSERT_TRUE(changes(kAutoLamp) && changes(kAutoLamp))
        << "the automatic lamp does not flash. The simulator said:\n" << said();

    // The zone on, the mixer runs and the batch lamp is latched.
    ASSERT_TRUE(toggle(kZoneEnable) && toggle(kMixerSwitch)) << "the rack's switches could not be clicked";
    ASSERT_TRUE(waitFor([&] { return lamp(kMixerLamp) && lamp(kBatchLamp); })) << "the mixer did not start";
    // The zone off: the OTE goes off, the OTL keeps its state.
    ASSERT_TRUE(toggle(kZoneEnable));
    EXPECT_TRUE(waitFor([&] { return !lamp(kMixerLamp); })) << "the mixer ran on in a zone switched off";
    EXPECT_TRUE(lamp(kBatchLamp)) << "the latched batch lamp went off with the zone";
    // On again: the mixer's switch stayed on, so it runs again.
    ASSERT_TRUE(toggle(kZoneEnable));
    EXPECT_TRUE(waitFor([&] { return lamp(kMixerLamp); })) << "the mixer did not come back with the zone";

    // Manual: the jump passes over the flasher, whose lamp stands still for
    // three of its timers' 500 ms once the switch has reached the program.
    ASSERT_TRUE(toggle(kManualMode));
    ASSERT_TRUE(waitFor([&] { return !changes(kAutoLamp, 1500); })) << "the flasher went on in manual";

    // The subroutine fills the tank while it is called.
    ASSERT_TRUE(toggle(kCleanSwitch));
    ASSERT_TRUE(waitFor([&] { return lamp(kCleanValve); })) << "the called subroutine did not open the valve";
    ASSERT_TRUE(toggle(kCleanLevel));
    ASSERT_TRUE(waitFor([&] { return !lamp(kCleanValve); })) << "the full tank did not close the valve";
    ASSERT_TRUE(toggle(kCleanLevel));
    ASSERT_TRUE(waitFor([&] { return lamp(kCleanValve); }));
    // The calls stop: the valve keeps its state whatever the level does.
    ASSERT_TRUE(toggle(kCleanSwitch));
    ASSERT_TRUE(toggle(kCleanLevel));
    EXPECT_FALSE(changes(kCleanValve, 1500)) << "the valve followed the level in a subroutine no longer called";
    // Called again, the subroutine sees the full tank at once.
    ASSERT_TRUE(toggle(kCleanSwitch));
    EXPECT_TRUE(waitFor([&] { return !lamp(kCleanValve); })) << "the called subroutine did not see the full tank";
}

// Lab 15-1: the token lamps (outputs 0 to 3) and the send lamps (4 to 7)
// of four nodes whose switches (inputs 0 to 3) say they have a message.
TEST_F(IORackLab, TheTokenGoesRoundAndOnlyItsHolderSends)
{
    ASSERT_FALSE(QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY")).isEmpty())
        << "the rack's switches are clicked on its window: run this test on an X display (./test.sh uses xvfb-run)";
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab15_1"), QString(), true));
    const auto tokenLamp = [&](int node) { return lamp(node); };
    const auto sendLamp = [&](int node) { return lamp(node + 4); };
    // With no messages the token steps round, each node's lamp in turn.
    for (int round = 0; round < 2; ++round)
        for (int node = 0; node < 4; ++node)
            ASSERT_TRUE(waitFor([&] { return tokenLamp(node); }))
                << "the token did not reach node " << node + 1 << ". The simulator said:\n" << said();
    EXPECT_TRUE(testsupport::neverDuring(
        "a node sent with no message", [&] { return sendLamp(0) || sendLamp(1) || sendLamp(2) || sendLamp(3); },
        tokenMoves(), 2));

    // Node 2 has a message: its send lamp lights, only while it holds the
    // token, and no other node's does.
    ASSERT_TRUE(toggle(1)) << "the rack's switches could not be clicked";
    ASSERT_TRUE(waitFor([&] { return sendLamp(1); })) << "node 2 never sent its message";
    // Watched for a few rounds: a lit send lamp stands beside its own token.
    // The lamps reach the rack as each rung writes them, so in the scan the
    // token moves on its new lamp may light a rung before the old send lamp
    // goes out; the two must agree before the token moves on again (it
    // stays 750 ms at a node), however slowly a busy machine runs the scan's
    // rungs in between: a send lamp still lit when the token has moved once
    // more was lit without the token. Watched for two rounds of the token.
    const auto agree = [](std::uint32_t out) { return (out & 0xF0u) == 0 || out == 0x22u; };
    int seenSending = 0;
    const std::function<long long()> moves = tokenMoves();
    const long long start = moves();
    while (moves() - start < 8) {
        ASSERT_EQ(simulator.state(), QProcess::Running) << said();
        std::uint32_t out = word(WordId::O2).load32() & 0xFFu;
        if (!agree(out)) {
            // The node the token stands at, once one token lamp alone is
            // lit (between two rungs two or none may be).
            std::uint32_t holder = 0;
            const bool settled = waitFor([&] {
                out = word(WordId::O2).load32() & 0xFFu;
                if (agree(out))
                    return true;
                const std::uint32_t token = out & 0x0Fu;
                if (std::popcount(token) != 1)
                    return false;
                if (holder == 0)
                    holder = token;
                return token != holder;
            });
            ASSERT_TRUE(settled && agree(out)) << "a send lamp stays lit beside another node's token: lamps " << out;
        }
        if (out & 0xF0u)
            ++seenSending;
        QThread::msleep(10);
    }
    EXPECT_GT(seenSending, 0) << "node 2 stopped sending";
    // Its message gone, node 2 passes the token on like the others.
    ASSERT_TRUE(toggle(1));
    // The click has reached the program once node 2 has held the token from
    // its arrival to its move on without sending (a loaded machine may take
    // a while to deliver the click).
    bool visiting = false, sent = false;
    const bool passedOn = waitFor([&] {
        const int now = holder();
        if (now == 1) {
            if (!visiting)
                sent = false;
            visiting = true;
            sent = sent || sendLamp(1);
            return false;
        }
        if (now < 0 || !visiting)
            return false;
        visiting = false;
        return !sent;
    });
    ASSERT_TRUE(passedOn) << "node 2 kept sending after its message was switched off";
    // A round of the token: node 2 holds it once more.
    EXPECT_TRUE(testsupport::neverDuring("node 2 sent with no message", [&] { return sendLamp(1); }, tokenMoves(), 4));
    EXPECT_TRUE(waitFor([&] { return tokenLamp(1); }) && waitFor([&] { return tokenLamp(2); }))
        << "the token stopped going round";
}

} // namespace
