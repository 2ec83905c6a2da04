// The families run by the scan engine: rung condition, CONTROL edges across
// passes, the major fault that stops the run, SQI's rung.

#include "tests/simulator/ladder/scan/scanfixture.h"

#include "simulator/ladder/scan/scandriver.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"

namespace varnholt::testing {
namespace {

class ExecutorScanTest : public ScanFixture {
protected:
    void array(const QString &name, const QString &type, int size, const QStringList &values = {})
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("%1[%2]").arg(type).arg(size));
        for (int i = 0; i < size; ++i)
            ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("%1[%2]").arg(name).arg(i),
                                    i < values.size() ? values[i] : QStringLiteral("0")));
    }
    void control(const QString &name, int len, int pos = 0)
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("CONTROL"));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name, QStringLiteral("CONTROL"), QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".LEN", QStringLiteral("DINT"), QString::number(len)));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".POS", QStringLiteral("DINT"), QString::number(pos)));
    }
    QString elements(const QString &name, int n)
    {
        QStringList v;
        for (int i = 0; i < n; ++i)
            v << read(QStringLiteral("%1[%2]").arg(name).arg(i));
        return v.join(' ');
    }
};

TEST_F(ExecutorScanTest, FifoLoadsOncePerRisingEdge)
{
    tag("Go", "BOOL", "0");
    tag("Src", "DINT", "7");
    tag("Dest", "DINT", "0");
    array("Fifo", "DINT", 3);
    control("C", 3);
    mainRungs({"XIC(Go)FFL(Src,Fifo[0],C,3,0);", "XIC(Un)FFU(Fifo[0],Dest,C,3,0);"});
    tag("Un", "BOOL", "0");
    ASSERT_EQ(start(), "");
    const char *values[] = {"7", "8", "9"};
    for (const char *v : values) {
        set("Src", v);
        set("Go", "1");
        passes(2);
        set("Go", "0");
        passes(1);
    }
    EXPECT_EQ(elements("Fifo", 3), "7 8 9");
    EXPECT_EQ(read("C.POS"), "3");
    EXPECT_EQ(read("C.DN"), "1");
    set("Un", "1");
    passes(2);
    EXPECT_EQ(read("Dest"), "7");
    EXPECT_EQ(elements("Fifo", 3), "8 9 0");
    EXPECT_EQ(read("C.POS"), "2");
    stop();
}

TEST_F(ExecutorScanTest, MajorFaultStopsTheRunBeforeAnyFurtherWrite)
{
    tag("After", "DINT", "0");
    array("Fifo", "DINT", 2, {"1", "2"});
    control("Long", 10);
    mainRungs({"FFL(9,Fifo[0],Long,10,0)MOV(5,After);", "MOV(6,After);"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_FALSE(sim.ScanningIsOn);
    EXPECT_EQ(engine.majorFault(), QStringLiteral("POS or LEN > array size => Major Fault"));
    EXPECT_EQ(read("After"), "0");
    EXPECT_EQ(elements("Fifo", 2), "1 2");
}

TEST_F(ExecutorScanTest, MajorFaultMessageIsShownAndTheRunEnds)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "POS or LEN > array size => Major Fault\r\nProgram: MainProgram\r\n"
                                  "Routine: MainRoutine\r\nRung: 0\r\nInstruction: 1");
    array("Stack", "DINT", 2);
    control("Long", 5);
    mainRungs({"LFL(9,Stack[0],Long,5,0);"});
    ScanDriver driver{sim, table};
    int finished = 0;
    driver.onFinished = [&] { ++finished; };
    ASSERT_TRUE(driver.start(prog, 1));
    clock.advance(500);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(elements("Stack", 2), "0 0");
}

TEST_F(ExecutorScanTest, StatisticsFaultNamesWhereItStood)
{
    array("Temps", "DINT", 2, {"1", "2"});
    tag("R", "REAL", "0");
    control("Neg", -1);
    mainRungs({"MOV(1,R);", "AVE(Temps[0],0,R,Neg,-1,0);"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(engine.majorFault(), QStringLiteral("POS or LEN > array size => Major Fault\r\nProgram: "
                                                  "MainProgram\r\nRoutine: MainRoutine\r\nRung: 1\r\nInstruction: 1"));
    EXPECT_EQ(read("R"), "1");
}

TEST_F(ExecutorScanTest, SequencerInputOnlyAMismatchMakesTheRungFalse)
{
    array("Steps", "DINT", 3, {"0", "3", "6"});
    tag("In", "DINT", "3");
    tag("Other", "DINT", "4");
    tag("Match", "BOOL", "0");
    tag("Mismatch", "BOOL", "1");
    tag("NoLength", "BOOL", "0");
    control("C", 2, 1);
    control("Zero", 0);
    mainRungs({"SQI(Steps[0],-1,In,C,2,1)OTE(Match);", "SQI(Steps[0],-1,Other,C,2,1)OTE(Mismatch);",
               "SQI(Steps[0],-1,In,Zero,0,0)OTE(NoLength);"});
    ASSERT_EQ(start(), "");
    passes(1);
    stop();
    EXPECT_EQ(read("Match"), "1");
    EXPECT_EQ(read("Mismatch"), "0");
    // LEN 0 is the CONTROL's error, not a failed compare.
    EXPECT_EQ(read("NoLength"), "1");
    EXPECT_EQ(read("Zero.ER"), "1");
}

TEST_F(ExecutorScanTest, AverageOncePerTransitionAndWritesThroughAliases)
{
    array("Temps", "DINT", 4, {"1", "2", "3", "4"});
    tag("R", "REAL", "0");
    tag("Go", "BOOL", "1");
    alias("Mean", "R");
    control("C", 4);
    mainRungs({"XIC(Go)AVE(Temps[0],0,Mean,C,4,0);", "XIC(Go)DIV(10,4.0,Mean2);"});
    tag("Mean2", "REAL", "0");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("R"), "2.5");
    set("Temps[0]", "5");
    passes(1);
    EXPECT_EQ(read("R"), "2.5");
    set("Go", "0");
    passes(1);
    set("Go", "1");
    passes(1);
    stop();
    EXPECT_EQ(read("R"), "3.5");
    EXPECT_EQ(read("Mean2"), "2.5");
}

} // namespace
} // namespace varnholt::testing
