// The PID instruction: updates against hand computations, the block's
// checks and limits, one deadband latch per PID, pacing by the block's loop
// update word across the tick wrap, and a closed loop that settles.

#include "tests/simulator/ladder/scan/scanfixture.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/pidinstr.h"

#include <cmath>
#include <map>

namespace varnholt::testing {
namespace {

class PIDTest : public ScanFixture {
protected:
    PIDTest()
    {
        sim.PIDControlBlocks.resize(3);
        block("PD");
        block("PE");
        tag("PV", "REAL", "0");
        tag("CV", "REAL", "0");
        tag("PV2", "REAL", "0");
        tag("CV2", "REAL", "0");
        tag("CVInt", "INT", "0");
        sim.ScanningIsOn = true;
    }

    void block(const QString &name, int size = 40)
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("INT[%1]").arg(size));
        for (int i = 0; i < size; ++i)
            ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("%1[%2]").arg(name).arg(i), QStringLiteral("0")));
    }

    // A sound automatic block: SP 1000, Kc 2, Ti 60 s, T 0.1 s, output limited
    // to 0 .. 16383 counts.
    void configure(const QString &base, std::map<int, int> words = {})
    {
        std::map<int, int> w;
        for (int k = 0; k <= 22; ++k)
            w[k] = 0;
        for (const auto &[k, v] : std::map<int, int>{{2, 1000}, {3, 20}, {4, 10}, {5, 0}, {11, 100}, {12, 0}, {13, 10}})
            w[k] = v;
        for (const auto &[k, v] : words)
            w[k] = v;
        for (const auto &[k, v] : w)
            set(QStringLiteral("%1[%2]").arg(base).arg(k), QString::number(v));
    }
    QString word(const QString &base, int k) { return read(QStringLiteral("%1[%2]").arg(base).arg(k)); }
    double cv(const QString &tag = QStringLiteral("CV")) { return platform::text::Val(read(tag)); }

    bool update(double pv, const QString &base = QStringLiteral("PD"), int pidNo = 1)
    {
        const QString pvTag = pidNo == 1 ? QStringLiteral("PV") : QStringLiteral("PV2");
        set(pvTag, QString::number(pv));
        return ExecPID(sim, *pidBlockAddress(base), pvTag, pidNo == 1 ? "CV" : "CV2", pidNo);
    }
    PIDRunState &run(int pidNo = 1) { return sim.PIDRun.Blocks[std::size_t(pidNo)]; }
};

TEST_F(PIDTest, UpdatesFollowTheHandComputation)
{
    configure("PD");
    // Kc = 2, Ti = 60 s, T = 0.1 s, SP 1000. CV = Kc*E + Kc/Ti*I, then
    // I += E*T with I kept as a fraction.
    struct Step {
        double pv;
        double cv;
        double integralAfter;
    } steps[] = {
        {900, 200.0, 10.0},                      // E 100
        {900, 200.0 + 2.0 / 60 * 10, 20.0},      // 200.333
        {996, 8.0 + 2.0 / 60 * 20, 20.4},        // E 4 adds 0.4
        {996, 8.0 + 2.0 / 60 * 20.4, 20.8},
        {1000, 2.0 / 60 * 20.8, 20.8},           // E 0; reaching SP sets DB and the latch
    };
    for (const Step &s : steps) {
        ASSERT_TRUE(update(s.pv)) << s.pv;
        EXPECT_NEAR(cv(), s.cv, 1e-3) << "PV " << s.pv;
        EXPECT_NEAR(run().Integral, s.integralAfter, 1e-5) << "PV " << s.pv;
    }
    EXPECT_EQ(word("PD", 14), "1000");
    EXPECT_EQ(word("PD", 15), "0");
    EXPECT_EQ(read("PD[0].8"), "1");
}

// The control variable reaches a REAL as the single-precision number the
// update computes, with its eighth digit: CV = Kc*E + Kc/Ti*I, 200.33333
// in the second update (200.3333's seven digits would give 200.33331).
TEST_F(PIDTest, TheControlVariableKeepsEveryDigit)
{
    configure("PD");
    ASSERT_TRUE(update(900));
    ASSERT_TRUE(update(900));
    const double Kc = 2, Ti = 60, E = 100, integral = 10;
    EXPECT_EQ(sim.Tags.RealValues[resolveEntry(sim.Tags, sim.Tags.RealValues, "CV")].Value,
              float(Kc * E + Kc / Ti * integral));
}

TEST_F(PIDTest, SmallSteadyErrorIsIntegratedAway)
{
    configure("PD", {{3, 10}, {4, 1}}); // Kc 1, Ti 6 s
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(update(996));
    EXPECT_NEAR(run().Integral, 4.0, 1e-5);
    EXPECT_NEAR(cv(), 4 + 1.0 / 6 * 3.6, 1e-3);
}

TEST_F(PIDTest, ProcessVariableIsLimitedAndRounded)
{
    configure("PD", {{2, 0}});
    const struct {
        double pv;
        const char *word14;
    } cases[] = {{40000, "32767"}, {-40000, "-32768"}, {12.5, "12"}, {13.5, "14"}};
    for (const auto &c : cases) {
        update(c.pv);
        EXPECT_EQ(word("PD", 14), c.word14) << c.pv;
    }
}

TEST_F(PIDTest, ErrorCodesOfTheBlock)
{
    const struct {
        const char *name;
        std::map<int, int> words;
        int code;
    } cases[] = {
        {"T 10.24 passes", {{13, 1024}}, 0},
        {"T above 10.24", {{13, 1025}}, 4352},
        {"T 0", {{13, 0}}, 4352},
        // 23H, then 31H (SP limited to 50 is below Smin), then 41H: the
        // deadband 0 is wider than the negative span. The last one stays.
        {"Smin above Smax", {{7, 50}, {8, 100}}, 16640},
        {"SP within limits", {{7, 2000}, {8, 100}}, 0},
        {"no limits, SP above 16383", {{2, 20000}}, 12544},
        {"SC limits SP itself", {{0, 32}, {2, 20000}}, 0},
        {"deadband wider than the span", {{7, 1100}, {8, 900}, {9, 300}}, 16640},
        {"widest span with a deadband", {{7, 32767}, {8, -32768}, {9, 16383}}, 0},
        {"Output Max above 100", {{11, 101}}, 20736},
        {"Output Min above Output Max", {{11, 20}, {12, 30}}, 21248},
        {"negative gain", {{3, -1}}, 4608},
    };
    for (const auto &c : cases) {
        configure("PD", c.words);
        set("CV", "-5");
        const bool ok = update(900);
        EXPECT_EQ(word("PD", 1), QString::number(c.code)) << c.name;
        EXPECT_EQ(ok, c.code == 0) << c.name;
        if (c.code != 0) {
            EXPECT_EQ(read("CV"), "-5") << c.name << ": no output with an error code";
        }
        EXPECT_EQ(word("PD", 2), QString::number(c.words.count(2) ? c.words.at(2) : 1000)) << c.name;
    }
}

TEST_F(PIDTest, OutputLimitsAlarmsAndManualMode)
{
    // OL 0, Kc 1, Ti 0, E 20000 (SC keeps SP in range, PV far below).
    configure("PD", {{0, 32}, {2, 16383}, {3, 10}, {4, 0}, {11, 80}});
    ASSERT_TRUE(update(-3617));
    EXPECT_EQ(read("CV"), "16383");
    EXPECT_EQ(word("PD", 16), "100");
    EXPECT_EQ(read("PD[0].9"), "1") << "UL";

    // OL 1 with Output Max 37: 37 * 16383 / 100 as a single.
    configure("PD", {{0, 8}, {3, 100}, {4, 0}, {11, 37}});
    ASSERT_TRUE(update(0));
    EXPECT_NEAR(cv(), 6061.71, 1e-2);

    // Manual: 50 % is 8191.5 whatever the computation gives, and the integral stays.
    configure("PD", {{0, 2}, {16, 50}});
    run().Integral = 3;
    ASSERT_TRUE(update(0));
    EXPECT_EQ(read("CV"), "8191.5");
    EXPECT_EQ(run().Integral, 3);
    EXPECT_EQ(word("PD", 16), "50");

    // A setting past 100 % stays on the output scale; an INT CV does not wrap.
    configure("PD", {{0, 2}, {16, 250}});
    ASSERT_TRUE(ExecPID(sim, *pidBlockAddress("PD"), "PV", "CVInt", 1));
    EXPECT_EQ(read("CVInt"), "16383");
}

TEST_F(PIDTest, ExtremeValuesDoNotFailTheUpdate)
{
    // Derivative on the error: the step from -32768 to 32767 is beyond 16 bits.
    configure("PD", {{0, 32 | 128}, {2, 0}, {5, 1}});
    ASSERT_TRUE(update(40000));
    ASSERT_TRUE(update(-40000));
    EXPECT_EQ(read("CV"), "16383");
    // SP + DB beyond 16 bits.
    configure("PD", {{7, 32767}, {8, -32768}, {2, 32000}, {9, 16383}});
    EXPECT_TRUE(update(0));
}

TEST_F(PIDTest, EachPIDHasItsOwnDeadbandLatch)
{
    configure("PD", {{9, 50}});
    configure("PE", {{9, 50}});
    ASSERT_TRUE(update(1000, "PD", 1));
    EXPECT_TRUE(run(1).DeadbandLatch);
    EXPECT_FALSE(run(2).DeadbandLatch);
    // The second loop inside its band but below SP still updates in full.
    ASSERT_TRUE(update(980, "PE", 2));
    EXPECT_NEAR(cv("CV2"), 40 + 2.0 / 60 * 0, 1e-3);
    EXPECT_EQ(read("PE[0].8"), "0");
    // The first loop holds within its band: no new output.
    set("CV", "-1");
    ASSERT_TRUE(update(960, "PD", 1));
    EXPECT_EQ(read("CV"), "-1");
    // Leaving the band clears the latch and bit 8, and the update runs.
    ASSERT_TRUE(update(949, "PD", 1));
    EXPECT_FALSE(run(1).DeadbandLatch);
    EXPECT_EQ(read("PD[0].8"), "0");
    EXPECT_GT(cv(), 100);
}

TEST_F(PIDTest, BlockAddressedFromAnElement)
{
    block("N7", 60);
    configure("N7", {});
    for (int k : {0, 2, 3, 4, 11, 13})
        set(QStringLiteral("N7[%1]").arg(10 + k), word("N7", k));
    ASSERT_TRUE(update(900, "N7[10]"));
    EXPECT_EQ(word("N7", 24), "900") << "PV at word 14";
    EXPECT_EQ(word("N7", 25), "100") << "E at word 15";
    EXPECT_EQ(word("N7", 26), "1") << "percent at word 16";
}

TEST_F(PIDTest, LoaderCopiesTheLiveWords)
{
    configure("PD");
    for (int k : {14, 15, 16})
        set(QStringLiteral("PD[%1]").arg(k), QString::number(k * 10));
    sim.PIDControlBlocks[1][13] = 77;
    ASSERT_TRUE(LoadPIDBlock(sim, *pidBlockAddress("PD"), 1));
    const PIDControlBlock &row = sim.PIDControlBlocks[1];
    EXPECT_EQ(row[2], 1000);
    EXPECT_EQ(row[14], 140);
    EXPECT_EQ(row[16], 160);
    EXPECT_EQ(row[13], 77);
    // Manual: word 16 of the row is the operator's and stays.
    set("PD[0]", "2");
    set("PD[16]", "5");
    ASSERT_TRUE(LoadPIDBlock(sim, *pidBlockAddress("PD"), 1));
    EXPECT_EQ(sim.PIDControlBlocks[1][16], 160);
}

// Stands for the PID setup windows: which slots hold a window, the PID
// each shows, and what the update asked of them.
class FakeSetupWindows : public PIDSetupWindows {
public:
    std::map<int, int> windows; // slot -> the PID the window shows
    std::vector<std::pair<int, QString>> refreshed;
    bool anyOpen() const override { return !windows.empty(); }
    std::optional<int> windowPidNo(int pidNo) const override
    {
        const auto it = windows.find(pidNo);
        return it == windows.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void Updatetxts(int pidNo, const QString &controlBlockAddr) override
    {
        refreshed.emplace_back(pidNo, controlBlockAddr);
    }
};

TEST_F(PIDTest, SetupWindowsSeeTheLiveWordsAfterAnUpdate)
{
    const struct {
        const char *name;
        int pidNo;
        std::map<int, int> windows;
        bool errorCode;
        bool rowLoaded;
        bool refreshed;
    } cases[] = {
        {"no window open", 1, {}, false, false, false},
        {"the PID's own window", 1, {{1, 1}}, false, true, true},
        {"only another PID's window: the row is still loaded", 1, {{2, 2}}, false, true, false},
        {"an error code ends the update first", 1, {{1, 1}}, true, false, false},
        // A project may number a PID 0; its window is as live as any other.
        {"block 0's own window", 0, {{0, 0}}, false, true, true},
    };
    for (const auto &c : cases) {
        sim.PIDControlBlocks[std::size_t(c.pidNo)] = {};
        configure("PD", c.errorCode ? std::map<int, int>{{13, 0}} : std::map<int, int>{});
        FakeSetupWindows fake;
        fake.windows = c.windows;
        sim.PIDRun.SetupWindows = &fake;
        set("PV", "900");
        ExecPID(sim, *pidBlockAddress("PD"), "PV", "CV", c.pidNo);
        EXPECT_EQ(sim.PIDControlBlocks[std::size_t(c.pidNo)][14], c.rowLoaded ? 900 : 0) << c.name;
        ASSERT_EQ(fake.refreshed.size(), c.refreshed ? 1u : 0u) << c.name;
        if (c.refreshed) {
            EXPECT_EQ(fake.refreshed[0], std::make_pair(c.pidNo, QStringLiteral("PD[0]"))) << c.name;
        }
        sim.PIDRun.SetupWindows = nullptr;
    }
}

class PIDScanTest : public PIDTest {
protected:
    void pass(std::uint32_t advanceMs)
    {
        clock.advance(advanceMs);
        passes(1);
    }
};

TEST_F(PIDScanTest, PacedByTheBlocksLoopUpdateWord)
{
    configure("PD", {{13, 50}}); // 500 ms; the in-memory row still holds 0
    tag("Go", "BOOL", "1");
    mainRungs({"XIC(Go)PID(PD,PV,CV,23,1);"});
    ASSERT_EQ(start(), "");
    set("PV", "900");
    int updates = 0;
    for (int i = 0; i < 20; ++i) {
        pass(100);
        EXPECT_EQ(read("PD[0].14"), "1");
        if (read("PD[0].13") == "1")
            ++updates;
    }
    // The first scan only records the tick; then one update per 500 ms.
    EXPECT_EQ(updates, 3);
    set("Go", "0");
    pass(100);
    EXPECT_EQ(read("PD[0].14"), "0");
    EXPECT_EQ(read("PD[0].13"), "0");
    EXPECT_EQ(run().Integral, 0);
}

// Every number of the block table runs, block 0 too; a number beyond the
// table updates nothing.
TEST_F(PIDScanTest, EveryBlockOfTheTableRunsAndANumberBeyondItDoesNot)
{
    const struct {
        const char *rung;
        bool runs;
    } cases[] = {
        {"PID(PD,PV,CV,23,0);", true},
        {"PID(PD,PV,CV,23,2);", true},
        {"PID(PD,PV,CV,23,3);", false},
        {"PID(PD,PV,CV,23,-1);", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rung);
        set("CV", "0");
        configure("PD");
        mainRungs({c.rung});
        ASSERT_EQ(start(), "");
        set("PV", "900");
        pass(100); // the first execution takes the time; the next one updates
        pass(100);
        EXPECT_EQ(read("PD[0].14"), c.runs ? "1" : "0");
        EXPECT_EQ(read("PD[0].13"), c.runs ? "1" : "0");
        EXPECT_EQ(cv() > 0, c.runs) << "the update writes the control variable";
        stop();
    }
}

TEST_F(PIDScanTest, TickWrapDoesNotStallTheLoop)
{
    clock.setTicks(0xFFFFFF00u);
    configure("PD", {{13, 10}});
    mainRungs({"PID(PD,PV,CV,23,1);"});
    ASSERT_EQ(start(), "");
    set("PV", "900");
    int updates = 0;
    for (int i = 0; i < 10; ++i) {
        pass(100);
        if (read("PD[0].13") == "1")
            ++updates;
    }
    EXPECT_GE(updates, 9) << "updates go on past the wrap";
}

// An error of a few counts, run through the scan: each update adds E x T to
// the integral, so the output keeps climbing until the error is gone. An
// integral kept in whole counts would round every 0.1 to 0.4 away and
// leave the loop resting off its setpoint.
TEST_F(PIDScanTest, ErrorsBelowHalfACountPerUpdateStillIntegrate)
{
    const struct {
        double pv;
        double error;
        double integralAfter; // ten updates of 100 ms
    } cases[] = {
        {999, 1, 1.0},
        {998, 2, 2.0},
        {997, 3, 3.0},
        {996, 4, 4.0},
        {999.5, 0, 0.0}, // the PV is taken in whole counts: 1000, no error
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pv);
        set("CV", "0");
        sim.PIDRun.reset(); // each case a loop of its own
        configure("PD", {{3, 10}, {4, 1}}); // Kc 1, Ti 6 s, T 0.1 s
        mainRungs({"PID(PD,PV,CV,23,1);"});
        ASSERT_EQ(start(), "");
        set("PV", QString::number(c.pv));
        pass(100); // the first execution takes the time
        for (int i = 0; i < 10; ++i)
            pass(100);
        EXPECT_NEAR(run().Integral, c.integralAfter, 1e-5);
        // The tenth update's output: Kc x E plus Kc / Ti x the nine before it.
        EXPECT_NEAR(cv(), c.error + 1.0 / 6 * (c.integralAfter - c.error * 0.1), 1e-3) << "the output climbs with the sum";
        stop();
    }
}

TEST_F(PIDScanTest, ClosedLoopSettlesOnTheSetpoint)
{
    // A first-order process: PV tends to 0.5 x CV (counts) with a 5 s time
    // constant, sampled every 100 ms. Kc 2, Ti 6 s.
    configure("PD", {{2, 4000}, {3, 20}, {4, 1}, {13, 10}});
    mainRungs({"PID(PD,PV,CV,23,1);"});
    ASSERT_EQ(start(), "");
    double pv = 0;
    for (int i = 0; i < 1200; ++i) {
        set("PV", QString::number(pv));
        pass(100);
        pv += (0.5 * cv() - pv) * 0.1 / 5.0;
    }
    EXPECT_NEAR(pv, 4000, 20) << "within 0.5 % of the setpoint after 120 s";
    EXPECT_NEAR(cv(), 8000, 100);
}

} // namespace
} // namespace varnholt::testing
