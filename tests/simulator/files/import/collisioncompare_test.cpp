// The Property Compare grids of the collision windows: which rows they hold,
// what each row shows and which are highlighted, for data types, routines,
// parameters and local tags and whole instructions. Every case also checks
// that comparing left every table as it was.

#include "simulator/files/import/collisioncompare.h"

#include "tests/simulator/files/import/importfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;

namespace {

// The rows as "label|imported|existing|*" ("*" when highlighted), blank rows
// as "", so a whole sheet compares in one assertion.
QStringList lines(const CompareSheet &s)
{
    // Highlighted rows get a fourth part, so "Speed|Speed" without "|*" also asserts that the row
    // is not highlighted. Blank rows are kept as entries, which makes the position of each
    // separator part of what a test checks.
    QStringList out;
    for (const CompareRow &r : s.rows)
        out << (r.isBlank() ? QString()
                            : r.label + u'|' + r.imported + u'|' + r.existing + (r.highlighted ? u"|*"_qs : u""_qs));
    return out;
}

// Compares on a copy of the tables and checks nothing changed.
class CollisionCompare : public ::testing::Test {
protected:
    // GoogleTest runs TearDown even after a failed ASSERT in the body, so the check that nothing
    // was written covers every test built on this fixture.
    void TearDown() override { EXPECT_EQ(dumpAll(t), before) << "a compare wrote into the tables"; }
    // Call this once all rows are added and all fields patched, and before the first compare. A
    // table change made by the test after it would be reported as a write by the compare, and
    // without the call the dump would be held against an empty list.
    void freeze() { before = dumpAll(t); }
    TypeTables t;
    QStringList before;
};

} // namespace

// --- data types

struct UDTCase {
    const char *name;
    std::vector<Member> imported;
    std::vector<Member> project;
    // Expected answers, where true means the two types differ in that respect. The predicates
    // under test answer the opposite question, hence the negations in the test body.
    bool structure, descriptions, styles;
};

class DataTypeMembers : public CollisionCompare, public ::testing::WithParamInterface<UDTCase> {};

TEST_P(DataTypeMembers, ComparesBothTypesToTheirEnd)
{
    const UDTCase &c = GetParam();
    addUDT(t, Side::Import, u"Motor"_qs, c.imported);
    addUDT(t, Side::Project, u"Motor"_qs, c.project);
    addUDT(t, Side::Project, u"Other"_qs, {{u"X"_qs}}); // a type after it: the walk stops at its header
    freeze();
    // The first name is looked up on the import side, the second on the project side.
    const UDTPair pair{u"Motor"_qs, u"Motor"_qs};
    EXPECT_EQ(!MemberStructSame(t, pair), c.structure);
    EXPECT_EQ(!MemberDescrsSame(t, pair), c.descriptions);
    EXPECT_EQ(!MemberStylesSame(t, pair), c.styles);
    // The sheet is checked against the same three flags as the predicates, so the grid cannot
    // drift from them: two rows through their Yes/No text, the descriptions row through its
    // highlight.
    const CompareSheet s = compareDataType(t, pair);
    EXPECT_EQ(s.row(u"Structure is different:"_qs)->imported, yesNo(c.structure));
    EXPECT_EQ(s.row(u"Member descriptions are different:"_qs)->highlighted, c.descriptions);
    EXPECT_EQ(s.row(u"Member styles are different:"_qs)->imported, yesNo(c.styles));
}

// The two members differ in name, type, style and description. A case that has one of them on a
// single side therefore expects all three flags to be set.
const Member kA{u"A"_qs, u"DINT"_qs, {}, u"Decimal"_qs, u"first"_qs};
const Member kB{u"B"_qs, u"REAL"_qs, {}, u"Float"_qs, u"second"_qs};

// Equivalences pinned here: BOOL, BIT and an empty type count as one type; Decimal, NullType and
// an empty style as one style; CRLF and LF as one line end in member descriptions. Names are
// compared with letter case, so "F" against "f" is a structure change only. Members whose names
// start with ZZZZZZZZZZ are skipped: three import rows against one still compare equal, because
// only A is left on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataTypeMembers,
    ::testing::Values(
        UDTCase{"Identical", {kA, kB}, {kA, kB}, false, false, false},
        UDTCase{"ExtraImportMember", {kA, kB}, {kA}, true, true, true},
        UDTCase{"ExtraProjectMember", {kA}, {kA, kB}, true, true, true},
        UDTCase{"BoolBitAndEmptyAlike", {{u"F"_qs, u"BOOL"_qs}, {u"G"_qs, u""_qs}},
                {{u"F"_qs, u"BIT"_qs}, {u"G"_qs, u"BOOL"_qs}}, false, false, false},
        UDTCase{"IntAgainstDint", {{u"F"_qs, u"INT"_qs}}, {{u"F"_qs, u"DINT"_qs}}, true, false, false},
        UDTCase{"RenamedMember", {{u"F"_qs}}, {{u"f"_qs}}, true, false, false},
        UDTCase{"DecimalAndNullTypeAlikeWithEmpty",
                {{u"F"_qs, u"DINT"_qs, {}, u"Decimal"_qs}, {u"G"_qs, u"DINT"_qs, {}, u""_qs}},
                {{u"F"_qs, u"DINT"_qs, {}, u""_qs}, {u"G"_qs, u"DINT"_qs, {}, u"NullType"_qs}}, false, false, false},
        UDTCase{"HexAgainstDecimal", {{u"F"_qs, u"DINT"_qs, {}, u"Hex"_qs}}, {{u"F"_qs, u"DINT"_qs, {}, u"Decimal"_qs}},
                false, false, true},
        UDTCase{"CrLfAgainstLf", {{u"F"_qs, u"DINT"_qs, {}, u"Decimal"_qs, u"two\r\nlines"_qs}},
                {{u"F"_qs, u"DINT"_qs, {}, u"Decimal"_qs, u"two\nlines"_qs}}, false, false, false},
        UDTCase{"HiddenHostMembersPassedOver",
                {{u"ZZZZZZZZZZMotor0"_qs, u"SINT"_qs}, kA, {u"ZZZZZZZZZZMotor1"_qs, u"SINT"_qs}}, {kA}, false, false,
                false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CollisionCompare, DataTypeSheetShowsBothHeadersAndTheSizes)
{
    addUDT(t, Side::Import, u"Motor"_qs, {kA, kB}, u"new\r\ntext"_qs);
    // The pair asks for "Motor" while the project holds "MOTOR": the type must be found regardless
    // of letter case, yet the Name row shows the stored spelling and is highlighted for the
    // difference.
    addUDT(t, Side::Project, u"MOTOR"_qs, {kA}, u"new\ntext"_qs);
    // Index 1 is the record of the first type added to the project side. Its size is overwritten
    // so that the size row has a known difference, 8 against 4.
    t.UDTData[1][udtfield::ByteSize] = u"4"_qs;
    freeze();
    const CompareSheet s = compareDataType(t, {u"Motor"_qs, u"Motor"_qs});
    // The grid height is a figure of its own and not the number of rows held: here it is 18 while
    // the sheet has seven entries, the blank one included.
    EXPECT_EQ(s.gridRows, 18);
    EXPECT_EQ(s.importHeader, u"Import Data Type"_qs);
    // The type's own description is compared as raw text, so CRLF against LF is highlighted here,
    // unlike in member descriptions, where the same difference is ignored. The cells keep their
    // original line ends.
    EXPECT_EQ(lines(s), (QStringList{u"Name:|Motor|MOTOR|*"_qs, u"Description:|new\r\ntext|new\ntext|*"_qs,
                                     u"Data Type Size (bytes):|8|4|*"_qs, QString(),
                                     u"Structure is different:|Yes||*"_qs,
                                     u"Member descriptions are different:|Yes||*"_qs,
                                     u"Member styles are different:|Yes||*"_qs}));
}

TEST_F(CollisionCompare, DataTypeMissingFromTheProjectLeavesTheExistingColumnEmpty)
{
    addUDT(t, Side::Import, u"Motor"_qs, {kA});
    freeze();
    // A null project name stands for a type with no counterpart. Name and size are then
    // highlighted against an empty cell, but the description is not, since it is empty on both
    // sides.
    const QStringList got = lines(compareDataType(t, {u"Motor"_qs, QString()}));
    EXPECT_EQ(got.mid(0, 3), (QStringList{u"Name:|Motor||*"_qs, u"Description:||"_qs,
                                          u"Data Type Size (bytes):|4||*"_qs}));
    // With no project type to compare, the three member rows read "No". Routines and tags behave
    // the other way round: a missing counterpart there makes the difference rows read "Yes". Index
    // 3, the separator, is skipped.
    EXPECT_EQ(got.mid(4), (QStringList{u"Structure is different:|No|"_qs, u"Member descriptions are different:|No|"_qs,
                                       u"Member styles are different:|No|"_qs}));
}

// --- routines

struct RoutineCase {
    const char *name;
    QStringList imported;
    QStringList project;
    // The test reads the sheet into a list in this same order, and uses index 5 as the expected
    // highlight of the logic row as well.
    QStringList counts; // rungs imported, rungs existing, new, modified, deleted, logic
};

class RoutineRungs : public CollisionCompare, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(RoutineRungs, CountsNewModifiedAndDeletedRungs)
{
    const RoutineCase &c = GetParam();
    // Logic comes first on the import side and second on the project side, so a routine picked by
    // position would be compared with the empty Prescan.
    addAOI(t, Side::Import, AOI(u"Valve"_qs, {}, {}, {Rout(u"Logic"_qs, c.imported), Rout(u"Prescan"_qs)}));
    addAOI(t, Side::Project, AOI(u"Valve"_qs, {}, {}, {Rout(u"Prescan"_qs), Rout(u"Logic"_qs, c.project)}));
    // A second instruction with a routine of the same name. ExistingHasNoRung depends on it: if
    // the search ran on past Valve, it would find Pump's single rung and show 1 existing rung
    // where 0 is expected.
    addAOI(t, Side::Project, AOI(u"Pump"_qs, {}, {}, {Rout(u"Logic"_qs, {u"XIC(a)OTE(b);"_qs})}));
    freeze();
    // The routine is asked for by instruction name, underscore and routine name, while the Name
    // row shows only the last part, "Logic".
    const CompareSheet s = compareRoutine(t, {u"Valve"_qs, u"Valve"_qs}, u"Valve_Logic"_qs);
    const CompareRow *rungs = s.row(u"Number of Rungs:"_qs);
    const QStringList got{rungs->imported,
                          rungs->existing,
                          s.row(u"New Rungs:"_qs)->imported,
                          s.row(u"Modified Rungs:"_qs)->imported,
                          s.row(u"Deleted Rungs:"_qs)->imported,
                          s.row(u"Logic is different:"_qs)->imported};
    EXPECT_EQ(got, c.counts);
    EXPECT_EQ(s.row(u"Logic is different:"_qs)->highlighted, c.counts[5] == u"Yes");
    EXPECT_EQ(s.row(u"Name:"_qs)->imported, u"Logic"_qs);
}

// A rung without a counterpart counts as modified as well as new or deleted. In OneAdded, two
// rungs against one give 1 new and 1 modified; in TwoDeleted, one against three gives 2 deleted
// and 2 modified. The counts overlap, so they must not be added up.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineRungs,
    ::testing::Values(
        RoutineCase{"Equal", {u"XIC(a)OTE(b);"_qs, u"NOP();"_qs}, {u"XIC(a)OTE(b);"_qs, u"NOP();"_qs},
                    {u"2"_qs, u"2"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"No"_qs}},
        RoutineCase{"OneChanged", {u"XIC(a)OTE(b);"_qs, u"NOP();"_qs}, {u"XIC(a)OTE(c);"_qs, u"NOP();"_qs},
                    {u"2"_qs, u"2"_qs, u"0"_qs, u"1"_qs, u"0"_qs, u"Yes"_qs}},
        RoutineCase{"OneAdded", {u"NOP();"_qs, u"XIC(a)OTE(b);"_qs}, {u"NOP();"_qs},
                    {u"2"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"Yes"_qs}},
        RoutineCase{"TwoDeleted", {u"NOP();"_qs}, {u"NOP();"_qs, u"XIC(a)OTE(b);"_qs, u"XIC(c)OTE(d);"_qs},
                    {u"1"_qs, u"3"_qs, u"0"_qs, u"2"_qs, u"2"_qs, u"Yes"_qs}},
        RoutineCase{"ExistingHasNoRung", {u"NOP();"_qs}, {}, {u"1"_qs, u"0"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"Yes"_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

// The instruction exists in the project but lacks this routine. Both rungs count as new and as
// modified, even though their text is the same, and the logic row reads "Yes".
TEST_F(CollisionCompare, RoutineMissingFromTheProjectShowsEveryRungAsNew)
{
    addAOI(t, Side::Import, AOI(u"Valve"_qs, {}, {}, {Rout(u"EnableInFalse"_qs, {u"NOP();"_qs, u"NOP();"_qs})}));
    addAOI(t, Side::Project, AOI(u"Valve"_qs, {}, {}, {Rout(u"Logic"_qs)}));
    freeze();
    const QStringList got = lines(compareRoutine(t, {u"Valve"_qs, u"Valve"_qs}, u"Valve_EnableInFalse"_qs));
    EXPECT_EQ(got, (QStringList{u"Name:|EnableInFalse||*"_qs, u"Type:|Ladder Diagram||*"_qs, u"Description:||"_qs,
                                QString(), u"Number of Rungs:|2||*"_qs, u"New Rungs:|2||*"_qs,
                                u"Modified Rungs:|2||*"_qs, u"Deleted Rungs:|0|"_qs, QString(),
                                u"Logic is different:|Yes||*"_qs, u"Existing routine has pending edits:|No|"_qs}));
}

// --- parameters and local tags

namespace {

// Takes the lists by value because the case tables are const: the caller's lists are copied once
// and the copies moved on. No routines are passed.
AOI tagged(const QString &name, std::vector<Par> pars, std::vector<Tag> tags)
{
    return AOI(name, std::move(pars), std::move(tags));
}

} // namespace

struct TagCase {
    const char *name;
    // Parameters and local tags are separate lists, and the compared tag "Speed" may sit in either
    // one, even in different ones on the two sides.
    std::vector<Par> importPars;
    std::vector<Tag> importTags;
    std::vector<Par> projectPars;
    std::vector<Tag> projectTags;
    QStringList rows;
};

class TagLayouts : public CollisionCompare, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagLayouts, RowsFollowTheImportTag)
{
    const TagCase &c = GetParam();
    // Another instruction first, holding a tag of the same name: neither
    // side may take it.
    addAOI(t, Side::Import, tagged(u"First"_qs, {Par(u"Speed"_qs, u"REAL"_qs)}, {}));
    addAOI(t, Side::Import, tagged(u"Valve"_qs, c.importPars, c.importTags));
    addAOI(t, Side::Project, tagged(u"First"_qs, {Par(u"Speed"_qs, u"REAL"_qs)}, {}));
    addAOI(t, Side::Project, tagged(u"Valve"_qs, c.projectPars, c.projectTags));
    freeze();
    const TagCompare got = compareTag(t, {u"Valve"_qs, u"Valve"_qs}, u"Speed"_qs);
    // The height stays at 16 although the expected sheets hold between 7 and 12 rows, depending on
    // the import tag.
    EXPECT_EQ(got.sheet.gridRows, 16);
    EXPECT_EQ(lines(got.sheet), c.rows);
}

// The import tag decides which rows exist: Dimensions appears for the array, Style is absent for
// the TIMER, and Usage, Required and Visible appear only when the import tag is a parameter.
// Against a local tag, Usage is empty on the existing side while Required and Visible read "No".
// Structure and data are judged apart: an array of 5 against a scalar differs in structure but not
// in data. A parameter against a local tag differs in both, although each is a DINT.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagLayouts,
    ::testing::Values(
        TagCase{"DintParameter",
                {Par(u"Speed"_qs)},
                {},
                {Par(u"Speed"_qs)},
                {},
                {u"Name:|Speed|Speed"_qs, u"Description:||"_qs, u"Data Type:|DINT|DINT"_qs, u"Style:|Decimal|Decimal"_qs,
                 u"Usage:|Input|Input"_qs, u"Required:|No|No"_qs, u"Visible:|No|No"_qs, QString(),
                 u"Structure is different:|No|"_qs, u"Data is different:|No|"_qs,
                 u"Member descriptions are different:|No|"_qs}},
        TagCase{"ArrayParameterAgainstScalar",
                {Par(u"Speed"_qs, u"DINT"_qs, u"5"_qs)},
                {},
                {Par(u"Speed"_qs)},
                {},
                {u"Name:|Speed|Speed"_qs, u"Description:||"_qs, u"Data Type:|DINT|DINT"_qs, u"Dimensions:|5||*"_qs,
                 u"Style:|Decimal|Decimal"_qs, u"Usage:|Input|Input"_qs, u"Required:|No|No"_qs, u"Visible:|No|No"_qs,
                 QString(), u"Structure is different:|Yes||*"_qs, u"Data is different:|No|"_qs,
                 u"Member descriptions are different:|No|"_qs}},
        TagCase{"TimerLocalTag",
                {},
                {Tag(u"Speed"_qs, u"TIMER"_qs, {}, {}, u"{...}"_qs)},
                {},
                {Tag(u"Speed"_qs, u"TIMER"_qs, {}, {}, u"{...}"_qs)},
                {u"Name:|Speed|Speed"_qs, u"Description:||"_qs, u"Data Type:|TIMER|TIMER"_qs, QString(),
                 u"Structure is different:|No|"_qs, u"Data is different:|No|"_qs,
                 u"Member descriptions are different:|No|"_qs}},
        TagCase{"ParameterAgainstLocalTag",
                {Par(u"Speed"_qs)},
                {},
                {},
                {Tag(u"Speed"_qs, u"DINT"_qs, {}, u"local"_qs)},
                {u"Name:|Speed|Speed"_qs, u"Description:||local|*"_qs, u"Data Type:|DINT|DINT"_qs,
                 u"Style:|Decimal|Decimal"_qs, u"Usage:|Input||*"_qs, u"Required:|No|No"_qs, u"Visible:|No|No"_qs,
                 QString(), u"Structure is different:|Yes||*"_qs, u"Data is different:|Yes||*"_qs,
                 u"Member descriptions are different:|Yes||*"_qs}},
        // A name differing only in letter case is another tag: the existing
        // column stays empty, Required and Visible read "No".
        TagCase{"NameDifferingOnlyInCase",
                {Par(u"Speed"_qs)},
                {},
                {Par(u"speed"_qs)},
                {Tag(u"SPEED"_qs)},
                {u"Name:|Speed||*"_qs, u"Description:||"_qs, u"Data Type:|DINT||*"_qs, u"Style:|Decimal||*"_qs,
                 u"Usage:|Input||*"_qs, u"Required:|No|No"_qs, u"Visible:|No|No"_qs, QString(),
                 u"Structure is different:|Yes||*"_qs, u"Data is different:|Yes||*"_qs,
                 u"Member descriptions are different:|Yes||*"_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CollisionCompare, TagSummaryLabelsFollowTheRowsShown)
{
    addAOI(t, Side::Import, tagged(u"Valve"_qs, {Par(u"Speed"_qs), Par(u"Flow"_qs, u"REAL"_qs)}, {}));
    addAOI(t, Side::Project, tagged(u"Valve"_qs, {Par(u"Speed"_qs), Par(u"Flow"_qs, u"REAL"_qs)}, {}));
    // Index 1 is the first project parameter, Speed. Flow is left alone, so the second compare
    // below shows that a neighbour's difference does not leak into its labels.
    t.AOIPars[1][parfield::Usage] = u"Output"_qs; // usage differs: no whole-instruction comparison sees it
    freeze();
    const TagCompare usage = compareTag(t, {u"Valve"_qs, u"Valve"_qs}, u"Speed"_qs);
    EXPECT_TRUE(usage.sheet.row(u"Usage:"_qs)->highlighted);
    // The two labels answer different questions. The first follows the highlighted rows, Usage
    // included; the second looks only at structure and data values, so it still says identical.
    EXPECT_EQ(usage.summary.differences, u"Differences are highlighted."_qs);
    EXPECT_EQ(usage.summary.identical, u"Import and Existing data structures and offline data values are identical."_qs);

    const TagCompare same = compareTag(t, {u"Valve"_qs, u"Valve"_qs}, u"Flow"_qs);
    EXPECT_EQ(same.summary.differences, u"There are no differences in property values."_qs);
    EXPECT_EQ(same.importValue, u"0"_qs);
}

TEST_F(CollisionCompare, TagLabelsSayWhenTheDataDiffers)
{
    // Only the value differs, 5 against the 0 a parameter gets when none is given. That is enough
    // to change both labels.
    addAOI(t, Side::Import, tagged(u"Valve"_qs, {Par(u"Speed"_qs, u"DINT"_qs, {}, {}, u"5"_qs)}, {}));
    addAOI(t, Side::Project, tagged(u"Valve"_qs, {Par(u"Speed"_qs)}, {}));
    freeze();
    const TagCompare c = compareTag(t, {u"Valve"_qs, u"Valve"_qs}, u"Speed"_qs);
    EXPECT_EQ(c.summary.differences, u"Differences are highlighted."_qs);
    EXPECT_EQ(c.summary.identical, u"Import and Existing data structures or offline data values are different."_qs);
    EXPECT_EQ(c.importValue, u"5"_qs);
    EXPECT_EQ(c.existingValue, u"0"_qs);
}

// --- whole instructions

struct CounterCase {
    const char *name;
    std::vector<Par> importPars;
    std::vector<Par> projectPars;
    std::vector<Tag> importTags;
    std::vector<Tag> projectTags;
    // The array is filled in this order in the test, so one assertion covers all six counters and
    // a failure prints them together.
    std::array<int, 6> counts; // new, modified, deleted parameters; new, modified, deleted local tags
};

class AOICounters : public CollisionCompare, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(AOICounters, PairsByNameWithinTheInstruction)
{
    const CounterCase &c = GetParam();
    addAOI(t, Side::Import, tagged(u"Valve"_qs, c.importPars, c.importTags));
    addAOI(t, Side::Project, tagged(u"Valve"_qs, c.projectPars, c.projectTags));
    // The next instruction's rows follow the project's: they are no part of it.
    addAOI(t, Side::Project, tagged(u"Zeta"_qs, {Par(u"C"_qs), Par(u"D"_qs)}, {Tag(u"L2"_qs)}));
    freeze();
    const AOIPair pair{u"Valve"_qs, u"Valve"_qs};
    const std::array<int, 6> got{CountNewParameters(t, pair),   CountModifiedParameters(t, pair),
                                 CountDeletedParameters(t, pair), CountNewLocalTags(t, pair),
                                 CountModifiedLocalTags(t, pair), CountDeletedLocalTags(t, pair)};
    EXPECT_EQ(got, c.counts);
}

// Pairing is by name and not by position: N inserted in front of A and B gives 1 new and 0
// modified. It ignores letter case, so "a" against "A" is one modified parameter, not one new and
// one deleted; the single-tag compare treats such names as different tags. An empty type or style
// in a member row matches BOOL or Decimal, and an empty value matches "{...}". A changed array
// element, 2 against 3, counts once, for the tag that holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AOICounters,
    ::testing::Values(
        CounterCase{"Identical", {Par(u"A"_qs), Par(u"B"_qs)}, {Par(u"A"_qs), Par(u"B"_qs)}, {Tag(u"L"_qs)},
                    {Tag(u"L"_qs)}, {0, 0, 0, 0, 0, 0}},
        CounterCase{"Insertion", {Par(u"N"_qs), Par(u"A"_qs), Par(u"B"_qs)}, {Par(u"A"_qs), Par(u"B"_qs)}, {}, {},
                    {1, 0, 0, 0, 0, 0}},
        CounterCase{"CaseOnlyRename", {Par(u"a"_qs), Par(u"B"_qs)}, {Par(u"A"_qs), Par(u"B"_qs)}, {Tag(u"l"_qs)},
                    {Tag(u"L"_qs)}, {0, 1, 0, 0, 1, 0}},
        CounterCase{"ExtraImportRowsBeforeTheNextInstruction", {Par(u"A"_qs), Par(u"C"_qs), Par(u"D"_qs)},
                    {Par(u"A"_qs)}, {Tag(u"L"_qs), Tag(u"L2"_qs)}, {Tag(u"L"_qs)}, {2, 0, 0, 1, 0, 0}},
        CounterCase{"DeletedAndChanged", {Par(u"A"_qs, u"REAL"_qs)}, {Par(u"A"_qs), Par(u"B"_qs)}, {},
                    {Tag(u"L"_qs)}, {0, 1, 1, 0, 0, 1}},
        CounterCase{"LocalTagMemberRows",
                    {},
                    {},
                    {Tag(u"T"_qs, u"TIMER"_qs, {}, {}, {}, {DataRow(u"0"_qs, {}, u"BOOL"_qs, u""_qs)}, u""_qs)},
                    {Tag(u"T"_qs, u"TIMER"_qs, {}, {}, u"{...}"_qs, {DataRow(u"0"_qs, {}, u""_qs, u"Decimal"_qs)},
                         u"Decimal"_qs)},
                    {0, 0, 0, 0, 0, 0}},
        CounterCase{"LocalTagElementValue", {}, {},
                    {Tag(u"T"_qs, u"DINT"_qs, u"2"_qs, {}, u"{...}"_qs, {DataRow(u"1"_qs, u"[0]"_qs), DataRow(u"2"_qs, u"[1]"_qs)})},
                    {Tag(u"T"_qs, u"DINT"_qs, u"2"_qs, {}, u"{...}"_qs, {DataRow(u"1"_qs, u"[0]"_qs), DataRow(u"3"_qs, u"[1]"_qs)})},
                    {0, 0, 0, 0, 1, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CollisionCompare, InstructionSheetComparesTheDefinitions)
{
    AOI imp = tagged(u"Valve"_qs, {Par(u"A"_qs), Par(u"B"_qs)}, {Tag(u"L"_qs)});
    imp.descr = u"opens\r\nand closes"_qs;
    addAOI(t, Side::Import, imp);
    AOI proj = tagged(u"Valve"_qs, {Par(u"A"_qs)}, {Tag(u"L"_qs)});
    proj.descr = u"opens\nand closes"_qs;
    addAOI(t, Side::Project, proj);
    // Index 1 is the first definition on each side. The prescan flags differ only in letter case,
    // and the sheet is expected to show "true" as Yes and "True" as No.
    t.AOIImpDefns[1][defnfield::RevisionExtension] = u"x"_qs;
    t.AOIImpDefns[1][defnfield::ExecutePrescan] = u"true"_qs;
    t.AOIDefns[1][defnfield::ExecutePrescan] = u"True"_qs;
    freeze();
    const CompareSheet s = compareAOI(t, {u"Valve"_qs, u"Valve"_qs});
    EXPECT_EQ(s.gridRows, 28);
    const QStringList got = lines(s);
    // ASSERT rather than EXPECT, because the fixed indexes below would reach past the end of a
    // shorter list.
    ASSERT_EQ(got.size(), 26);
    EXPECT_EQ(got[0], u"Name:|Valve|Valve"_qs);
    EXPECT_EQ(got[1], u"Description:|opens\r\nand closes|opens\nand closes|*"_qs);
    // Revision and extension are joined by a space that stays when the extension is empty, hence
    // the trailing blank in "1.0 ".
    EXPECT_EQ(got[2], u"Revision:|1.0 x|1.0 |*"_qs);
    EXPECT_EQ(got[9], u"Execute Prescan:|Yes|No|*"_qs);
    EXPECT_EQ(got[10], u"Execute Postscan:|No|No"_qs);
    EXPECT_EQ(got[15], u"Logic is different:|Yes||*"_qs);
    // Import has A and B, the project only A: 2 against 1, with B as the single new parameter.
    // Counter rows fill the import column only and are highlighted when not zero.
    EXPECT_EQ(got.mid(17, 4), (QStringList{u"Number of Parameters:|2|1|*"_qs, u"New Parameters:|1||*"_qs,
                                           u"Modified Parameters:|0|"_qs, u"Deleted Parameters:|0|"_qs}));
    EXPECT_EQ(got.mid(22), (QStringList{u"Number of Local Tags:|1|1"_qs, u"New Local Tags:|0|"_qs,
                                        u"Modified Local Tags:|0|"_qs, u"Deleted Local Tags:|0|"_qs}));
}
