// Where the project uses a colliding component: the query over the ladder
// and the tag database, and the Project References grids built from it.

#include "simulator/files/import/collisionmodel.h"
#include "simulator/files/import/collisionrefs.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/simulator/files/import/importfixture.h"
#include "tests/simulator/files/import/collisionfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;
using collisiontest::ProgBuilder;

namespace {

// Each row's texts joined by "|", blanks around a cell's text trimmed.
QStringList rowTexts(const ReferenceSheet &s)
{
    // Trimming lets the expected texts be written plainly although some cells start with six
    // blanks. The tests that care about that indent look at the untrimmed cell text.
    QStringList out;
    for (const auto &row : s.rows) {
        QStringList cells;
        for (const ReferenceCell &c : row)
            cells << c.text.trimmed();
        out << cells.join(u'|');
    }
    return out;
}

// The definition row is made by hand and handed to the queries directly, so the instruction needs
// no entry in the type tables. The ladder is loaded only by tests that call ladder(); the tag
// database tests below leave it out.
class ProjectRefs : public ::testing::Test {
protected:
    ProjectRefs()
    {
        // The braces empty every field first, so just the name and the two scan settings have a
        // value.
        AOIDefnRow d{};
        d[defnfield::Name] = u"Valve"_qs;
        d[defnfield::ExecutePrescan] = u"false"_qs; // Prescan paused
        d[defnfield::ExecutePostscan] = u"true"_qs;
        valve = d;
    }
    // The ladder: the instruction's routines in a host program, the calls in
    // two ordinary programs.
    void ladder()
    {
        // One builder has to write the whole ladder, because constructing a ProgBuilder clears
        // ProgData. Its rung counter restarts at 0 with each routine(), which is what the rung
        // numbers in the expected rows rely on.
        ProgBuilder b(sim);
        b.program(u"Zeta"_qs).routine(u"MainRoutine"_qs);
        // These become rungs 0, 1 and 2. Rung 2 calls the instruction twice and must still give a
        // single row in the list of calls.
        b.rung(u"Valve(V1,a,b);"_qs).rung(u"NOP();"_qs).rung(u"Valve(V2,a,b)Valve(V3,c,d);"_qs);
        // Filler rungs bring the routine up to rung 10, the first number whose text order differs
        // from its numeric order: "Rung 10" sorts before "Rung 2".
        for (int i = 3; i <= 10; ++i)
            b.rung(i == 10 ? u"Valve(V4,a,b);"_qs : u"NOP();"_qs);
        b.rung(u"Valve(?,a,b);"_qs); // no instance tag entered: no call yet
        // Valves on rung 0 merely begins with the instruction's name and is no call of it. The
        // real call is on rung 1, so the list shows Alpha with Rung 1 only.
        b.program(u"Alpha"_qs).routine(u"Fill"_qs).rung(u"XIC(x)Valves(W1,a);"_qs).rung(u"Valve(V5,p,q);"_qs);
        b.program(u"AOIHost"_qs).routine(u"AOI_Valve_Logic"_qs);
        b.rung(u"XIC(par1)MOV(Par10,Dest);"_qs); // rung 0: Par1 in par1 only
        b.rung(u"NOP();"_qs).rung(u"MOV(Par1.5,Par1[2]);"_qs); // rung 2: two uses
        for (int i = 3; i <= 10; ++i)
            b.rung(i == 10 ? u"OTE(Par1);"_qs : u"NOP();"_qs);
        b.routine(u"AOI_Valve_Prescan"_qs).rung(u"OTL(Par1);"_qs);
        b.routine(u"AOI_Pump_Logic"_qs).rung(u"OTE(Par1);"_qs); // another instruction's routine
        b.program(u"Main"_qs).routine(u"MainRoutine"_qs).rung(u"XIC(Par1)OTE(Out);"_qs); // an ordinary tag
        // Until load() runs, the rows are in ProgData alone. It adds an empty closing row and
        // fills the element grid, so it has to come after the last rung.
        b.load();
        sim.ProjectName = u"Plant"_qs;
    }
    Simulator sim;
    AOIDefnRow valve{};
};

// A plain text search, case counting, of every routine: each element whose
// text holds the name lists all its operands (Par10 and Dest beside it).
TEST_F(ProjectRefs, TagReferencesListEveryOperandOfTheElementsHoldingTheName)
{
    ladder();
    const ProjectReferences refs(sim);
    // The search takes any element whose text contains Par1, so MOV(Par10,Dest) counts and gives
    // two rows, one for each operand. XIC(par1) on the same rung does not. The Container column
    // repeats the instruction passed in: hits in AOI_Pump_Logic and in program Main read Valve as
    // well.
    const ReferenceSheet s = tagReferences(refs, valve, u"Par1"_qs);
    EXPECT_EQ(s.headers, (std::vector<QString>{u"Element"_qs, u"Container"_qs, u"Routine"_qs, u"Location"_qs,
                                                u"Reference"_qs, u"Base Tag"_qs}));
    // Routine, location and reference sort as text: rung 10 before rung 2.
    EXPECT_EQ(rowTexts(s), (QStringList{u"MOV|Valve|Logic|Rung 0|Dest|Dest"_qs,
                                        u"OTE|Valve|Logic|Rung 0|Par1|Par1"_qs, // AOI_Pump_Logic
                                        u"MOV|Valve|Logic|Rung 0|Par10|Par10"_qs,
                                        u"OTE|Valve|Logic|Rung 10|Par1|Par1"_qs,
                                        u"MOV|Valve|Logic|Rung 2|Par1.5|Par1.5"_qs,
                                        u"MOV|Valve|Logic|Rung 2|Par1[2]|Par1[2]"_qs,
                                        u"XIC|Valve|MainRoutine|Rung 0|Par1|Par1"_qs,
                                        u"OTL|Valve|Prescan|Rung 0|Par1|Par1"_qs}));
    EXPECT_EQ(s.blankRows, 6);
    EXPECT_EQ(s.rows[0][1].picture, ReferencePicture::Instruction);
    EXPECT_EQ(s.rows[0][2].picture, ReferencePicture::MainRoutine);
    // Row 6 is the hit in program Main. Its routine is called MainRoutine, yet the main routine
    // picture goes to the instruction's Logic, as in row 0.
    EXPECT_EQ(s.rows[6][2].picture, ReferencePicture::None) << "an ordinary routine has no picture";
    // The picture follows the definition row, where ExecutePrescan is "false".
    EXPECT_EQ(s.rows[7][2].picture, ReferencePicture::PrescanPaused);
    EXPECT_TRUE(s.rows[0][1].text.startsWith(u"      "_qs));
    // Letter case counts: par1 finds only the element that holds it so.
    EXPECT_EQ(rowTexts(tagReferences(refs, valve, u"par1"_qs)), QStringList{u"XIC|Valve|Logic|Rung 0|par1|par1"_qs});
}

TEST_F(ProjectRefs, TagReferencesOfAnUnusedName)
{
    ladder();
    const ProjectReferences refs(sim);
    const ReferenceSheet s = tagReferences(refs, valve, u"Nowhere"_qs);
    EXPECT_TRUE(s.rows.empty());
    // A sheet without hits still asks for blank rows to show.
    EXPECT_EQ(s.blankRows, 5);
    EXPECT_TRUE(tagReferences(refs, valve, QString()).rows.empty()) << "an empty name is in no element";
}

TEST_F(ProjectRefs, InstructionReferencesListEachCallingRungOnce)
{
    ladder();
    const ProjectReferences refs(sim);
    // Five calls with an instance tag sit on four rungs, and the two on Zeta's rung 2 share a row.
    // Valves(W1,a) and the call with "?" as its instance are left out.
    const ReferenceSheet s = aoiReferences(refs, u"Valve"_qs);
    EXPECT_EQ(s.headers, (std::vector<QString>{u"Container"_qs, u"Routine"_qs, u"Location"_qs}));
    // Locations compare as text: rung 10 before rung 2.
    EXPECT_EQ(rowTexts(s), (QStringList{u"Alpha|Fill|Rung 1"_qs, u"Zeta|MainRoutine|Rung 0"_qs,
                                        u"Zeta|MainRoutine|Rung 10"_qs, u"Zeta|MainRoutine|Rung 2"_qs}));
    EXPECT_EQ(s.blankRows, 0);
    EXPECT_TRUE(s.selectAll);
    EXPECT_EQ(s.rows[0][0].picture, ReferencePicture::Program);

    const ReferenceSheet none = aoiReferences(refs, u"Pump"_qs);
    EXPECT_TRUE(none.rows.empty());
    // Without calls the sheet has one blank row and no selection; with the four rows above it has
    // no blank row and selects all.
    EXPECT_EQ(none.blankRows, 1);
    EXPECT_FALSE(none.selectAll) << "an empty list has nothing to select";
}

// The calls as a query hands them over, in ladder order.
class ListedCalls final : public CollisionReferences {
public:
    explicit ListedCalls(std::vector<CallingRung> calls) : m_calls(std::move(calls)) {}
    // Returns the same list whatever name is asked for, so the sorting and the dropping of repeats
    // seen below belong to aoiReferences and not to the query.
    std::vector<CallingRung> callsOf(const QString &) const override { return m_calls; }
    std::vector<OperandUse> usesOf(const QString &) const override { return {}; }
    TypedTags tagsOfType(const QString &) const override { return {}; }
    QString scopeName(const QString &scope) const override { return scope; }

private:
    std::vector<CallingRung> m_calls;
};

TEST(CallingRungs, SortByTheTextsOfProgramRoutineAndLocation)
{
    struct Case {
        const char *what;
        std::vector<CallingRung> calls;
        QStringList rows;
    } cases[] = {
        {"locations as text",
         {{u"Main"_qs, u"R"_qs, 2}, {u"Main"_qs, u"R"_qs, 10}, {u"Main"_qs, u"R"_qs, 1}, {u"Main"_qs, u"R"_qs, 100}},
         {u"Main|R|Rung 1"_qs, u"Main|R|Rung 10"_qs, u"Main|R|Rung 100"_qs, u"Main|R|Rung 2"_qs}},
        {"program before routine before location",
         {{u"B"_qs, u"A"_qs, 0}, {u"A"_qs, u"Z"_qs, 5}, {u"A"_qs, u"B"_qs, 9}},
         {u"A|B|Rung 9"_qs, u"A|Z|Rung 5"_qs, u"B|A|Rung 0"_qs}},
        {"letter case counts: capitals first",
         {{u"alpha"_qs, u"R"_qs, 0}, {u"Zeta"_qs, u"r"_qs, 0}, {u"Zeta"_qs, u"R"_qs, 0}},
         {u"Zeta|R|Rung 0"_qs, u"Zeta|r|Rung 0"_qs, u"alpha|R|Rung 0"_qs}},
        {"a routine past the name table reads empty and comes first",
         {{u"Main"_qs, u"R"_qs, 0}, {u"Main"_qs, QString(), 3}},
         {u"Main||Rung 3"_qs, u"Main|R|Rung 0"_qs}},
        {"one row per rung, whatever its calls",
         {{u"Main"_qs, u"R"_qs, 4}, {u"Main"_qs, u"R"_qs, 4}, {u"main"_qs, u"R"_qs, 4}},
         {u"Main|R|Rung 4"_qs, u"main|R|Rung 4"_qs}},
    };
    for (const Case &c : cases) {
        // The ListedCalls object is gone when this statement ends, so the sheet has to hold its
        // own texts for the checks that follow.
        const ReferenceSheet s = aoiReferences(ListedCalls(c.calls), u"Valve"_qs);
        EXPECT_EQ(rowTexts(s), c.rows) << c.what;
        // Looks at the untrimmed routine cell of the last row; every case lists at least one call,
        // so there is a last row.
        EXPECT_TRUE(s.rows.back()[1].text.startsWith(u"      "_qs)) << c.what;
    }
}

TEST_F(ProjectRefs, RoutineReferencesListTheInstructionsCalls)
{
    ladder();
    const ProjectReferences refs(sim);
    // The same four rungs as in the instruction's list, with the instruction's name put in front
    // as a fourth column.
    const ReferenceSheet s = routineReferences(refs, u"Valve"_qs);
    EXPECT_EQ(s.headers.size(), 4u);
    EXPECT_EQ(rowTexts(s).front(), u"Valve|Alpha|Fill|Rung 1"_qs);
    EXPECT_EQ(s.rows.size(), 4u);
}

TEST(ReferenceRows, ExistsComparesProgramRoutineAndRung)
{
    // A single row with near misses: rung 20 against 2 and routine R2 against R would both pass a
    // comparison by beginning of text.
    const std::vector<CallingRung> rows{{u"Main"_qs, u"R"_qs, 2}};
    EXPECT_TRUE(ReferenceRowExists(rows, u"Main"_qs, u"R"_qs, 2));
    EXPECT_FALSE(ReferenceRowExists(rows, u"Main"_qs, u"R"_qs, 20));
    EXPECT_FALSE(ReferenceRowExists(rows, u"Main"_qs, u"R2"_qs, 2));
    EXPECT_FALSE(ReferenceRowExists({}, u"Main"_qs, u"R"_qs, 2));
}

class TypedTagRefs : public ProjectRefs {
protected:
    // SetUp is used because the fatal assertions need a function returning void, which a
    // constructor is not. The database lives in memory for as long as its connection is open, and
    // the schema has to exist before tag() can insert.
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(u":memory:"_qs));
        ASSERT_TRUE(createTagSchema(sim.conn));
        sim.ProjectName = u"Plant"_qs;
    }
    // Writes one tag row, with the name going into both Tagname and Name0. An empty alias or base
    // is stored as NULL, not as an empty text. A failed insert ends this helper only; the calling
    // test is marked failed but runs on.
    void tag(const QString &name, const QString &scope, const QString &type, const QString &alias = {},
             const QString &base = {})
    {
        ASSERT_TRUE(sim.conn.exec(u"INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, AliasFor0, BaseTag0) "
                                  "VALUES (?1, ?1, ?2, ?3, ?4, ?5)"_qs,
                                  {name, scope, type, alias.isEmpty() ? platform::db::Value(nullptr) : platform::db::Value(alias),
                                   base.isEmpty() ? platform::db::Value(nullptr) : platform::db::Value(base)}));
    }
};

TEST_F(TypedTagRefs, DataTypeReferencesListTheLiveTagsOfEveryScope)
{
    tag(u"M1"_qs, u"MainProgram"_qs, u"Motor"_qs);
    tag(u"Other"_qs, kControllerScope, u"Motor1"_qs); // another type that sorts among Motor's arrays
    tag(u"Fleet"_qs, kControllerScope, u"MOTOR[4]"_qs);
    tag(u"Pump"_qs, kControllerScope, u"Pump"_qs);
    tag(u"M1Alias"_qs, u"MainProgram"_qs, u"Motor"_qs, u"M1"_qs, u"M1"_qs);
    const ProjectReferences refs(sim);
    // The type matches in any letter case and with array dimensions, so MOTOR[4] counts as Motor
    // while Motor1 does not. Tags that are no alias show the type and themselves as base. The
    // alias row comes last although its scope sorts before Plant, the project name shown for the
    // controller scope.
    const ReferenceSheet s = FillReferences(refs, u"Motor"_qs);
    EXPECT_EQ(s.headers, (std::vector<QString>{u"Scope"_qs, u"Tag"_qs, u"Alias for"_qs, u"Base Tag"_qs}));
    EXPECT_EQ(rowTexts(s), (QStringList{u"MainProgram|M1|Motor (Data Type)|M1"_qs,
                                        u"Plant|Fleet|Motor (Data Type)|Fleet"_qs, u"MainProgram|M1Alias|M1|M1"_qs}));
    EXPECT_EQ(s.blankRows, 17);
    EXPECT_TRUE(s.failure.isEmpty());
}

TEST_F(TypedTagRefs, AClosedTagDatabaseIsReported)
{
    // SetUp opened the database, so it is closed again here. The sheet is then empty as for an
    // unused type, and only the failure text tells the two apart.
    sim.conn.close();
    const ReferenceSheet s = FillReferences(ProjectReferences(sim), u"Motor"_qs);
    EXPECT_TRUE(s.rows.empty());
    EXPECT_TRUE(s.failure.contains(u"'Motor'"_qs)) << s.failure.toStdString();
}

} // namespace
