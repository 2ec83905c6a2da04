// Timers on the virtual clock and counters with their wrap.

#include "tests/simulator/ladder/scan/scanfixture.h"

namespace varnholt::testing {
namespace {

class Timers : public ScanFixture {
protected:
    void SetUp() override
    {
        tag("a", "BOOL");
        timer("T", 1000);
    }
    // Runs one pass after ms have passed.
    void after(int ms)
    {
        clock.advance(std::uint32_t(ms));
        passes(1);
    }
    QString m(const char *member) { return read(QStringLiteral("T.") + QLatin1String(member)); }
    QString state() { return m("EN") + m("TT") + m("DN") + "/" + m("ACC"); }
};

TEST_F(Timers, OnDelayAddsNothingOnItsFirstTrueScanAndStopsAtPreset)
{
    mainRungs({"XIC(a)TON(T,0,0)"});
    set("a", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(state(), "110/0");
    after(400);
    EXPECT_EQ(state(), "110/400");
    after(700);
    EXPECT_EQ(state(), "101/1000");
    after(50);
    EXPECT_EQ(state(), "101/1000");
    set("a", "0");
    after(10);
    EXPECT_EQ(state(), "000/0");
}

TEST_F(Timers, AnOperandNotEnteredLeavesTheTimerAlone)
{
    mainRungs({"XIC(a)TON(T,?,0)", "XIC(a)RTO(?,0,0)", "XIC(a)TOF(T,?,0)"});
    set("a", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    after(400);
    EXPECT_EQ(state(), "000/0");
}

TEST_F(Timers, PresetZeroIsDoneAtOnce)
{
    timer("Z", 0);
    mainRungs({"XIC(a)TON(Z,0,0)"});
    set("a", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("Z.DN"), "1");
    EXPECT_EQ(read("Z.TT"), "0");
    EXPECT_EQ(read("Z.ACC"), "0");
}

TEST_F(Timers, OffDelayHoldsDoneAfterTheRungGoesFalse)
{
    mainRungs({"XIC(a)TOF(T,0,0)"});
    set("a", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(state(), "101/0");
    set("a", "0");
    after(100);
    EXPECT_EQ(state(), "011/0");
    after(600);
    EXPECT_EQ(state(), "011/600");
    after(600);
    EXPECT_EQ(state(), "000/1000");
}

TEST_F(Timers, RetentiveKeepsItsTimeUntilReset)
{
    tag("r", "BOOL");
    mainRungs({"XIC(a)RTO(T,0,0)", "XIC(r)RES(T)"});
    set("a", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    after(300);
    EXPECT_EQ(m("ACC"), "300");
    set("a", "0");
    after(500);
    EXPECT_EQ(state(), "000/300");
    set("a", "1");
    passes(1);
    after(200);
    EXPECT_EQ(m("ACC"), "500");
    set("r", "1");
    after(10);
    EXPECT_EQ(state(), "000/0");
    EXPECT_EQ(m("PRE"), "1000");
}

// A Step Mode pass after the first carries the timer on (no prescan
// resets it): the minute between the two passes is not its time.
TEST_F(Timers, OfflineTimeBetweenRunsIsNotAccumulated)
{
    mainRungs({"XIC(a)TON(T,0,0)"});
    set("a", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    after(200);
    stop();
    clock.advance(60000); // Offline for a minute
    sim.ScanningIsOn = true;
    ASSERT_EQ(engine.start(prog, startRoutine(prog, 1), false), "");
    passes(1);
    EXPECT_EQ(state(), "110/200");
}

TEST_F(Timers, TickWrapAddsTheShortSpan)
{
    mainRungs({"XIC(a)TON(T,0,0)"});
    set("a", "1");
    clock.setTicks(0xFFFFFF00u);
    ASSERT_EQ(start(), "");
    passes(1);
    clock.setTicks(0x00000064u); // 356 ms later, past the wrap
    passes(1);
    EXPECT_EQ(m("ACC"), "356");
}

TEST(Counters, CountRisingEdgesAndWrapWithOverflowAndUnderflow)
{
    struct Case {
        const char *instr;
        int acc;
        const char *before; // OV UN before
        std::int32_t accAfter;
        const char *after; // OV UN after
    };
    const Case cases[] = {
        {"CTU", 5, "00", 6, "00"},
        // A count reaches the limit and holds it; the next one wraps.
        {"CTU", 2147483646, "00", 2147483647, "00"},
        {"CTU", 2147483647, "00", std::numeric_limits<std::int32_t>::min(), "10"},
        {"CTU", 2147483647, "01", std::numeric_limits<std::int32_t>::min(), "00"},
        {"CTD", -2147483647, "00", std::numeric_limits<std::int32_t>::min(), "00"},
        {"CTD", std::numeric_limits<std::int32_t>::min(), "00", 2147483647, "01"},
        {"CTD", std::numeric_limits<std::int32_t>::min(), "10", 2147483647, "00"},
    };
    for (const Case &c : cases) {
        struct Fixture : ScanFixture {
            void TestBody() override {}
        } f;
        f.tag("a", "BOOL", "0");
        f.counter("C", 10, c.acc);
        f.set("C.OV", QString(QChar(c.before[0])));
        f.set("C.UN", QString(QChar(c.before[1])));
        f.mainRungs({QStringLiteral("XIC(a)%1(C,0,0)").arg(QLatin1String(c.instr))});
        ASSERT_EQ(f.start(), "");
        f.passes(1);
        f.set("a", "1");
        f.passes(3); // held true after its rising edge: one count
        EXPECT_EQ(f.read("C.ACC"), QString::number(c.accAfter)) << c.instr << " " << c.acc;
        EXPECT_EQ(f.read("C.OV") + f.read("C.UN"), QLatin1String(c.after)) << c.instr << " " << c.acc;
        EXPECT_EQ(f.read("C.DN"), c.accAfter >= 10 ? "1" : "0");
    }
}

TEST_F(ScanFixture, CounterCountsEachTrueAfterFalse)
{
    tag("a", "BOOL");
    counter("C", 2);
    mainRungs({"XIC(a)CTU(C,0,0)"});
    ASSERT_EQ(start(), "");
    // The first pass's rung is false: the start takes a rung already true
    // as seen, so only a true after a false counts.
    for (const char *a : {"0", "1", "1", "0", "1"}) {
        set("a", a);
        passes(1);
    }
    EXPECT_EQ(read("C.ACC"), "2");
    EXPECT_EQ(read("C.DN"), "1");
}

} // namespace
} // namespace varnholt::testing
