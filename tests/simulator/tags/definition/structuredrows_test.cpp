// Rows of tags whose type is an instruction or a data type of the project:
// member, parameter, element and bit rows as deep as the level tables go.

#include "rowsfixture.h"

#include "simulator/tags/definition/structuredrows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

using testing::RowsFixture;

// Checks the rows that SetAOI, SetUDT and SetUDTMembers2 write for tags whose type is an
// instruction or a data type. The helpers fill a TypeTables with definitions, parameters and
// members, and a StructuredFixture hands that to the builders through sctx, together with a
// recorder for the property calls. A test runs a builder on a fixture of its own and reads the
// rows back by level and path. Parameters find their instruction by the owner name written here,
// while data type members belong to a header by their place in the list, so the order of the
// helper calls matters.
void addPar(TypeTables &t, const QString &aoi, const QString &name, const QString &type, const QString &usage,
            const QString &def = {}, const QString &radix = u"Decimal"_s)
{
    AOIParRow p{};
    p[parfield::Owner] = aoi;
    p[parfield::Name] = name;
    p[parfield::DataType] = type;
    p[parfield::Description] = name + u" help"_s; // never a row's description
    p[parfield::Radix] = radix;
    p[parfield::Usage] = usage;
    p[parfield::Value] = def;
    t.AOIPars.push_back(p);
}

// Adds the definition alone. Its description matters to the tests: it turns up on the rows of
// single instances and on array elements.
void addDefn(TypeTables &t, const QString &aoi, const QString &desc)
{
    AOIDefnRow d{};
    d[defnfield::Name] = aoi;
    d[defnfield::Description] = desc;
    t.AOIDefns.push_back(d);
}

// Starts a data type. Headers and members share the UDTData list, and a header is the row with a
// Name, so the addMember calls that follow fill this type until the next addUdt.
void addUdt(TypeTables &t, const QString &name, const QString &desc)
{
    UDTRow h{};
    h[udtfield::Name] = name;
    h[udtfield::Description] = desc;
    t.UDTData.push_back(h);
}

// Adds a member to the type whose header was added last, as the row carries no owner. A dimension
// of "0" means a plain member, "3" an array of three.
void addMember(TypeTables &t, const QString &name, const QString &type, const QString &dim = u"0"_s)
{
    UDTRow m{};
    m[udtfield::MemberName] = name;
    m[udtfield::DataType] = type;
    m[udtfield::Dimensions] = dim;
    // Decimal is set even for REAL members. The elements of Pump.Log still show Float, so their
    // style does not come from this field.
    m[udtfield::Radix] = u"Decimal"_s;
    // Differs from the header's description on purpose of comparison: Pump.Speed is expected to
    // show "Drive", not "Speed note".
    m[udtfield::MemberDescription] = name + u" note"_s;
    t.UDTData.push_back(m);
}

// Mix3 (an instruction) and Motor (a data type holding every kind of member).
TypeTables mixAndMotor()
{
    TypeTables t;
    addDefn(t, u"Mix3"_s, u"Mixer"_s);
    addPar(t, u"Mix3"_s, u"EnableIn"_s, u"BOOL"_s, u"Input"_s, u"1"_s);
    addPar(t, u"Mix3"_s, u"EnableOut"_s, u"BOOL"_s, u"Output"_s, u"0"_s);
    addPar(t, u"Mix3"_s, u"Speed"_s, u"DINT"_s, u"Input"_s, u"7"_s);
    addPar(t, u"Mix3"_s, u"Ratio"_s, u"REAL"_s, u"Output"_s, u"0.5"_s, u"Float"_s);
    // An InOut parameter without a default. A Mix3 tag gets no row for it, but a Mix3 member
    // inside Motor does.
    addPar(t, u"Mix3"_s, u"Ref"_s, u"TIMER"_s, u"InOut"_s);
    addUdt(t, u"SubT"_s, {});
    // X has to be added before the Motor header; after it, X would become a member of Motor and
    // SubT would be empty.
    addMember(t, u"X"_s, u"DINT"_s);
    addUdt(t, u"Motor"_s, u"Drive"_s);
    // BIT is the type a data type stores for a single bit; the row built from it says BOOL.
    addMember(t, u"Run"_s, u"BIT"_s);
    addMember(t, u"Speed"_s, u"DINT"_s);
    addMember(t, u"Temp"_s, u"REAL"_s);
    addMember(t, u"Delay"_s, u"TIMER"_s);
    addMember(t, u"Feed"_s, u"Mix3"_s);
    addMember(t, u"Cnt"_s, u"COUNTER"_s, u"2"_s);
    addMember(t, u"Vals"_s, u"INT"_s, u"3"_s);
    addMember(t, u"Sub"_s, u"SubT"_s);
    addMember(t, u"Log"_s, u"REAL"_s, u"4"_s);
    return t;
}

// Members are initialised in the order declared, so types and props must stand before sctx, which
// is built from them. Parameters a test adds to types after construction are still seen by the
// builders.
struct StructuredFixture : RowsFixture {
    TypeTables types = mixAndMotor();
    RecordedAOIProps props;
    StructuredRowsContext sctx{ctx, types, props};

    // Reads one cell by level, full path and column stem. Unless exactly one row has the path, it
    // returns text such as "<0 rows>" or "<2 rows>", so a missing or doubled row fails the
    // comparison and shows why.
    QString cell(int level, const QString &path, QStringView stem)
    {
        const QStringList v = column(level, path, tagTable(level).column(stem));
        return v.size() == 1 ? v.front() : QStringLiteral("<%1 rows>").arg(v.size());
    }
    // Compares the rows found below root with the two counts computed from the spec, the total and
    // the one by level. The spec has to describe the same tag that was built; nothing is built
    // from it here.
    void expectBuiltAsCounted(const RowBuildSpec &spec, const QString &root)
    {
        std::int64_t total = 0;
        for (std::int64_t n : levelCounts(root))
            total += n;
        EXPECT_EQ(total, rowCountOf(spec));
        EXPECT_EQ(levelCounts(root), rowCountsByLevel(spec));
    }
};

TEST(InstructionRows, SingleInstanceHasInputAndOutputParametersAndBits)
{
    StructuredFixture f;
    ASSERT_TRUE(SetAOI(f.sctx, u"Mix"_s, u"Mix3"_s, {}, {}, {}, {}, {}).ok);
    EXPECT_EQ(f.column(1, u"Mix.Ref"_s, u"Col1"_s).size(), 0);
    // Index 0 stands for no level. Level 1 has the four Input and Output parameters, level 2 the
    // 32 bits of the DINT Speed; BOOL and REAL parameters have nothing below them.
    EXPECT_EQ(f.levelCounts(u"Mix"_s), (std::array<std::int64_t, 6>{0, 4, 32, 0, 0, 0}));
    EXPECT_EQ(f.cell(1, u"Mix.EnableIn"_s, u"Description"), kEnableInDescription);
    EXPECT_EQ(f.cell(1, u"Mix.EnableOut"_s, u"Description"), kEnableOutDescription);
    // The enable parameters have fixed descriptions of their own, while other parameters show the
    // definition's "Mixer" and not their own "Speed help".
    EXPECT_EQ(f.cell(1, u"Mix.Speed"_s, u"Description"), u"Mixer"_s);
    EXPECT_EQ(f.cell(1, u"Mix.Speed"_s, u"HasTags"), u"99"_s);
    EXPECT_EQ(f.cell(2, u"Mix.Speed.5"_s, u"DataType"), u"BOOL"_s);
    ASSERT_EQ(f.props.calls.size(), 1u);
    EXPECT_EQ(f.props.calls[0], (RecordedAOIProps::Call{u"Mix"_s, u"Mix3"_s, {}}));
    f.expectKeysOfTheirChains();
}

// A new instance holds what its call's box and its instance records hold:
// each parameter's default in the parameter's radix, the bits of an integer
// read from that default whatever radix it is written in.
TEST(InstructionRows, MembersStartAtTheDefinitionsDefaultsWithTheirBits)
{
    StructuredFixture f;
    addPar(f.types, u"Mix3"_s, u"Cnt"_s, u"INT"_s, u"Input"_s, u"16#0003"_s, u"Hex"_s);
    addPar(f.types, u"Mix3"_s, u"Mask"_s, u"SINT"_s, u"Output"_s, u"2#0101_0000"_s, u"Binary"_s);
    // No default is given, so the expected value is "0" and its bits are clear.
    addPar(f.types, u"Mix3"_s, u"Tries"_s, u"DINT"_s, u"Input"_s);
    ASSERT_TRUE(SetAOI(f.sctx, u"Mix"_s, u"Mix3"_s, {}, {}, {}, {}, {}).ok);
    struct Case {
        QString path, style, value;
    };
    // The style keeps the parameter's radix while the value is a plain decimal number: 16#0003
    // becomes "3", and 2#0101_0000 becomes 64 + 16 = "80".
    for (const Case &c : {Case{u"Mix.EnableIn"_s, u"Decimal"_s, u"1"_s}, Case{u"Mix.EnableOut"_s, u"Decimal"_s, u"0"_s},
                          Case{u"Mix.Speed"_s, u"Decimal"_s, u"7"_s}, Case{u"Mix.Ratio"_s, u"Float"_s, u"0.5"_s},
                          Case{u"Mix.Cnt"_s, u"Hex"_s, u"3"_s}, Case{u"Mix.Mask"_s, u"Binary"_s, u"80"_s},
                          Case{u"Mix.Tries"_s, u"Decimal"_s, u"0"_s}}) {
        EXPECT_EQ(f.cell(1, c.path, u"Style"), c.style) << c.path.toStdString();
        EXPECT_EQ(f.cell(1, c.path, u"Value"), c.value) << c.path.toStdString();
    }
    // Joins the bit values with bit 0 first, so the text reads in reverse of the usual binary
    // notation. A missing bit row adds "<0 rows>" to the text and fails the comparison.
    const auto bitsOf = [&](int level, const QString &word, int count) {
        QString bits;
        for (int b = 0; b < count; ++b)
            bits += f.cell(level, word + u'.' + QString::number(b), u"Value");
        return bits;
    };
    // 7 is binary 0111, which reads 1110 from bit 0 upwards.
    EXPECT_EQ(bitsOf(2, u"Mix.Speed"_s, 4), u"1110"_s);
    EXPECT_EQ(bitsOf(2, u"Mix.Cnt"_s, 16), u"1100000000000000"_s);
    // 80 has bits 4 and 6 set, hence ones at the fifth and seventh places.
    EXPECT_EQ(bitsOf(2, u"Mix.Mask"_s, 8), u"00001010"_s);
    EXPECT_EQ(bitsOf(2, u"Mix.Tries"_s, 4), u"0000"_s);
}

TEST(InstructionRows, ArrayHasElementsInRowMajorOrderAndWholeDimensionsForTheRecords)
{
    StructuredFixture f;
    ASSERT_TRUE(SetAOI(f.sctx, u"Mix"_s, u"Mix3"_s, u"2"_s, u"3"_s, {}, {}, {}).ok);
    // 2 x 3 gives 6 elements, each with 4 parameters (24) and the 32 bits of Speed (192). The
    // elements take level 1, so everything else sits one level deeper than for a single instance.
    EXPECT_EQ(f.levelCounts(u"Mix"_s), (std::array<std::int64_t, 6>{0, 6, 24, 192, 0, 0}));
    // Sorting by rowid shows the order of insertion, and the type filter leaves just the element
    // rows. The last index has to run fastest.
    const auto rows = f.db.query(u"SELECT Col1 FROM Table01 WHERE DataType1 = 'Mix3' ORDER BY rowid"_s);
    QStringList order;
    for (const auto &row : rows.rows)
        order << row[u"Col1"_s];
    EXPECT_EQ(order, (QStringList{u"Mix[0,0]"_s, u"Mix[0,1]"_s, u"Mix[0,2]"_s, u"Mix[1,0]"_s, u"Mix[1,1]"_s,
                                  u"Mix[1,2]"_s}));
    EXPECT_EQ(f.cell(1, u"Mix[1,2]"_s, u"DataType"), u"Mix3"_s);
    EXPECT_EQ(f.cell(1, u"Mix[1,2]"_s, u"Description"), u"Mixer"_s);
    // In an array the definition's description stands on the element, and the parameters below it
    // have none.
    EXPECT_EQ(f.cell(2, u"Mix[1,2].Speed"_s, u"Description"), u"<null>"_s);
    ASSERT_EQ(f.props.calls.size(), 1u);
    // The recorder gets the extents joined by a blank, in a single call for the whole array and
    // not one per element.
    EXPECT_EQ(f.props.calls[0].dims, u"2 3"_s);
}

// Each row of an alias of an instruction array names its own element of the
// target, as the run reads it (Al[1].Speed is Src[1].Speed): an element row
// naming the whole array, or a member naming Src.Speed, would point at no
// element at all.
TEST(InstructionRows, AliasOfAnArrayNamesEachRowsOwnElementOfTheTarget)
{
    StructuredFixture f;
    ASSERT_TRUE(SetAOI(f.sctx, u"Al"_s, u"Mix3"_s, u"2"_s, {}, {}, u"Src"_s, u"Base"_s).ok);
    // The last two arguments are the alias target and the base tag. Grid has no base tag, so its
    // Basetag cells must be null and not a bare index such as "[1,2]".
    ASSERT_TRUE(SetAOI(f.sctx, u"Grid"_s, u"Mix3"_s, u"2"_s, u"3"_s, {}, u"Src2"_s, {}).ok);
    struct Case {
        int level;
        QString path, aliasFor, baseTag;
    };
    for (const Case &c : {Case{1, u"Al[0]"_s, u"Src[0]"_s, u"Base[0]"_s},
                          Case{1, u"Al[1]"_s, u"Src[1]"_s, u"Base[1]"_s},
                          Case{2, u"Al[1].Speed"_s, u"Src[1].Speed"_s, u"Base[1].Speed"_s},
                          Case{2, u"Al[0].EnableIn"_s, u"Src[0].EnableIn"_s, u"Base[0].EnableIn"_s},
                          Case{3, u"Al[1].Speed.5"_s, u"Src[1].Speed.5"_s, u"Base[1].Speed.5"_s},
                          Case{1, u"Grid[1,2]"_s, u"Src2[1,2]"_s, u"<null>"_s},
                          Case{3, u"Grid[0,1].Speed.31"_s, u"Src2[0,1].Speed.31"_s, u"<null>"_s}}) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(f.cell(c.level, c.path, u"AliasFor"), c.aliasFor);
        EXPECT_EQ(f.cell(c.level, c.path, u"Basetag"), c.baseTag);
    }
}

TEST(InstructionRows, NoUsableDefinitionWritesNothingAndRebuildsNothing)
{
    StructuredFixture f;
    // Two ways to have nothing to show: a definition whose one parameter is InOut, and a name with
    // no definition at all. Both return ok, and although two elements are asked for, not even
    // element rows are written.
    addDefn(f.types, u"OnlyRef"_s, {});
    addPar(f.types, u"OnlyRef"_s, u"Ref"_s, u"DINT"_s, u"InOut"_s);
    for (const QString &type : {u"OnlyRef"_s, u"Nothing"_s}) {
        ASSERT_TRUE(SetAOI(f.sctx, u"Mix"_s, type, u"2"_s, {}, {}, {}, {}).ok);
        EXPECT_EQ(f.levelCounts(u"Mix"_s), (std::array<std::int64_t, 6>{}));
    }
    EXPECT_TRUE(f.props.calls.empty());
}

TEST(InstructionRows, BadExtentsAreRefusedBeforeAnyRow)
{
    StructuredFixture f;
    // Zero, a fraction, a negative number and a number above 32767. A fraction is refused, not
    // rounded to a whole extent.
    for (const QString &dim : {u"0"_s, u"3.6"_s, u"-2"_s, u"40000"_s}) {
        const platform::db::Status s = SetAOI(f.sctx, u"Mix"_s, u"Mix3"_s, dim, {}, {}, {}, {});
        EXPECT_FALSE(s.ok) << dim.toStdString();
        // The message has to name the tag, so that a user can tell which one was refused.
        EXPECT_TRUE(s.error.contains(u"Mix"_s));
    }
    EXPECT_EQ(f.levelCounts(u"Mix"_s), (std::array<std::int64_t, 6>{}));
    EXPECT_TRUE(f.props.calls.empty());
}

TEST(DataTypeRows, SingleTagExpandsEveryMemberKind)
{
    StructuredFixture f;
    ASSERT_TRUE(SetUDT(f.sctx, u"Pump"_s, u"Motor"_s, {}, {}, {}, {}, {}).ok);
    // Member rows: BOOL and integers with style and value, the rest without.
    EXPECT_EQ(f.cell(1, u"Pump.Run"_s, u"DataType"), u"BOOL"_s);
    EXPECT_EQ(f.cell(1, u"Pump.Run"_s, u"Value"), u"0"_s);
    // A BOOL has no bits to open, so its child flag stays null, unlike the "99" of Delay.
    EXPECT_EQ(f.cell(1, u"Pump.Run"_s, u"HasTags"), u"<null>"_s);
    EXPECT_EQ(f.cell(1, u"Pump.Temp"_s, u"Style"), u"<null>"_s);
    EXPECT_EQ(f.cell(1, u"Pump.Delay"_s, u"HasTags"), u"99"_s);
    EXPECT_EQ(f.cell(1, u"Pump.Speed"_s, u"Description"), u"Drive"_s);
    // TIMER member, instruction member with its radix and default, bits of the default.
    EXPECT_EQ(f.cell(2, u"Pump.Delay.PRE"_s, u"DataType"), u"DINT"_s);
    // A member typed as an instruction starts at the definition's default, 7, where Motor's own
    // Speed starts at 0.
    EXPECT_EQ(f.cell(2, u"Pump.Feed.Speed"_s, u"Value"), u"7"_s);
    EXPECT_EQ(f.cell(2, u"Pump.Feed.Ratio"_s, u"Style"), u"Float"_s);
    // The InOut parameter is listed here and flagged as having children, yet no rows are written
    // below it.
    EXPECT_EQ(f.cell(2, u"Pump.Feed.Ref"_s, u"HasTags"), u"99"_s);
    EXPECT_EQ(f.count(3, u"Col3 LIKE 'Pump.Feed.Ref.%'"_s), 0);
    // The default 7 sets bits 0 to 2 and leaves bit 3 clear.
    EXPECT_EQ(f.cell(3, u"Pump.Feed.Speed.0"_s, u"Value"), u"1"_s);
    EXPECT_EQ(f.cell(3, u"Pump.Feed.Speed.2"_s, u"Value"), u"1"_s);
    EXPECT_EQ(f.cell(3, u"Pump.Feed.Speed.3"_s, u"Value"), u"0"_s);
    // Member arrays give element rows; a member of another data type its members.
    EXPECT_EQ(f.cell(2, u"Pump.Cnt[1]"_s, u"DataType"), u"COUNTER"_s);
    // An array member costs one level more: Cnt[1] is on level 2, its PRE on level 3 and the bits
    // of PRE on level 4.
    EXPECT_EQ(f.cell(3, u"Pump.Cnt[1].PRE"_s, u"HasTags"), u"99"_s);
    // In SQLite's LIKE the square brackets are ordinary characters, so the index in the pattern
    // matches literally.
    EXPECT_EQ(f.count(4, u"Col4 LIKE 'Pump.Cnt[1].PRE.%'"_s), 32);
    EXPECT_EQ(f.count(3, u"Col3 LIKE 'Pump.Vals[2].%'"_s), 16);
    EXPECT_EQ(f.count(3, u"Col3 LIKE 'Pump.Sub.X.%'"_s), 32);
    // An array of a type without members of its own still opens on its elements.
    EXPECT_EQ(f.cell(1, u"Pump.Log"_s, u"DataType"), u"REAL[4]"_s);
    EXPECT_EQ(f.cell(1, u"Pump.Log"_s, u"HasTags"), u"99"_s);
    EXPECT_EQ(f.cell(2, u"Pump.Log[2]"_s, u"DataType"), u"REAL"_s);
    EXPECT_EQ(f.cell(2, u"Pump.Log[2]"_s, u"Value"), u"0"_s);
    EXPECT_EQ(f.cell(2, u"Pump.Log[2]"_s, u"Style"), u"Float"_s);
    // The property recorder is called for a data type tag too, once for the whole tag.
    ASSERT_EQ(f.props.calls.size(), 1u);
    f.expectKeysOfTheirChains();
}

// An instruction-typed member keeps each default as the definition writes
// it; the bits below read it in whatever radix it is written.
TEST(DataTypeRows, BitsOfAnInstructionMemberFollowADefaultOfAnyRadix)
{
    StructuredFixture f;
    addPar(f.types, u"Mix3"_s, u"Cnt"_s, u"INT"_s, u"Input"_s, u"16#0003"_s, u"Hex"_s);
    addPar(f.types, u"Mix3"_s, u"Mask"_s, u"SINT"_s, u"Output"_s, u"2#0101_0000"_s, u"Binary"_s);
    addPar(f.types, u"Mix3"_s, u"Code"_s, u"DINT"_s, u"Input"_s, u"8#17"_s, u"Octal"_s);
    ASSERT_TRUE(SetUDT(f.sctx, u"Pump"_s, u"Motor"_s, {}, {}, {}, {}, {}).ok);
    // Feed's parameters are on level 2, so their bits are read from level 3, bit 0 first.
    const auto bitsOf = [&](const QString &word, int count) {
        QString bits;
        for (int b = 0; b < count; ++b)
            bits += f.cell(3, word + u'.' + QString::number(b), u"Value");
        return bits;
    };
    // Here the default stays as written, while a tag of the instruction itself shows the same
    // default as "3".
    EXPECT_EQ(f.cell(2, u"Pump.Feed.Cnt"_s, u"Value"), u"16#0003"_s);
    EXPECT_EQ(bitsOf(u"Pump.Feed.Cnt"_s, 16), u"1100000000000000"_s);
    EXPECT_EQ(bitsOf(u"Pump.Feed.Mask"_s, 8), u"00001010"_s);
    // 8#17 is 15, so bits 0 to 3 are set and the next two are clear.
    EXPECT_EQ(bitsOf(u"Pump.Feed.Code"_s, 6), u"111100"_s);
}

TEST(DataTypeRows, ArrayReachesTheFifthLevelAndWritesWhatItCounts)
{
    StructuredFixture f;
    ASSERT_TRUE(SetUDT(f.sctx, u"M"_s, u"Motor"_s, u"2"_s, {}, {}, {}, {}).ok);
    // Below an element every value member has style and value, no description.
    EXPECT_EQ(f.cell(2, u"M[1].Temp"_s, u"Style"), u"Decimal"_s);
    EXPECT_EQ(f.cell(2, u"M[1].Speed"_s, u"Value"), u"0"_s);
    EXPECT_EQ(f.cell(2, u"M[1].Speed"_s, u"Description"), u"<null>"_s);
    // A structure member of an element holds no value of its own: it shows
    // "{...}" and opens on its members, as below a single tag.
    for (const QString member : {u"M[1].Delay"_s, u"M[1].Feed"_s, u"M[1].Sub"_s}) {
        SCOPED_TRACE(member.toStdString());
        // Empty text is expected, which differs from a null cell: that one would read "<null>".
        EXPECT_EQ(f.cell(2, member, u"Style"), QString());
        EXPECT_EQ(f.cell(2, member, u"Value"), QString());
        EXPECT_EQ(f.cell(2, member, u"HasTags"), u"99"_s);
    }
    EXPECT_EQ(f.cell(1, u"M[1]"_s, u"Description"), u"Drive"_s);
    // An instruction member below an element is expanded too.
    EXPECT_EQ(f.count(4, u"Col4 LIKE 'M[1].Feed.Speed.%'"_s), 32);
    // The deepest chain: M[1] on level 1, Cnt on 2, Cnt[0] on 3, ACC on 4 and its 32 bits on 5,
    // the last level there is.
    EXPECT_EQ(f.count(5, u"Col5 LIKE 'M[1].Cnt[0].ACC.%'"_s), 32);
    // Describes M by hand as two elements below one anchor, with Motor's layout, so the counting
    // functions can be held against the rows SetUDT wrote.
    RowBuildSpec spec;
    spec.anchor = QStringList{u"M"_s};
    spec.dims = {2};
    spec.layout = udtLayout(f.types, u"Motor"_s, false);
    f.expectBuiltAsCounted(spec, u"M"_s);
    f.expectKeysOfTheirChains();
}

TEST(DataTypeRows, AliasColumnsFollowEachRowsOwnPath)
{
    StructuredFixture f;
    ASSERT_TRUE(SetUDT(f.sctx, u"Al"_s, u"Motor"_s, {}, {}, {}, u"Src"_s, u"Base"_s).ok);
    // The path after the tag's name is carried over to the target, through members, elements and
    // bits alike: Al.Cnt[1].DN gives Base.Cnt[1].DN.
    EXPECT_EQ(f.cell(2, u"Al.Feed.Speed"_s, u"AliasFor"), u"Src.Feed.Speed"_s);
    EXPECT_EQ(f.cell(3, u"Al.Cnt[1].DN"_s, u"Basetag"), u"Base.Cnt[1].DN"_s);
    EXPECT_EQ(f.cell(3, u"Al.Vals[0].4"_s, u"AliasFor"), u"Src.Vals[0].4"_s);
}

TEST(DataTypeRows, TypeWithoutHeaderGivesElementsOnly)
{
    StructuredFixture f;
    // Without a header there are no members to list, so a single tag gets no rows, while an array
    // still gets its two elements on level 1.
    ASSERT_TRUE(SetUDT(f.sctx, u"P"_s, u"Ghost"_s, {}, {}, {}, {}, {}).ok);
    EXPECT_EQ(f.levelCounts(u"P"_s), (std::array<std::int64_t, 6>{}));
    ASSERT_TRUE(SetUDT(f.sctx, u"Q"_s, u"Ghost"_s, u"2"_s, {}, {}, {}, {}).ok);
    EXPECT_EQ(f.levelCounts(u"Q"_s), (std::array<std::int64_t, 6>{0, 2, 0, 0, 0, 0}));
    // Both builds report to the recorder, even the one that wrote no rows. An instruction without
    // a definition makes no such call.
    EXPECT_EQ(f.props.calls.size(), 2u);
}

TEST(DataTypeRows, InstructionMemberParametersCompareTypesExactly)
{
    StructuredFixture f;
    addDefn(f.types, u"Low"_s, {});
    addPar(f.types, u"Low"_s, u"N"_s, u"dint"_s, u"Input"_s, u"3"_s);
    // Builds just the Feed member of L1. The alias "Other" stands for the parent, so the member's
    // name is added to it: Other.Feed.N.
    ASSERT_TRUE(SetUDTMembers2(f.sctx, u"L1"_s, u"Low"_s, u"Feed"_s, u"Other"_s, {}).ok);
    EXPECT_EQ(f.cell(2, u"L1.Feed.N"_s, u"HasTags"), u"99"_s);
    EXPECT_EQ(f.cell(2, u"L1.Feed.N"_s, u"Value"), u"3"_s);
    EXPECT_EQ(f.cell(2, u"L1.Feed.N"_s, u"AliasFor"), u"Other.Feed.N"_s);
    // "dint" is not taken for DINT, so the row keeps its default and child flag but none of the 32
    // bit rows follow.
    EXPECT_EQ(f.count(3), 0);
}

} // namespace
} // namespace varnholt
