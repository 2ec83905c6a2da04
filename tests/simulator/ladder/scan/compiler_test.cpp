// The rung compiler: the tree's shape in the engine's evaluation form, the
// operand texts jumps compare, the limits, and the mnemonic table.

#include "scanfixture.h"

#include "simulator/ladder/scan/rungcompiler.h"
#include "tests/support/scripteddialogs.h"

namespace varnholt::testing {
namespace {

TEST(RungCompiler, ShapesOfTheWorkedRungs)
{
    const struct {
        const char *rung;
        const char *eval;
    } cases[] = {
        {"XIC(s1)XIO(s2)OTE(y)", "XIC1ZZ0Z0Z1Z AND XIO1ZZ0Z0Z2Z AND OTE1ZZ0Z0Z3Z"},
        {"XIC(s1)[XIC(s2),XIC(s3)]OTE(y)", "XIC1ZZ0Z0Z1Z AND (( XIC1ZZ0Z0Z3Z) OR (XIC1ZZ0Z0Z5Z)) AND OTE1ZZ0Z0Z7Z"},
        {"XIC(s1)[OTE(y),OTE(z)]", "XIC1ZZ0Z0Z1Z AND (( OTE1ZZ0Z0Z3Z) OR (OTE1ZZ0Z0Z5Z))"},
        {"[,XIC(s2)]OTE(y)", "(( 1 ) OR (XIC1ZZ0Z0Z3Z)) AND OTE1ZZ0Z0Z5Z"},
        {"[XIC(s1),]OTE(y)", "(( XIC1ZZ0Z0Z2Z) OR (1 )) AND OTE1ZZ0Z0Z5Z"},
        {"[XIC(s1),XIC(s2),XIC(s3)]OTE(y)",
         "(( XIC1ZZ0Z0Z2Z) OR ((( XIC1ZZ0Z0Z4Z) OR (XIC1ZZ0Z0Z6Z)))) AND OTE1ZZ0Z0Z8Z"},
        {"[[XIC(s1),XIC(s2)],XIC(s3)]OTE(y)",
         "(( (( XIC1ZZ0Z0Z3Z) OR (XIC1ZZ0Z0Z5Z))) OR (XIC1ZZ0Z0Z8Z)) AND OTE1ZZ0Z1Z0Z"},
        {";", "ZQH1ZZ0Z0Z1Z"},
    };
    SymbolTable symbols;
    for (const auto &c : cases)
        EXPECT_EQ(evaluationString(compileRung(elementsOf(QString::fromLatin1(c.rung)), symbols)),
                  QString::fromLatin1(c.eval))
            << c.rung;
}

TEST(RungCompiler, OperandsSplitAndAliasesOfElementsForLabels)
{
    SymbolTable symbols;
    QString arr = QStringLiteral("Arr[3]");
    SetSymbol(symbols, arr, QStringLiteral("P"));
    QString scalar = QStringLiteral("D");
    SetSymbol(symbols, scalar, QStringLiteral("Q"));
    const CompiledRung rung = compileRung(elementsOf("LBL(P)LBL(Q)EQU(T[1,2],3)JSR(Sub,2,a,b,r)"), symbols);
    ASSERT_EQ(rung.instrs.size(), 4u);
    EXPECT_EQ(rung.instrs[0].operandText, "Arr[3]");
    EXPECT_EQ(rung.instrs[1].operandText, "Q");
    EXPECT_EQ(rung.instrs[2].Param, (QStringList{"EQU", "T[1,2]", "3"}));
    // The input count moves to the last slot, where JSR reads it.
    EXPECT_EQ(rung.instrs[3].Param, (QStringList{"JSR", "Sub", "a", "b", "r", "2"}));
}

// A rung past a numbering limit is told once, however far past it goes,
// and is not run: one of 999 two-leg branches has some 4,000 elements, and
// going Online with it must not stack one box per element on the student.
TEST(RungCompiler, ARungPastALimitIsToldOnceAndNotRun)
{
    const auto repeated = [](const char *unit, int times) {
        QString text;
        for (int i = 0; i < times; ++i)
            text += QLatin1String(unit);
        return text;
    };
    const QString tooMany = QStringLiteral("Too many instructions per rung!");
    const QString tooDeep = QStringLiteral("Too deep of branching!");
    const struct {
        const char *what;
        QString rung;
        QStringList told;
    } cases[] = {
        {"999 elements, the most that are numbered", repeated("XIC(a)", 999), {}},
        {"1001 elements", repeated("XIC(a)", 1001), {tooMany}},
        {"999 two-leg branches and an output", repeated("[XIC(Start),XIC(Jog)]", 999) + "OTE(Lamp)", {tooMany}},
        {"1000 two-leg branches", repeated("[XIC(a),XIC(b)]", 1000), {tooMany, tooDeep}},
    };
    SymbolTable symbols;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScriptedDialogs dialogs;
        for (const QString &text : c.told)
            dialogs.expectBox("Varnholt", text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              platform::MsgAnswer::OK);
        EXPECT_EQ(compileRung(elementsOf(c.rung), symbols).usable, c.told.isEmpty());
        EXPECT_EQ(dialogs.boxes().size(), c.told.size());
    }
}

TEST(RungCompiler, SingleLevelBranchIsItsLevel)
{
    SymbolTable symbols;
    const std::vector<QString> elements{QString(), "BST,1", "XIC,a", "BND,1", "OTE,y"};
    EXPECT_EQ(evaluationString(compileRung(elements, symbols)), "XIC1ZZ0Z0Z2Z AND OTE1ZZ0Z0Z4Z");
}

TEST(InstructionTable, OneSpellingForTheByteSwapSizeAndStringInstructions)
{
    EXPECT_EQ(canonicalMnemonic("SWP"), "SWPB");
    EXPECT_EQ(canonicalMnemonic("SIZ"), "SIZE");
    EXPECT_EQ(canonicalMnemonic("DTO"), "DTOS");
    EXPECT_EQ(canonicalMnemonic("SWPB"), "SWPB");
    const Executor done = [](ExecFrame &) { return ExecStatus::Done; };
    const InstructionInfo rows[] = {{"SWP", done, InstrKind::Output}, {"LN", done, InstrKind::Output}};
    const InstructionTable table(rows);
    EXPECT_NE(table.find("SWPB"), nullptr);
    EXPECT_EQ(table.find("SWPB"), table.find("SWP"));
    EXPECT_NE(table.find("LN"), nullptr);
    EXPECT_EQ(table.find("LNX"), table.find("LN"));
}

// An instruction the controller does not know does nothing on its rung:
// the program runs, and the rung's power passes it as if it were not there.
TEST_F(ScanFixture, UnknownInstructionDoesNothingAndPassesThePower)
{
    tag("a", "BOOL");
    tag("y", "BOOL");
    tag("z", "BOOL");
    mainRungs({"XIC(a)MSG(m)OTE(y)", "XIO(a)MSG(m)OTE(z)"});
    const struct {
        const char *a, *y, *z;
    } cases[] = {{"1", "1", "0"}, {"0", "0", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a);
        set("a", c.a);
        ASSERT_EQ(start(), "");
        EXPECT_TRUE(sim.ScanningIsOn);
        segment();
        EXPECT_EQ(read("y"), c.y);
        EXPECT_EQ(read("z"), c.z);
        stop();
    }
}

TEST_F(ScanFixture, NoRoutineToRunIsRefused)
{
    prog = ScanProgram{};
    prog.name = "Empty";
    EXPECT_EQ(start(), "Program \"Empty\" has no routine to run.");
}

} // namespace
} // namespace varnholt::testing
