// The comparisons of an imported instruction or data type with the
// project's: the alike rules, row counts, the walk kept to the compared
// components, and that asking changes no table.

#include "simulator/files/import/comparisons.h"

#include "importfixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using namespace importtest;

namespace {

// The four instruction questions at once, for one pair.
struct Answers {
    // The order matters: ask() and the expected values in the tables below fill these four by
    // position, so a swap here would silently exchange the questions.
    bool structure, data, descriptions, routines;
    // Comparing all four at once makes each case also state which answers must stay true, not just
    // the one its change affects.
    bool operator==(const Answers &) const = default;
};

Answers ask(const TypeTables &t, const AOIPair &pair)
{
    return {StructSame(t, pair), DataSame(t, pair), DescrsSame(t, pair), RoutsSame(t, pair)};
}

// GoogleTest finds this through the namespace of Answers, so it has to stay beside the type.
// Without it a failure would not name the four answers.
void PrintTo(const Answers &a, std::ostream *os)
{
    *os << "{struct " << a.structure << ", data " << a.data << ", descrs " << a.descriptions << ", routs "
        << a.routines << '}';
}

// The imported name comes first and the project's second. Here they are equal; the test with Mix
// and Mixer shows the order at work.
const AOIPair kMix{QStringLiteral("Mix"), QStringLiteral("Mix")};

// A project and an import of the instruction Mix built alike, each with a
// spare row, a second instruction around it and no local tags of the
// second; change() edits the import's or the project's copy.
struct MixCase {
    const char *name;
    // Gets the project's copy first and the import's second. Several rules give different answers
    // when the sides are exchanged, so mixing up the two changes what a case tests.
    std::function<void(AOI &project, AOI &imported)> change;
    Answers expected;
};

// Each call gives a fresh copy, so a case can edit one side freely. The cases address its parts by
// position: pars[0] is Speed, pars[1] is Run, tags[0] is Buf with two element rows, and routs[0]
// is Logic with three rungs.
AOI baseMix()
{
    AOI a;
    a.name = QStringLiteral("Mix");
    a.pars = {{u"Speed"_qs, u"DINT"_qs, QString(), u"How fast"_qs, u"5"_qs}, {u"Run"_qs, u"BOOL"_qs}};
    a.tags = {{u"Buf"_qs, u"DINT"_qs, u"2"_qs, u"Scratch"_qs, u"{...}"_qs, {{u"0"_qs, u"[0]"_qs, u"DINT"_qs, u"Decimal"_qs}, {u"0"_qs, u"[1]"_qs, u"DINT"_qs, u"Decimal"_qs}}}};
    a.routs = {Rout{u"Logic"_qs, {u"XIC(Run)OTE(Out);"_qs, u"NOP();"_qs, u"NOP();"_qs}, u"Main\nlogic"_qs}};
    return a;
}

// Aux is added before Mix on both sides, so Mix's rows do not begin at the first data record. Aux
// also has a parameter Speed, but of type REAL, which a walk that strayed out of Mix would
// compare. The tables are built from finished instructions, so edits have to be made before this
// call.
TypeTables mixTables(const AOI &project, const AOI &imported)
{
    TypeTables t;
    AOI other;
    other.name = QStringLiteral("Aux");
    other.pars = {{u"Speed"_qs, u"REAL"_qs}};
    addAOI(t, Side::Project, other);
    addAOI(t, Side::Project, project);
    addAOI(t, Side::Import, other);
    addAOI(t, Side::Import, imported);
    return t;
}

constexpr Answers kAllSame{true, true, true, true};

} // namespace

TEST(AOIComparisons, AlikeRulesCountsAndTheRowsCompared)
{
    // Expected answers read structure, data, descriptions, routines. A changed type touches
    // structure alone and a changed value data alone, but a parameter or local tag row more on one
    // side makes all three of these false and leaves routines true. BOOL, BIT and an empty type
    // count as alike here.
    const std::vector<MixCase> cases = {
        {"identical", [](AOI &, AOI &) {}, kAllSame},
        {"BOOL against BIT", [](AOI &, AOI &i) { i.pars[1].type = u"BIT"_qs; }, kAllSame},
        {"BOOL against empty", [](AOI &p, AOI &) { p.pars[1].type = QString(); }, kAllSame},
        {"parameter type", [](AOI &, AOI &i) { i.pars[0].type = u"INT"_qs; }, {false, true, true, true}},
        {"parameter dimensions", [](AOI &, AOI &i) { i.pars[0].dims = u"4"_qs; }, {false, true, true, true}},
        {"default value only", [](AOI &, AOI &i) { i.pars[0].value = u"6"_qs; }, {true, false, true, true}},
        {"local tag value", [](AOI &, AOI &i) { i.tags[0].rows[1].value = u"7"_qs; }, {true, false, true, true}},
        {"CR LF against LF", [](AOI &p, AOI &i) {
             p.pars[0].descr = u"How\r\nfast"_qs; i.pars[0].descr = u"How\nfast"_qs;
             // Only the project's text is changed; the import keeps the plain LF that baseMix()
             // gives it.
             p.routs[0].descr = u"Main\r\nlogic"_qs; }, kAllSame},
        {"description", [](AOI &, AOI &i) { i.tags[0].descr = u"Other"_qs; }, {true, true, false, true}},
        {"rung count ' 3'", [](AOI &p, AOI &) { p.routs[0].count = u" 3"_qs; }, kAllSame},
        {"rung count", [](AOI &p, AOI &) { p.routs[0].count = u"4"_qs; }, {true, true, true, false}},
        {"rung text", [](AOI &, AOI &i) { i.routs[0].rungs[2] = u"AFI();"_qs; }, {true, true, true, false}},
        {"a parameter more in the file", [](AOI &, AOI &i) { i.pars.push_back({u"Extra"_qs}); }, {false, false, false, true}},
        {"a parameter more in the project", [](AOI &p, AOI &) { p.pars.push_back({u"Extra"_qs}); }, {false, false, false, true}},
        {"a local tag row more", [](AOI &, AOI &i) { i.tags[0].rows.push_back({u"0"_qs, u"[2]"_qs, u"DINT"_qs, u"Decimal"_qs}); }, {false, false, false, true}},
        {"a rung more in the file", [](AOI &, AOI &i) { i.routs[0].rungs << u"NOP();"_qs; i.routs[0].count = u"3"_qs; }, {true, true, true, false}},
        {"no local tags in the project", [](AOI &p, AOI &) { p.tags.clear(); }, {false, false, false, true}},
        {"no local tags on either side", [](AOI &p, AOI &i) { p.tags.clear(); i.tags.clear(); }, kAllSame},
    };
    for (const MixCase &c : cases) {
        AOI project = baseMix();
        AOI imported = baseMix();
        c.change(project, imported);
        const TypeTables t = mixTables(project, imported);
        // The tables are dumped as text before and after the questions, so a comparison that
        // rewrote a description to compare it would be noticed even when its answer is right.
        const QStringList before = dumpAll(t);
        EXPECT_EQ(ask(t, kMix), c.expected) << c.name;
        EXPECT_EQ(dumpAll(t), before) << c.name << ": asking changed a table";
    }
}

// Descriptions with CR LF on either side: after the store both tables hold
// LF in the compared instruction's parameter, local tag and routine rows,
// the other instruction keeps its CR LF, and the answers are the same.
TEST(AOIComparisons, StoreLineEndsWritesTheLFFormOfThePairOnly)
{
    AOI project = baseMix();
    AOI imported = baseMix();
    // The CR LF texts are spread over both sides: the parameter's in the project, the local tag's
    // and the routine's in the import. The other side has the LF form each time, so both families
    // of tables must be covered.
    project.pars[0].descr = u"How\r\nfast"_qs;
    imported.pars[0].descr = u"How\nfast"_qs;
    imported.tags[0].descr = u"Scr\r\natch\r\n"_qs;
    project.tags[0].descr = u"Scr\natch\n"_qs;
    imported.routs[0].descr = u"Main\r\nlogic"_qs;
    TypeTables t = mixTables(project, imported);
    // Set in the finished table, since mixTables() builds Aux itself. This row must come through
    // the store unchanged.
    t.AOIPars[t.AOIPars.rowsOf(u"Aux"_qs).front()][parfield::Description] = u"Aux\r\nspeed"_qs;
    // The answers are all true even before the store, because the comparisons for instructions
    // treat CR LF and LF as the same.
    const Answers before = ask(t, kMix);
    EXPECT_EQ(before, kAllSame);
    // Counts rewritten rows, not line ends: one parameter, one local tag and one routine make 3,
    // although the local tag's text holds two CR LF.
    EXPECT_EQ(StoreLineEnds(t, kMix), 3);
    for (std::size_t i : t.AOIPars.rowsOf(u"Mix"_qs))
        EXPECT_FALSE(t.AOIPars[i][parfield::Description].contains(u'\r')) << i;
    EXPECT_EQ(t.AOIPars[t.AOIPars.rowsOf(u"Mix"_qs).front()][parfield::Description], u"How\nfast"_qs);
    EXPECT_EQ(t.AOIImpTags[t.AOIImpTags.rowsOf(u"Mix"_qs).front()][aoitagfield::Description], u"Scr\natch\n"_qs);
    EXPECT_EQ(t.AOIImpRouts[t.AOIImpRouts.rowsOf(u"Mix"_qs).front()][routfield::Description], u"Main\nlogic"_qs);
    EXPECT_EQ(t.AOIPars[t.AOIPars.rowsOf(u"Aux"_qs).front()][parfield::Description], u"Aux\r\nspeed"_qs)
        << "another instruction is not compared";
    EXPECT_EQ(ask(t, kMix), before);
    EXPECT_EQ(StoreLineEnds(t, kMix), 0) << "a second store finds nothing to rewrite";
}

TEST(AOIComparisons, EmptyLocalTagTablesHoldNoRowsAndAMissingSideIsTheSame)
{
    // Only Mix in either family, neither with local tags: the project's local
    // tag table stays at record 0 alone.
    AOI plain = baseMix();
    plain.tags.clear();
    TypeTables t;
    addAOI(t, Side::Project, plain);
    addAOI(t, Side::Import, plain);
    // Record 0 is there even in an empty table and holds no data, so a size of 1 means no local
    // tags. The walk must not take that record for a row of Mix.
    ASSERT_EQ(t.AOITags.size(), 1u);
    EXPECT_EQ(ask(t, kMix), kAllSame);
    EXPECT_TRUE(ParSame(t, kMix, u"Speed"_qs));

    // An instruction the project does not have: nothing to differ from.
    const AOIPair fresh{u"Fresh"_qs, u"Fresh"_qs};
    AOI f = baseMix();
    f.name = u"Fresh"_qs;
    addAOI(t, Side::Import, f);
    // With no project side the four questions and the two single ones all answer true. Data types
    // do the opposite: there a missing side answers false.
    EXPECT_EQ(ask(t, fresh), kAllSame);
    EXPECT_TRUE(ParSame(t, fresh, u"Speed"_qs));
    EXPECT_TRUE(RoutineSame(t, fresh, u"Fresh_Logic"_qs));
}

TEST(AOIComparisons, PairsOfTwoNamesAndLetterCase)
{
    // The import's Mix meets the project's MIXER (its final name, any case).
    AOI project = baseMix();
    project.name = u"MIXER"_qs;
    AOI imported = baseMix();
    TypeTables t;
    addAOI(t, Side::Project, project);
    addAOI(t, Side::Import, imported);
    const AOIPair pair{u"Mix"_qs, u"Mixer"_qs};
    EXPECT_EQ(ask(t, pair), kAllSame);
    // The routine is asked for by its imported name. The project's one is stored under MIXER, so
    // the instruction part of the name has to be exchanged before the two can be matched.
    EXPECT_TRUE(RoutineSame(t, pair, u"Mix_Logic"_qs));
    // One changed rung text has to fail both the single routine and the instruction's routines as
    // a whole.
    t.AOIImpRouts[3][routfield::RungText] = u"AFI();"_qs;
    EXPECT_FALSE(RoutineSame(t, pair, u"Mix_Logic"_qs));
    EXPECT_FALSE(RoutsSame(t, pair));
}

TEST(AOIComparisons, OneMemberOrRoutineKeepsToTheInstructionsCompared)
{
    // The file holds Aux before Mix, both with a parameter Speed and a
    // routine Logic; only Mix's are Mix's.
    AOI aux = baseMix();
    aux.name = u"Aux"_qs;
    // Aux is made to differ from Mix in every part asked about below: the type of Speed, the rungs
    // of Logic and the element rows of Buf. If a walk picked up Aux's rows for Mix, an expected
    // true would turn false.
    aux.pars[0].type = u"REAL"_qs;
    aux.routs[0].rungs = {u"AFI();"_qs};
    aux.tags[0].rows.clear();
    TypeTables t;
    addAOI(t, Side::Project, baseMix());
    addAOI(t, Side::Import, aux);
    addAOI(t, Side::Import, baseMix());
    const QStringList before = dumpAll(t);

    EXPECT_TRUE(ParSame(t, kMix, u"Speed"_qs));
    // Buf is a local tag, not a parameter; ParSame answers for both kinds of member.
    EXPECT_TRUE(ParSame(t, kMix, u"Buf"_qs));
    EXPECT_TRUE(RoutineSame(t, kMix, u"Mix_Logic"_qs));
    // Pairing the imported Aux with the project's Mix sets REAL against DINT, which shows that the
    // differences are really there to be found.
    EXPECT_FALSE(ParSame(t, AOIPair{u"Aux"_qs, u"Mix"_qs}, u"Speed"_qs));
    EXPECT_FALSE(ParSame(t, AOIPair{u"Aux"_qs, u"Mix"_qs}, u"Buf"_qs)); // fewer data rows
    EXPECT_FALSE(RoutineSame(t, AOIPair{u"Aux"_qs, u"Mix"_qs}, u"Aux_Logic"_qs));
    EXPECT_EQ(dumpAll(t), before);
}

// A single member is judged more strictly than the whole structure, and by side. An imported BOOL
// matches an empty project type, but an imported empty type or BIT does not match the project's
// BOOL, though StructSame accepts BIT. For a local tag an empty imported style or value passes,
// while an empty project style does not.
TEST(AOIComparisons, OneMemberByItsOwnRules)
{
    struct Case {
        const char *name;
        std::function<void(AOI &project, AOI &imported)> change;
        // The name is looked up without regard to letter case, and one that neither side has
        // counts as the same.
        const char *member;
        bool same;
    };
    const std::vector<Case> cases = {
        {"identical parameter", [](AOI &, AOI &) {}, "Speed", true},
        {"imported BOOL, empty project type", [](AOI &p, AOI &) { p.pars[1].type = QString(); }, "Run", true},
        {"imported empty type, project BOOL", [](AOI &, AOI &i) { i.pars[1].type = QString(); }, "Run", false},
        {"imported BIT, project BOOL", [](AOI &, AOI &i) { i.pars[1].type = u"BIT"_qs; }, "Run", false},
        {"description CR LF", [](AOI &p, AOI &i) { p.pars[0].descr = u"How\r\nfast"_qs; i.pars[0].descr = u"How\nfast"_qs; }, "Speed", true},
        {"default value", [](AOI &, AOI &i) { i.pars[0].value = u"9"_qs; }, "Speed", false},
        {"member of another case", [](AOI &, AOI &) {}, "SPEED", true},
        {"local tag, empty imported style", [](AOI &, AOI &i) { i.tags[0].radix = QString(); }, "Buf", true},
        {"local tag, empty project style", [](AOI &p, AOI &) { p.tags[0].radix = QString(); }, "Buf", false},
        {"local tag, empty imported value", [](AOI &, AOI &i) { i.tags[0].value = QString(); }, "Buf", true},
        {"element value", [](AOI &, AOI &i) { i.tags[0].rows[0].value = u"3"_qs; }, "Buf", false},
        {"element type BOOL against empty", [](AOI &p, AOI &i) { p.tags[0].rows[0].type = QString(); i.tags[0].rows[0].type = u"BOOL"_qs; }, "Buf", true},
        {"an element more", [](AOI &p, AOI &) { p.tags[0].rows.push_back({u"0"_qs, u"[2]"_qs, u"DINT"_qs, u"Decimal"_qs}); }, "Buf", false},
        {"no such member", [](AOI &, AOI &) {}, "Nothing", true},
    };
    for (const Case &c : cases) {
        AOI project = baseMix();
        AOI imported = baseMix();
        c.change(project, imported);
        const TypeTables t = mixTables(project, imported);
        EXPECT_EQ(ParSame(t, kMix, QString::fromLatin1(c.member)), c.same) << c.name;
    }
}

TEST(AOIComparisons, TheLastLocalTagOfTheLastInstruction)
{
    AOI a = baseMix();
    a.tags.push_back({u"Last"_qs, u"BOOL"_qs});
    TypeTables t;
    addAOI(t, Side::Project, a);
    addAOI(t, Side::Import, a);
    // dataEnd() is one past the last data record, so this makes sure that the record edited below
    // really is Last. If it were not, the test would stop before changing some other row.
    ASSERT_EQ(t.AOITags[t.AOITags.dataEnd() - 1][aoitagfield::Name], u"Last"_qs);
    EXPECT_TRUE(ParSame(t, kMix, u"Last"_qs));
    // The changed value sits in the very last data record, so a walk that ended one record early
    // would still answer true.
    t.AOIImpTags[t.AOIImpTags.dataEnd() - 1][aoitagfield::Value] = u"1"_qs;
    EXPECT_FALSE(ParSame(t, kMix, u"Last"_qs));
}

TEST(AOIComparisons, OneRoutine)
{
    AOI a = baseMix();
    // The second routine lets each case ask for both names, which shows that a change in one
    // leaves the answer for the other alone.
    a.routs.push_back(Rout{u"Prescan"_qs, {u"NOP();"_qs}});
    struct Case {
        const char *name;
        std::function<void(AOI &project, AOI &imported)> change;
        bool logicSame, prescanSame;
    };
    // Where a rung is added, the count is set to 3 by hand so that the stored counts agree and the
    // rung rows themselves must give the difference. A routine that the project lacks counts as
    // the same.
    const std::vector<Case> cases = {
        {"identical", [](AOI &, AOI &) {}, true, true},
        {"count ' 3'", [](AOI &, AOI &i) { i.routs[0].count = u" 3"_qs; }, true, true},
        {"description LF", [](AOI &p, AOI &) { p.routs[0].descr = u"Main\r\nlogic"_qs; }, true, true},
        {"a rung more in the project's Logic", [](AOI &p, AOI &) { p.routs[0].rungs << u"NOP();"_qs; p.routs[0].count = u"3"_qs; }, false, true},
        {"Prescan's rung", [](AOI &, AOI &i) { i.routs[1].rungs[0] = u"AFI();"_qs; }, true, false},
        {"no Prescan in the project", [](AOI &p, AOI &) { p.routs.pop_back(); }, true, true},
    };
    for (const Case &c : cases) {
        AOI project = a;
        AOI imported = a;
        c.change(project, imported);
        const TypeTables t = mixTables(project, imported);
        EXPECT_EQ(RoutineSame(t, kMix, u"Mix_Logic"_qs), c.logicSame) << c.name;
        EXPECT_EQ(RoutineSame(t, kMix, u"Mix_Prescan"_qs), c.prescanSame) << c.name;
    }
}

TEST(UDTComparisons, MemberRulesAndMissingTypes)
{
    struct Case {
        const char *name;
        std::vector<Member> project, imported;
        bool structure, descriptions, radix;
    };
    const std::vector<Member> base{{u"A"_qs, u"DINT"_qs, QString(), u"Decimal"_qs, u"First"_qs}, {u"B"_qs, u"BOOL"_qs}};
    // Copies base, edits the copy and returns it, so no case sees another's changes.
    auto with = [&base](const std::function<void(std::vector<Member> &)> &f) {
        std::vector<Member> m = base;
        f(m);
        return m;
    };
    // An imported dimension of 0 equals an empty one in the project, but not the other way round.
    // An empty radix goes with Decimal and with NullType, yet those two differ from each other. CR
    // LF against LF is a difference here, unlike for instructions, and one member more on either
    // side makes all three answers false.
    const std::vector<Case> cases = {
        {"identical", base, base, true, true, true},
        {"BIT against BOOL", base, with([](auto &m) { m[1].type = u"BIT"_qs; }), true, true, true},
        {"empty against BOOL", with([](auto &m) { m[1].type = QString(); }), base, true, true, true},
        {"imported dimension 0, project empty", base, with([](auto &m) { m[0].dims = u"0"_qs; }), true, true, true},
        {"project dimension 0, imported empty", with([](auto &m) { m[0].dims = u"0"_qs; }), base, false, true, true},
        {"CR LF against LF", with([](auto &m) { m[0].descr = u"a\r\nb"_qs; }), with([](auto &m) { m[0].descr = u"a\nb"_qs; }), true, false, true},
        {"Decimal against empty", with([](auto &m) { m[0].radix = QString(); }), base, true, true, true},
        {"empty against Decimal", base, with([](auto &m) { m[0].radix = QString(); }), true, true, true},
        {"NullType against empty", with([](auto &m) { m[1].radix = QString(); }), with([](auto &m) { m[1].radix = u"NullType"_qs; }), true, true, true},
        {"empty against NullType", with([](auto &m) { m[1].radix = u"NullType"_qs; }), with([](auto &m) { m[1].radix = QString(); }), true, true, true},
        {"Decimal against NullType", base, with([](auto &m) { m[0].radix = u"NullType"_qs; }), true, true, false},
        {"a member more in the file", base, with([](auto &m) { m.push_back({u"C"_qs}); }), false, false, false},
        {"a member more in the project", with([](auto &m) { m.push_back({u"C"_qs}); }), base, false, false, false},
    };
    for (const Case &c : cases) {
        TypeTables t;
        addUDT(t, Side::Project, u"Motor"_qs, c.project);
        addUDT(t, Side::Project, u"Tail"_qs, {{u"Z"_qs}}); // the last type stays apart
        addUDT(t, Side::Import, u"Motor"_qs, c.imported);
        const QStringList before = dumpAll(t);
        const UDTPair pair{u"Motor"_qs, u"Motor"_qs};
        EXPECT_EQ(StructSame(t, pair), c.structure) << c.name;
        EXPECT_EQ(DescrsSame(t, pair), c.descriptions) << c.name;
        EXPECT_EQ(RadixSame(t, pair), c.radix) << c.name;
        EXPECT_EQ(dumpAll(t), before) << c.name;
    }

    TypeTables t;
    addUDT(t, Side::Project, u"Motor"_qs, base);
    addUDT(t, Side::Import, u"Pump"_qs, base);
    // Pump is only in the file and Motor only in the project, and the middle pair names nothing.
    // For a data type each of these must answer false to every question.
    for (const UDTPair &pair : {UDTPair{u"Pump"_qs, u"Pump"_qs}, UDTPair{QString(), QString()},
                                UDTPair{u"Motor"_qs, u"Motor"_qs}}) {
        EXPECT_FALSE(StructSame(t, pair)) << pair.imported.toStdString();
        EXPECT_FALSE(DescrsSame(t, pair));
        EXPECT_FALSE(RadixSame(t, pair));
    }
    // The same members under two names are alike: the names serve to find the types, the project's
    // in any letter case, and are not compared themselves.
    EXPECT_TRUE(StructSame(t, UDTPair{u"Pump"_qs, u"MOTOR"_qs}));

    // The last member of the project table's last type takes part.
    TypeTables last;
    addUDT(last, Side::Project, u"Motor"_qs, base);
    addUDT(last, Side::Import, u"Motor"_qs, base);
    // Changes B from BOOL to INT in the project alone. No other type follows Motor in this table,
    // so a walk that stopped short of the end would miss it.
    last.UDTData.back()[udtfield::DataType] = u"INT"_qs;
    EXPECT_FALSE(StructSame(last, UDTPair{u"Motor"_qs, u"Motor"_qs}));
}
