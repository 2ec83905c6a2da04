// A tag added to the staging records: its header, element and member records
// in order, one block that a later lookup by name finds whole.

#include "rowsfixture.h"

#include "simulator/tags/definition/addtagtolist.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

// The records of the block that begins at header: the header and every
// record after it with an empty name, as a removal by name takes them.
std::size_t blockLength(const StagingRecords &list, std::size_t header)
{
    std::size_t n = 1;
    while (header + n < list.upperBound() && list.TagData[header + n].Name.isEmpty())
        ++n;
    return n;
}

QStringList shapeOf(const StagingRecords &list, std::size_t from, std::size_t count)
{
    QStringList out;
    for (std::size_t i = from; i < from + count; ++i) {
        const TagData2Record &u = list.TagData2[i];
        out << (u.Index.isEmpty() ? u.MemberName + u'/' + u.MemberType + u'/' + u.Value : u.Index + u'/' + u.Value);
    }
    return out;
}

struct Case {
    const char *type;
    std::size_t records;
    const char *dims;
    QStringList first; // the first records after the header
};

TEST(AddTagToList, RecordsFollowTheTypeAndFormOneBlock)
{
    const QList<Case> cases{
        {"DINT", 1, "", {}},
        {"DINT[3]", 4, "3", {u"[0]/0"_s, u"[1]/0"_s, u"[2]/0"_s}},
        {"DINT[2,3]", 7, "2 3", {u"[0,0]/0"_s, u"[0,1]/0"_s, u"[0,2]/0"_s, u"[1,0]/0"_s}},
        {"TIMER[2,3]", 37, "2 3", {u"[0,0]/"_s, u"PRE/DINT/0"_s, u"ACC/DINT/0"_s, u"EN/BOOL/0"_s}},
        {"COUNTER[2]", 17, "2", {u"[0]/"_s, u"PRE/DINT/0"_s, u"ACC/DINT/0"_s, u"CD/BOOL/0"_s, u"CU/BOOL/0"_s}},
        {"CONTROL", 11, "", {u"LEN/DINT/0"_s, u"POS/DINT/0"_s, u"DN/BOOL/0"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        StagingRecords list; // never sized beyond record 0
        TypeTables types;
        const AddedTag added = AddTagToList(list, types, u"Prog1"_s, u" Tank "_s, u"5"_s, QString::fromLatin1(c.type),
                                            u"Hex"_s, u"a\r\nb"_s);
        ASSERT_TRUE(added.status.ok) << added.status.error.toStdString();
        EXPECT_EQ(added.header, 1u);
        EXPECT_EQ(added.records, c.records);
        EXPECT_EQ(list.upperBound(), 1 + c.records); // the spare stays last
        EXPECT_EQ(list.TagData.size(), list.TagData2.size());
        const TagDataRecord &t = list.TagData[1];
        const TagData2Record &u = list.TagData2[1];
        EXPECT_EQ(t.Name, u"Tank"_s);
        EXPECT_EQ(t.Dimensions, QString::fromLatin1(c.dims));
        EXPECT_EQ(t.Radix, u"Hex"_s);
        EXPECT_EQ(t.Description, u"a\nb"_s);
        EXPECT_EQ(u.DataFormat, u"Decorated"_s);
        EXPECT_EQ(u.MemberDims, QString::fromLatin1(c.dims));
        EXPECT_EQ(u.Value, u"5"_s);
        EXPECT_EQ(u.MemberDescription, u"a\nb"_s);
        EXPECT_EQ(u.Scope, u"Prog1"_s);
        EXPECT_EQ(shapeOf(list, 2, std::size_t(c.first.size())), c.first);
        EXPECT_EQ(blockLength(list, 1), c.records);
    }
}

TEST(AddTagToList, BadSizesAreRefusedWithTheTypeCheck)
{
    for (const QString &type : {u"DINT[0]"_s, u"DINT[3.6]"_s, u"DINT[-2]"_s, u"TIMER[-1]"_s}) {
        StagingRecords list;
        const AddedTag added = AddTagToList(list, TypeTables{}, {}, u"T"_s, {}, type, {}, {});
        EXPECT_FALSE(added.status.ok) << type.toStdString();
        EXPECT_TRUE(added.status.error.contains(u"T"_s));
        EXPECT_EQ(list.upperBound(), 0u);
    }
}

TEST(AddTagToList, SameNameBlockFollowsTheFoundBlockAndLaterRecordsMoveUp)
{
    StagingRecords list;
    TypeTables types;
    ASSERT_TRUE(AddTagToList(list, types, {}, u"A"_s, {}, u"DINT[2]"_s, {}, {}).status.ok);
    ASSERT_TRUE(AddTagToList(list, types, {}, u"B"_s, {}, u"DINT"_s, {}, {}).status.ok);
    const AddedTag again = AddTagToList(list, types, {}, u"A"_s, {}, u"TIMER"_s, {}, {});
    ASSERT_TRUE(again.status.ok);
    EXPECT_EQ(again.header, 4u); // after A, [0], [1]
    EXPECT_EQ(blockLength(list, 4), 6u);
    EXPECT_EQ(list.TagData[10].Name, u"B"_s);
    EXPECT_EQ(list.upperBound(), 11u);
}

TEST(AddTagToList, InstructionAndDataTypeMembers)
{
    TypeTables types;
    AOIDefnRow d{};
    d[defnfield::Name] = u"Mix3"_s;
    types.AOIDefns.push_back(d);
    for (auto [name, type, usage, def] : {std::tuple{u"EnableIn", u"BOOL", u"Input", u"1"},
                                          std::tuple{u"Ref", u"TIMER", u"InOut", u""},
                                          std::tuple{u"Speed", u"DINT", u"Input", u"7"}}) {
        AOIParRow p{};
        p[parfield::Owner] = u"Mix3"_s;
        p[parfield::Name] = QString::fromUtf16(name);
        p[parfield::DataType] = QString::fromUtf16(type);
        p[parfield::Usage] = QString::fromUtf16(usage);
        p[parfield::Value] = QString::fromUtf16(def);
        types.AOIPars.push_back(p);
    }
    UDTRow h{};
    h[udtfield::Name] = u"Motor"_s;
    types.UDTData.push_back(h);
    UDTRow m{};
    m[udtfield::MemberName] = u"Run"_s;
    m[udtfield::DataType] = u"BIT"_s;
    types.UDTData.push_back(m);

    StagingRecords list;
    ASSERT_TRUE(AddTagToList(list, types, {}, u"M"_s, {}, u"Mix3"_s, {}, {}).status.ok);
    EXPECT_EQ(shapeOf(list, 2, 2), (QStringList{u"EnableIn/BOOL/1"_s, u"Speed/DINT/7"_s}));
    ASSERT_TRUE(AddTagToList(list, types, {}, u"U"_s, {}, u"Motor"_s, {}, {}).status.ok);
    EXPECT_EQ(shapeOf(list, 5, 1), (QStringList{u"Run/BOOL/"_s}));
    EXPECT_EQ(blockLength(list, 1), 3u);
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// The block is read back by the fill as a tag read from a project: its own
// row with its type and description and the rows below it.
TEST(AddTagToList, TheFillReadsTheNewBlockAsATag)
{
    testing::RowsFixture f;
    ASSERT_TRUE(AddTagToList(f.staging, f.sim.Types, kControllerScope, u"Older"_s, u"4"_s, u"DINT"_s, u"Decimal"_s, {})
                    .status.ok);
    ASSERT_TRUE(AddTagToList(f.staging, f.sim.Types, kControllerScope, u"Tank"_s, {}, u"TIMER[2]"_s, u"Decimal"_s,
                             u"Main\r\ntank"_s)
                    .status.ok);
    const FillReport report = FillTables(f.FillFixture::ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    EXPECT_EQ(f.count(0, u"Tagname = 'Older'"_s), 1);
    EXPECT_EQ(f.count(0, u"Tagname = 'Tank'"_s), 1);
    EXPECT_EQ(f.levelCounts(u"Tank"_s)[1], 2);
    EXPECT_EQ(f.count(1, u"Col1 = 'Tank[1]'"_s), 1);
}

} // namespace
} // namespace varnholt
