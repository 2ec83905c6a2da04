// The engine's report of each executed box for the view's live values: boxes
// only (no contacts, coils or labels), true rung or false, at the place they
// ran even when they call, with the slots and status outputs they left, and
// not after a run-time failure.

#include "tests/simulator/ladder/scan/scanfixture.h"

namespace varnholt::testing {
namespace {

struct Seen {
    int rout, rung, elem;
    QString instance;
    QStringList Param;
    Ball balls[3];
};

class ExecutedBoxesTest : public ScanFixture {
protected:
    ExecutedBoxesTest()
    {
        engine.hooks.afterBox = [this](const ExecutedBox &box) {
            seen.push_back({box.rout, box.rung, box.elem, box.instance, box.frame.Param,
                            {box.frame.balls[0], box.frame.balls[1], box.frame.balls[2]}});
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
             routine("Sub", {"CTU(C1,9,9)"})});
    ASSERT_EQ(start(), "");
    segment(); // Main up to the first call
    segment(); // Sub
    segment(); // back in Main: the failing call
    ASSERT_GE(seen.size(), 3u);
    const Seen &ton = seen[0];
    EXPECT_EQ((std::tuple(ton.rout, ton.rung, ton.elem)), std::tuple(1, 0, 2)) << "a false rung still repaints";
    EXPECT_EQ(ton.Param, (QStringList{"TON", "T1", "1000", "0"})) << "the live preset and accum";
    EXPECT_EQ(ton.balls[0], Ball::Unlit);
    EXPECT_EQ(ton.balls[1], Ball::Unlit);
    const Seen &jsr = seen[1];
    EXPECT_EQ((std::tuple(jsr.rout, jsr.rung, jsr.elem)), std::tuple(1, 1, 1)) << "the call's own place, not the callee's";
    const Seen &ctu = seen[2];
    EXPECT_EQ((std::tuple(ctu.rout, ctu.rung, ctu.elem)), std::tuple(2, 0, 1));
    EXPECT_EQ(ctu.Param, (QStringList{"CTU", "C1", "5", "3"}));
    EXPECT_EQ(ctu.balls[0], Ball::Lit);
    for (const Seen &s : seen) {
        EXPECT_NE(s.Param.value(0), "XIC");
        EXPECT_NE(s.Param.value(0), "OTE");
        EXPECT_FALSE(s.rout == 1 && s.rung == 2) << "a call that failed is not repainted";
    }
}

} // namespace
} // namespace varnholt::testing
