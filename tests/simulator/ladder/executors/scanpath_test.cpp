// In the scan the math instructions read their operands as numbers and hand
// results on as numbers where the texts would give the same; on a frame that
// reads and writes by text (ExecFrame::byText) they go through the texts.
// Both must store the same in every destination type, over the awkward
// source values.

#include "tests/simulator/ladder/scan/scanfixture.h"

#include "simulator/ladder/scan/rungcompiler.h"

#include <bit>
#include <cmath>
#include <limits>

namespace varnholt::testing {
namespace {

class ScanPathTest : public ScanFixture {
protected:
    ScanPathTest()
    {
        for (const char *type : kTypes) {
            tag(QStringLiteral("N") + QLatin1String(type), QLatin1String(type));
            tag(QStringLiteral("T") + QLatin1String(type), QLatin1String(type));
            tag(QStringLiteral("Src") + QLatin1String(type), QLatin1String(type));
        }
        tag("Other", "REAL", "0.2");
        tag("Three", "DINT", "3");
        sim.ScanningIsOn = true;
    }

    static constexpr const char *kTypes[] = {"BOOL", "SINT", "INT", "DINT", "REAL"};

    std::uint32_t realBits(const QString &name)
    {
        for (int i = 1; i < sim.Tags.RealValues.spare(); ++i)
            if (sim.Tags.RealValues[i].Name == name)
                return std::bit_cast<std::uint32_t>(sim.Tags.RealValues[i].Value);
        ADD_FAILURE() << "no REAL tag " << name.toStdString();
        return 0;
    }

    void setReal(const QString &name, float v)
    {
        for (int i = 1; i < sim.Tags.RealValues.spare(); ++i)
            if (sim.Tags.RealValues[i].Name == name)
                sim.Tags.RealValues.at(i).Value = v;
    }

    // operands: slot 1 on, the last one the destination (replaced per type).
    void expectBothPathsStoreTheSame(const char *mnemonic, QStringList operands, const std::string &what)
    {
        operands.prepend(QLatin1String(mnemonic));
        const int dest = int(operands.size()) - 1;
        for (const char *type : kTypes) {
            const QString number = QStringLiteral("N") + QLatin1String(type);
            const QString written = QStringLiteral("T") + QLatin1String(type);
            set(number, "0");
            set(written, "0");
            CompiledInstr in;
            in.Param = operands;
            in.Param[dest] = number;
            in.heldParam = in.Param;
            in.info = table.find(in.Param[0]);
            ASSERT_TRUE(in.info) << mnemonic;
            ScanRegisters regs;
            ScanProgram p;
            ExecFrame f{sim, regs, p, in, in.Param, true, {}};
            const ExecStatus scanned = in.info->exec(f);

            CompiledInstr byText;
            QStringList param = operands;
            param[dest] = written;
            ExecFrame t{sim, regs, p, byText, param, true, {}, true, true};
            const ExecStatus texts = in.info->exec(t);

            const std::string where = std::string(mnemonic) + " " + what + " into " + type;
            EXPECT_EQ(scanned, texts) << where;
            EXPECT_EQ(read(number), read(written)) << where;
            if (QLatin1String(type) == QLatin1String("REAL")) {
                EXPECT_EQ(realBits(number), realBits(written)) << where;
            }
        }
    }
};

const char *const kUnary[] = {"MOV", "SQR", "NEG", "ABS", "TRN", "SIN", "COS", "TAN", "ATN", "ASN",
                              "ACS", "LN",  "LOG", "DEG", "RAD", "TOD", "FRD", "NOT"};
const char *const kBinary[] = {"ADD", "SUB", "MUL", "DIV", "MOD", "AND", "OR", "XOR", "MVM"};

TEST_F(ScanPathTest, RealSources)
{
    const float values[] = {0.1f, -0.0f, 0.0f, 1e-45f, std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 16777216.0f, 2.5f, -2.5f, 0.5f, 1.5f,
                            -0.5f, 1.0f, -1.0f, 2147483648.0f, -2147483648.0f, 4294967296.0f, 1e10f, 32767.5f,
                            -128.5f, 255.5f, 1.0f / 3.0f, 123456789.0f, 9999999.0f, 1e15f, 0.75f, 1234.0f};
    for (const float v : values) {
        setReal("SrcREAL", v);
        const std::string what = "SrcREAL=" + read("SrcREAL").toStdString();
        for (const char *m : kUnary)
            expectBothPathsStoreTheSame(m, {"SrcREAL", ""}, what);
        for (const char *m : kBinary) {
            expectBothPathsStoreTheSame(m, {"SrcREAL", "Other", ""}, what + " with Other");
            expectBothPathsStoreTheSame(m, {"Three", "SrcREAL", ""}, "Three with " + what);
        }
    }
}

TEST_F(ScanPathTest, WholeAndLiteralSources)
{
    const struct {
        const char *tag, *value;
    } values[] = {{"SrcDINT", "0"},          {"SrcDINT", "-1"},     {"SrcDINT", "2147483647"},
                  {"SrcDINT", "-2147483648"}, {"SrcDINT", "1234"},   {"SrcINT", "-32768"},
                  {"SrcINT", "32767"},        {"SrcSINT", "-128"},   {"SrcSINT", "127"},
                  {"SrcBOOL", "1"},           {"SrcBOOL", "0"}};
    for (const auto &v : values) {
        set(v.tag, v.value);
        const std::string what = std::string(v.tag) + "=" + v.value;
        for (const char *m : kUnary)
            expectBothPathsStoreTheSame(m, {v.tag, ""}, what);
        for (const char *m : kBinary)
            expectBothPathsStoreTheSame(m, {v.tag, "Three", ""}, what + " with Three");
    }
    set("NREAL", "5");
    expectBothPathsStoreTheSame("CLR", {""}, "");
    const char *literals[] = {"0.1", "-0", "1e3", " 12 ", "16#FF", "2#101", "1e39", "2.5", "-32768.5", "+7", "?"};
    for (const char *literal : literals) {
        for (const char *m : kUnary)
            expectBothPathsStoreTheSame(m, {QLatin1String(literal), ""}, literal);
        for (const char *m : kBinary)
            expectBothPathsStoreTheSame(m, {QLatin1String(literal), "Other", ""}, std::string(literal) + " with Other");
    }
}

} // namespace
} // namespace varnholt::testing
