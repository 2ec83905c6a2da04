// The By Logic search on a program table filled by hand: the names
// searched (aliases of the base tag, however many), every program's
// routines in every scope with the scope as every row's container, the
// routines of an Add-On Instruction only in its own scope, and the search
// ended, and said to be, at a rung it cannot read.

#include "simulator/editing/crossref/logicrefs.h"
#include "simulator/editing/crossref/crossrefgrid.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

#include <gtest/gtest.h>

namespace varnholt::crossref {
namespace {

using namespace progfield;

class LogicRefsTest : public ::testing::Test {
protected:
    LogicRefsTest() { sim.ProgData.clear(); }
    void program(const char *name)
    {
        ProgRow r{};
        r[ProgName] = QString::fromLatin1(name);
        sim.ProgData.push_back(r);
    }
    void routine(const char *name)
    {
        ProgRow r{};
        r[RoutName] = QString::fromLatin1(name);
        sim.ProgData.push_back(r);
        rungNo = 0;
    }
    void rung(const char *text)
    {
        ProgRow r{};
        r[RungText] = QString::fromLatin1(text);
        r[RungNumber] = QString::number(rungNo++);
        sim.ProgData.push_back(r);
    }
    // A tag's staging record; scope a program, or the controller's.
    void tag(const char *name, const QString &scope)
    {
        const std::size_t i = sim.TagStaging.grow();
        sim.TagStaging.TagData[i].Name = QString::fromLatin1(name);
        sim.TagStaging.TagData2[i].Scope = scope;
    }
    void alias(const char *aliasName, const char *base)
    {
        QString target = QString::fromLatin1(base);
        SetSymbol(sim.Tags.Symbols, target, QString::fromLatin1(aliasName));
    }
    // "owner/routine/rung/element/operand/base/Y" per row.
    QStringList rows(const char *name, const QString &scope = QStringLiteral("Plant"))
    {
        QStringList out;
        for (const LogicRow &r : FillTagRefs(sim, QString::fromLatin1(name), scope).rows)
            out << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                       .arg(r.owner, r.shownRoutine)
                       .arg(r.rung)
                       .arg(r.element, r.operand, r.baseTag, r.destructive ? u"Y" : u"N");
        return out;
    }

    Simulator sim;
    int rungNo = 0;
};

TEST_F(LogicRefsTest, AliasesOfTheBaseTagAreSearchedEachOnce)
{
    alias("Run", "Motor");
    alias("Drive", "Motor");
    alias("Drive", "Motor"); // recorded twice
    program("Main");
    routine("MainRoutine");
    rung("XIC(Run)OTE(Drive.0)MOV(5,Motor);");
    const QStringList expected{"Main/MainRoutine/0/XIC/Run/Motor/N", "Main/MainRoutine/0/MOV/Motor//Y",
                               "Main/MainRoutine/0/OTE/Drive.0/Motor.0/Y"};
    EXPECT_EQ(rows("Run"), expected);
    EXPECT_EQ(namesToSearch(sim.Tags.Symbols, QStringLiteral("Run")), (QStringList{"Run", "Motor", "Drive"}));
}

TEST_F(LogicRefsTest, EveryAliasRowIsExamined)
{
    for (int i = 0; i < 1001; ++i)
        alias(QStringLiteral("A%1").arg(i).toLatin1().constData(), "Base");
    const QStringList names = namesToSearch(sim.Tags.Symbols, QStringLiteral("Base"));
    EXPECT_EQ(names.size(), 1002);
    EXPECT_EQ(names.back(), "A1000");
}

// The search goes by the operands' text: every program's routines in every
// scope, whichever program or the controller owns a tag of the name; an
// instruction's routines only in that instruction's scope, named exactly.
// Every row shows the scope searched as its container.
TEST_F(LogicRefsTest, EveryProgramInEveryScopeAndAnInstructionsRoutinesInItsOwn)
{
    tag("Level", kControllerScope);
    tag("Level", QStringLiteral("Drain")); // Drain's own Level: found by its text all the same
    program("Fill");
    routine("MainRoutine");
    rung("XIC(Level)OTE(Pump);");
    program("Drain");
    routine("Empty");
    rung("XIO(Level)OTE(Valve);");
    routine("AOI_Pump_Ctl_Logic");
    rung("XIC(Level)OTU(Out);");
    routine("AOI_x"); // no instruction's: a program's routine of that name
    rung("GRT(Level,5)OTE(High);");
    const QStringList programs{"Fill/MainRoutine/0/XIC/Level//N", "Drain/Empty/0/XIO/Level//N",
                               "Drain/AOI_x/0/GRT/Level//N"};
    const QStringList inPumpCtl{"Fill/MainRoutine/0/XIC/Level//N", "Drain/Empty/0/XIO/Level//N",
                                "Pump_Ctl/Logic/0/XIC/Level//N", "Drain/AOI_x/0/GRT/Level//N"};
    const struct {
        const char *scope;
        QStringList rows;
    } cases[] = {
        {"Plant", programs}, {"Fill", programs}, {"Drain", programs}, {"Pump_Ctl", inPumpCtl},
        {"pump_ctl", programs}, // an instruction's name is matched exactly
    };
    for (const auto &c : cases) {
        const LogicSearch s = FillTagRefs(sim, QStringLiteral("Level"), QStringLiteral("    %1 ").arg(c.scope));
        EXPECT_EQ(s.container, QString::fromLatin1(c.scope));
        EXPECT_EQ(rows("Level", QString::fromLatin1(c.scope)), c.rows) << c.scope;
        EXPECT_TRUE(s.stoppedAt.isEmpty()) << c.scope;
        RefGrid grid = byLogicGrid(s);
        for (const GridRow &row : grid.rows) {
            EXPECT_EQ(row.cells[1], QStringLiteral("      %1").arg(c.scope)) << "the container is the scope";
            EXPECT_FALSE(row.program.isEmpty()) << "the record keeps the routine's program";
        }
    }
}

// The first rung the search cannot read ends it: the rows found before it
// stay, and the search names that rung. A rung of a routine not searched,
// and a stray branch bracket, end nothing.
TEST_F(LogicRefsTest, AnUnreadableRungEndsTheSearchAndIsNamed)
{
    alias("Run", "Motor");
    program("Main");
    routine("AOI_Pump_Ctl_Logic");
    rung("XIC(Run;"); // not searched outside Pump_Ctl's scope
    routine("MainRoutine");
    rung("[XIC(Run),XIC(Stop)OTE(Lamp);");
    rung("XIC(Run)OTE(Lamp);");
    rung("MOV(Levels[2,Run);");
    rung("XIC(Run)OTE(Horn);");
    rung("XIC(Motor)OTE(Horn);");
    const LogicSearch s = FillTagRefs(sim, QStringLiteral("Run"), QStringLiteral("Plant"));
    EXPECT_EQ(s.stoppedAt, "Main - MainRoutine, rung 2");
    ASSERT_EQ(s.rows.size(), 2u) << "the rows before the rung, and none after it nor of Motor";
    EXPECT_EQ(s.rows[0].rung, 0);
    EXPECT_EQ(s.rows[1].rung, 1);
    EXPECT_EQ(FillTagRefs(sim, QStringLiteral("Run"), QStringLiteral("Pump_Ctl")).stoppedAt,
              "Pump_Ctl - Logic, rung 0");
    const LogicSearch none = FillTagRefs(sim, QStringLiteral("  "), QStringLiteral("Plant"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_TRUE(none.stoppedAt.isEmpty());
}

} // namespace
} // namespace varnholt::crossref
