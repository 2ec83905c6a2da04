// The tag element reader and its Decorated data: records, fields, marks and
// letter-case rules, from small Tags sections.

#include "simulator/project/projectreader.h"
#include "simulator/state/simulator.h"
#include "tests/support/projectfixture.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using platform::xml::Document;

// Reads a Tags section given as XML text into staging with the scope.
StagingRecords readTags(const QString &xml, const QString &scope = kControllerScope, ReadStatus *status = nullptr)
{
    Document doc;
    // The ASSERT macros need a void function, so a text that does not parse is only recorded as a
    // failure here and the read goes on.
    const auto loaded = doc.loadBytes(xml.toUtf8());
    EXPECT_TRUE(loaded.ok) << loaded.error.toStdString();
    StagingRecords staging;
    const ReadStatus read = DoTags(staging, doc.documentElement(), scope);
    // A caller that passes status judges the outcome itself, which the tests of refused input
    // need. Without it a failed read fails the test here. The records are returned either way.
    if (status)
        *status = read;
    else
        EXPECT_TRUE(read) << read.error.toStdString();
    return staging;
}

TEST(TagReader, RecordsStartAtOneAndEndWithAnEmptySpare)
{
    const StagingRecords s = readTags(QStringLiteral(
        "<Tags Use='Context'><Tag Name='A' DataType='DINT'/><Tag Name='B' DataType='BOOL'/></Tags>"));
    // Two tags make four records: a blank one at index 0, A at 1, B at 2 and the blank spare at 3.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(s.TagData[0].Name.isEmpty());
    EXPECT_EQ(s.TagData[1].Name, u"A");
    EXPECT_EQ(s.TagData2[2].Scope, kControllerScope);
    EXPECT_TRUE(s.TagData[3].Name.isEmpty() && s.TagData2[3].Scope.isEmpty());

    // A program's tags read next follow on with their own scope.
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<Tags><Tag Name='C' DataType='INT'/></Tags>"));
    // The copy brings its spare at index 3 along. The second read fills that record instead of
    // adding after it, so C lands at 3 and the size goes from 4 to 5, not to 6.
    StagingRecords more = s;
    ASSERT_TRUE(DoTags(more, doc.documentElement(), QStringLiteral("MainProgram")));
    EXPECT_EQ(more.TagData[3].Name, u"C");
    EXPECT_EQ(more.TagData2[3].Scope, u"MainProgram");
    EXPECT_EQ(more.size(), 5u);
}

TEST(TagReader, TagAttributesAreExactOtherNamesAnyCase)
{
    // The element names are in mixed case and still found. The tag carries its type twice, as
    // datatype='DINT' and DataType='INT', to show which spelling counts.
    const StagingRecords s = readTags(QStringLiteral(
        "<Tags><tag Name='A' datatype='DINT' RADIX='Hex' DataType='INT' Usage='Input'>"
        "<DESCRIPTION><![CDATA[Two\nlines]]></DESCRIPTION>"
        "<data format='Decorated'><datavalue datatype='INT' RADIX='Hex' value='16#00FF' forcevalue='1'/></data>"
        "</tag></Tags>"));
    const TagDataRecord &t = s.TagData[1];
    EXPECT_EQ(t.DataType, u"INT");
    // RADIX='Hex' on the tag is not taken for Radix, so the field stays empty.
    EXPECT_TRUE(t.Radix.isEmpty());
    EXPECT_EQ(t.Usage, u"Input");
    // A description keeps its line break, unlike the operand comments, where it becomes a space.
    EXPECT_EQ(t.Description, u"Two\nlines");
    // Inside the data element the attributes match in any case: datatype, RADIX, value and
    // forcevalue all reach their fields.
    const TagData2Record &u = s.TagData2[1];
    EXPECT_EQ(u.DataFormat, u"Decorated");
    EXPECT_EQ(u.MemberType, u"INT");
    EXPECT_EQ(u.MemberRadix, u"Hex");
    EXPECT_EQ(u.Value, u"16#00FF");
    EXPECT_EQ(u.ForceValue, u"1");
}

TEST(TagReader, DataForms)
{
    // The last three fields are what the tag's own record must hold after the read. The format and
    // length come from the attributes of the Data element, the value from a CDATA section or a
    // DataValue. Plain text between the tags is no value, so 'Hello' without CDATA leaves it empty
    // while the length 5 is still kept.
    struct Case {
        const char *name;
        const char *data;
        const char *format, *length, *value;
    } cases[] = {
        {"no attributes", "<Data>01 00 00 00</Data>", "", "", ""},
        {"string", "<Data Format='String' Length='5'><![CDATA['Hello']]></Data>", "String", "5", "'Hello'"},
        {"plain text value", "<Data Format='String' Length='5'>'Hello'</Data>", "String", "5", ""},
        {"message", "<Data Format='Message'><MessageParameters MessageType='CIP'/></Data>", "Message", "", ""},
        {"attributes, no child", "<Data Format='L5K'/>", "L5K", "", ""},
        {"L5K then Decorated",
         "<Data Format='L5K'><![CDATA[12]]></Data><Data Format='Decorated'><DataValue DataType='DINT' Value='12'/></Data>",
         "Decorated", "", "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StagingRecords s =
            readTags(QStringLiteral("<Tags><Tag Name='T' DataType='DINT'>") + QLatin1String(c.data) + QStringLiteral("</Tag></Tags>"));
        // The blank record, T and the spare: none of these forms adds a member record.
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s.TagData2[1].DataFormat, QLatin1String(c.format));
        EXPECT_EQ(s.TagData2[1].DataLength, QLatin1String(c.length));
        EXPECT_EQ(s.TagData2[1].Value, QLatin1String(c.value));
    }
}

TEST(TagReader, CommentStoreWithMarks)
{
    const StagingRecords s = readTags(QStringLiteral(
        "<Tags><Tag Name='F' DataType='DINT'><Comments>"
        "<Comment Operand='.0'><![CDATA[Start]]></Comment>"
        "<Comment Operand='.3'><![CDATA[Stop\nand now]]></Comment>"
        "<Comment><![CDATA[again]]></Comment>"
        "</Comments><Comments/></Tag></Tags>"));
    // Each comment adds a mark, its operand, a separator and its text, with the line break in
    // "Stop\nand now" turned into a space. The third comment has no Operand and goes under .3, the
    // operand before it. Two marks without operand or text end the store, and the input has two
    // Comments elements, the second one empty.
    EXPECT_EQ(s.TagData2[1].Comments,
              u"`%`#.0%$Start`%`#.3%$Stop and now`%`#.3%$again`%`#.`%`#.");
    // The field holds the last operand read, the one the comment without an Operand was filed
    // under.
    EXPECT_EQ(s.TagData2[1].CommentOperand, u".3");
}

TEST(TagReader, StructureFormMembersAndMarks)
{
    // The members mix the harder cases: a hex value under a Decimal radix, a Description between
    // two members, an array, a structure T inside the structure S, and a last member whose element
    // name is in lower case. The dump compares the whole staging, so a change in the order of the
    // records or in their marks shows as well.
    const QString xml = QStringLiteral(
        "<Tags><Tag Name='M1' DataType='Motor'><Data Format='Decorated'><Structure DataType='Motor'>"
        "<DataValueMember Name='Speed' DataType='DINT' Radix='Decimal' Value='16#10'/>"
        "<Description><![CDATA[note]]></Description>"
        "<ArrayMember Name='Hist' DataType='INT' Dimensions='2' Radix='Decimal'>"
        "<Element Index='[0]' Value='1'/><Element Index='[1]' Value='2'/></ArrayMember>"
        "<StructureMember Name='S' DataType='Sub'>"
        "<DataValueMember Name='X' DataType='REAL' Radix='Float' Value='1.5'/>"
        "<StructureMember Name='T' DataType='Deep'><DataValueMember Name='Y' DataType='BOOL' Value='1'/></StructureMember>"
        "</StructureMember>"
        "<datavaluemember Name='Odd' DataType='DINT' Value='3'/>"
        "</Structure></Data></Tag></Tags>");
    testing::expectDump(testing::dumpStaging(readTags(xml, QStringLiteral("MainProgram"))),
                        QStringLiteral("structure_form.staging.txt"));
    // In controller scope the tag's own record has no mark.
    EXPECT_TRUE(readTags(xml).TagData[1].Depth.isEmpty());
}

TEST(TagReader, ArrayFormOfStructuresAndAtomics)
{
    // Buf has plain values as elements, Pts has structures. Two places are left incomplete on
    // purpose of the case: L declares two elements but lists only [0], and Pts[1] has a Value in
    // place of a Structure.
    const QString xml = QStringLiteral(
        "<Tags>"
        "<Tag Name='Buf' DataType='DINT' Dimensions='3'><Data Format='Decorated'>"
        "<Array DataType='DINT' Dimensions='3' Radix='Decimal'>"
        "<Element Index='[0]' Value='1'/><Element Index='[1]' Value='2'/><Element Index='[2]' Value='3'/>"
        "</Array></Data></Tag>"
        "<Tag Name='Pts' DataType='Point' Dimensions='2'><Data Format='Decorated'>"
        "<Array DataType='Point' Dimensions='2'>"
        "<Element Index='[0]'><Structure DataType='Point'>"
        "<DataValueMember Name='X' DataType='DINT' Value='5'/>"
        "<StructureMember Name='Tm' DataType='TIMER'><DataValueMember Name='PRE' DataType='DINT' Value='9'/></StructureMember>"
        "<ArrayMember Name='L' DataType='DINT' Dimensions='2'><Element Index='[0]' Value='7'/></ArrayMember>"
        "</Structure></Element>"
        "<Element Index='[1]' Value='{...}'/>"
        "</Array></Data></Tag>"
        "</Tags>");
    testing::expectDump(testing::dumpStaging(readTags(xml, QStringLiteral("MainProgram"))),
                        QStringLiteral("array_form.staging.txt"));
}

TEST(TagReader, DimensionsAreBoundedAndChecked)
{
    // Up to three dimensions, parted by spaces or commas, may have a product of at most 1000000:
    // "1000 1001" gives 1001000 and is refused. 4294967297 is 2^32 + 1, which would become 1 if it
    // were cut to 32 bits before the check.
    struct Case {
        const char *dims;
        bool fits;
    } cases[] = {
        {"", true},        {"0", true},          {"10", true},         {"2 3", true},       {"2,3,4", true},
        {"1000000", true}, {"1000001", false},   {"1000 1001", false}, {"1 2 3 4", false},  {"-1", false},
        {"abc", false},    {"99999999999", false}, {"4294967297", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dims);
        // Passing status keeps readTags from failing the test on the refused sizes. The second
        // read below overwrites it, so nothing of the first outcome is left in it.
        ReadStatus status;
        readTags(QStringLiteral("<Tags><Tag Name='A' DataType='DINT' Dimensions='%1'/></Tags>").arg(QLatin1String(c.dims)),
                 kControllerScope, &status);
        EXPECT_EQ(bool(status), c.fits) << status.error.toStdString();
        // The same bound for the dimensions of a Decorated array member.
        readTags(QStringLiteral("<Tags><Tag Name='M' DataType='U'><Data Format='Decorated'><Structure DataType='U'>"
                                "<ArrayMember Name='L' DataType='DINT' Dimensions='%1'/></Structure></Data></Tag></Tags>")
                     .arg(QLatin1String(c.dims)),
                 kControllerScope, &status);
        EXPECT_EQ(bool(status), c.fits);
    }
}

// The tag views rename and delete tags of these names in every scope, so a
// project may not bring one, in any letter case.
TEST(TagReader, ReservedNamesAreRefused)
{
    for (const char *name : {"OldTagDataZ23XW2QA5", "ZZZZZZZCutTagYT65T4R7G3WJ81", "AliasTemporaryX3A5B1R32WK7PL48",
                             "zzzzzzzcuttagyt65t4r7g3wj81"}) {
        SCOPED_TRACE(name);
        ReadStatus status;
        // The ordinary tag A comes first, so the refusal has to come from the second tag.
        readTags(QStringLiteral("<Tags><Tag Name='A' DataType='DINT'/><Tag Name='%1' DataType='DINT'/></Tags>")
                     .arg(QLatin1String(name)),
                 kControllerScope, &status);
        EXPECT_FALSE(status);
        // This search is case-sensitive, so the error must quote the name as the project spells
        // it, also for the lower-case one.
        EXPECT_TRUE(status.error.contains(QLatin1String(name))) << status.error.toStdString();
    }
    // OldTagData is only the beginning of a reserved name. The whole name has to match, so this
    // tag is read.
    ReadStatus status;
    readTags(QStringLiteral("<Tags><Tag Name='OldTagData' DataType='DINT'/></Tags>"), kControllerScope, &status);
    EXPECT_TRUE(status);
}

} // namespace
} // namespace varnholt
