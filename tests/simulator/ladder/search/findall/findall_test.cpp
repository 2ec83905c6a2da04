/*
 * Runs the tag search and the routine search over small hand-built tables and compares the
 * returned text lines with golden lists. The helpers at the top fill staging records, type tables
 * and program rows; rows are linked by order, so a member row belongs to the tag above it and a
 * rung to the routine above it. Tag tests pass the fixtures to DoSearch and reduce the answer with
 * found() to headers and hits, then check the closing count apart. Routine tests build a ProgTable
 * and compare the lines of FindRoutTags directly. No state is shared between tests, but row
 * positions and counts in the fixtures are written into the expectations.
 */
#include "simulator/ladder/search/findall/findall.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/stagingrecords.h"

#include <gtest/gtest.h>

using namespace varnholt;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must stand in the
// namespace of the Qt types, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
// Readable failures: the lines as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// Puts one search line on one output row, so that two golden lists can be compared by eye.
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "\n  " << l.join(QStringLiteral("\n  ")).toStdString();
}
QT_END_NAMESPACE

namespace {

// Tags stored under this scope are expected under the project's name, "Tanks" in these tests.
const QString kCtl = kControllerScope;

// One staging record: a tag's own record (name set) or a record below it.
struct Rec {
    // Set on a tag's own record and left empty on the member and element records that follow it.
    QString name;
    QString scope;
    // Marker of the nesting level. UDTMember2 is directly below the tag, UDTMember3 one level
    // deeper.
    QString depth;
    // A record below a tag fills either member or index: "Cfg" gives Motor.Cfg, "[0]" gives
    // Arr[0].
    QString member;
    QString index;
    QString aliasFor;
};

// Turns the short form into the two parallel arrays. Order matters, as a record without a name is
// tied to its tag by position alone.
StagingRecords staging(const std::vector<Rec> &recs)
{
    StagingRecords s;
    for (const Rec &r : recs) {
        // The same index goes into TagData and TagData2; the two halves of a record would drift
        // apart otherwise.
        const std::size_t i = s.grow();
        s.TagData[i].Name = r.name;
        s.TagData[i].Depth = r.depth;
        s.TagData[i].AliasFor = r.aliasFor;
        s.TagData2[i].Scope = r.scope;
        s.TagData2[i].MemberName = r.member;
        s.TagData2[i].Index = r.index;
    }
    s.grow(); // the spare
    return s;
}

// Tank1 with [0] and [1] and TankLevel in two programs; Motor.Cfg.Max and
// Motor.Speed by depth markers, the array Arr and its alias P1 in controller scope.
StagingRecords stagingFixture()
{
    // Speed returns from UDTMember3 to UDTMember2, so its path must drop Cfg and become
    // Motor.Speed. P1 has no element records of its own; its elements have to come from Arr. Five
    // records carry a name (Motor, Arr, P1, Tank1, TankLevel), which is the number of tags the
    // closing line reports.
    return staging({
        {"Motor", kCtl, "UDTMember", {}, {}, {}},
        {{}, {}, "UDTMember2", "Cfg", {}, {}},
        {{}, {}, "UDTMember3", "Max", {}, {}},
        {{}, {}, "UDTMember2", "Speed", {}, {}},
        {"Arr", kCtl, {}, {}, {}, {}},
        {{}, {}, "UDTMember2", {}, "[0]", {}},
        {{}, {}, "UDTMember2", {}, "[1]", {}},
        {"P1", kCtl, {}, {}, {}, "Arr"},
        {"Tank1", "MainProgram", {}, {}, {}, {}},
        {{}, {}, "UDTMember2", {}, "[0]", {}},
        {{}, {}, "UDTMember2", {}, "[1]", {}},
        {"TankLevel", "Fill", {}, {}, {}, {}},
    });
}

AOIParRow par(const QString &aoi, const QString &name)
{
    AOIParRow r;
    r[parfield::Owner] = aoi;
    r[parfield::Name] = name;
    return r;
}
// A row with an owner is a local tag. An empty owner marks a member or element row of the tag
// above, which is not counted as a tag.
AOITagRow local(const QString &aoi, const QString &name, const QString &type = {}, const QString &dims = {},
                const QString &index = {})
{
    AOITagRow r;
    r[aoitagfield::Owner] = aoi;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = type;
    r[aoitagfield::Dimensions] = dims;
    r[aoitagfield::Index] = index;
    return r;
}
// With a type name the row opens a type; with an empty type and a member name it belongs to the
// type opened above.
UDTRow udt(const QString &type, const QString &member = {})
{
    UDTRow r;
    r[udtfield::Name] = type;
    r[udtfield::MemberName] = member;
    return r;
}

// MixValve with a TIMER local tag, a DINT[3] and a nested user type; Pump
// with parameters and no local tags.
TypeTables aoiFixture()
{
    // Row 0 of each table is blank, so real rows start at 1. UDTData has no blank row at its end,
    // which makes Inner the case of a type closed by the end of the table. Adding or moving rows
    // in AOITags shifts the indices used in the RowCounts test.
    TypeTables t;
    AOIDefnRow d1, d2;
    d1[defnfield::Name] = "MixValve";
    d2[defnfield::Name] = "Pump";
    t.AOIDefns = {{}, d1, d2, {}};
    t.AOIPars = {{}, par("Pump", "Run"), par("Pump", "MixIn"), par("MixValve", "MixRate"), par("MixValve", "Out")};
    t.UDTData = {{}, udt("Outer"), udt({}, "A"), udt({}, "S"), udt("Inner"), udt({}, "X"), udt({}, "Y")};
    t.AOITags = {{},
                 local("MixValve", "T1", "TIMER"),
                 local({}, "PRE", "DINT"),
                 local({}, "ACC", "DINT"),
                 local({}, "EN", "BOOL"),
                 local({}, "TT", "BOOL"),
                 local({}, "DN", "BOOL"),
                 local("MixValve", "Vals", "DINT", "3"),
                 local({}, {}, {}, {}, "[0]"),
                 local({}, {}, {}, {}, "[1]"),
                 local({}, {}, {}, {}, "[2]"),
                 local("MixValve", "U", "Outer"),
                 local({}, "A", "DINT"),
                 local({}, "S", "Inner"),
                 local({}, "X", "DINT"),
                 local({}, "Y", "DINT")};
    return t;
}

// Drops the opening line, which starts with "Searching for" and not "Searching through", and the
// closing line. A search for "Found:" therefore adds no false hit through its own opening line.
QStringList found(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        if (l.startsWith("Found:") || l.startsWith("Searching through"))
            out << l;
    return out;
}

struct TagCase {
    const char *name;
    QString text;
    QStringList lines; // headers and hits
};

TEST(FindAllTags, StagingGoldenLists)
{
    const StagingRecords s = stagingFixture();
    // With no types, any hit must come from the staging records.
    const TypeTables none;
    // The controller's tags under the project's name, as the scope box shows them.
    const QString ctlHead = "Searching through Tanks tags...";
    // A header appears just for scopes with hits. "Tank" lists nothing from controller scope
    // although the project is called "Tanks", so the scope label itself is not searched. The match
    // is case-sensitive: "tank" gives an empty list.
    const std::vector<TagCase> cases = {
        {"elements under their program", "Tank",
         {"Searching through MainProgram tags...", "Found:  MainProgram, Tank1", "Found:  MainProgram, Tank1[0]",
          "Found:  MainProgram, Tank1[1]", "Searching through Fill tags...", "Found:  Fill, TankLevel"}},
        {"member at its depth", "Max", {ctlHead, "Found:  Tanks, Motor.Cfg.Max"}},
        {"member of a member, not flat", "Spe", {ctlHead, "Found:  Tanks, Motor.Speed"}},
        {"tag lists full paths once each", "Motor",
         {ctlHead, "Found:  Tanks, Motor", "Found:  Tanks, Motor.Cfg",
          "Found:  Tanks, Motor.Cfg.Max", "Found:  Tanks, Motor.Speed"}},
        {"alias lists its target's elements", "P1",
         {ctlHead, "Found:  Tanks, P1", "Found:  Tanks, P1[0]", "Found:  Tanks, P1[1]"}},
        {"target does not list the alias", "Arr",
         {ctlHead, "Found:  Tanks, Arr", "Found:  Tanks, Arr[0]", "Found:  Tanks, Arr[1]"}},
        {"letter case counts", "tank", {}},
        {"text holding the hit word", "Found:", {}},
    };
    for (const TagCase &c : cases) {
        const auto lines = DoSearch(s, none, c.text, "Tanks");
        // The result is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(lines) << c.name;
        EXPECT_EQ(lines->first(), "Searching for " + c.text + " . . .") << c.name;
        EXPECT_EQ(found(*lines), c.lines) << c.name;
        // The number of tags searched stays 5 whatever the text, also when nothing is found.
        EXPECT_EQ(lines->last(),
                  QString("Complete  -  %1 occurrence(s) found  -  5 tag(s) searched.").arg(c.lines.filter("Found:").size()))
            << c.name;
    }
}

TEST(FindAllTags, AddOnInstructionGoldenLists)
{
    const StagingRecords empty;
    const TypeTables t = aoiFixture();
    // "Mix" hits in two ways: Pump's MixIn by its own name, and both MixValve parameters, Out
    // included, because the instruction's name contains the text. Pump comes first as its
    // parameter rows do, although MixValve is defined first. "X" leaves out MixRate because its x
    // is small.
    const std::vector<TagCase> cases = {
        {"name of the instruction lists all its parameters", "Mix",
         {"Searching through Pump tags...", "Found:  Pump, MixIn", "Searching through MixValve tags...",
          "Found:  MixValve, MixRate", "Found:  MixValve, Out"}},
        {"name of an instruction without local tags lists none of its parameters", "Pum", {}},
        {"instruction without local tags lists a parameter by its own name", "Run",
         {"Searching through Pump tags...", "Found:  Pump, Run"}},
        {"timer local tag lists its members", "T1",
         {"Searching through MixValve tags...", "Found:  MixValve, T1", "Found:  MixValve, T1.PRE",
          "Found:  MixValve, T1.ACC", "Found:  MixValve, T1.EN", "Found:  MixValve, T1.TT", "Found:  MixValve, T1.DN"}},
        {"one member", "ACC", {"Searching through MixValve tags...", "Found:  MixValve, T1.ACC"}},
        {"array elements", "Vals",
         {"Searching through MixValve tags...", "Found:  MixValve, Vals", "Found:  MixValve, Vals[0]",
          "Found:  MixValve, Vals[1]", "Found:  MixValve, Vals[2]"}},
        {"nested user type", "X", {"Searching through MixValve tags...", "Found:  MixValve, U.S.X"}},
        {"last member of the last type", "Y", {"Searching through MixValve tags...", "Found:  MixValve, U.S.Y"}},
    };
    for (const TagCase &c : cases) {
        const auto lines = DoSearch(empty, t, c.text, "Tanks");
        ASSERT_TRUE(lines) << c.name;
        EXPECT_EQ(found(*lines), c.lines) << c.name;
        // 3 local tags and 4 parameters carry their instruction's name.
        EXPECT_EQ(lines->last(),
                  QString("Complete  -  %1 occurrence(s) found  -  7 tag(s) searched.").arg(c.lines.filter("Found:").size()))
            << c.name;
    }
}

TEST(FindAllTags, BlankTextIsNoSearch)
{
    // Empty and all-blank text both give no result at all. The routine search differs: there both
    // are texts to look for.
    EXPECT_FALSE(DoSearch(stagingFixture(), aoiFixture(), "", "Tanks"));
    EXPECT_FALSE(DoSearch(stagingFixture(), aoiFixture(), "   ", "Tanks"));
}

TEST(FindAllTags, RowCounts)
{
    // The second argument of TypeRowCount is a row of AOITags, counted from the blank row 0: row 1
    // is T1, row 11 is U and row 13 is S.
    const TypeTables t = aoiFixture();
    // The members of S are not added, since nested types are counted by a call for their own row.
    EXPECT_EQ(TypeRowCount(t, 11), 3); // Outer: itself and A, S
    EXPECT_EQ(TypeRowCount(t, 13), 3); // Inner, stored last: X and Y both counted
    EXPECT_EQ(TypeRowCount(t, 1), 1);  // TIMER is no user type
    // The tag's own row counts too: T1 with PRE, ACC, EN, TT and DN makes 6.
    EXPECT_EQ(PredefRowCount("TIMER"), 6);
    EXPECT_EQ(PredefRowCount("COUNTER"), 8);
    EXPECT_EQ(PredefRowCount("CONTROL"), 11);
    // Type names must match in letter case; an unknown name gives 0.
    EXPECT_EQ(PredefRowCount("timer"), 0);
}

// ---- routines ----

ProgRow progRow(const QString &name)
{
    ProgRow r;
    r[progfield::ProgName] = name;
    return r;
}
ProgRow routRow(const QString &name)
{
    ProgRow r;
    r[progfield::RoutName] = name;
    return r;
}
// The number is stored as text and is what the hit line shows, independent of the row's position
// in the table.
ProgRow rungRow(int number, const QString &text)
{
    ProgRow r;
    r[progfield::RungText] = text;
    r[progfield::RungNumber] = QString::number(number);
    return r;
}

// The smallest complete table: program, routine, one rung and a blank closing row. The order is
// needed because a rung row names neither its routine nor its program.
ProgTable oneRung(const QString &rung, const QString &routine = "MainRoutine")
{
    return {progRow("MainProgram"), routRow(routine), rungRow(0, rung), {}};
}

struct RungCase {
    const char *name;
    QString rung;
    QString text;
    bool wholeWord;
    QStringList lines; // between the opening and the closing line
};

TEST(FindAllRoutines, RungTable)
{
    const QString head = "Searching through MainProgram - MainRoutine";
    // Operands count from 0, so in MOV(Speed,Motor_Speed) the second one is operand 1. Letter case
    // is ignored, and Motor_Speed is no whole-word hit for "MOTOR". A comma inside inner
    // parentheses or brackets does not split: MOV(a[1,2],b) has two operands. A rung with unpaired
    // parentheses yields a header and a Skipped line, but adds nothing to the count.
    const std::vector<RungCase> cases = {
        {"branches", "XIC(Start)[OTE(Motor),MOV(Speed,Motor_Speed)];", "motor", false,
         {head, "Found:  Rung  0,  OTE,  Operand  0:  OTE(Motor)",
          "Found:  Rung  0,  MOV,  Operand  1:  MOV(Speed,Motor_Speed)"}},
        {"whole word against part", "XIC(Start)[OTE(Motor),MOV(Speed,Motor_Speed)];", "MOTOR", true,
         {head, "Found:  Rung  0,  OTE,  Operand  0:  OTE(Motor)"}},
        {"instruction names are not searched", "XIC(Start)OTE(Lamp);", "XIC", false, {}},
        {"legs of a branch", "[XIC(Run),XIO(Stop)]OTE(Lamp);", "stop", false,
         {head, "Found:  Rung  0,  XIO,  Operand  0:  XIO(Stop)"}},
        {"nested parentheses stay in their operand", "CPT(Out,(In1+In2)*Gain)OTE(Lamp);", "Gain", false,
         {head, "Found:  Rung  0,  CPT,  Operand  1:  CPT(Out,(In1+In2)*Gain)"}},
        {"instruction after an expression", "CPT(Out,(In1+In2)*Gain)OTE(Lamp);", "Lamp", true,
         {head, "Found:  Rung  0,  OTE,  Operand  0:  OTE(Lamp)"}},
        {"subscript with a comma is one operand", "MOV(a[1,2],b);", "a[1,2]", true,
         {head, "Found:  Rung  0,  MOV,  Operand  0:  MOV(a[1,2],b)"}},
        {"part of a subscript", "MOV(a[1,2],b);", "[1", false,
         {head, "Found:  Rung  0,  MOV,  Operand  0:  MOV(a[1,2],b)"}},
        {"empty rung", ";", "a", false, {}},
        {"unbalanced parenthesis", "XIC(Start;", "Start", false,
         {head, "Skipped:  Rung  0,  its parentheses do not pair"}},
        {"an empty text is in every operand that is not empty", "MOV(,b)OTE(Lamp);", "", false,
         {head, "Found:  Rung  0,  MOV,  Operand  1:  MOV(,b)", "Found:  Rung  0,  OTE,  Operand  0:  OTE(Lamp)"}},
        {"an empty text is a whole word of empty operands only", "MOV(,b)OTE(Lamp);", "", true,
         {head, "Found:  Rung  0,  MOV,  Operand  0:  MOV(,b)"}},
        {"blanks are a text like any other", "MOV(a b,c)OTE(Lamp);", " ", false,
         {head, "Found:  Rung  0,  MOV,  Operand  0:  MOV(a b,c)"}},
    };
    for (const RungCase &c : cases) {
        const auto lines = FindRoutTags(oneRung(c.rung), c.text, c.wholeWord);
        // Opening and closing line must both exist before they are cut off below.
        ASSERT_GE(lines.size(), 2) << c.name;
        EXPECT_EQ(lines.first(), "Searching for \"" + c.text + "\" . . .") << c.name;
        // Removes the first and last line; what remains is the header with hits or skips, or
        // nothing.
        EXPECT_EQ(lines.mid(1, lines.size() - 2), c.lines) << c.name;
        EXPECT_EQ(lines.last(), QString("Complete  -  %1 occurrence(s) found  -  1 routine(s) searched.")
                                     .arg(c.lines.filter("Found:").size()))
            << c.name;
    }
}

TEST(FindAllRoutines, RoutineLabels)
{
    // The prefix AOI_ counts at the start of the name only, and the rest is split at its last
    // underscore: Valve_Ctl_Prescan becomes Valve_Ctl and Prescan. AOI_Valve has no second part,
    // so it keeps the program's name.
    const struct {
        QString routine;
        QString header;
    } cases[] = {
        {"AOI_Valve_Ctl_Prescan", "Searching through Valve_Ctl - Prescan"},
        {"AOI_Valve", "Searching through MainProgram - AOI_Valve"},
        {"MyAOI_Run", "Searching through MainProgram - MyAOI_Run"},
        {"Old_AOI_Test", "Searching through MainProgram - Old_AOI_Test"},
    };
    for (const auto &c : cases) {
        const auto lines = FindRoutTags(oneRung("OTE(Lamp);", c.routine), "Lamp", false);
        // The header directly follows the opening line. It is there because Lamp gives a hit in
        // each case.
        EXPECT_EQ(lines.at(1), c.header) << c.routine.toStdString();
        EXPECT_TRUE(lines.last().startsWith("Complete  -  1 occurrence(s)")) << c.routine.toStdString();
    }
}

TEST(FindAllRoutines, HeadersCountsAndLastRung)
{
    // Fill has no hit and so gets no header, yet it counts among the three routines. The last rung
    // has neither a semicolon nor a blank row after it and must still be read. The operands look
    // like the hit word to show that the count does not come from the text of the lines.
    const ProgTable table = {progRow("MainProgram"), routRow("MainRoutine"), rungRow(0, "OTE(Found:);"),
                             rungRow(1, "MOV(Found:,x);"),  routRow("Fill"), rungRow(0, "XIC(Other);"),
                             progRow("Second"),            routRow("Last"), rungRow(7, "OTE(Found:)")};
    const auto lines = FindRoutTags(table, "Found:", false);
    EXPECT_EQ(lines, QStringList({"Searching for \"Found:\" . . .", "Searching through MainProgram - MainRoutine",
                                   "Found:  Rung  0,  OTE,  Operand  0:  OTE(Found:)",
                                   "Found:  Rung  1,  MOV,  Operand  0:  MOV(Found:,x)",
                                   "Searching through Second - Last", "Found:  Rung  7,  OTE,  Operand  0:  OTE(Found:)",
                                   "Complete  -  3 occurrence(s) found  -  3 routine(s) searched."}));
    // An empty text is a search too: every operand of every routine.
    EXPECT_EQ(FindRoutTags(table, "", false).filter("Found:  Rung").size(), 5);
}

TEST(FindAllRoutines, ReplaceAllLines)
{
    // The search text comes first, the replacement second.
    EXPECT_EQ(replaceAllOpeningLine("Tank", "Vessel"), "Replacing  \"Tank\"  with  \"Vessel\" . . .");
    // The first argument fills both the found and the replaced number; the second is the number of
    // routines.
    EXPECT_EQ(replaceAllClosingLine(2, 1),
              "Complete  -  2 occurrence(s) found,  2 occurrence(s) replaced - 1 routine(s) searched.");
}

} // namespace
