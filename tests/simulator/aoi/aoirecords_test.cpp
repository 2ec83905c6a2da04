#include "simulator/aoi/aoirecords.h"

#include "simulator/ladder/model/aoirecords.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::progfield;
using namespace Qt::StringLiterals;
using laddertest::ProgBuilder;

namespace {

// Valve's Logic routine (two rungs, the second with a comment and without a
// number) and its Prescan routine without rungs, then Pump's Logic.
void addRoutines(TypeTables &t)
{
    auto header = [&](const QString &aoi, const QString &name) {
        AOIRoutRow row{};
        row[routfield::Owner] = aoi, row[routfield::Name] = name, row[routfield::Type] = u"RLL"_s;
        t.AOIRouts.insert(t.AOIRouts.end() - 1, row);
    };
    auto rung = [&](const QString &text, const QString &number, const QString &comment = {}) {
        AOIRoutRow row{};
        row[routfield::RungText] = text, row[routfield::RungType] = u"N"_s, row[routfield::RungNumber] = number, row[routfield::RungComment] = comment;
        t.AOIRouts.insert(t.AOIRouts.end() - 1, row);
    };
    if (t.AOIRouts.size() < 2)
        t.AOIRouts.emplace_back();
    header(u"Valve"_s, u"Valve_Logic"_s);
    rung(u"XIC(Start)OTE(Out);"_s, u"0"_s);
    rung(u"TON(Tmr,?,?);"_s, {}, u"Delay before opening"_s);
    header(u"Valve"_s, u"Valve_Prescan"_s);
    header(u"Pump"_s, u"Pump_Logic"_s);
    rung(u"NOP();"_s, u"0"_s);
}

// Routine names and rung texts of ProgData in order, comments after "#".
QStringList programLines(const Simulator &sim)
{
    QStringList lines;
    for (const ProgRow &r : sim.ProgData) {
        if (!r[ProgName].isEmpty())
            lines << u"P "_s + r[ProgName];
        else if (!r[RoutName].isEmpty())
            lines << u"R "_s + r[RoutName] + u'/' + r[RungCount];
        else if (!r[RungNumber].isEmpty())
            lines << u"  "_s + r[RungNumber] + u' ' + r[RungText] + (r[RungComment].isEmpty() ? QString() : u" #"_s + r[RungComment]);
    }
    return lines;
}

class RoutineRecords : public ::testing::Test {
protected:
    Simulator sim;
};

TEST_F(RoutineRecords, AllRoutinesStandAsOneBlockBeforeTheFirstRoutineSortingAfterThem)
{
    ProgBuilder(sim).program(u"MainProgram"_s).routine(u"MainRoutine"_s).rung(u"NOP();"_s).routine(u"Zeta"_s)
        .rung(u"NOP();"_s).program(u"Other"_s).routine(u"Main"_s).rung(u"NOP();"_s).load();
    addRoutines(sim.Types);
    ASSERT_TRUE(aoi::AddAOIRouts(sim));
    const QStringList expected{
        u"P MainProgram"_s, u"R MainRoutine/"_s, u"  0 NOP();"_s,
        u"R AOI_Valve_Logic/2"_s, u"  0 XIC(Start)OTE(Out);"_s, u"  1 TON(Tmr,,); #Delay before opening"_s,
        u"R AOI_Valve_Prescan/"_s, u"R AOI_Pump_Logic/1"_s, u"  0 NOP();"_s,
        u"R Zeta/"_s, u"  0 NOP();"_s, u"P Other"_s, u"R Main/"_s, u"  0 NOP();"_s,
    };
    EXPECT_EQ(programLines(sim), expected);
    EXPECT_GE(sim.Routines.MaxRoutNo, 5); // the host's routines, records included
    EXPECT_EQ(RoutNo4Name(sim, 1, u"AOI_Pump_Logic"_s), 4);

    // A second run replaces the records instead of adding a second block.
    ASSERT_TRUE(aoi::AddAOIRouts(sim));
    EXPECT_EQ(programLines(sim), expected);
}

TEST_F(RoutineRecords, ABlockSortingAfterEveryRoutineEndsTheHostAndOwnRoutinesStay)
{
    ProgBuilder(sim).program(u"MainProgram"_s).routine(u"MyAOI_Step"_s).rung(u"NOP();"_s).program(u"Other"_s)
        .routine(u"AOI_Valve_Logic"_s).rung(u"NOP();"_s).load();
    addRoutines(sim.Types);
    ASSERT_TRUE(aoi::AddAOIRouts(sim));
    ASSERT_TRUE(aoi::AddAOIRouts(sim));
    // MyAOI_Step is the student's; the record in another program is not the host's to remove.
    EXPECT_EQ(programLines(sim), (QStringList{
                                     u"P MainProgram"_s, u"R MyAOI_Step/"_s, u"  0 NOP();"_s,
                                     u"R AOI_Valve_Logic/2"_s, u"  0 XIC(Start)OTE(Out);"_s,
                                     u"  1 TON(Tmr,,); #Delay before opening"_s, u"R AOI_Valve_Prescan/"_s,
                                     u"R AOI_Pump_Logic/1"_s, u"  0 NOP();"_s, u"P Other"_s,
                                     u"R AOI_Valve_Logic/"_s, u"  0 NOP();"_s,
                                 }));
    EXPECT_TRUE(sim.ProgData.back() == ProgRow{});
}

// The rungs the ladder shows take the fill, which an instruction short of
// its operands ends for every later rung; the definitions keep their rungs.
TEST_F(RoutineRecords, AShortInstructionEndsTheFillOfTheRecords)
{
    ProgBuilder(sim).program(u"MainProgram"_s).routine(u"Main"_s).rung(u"NOP();"_s).load();
    TypeTables &t = sim.Types;
    t.AOIRouts.emplace_back();
    auto row = [&](const QString &owner, const QString &text) {
        AOIRoutRow r{};
        r[routfield::Owner] = owner;
        if (!owner.isEmpty())
            r[routfield::Name] = owner + u"_Logic"_s, r[routfield::Type] = u"RLL"_s;
        r[routfield::RungText] = text, r[routfield::RungType] = owner.isEmpty() ? u"N"_s : QString();
        t.AOIRouts.insert(t.AOIRouts.end() - 1, r);
    };
    row(u"Valve"_s, {});
    row({}, u"TON(Missing,?,?);"_s);
    row({}, u"TON(Tmr);"_s);
    row(u"Pump"_s, {});
    row({}, u"CTU(Cnt,?,?);"_s);
    ASSERT_TRUE(aoi::AddAOIRouts(sim));
    EXPECT_EQ(programLines(sim), (QStringList{u"P MainProgram"_s, u"R Main/"_s, u"  0 NOP();"_s, u"R AOI_Valve_Logic/2"_s,
                                              u"  0 TON(Missing,,);"_s, u"  1 TON(Tmr);"_s, u"R AOI_Pump_Logic/1"_s,
                                              u"  0 CTU(Cnt,?,?);"_s}));
    EXPECT_EQ(t.AOIRouts[2][routfield::RungText], u"TON(Missing,?,?);"_s);
}

TEST_F(RoutineRecords, NothingToPlaceOrNoProgramChangesNothing)
{
    ProgBuilder(sim).program(u"MainProgram"_s).routine(u"Main"_s).rung(u"NOP();"_s).load();
    const ProgTable before = sim.ProgData;
    EXPECT_FALSE(aoi::AddAOIRouts(sim));
    EXPECT_EQ(sim.ProgData, before);
    Simulator empty;
    addRoutines(empty.Types);
    EXPECT_FALSE(aoi::AddAOIRouts(empty));
}

TEST_F(RoutineRecords, AnEditedRecordIsCopiedBackWithItsComments)
{
    ProgBuilder(sim).program(u"MainProgram"_s).routine(u"Main"_s).rung(u"NOP();"_s).load();
    addRoutines(sim.Types);
    ASSERT_TRUE(aoi::AddAOIRouts(sim));
    LoadLADS(sim);
    // Edit the Logic routine: its second rung gets another instruction.
    const int prog = 1, rout = RoutNo4Name(sim, 1, u"AOI_Valve_Logic"_s);
    ASSERT_GT(rout, 0);
    LadderState &lad = sim.Routines;
    lad.ProgNo = prog, lad.RoutNo = rout, lad.RungSel = 1, lad.InstrSel = 1;
    ASSERT_TRUE(AddNewInstr(sim, u"XIC(Run)"_s));
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    ASSERT_GE(routs.size(), 8u);
    EXPECT_EQ(routs[1][routfield::RungCount], u"2"_s);
    EXPECT_EQ(routs[2][routfield::RungText], u"XIC(Start)OTE(Out);"_s);
    EXPECT_TRUE(routs[3][routfield::RungText].contains(u"XIC(Run)"_s)) << routs[3][routfield::RungText].toStdString();
    EXPECT_EQ(routs[3][routfield::RungComment], u"Delay before opening"_s);
    EXPECT_EQ(routs[3][routfield::RungNumber], u"1"_s);
    // The routines after it are kept, and the table ends with its spare.
    EXPECT_EQ(routs[4][routfield::Name], u"Valve_Prescan"_s);
    EXPECT_EQ(routs[5][routfield::Name], u"Pump_Logic"_s);
    EXPECT_EQ(routs[6][routfield::RungText], u"NOP();"_s);
    EXPECT_EQ(routs.size(), 8u);
    EXPECT_TRUE(AOIRoutTable::isEmptyRow(routs.back()));
}

TEST_F(RoutineRecords, CopyBackFindsTheProgramIgnoringCaseAndTheRoutineExactly)
{
    ProgBuilder(sim).program(u"MainProgram"_s).routine(u"Main"_s).rung(u"NOP();"_s).load();
    addRoutines(sim.Types);
    ASSERT_TRUE(aoi::AddAOIRouts(sim));
    for (ProgRow &r : sim.ProgData)
        if (r[RungText] == u"NOP();" && r[RungComment].isEmpty())
            r[RungComment] = u"last"_s; // Main's rung and Pump's
    const AOIRoutTable before = sim.Types.AOIRouts;
    EXPECT_FALSE(UpdateAOIRoutsFromProgAttrs(sim, u"MainProgram"_s, u"aoi_Pump_Logic"_s));
    EXPECT_FALSE(UpdateAOIRoutsFromProgAttrs(sim, u"MainProgram"_s, u"AOI_pump_Logic"_s));
    EXPECT_FALSE(UpdateAOIRoutsFromProgAttrs(sim, u"Nowhere"_s, u"AOI_Pump_Logic"_s));
    EXPECT_FALSE(UpdateAOIRoutsFromProgAttrs(sim, u"MainProgram"_s, u"Main"_s));
    EXPECT_EQ(sim.Types.AOIRouts, before);
    // The last routine of the table: nothing follows its rungs but the spare.
    ASSERT_TRUE(UpdateAOIRoutsFromProgAttrs(sim, u"mainprogram"_s, u"AOI_Pump_Logic"_s));
    const AOIRoutTable &routs = sim.Types.AOIRouts;
    ASSERT_EQ(routs.size(), before.size());
    EXPECT_EQ(routs[routs.size() - 2][routfield::RungComment], u"last"_s);
    EXPECT_TRUE(AOIRoutTable::isEmptyRow(routs.back()));
}

TEST_F(RoutineRecords, OnlyAOIPlusAnInstructionRoutineNameIsARecord)
{
    addRoutines(sim.Types);
    EXPECT_TRUE(isAOIRoutineRecord(sim, u"AOI_Valve_Logic"_s));
    EXPECT_FALSE(isAOIRoutineRecord(sim, u"MyAOI_Step"_s));
    EXPECT_FALSE(isAOIRoutineRecord(sim, u"AOI_Valve_Step"_s));
    EXPECT_FALSE(isAOIRoutineRecord(sim, u"Valve_Logic"_s));
}

} // namespace
