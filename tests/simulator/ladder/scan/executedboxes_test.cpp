// The engine's report of each executed box for the view's live values: boxes
// only (no contacts, coils or labels), true rung or false, at the place they
// ran even when they call, with the slots and status outputs they left (an
// output left alone as it last stood), after a run-time failure too, and
// with the operands an index could not pick.

#include "tests/simulator/ladder/scan/scanfixture.h"

namespace varnholt::testing {
namespace {

struct Seen {
    int rout, rung, elem;
    QString instance;
    QStringList Param;
    Ball balls[3];
    std::uint32_t unread;
};

class ExecutedBoxesTest : public ScanFixture {
protected:
    ExecutedBoxesTest()
    {
        engine.hooks.afterBox = [this](const ExecutedBox &box) {
            seen.push_back({box.rout, box.rung, box.elem, box.instance, box.frame.Param,
                            {box.frame.balls[0], box.frame.balls[1], box.frame.balls[2]}, box.unread});
        };
    }
    std::vector<Seen> seen;
};

TEST_F(ExecutedBoxesTest, EveryBoxIsReportedWhereItRan)
{
    tag("a", "BOOL", "0");
    tag("y", "BOOL", "0");
    tag("x", "DINT", "0");
    timer("T1", 1000, 250);
    counter("C1", 5, 2);
    program({routine("Main", {"XIC(a)TON(T1,1,2)OTE(y)", "JSR(Sub,0)", "JSR(Sub,x)"}),
             // A false rung first: the run starts with the counter's rung
             // taken as true, so a count needs a rising edge.
             routine("Sub", {"AFI()CTU(C1,9,9)", "CTU(C1,9,9)"})});
    ASSERT_EQ(start(), "");
    segment(); // Main up to the first call
    segment(); // Sub
    segment(); // back in Main: the failing call
    ASSERT_GE(seen.size(), 4u);
    const Seen &ton = seen[0];
    EXPECT_EQ((std::tuple(ton.rout, ton.rung, ton.elem)), std::tuple(1, 0, 2)) << "a false rung still repaints";
    EXPECT_EQ(ton.Param, (QStringList{"TON", "T1", "1000", "0"})) << "the live preset and accum";
    EXPECT_EQ(ton.balls[0], Ball::Unlit);
    EXPECT_EQ(ton.balls[1], Ball::Unlit);
    const Seen &jsr = seen[1];
    EXPECT_EQ((std::tuple(jsr.rout, jsr.rung, jsr.elem)), std::tuple(1, 1, 1)) << "the call's own place, not the callee's";
    const Seen &ctu = seen[3];
    EXPECT_EQ((std::tuple(ctu.rout, ctu.rung, ctu.elem)), std::tuple(2, 1, 1));
    EXPECT_EQ(ctu.Param, (QStringList{"CTU", "C1", "5", "3"}));
    EXPECT_EQ(ctu.balls[0], Ball::Lit);
    bool failedCallShown = false;
    for (const Seen &s : seen) {
        EXPECT_NE(s.Param.value(0), "XIC");
        EXPECT_NE(s.Param.value(0), "OTE");
        failedCallShown = failedCallShown || (s.rout == 1 && s.rung == 2);
        EXPECT_EQ(s.unread, 0u);
    }
    EXPECT_TRUE(failedCallShown) << "a call that failed still shows what it left";
}

// STD lights DN in the pass it computes and leaves it alone while its rung
// stays true: every later report still carries DN lit (and ER unlit), so a
// box drawn again while the scan runs gets its highlights back. A new run
// starts with nothing lit.
TEST_F(ExecutedBoxesTest, AStatusOutputLeftAloneIsReportedAsItLastStood)
{
    AddToListOfDTs(sim.Tags, QStringLiteral("Data"), QStringLiteral("DINT[3]"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Data[%1]").arg(i), QString::number(2 * i)));
    tag("Dev", "REAL", "0");
    AddToListOfDTs(sim.Tags, QStringLiteral("Ctl"), QStringLiteral("CONTROL"));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("Ctl"), QStringLiteral("CONTROL"), QString()));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("Ctl.LEN"), QStringLiteral("DINT"), QStringLiteral("3")));
    mainRungs({"STD(Data[0],3,Dev,Ctl,3,0)"});
    ASSERT_EQ(start(), "");
    passes(3);
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen &s : seen) {
        const auto pass = &s - seen.data();
        EXPECT_EQ(s.balls[0], Ball::Lit) << "EN, pass " << pass;
        EXPECT_EQ(s.balls[1], Ball::Lit) << "DN, pass " << pass;
    }
    EXPECT_EQ(read("Ctl.DN"), "1");
    stop();

    seen.clear();
    set("Ctl.DN", "0");
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].balls[2], Ball::Untouched) << "ER was never set in this run";
    stop();
}

// A box whose index picks no element did not run: it is reported with that
// operand unread, so the view does not go on showing the element before.
TEST_F(ExecutedBoxesTest, ABoxAnIndexStopsIsReportedWithItsOperandUnread)
{
    AddToListOfDTs(sim.Tags, QStringLiteral("Arr"), QStringLiteral("DINT[4]"));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Arr[%1]").arg(i), QString::number(10 * (i + 1))));
    tag("Idx", "DINT", "2");
    tag("D", "DINT", "0");
    mainRungs({"MOV(Arr[Idx],D)"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].unread, 0u);
    set("Idx", "7");
    passes(1);
    ASSERT_EQ(seen.size(), 2u) << "the box that did not run is reported";
    EXPECT_EQ(seen[1].unread, 1u << 1);
    EXPECT_EQ(seen[1].Param, (QStringList{"MOV", "Arr[Idx]", "D"})) << "the operands as written";
    EXPECT_EQ(read("D"), "30") << "Dest keeps the value the last run gave it";
    stop();
}

// A counter whose rung is held true through the start does not count, and
// its box shows the CU (CD) light as that bit stands: lit.
TEST_F(ExecutedBoxesTest, ACounterHeldThroughTheStartShowsItsEdgeLit)
{
    tag("a", "BOOL", "1");
    counter("Up", 5, 2);
    counter("Down", 5, 2);
    mainRungs({"XIC(a)CTU(Up,5,2)", "XIC(a)CTD(Down,5,2)"});
    ASSERT_EQ(start(), "");
    passes(2);
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen &s : seen) {
        EXPECT_EQ(s.Param.value(3), "2") << s.Param.value(0).toStdString() << " counted";
        EXPECT_EQ(s.balls[0], Ball::Lit) << s.Param.value(0).toStdString() << " of pass " << (&s - seen.data()) / 2;
    }
    stop();
}

} // namespace
} // namespace varnholt::testing
