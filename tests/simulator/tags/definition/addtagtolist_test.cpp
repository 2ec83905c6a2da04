// One tag's records added to the staging list: the header and what the type
// holds (elements of one dimension, TIMER/COUNTER/CONTROL members, an
// instruction's Input and Output parameters, a data type's members), where
// the block goes and the records after it.

#include "simulator/tags/definition/addtagtolist.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

// The records added after the header, each as Index/Value for an element
// and Name/DataType/Value for a member.
QStringList shapeOf(const StagingRecords &list, std::size_t from, std::size_t count)
{
    QStringList out;
    for (std::size_t i = from; i < from + count && i < list.TagData2.size(); ++i) {
        const TagData2Record &u = list.TagData2[i];
        out << (u.Index.isEmpty() ? u.MemberName + u'/' + u.MemberType + u'/' + u.Value : u.Index + u'/' + u.Value);
    }
    return out;
}

const QStringList kTimer = {u"PRE/DINT/0"_s, u"ACC/DINT/0"_s, u"EN/BOOL/0"_s, u"TT/BOOL/0"_s, u"DN/BOOL/0"_s};
const QStringList kCounter = {u"PRE/DINT/0"_s, u"ACC/DINT/0"_s, u"CD/BOOL/0"_s, u"CU/BOOL/0"_s,
                              u"DN/BOOL/0"_s,  u"OV/BOOL/0"_s,  u"UN/BOOL/0"_s};
const QStringList kControl = {u"LEN/DINT/0"_s, u"POS/DINT/0"_s, u"DN/BOOL/0"_s, u"EM/BOOL/0"_s, u"EN/BOOL/0"_s,
                              u"ER/BOOL/0"_s,  u"EU/BOOL/0"_s,  u"FD/BOOL/0"_s, u"IN/BOOL/0"_s, u"UL/BOOL/0"_s};

TEST(AddTagToList, TheTypeDecidesTheRecordsAfterTheHeader)
{
    struct Case {
        const char *type;
        const char *dims;     // the header's Dimensions
        const char *dataType; // the header's DataType
        QStringList after;    // every record after the header
    };
    const QList<Case> cases{
        {"DINT", "", "DINT", {}},
        {"DINT[3]", "3", "DINT", {u"[0]/0"_s, u"[1]/0"_s, u"[2]/0"_s}},
        {"DINT[ 3]", "3", "DINT", {u"[0]/0"_s, u"[1]/0"_s, u"[2]/0"_s}},
        {"DINT[0]", "0", "DINT", {u"[0]/0"_s}},
        {"DINT[3.6]", "4", "DINT", {u"[0]/0"_s, u"[1]/0"_s, u"[2]/0"_s, u"[3]/0"_s}},
        {"DINT[2.5]", "2", "DINT", {u"[0]/0"_s, u"[1]/0"_s}},
        {"DINT[-2]", "-2", "DINT", {}},
        {"TIMER[-1]", "-1", "TIMER", {}},
        {"DINT[2,3]", "2 3", "DINT", {}},
        {"DINT[2, 3]", "2  3", "DINT", {}},
        {"TIMER[2,3]", "2 3", "TIMER", kTimer},
        {"COUNTER[2]", "2", "COUNTER", QStringList{u"[0]/"_s} + kCounter + QStringList{u"[1]/"_s} + kCounter},
        {"CONTROL", "", "CONTROL", kControl},
        {"REAL[2]", "2", "REAL", {u"[0]/0"_s, u"[1]/0"_s}},
        {"timer", "", "timer", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        StagingRecords list; // never sized beyond record 0
        const AddedTag added = AddTagToList(list, TypeTables{}, u" Tank "_s, u"5"_s, QString::fromLatin1(c.type),
                                            u"Hex"_s, u"a\r\nb"_s);
        ASSERT_TRUE(added.status.ok) << added.status.error.toStdString();
        EXPECT_EQ(added.header, 1u);
        EXPECT_EQ(added.records, std::size_t(1 + c.after.size()));
        EXPECT_EQ(list.upperBound(), 1 + added.records) << "a blank spare stays last";
        EXPECT_EQ(list.TagData.size(), list.TagData2.size());
        const TagData2Record &u = list.TagData2[1];
        EXPECT_EQ(u.DataFormat, u"Decorated"_s);
        EXPECT_EQ(u.MemberName, u"Tank"_s);
        EXPECT_EQ(u.MemberDims, QString::fromLatin1(c.dims));
        EXPECT_EQ(u.MemberType, QString::fromLatin1(c.dataType));
        EXPECT_EQ(u.MemberRadix, u"Hex"_s);
        EXPECT_EQ(u.Value, u"5"_s);
        EXPECT_EQ(u.MemberDescription, u"a\nb"_s);
        EXPECT_EQ(shapeOf(list, 2, added.records - 1), c.after);
        // Only the second halves are written: the header's first half is
        // as blank as the others', and no record names a scope.
        for (std::size_t i = 1; i < list.TagData.size(); ++i) {
            EXPECT_TRUE(list.TagData[i].Name.isEmpty()) << i;
            EXPECT_TRUE(list.TagData2[i].Scope.isEmpty()) << i;
        }
        EXPECT_TRUE(list.TagData2.back().MemberName.isEmpty() && list.TagData2.back().Index.isEmpty());
    }
}

TEST(AddTagToList, TypesItCannotTakeAddNothing)
{
    for (const QString &type : {u"DINT[40000]"_s, u"DINT]3["_s}) {
        StagingRecords list;
        const AddedTag added = AddTagToList(list, TypeTables{}, u"T"_s, {}, type, {}, {});
        EXPECT_FALSE(added.status.ok) << type.toStdString();
        EXPECT_TRUE(added.status.error.contains(u"'T'"_s)) << added.status.error.toStdString();
        EXPECT_EQ(list.upperBound(), 0u);
    }
}

// A tag read into the list (its name in the first half) is found by name:
// the new block follows its records, and every later record moves up.
TEST(AddTagToList, ANameAlreadyInTheListTakesTheBlockAfterThatTagsRecords)
{
    StagingRecords list;
    for (const char *name : {"A", "", "", "B", ""}) {
        const std::size_t i = list.grow();
        list.TagData[i].Name = QString::fromLatin1(name);
        list.TagData2[i].MemberName = name[0] ? QString::fromLatin1(name) : u"member"_s;
    }
    list.grow(); // the spare
    const AddedTag again = AddTagToList(list, TypeTables{}, u"A"_s, {}, u"TIMER"_s, {}, {});
    ASSERT_TRUE(again.status.ok);
    EXPECT_EQ(again.header, 4u) << "after A and its two records";
    EXPECT_EQ(again.records, 6u);
    EXPECT_EQ(shapeOf(list, 5, 5), kTimer);
    EXPECT_EQ(list.TagData[10].Name, u"B"_s);
    EXPECT_EQ(list.upperBound(), 12u);

    // A name not in the list takes the spare.
    const AddedTag other = AddTagToList(list, TypeTables{}, u"C"_s, {}, u"DINT[2]"_s, {}, {});
    EXPECT_EQ(other.header, 12u);
    EXPECT_EQ(list.upperBound(), 15u);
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
    const AddedTag mix = AddTagToList(list, types, u"M"_s, {}, u"Mix3[2]"_s, {}, {});
    ASSERT_TRUE(mix.status.ok);
    EXPECT_EQ(shapeOf(list, 2, mix.records - 1),
              (QStringList{u"[0]/"_s, u"EnableIn/BOOL/1"_s, u"Speed/DINT/7"_s, u"[1]/"_s, u"EnableIn/BOOL/1"_s,
                           u"Speed/DINT/7"_s}))
        << "no record for the InOut parameter";
    const AddedTag motor = AddTagToList(list, types, u"U"_s, {}, u"Motor"_s, {}, {});
    ASSERT_TRUE(motor.status.ok);
    EXPECT_EQ(shapeOf(list, motor.header + 1, 1), (QStringList{u"Run/BOOL/"_s}));
}

} // namespace
} // namespace varnholt
