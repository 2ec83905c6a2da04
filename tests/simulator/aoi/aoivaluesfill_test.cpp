// The rung fill: timers, counters and file instructions in the rungs of an
// instruction's routines show the defaults of the structures they use.

#include "simulator/aoi/aoivalues.h"

#include "platform/xml/xmldocument.h"
#include "simulator/aoi/aoireader.h"
#include "tests/simulator/aoi/aoivaluesfixture.h"
#include "tests/support/sourcefile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using namespace varnholt::aoi;
using namespace aoivaluesfixture;

namespace {

TEST(AOIRungFill, FillsPresetsAndAccumulatorsFromTheDefaults)
{
    TypeTables t = valveTables();
    t.AOITags.pop_back(); // the spare, written again below
    // A default a file could carry that is rung text, not a number.
    local(t, "Valve", "Evil", "TIMER", "");
    structure(t, kTimerBits, "0)OTE(Local:2:O.Data.0", "0");
    local(t, "Valve", "Hexed", "TIMER", "");
    structure(t, kTimerBits, "16#10", "9999999999");
    t.AOITags.push_back({});
    struct Case {
        const char *name, *rung, *filled;
    };
    const Case cases[] = {
        {"a timer", "TON(Delay,?,?)OTE(Done);", "TON(Delay,5000,0)OTE(Done);"},
        {"a branch with a counter", "XIC(Start)[TON(Delay,?,?),CTU(Cnt,?,?)];",
         "XIC(Start)[TON(Delay,5000,0),CTU(Cnt,10,3)];"},
        {"a compute left alone", "CPT(Result,(A+B)*2)TON(Delay,?,?);", "CPT(Result,(A+B)*2)TON(Delay,5000,0);"},
        {"a preset already set", "TON(Delay,1,2);", "TON(Delay,5000,0);"},
        {"no instruction", ";", ";"},
        {"no such structure", "TON(Missing,?,?);", "TON(Missing,,);"},
        {"an element of an array", "RTO(Delays[2],?,?);", "RTO(Delays[2],700,0);"},
        {"members by name", "CTD(Cnt2,?,?);", "CTD(Cnt2,20,4);"},
        {"a file instruction after a subscript with a comma", "FFL(Src,Arr[1,2],Ctl,?,?);",
         "FFL(Src,Arr[1,2],Ctl,10,2);"},
        {"a bit shift", "BSL(Arr,Ctl,Bit,?,?);", "BSL(Arr,Ctl,Bit,10,2);"},
        {"a sequencer", "SQO(Arr,Mask,Dest,Ctl,?,?);", "SQO(Arr,Mask,Dest,Ctl,10,2);"},
        {"a short timer ends the fill", "TON(Tmr)CTU(Cnt,?,?);", "TON(Tmr)CTU(Cnt,?,?);"},
        {"a timer of one operand less ends it too", "TON(Delay,?)CTU(Cnt,?,?);", "TON(Delay,?)CTU(Cnt,?,?);"},
        {"what came before the short one stays filled", "TON(Delay,?,?)[CTU(Cnt),TON(Delay,?,?)];",
         "TON(Delay,5000,0)[CTU(Cnt),TON(Delay,?,?)];"},
        {"a file instruction short of its position", "FFL(Src,Arr,Ctl,?);", "FFL(Src,Arr,Ctl,?);"},
        {"an injected default kept out", "TON(Evil,?,?);", "TON(Evil,?,0);"},
        {"defaults that are no DINT number as they are held", "TON(Hexed,?,?);", "TON(Hexed,16#10,9999999999);"},
        {"a parameter's member has no default", "TON(TP,?,?);", "TON(TP,??,??);"},
        {"lower case is no mnemonic", "ton(Delay,?,?);", "ton(Delay,?,?);"},
        {"an open parenthesis nothing closes", "XIC(A)TON(Delay,?,?;", "XIC(A)TON(Delay,?,?;"},
        {"blanks around replaced operands", "TON(Delay, ?, ?);", "TON(Delay,5000,0);"},
        {"no operands", "TON();", "TON();"},
        {"empty operands", "TON(,,);", "TON(,,);"},
        {"a stray closing parenthesis first", ")TON(Delay,?,?);", ")TON(Delay,?,?);"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filledRungText(t, QStringLiteral("Valve"), QString::fromLatin1(c.rung)), QString::fromLatin1(c.filled));
    }
}

// Texts built from the rung alphabet at random: the fill never fails on
// them, and a filled rung filled again stays as it is.
TEST(AOIRungFill, AnyTextIsFilledOnceAndForAll)
{
    const TypeTables t = valveTables();
    const QString alphabet = QStringLiteral("TONCTUFFL(),[]?;. DelayCntl0");
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    const QStringList pieces{QStringLiteral("TON(Delay,?,?)"), QStringLiteral("CTU(Cnt,"), QStringLiteral("FFL(a,b,Ctl,?,?)"),
                             QStringLiteral("["), QStringLiteral("]"), QStringLiteral(","), QStringLiteral("("),
                             QStringLiteral(")")};
    for (int n = 0; n < 2000; ++n) {
        QString rung;
        const int length = int(next() % 24);
        for (int i = 0; i < length; ++i)
            rung += next() % 3 == 0 ? pieces[qsizetype(next() % pieces.size())]
                                    : QString(alphabet[qsizetype(next() % alphabet.size())]);
        const QString once = filledRungText(t, QStringLiteral("Valve"), rung);
        ASSERT_EQ(filledRungText(t, QStringLiteral("Valve"), once), once) << rung.toStdString();
        (void)parseAOIOperand(rung);
    }
}

TEST(AOIRungFill, EachRungTakesTheDefaultsOfItsOwnInstruction)
{
    TypeTables t = valveTables();
    const auto routine = [&t](const char *aoi, const char *name, const QStringList &rungs) {
        AOIRoutRow header;
        header[routfield::Owner] = QString::fromLatin1(aoi);
        header[routfield::Name] = QString::fromLatin1(aoi) + u'_' + QString::fromLatin1(name);
        t.AOIRouts.push_back(header);
        for (const QString &r : rungs) {
            AOIRoutRow rung;
            rung[routfield::RungText] = r;
            t.AOIRouts.push_back(rung);
        }
    };
    routine("Valve", "Logic", {QStringLiteral("TON(Delay,?,?);"), QStringLiteral("CTU(Cnt,?,?);")});
    routine("Pump", "Logic", {QStringLiteral("TON(Delay,?,?);")});
    t.AOIRouts.push_back({});
    FillAOIRungOperandValues(t);
    EXPECT_EQ(t.AOIRouts[2][routfield::RungText], QStringLiteral("TON(Delay,5000,0);"));
    EXPECT_EQ(t.AOIRouts[3][routfield::RungText], QStringLiteral("CTU(Cnt,10,3);"));
    EXPECT_EQ(t.AOIRouts[5][routfield::RungText], QStringLiteral("TON(Delay,,);")) << "Pump has no Delay of its own";
    EXPECT_TRUE(t.AOIRouts[1][routfield::RungText].isEmpty());
    EXPECT_TRUE(t.AOIRouts.back()[routfield::RungText].isEmpty());
}

// An instruction short of its operands ends the whole fill: the rungs before
// it stay filled, the rest of its rung and every later rung stay as read.
TEST(AOIRungFill, AShortInstructionEndsTheFillOverAllRoutines)
{
    TypeTables t = valveTables();
    const auto row = [&t](const char *owner, const char *rung) {
        AOIRoutRow r;
        r[routfield::Owner] = QString::fromLatin1(owner);
        if (*owner)
            r[routfield::Name] = QString::fromLatin1(owner) + QStringLiteral("_Logic");
        r[routfield::RungText] = QString::fromLatin1(rung);
        t.AOIRouts.push_back(r);
    };
    row("Valve", "");
    row("", "TON(Delay,?,?);");
    row("", "CTU(Cnt,?,?)TON(Delay);");
    row("", "TON(Delay,?,?);");
    row("Pump", "");
    row("", "CTU(Cnt,?,?);");
    t.AOIRouts.push_back({});
    FillAOIRungOperandValues(t);
    EXPECT_EQ(t.AOIRouts[2][routfield::RungText], QStringLiteral("TON(Delay,5000,0);"));
    EXPECT_EQ(t.AOIRouts[3][routfield::RungText], QStringLiteral("CTU(Cnt,10,3)TON(Delay);"));
    EXPECT_EQ(t.AOIRouts[4][routfield::RungText], QStringLiteral("TON(Delay,?,?);"));
    EXPECT_EQ(t.AOIRouts[6][routfield::RungText], QStringLiteral("CTU(Cnt,?,?);"));
}

// The road of one file: a project's definitions read, and the rungs of its
// instruction show its timer's defaults.
TEST(AOIRungFill, AProjectReadFillsTheRungs)
{
    platform::xml::Document doc;
    const QString path =
        testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../fixtures/aoi/valve_project.V5X"));
    ASSERT_TRUE(doc.load(path).ok);
    std::function<platform::xml::Node(const platform::xml::Node &)> find = [&](const platform::xml::Node &n) {
        if (n.name() == u"AddOnInstructionDefinitions")
            return n;
        for (const platform::xml::Node &child : n.elements())
            if (const platform::xml::Node found = find(child))
                return found;
        return platform::xml::Node{};
    };
    TypeTables t;
    for (const char *name : {"Leaf", "Inner", "Mid", "Outer"}) {
        UDTRow row{};
        row[udtfield::Name] = QString::fromLatin1(name);
        t.UDTData.push_back(row);
    }
    AOIRungOperands fill;
    const AOIReadReport report = DoAOIs(find(doc.documentElement()), t, fill);
    ASSERT_TRUE(report.ok) << report.message().toStdString();
    QStringList rungs;
    for (const AOIRoutRow &r : t.AOIRouts)
        if (!r[routfield::RungText].isEmpty())
            rungs << r[routfield::RungText];
    EXPECT_TRUE(rungs.contains(QStringLiteral("XIC(Start)TON(Tmr,1000,0);"))) << rungs.join(u' ').toStdString();
}

} // namespace
