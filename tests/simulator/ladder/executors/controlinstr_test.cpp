// The CONTROL-driven instructions scan by scan: shifts, FIFO, LIFO,
// sequencers and the statistics frame.

#include "executorsfixture.h"

#include "simulator/ladder/executors/bitarrays.h"
#include "simulator/ladder/executors/controlinstr.h"

namespace varnholt::testing {
namespace {

using Exec = ExecStatus (*)(ExecFrame &);

class ControlTest : public ExecutorsFixture {
protected:
    // One scan of the instruction; returns the rung condition after it.
    bool scan(Exec exec, const QStringList &param, bool rung = true)
    {
        InstrRun run(sim, param, rung);
        EXPECT_EQ(exec(run.frame), ExecStatus::Done);
        shown = run.frame.Param;
        std::copy(std::begin(run.frame.balls), std::end(run.frame.balls), balls.begin());
        fault = run.regs.MajorFault;
        return run.frame.rung;
    }
    QString elements(const QString &name, int n)
    {
        QStringList v;
        for (int i = 0; i < n; ++i)
            v << read(elementText(name, i));
        return v.join(' ');
    }

    QStringList shown;
    std::array<Ball, 3> balls{};
    QString fault;
};

const QString kShortFault = QStringLiteral("POS or LEN > array size => Major Fault");

TEST_F(ControlTest, FifoLoadSequence)
{
    array("Fifo", "DINT", 5);
    control("C", 3, 0);
    tag("Src", "DINT", "11");
    const QStringList ffl{"FFL", "Src", "Fifo[4]", "C", "0", "?"};
    scan(ExecFFL, ffl);
    EXPECT_EQ(bits("C"), "10000"); // EN
    EXPECT_EQ(rec("C").POS, 1);
    EXPECT_EQ(shown[4], "3");
    EXPECT_EQ(shown[5], "1");
    EXPECT_EQ(balls[0], Ball::Lit);
    writeTag(sim, "Src", "12");
    scan(ExecFFL, ffl); // held true: nothing more
    scan(ExecFFL, ffl, false);
    EXPECT_EQ(bits("C"), "00000");
    scan(ExecFFL, ffl);
    scan(ExecFFL, ffl, false);
    scan(ExecFFL, ffl);
    EXPECT_EQ(elements("Fifo", 5), "11 12 12 0 0");
    EXPECT_EQ(bits("C"), "10100"); // full: DN
    scan(ExecFFL, ffl, false);
    scan(ExecFFL, ffl); // full: nothing stored
    EXPECT_EQ(rec("C").POS, 3);
    EXPECT_EQ(elements("Fifo", 5), "11 12 12 0 0");
    EXPECT_TRUE(fault.isEmpty());
}

TEST_F(ControlTest, FifoEdgeCases)
{
    array("Fifo", "DINT", 5, {"1", "2", "3", "4", "5"});
    control("Zero", 0, 0);
    const QStringList zero{"FFL", "9", "Fifo[0]", "Zero", "0", "?"};
    scan(ExecFFL, zero);
    EXPECT_EQ(rec("Zero").POS, 0);
    EXPECT_EQ(bits("Zero"), "10100");
    scan(ExecFFL, zero);
    EXPECT_EQ(bits("Zero"), "10110");

    control("Long", 10, 0);
    scan(ExecFFL, {"FFL", "9", "Fifo[0]", "Long", "0", "?"});
    EXPECT_EQ(fault, kShortFault);
    EXPECT_EQ(rec("Long").POS, 1);
    EXPECT_EQ(elements("Fifo", 5), "1 2 3 4 5");

    control("Misspelt", 2, 0);
    scan(ExecFFL, {"FFL", "9", "Fifi[0]", "Misspelt", "0", "?"});
    EXPECT_EQ(fault, kShortFault);

    fault.clear();
    scan(ExecFFL, {"FFL", "9", "Fifo[0]", "NoControl", "5", "?"});
    EXPECT_EQ(shown[4], "5");
    EXPECT_TRUE(fault.isEmpty());
}

TEST_F(ControlTest, FifoUnload)
{
    tag("Dest", "DINT", "-1");
    const struct {
        int size, pos;
        const char *operand, *dest, *after, *bits;
        int posAfter;
    } cases[] = {
        {5, 3, "Fifo[0]", "10", "11 12 13 14 0", "01000", 2},
        {8, 3, "Fifo[0]", "10", "11 12 13 14 15", "01000", 2},
        {5, 1, "Fifo[0]", "10", "11 12 13 14 0", "01010", 0},
        {5, 0, "Fifo[0]", "0", "10 11 12 13 14", "01010", 0},
        {5, 3, "Fifo[2]", "10", "11 12 13 14 0", "01000", 2}, // the head is element 0
        {5, 3, "Fifo", "10", "11 12 13 14 0", "01000", 2},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString name = QStringLiteral("Fifo%1").arg(n++);
        array(name, "DINT", c.size, {"10", "11", "12", "13", "14", "15", "16", "17"});
        control(name + "C", 5, c.pos);
        QString operand = c.operand;
        operand.replace("Fifo", name);
        scan(ExecFFU, {"FFU", operand, "Dest", name + "C", "0", "?"});
        EXPECT_EQ(read("Dest"), c.dest) << name.toStdString();
        EXPECT_EQ(elements(name, 5), c.after) << name.toStdString();
        EXPECT_EQ(bits(name + "C"), c.bits) << name.toStdString();
        EXPECT_EQ(rec(name + "C").POS, c.posAfter) << name.toStdString();
    }
    control("F0C", 5, 3);
    scan(ExecFFU, {"FFU", "Fifo0[0]", "Dest", "F0C", "0", "?"}, false);
    EXPECT_EQ(bits("F0C"), "00000");
}

// A major fault still ends the instruction with DN cleared while the FIFO
// is not full: a DN left on from a tag edit must not outlive the fault.
TEST_F(ControlTest, FifoFaultClearsDoneBelowLength)
{
    array("Short", "DINT", 3, {"7", "8", "9"});
    tag("Dest", "DINT", "-1");
    for (const char *mnemonic : {"FFU", "FFL"}) {
        const QString c = QStringLiteral("C%1").arg(mnemonic);
        control(c, 5, 2);
        rec(c).DN = QStringLiteral("1");
        const bool unload = QLatin1String(mnemonic) == QLatin1String("FFU");
        const QStringList param = unload ? QStringList{"FFU", "Short[0]", "Dest", c, "0", "?"}
                                         : QStringList{"FFL", "4", "Short[0]", c, "0", "?"};
        scan(unload ? ExecFFU : ExecFFL, param);
        EXPECT_EQ(fault, kShortFault) << mnemonic;
        EXPECT_EQ(rec(c).DN, "0") << mnemonic;
        EXPECT_EQ(balls[1], Ball::Unlit) << mnemonic;
        EXPECT_EQ(shown[5], QString::number(rec(c).POS)) << mnemonic;
        EXPECT_EQ(elements("Short", 3), "7 8 9") << mnemonic;
    }
}

// The unload moves a 16-bit count of elements: a LEN past 32767 ends the
// instruction after Dest and POS, with nothing moved.
TEST_F(ControlTest, FifoUnloadLengthPastSixteenBits)
{
    array("Big", "DINT", 32768, {"10", "11", "12"});
    tag("Dest", "DINT", "-1");
    control("C", 32768, 3);
    InstrRun run(sim, {"FFU", "Big[0]", "Dest", "C", "0", "?"}, true);
    EXPECT_EQ(ExecFFU(run.frame), ExecStatus::Failed);
    EXPECT_EQ(read("Dest"), "10");
    EXPECT_EQ(rec("C").POS, 2);
    EXPECT_EQ(elements("Big", 3), "10 11 12");
    EXPECT_EQ(run.frame.Param[4], "32768");
    EXPECT_EQ(run.frame.Param[5], "?");
}

TEST_F(ControlTest, LifoLoadAndUnload)
{
    array("Stack", "DINT", 3);
    control("C", 3, 0);
    tag("Src", "DINT");
    tag("Dest", "DINT");
    const QStringList lfl{"LFL", "Src", "Stack[2]", "C", "0", "?"};
    for (int v = 1; v <= 4; ++v) {
        writeTag(sim, "Src", QString::number(v));
        scan(ExecLFL, lfl);
        scan(ExecLFL, lfl, false);
    }
    EXPECT_EQ(elements("Stack", 3), "1 2 3");
    EXPECT_EQ(rec("C").POS, 3);
    const QStringList lfu{"LFU", "Stack[0]", "Dest", "C", "0", "?"};
    QStringList got;
    for (int i = 0; i < 4; ++i) {
        scan(ExecLFU, lfu);
        scan(ExecLFU, lfu, false);
        got << read("Dest");
    }
    EXPECT_EQ(got.join(' '), "3 2 1 0");
    EXPECT_EQ(elements("Stack", 3), "0 0 0");

    control("Over", 3, 5);
    writeTag(sim, "Stack[2]", "7");
    scan(ExecLFU, {"LFU", "Stack[0]", "Dest", "Over", "0", "?"});
    EXPECT_EQ(read("Dest"), "7");
    EXPECT_EQ(rec("Over").POS, 2);

    control("Long", 10, 0);
    scan(ExecLFL, {"LFL", "Src", "Stack[0]", "Long", "0", "?"});
    EXPECT_EQ(fault, kShortFault + "\r\nProgram: P\r\nRoutine: R\r\nRung: 2\r\nInstruction: 3");
    EXPECT_EQ(rec("Long").POS, 1);
}

TEST_F(ControlTest, BitShifts)
{
    array("Bits", "DINT", 2, {"-2147483647", "5"}); // bit 31 and bit 0 of Bits[0]
    tag("After", "DINT", "0");
    tag("One", "BOOL", "1");
    control("C", 40, 0);
    const QStringList bsl{"BSL", "Bits[0]", "C", "One", "0"};
    scan(ExecBSL, bsl);
    EXPECT_EQ(read("Bits[0]"), "3");
    EXPECT_EQ(read("Bits[1]"), "11"); // bit 31 of Bits[0] carried in
    EXPECT_EQ(rec("C").UL, "0");      // bit 39 of the register
    EXPECT_EQ(bits("C"), "10100");
    scan(ExecBSL, bsl); // held true: one shift per transition
    EXPECT_EQ(read("Bits[0]"), "3");
    scan(ExecBSL, bsl, false);
    EXPECT_EQ(bits("C"), "00000");

    // Longer than the array: the register ends with the array.
    control("Long", 100, 0);
    scan(ExecBSL, {"BSL", "Bits[0]", "Long", "0", "0"});
    EXPECT_EQ(read("After"), "0");
    EXPECT_EQ(read("Bits[0]"), "6");

    control("Zero", 0, 0);
    scan(ExecBSL, {"BSL", "Bits[0]", "Zero", "One", "0"});
    EXPECT_EQ(rec("Zero").UL, "1");
    EXPECT_EQ(bits("Zero"), "10100");
    control("Neg", -1, 0);
    scan(ExecBSL, {"BSL", "Bits[0]", "Neg", "One", "0"});
    EXPECT_EQ(bits("Neg"), "10001");
    control("Wrong", 8, 0);
    scan(ExecBSL, {"BSL", "Bitz[0]", "Wrong", "One", "0"});
    EXPECT_EQ(bits("Wrong"), "10001");

    // An alias of an element names no array to walk from.
    array("R1", "DINT", 2, {"1", "2"});
    alias("AB", "R1[1]");
    control("CA", 8, 0);
    scan(ExecBSL, {"BSL", "AB", "CA", "One", "0"});
    EXPECT_EQ(bits("CA"), "10001");
    EXPECT_EQ(elements("R1", 2), "1 2");
}

// A bit shift moves the length's bits from bit 0 of its start element, one
// of a two-dimension array too; the bits above them stay, and the unload
// bit is the one pushed out of the register.
TEST_F(ControlTest, ShiftsMoveTheLengthsBits)
{
    tag("One", "BOOL", "1");
    const struct {
        Exec exec;
        const char *type; // of the array A, "INT[2,2]" for two dimensions
        std::vector<const char *> values;
        const char *start;
        int len;
        const char *after; // A's elements after one shift with the Source bit 1
        const char *ul;
        const char *status; // EN EU DN EM ER
    } cases[] = {
        {ExecBSL, "DINT[1]", {"16"}, "A[0]", 5, "1", "1", "10100"},                      // bit 4 is unloaded
        {ExecBSL, "DINT[1]", {"-2147483648"}, "A[0]", 5, "-2147483647", "0", "10100"},   // bit 31 stays
        {ExecBSL, "DINT[2]", {"1", "128"}, "A[0]", 40, "3 0", "1", "10100"},             // bit 39 unloaded
        {ExecBSL, "DINT[2]", {"1", "-2147483648"}, "A[0]", 40, "3 -2147483648", "0", "10100"},
        {ExecBSL, "SINT[3]", {"-1", "5", "7"}, "A[1]", 9, "-1 11 6", "1", "10100"},
        {ExecBSR, "DINT[1]", {"3"}, "A[0]", 5, "17", "1", "10100"},
        {ExecBSR, "DINT[1]", {"-2147483647"}, "A[0]", 5, "-2147483632", "1", "10100"}, // bit 31 stays
        {ExecBSR, "INT[2]", {"2", "1"}, "A[0]", 20, "-32767 8", "0", "10100"},
        {ExecBSL, "INT[2,2]", {"-32768", "0", "0", "0"}, "A[0,0]", 32, "1 1 0 0", "0", "10100"},
        {ExecBSL, "INT[2,2]", {"-32768", "0", "5", "0"}, "A[1,0]", 32, "-32768 0 11 0", "0", "10100"},
        {ExecBSL, "INT[2,2]", {"0", "-32768", "0", "0"}, "A[0,1]", 48, "0 1 1 0", "0", "10100"},
        {ExecBSR, "INT[2,2]", {"0", "0", "0", "1"}, "A[1,0]", 17, "0 0 -32768 1", "0", "10100"},
        {ExecBSL, "INT[2,2]", {"1", "0", "0", "0"}, "A[0]", 16, "1 0 0 0", "", "10001"},
        {ExecBSL, "INT[2,2]", {"1", "0", "0", "0"}, "A[2,0]", 16, "1 0 0 0", "", "10001"},
        {ExecBSL, "INT[2,2]", {"1", "0", "0", "0"}, "A[0,0,0]", 16, "1 0 0 0", "", "10001"},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString name = QStringLiteral("A%1").arg(n);
        const QString ctl = QStringLiteral("C%1").arg(n++);
        const QString type = QString::fromLatin1(c.type);
        AddToListOfDTs(sim.Tags, name, type);
        const bool grid = type.contains(u',');
        QStringList elems;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            elems << (grid ? QStringLiteral("%1[%2,%3]").arg(name).arg(i / 2).arg(i % 2) : elementText(name, i));
        for (int i = 0; i < elems.size(); ++i)
            ASSERT_TRUE(AddArrayTag(sim.Tags, elems[i], QString::fromLatin1(c.values[std::size_t(i)])));
        control(ctl, c.len, 0);
        const QString start = QString::fromLatin1(c.start).replace(u'A', name);
        scan(c.exec, {c.exec == ExecBSR ? "BSR" : "BSL", start, ctl, "One", "0"});
        QStringList after;
        for (const QString &e : elems)
            after << read(e);
        EXPECT_EQ(after.join(' '), c.after) << c.start << " LEN " << c.len << " " << c.type;
        EXPECT_EQ(rec(ctl).UL, c.ul) << c.start << " LEN " << c.len << " " << c.type;
        EXPECT_EQ(bits(ctl), c.status) << c.start << " LEN " << c.len << " " << c.type;
    }
}

TEST_F(ControlTest, SequencerOutputWrapsAndMasks)
{
    array("Steps", "DINT", 5, {"0", "1", "2", "3", "4"});
    tag("Out", "DINT", "256");
    control("C", 4, 0);
    const QStringList sqo{"SQO", "Steps[0]", "255", "Out", "C", "0", "?"};
    QStringList positions, dn;
    for (int i = 0; i < 6; ++i) {
        scan(ExecSQO, sqo);
        positions << QString::number(rec("C").POS);
        dn << rec("C").DN;
        scan(ExecSQO, sqo, false);
    }
    EXPECT_EQ(positions.join(' '), "1 2 3 4 1 2");
    EXPECT_EQ(dn.join(""), "000100");
    EXPECT_EQ(read("Out"), "258"); // the low byte of Steps[2], Out's other bits kept
    EXPECT_EQ(shown[6], "2");
    scan(ExecSQO, sqo);
    writeTag(sim, "Steps[3]", "7");
    scan(ExecSQO, sqo); // held true: the same step again
    EXPECT_EQ(read("Out"), "263");
}

TEST_F(ControlTest, SequencerSizesCompareTheStepWithTheElementCount)
{
    // Data[0] with LEN 3 on three elements: step 3 is Data[3], past the end.
    // LEN does not exceed the size, so steps 1 and 2 load and step 3 stores
    // nothing, with no fault.
    array("Data", "DINT", 3);
    tag("Src", "DINT", "5");
    control("C", 3, 0);
    const QStringList sql{"SQL", "Data[0]", "Src", "C", "0", "?"};
    for (int i = 0; i < 3; ++i) {
        scan(ExecSQL, sql);
        EXPECT_TRUE(fault.isEmpty()) << "step " << i + 1;
        scan(ExecSQL, sql, false);
    }
    EXPECT_EQ(elements("Data", 3), "0 5 5");
    EXPECT_EQ(read("Data[3]"), "0");
    EXPECT_EQ(rec("C").POS, 3);
    EXPECT_EQ(rec("C").DN + rec("C").ER, "10");

    // LEN past the element count: the major fault on the first load, nothing loaded.
    array("Short", "DINT", 3);
    control("L", 5, 0);
    scan(ExecSQL, {"SQL", "Short[0]", "Src", "L", "0", "?"});
    EXPECT_EQ(fault, kShortFault + "\r\nProgram: P\r\nRoutine: R\r\nRung: 2\r\nInstruction: 3");
    EXPECT_EQ(elements("Short", 3), "0 0 0");

    // POS advanced past the element count: ER and the major fault, and the
    // step's action still runs (the element past the end reads as 0).
    tag("Out", "DINT", "4660"); // 16#1234
    control("E", 4, 3);
    scan(ExecSQO, {"SQO", "Data[0]", "255", "Out", "E", "0", "?"});
    EXPECT_EQ(rec("E").POS, 4);
    EXPECT_EQ(rec("E").ER + rec("E").DN, "11");
    EXPECT_FALSE(fault.isEmpty());
    EXPECT_EQ(read("Out"), "4608"); // 16#1200: the low byte of 0, the rest kept

    array("Two", "DINT", 2);
    tag("Zero", "DINT", "0");
    control("Q", 3, 2);
    scan(ExecSQC, {"SQC", "Two[0]", "-1", "Zero", "Q", "0", "?"});
    EXPECT_EQ(rec("Q").ER + rec("Q").DN + rec("Q").FD, "111");
    EXPECT_FALSE(fault.isEmpty());
    EXPECT_EQ(shown[6], "3");
}

TEST_F(ControlTest, SequencerInputAndCompare)
{
    array("Steps", "DINT", 3, {"0", "3", "6"});
    tag("In", "DINT", "7");
    control("C", 2, 1);
    EXPECT_TRUE(scan(ExecSQI, {"SQI", "Steps[0]", "3", "In", "C", "0", "?"}));
    EXPECT_FALSE(scan(ExecSQI, {"SQI", "Steps[0]", "4", "In", "C", "0", "?"}));
    EXPECT_EQ(rec("C").ER, "0");
    // An invalid LEN is the CONTROL's error: ER, and the rung as it was.
    control("Zero", 0, 0);
    EXPECT_TRUE(scan(ExecSQI, {"SQI", "Steps[0]", "3", "In", "Zero", "0", "?"}));
    EXPECT_EQ(rec("Zero").ER, "1");
    control("Past", 2, 3);
    EXPECT_TRUE(scan(ExecSQI, {"SQI", "Steps[0]", "3", "In", "Past", "0", "?"}));
    EXPECT_EQ(rec("Past").ER, "1");
    // A valid POS whose element lies past the array's end compares with 0.
    control("End", 3, 3);
    EXPECT_FALSE(scan(ExecSQI, {"SQI", "Steps[1]", "-1", "In", "End", "0", "?"}));
    EXPECT_EQ(rec("End").ER, "0");
    tag("Nil", "DINT", "0");
    EXPECT_TRUE(scan(ExecSQI, {"SQI", "Steps[1]", "-1", "Nil", "End", "0", "?"}));
    EXPECT_FALSE(scan(ExecSQI, {"SQI", "Steps[0]", "3", "In", "C", "0", "?"}, false));

    control("Q", 2, 1);
    writeTag(sim, "In", "6");
    scan(ExecSQC, {"SQC", "Steps[0]", "-1", "In", "Q", "0", "?"});
    EXPECT_EQ(rec("Q").POS, 2);
    EXPECT_EQ(rec("Q").DN + rec("Q").FD, "11");
    EXPECT_EQ(balls[2], Ball::Lit);
    scan(ExecSQC, {"SQC", "Steps[0]", "-1", "In", "Q", "0", "?"}, false);
    EXPECT_EQ(rec("Q").EN + rec("Q").DN + rec("Q").FD, "000");

    tag("Huge", "REAL", "1E+20");
    InstrRun bad(sim, {"SQI", "Steps[0]", "-1", "Huge", "C", "0", "?"}, true);
    EXPECT_EQ(ExecSQI(bad.frame), ExecStatus::Failed);
}

TEST_F(ControlTest, StatisticsFrame)
{
    array("Temps", "DINT", 4, {"1", "2", "3", "4"});
    tag("R", "REAL", "0");
    control("C", 4, 0);
    const QStringList ave{"AVE", "Temps[0]", "0", "R", "C", "0", "?"};
    scan(ExecAVE, ave);
    EXPECT_EQ(read("R"), "2.5");
    EXPECT_EQ(bits("C"), "10100");
    EXPECT_EQ(shown[5], "4");
    EXPECT_EQ(shown[6], "4");
    writeTag(sim, "Temps[0]", "5");
    scan(ExecAVE, ave); // held
    EXPECT_EQ(read("R"), "2.5");
    scan(ExecAVE, ave, false);
    EXPECT_EQ(bits("C"), "00000");
    EXPECT_EQ(rec("C").POS, 0);
    scan(ExecAVE, ave);
    EXPECT_EQ(read("R"), "3.5");

    control("Zero", 0, 0);
    scan(ExecSRT, {"SRT", "Temps[0]", "0", "Zero", "0", "?"});
    EXPECT_EQ(bits("Zero"), "10100");
    EXPECT_EQ(shown[5], "0");

    control("Bad", 2, 0);
    scan(ExecSTD, {"STD", "Temps[0]", "1", "R", "Bad", "0", "?"});
    EXPECT_EQ(bits("Bad"), "10101");
    EXPECT_EQ(balls[2], Ball::Lit);

}

// A negative LEN or POS raises the major fault naming the element, and the
// pass still finishes: the executor runs (a negative Length is SRT's
// failure, ER), DN is set and POS moves on by LEN.
TEST_F(ControlTest, StatisticsWithANegativeLengthOrPositionFaultAndFinishThePass)
{
    const QString longFault = kShortFault + "\r\nProgram: P\r\nRoutine: R\r\nRung: 2\r\nInstruction: 3";
    const struct {
        Exec exec;
        QStringList param;
        int len, pos;
        const char *r, *bits, *temps;
        int posAfter;
    } cases[] = {
        // The average of the four is still computed; POS -1 + 4.
        {ExecAVE, {"AVE", "Temps[0]", "0", "R", "C", "0", "?"}, 4, -1, "2.5", "10100", "4 3 2 1", 3},
        {ExecSTD, {"STD", "Temps[0]", "0", "R", "C", "0", "?"}, 2, -3, "0.70710677", "10100", "4 3 2 1", -1},
        {ExecSRT, {"SRT", "Temps[0]", "0", "C", "0", "?"}, 3, -2, "-9", "10100", "2 3 4 1", 1},
        // A negative Length: AVE has nothing to divide by and leaves Dest,
        // SRT fails on it (ER); the array stays as it was.
        {ExecAVE, {"AVE", "Temps[0]", "0", "R", "C", "0", "?"}, -2, 0, "-9", "10100", "4 3 2 1", -2},
        {ExecSRT, {"SRT", "Temps[0]", "0", "C", "0", "?"}, -2, 0, "-9", "10101", "4 3 2 1", -2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.param.join(' ').toStdString() + " LEN " + std::to_string(c.len) + " POS " +
                     std::to_string(c.pos));
        ResetTagTables(sim.Tags);
        array("Temps", "DINT", 4, {"4", "3", "2", "1"});
        tag("R", "REAL", "-9");
        control("C", c.len, c.pos);
        scan(c.exec, c.param);
        EXPECT_EQ(fault, longFault);
        EXPECT_EQ(read("R"), c.r);
        EXPECT_EQ(bits("C"), c.bits);
        EXPECT_EQ(elements("Temps", 4), c.temps);
        EXPECT_EQ(rec("C").POS, c.posAfter);
        EXPECT_EQ(shown[c.exec == ExecSRT ? 5 : 6], QString::number(c.posAfter));
    }
}

// A Length that runs past the end of the array, from its first element or
// from a later one, is no fault for AVE and STD: they take the elements
// there are, AVE dividing their sum by Length.
TEST_F(ControlTest, StatisticsPastTheArrayTakeTheElementsThereAre)
{
    const struct {
        Exec exec;
        QStringList param;
        int len;
        const char *r;
    } cases[] = {
        {ExecAVE, {"AVE", "Temps[0]", "0", "R", "C", "0", "?"}, 5, "2"},    // 10 / 5
        {ExecAVE, {"AVE", "Temps[2]", "0", "R", "C", "0", "?"}, 3, "1"},    // 3 / 3
        {ExecAVE, {"AVE", "Temps[1]", "0", "R", "C", "0", "?"}, 4, "1.5"},  // 6 / 4
        {ExecSTD, {"STD", "Temps[1]", "0", "R", "C", "0", "?"}, 4, "1"},    // of 3, 2, 1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.param.join(' ').toStdString() + " LEN " + std::to_string(c.len));
        ResetTagTables(sim.Tags);
        array("Temps", "DINT", 4, {"4", "3", "2", "1"});
        tag("R", "REAL", "-9");
        control("C", c.len, 0);
        fault.clear();
        scan(c.exec, c.param);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_EQ(bits("C"), "10100"); // EN and DN, no ER
        EXPECT_EQ(read("R"), c.r);
        EXPECT_EQ(rec("C").POS, c.len);
        EXPECT_EQ(elements("Temps", 4), "4 3 2 1");
    }
}

// SRT sorts the elements there are when LEN runs past the array's end, and
// an operand with nothing to sort completes without ER: no fault, DN set,
// POS advanced by LEN.
TEST_F(ControlTest, SortPastTheArrayOrWithNothingToSortCompletes)
{
    const struct {
        const char *array;
        int len;
        const char *after; // Temps[0] to Temps[3] afterwards
    } cases[] = {
        {"Temps[1]", 5, "9 1 2 3"},   // the three from Temps[1] on, among themselves
        {"Temps[0]", 100, "1 2 3 9"}, // every element, none added
        {"Temps[4]", 2, "9 3 2 1"},   // a start past the end: nothing taken
        {"Temps", 3, "9 3 2 1"},      // no subscript
        {"Flags[0]", 2, "9 3 2 1"},   // a BOOL array
        {"Nope[0]", 2, "9 3 2 1"},    // no such tag
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.array) + " LEN " + std::to_string(c.len));
        ResetTagTables(sim.Tags);
        array("Temps", "DINT", 4, {"9", "3", "2", "1"});
        array("Flags", "BOOL", 2, {"1", "0"});
        control("C", c.len, 0);
        fault.clear();
        scan(ExecSRT, {"SRT", c.array, "0", "C", "0", "?"});
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_EQ(bits("C"), "10100"); // EN and DN, no ER
        EXPECT_EQ(rec("C").POS, c.len);
        EXPECT_EQ(elements("Temps", 4), c.after);
        EXPECT_EQ(elements("Flags", 2), "1 0");
    }
}

TEST_F(ControlTest, WritesReachAliasesAndObeyForces)
{
    array("Fifo", "DINT", 2, {"8", "0"});
    alias("Out", "Local:1:I.Data");
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"Local:1:I.Data.0", "1"});
    control("C", 2, 1);
    scan(ExecFFU, {"FFU", "Fifo[0]", "Out", "C", "0", "?"});
    EXPECT_EQ(sim.IO.InputWords[1], 9);
}

} // namespace
} // namespace varnholt::testing
