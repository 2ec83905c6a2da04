// CPT, DTR and XPY run by the scan engine, and CPT inside an Add-On
// Instruction's routine.

#include "tests/simulator/ladder/scan/scanfixture.h"

#include "simulator/ladder/executors/computeexpr.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/ladder/executors/computeinstr.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <bit>
#include <cmath>
#include <limits>

namespace varnholt::testing {
namespace {

class ComputeScanTest : public ScanFixture {
protected:

    // The tags a destination of each type is written to: N<type> by the
    // instruction, T<type> with the text the instruction's value would have.
    static constexpr const char *kTypes[] = {"BOOL", "SINT", "INT", "DINT", "REAL"};
    void destinations()
    {
        for (const char *type : kTypes) {
            tag(QStringLiteral("N") + QLatin1String(type), QLatin1String(type));
            tag(QStringLiteral("T") + QLatin1String(type), QLatin1String(type));
        }
    }

    int realEntry(const QString &name)
    {
        for (int i = 1; i < sim.Tags.RealValues.spare(); ++i)
            if (sim.Tags.RealValues[i].Name == name)
                return i;
        ADD_FAILURE() << "no REAL tag " << name.toStdString();
        return 0;
    }
    // The stored bits of a REAL tag, NaN's among them.
    std::uint32_t realBits(const QString &name)
    {
        return std::bit_cast<std::uint32_t>(sim.Tags.RealValues[realEntry(name)].Value);
    }

    // Runs the instruction in the scan into N<type> for every type, and
    // stores text (nullopt: nothing) into T<type>; both must hold the same.
    void expectTheTextsStore(const QStringList &operands, int destSlot, const std::optional<QString> &text,
                             const std::string &what)
    {
        sim.ScanningIsOn = true;
        for (const char *type : kTypes) {
            const QString number = QStringLiteral("N") + QLatin1String(type);
            const QString written = QStringLiteral("T") + QLatin1String(type);
            set(number, "99");
            set(written, "99");
            const QString before = read(number);
            CompiledInstr in;
            in.Param = operands;
            in.Param[destSlot] = number;
            in.heldParam = in.Param;
            in.info = table.find(in.Param[0]);
            ASSERT_TRUE(in.info);
            ScanRegisters regs;
            ScanProgram p;
            ExecFrame f{sim, regs, p, in, in.Param, true, {}};
            (void)in.info->exec(f);
            const bool stored = text && SetTheVal(sim, written, *text);
            const std::string where = what + " into " + type + " (text " + text.value_or("none").toStdString() + ")";
            EXPECT_EQ(read(number), read(written)) << where;
            if (!stored) {
                EXPECT_EQ(read(number), before) << where << ": the text stores nothing";
            }
            if (QLatin1String(type) == QLatin1String("REAL")) {
                EXPECT_EQ(realBits(number), realBits(written)) << where;
            }
        }
    }
};

TEST_F(ComputeScanTest, CptWritesOnTrueRungsOnly)
{
    tag("Go", "BOOL", "1");
    tag("A", "DINT", "4");
    tag("Tmr.ACC", "DINT", "1500");
    tag("Result", "REAL", "-1");
    tag("Kept", "DINT", "5");
    mainRungs({"XIC(Go)CPT(Result,(A+Tmr.ACC)/2);", "XIC(Go)CPT(Kept,?)OTE(After);"});
    tag("After", "BOOL", "0");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("Result"), "752");
    EXPECT_EQ(read("Kept"), "5") << "an expression not entered writes nothing";
    EXPECT_EQ(read("After"), "1") << "the failure leaves the rung as it was";
    set("Go", "0");
    set("A", "100");
    passes(1);
    EXPECT_EQ(read("Result"), "752");
}

TEST_F(ComputeScanTest, DtrPassesPowerOnlyWhenTheMaskedSourceChanges)
{
    tag("Go", "BOOL", "1");
    tag("Src", "DINT", "255");
    tag("Ref", "DINT", "15");
    tag("Out", "BOOL", "0");
    mainRungs({"XIC(Go)DTR(Src,15,Ref)OTE(Out);"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("Out"), "0");
    EXPECT_EQ(read("Ref"), "15");
    set("Src", "254");
    passes(1);
    EXPECT_EQ(read("Out"), "1");
    EXPECT_EQ(read("Ref"), "14");
    passes(1);
    EXPECT_EQ(read("Out"), "0") << "true for one scan only";
    // A false rung keeps the reference up to date.
    set("Go", "0");
    set("Src", "3");
    passes(1);
    EXPECT_EQ(read("Ref"), "3");
}

TEST_F(ComputeScanTest, FailingDtrClearsTheRung)
{
    tag("Go", "BOOL", "1");
    tag("Ref", "DINT", "1");
    tag("Out", "BOOL", "1");
    mainRungs({"XIC(Go)DTR(5000000000,15,Ref)OTE(Out);"});
    ASSERT_EQ(start(), "");
    set("Out", "1");
    passes(1);
    EXPECT_EQ(read("Out"), "0");
}

TEST_F(ComputeScanTest, XpyInSinglePrecision)
{
    tag("D1", "REAL", "0");
    tag("D2", "REAL", "0");
    tag("D3", "REAL", "0");
    tag("D4", "REAL", "9");
    mainRungs({"XPY(2,10,D1);", "XPY(2,0.5,D2);", "XPY(0.1,2,D3);", "XPY(-8,0.5,D4);"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("D1"), "1024");
    EXPECT_NEAR(read("D2").toDouble(), 1.4142135, 1e-6);
    EXPECT_NEAR(read("D3").toDouble(), 0.0100000003, 1e-9);
    EXPECT_EQ(read("D4"), "9") << "a power without a real result writes nothing";
}

// The same CPT in the program and in an instruction's logic: inside, its
// destination and the names of its expression are the instance's members.
TEST_F(ComputeScanTest, CptInsideAnInstanceNamesItsMembers)
{
    AOIDefnRow definition;
    definition[defnfield::Name] = QStringLiteral("Tank");
    sim.Types.AOIDefns.push_back(definition);
    for (const char *name : {"Level", "Result"}) {
        AOIParRow par;
        par[parfield::Owner] = QStringLiteral("Tank");
        par[parfield::Name] = QLatin1String(name);
        par[parfield::DataType] = QStringLiteral("DINT");
        par[parfield::Usage] = QStringLiteral("Input");
        sim.Types.AOIPars.push_back(par);
    }
    tag("Tank1.Level", "DINT", "40");
    tag("Tank1.Result", "DINT", "0");
    tag("Level", "DINT", "5");
    tag("Result", "DINT", "0");
    program({routine("Main", {"CPT(Result,Level*2)", "Tank(Tank1)"}),
             routine("AOI_Tank_Logic", {"CPT(Result,Level*2)"})});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("Tank1.Level"), "40");
    EXPECT_EQ(read("Tank1.Result"), "80");
    EXPECT_EQ(read("Result"), "10");
}

// A CPT hands its result to its destination as the number it is; each
// destination must hold what the result's text stores there (wrapping,
// rounding, single precision, either zero).
TEST_F(ComputeScanTest, ResultsStoreWhatTheirTextsStore)
{
    destinations();
    tag("Half", "REAL", "0.5");
    tag("OneAndHalf", "REAL", "1.5");
    tag("Big", "DINT", "123456789");
    tag("Low", "DINT", "-2147483648");
    tag("Third", "REAL", "0.3333333");
    tag("Largest", "REAL", "3.402823E+38");
    tag("Smallest", "REAL", "1.401298E-45");
    tag("NegZero", "REAL", "-0");
    const char *expressions[] = {
        "Third", "Third*3", "Third+Half", "Largest", "Largest*1", "-Largest", "Smallest", "Smallest*1", "NegZero",
        "-NegZero", "NegZero*1",
        "7*3", "9999999+0", "9999999+1", "16777216+1", "0*-1", "-0", "-0.0", "2147483647", "2147483647+0",
        "2147483648", "4294967295", "4294967296", "4294967297", "-2147483649", "Low", "Low-1", "40000", "32768",
        "-32769", "300", "200", "255", "256", "257", "-128", "-129", "999999999999999", "1E+15", "-999999999999999",
        "Half", "OneAndHalf", "2.5", "-2.5", "Half*1", "OneAndHalf+1", "Big", "Big*1", "-7MOD3", "1/3", "Big/3",
        "3E+38*1", "1E+300", "0.4", "-0.4", "ABS(-3)", "NOT(5)", "16777217", "1E-45*1", "127.5", "-128.5",
        "32767.5", "2147483647.5", "0.1+0.2", "1E-300", "SIN(1)", "1E+400",
    };
    sim.ScanningIsOn = true;
    for (const char *expression : expressions) {
        const auto text = DoCPT(sim, QString(), QLatin1String(expression));
        expectTheTextsStore({"CPT", "", QLatin1String(expression)}, 1, text, expression);
    }
}

// MOV and ADD take a REAL source as its 32-bit value and hand on the
// result rounded once where it lands: what the digits of that exact value
// store there.
TEST_F(ComputeScanTest, MovesAndSumsStoreWhatTheirTextsStore)
{
    destinations();
    tag("Src", "REAL");
    tag("Other", "REAL", "0.2");
    const float sources[] = {0.1f, -0.0f, 0.0f, 1e-45f, std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                             16777216.0f, 2.5f, -2.5f, 0.5f, 1.5f, 2147483648.0f, -2147483648.0f, 4294967296.0f,
                             1e10f, 32767.5f, -128.5f, 255.5f, 1.0f / 3.0f, 123456789.0f, 9999999.0f, 1e15f};
    for (const float v : sources) {
        sim.Tags.RealValues.at(realEntry("Src")).Value = v;
        const QString text = read("Src");
        const std::string what = "Src " + text.toStdString();
        const double source = values::operandNumber(text);
        // A value that is no finite number goes as its text ("1.#INF"): a
        // REAL keeps it, the whole types refuse it.
        expectTheTextsStore({"MOV", "Src", ""}, 2,
                            std::isfinite(source) ? platform::text::roundTripText(source) : text, "MOV " + what);
        const double sum = source + values::operandNumber(read("Other"));
        expectTheTextsStore({"ADD", "Src", "Other", ""}, 3, platform::text::roundTripText(sum), "ADD " + what);
    }
    // XPY: both sources in single precision, the power itself, rounded once
    // where it lands.
    for (const char *x : {"2", "0.1", "-2", "1.5", "10", "1E+10", "0"}) {
        for (const char *y : {"0.5", "3", "-1", "0.1", "20"}) {
            const double r = std::pow(double(float(platform::text::Val(QString::fromLatin1(x)))),
                                      double(float(platform::text::Val(QString::fromLatin1(y)))));
            const std::optional<QString> text =
                std::isfinite(r) ? std::optional<QString>(platform::text::roundTripText(r)) : std::nullopt;
            expectTheTextsStore({"XPY", QLatin1String(x), QLatin1String(y), ""}, 3, text,
                                std::string("XPY ") + x + " " + y);
        }
    }
    const char *literals[] = {"0.1", "-0", "1e3", " 12 ", "16#FF", "2#101", "1e39", "2.5", "-32768.5", "+7"};
    for (const char *literal : literals) {
        sim.ScanningIsOn = true;
        const double number = values::operandNumber(LookUpVal(sim, QLatin1String(literal)));
        expectTheTextsStore({"MOV", QLatin1String(literal), ""}, 2, platform::text::roundTripText(number),
                            std::string("MOV ") + literal);
    }
}

} // namespace
} // namespace varnholt::testing
