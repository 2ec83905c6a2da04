// Power flow through branch shapes and the bit and comparison instructions,
// each over one or several passes of a one-routine program.

#include "scanfixture.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/values/valuetexts.h"
#include "tests/support/scripteddialogs.h"

#include <limits>

namespace varnholt::testing {
namespace {

class PowerFlow : public ScanFixture {
protected:
    void SetUp() override
    {
        for (const char *t : {"a", "b", "c", "d", "y", "z", "s", "o"})
            tag(t, "BOOL");
    }
    // a, b, c, d from the low four bits of inputs; the value of y after one pass.
    QString pass(const QString &rung, int inputs)
    {
        for (int i = 0; i < 4; ++i)
            set(QString(QChar(u'a' + i)), (inputs >> i) & 1 ? "1" : "0");
        mainRungs({rung});
        EXPECT_EQ(start(), "");
        passes(1);
        stop();
        return read("y");
    }
};

TEST_F(PowerFlow, BranchShapes)
{
    const struct {
        const char *rung;
        int inputs;
        const char *y;
    } cases[] = {
        {"XIC(a)XIC(b)OTE(y)", 0b11, "1"},
        {"XIC(a)XIC(b)OTE(y)", 0b01, "0"},
        {"[XIC(a),XIC(b)]OTE(y)", 0b10, "1"},
        {"[XIC(a),XIC(b)]OTE(y)", 0b00, "0"},
        {"[XIC(a),XIC(b),XIC(c)]OTE(y)", 0b100, "1"},
        {"XIC(d)[XIC(a),XIC(b)]OTE(y)", 0b0001, "0"}, // every level starts from the branch entry
        {"[[XIC(a),XIC(b)]XIC(c),XIC(d)]OTE(y)", 0b0110, "1"},
        {"[[XIC(a),XIC(b)]XIC(c),XIC(d)]OTE(y)", 0b0011, "0"},
        {"[,XIC(a)]OTE(y)", 0b0000, "1"}, // an empty level passes the entry on
        {"XIC(a)[,XIC(b)]OTE(y)", 0b0000, "0"},
        {"XIC(a)[OTE(y),OTE(z)]", 0b0001, "1"},
        {"[XIC(a)OTE(y),XIO(a)OTE(z)]", 0b0000, "0"},
        {"AFI()OTE(y)", 0b1111, "0"},
        {"XIO(a)OTE(y)", 0b0000, "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pass(QString::fromLatin1(c.rung), c.inputs), QString::fromLatin1(c.y))
            << c.rung << " inputs " << c.inputs;
}

TEST_F(PowerFlow, BitValuesOtherThanOneAreClear)
{
    tag("n", "DINT", "-1");
    mainRungs({"XIC(n)OTE(y)", "XIO(n)OTE(z)", "XIC(1)OTE(s)", "XIC(nosuchtag)OTE(o)"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("y"), "0");
    EXPECT_EQ(read("z"), "1");
    EXPECT_EQ(read("s"), "0"); // a number is no bit
    EXPECT_EQ(read("o"), "0");
}

TEST_F(PowerFlow, LatchUnlatchAndOutputsOnFalseRungs)
{
    mainRungs({"XIC(a)OTL(y)", "XIC(b)OTU(y)", "XIC(a)OTE(z)"});
    set("z", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("y"), "0"); // OTL writes nothing on a false rung
    EXPECT_EQ(read("z"), "0"); // OTE writes on every pass
    set("a", "1");
    passes(1);
    EXPECT_EQ(read("y"), "1");
    set("a", "0");
    passes(1);
    EXPECT_EQ(read("y"), "1");
    set("b", "1");
    passes(1);
    EXPECT_EQ(read("y"), "0");
}

TEST_F(PowerFlow, EdgeInstructionsOverPasses)
{
    mainRungs({"XIC(a)ONS(s)OTE(y)", "XIC(a)OSR(b,z)", "XIC(a)OSF(c,o)"});
    ASSERT_EQ(start(), "");
    // a over the passes, and y (ONS), z (OSR), o (OSF) after each; the first
    // rising edge follows a false pass (the start takes a true rung as seen).
    const struct {
        const char *a, *y, *z, *o, *s;
    } steps[] = {
        {"0", "0", "0", "0", "0"},
        {"1", "1", "1", "0", "1"},
        {"1", "0", "0", "0", "1"},
        {"1", "0", "0", "0", "1"},
        {"0", "0", "0", "1", "0"},
        {"0", "0", "0", "0", "0"},
        {"1", "1", "1", "0", "1"},
    };
    int n = 0;
    for (const auto &st : steps) {
        set("a", st.a);
        passes(1);
        EXPECT_EQ(read("y"), st.y) << "pass " << n;
        EXPECT_EQ(read("z"), st.z) << "pass " << n;
        EXPECT_EQ(read("o"), st.o) << "pass " << n;
        EXPECT_EQ(read("s"), st.s) << "pass " << n;
        ++n;
    }
}

TEST_F(PowerFlow, OneShotWithoutOutputBitWritesNothing)
{
    set("a", "1");
    mainRungs({"XIC(a)OSR(s,?)", "XIC(a)OTL(?)OTE(y)"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("s"), "0");
    EXPECT_EQ(read("y"), "1");
}

class Compare : public ScanFixture {
protected:
    void SetUp() override
    {
        tag("y", "BOOL");
        tag("r", "REAL", "2.5");
        tag("d", "DINT", "16");
        tag("e", "DINT", "5");
    }
    QString test(const QString &instr, bool rungIn = true)
    {
        set("y", "0");
        mainRungs({(rungIn ? QString() : QStringLiteral("AFI()")) + instr + "OTE(y)"});
        EXPECT_EQ(start(), "");
        passes(1);
        stop();
        return read("y");
    }
};

TEST_F(Compare, Table)
{
    const struct {
        const char *instr;
        const char *y;
    } cases[] = {
        {"EQU(1.0,1)", "1"},
        {"EQU(16#10,d)", "1"},
        {"EQU(r,2.5)", "1"},
        {"NEQ(r,2)", "1"},
        {"GEQ(d,16)", "1"},
        {"GRT(d,16)", "0"},
        {"LEQ(d,16)", "1"},
        {"LES(d,16)", "0"},
        {"LES(e,r)", "0"},
        {"GRT(e,r)", "1"},
        {"EQU(d,?)", "0"},
        {"EQU(d,nosuchtag)", "0"},
        {"MEQ(5,4,12)", "1"},
        {"MEQ(r,3,2)", "1"}, // 2.5 reads as 2
        {"MEQ(e,4,0)", "0"},
        {"LIM(0,5,10)", "1"},
        {"LIM(0,10,10)", "1"},
        {"LIM(0,11,10)", "0"},
        {"LIM(10,7,5)", "1"},
        {"LIM(10,5,5)", "1"},
        {"LIM(10,20,5)", "0"},
        {"LIM(10,3,5)", "0"},
        {"LIM(4,4,4)", "1"},
        {"LIM(4,5,4)", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(test(QString::fromLatin1(c.instr)), QString::fromLatin1(c.y)) << c.instr;
}

TEST_F(Compare, FalseRungReadsNothingAndStaysFalse)
{
    EXPECT_EQ(test("EQU(1,1)", false), "0");
}

TEST_F(Compare, MaskedEqualThatCannotConvertMakesTheRungFalse)
{
    tag("big", "REAL", "1e20");
    EXPECT_EQ(test("MEQ(big,1,1)"), "0");
}

// A REAL holds its single-precision value: an infinity from a zero divisor
// and the exact float of a whole number beyond seven digits, for every read
// that follows.
class RealValues : public ScanFixture {
protected:
    void SetUp() override
    {
        for (const char *t : {"big", "one", "neg", "same", "y"})
            tag(t, "BOOL");
        for (const char *t : {"R", "N", "S", "M"})
            tag(t, "REAL");
        tag("D", "DINT");
    }
};

TEST_F(RealValues, ARealDividedByZeroIsAnInfinityForEveryLaterRead)
{
    mainRungs({"DIV(1.0,0.0,R)", "GRT(R,3.0E38)OTE(big)", "EQU(R,1.0)OTE(one)", "MOV(R,Local:8:O.Ch0Data)",
               "DIV(-1.0,0.0,N)LES(N,-3.0E38)OTE(neg)", "ADD(R,1.0,S)", "MOV(R,M)"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("R"), "1.#INF");
    EXPECT_EQ(read("big"), "1");
    EXPECT_EQ(read("one"), "0");
    EXPECT_EQ(read("Local:8:O.Ch0Data"), "1.#INF");
    EXPECT_EQ(sim.IO.OutputChannels[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(read("N"), "-1.#INF");
    EXPECT_EQ(read("neg"), "1");
    EXPECT_EQ(read("S"), "1.#INF");
    EXPECT_EQ(read("M"), "1.#INF");
}

TEST_F(RealValues, ARealHoldsItsFloatExactlyAndShowsIt)
{
    const struct {
        const char *dint;
        const char *real; // the float nearest, as its text
    } cases[] = {
        {"16777217", "16777216"},
        {"123456789", "123456792"},
        {"1234567", "1234567"},
    };
    for (const auto &c : cases) {
        set("D", c.dint);
        set("same", "0");
        mainRungs({"MOV(D,R)", QStringLiteral("EQU(R,%1)OTE(same)").arg(QLatin1String(c.real))});
        ASSERT_EQ(start(), "");
        passes(1);
        stop();
        EXPECT_EQ(read("R"), QLatin1String(c.real)) << c.dint;
        EXPECT_EQ(read("same"), "1") << c.dint;
    }
}

// Every REAL operand of the maths, compares and moves (and CPT) is its
// 32-bit value, and a REAL result is rounded once where it lands: in 32-bit
// REALs 1.1 + 2.2 is 3.3000002, greater than 3.3, which is why REALs are
// not compared for equality. The expected values are worked out here in
// float; cases exact either way stay exact.
TEST_F(RealValues, ArithmeticAndComparesUseEachRealsThirtyTwoBitValue)
{
    const struct {
        const char *a, *b, *c;
    } cases[] = {
        {"1.1", "2.2", "3.3"},   {"0.3", "0.6", "0.9"}, {"100.1", "0.2", "100.3"},
        {"0.1", "0.2", "0.3"},   {"0.5", "0.25", "0.75"}, {"2.0", "3.0", "5.0"},
        {"1.0E10", "1.0", "1.0E10"},
    };
    for (const char *t : {"eq", "gt", "lt", "cptEq", "movEq"})
        tag(t, "BOOL");
    for (const char *t : {"A", "B", "C"})
        tag(t, "REAL");
    for (const auto &c : cases) {
        const auto literal = [](const char *text) { return float(platform::text::Val(QString::fromLatin1(text))); };
        const float sum = literal(c.a) + literal(c.b); // float arithmetic: rounded once
        const float want = literal(c.c);
        const std::string what = std::string(c.a) + " + " + c.b + " vs " + c.c;
        for (const char *t : {"eq", "gt", "lt", "cptEq", "movEq"})
            set(t, "0");
        const QString a = QLatin1String(c.a), b = QLatin1String(c.b), cc = QLatin1String(c.c);
        mainRungs({QStringLiteral("ADD(%1,%2,S)").arg(a, b), QStringLiteral("EQU(S,%1)OTE(eq)").arg(cc),
                   QStringLiteral("GRT(S,%1)OTE(gt)").arg(cc), QStringLiteral("LES(S,%1)OTE(lt)").arg(cc),
                   QStringLiteral("MOV(%1,A)").arg(a), QStringLiteral("MOV(%1,B)").arg(b),
                   QStringLiteral("MOV(%1,C)").arg(cc), QStringLiteral("CPT(M,A+B)"), "EQU(M,C)OTE(cptEq)",
                   "MOV(S,N)", "EQU(N,S)OTE(movEq)"});
        ASSERT_EQ(start(), "") << what;
        passes(1);
        stop();
        EXPECT_EQ(read("S"), values::realText(sum)) << what;
        EXPECT_EQ(read("eq"), sum == want ? "1" : "0") << what;
        EXPECT_EQ(read("gt"), sum > want ? "1" : "0") << what;
        EXPECT_EQ(read("lt"), sum < want ? "1" : "0") << what;
        EXPECT_EQ(read("M"), values::realText(sum)) << what << " in CPT";
        EXPECT_EQ(read("cptEq"), sum == want ? "1" : "0") << what << " in CPT";
        EXPECT_EQ(read("movEq"), "1") << what << ": a MOV keeps the 32-bit value";
    }
}

// What a result beyond its destination's range leaves there: up to one full
// range above the largest value it holds less that range; further out, or
// below the smallest value, it holds 0. The README and the course give these
// very examples.
TEST_F(ScanFixture, AResultBeyondItsTypesRangeFoldsOrBecomesZero)
{
    const struct {
        const char *type;
        const char *rung;
        const char *held;
    } cases[] = {
        {"INT", "ADD(32767,1,X)", "-32768"},
        {"INT", "ADD(40000,0,X)", "-25536"},
        {"INT", "ADD(65535,0,X)", "-1"},
        {"INT", "ADD(65537,0,X)", "0"},
        {"INT", "SUB(-32768,1,X)", "0"},
        {"SINT", "ADD(127,1,X)", "-128"},
        {"SINT", "ADD(200,0,X)", "-56"},
        {"SINT", "ADD(257,0,X)", "0"},
        {"SINT", "SUB(-128,1,X)", "0"},
        {"DINT", "ADD(2147483647,1,X)", "-2147483648"},
        {"DINT", "ADD(3000000000,0,X)", "-1294967296"},
        {"DINT", "MUL(100000,100000,X)", "0"},
        {"DINT", "SUB(-2147483648,1,X)", "0"},
    };
    for (const char *type : {"INT", "SINT", "DINT"})
        tag(QLatin1String(type), QLatin1String(type));
    for (const auto &c : cases) {
        const QString dest = QLatin1String(c.type);
        set(dest, "7");
        mainRungs({QString::fromLatin1(c.rung).replace(QStringLiteral(",X)"), QStringLiteral(",%1)").arg(dest))});
        ASSERT_EQ(start(), "");
        passes(1);
        stop();
        EXPECT_EQ(read(dest), QLatin1String(c.held)) << c.type << " " << c.rung;
    }
}

// A bit shift on a rising rung moves the length's bits, from a start
// element of one or two dimensions, and unloads the bit pushed out.
TEST_F(ScanFixture, BitShiftsMoveTheLengthsBits)
{
    const struct {
        const char *array; // type
        std::vector<const char *> elements;
        std::vector<const char *> values;
        const char *start;
        int len;
        const char *after;
        const char *ul;
    } cases[] = {
        {"DINT[1]", {"B5[0]"}, {"16"}, "B5[0]", 5, "1", "1"},
        {"DINT[2]", {"Bits[0]", "Bits[1]"}, {"1", "128"}, "Bits[0]", 40, "3 0", "1"},
        {"INT[2,2]", {"Grid[0,0]", "Grid[0,1]", "Grid[1,0]", "Grid[1,1]"}, {"-32768", "0", "0", "0"}, "Grid[0,0]", 32,
         "1 1 0 0", "0"},
    };
    tag("Go", "BOOL", "1");
    tag("One", "BOOL", "1");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        const QString name = QString::fromLatin1(c.start).section(u'[', 0, 0);
        AddToListOfDTs(sim.Tags, name, QString::fromLatin1(c.array));
        for (std::size_t i = 0; i < c.elements.size(); ++i)
            ASSERT_TRUE(AddArrayTag(sim.Tags, QString::fromLatin1(c.elements[i]), QString::fromLatin1(c.values[i])));
        AddToListOfDTs(sim.Tags, QStringLiteral("CS"), QStringLiteral("CONTROL"));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("CS"), QStringLiteral("CONTROL"), QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("CS.LEN"), QStringLiteral("DINT"), QString::number(c.len)));
        mainRungs({QStringLiteral("XIC(Go)BSL(%1,CS,One,%2);").arg(QString::fromLatin1(c.start)).arg(c.len)});
        ASSERT_EQ(start(), "");
        passes(2); // held true: one shift
        QStringList after;
        for (const char *e : c.elements)
            after << read(QString::fromLatin1(e));
        EXPECT_EQ(after.join(u' '), c.after);
        EXPECT_EQ(read("CS.UL"), c.ul);
        EXPECT_EQ(read("CS.DN"), "1");
        EXPECT_EQ(read("CS.ER"), "0");
        stop();
        set("CS.EN", "0");
    }
}

} // namespace
} // namespace varnholt::testing
