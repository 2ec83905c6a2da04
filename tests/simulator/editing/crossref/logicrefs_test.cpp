// The By Logic search on a program table filled by hand: the names
// searched (aliases of the base tag, however many), one owner per row, a
// program tag only in its own program, the routines of an Add-On
// Instruction only in its own scope, and unreadable rungs reported.

#include "simulator/editing/crossref/logicrefs.h"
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
    QStringList rows(const char *name, const QString &scope = kControllerScope)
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

TEST_F(LogicRefsTest, EachRowShowsItsOwnOwnerAndAProgramScopeSearchesOnlyItsProgram)
{
    program("Fill");
    routine("MainRoutine");
    rung("XIC(Level)OTE(Pump);");
    program("Drain");
    routine("Empty");
    rung("XIO(Level)OTE(Valve);");
    EXPECT_EQ(rows("Level"), (QStringList{"Fill/MainRoutine/0/XIC/Level//N", "Drain/Empty/0/XIO/Level//N"}));
    tag("Level", QStringLiteral("Drain"));
    EXPECT_EQ(rows("Level", QStringLiteral("Drain")), QStringList{"Drain/Empty/0/XIO/Level//N"});
}

// A bare name in a rung means its program's own tag, else the controller's:
// the controller's Total is not used where a program has a Total of its own.
TEST_F(LogicRefsTest, EachUseBelongsToTheTagItsScopeMeans)
{
    tag("Total", kControllerScope);
    tag("Total", QStringLiteral("Fill"));
    tag("total", QStringLiteral("Drain")); // names compare as the tag database does
    program("Main");
    routine("MainRoutine");
    rung("ADD(Total,1,Total);");
    program("Fill");
    routine("Count");
    rung("XIC(Full)ADD(Total,1,Total);");
    rung("MOV(Total,Shown);");
    program("Drain");
    routine("Empty");
    rung("CLR(Total);");
    program("Rinse");
    routine("Wash");
    rung("GRT(Total,10)OTE(Done);");
    const QStringList controller{"Main/MainRoutine/0/ADD/Total//Y", "Rinse/Wash/0/GRT/Total//N"};
    EXPECT_EQ(rows("Total"), controller) << "none of the programs' own Total";
    EXPECT_EQ(rows("Total", QStringLiteral("Fill")),
              (QStringList{"Fill/Count/0/ADD/Total//Y", "Fill/Count/1/MOV/Total//N"}));
    EXPECT_EQ(rows("Total", QStringLiteral("Drain")), QStringList{"Drain/Empty/0/CLR/Total//Y"});
    EXPECT_EQ(rows("Total", QStringLiteral("Rinse")), controller) << "Rinse has none: the controller's";
}

TEST_F(LogicRefsTest, AddOnInstructionRoutinesOnlyInTheirOwnScope)
{
    program("Main");
    routine("LogicGate");
    rung("XIC(In)OTE(Out);");
    routine("AOI_Pump_Ctl_Prescan");
    rung("OTU(In);");
    routine("AOI_x");
    rung("XIO(In)OTE(Out);");
    EXPECT_EQ(rows("In"), (QStringList{"Main/LogicGate/0/XIC/In//N", "Main/AOI_x/0/XIO/In//N"}));
    EXPECT_EQ(rows("In", QStringLiteral("Pump_Ctl")), QStringList{"Pump_Ctl/Prescan/0/OTU/In//Y"});
}

TEST_F(LogicRefsTest, AnUnreadableRungIsReportedAndTheSearchGoesOn)
{
    program("Main");
    routine("MainRoutine");
    rung("XIC(Run;");
    rung("XIC(Run)OTE(Lamp);");
    const LogicSearch s = FillTagRefs(sim, QStringLiteral("Run"), kControllerScope);
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.rows[0].rung, 1);
    EXPECT_EQ(s.unreadable, QStringList{"Main - MainRoutine, rung 0"});
    EXPECT_TRUE(FillTagRefs(sim, QStringLiteral("  "), kControllerScope).rows.empty());
}

} // namespace
} // namespace varnholt::crossref
