/*
 * Checks the two record tables kept for tags of an instruction or data type: parameter and member
 * rows in AOIProps, local tag rows in AOIInstanceTags. AddNewAOIProps makes the records of one new
 * tag from the definitions; AddAOIProps rebuilds them from the staged tags, and from local tags
 * that are themselves of such a type. Most cases print a table as lines with bars between the
 * fields and compare it whole, so row order matters as much as content. The Bindings cases add a
 * tag database in memory, which decides whether an InOut argument may become an alias.
 */
#include "tests/simulator/aoi/aoipropsfixture.h"

#include "simulator/aoi/aoipropsplan.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/symbols.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/stagingbuilder.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace Qt::StringLiterals;
using namespace varnholt::aoi;
using varnholt::testing::propLines;
using varnholt::testing::StagingBuilder;
using varnholt::testing::tagLines;
using varnholt::testing::text;

namespace {

// The blank row that closes a table: ten empty fields for AOIProps, eight for AOIInstanceTags. A
// list that describes a whole table ends with it, while a list filtered by definition does not.
const QString kSpare = QStringLiteral("|||||||||");
const QString kTagSpare = QStringLiteral("|||||||");

// The local tag rows of one Valve instance I, as a new tag gets them: element
// rows without a path, the TIMER inside Cfg copied as stored.
QStringList valveLocalsNewTag(const QString &i)
{
    // Only a local tag's own row names the definition and the instance. The member and element
    // rows under it leave both empty and belong to the nearest own row above, so their order must
    // not change.
    return {
        u"Valve|%1||%1.Tmr|TIMER|||"_s.arg(i),     u"|||%1.Tmr.PRE|DINT|500|Decimal|"_s.arg(i),
        u"|||%1.Tmr.ACC|DINT|0|Decimal|"_s.arg(i), u"|||%1.Tmr.EN|BOOL|0||"_s.arg(i),
        u"|||%1.Tmr.TT|BOOL|0||"_s.arg(i),         u"|||%1.Tmr.DN|BOOL|0||"_s.arg(i),
        u"Valve|%1||%1.Cnt|COUNTER|||"_s.arg(i),   u"|||%1.Cnt.PRE|DINT|7|Decimal|"_s.arg(i),
        u"|||%1.Cnt.ACC|DINT|2|Hex|"_s.arg(i),     u"|||%1.Cnt.CU|BOOL|0||"_s.arg(i),
        u"|||%1.Cnt.CD|BOOL|0||"_s.arg(i),         u"|||%1.Cnt.DN|BOOL|0||"_s.arg(i),
        u"|||%1.Cnt.OV|BOOL|0||"_s.arg(i),         u"|||%1.Cnt.UN|BOOL|1||"_s.arg(i),
        u"Valve|%1||%1.Arr|DINT|||"_s.arg(i),      u"|||||10||[0]"_s,
        u"|||||11||[1]"_s,                         u"|||||12||[2]"_s,
        u"Valve|%1||%1.Cfg|Settings|||"_s.arg(i),  u"|||%1.Cfg.Speed|DINT|5||"_s.arg(i),
        u"|||%1.Cfg.T|TIMER|||"_s.arg(i),          u"|||%1.Cfg.T.PRE|DINT|100|Decimal|"_s.arg(i),
        u"|||%1.Cfg.T.ACC|DINT|0|Decimal|"_s.arg(i), u"|||%1.Cfg.T.EN|BOOL|0||"_s.arg(i),
        u"|||%1.Cfg.T.TT|BOOL|0||"_s.arg(i),       u"|||%1.Cfg.T.DN|BOOL|0||"_s.arg(i),
    };
}

// The same after a read: every element row has its path and type.
QStringList valveLocalsRebuilt(const QString &i)
{
    QStringList rows = valveLocalsNewTag(i);
    // Rows 15 to 17 are the elements of Arr: Tmr takes 0 to 5, Cnt 6 to 13 and Arr's own row 14.
    // For V the first changes from a bare [0] with value 10 to V.Arr[0] of type DINT. A row added
    // earlier in the list above shifts these numbers.
    rows[15] = u"|||%1.Arr[0]|DINT|10||[0]"_s.arg(i);
    rows[16] = u"|||%1.Arr[1]|DINT|11||[1]"_s.arg(i);
    rows[17] = u"|||%1.Arr[2]|DINT|12||[2]"_s.arg(i);
    return rows;
}

QStringList valveParsNewTag(const QString &i)
{
    // Four rows in the definition's order. Level is InOut and shows ? as long as no argument is
    // bound to it; the others show the definition's defaults.
    return {u"Valve|%1|EnableIn|BOOL|1|Input|false|false||UDTMember2"_s.arg(i),
            u"Valve|%1|EnableOut|BOOL|0|Output|false|false||UDTMember2"_s.arg(i),
            u"Valve|%1|Start|BOOL|0|Input|true|true||UDTMember2"_s.arg(i),
            u"Valve|%1|Level|REAL|?|InOut|true|true||UDTMember2"_s.arg(i)};
}

// Holds the Valve types and a staging table to fill. Cases that call only AddNewAOIProps leave the
// staging alone, and those that call AddAOIProps stage their tags first.
class InstanceRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        varnholt::testing::valveTypes(sim.Types);
        sim.TagStaging.grow(); // record 0 is never a tag
    }

    // A tag V of Valve staged as the reader stages it: its own row, then its
    // Input and Output members (InOut parameters have no data).
    void stageValve(const QString &name, const QString &start, int depth = 2)
    {
        auto own = staging.structure(name, u"Valve"_s, kControllerScope);
        (void)own;
        // The depth becomes the marker in the record: 2 for members of a scalar tag gives
        // UDTMember2, and members inside an array element stand at 3.
        staging.member(depth, u"EnableIn"_s, u"BOOL"_s, u"Decimal"_s, u"1"_s);
        staging.member(depth, u"EnableOut"_s, u"BOOL"_s, u"Decimal"_s, u"0"_s);
        // Start is the one staged value a case chooses. Its default is 0, so staging 1 shows that
        // the data came from the tag and not from the definition.
        staging.member(depth, u"Start"_s, u"BOOL"_s, u"Decimal"_s, start);
    }

    Simulator sim;
    StagingBuilder staging{sim.TagStaging};
};

TEST_F(InstanceRecords, NewScalarTagGetsDefinitionDefaultsAndLocalTagsWithFullPaths)
{
    // Empty dimensions mean a scalar, so the instance is plain V without a subscript.
    AddNewAOIProps(sim, u"V"_s, u"Valve"_s, {});
    EXPECT_EQ(text(propLines(sim.AOIProps)), text(valveParsNewTag(u"V"_s) << kSpare));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(valveLocalsNewTag(u"V"_s) << kTagSpare));
}

// A call of the new tag already on a rung passes its InOut argument: the
// new records carry it, as the records made when the project is read do.
TEST_F(InstanceRecords, NewTagTakesTheInOutArgumentItsCallAlreadyPasses)
{
    ProgRow program, routine, rung;
    program[progfield::ProgName] = u"MainProgram"_s;
    routine[progfield::RoutName] = u"MainRoutine"_s;
    // The first argument names the instance and the rest go to the required parameters in order:
    // in the call for V, a belongs to Start and T1 to Level. Two calls stand side by side on the
    // rung, so each tag must find its own.
    rung[progfield::RungText] = u"Valve(V,a,T1)Valve(W,b,5);"_s;
    rung[progfield::RungNumber] = u"0"_s;
    sim.ProgData = {program, routine, rung, {}};
    AddNewAOIProps(sim, u"V"_s, u"Valve"_s, {});
    AddNewAOIProps(sim, u"W"_s, u"Valve"_s, {});
    QStringList expected = valveParsNewTag(u"V"_s);
    // Only the InOut row takes its argument. Start is an Input and keeps the default 0, although
    // the call passes a for it.
    expected.last() = u"Valve|V|Level|REAL|T1|InOut|true|true||UDTMember2"_s;
    expected << valveParsNewTag(u"W"_s); // a number is no tag to bind
    EXPECT_EQ(text(propLines(sim.AOIProps)), text(expected << kSpare));
}

TEST_F(InstanceRecords, NewTagElementsCoverEveryDimension)
{
    struct Case {
        const char *dims;
        QStringList instances;
    };
    // Dimensions may be parted by spaces or commas, but the names always use commas, and the last
    // subscript runs fastest. A dimension of 0 still gives one element, V[0], unlike the empty
    // text, which gives V.
    const Case cases[] = {
        {"", {u"V"_s}},
        {"3", {u"V[0]"_s, u"V[1]"_s, u"V[2]"_s}},
        {"0", {u"V[0]"_s}},
        {"2 3", {u"V[0,0]"_s, u"V[0,1]"_s, u"V[0,2]"_s, u"V[1,0]"_s, u"V[1,1]"_s, u"V[1,2]"_s}},
        {"2,2,2", {u"V[0,0,0]"_s, u"V[0,0,1]"_s, u"V[0,1,0]"_s, u"V[0,1,1]"_s, u"V[1,0,0]"_s, u"V[1,0,1]"_s,
                   u"V[1,1,0]"_s, u"V[1,1,1]"_s}},
    };
    for (const Case &c : cases) {
        Simulator fresh;
        varnholt::testing::valveTypes(fresh.Types);
        AddNewAOIProps(fresh, u"V"_s, u"Valve"_s, QString::fromLatin1(c.dims));
        // Each instance has exactly one local tag row whose path ends in .Tmr, so gathering those
        // rows lists every instance once and in table order.
        QStringList instances;
        for (const auto &row : fresh.AOIInstanceTags)
            if (row[instfield::Path].endsWith(u".Tmr"))
                instances << row[instfield::Instance];
        EXPECT_EQ(instances, c.instances) << c.dims;
        // Row 0, four parameter rows per instance and the closing row: for "2 3" that is 1 + 4 * 6
        // + 1 = 26.
        EXPECT_EQ(fresh.AOIProps.size(), std::size_t(1 + 4 * c.instances.size() + 1)) << c.dims;
    }
}

TEST_F(InstanceRecords, RetypingATagLeavesOnlyTheRecordsOfItsLastType)
{
    // The same type twice, for a scalar and an array tag: one set, not two.
    AddNewAOIProps(sim, u"V"_s, u"Valve"_s, {});
    // W is an array, so its old records are named W[0] and W[1], not W. Replacing them means
    // finding every instance that belongs to the tag.
    AddNewAOIProps(sim, u"W"_s, u"Valve"_s, u"2"_s);
    AddNewAOIProps(sim, u"V"_s, u"Valve"_s, {});
    AddNewAOIProps(sim, u"W"_s, u"Valve"_s, u"2"_s);
    QStringList w = valveParsNewTag(u"W[0]"_s) + valveParsNewTag(u"W[1]"_s);
    EXPECT_EQ(text(propLines(sim.AOIProps)), text(valveParsNewTag(u"V"_s) + w + QStringList{kSpare}));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(valveLocalsNewTag(u"V"_s) + valveLocalsNewTag(u"W[0]"_s) + valveLocalsNewTag(u"W[1]"_s) << kTagSpare));

    // Valve, then Pump: nothing of the Valve stays. (V went last above.)
    AddNewAOIProps(sim, u"V"_s, u"Pump"_s, {});
    // New records are added at the end, so the Pump row follows those of W. Pump brings one
    // parameter row and no local tags, which leaves just the two W blocks in the tag table.
    w << u"Pump|V|Speed|DINT|3|Input|true|true||UDTMember2"_s << kSpare;
    EXPECT_EQ(text(propLines(sim.AOIProps)), text(w));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(valveLocalsNewTag(u"W[0]"_s) + valveLocalsNewTag(u"W[1]"_s) << kTagSpare));
}

TEST_F(InstanceRecords, NewDataTypeTagGetsAHeaderAndMemberRowsAndLosesThemWhenRetyped)
{
    // Station contains a Valve, yet the tag gets plain member rows only: no parameter rows for the
    // inner Valve and no local tag rows.
    varnholt::testing::DefinitionBuilder(sim.Types).udt(u"Station"_s, {{u"Valve"_s, u"Valve"_s}, {u"Count"_s, u"DINT"_s}});
    AddNewAOIProps(sim, u"S1"_s, u"Station"_s, {});
    AddNewAOIProps(sim, u"S"_s, u"Station"_s, u"2"_s);
    // The header row names the type and the instance. The member rows below it carry their own
    // name in the instance field, so nothing but their position ties them to the tag. Members
    // stand at depth 2 under a scalar and at depth 3 under an element.
    EXPECT_EQ(text(propLines(sim.AOIProps)), text((QStringList{
                                           u"Station|S1|S1|Station||||||UDTMember2"_s,
                                           u"|Valve|Valve|Valve|0|||||UDTMember2"_s,
                                           u"|Count|Count|DINT|0|||||UDTMember2"_s,
                                           u"Station|S[0]|S[0]|Station||||||UDTMember2"_s,
                                           u"|Valve|Valve|Valve|0|||||UDTMember3"_s,
                                           u"|Count|Count|DINT|0|||||UDTMember3"_s,
                                           u"Station|S[1]|S[1]|Station||||||UDTMember2"_s,
                                           u"|Valve|Valve|Valve|0|||||UDTMember3"_s,
                                           u"|Count|Count|DINT|0|||||UDTMember3"_s,
                                           kSpare,
                                       })));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(QStringList{kTagSpare}));
    AddNewAOIProps(sim, u"S1"_s, u"Station"_s, {});
    AddNewAOIProps(sim, u"S"_s, u"Pump"_s, {});
    // All six rows of the array S must be gone, a header and two members for each element,
    // although the member rows do not name S. Removal therefore has to take the rows that follow a
    // header too.
    EXPECT_EQ(text(propLines(sim.AOIProps)), text((QStringList{
                                           u"Station|S1|S1|Station||||||UDTMember2"_s,
                                           u"|Valve|Valve|Valve|0|||||UDTMember2"_s,
                                           u"|Count|Count|DINT|0|||||UDTMember2"_s,
                                           u"Pump|S|Speed|DINT|3|Input|true|true||UDTMember2"_s,
                                           kSpare,
                                       })));
}

TEST_F(InstanceRecords, RebuildOfAScalarTagTakesItsStagedDataThenItsInOutRows)
{
    stageValve(u"V"_s, u"1"_s);
    // A tag of a plain type right after V marks where the staged rows of V end; it gets no records
    // itself.
    staging.scalar(u"N"_s, u"DINT"_s, u"Decimal"_s, u"4"_s, kControllerScope);
    const RebuildReport report = AddAOIProps(sim);
    EXPECT_TRUE(report.aliasesRefused.isEmpty());
    // Unlike a new tag, a rebuilt one starts with a row for the tag itself. The Level row is not
    // staged: it is added after the data with the value ? and without a depth marker.
    EXPECT_EQ(text(propLines(sim.AOIProps, u"Valve"_s)), text((QStringList{
                                           u"Valve|V||Valve|?||false|false||"_s,
                                           u"Valve|V|EnableIn|BOOL|1|Input|false|false||UDTMember2"_s,
                                           u"Valve|V|EnableOut|BOOL|0|Output|false|false||UDTMember2"_s,
                                           u"Valve|V|Start|BOOL|1|Input|true|true||UDTMember2"_s,
                                           u"Valve|V|Level|REAL|?|InOut|true|true||"_s,
                                       })));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(valveLocalsRebuilt(u"V"_s) << kTagSpare));
}

TEST_F(InstanceRecords, RebuildOfAnArrayTagKeepsEachElementTogether)
{
    // EnableOut is not staged and no row for it is expected: data rows follow the staging, and
    // only the InOut rows come from the definition. Start holds the element's number, so swapped
    // elements would show.
    staging.array(u"A"_s, u"Valve"_s, u"2"_s, {}, kControllerScope);
    for (int e = 0; e < 2; ++e) {
        staging.element(2, u"[%1]"_s.arg(e), kStructValue);
        staging.member(3, u"EnableIn"_s, u"BOOL"_s, {}, u"1"_s);
        staging.member(3, u"Start"_s, u"BOOL"_s, {}, QString::number(e));
    }
    (void)AddAOIProps(sim);
    // The Level row of A[0] has to stand before the row of A[1]. Were the InOut rows all added at
    // the end, the rows of one element would be split.
    EXPECT_EQ(text(propLines(sim.AOIProps, u"Valve"_s)), text((QStringList{
                                           u"Valve|A[0]|||{...}||false|false|[0]|UDTMember2"_s,
                                           u"Valve|A[0]|EnableIn|BOOL|1|Input|false|false||UDTMember3"_s,
                                           u"Valve|A[0]|Start|BOOL|0|Input|true|true||UDTMember3"_s,
                                           u"Valve|A[0]|Level|REAL|?|InOut|true|true||UDTMember3"_s,
                                           u"Valve|A[1]|||{...}||false|false|[1]|UDTMember2"_s,
                                           u"Valve|A[1]|EnableIn|BOOL|1|Input|false|false||UDTMember3"_s,
                                           u"Valve|A[1]|Start|BOOL|1|Input|true|true||UDTMember3"_s,
                                           // The last element's InOut rows stand after the
                                           // instance: the parameter's own marker.
                                           u"Valve|A[1]|Level|REAL|?|InOut|true|true||"_s,
                                       })));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(valveLocalsRebuilt(u"A[0]"_s) + valveLocalsRebuilt(u"A[1]"_s) << kTagSpare));
}

TEST_F(InstanceRecords, AnArrayMemberOfADataTypeTagStaysInItsElement)
{
    // The member named Level is ordinary data here, though Valve has an InOut of that name. The
    // rows must be told apart by the type they belong to.
    varnholt::testing::DefinitionBuilder(sim.Types).udt(u"Mix"_s, {{u"Arr"_s, u"DINT"_s}, {u"Level"_s, u"DINT"_s}});
    staging.array(u"M"_s, u"Mix"_s, u"2"_s, {}, kControllerScope);
    for (int e = 0; e < 2; ++e) {
        staging.element(2, u"[%1]"_s.arg(e), kStructValue);
        // The elements of Arr have subscripts like those of the tag but stand at depth 4. Taking
        // them for elements of M would start a new instance in the middle of M[0].
        staging.memberArray(3, u"Arr"_s, u"DINT"_s, u"3"_s, u"Decimal"_s, kStructValue);
        for (int k = 0; k < 3; ++k)
            staging.element(4, u"[%1]"_s.arg(k), QString::number(k));
        staging.member(3, u"Level"_s, u"DINT"_s, u"Decimal"_s, u"8"_s);
    }
    (void)AddAOIProps(sim);
    QStringList instances;
    // Leaves out row 0 and the closing row, which belong to no instance.
    for (std::size_t i = 1; i + 1 < sim.AOIProps.size(); ++i)
        if (sim.AOIProps[i][propfield::Aoi] == u"Mix")
            instances << sim.AOIProps[i][propfield::Instance];
    // Six rows per element: the element itself, Arr, its three elements and Level.
    EXPECT_EQ(instances, (QStringList{u"M[0]"_s, u"M[0]"_s, u"M[0]"_s, u"M[0]"_s, u"M[0]"_s, u"M[0]"_s, u"M[1]"_s,
                                      u"M[1]"_s, u"M[1]"_s, u"M[1]"_s, u"M[1]"_s, u"M[1]"_s}));
    EXPECT_EQ(sim.AOIProps[1][propfield::Usage], QString());
    EXPECT_EQ(sim.AOIProps[1][propfield::Required], u"false"_s);
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(QStringList{kTagSpare}));
}

TEST_F(InstanceRecords, AnArrayTagWithoutElementRowsTakesItsElementsFromTheDimensions)
{
    // B follows at once, so A has no staged data at all. The two elements come from the dimension
    // text, and the data of B must not be taken for theirs.
    staging.array(u"A"_s, u"Valve"_s, u"2"_s, {}, kControllerScope);
    stageValve(u"B"_s, u"1"_s);
    (void)AddAOIProps(sim);
    QStringList instances;
    for (std::size_t i = 1; i + 1 < sim.AOIProps.size(); ++i)
        if (sim.AOIProps[i][propfield::Aoi] == u"Valve"
            && (instances.isEmpty() || instances.back() != sim.AOIProps[i][propfield::Instance]))
            instances << sim.AOIProps[i][propfield::Instance];
    EXPECT_EQ(instances, (QStringList{u"A[0]"_s, u"A[1]"_s, u"B"_s}));
    // Row 3 is Start of A[0], because these elements are made as for a new tag, with EnableIn at
    // row 1 and no row for the element itself. The staged 1 belongs to B.
    EXPECT_EQ(sim.AOIProps[3][propfield::Member], u"Start"_s);
    EXPECT_EQ(sim.AOIProps[3][propfield::Value], u"0"_s); // the definition's default
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(valveLocalsRebuilt(u"A[0]"_s) + valveLocalsRebuilt(u"A[1]"_s) + valveLocalsRebuilt(u"B"_s) << kTagSpare));
}

TEST_F(InstanceRecords, AliasesAndTagsOfOtherTypesGetNoRecords)
{
    auto alias = staging.structure(u"VA"_s, u"Valve"_s, kControllerScope);
    // The handle from the builder gives access to the staged row. The type stays Valve, so only
    // AliasFor keeps VA from getting records of its own.
    alias.t.AliasFor = u"V"_s;
    staging.scalar(u"N"_s, u"DINT"_s, u"Decimal"_s, u"4"_s, kControllerScope);
    (void)AddAOIProps(sim);
    EXPECT_EQ(text(propLines(sim.AOIProps, u"Valve"_s)), text({}));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(QStringList{kTagSpare}));
}

// After the first read the records, and not the staging, hold the current values. A rebuild must
// carry these over or it would reset running data.
TEST_F(InstanceRecords, ASecondRebuildReplacesTheRowsAndKeepsTheirValues)
{
    stageValve(u"V"_s, u"1"_s);
    (void)AddAOIProps(sim);
    AddNewAOIProps(sim, u"W"_s, u"Pump"_s, {}); // a tag made after the read keeps its rows
    // V has a row for the tag itself at 1, then EnableIn, EnableOut and Start at 4. The staging
    // still says 1 for Start, so a kept 0 can only come from the old record.
    sim.AOIProps[4][propfield::Value] = u"0"_s;          // Start, changed while running
    // The first local tag block is Tmr at row 1, with PRE at 2 and ACC at 3.
    sim.AOIInstanceTags[3][instfield::Value] = u"42"_s;  // V.Tmr.ACC
    QStringList props = propLines(sim.AOIProps);
    const QStringList tags = tagLines(sim.AOIInstanceTags);
    (void)AddAOIProps(sim);
    // The rebuilt instances follow the rows of W, with the values they had.
    props.move(props.indexOf(u"Pump|W|Speed|DINT|3|Input|true|true||UDTMember2"_s), 0);
    // W's single row was last before the rebuild and now comes first, hence the move in the
    // expected list. The tag rows need no such change, because Pump has no local tags.
    EXPECT_EQ(text(propLines(sim.AOIProps)), text(props));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(tags));
    EXPECT_EQ(sim.AOIInstanceTags[3][instfield::Value], u"42"_s);
}

// Adds a tag database in which Tank and Spare exist. An InOut value becomes an alias only if it
// names a tag found there.
class Bindings : public InstanceRecords {
protected:
    void SetUp() override
    {
        // The base must run first: it fills the types and the staging that the cases build on.
        InstanceRecords::SetUp();
        ASSERT_TRUE(sim.conn.open(u":memory:"_s));
        ASSERT_TRUE(createTagSchema(sim.conn));
        for (const char *name : {"Tank", "Spare"})
            addTag(QString::fromLatin1(name));
    }
    void addTag(const QString &name)
    {
        // The table and column names come from the schema, and only the path is filled in, so
        // these tags exist without a type.
        const TagTable &t = tagTable(0);
        platform::db::Statement insert =
            sim.conn.prepare(u"INSERT INTO %1 (%2) VALUES (?)"_s.arg(t.table, t.pathColumn));
        ASSERT_TRUE(insert.isValid());
        insert.bind(1, name);
        ASSERT_TRUE(insert.execute());
    }
    void bind(const QString &instance, const QString &value)
    {
        // Making the records anew replaces those of an earlier call, so a case may bind the same
        // instance again and again. The value is then written straight into the Level row, with no
        // rung needed.
        AddNewAOIProps(sim, instance, u"Valve"_s, {});
        for (auto &row : sim.AOIProps)
            if (row[propfield::Instance] == instance && row[propfield::Member] == u"Level")
                row[propfield::Value] = value;
    }
    QString levelOf(const QString &instance) const
    {
        for (const auto &row : sim.AOIProps)
            if (row[propfield::Instance] == instance && row[propfield::Member] == u"Level")
                return row[propfield::Value];
        // A text no record holds, so a missing row can be told from a row with an empty value.
        return u"<none>"_s;
    }
    QString aliasOf(const QString &name) const
    {
        // Symbol 0 is not an entry, so the search starts at 1. The first symbol with the name is
        // the answer.
        const SymbolTable &symbols = sim.Tags.Symbols;
        for (int i = 1; i < symbols.size(); ++i)
            if (symbols[i].AliasName == name)
                return symbols[i].BaseTag;
        return u"<none>"_s;
    }
};

TEST_F(Bindings, OnlyAnInOutBoundToAnExistingTagBecomesAnAlias)
{
    struct Case {
        const char *value, *alias, *kept;
    };
    // Tank(C) is cut back to the tag name before the bracket, both for the alias and in the
    // record. Numbers, the unbound ?, the structure mark {...} and a name without a tag stay as
    // they are and make no alias.
    const Case cases[] = {
        {"Tank(C)", "Tank", "Tank"}, {"Tank", "Tank", "Tank"},  {"16#00FF", "<none>", "16#00FF"},
        {"5", "<none>", "5"},        {"?", "<none>", "?"},      {"{...}", "<none>", "{...}"},
        {"Nowhere", "<none>", "Nowhere"},
    };
    for (const Case &c : cases) {
        // Without this an alias made by one case would still be found in the next, and a value
        // that makes none could not be told.
        sim.Tags.Symbols.clear();
        bind(u"V"_s, QString::fromLatin1(c.value));
        EXPECT_TRUE(AddAOIProps(sim).aliasesRefused.isEmpty()) << c.value;
        EXPECT_EQ(aliasOf(u"Level"_s), QString::fromLatin1(c.alias)) << c.value;
        EXPECT_EQ(levelOf(u"V"_s), QString::fromLatin1(c.kept)) << c.value;
    }
    // A data row with a radix value is no binding either.
    bool startBound = false;
    // The symbols were last cleared before the final case, so this looks at what its rebuild left.
    for (int i = 1; i < sim.Tags.Symbols.size(); ++i)
        startBound = startBound || sim.Tags.Symbols[i].AliasName == u"Start";
    EXPECT_FALSE(startBound);
}

TEST_F(Bindings, TheLastBindingOfANameWinsAndAnExistingTagIsNeverHidden)
{
    // The alias bears the parameter's name alone, not the instance's, so V1 and V2 compete for the
    // single symbol Level and the later one in the table gets it.
    bind(u"V1"_s, u"Tank"_s);
    bind(u"V2"_s, u"Spare"_s);
    EXPECT_TRUE(AddAOIProps(sim).aliasesRefused.isEmpty());
    EXPECT_EQ(aliasOf(u"Level"_s), u"Spare"_s);

    // Once a real tag is called Level, an alias of that name would stand in front of it, so the
    // binding is refused and reported. The symbols are cleared first because the alias from above
    // would still be there.
    addTag(u"Level"_s);
    sim.Tags.Symbols.clear();
    const RebuildReport report = AddAOIProps(sim);
    EXPECT_EQ(report.aliasesRefused, QStringList{u"Level"_s}); // told once for both instances
    EXPECT_EQ(aliasOf(u"Level"_s), u"<none>"_s);
}

// A call placed on a rung rebuilds the records: a binding refused there is
// told as at the project's read, and a name once told is not told again
// until the next read.
TEST_F(Bindings, ARefusedAliasIsToldOnceAfterAReadOrACallPlaced)
{
    const QString told = u"These InOut parameters were not made aliases of the tags bound to them, since tags "
                         u"of the same names exist:\nLevel"_s;
    testsupport::AnsweringDialogs dialogs;
    // Level must exist as a tag as well as being bound: the binding alone would simply make the
    // alias, with nothing to tell.
    bind(u"V1"_s, u"Tank"_s);
    addTag(u"Level"_s);
    AOIRecords records(sim);
    records.AddAOIProps();
    EXPECT_EQ(dialogs.texts(), QStringList{told});
    records.AddAOIProps();
    EXPECT_EQ(dialogs.texts().size(), 1) << "told once";
    // The last argument marks a project read, which tells the name again although it was told
    // before. The call after it is silent again.
    tellRefusedAliases(sim, AddAOIProps(sim), true);
    EXPECT_EQ(dialogs.texts(), (QStringList{told, told})) << "a project read tells again";
    records.AddAOIProps();
    EXPECT_EQ(dialogs.texts().size(), 2);
}

TEST_F(Bindings, ARunAfterTheReadPassesOverATagGivenAnotherTypeSince)
{
    // V was read as a Valve and has since become a Pump: its staging still
    // says Valve, the tag database says Pump.
    stageValve(u"V"_s, u"1"_s);
    // K goes through the same steps but stays a Valve, which shows that the second run skips only
    // the tag whose type changed.
    stageValve(u"K"_s, u"1"_s);
    platform::db::Statement insert =
        sim.conn.prepare(u"INSERT INTO Table00 (Tagname, DataType0) VALUES ('V', 'Pump'), ('K', 'Valve')"_s);
    ASSERT_TRUE(insert.isValid());
    ASSERT_TRUE(insert.execute());
    (void)AddAOIProps(sim); // the read: the staging is the truth
    // The database says Pump already, yet the first run makes Valve records from the staging: a
    // Level row with ? exists.
    EXPECT_EQ(levelOf(u"V"_s), u"?"_s);
    AddNewAOIProps(sim, u"V"_s, u"Pump"_s, {});
    (void)AddAOIProps(sim); // a call placed on a rung
    // Pump has no Level parameter, so finding one would mean that the stale staging had brought
    // the Valve records back.
    EXPECT_EQ(levelOf(u"V"_s), u"<none>"_s);
    EXPECT_EQ(levelOf(u"K"_s), u"?"_s);
}

// No tags are staged here. The records come from local tags inside the definitions whose type is
// itself an instruction or a data type.
class NestedRecords : public ::testing::Test {
protected:
    Simulator sim;
};

TEST_F(NestedRecords, ALocalTagOfAnInstructionTypeGetsRecordsUnderItsOwnName)
{
    varnholt::testing::nestedTypes(sim.Types);
    (void)AddAOIProps(sim);
    // The instance is called Inner1, without the name of the definition around it. Its own row
    // stands at depth 2 and its parameters at 3, one level deeper than those of a scalar tag.
    EXPECT_EQ(text(propLines(sim.AOIProps)), text((QStringList{
                                           u"Inner|Inner1|Inner1|Inner|?||false|false||UDTMember2"_s,
                                           u"Inner|Inner1|EnableIn|BOOL|1|Input|false|false||UDTMember3"_s,
                                           u"Inner|Inner1|EnableOut|BOOL|0|Output|false|false||UDTMember3"_s,
                                           u"Inner|Inner1|In1|DINT|9|Input|true|true||UDTMember3"_s,
                                           u"Inner|Inner1|Out1|DINT|?|Output|false|true||UDTMember3"_s,
                                           kSpare,
                                       })));
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text((QStringList{
                                                 u"Inner|Inner1||Inner1.T1|TIMER|||"_s,
                                                 u"|||Inner1.T1.PRE|DINT|250|Decimal|"_s,
                                                 u"|||Inner1.T1.ACC|DINT|0|Decimal|"_s,
                                                 u"|||Inner1.T1.EN|BOOL|0||"_s,
                                                 u"|||Inner1.T1.TT|BOOL|0||"_s,
                                                 u"|||Inner1.T1.DN|BOOL|0||"_s,
                                                 u"Inner|Inner1||Inner1.Arr|DINT|||"_s,
                                                 u"|||Inner1.Arr[0]|DINT|4||[0]"_s,
                                                 u"|||Inner1.Arr[1]|DINT|5||[1]"_s,
                                                 kTagSpare,
                                             })));
}

TEST_F(NestedRecords, EveryElementOfAnArrayedNestedTagGetsItsParameterBlock)
{
    // The nested tag now has dimension 2, so its stored data comes once for each element.
    varnholt::testing::nestedTypes(sim.Types, u"2"_s);
    (void)AddAOIProps(sim);
    QStringList in1;
    for (const auto &row : sim.AOIProps)
        if (row[propfield::Member] == u"In1")
            in1 << row[propfield::Instance] + u'=' + row[propfield::Value] + u'/' + row[propfield::Depth];
    // Each element keeps its own value, 20 and 21, and the parameters stand at depth 4, one below
    // those of a scalar nested tag.
    EXPECT_EQ(in1, (QStringList{u"Inner1[0]=20/UDTMember4"_s, u"Inner1[1]=21/UDTMember4"_s}));
    QStringList blocks;
    for (const auto &row : sim.AOIInstanceTags)
        if (!row[instfield::Aoi].isEmpty())
            blocks << row[instfield::Path];
    // Own rows only: both local tags of element 0 come before those of element 1, so an instance's
    // block is never split.
    EXPECT_EQ(blocks, (QStringList{u"Inner1[0].T1"_s, u"Inner1[0].Arr"_s, u"Inner1[1].T1"_s, u"Inner1[1].Arr"_s}));
}

TEST_F(NestedRecords, TwoDefinitionsHoldingTheSameNestedTagGetNumberedBlocks)
{
    varnholt::testing::nestedTypes(sim.Types);
    varnholt::testing::DefinitionBuilder b(sim.Types);
    b.definition(u"Other"_s);
    // This second Inner1 has the same name and type but is stored without member rows.
    b.tag(u"Other"_s, u"Inner1"_s, u"Inner"_s);
    (void)AddAOIProps(sim);
    QStringList props, tags;
    for (const auto &row : sim.AOIProps)
        if (row[propfield::Member] == u"Inner1" || row[propfield::Member] == u"In1")
            props << row[propfield::Member] + row[propfield::Index];
    for (const auto &row : sim.AOIInstanceTags)
        if (!row[instfield::Path].isEmpty())
            tags << row[instfield::Path] + row[instfield::Block];
    // With equal names the number is what tells the blocks apart. The second block has its own row
    // but no In1, since no member rows were stored for it.
    EXPECT_EQ(props, (QStringList{u"Inner1[1]"_s, u"In1[1]"_s, u"Inner1[2]"_s}));
    EXPECT_EQ(tags.first(), u"Inner1.T1[1]"_s);
    // This reads as path and number joined: element Inner1.Arr[1] in block [2].
    EXPECT_EQ(tags.last(), u"Inner1.Arr[1][2]"_s);
    // Nine rows per block, six for T1 and its members and three for Arr and its elements, times
    // two.
    EXPECT_EQ(tags.size(), 18);
}

TEST_F(NestedRecords, ADataTypeLocalTagIsFiledUnderItsDefinition)
{
    varnholt::testing::valveTypes(sim.Types);
    (void)AddAOIProps(sim);
    QStringList rows;
    for (const auto &row : sim.AOIProps)
        if (!row[propfield::Aoi].isEmpty())
            rows << row[propfield::Aoi] + u'|' + row[propfield::Instance] + u'|' + row[propfield::Member] + u'|'
                        + row[propfield::Depth];
    // The instance is the definition and the local tag joined by a point, so local tags of the
    // same name in two definitions would not meet.
    EXPECT_EQ(rows.first(), u"Settings|Valve.Cfg|Cfg|UDTMember2"_s);
    EXPECT_EQ(rows[1], u"Settings|Valve.Cfg|Speed|UDTMember3"_s);
    EXPECT_EQ(rows[2], u"Settings|Valve.Cfg|T|UDTMember2"_s);
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text(QStringList{kTagSpare}));
}

TEST(LocalTagMembers, FoundByNameWithTheTypesDefaultsWhereTheyAreMissing)
{
    Simulator sim;
    varnholt::testing::closeTables(sim.Types);
    varnholt::testing::DefinitionBuilder b(sim.Types);
    b.definition(u"Mixer"_s);
    b.par(u"Mixer"_s, u"EnableIn"_s, u"BOOL"_s, u"Input"_s, false, false, u"1"_s);
    // A CONTROL whose members stand in another order, then a TIMER stored
    // without member rows at the very end of the table.
    b.tag(u"Mixer"_s, u"Ctl"_s, u"CONTROL"_s);
    // The stored order differs from the expected one, which starts with LEN, POS and EN. IN is 1,
    // POS 4 and LEN 12, so a copy by position instead of by name would put a value in the wrong
    // row.
    const char *members[] = {"FD", "IN", "UL", "ER", "EM", "DN", "EU", "EN"};
    for (const char *m : members)
        b.tag({}, QString::fromLatin1(m), u"BOOL"_s, {}, QString::fromLatin1(m) == u"IN" ? u"1"_s : u"0"_s);
    b.tag({}, u"POS"_s, u"DINT"_s, {}, u"4"_s, {}, u"Hex"_s);
    b.tag({}, u"LEN"_s, u"DINT"_s, {}, u"12"_s, {}, u"Decimal"_s);
    // As the last row of the table it has nothing behind it. The search for its members must stop
    // at the end and give zeros, with Decimal for PRE and ACC.
    b.tag(u"Mixer"_s, u"Wait"_s, u"TIMER"_s);
    AddNewAOIProps(sim, u"M"_s, u"Mixer"_s, {});
    EXPECT_EQ(text(tagLines(sim.AOIInstanceTags)), text({
                                                       u"Mixer|M||M.Ctl|CONTROL|||"_s,
                                                       u"|||M.Ctl.LEN|DINT|12|Decimal|"_s,
                                                       u"|||M.Ctl.POS|DINT|4|Hex|"_s,
                                                       u"|||M.Ctl.EN|BOOL|0||"_s,
                                                       u"|||M.Ctl.EU|BOOL|0||"_s,
                                                       u"|||M.Ctl.DN|BOOL|0||"_s,
                                                       u"|||M.Ctl.EM|BOOL|0||"_s,
                                                       u"|||M.Ctl.ER|BOOL|0||"_s,
                                                       u"|||M.Ctl.UL|BOOL|0||"_s,
                                                       u"|||M.Ctl.IN|BOOL|1||"_s,
                                                       u"|||M.Ctl.FD|BOOL|0||"_s,
                                                       u"Mixer|M||M.Wait|TIMER|||"_s,
                                                       u"|||M.Wait.PRE|DINT|0|Decimal|"_s,
                                                       u"|||M.Wait.ACC|DINT|0|Decimal|"_s,
                                                       u"|||M.Wait.EN|BOOL|0||"_s,
                                                       u"|||M.Wait.TT|BOOL|0||"_s,
                                                       u"|||M.Wait.DN|BOOL|0||"_s,
                                                       kTagSpare,
                                                   }));
}

TEST(ParameterLookups, OnlyTheExactFlagCounts)
{
    Simulator sim;
    varnholt::testing::valveTypes(sim.Types);
    varnholt::testing::DefinitionBuilder b(sim.Types);
    b.par(u"Valve"_s, u"Stop"_s, u"BOOL"_s, u"Input"_s, false, false, {});
    // The closing row is last, so size() - 2 is the Stop row just added. Its flags are written
    // with a capital, which must not count as true.
    sim.Types.AOIPars[sim.Types.AOIPars.size() - 2][parfield::Required] = u"True"_s;
    sim.Types.AOIPars[sim.Types.AOIPars.size() - 2][parfield::Visible] = u"True"_s;
    b.par(u"Valve"_s, u"Start"_s, u"BOOL"_s, u"Output"_s, false, false, {}); // a later row of the same name
    const TypeTables &t = sim.Types;
    EXPECT_FALSE(IsParRequired(t, u"Valve"_s, u"Stop"_s));
    EXPECT_FALSE(IsParVisible(t, u"Valve"_s, u"Stop"_s));
    // The later Start row has both flags false, so true here means that the earlier row decides.
    EXPECT_TRUE(IsParRequired(t, u"Valve"_s, u"Start"_s));
    EXPECT_TRUE(IsParVisible(t, u"Valve"_s, u"Start"_s));
    EXPECT_EQ(LookUpParUsage(t, u"Valve"_s, u"Start"_s), u"Input"_s); // the first row's
    // Definition names are compared with their case, and an empty or unmatched name gives false or
    // an empty text.
    EXPECT_FALSE(IsParRequired(t, u"valve"_s, u"Start"_s));
    EXPECT_FALSE(IsParRequired(t, {}, u"Start"_s));
    EXPECT_EQ(LookUpParUsage(t, u"Pump"_s, u"Start"_s), QString());
    EXPECT_EQ(LookUpParUsage(t, u"Valve"_s, {}), QString());
}

} // namespace

namespace varnholt::aoi {
namespace {

// The position of an element agrees with the list of names for every
// dimension text the list knows, and names no element the list lacks.
TEST(ElementPosition, AgreesWithTheListOfElementNames)
{
    // Besides plain sizes the list holds a zero, a negative, a fraction, extra spaces, four
    // dimensions and a text that is no number. 7 * 31 * 151 is 32767, the same number of elements
    // as the single dimension 32767.
    for (const char *dims : {"4", "1", "0", "-3", "2.6", "2 3", "2,3", " 3 , 2 ", "2 3 4", "7 31 151", "32767", "", "x",
                             "2 0", "2 3 4 5", "40000 2"}) {
        // With an empty tag name the list holds only the subscripts, which is the form
        // elementPosition takes.
        const QStringList names = elementNames(QString(), QString::fromLatin1(dims));
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (names[k].isEmpty())
                continue; // a text that is no dimension lists the bare name
            // The position is the place in the list: for "2 3" the name [1,0] comes after [0,0],
            // [0,1] and [0,2], so it must give 3.
            EXPECT_EQ(elementPosition(QString::fromLatin1(dims), names[k]), std::optional<qsizetype>(k))
                << dims << " " << names[k].toStdString();
        }
        // Each subscript has to be checked against its own dimension. For "2 3" the text [0,3]
        // would work out as 0 * 3 + 3 = 3, the place of [1,0], yet it names no element. In the
        // same way [6,31,0] gives 32767 for "7 31 151", one past the last place. Texts that are
        // real names for the current dimensions are passed over.
        for (const char *index : {"[4]", "[-1]", "[01]", "[0,3]", "[2,0]", "[1,2,4]", "[0,0,0,0]", "[ 1]", "[]",
                                  "1", "[1,]", "[32767]", "[6,31,0]"})
            if (!names.contains(QString::fromLatin1(index)))
                EXPECT_EQ(elementPosition(QString::fromLatin1(dims), QString::fromLatin1(index)), std::nullopt)
                    << dims << " " << index;
    }
}

} // namespace
} // namespace varnholt::aoi
