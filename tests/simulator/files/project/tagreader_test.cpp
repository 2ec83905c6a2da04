// The tag element reader and its Decorated data: records, fields, marks and
// letter-case rules, from small Tags sections.

#include "platform/clock/busyanswer.h"
#include "simulator/files/project/opennotes.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/state/simulator.h"
#include "tests/support/fillfixture.h"
#include "tests/support/projectfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace varnholt {
namespace {

using platform::xml::Document;

// Reads a Tags section given as XML text into staging with the scope.
StagingRecords readTags(const QString &xml, const QString &scope = kControllerScope, ReadStatus *status = nullptr)
{
    Document doc;
    const auto loaded = doc.loadBytes(xml.toUtf8());
    EXPECT_TRUE(loaded.ok) << loaded.error.toStdString();
    StagingRecords staging;
    const ReadStatus read = DoTags(staging, doc.documentElement(), scope);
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
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(s.TagData[0].Name.isEmpty());
    EXPECT_EQ(s.TagData[1].Name, u"A");
    EXPECT_EQ(s.TagData2[2].Scope, kControllerScope);
    EXPECT_TRUE(s.TagData[3].Name.isEmpty() && s.TagData2[3].Scope.isEmpty());

    // A program's tags read next follow on with their own scope.
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<Tags><Tag Name='C' DataType='INT'/></Tags>"));
    StagingRecords more = s;
    ASSERT_TRUE(DoTags(more, doc.documentElement(), QStringLiteral("MainProgram")));
    EXPECT_EQ(more.TagData[3].Name, u"C");
    EXPECT_EQ(more.TagData2[3].Scope, u"MainProgram");
    EXPECT_EQ(more.size(), 5u);
}

// A project at the file size cap holds tens of thousands of records, most
// with the same types, radixes, values and member names: the records of a
// section hold each such text once, and a change of one record's text is
// its own.
TEST(TagReader, RecurringTextsAreHeldOnceAndChangedAlone)
{
    const QString timer = QStringLiteral(
        "<Tag Name='%1' TagType='Base' DataType='Pair'><Data Format='Decorated'><Structure DataType='Pair'>"
        "<DataValueMember Name='PRE' DataType='DINT' Radix='Decimal' Value='0'/>"
        "<DataValueMember Name='DN' DataType='BOOL' Value='0'/></Structure></Data></Tag>");
    StagingRecords s = readTags(QStringLiteral("<Tags>") + timer.arg(u"T1") + timer.arg(u"T2")
                                + QStringLiteral("</Tags>"));
    ASSERT_EQ(s.size(), 8u);
    const auto same = [](const QString &a, const QString &b) { return a == b && a.constData() == b.constData(); };
    EXPECT_TRUE(same(s.TagData[1].TagType, s.TagData[4].TagType));
    EXPECT_TRUE(same(s.TagData[1].DataType, s.TagData[4].DataType));
    EXPECT_TRUE(same(s.TagData2[1].DataFormat, s.TagData2[4].DataFormat));
    EXPECT_TRUE(same(s.TagData[2].Depth, s.TagData[6].Depth));
    for (const auto &[a, b] : {std::pair{2, 5}, std::pair{3, 6}}) {
        EXPECT_TRUE(same(s.TagData2[a].MemberName, s.TagData2[b].MemberName)) << a;
        EXPECT_TRUE(same(s.TagData2[a].MemberType, s.TagData2[b].MemberType)) << a;
        EXPECT_TRUE(same(s.TagData2[a].Value, s.TagData2[b].Value)) << a;
    }
    EXPECT_TRUE(same(s.TagData2[2].Value, s.TagData2[3].Value)) << "the same value of another member";
    EXPECT_FALSE(same(s.TagData[1].Name, s.TagData[4].Name));

    s.TagData2[5].Value = QStringLiteral("5000");
    s.TagData2[6].MemberName[0] = u'X';
    EXPECT_EQ(s.TagData2[2].Value, u"0");
    EXPECT_EQ(s.TagData2[3].MemberName, u"DN");
    EXPECT_EQ(s.TagData2[6].MemberName, u"XN");
}

// Every element of a section takes one record in its place; a Tag without
// a name keeps its scope and attributes, any other element takes an empty
// record, and neither has its data read. (The parser keeps no comments.)
TEST(TagReader, EveryElementTakesARecord)
{
    const StagingRecords s = readTags(QStringLiteral(
        "<Tags><Tag DataType='DINT' Radix='Hex'><Data Format='Decorated'>"
        "<Structure DataType='Pos'><DataValueMember Name='X' DataType='DINT' Value='1'/></Structure></Data></Tag>"
        "<Other><Description><![CDATA[x]]></Description></Other><Tag Name='A' DataType='DINT'/></Tags>"),
        QStringLiteral("MainProgram"));
    ASSERT_EQ(s.size(), 5u);
    EXPECT_TRUE(s.TagData[1].Name.isEmpty());
    EXPECT_EQ(s.TagData[1].DataType, u"DINT");
    EXPECT_EQ(s.TagData[1].Radix, u"Hex");
    EXPECT_EQ(s.TagData2[1].Scope, u"MainProgram");
    EXPECT_TRUE(s.TagData2[1].MemberName.isEmpty() && s.TagData[1].Depth.isEmpty());
    EXPECT_TRUE(s.TagData[2].Description.isEmpty() && s.TagData2[2].Scope.isEmpty());
    EXPECT_EQ(s.TagData[3].Name, u"A");
    EXPECT_TRUE(s.TagData[4].Name.isEmpty());

    // A section of another element alone still takes its record; one
    // without a child node takes none.
    EXPECT_EQ(readTags(QStringLiteral("<Tags><Other/></Tags>")).size(), 3u);
    EXPECT_EQ(readTags(QStringLiteral("<Tags Use='Context'></Tags>")).size(), 2u);
}

TEST(TagReader, TagAttributesAreExactOtherNamesAnyCase)
{
    const StagingRecords s = readTags(QStringLiteral(
        "<Tags><tag Name='A' datatype='DINT' RADIX='Hex' DataType='INT' Usage='Input'>"
        "<DESCRIPTION><![CDATA[Two\nlines]]></DESCRIPTION>"
        "<data format='Decorated'><datavalue datatype='INT' RADIX='Hex' value='16#00FF' forcevalue='1'/></data>"
        "</tag></Tags>"));
    const TagDataRecord &t = s.TagData[1];
    EXPECT_EQ(t.DataType, u"INT");
    EXPECT_TRUE(t.Radix.isEmpty());
    EXPECT_EQ(t.Usage, u"Input");
    EXPECT_EQ(t.Description, u"Two\nlines");
    const TagData2Record &u = s.TagData2[1];
    EXPECT_EQ(u.DataFormat, u"Decorated");
    EXPECT_EQ(u.MemberType, u"INT");
    EXPECT_EQ(u.MemberRadix, u"Hex");
    EXPECT_EQ(u.Value, u"16#00FF");
    EXPECT_EQ(u.ForceValue, u"1");
}

// A DINT whose data gives no value (plain data only, a form without one)
// holds its type's default, 0.
TEST(TagReader, DataForms)
{
    struct Case {
        const char *name;
        const char *type;
        const char *data;
        const char *format, *length, *value;
    } cases[] = {
        {"no attributes", "DINT", "<Data>01 00 00 00</Data>", "", "", "0"},
        {"string", "DINT", "<Data Format='String' Length='5'><![CDATA['Hello']]></Data>", "String", "5", "'Hello'"},
        {"string of a string type", "STRING", "<Data Format='String' Length='5'><![CDATA['Hello']]></Data>", "String",
         "5", "'Hello'"},
        {"plain text value", "DINT", "<Data Format='String' Length='5'>'Hello'</Data>", "String", "5", "0"},
        {"message", "DINT", "<Data Format='Message'><MessageParameters MessageType='CIP'/></Data>", "Message", "", "0"},
        {"attributes, no child", "DINT", "<Data Format='L5K'/>", "L5K", "", "0"},
        {"L5K then Decorated", "DINT",
         "<Data Format='L5K'><![CDATA[12]]></Data><Data Format='Decorated'><DataValue DataType='DINT' Value='12'/></Data>",
         "Decorated", "", "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StagingRecords s = readTags(QStringLiteral("<Tags><Tag Name='T' DataType='%1'>").arg(QLatin1String(c.type))
                                          + QLatin1String(c.data) + QStringLiteral("</Tag></Tags>"));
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
    EXPECT_EQ(s.TagData2[1].Comments,
              u"`%`#.0%$Start`%`#.3%$Stop and now`%`#.3%$again`%`#.`%`#.");
    EXPECT_EQ(s.TagData2[1].CommentOperand, u".3");
}

TEST(TagReader, StructureFormMembersAndMarks)
{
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

// The records between the tag's own and the spare, as dumped.
QStringList memberRecords(const QString &tagXml, const QString &scope = kControllerScope)
{
    QStringList lines = testing::dumpStaging(readTags(u"<Tags>"_qs + tagXml + u"</Tags>"_qs, scope));
    return lines.mid(2, lines.size() - 3);
}

// The decorated data reader mirrors the structured tag writer: members,
// member arrays and structures at every level, in the records the loaders
// read, whatever the letter case, XML comments and empty elements.
TEST(TagReader, DecoratedDataRecordsByLevel)
{
    struct Case {
        const char *name;
        const char *data; // inside <Data Format="Decorated">
        QStringList expected;
    };
    const Case cases[] = {
        {"the writer's members of each kind",
         "<Structure DataType='Motor'>\r\n"
         "<DataValueMember Name='Speed' DataType='DINT' Radix='Decimal' Value='5'/>\r\n"
         "<DataValueMember Name='On' DataType='BOOL' Value='1'/>\r\n"
         "<ArrayMember Name='Hist' DataType='INT' Dimensions='2' Radix='Decimal'>\r\n"
         "<Element Index='[0]' Value='1'/>\r\n<Element Index='[1]' Value='2'/>\r\n</ArrayMember>\r\n"
         "</Structure>",
         {u"2: Depth=UDTMember2 | MemberName=Speed | MemberType=DINT | MemberRadix=Decimal | Value=5"_qs,
          u"3: Depth=UDTMember2 | MemberName=On | MemberType=BOOL | Value=1"_qs,
          u"4: Depth=UDTMember2 | MemberName=Hist | MemberDims=2 | MemberType=INT | MemberRadix=Decimal | Value={...}"_qs,
          u"5: Depth=UDTMember3 | Index=[0] | Value=1"_qs, u"6: Depth=UDTMember3 | Index=[1] | Value=2"_qs}},
        {"an array member two levels down and a structure at level three",
         "<Structure DataType='Deep'><StructureMember Name='L' DataType='Line'>"
         "<ArrayMember Name='V' DataType='DINT' Dimensions='2'><Element Index='[1]' Value='7'/></ArrayMember>"
         "<StructureMember Name='A' DataType='Pos'><DataValueMember Name='X' DataType='DINT' Value='3'/>"
         "</StructureMember></StructureMember></Structure>",
         {u"2: Depth=UDTMember2 | MemberName=L | MemberType=Line | Value={...}"_qs,
          u"3: Depth=UDTMember3 | MemberName=V | MemberDims=2 | MemberType=DINT | Value={...}"_qs,
          u"4: Depth=UDTMember4 | Index=[1] | Value=7"_qs,
          u"5: Depth=UDTMember3 | MemberName=A | MemberType=Pos | Value={...}"_qs,
          u"6: Depth=UDTMember4 | MemberName=X | MemberType=DINT | Value=3"_qs}},
        {"a structured member array",
         "<Structure DataType='Box'><ArrayMember Name='P' DataType='Pos' Dimensions='2'>"
         "<Element Index='[0]'><Structure DataType='Pos'><DataValueMember Name='X' DataType='DINT' Value='4'/>"
         "</Structure></Element><Element Index='[1]'/></ArrayMember></Structure>",
         {u"2: Depth=UDTMember2 | MemberName=P | MemberDims=2 | MemberType=Pos | Value={...}"_qs,
          u"3: Depth=UDTMember3 | MemberType=Pos | Index=[0]"_qs,
          u"4: Depth=UDTMember4 | MemberName=X | MemberType=DINT | Value=4"_qs,
          u"5: Depth=UDTMember3 | Index=[1]"_qs}},
        {"XML comments, a description and lower-case names open no record",
         "<Structure DataType='Pos'><!-- note --><Description><![CDATA[x]]></Description>"
         "<datavaluemember name='X' datatype='DINT' value='9'/><Unknown/></Structure>",
         {u"2: Depth=UDTMember2 | MemberName=X | MemberType=DINT | Value=9"_qs}},
        {"a description among a member's members describes that member",
         "<Structure DataType='Line'><StructureMember Name='A' DataType='Pos'>"
         "<Description><![CDATA[the start]]></Description>"
         "<DataValueMember Name='X' DataType='DINT' Value='3'/></StructureMember>"
         "<ArrayMember Name='P' DataType='Pos' Dimensions='1'><Element Index='[0]'><Structure DataType='Pos'>"
         "<DESCRIPTION><![CDATA[first point]]></DESCRIPTION>"
         "<DataValueMember Name='X' DataType='DINT' Value='4'/></Structure></Element></ArrayMember></Structure>",
         {u"2: Depth=UDTMember2 | MemberName=A | MemberType=Pos | Value={...} | MemberDescription=the start"_qs,
          u"3: Depth=UDTMember3 | MemberName=X | MemberType=DINT | Value=3"_qs,
          u"4: Depth=UDTMember2 | MemberName=P | MemberDims=1 | MemberType=Pos | Value={...}"_qs,
          u"5: Depth=UDTMember3 | MemberType=Pos | Index=[0] | MemberDescription=first point"_qs,
          u"6: Depth=UDTMember4 | MemberName=X | MemberType=DINT | Value=4"_qs}},
        // Without its dimensions an array member was taken for one value
        // and its elements showed 0: its elements' indexes give them.
        {"an array member without dimensions",
         "<Structure DataType='Motor'><ArrayMember Name='Counts' DataType='DINT' Radix='Decimal'>"
         "<Element Index='[0]' Value='11'/><Element Index='[2]' Value='33'/></ArrayMember>"
         "<ArrayMember Name='Grid' DataType='INT'><Element Index='[0,1]' Value='1'/>"
         "<Element Index='[1, 2]' Value='2'/></ArrayMember>"
         "<ArrayMember Name='Odd' DataType='INT'><Element Index='[x]' Value='1'/></ArrayMember></Structure>",
         {u"2: Depth=UDTMember2 | MemberName=Counts | MemberDims=3 | MemberType=DINT | MemberRadix=Decimal | Value={...}"_qs,
          u"3: Depth=UDTMember3 | Index=[0] | Value=11"_qs, u"4: Depth=UDTMember3 | Index=[2] | Value=33"_qs,
          u"5: Depth=UDTMember2 | MemberName=Grid | MemberDims=2,3 | MemberType=INT | Value={...}"_qs,
          u"6: Depth=UDTMember3 | Index=[0,1] | Value=1"_qs, u"7: Depth=UDTMember3 | Index=[1, 2] | Value=2"_qs,
          u"8: Depth=UDTMember2 | MemberName=Odd | MemberType=INT | Value={...}"_qs,
          u"9: Depth=UDTMember3 | Index=[x] | Value=1"_qs}},
        {"an empty element of an array of structures",
         "<Array DataType='Pos' Dimensions='2'><Element Index='[0]'/>"
         "<Element Index='[1]'><Structure DataType='Pos'><DataValueMember Name='X' DataType='DINT' Value='2'/>"
         "<ArrayMember Name='V' DataType='INT' Dimensions='1'><Element Index='[0]' Value='6'/></ArrayMember>"
         "</Structure></Element></Array>",
         {u"2: Depth=UDTMember2 | Index=[0]"_qs, u"3: Depth=UDTMember2 | Index=[1]"_qs,
          u"4: Depth=UDTMember3 | MemberName=X | MemberType=DINT | Value=2"_qs,
          u"5: Depth=UDTMember3 | MemberName=V | MemberDims=1 | MemberType=INT"_qs,
          u"6: Depth=UDTMember4 | Index=[0] | Value=6"_qs}},
        // Read from the file's bytes, a name with a letter beyond ASCII is
        // still judged as its text: the long s folds onto s, the dotless i
        // upper-cases to I, and a name longer than a kind's opens nothing.
        {"names with letters beyond ASCII",
         "<\u017Ftructure DataType='Pos'><DataValueMember Name='X' DataType='DINT' Rad\u0131x='Hex' Value='9'/>"
         "<DataValueMember\u017F Name='Y' DataType='DINT' Value='1'/></\u017Ftructure>",
         {u"2: Depth=UDTMember2 | MemberName=X | MemberType=DINT | MemberRadix=Hex | Value=9"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memberRecords(u"<Tag Name='T' DataType='X'><Data Format='Decorated'>"_qs + QString::fromUtf8(c.data) +
                                u"</Data></Tag>"_qs)
                      .join(u'\n')
                      .toStdString(),
                  c.expected.join(u'\n').toStdString());
    }
}

TEST(TagReader, ForceDataFillsTheRecordsOfTheDataByPath)
{
    const QStringList records = memberRecords(
        u"<Tag Name='T' DataType='Pos' Dimensions='2'>"
        "<Data Format='Decorated'><Array DataType='Pos' Dimensions='2'>"
        "<Element Index='[0]'><Structure DataType='Pos'><DataValueMember Name='X' DataType='DINT' Value='1'/></Structure></Element>"
        "<Element Index='[1]'><Structure DataType='Pos'><DataValueMember Name='X' DataType='DINT' Value='2'/></Structure></Element>"
        "</Array></Data>"
        "<ForceData Format='Decorated'><Array DataType='Pos' Dimensions='2'>"
        "<Element Index='[ 1 ]'><Structure DataType='Pos'><DataValueMember Name='x' DataType='DINT' ForceValue='5'/>"
        "<DataValueMember Name='Gone' DataType='DINT' ForceValue='8'/></Structure></Element>"
        "</Array></ForceData></Tag>"_qs);
    EXPECT_EQ(records.join(u'\n').toStdString(),
              QStringList({u"2: Depth=UDTMember2 | Index=[0]"_qs,
                           u"3: Depth=UDTMember3 | MemberName=X | MemberType=DINT | Value=1"_qs,
                           u"4: Depth=UDTMember2 | Index=[1]"_qs,
                           u"5: Depth=UDTMember3 | MemberName=X | MemberType=DINT | Value=2 | ForceValue=5"_qs})
                  .join(u'\n')
                  .toStdString());
}

TEST(TagReader, CommentsAreKeptAsPairsAndDescribeTheirRecords)
{
    const StagingRecords s = readTags(
        u"<Tags><Tag Name='T' DataType='Pos' Dimensions='2 2'><Comments>"
        "<Comment Operand='[1, 0]'><![CDATA[marks `%`# and %$ are text]]></Comment>"
        "<Comment Operand='[0,1].X'><![CDATA[member]]></Comment></Comments>"
        "<Data Format='Decorated'><Array DataType='Pos' Dimensions='2,2'>"
        "<Element Index='[0,1]'><Structure DataType='Pos'><DataValueMember Name='X' DataType='DINT' Value='1'/></Structure></Element>"
        "<Element Index='[1,0]'/></Array></Data></Tag></Tags>"_qs);
    using Pairs = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(s.TagData2[1].CommentPairs,
              Pairs({{u"[1, 0]"_qs, u"marks `%`# and %$ are text"_qs}, {u"[0,1].X"_qs, u"member"_qs}}));
    EXPECT_EQ(s.TagData2[3].MemberDescription, u"member");
    EXPECT_EQ(s.TagData2[4].Index, u"[1,0]");
    EXPECT_EQ(s.TagData2[4].MemberDescription, u"marks `%`# and %$ are text");
}

// The elements of an array that the file gives nothing for are one element
// run on the tag's record, not a record each (a DINT[100000] without data
// made 100,000 records, each kept for as long as the project was open),
// and are read in their place: after the elements the file gives, a TIMER
// array's elements after the last one given whole with their members.
const QString kArraysMostlyWithoutData = QStringLiteral(
    "<Tags><Tag Name='Log' DataType='DINT' Dimensions='100000'/>"
    "<Tag Name='Few' DataType='DINT' Dimensions='3'><Data Format='Decorated'><Array DataType='DINT' "
    "Dimensions='3'><Element Index='[1]' Value='7'/></Array></Data></Tag>"
    "<Tag Name='Tmrs' DataType='TIMER' Dimensions='3'><Data Format='Decorated'><Array DataType='TIMER' "
    "Dimensions='3'><Element Index='[0]'><Structure DataType='TIMER'><DataValueMember Name='PRE' "
    "DataType='DINT' Radix='Decimal' Value='5'/></Structure></Element></Array></Data></Tag>"
    "<Tag Name='After' DataType='INT'/></Tags>");

TEST(TagReader, ElementsTheFileGivesNothingForAreOneRunReadInTheirPlace)
{
    const StagingRecords s = readTags(kArraysMostlyWithoutData);
    EXPECT_LT(s.size(), 20u);
    std::size_t records = 0;
    QString tag;
    QStringList few, timers, logEnd;
    s.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        ++records;
        if (!t.Name.isEmpty())
            tag = t.Name;
        else if (tag == u"Few")
            few << u.Index + u'=' + u.Value;
        else if (tag == u"Tmrs" && (!u.Index.isEmpty() || u.MemberName == u"PRE"))
            timers << u.Index + u.MemberName + u'=' + u.Value;
        else if (tag == u"Log" && !u.Index.isEmpty())
            logEnd = QStringList{u.Index + u'|' + t.Depth};
        return true;
    });
    // Record 0, each tag's, its elements (a TIMER's with five members each), the spare.
    EXPECT_EQ(records, 1u + (1 + 100'000) + (1 + 3) + (1 + 3 * 6) + 1 + 1);
    EXPECT_EQ(few, (QStringList{"[1]=7", "[0]=", "[2]="}));
    EXPECT_EQ(timers, (QStringList{"[0]=", "PRE=5", "[1]=", "PRE=0", "[2]=", "PRE=0"}));
    EXPECT_EQ(logEnd, QStringList{"[99999]|UDTMember2"});
}

// The tag database a fill makes of element runs is the one it makes of
// their records: every element's row and bit rows, a TIMER's members.
TEST(TagReader, ElementRunsFillTheTagDatabaseAsTheirRecordsWould)
{
    testing::FillFixture runs;
    runs.staging = readTags(kArraysMostlyWithoutData);
    ASSERT_TRUE(runs.staging.hasRuns());
    testing::FillFixture records;
    records.staging = runs.staging;
    records.staging.expand();
    ASSERT_FALSE(records.staging.hasRuns());
    for (testing::FillFixture *f : {&runs, &records}) {
        const FillReport report = FillTables(f->ctx);
        ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    }
    const QStringList expected = records.dumpAll();
    EXPECT_EQ(records.column(1, QStringLiteral("Log[99999]"), QStringLiteral("Name1")), QStringList{u"Log Log[99999]"_qs});
    EXPECT_EQ(records.count(2, QStringLiteral("PrevC0 = 'Few'")), 3 * 32);
    EXPECT_FALSE(expected.filter(QStringLiteral("Tmrs[2].PRE")).isEmpty());
    EXPECT_TRUE(runs.dumpAll() == expected);
}

// A saved project gives every element of its arrays with its value: the
// records of such an array are its element run as well, a value kept for
// each (a DINT[6000] with data made 6,000 records of about 440 bytes, a
// TIMER[500] 3,000). A tag whose element records hold anything more (a
// comment, a force, a member in a radix of its own) keeps its records.
QString savedArrays()
{
    QString x = QStringLiteral("<Tags><Tag Name='Log' DataType='DINT' Dimensions='6000' Radix='Decimal'>"
                               "<Data Format='Decorated'><Array DataType='DINT' Dimensions='6000' Radix='Decimal'>");
    for (int e = 0; e < 6000; ++e)
        x += QStringLiteral("<Element Index='[%1]' Value='%2'/>").arg(e).arg(e % 7 ? 0 : e);
    x += QStringLiteral("</Array></Data></Tag><Tag Name='Grid' DataType='INT' Dimensions='2 3'><Data Format='Decorated'>"
                        "<Array DataType='INT' Dimensions='2,3'>");
    for (int e = 0; e < 6; ++e)
        x += QStringLiteral("<Element Index='[%1,%2]' Value='%3'/>").arg(e / 3).arg(e % 3).arg(-e);
    x += QStringLiteral("</Array></Data></Tag><Tag Name='Delays' DataType='TIMER' Dimensions='500'><Data "
                        "Format='Decorated'><Array DataType='TIMER' Dimensions='500'>");
    for (int e = 0; e < 500; ++e)
        x += QStringLiteral("<Element Index='[%1]'><Structure DataType='TIMER'>"
                            "<DataValueMember Name='PRE' DataType='DINT' Radix='Decimal' Value='%2'/>"
                            "<DataValueMember Name='ACC' DataType='DINT' Radix='Decimal' Value='0'/>"
                            "<DataValueMember Name='EN' DataType='BOOL' Radix='Decimal' Value='0'/>"
                            "<DataValueMember Name='TT' DataType='BOOL' Radix='Decimal' Value='0'/>"
                            "<DataValueMember Name='DN' DataType='BOOL' Radix='Decimal' Value='%3'/>"
                            "</Structure></Element>")
                 .arg(e)
                 .arg(100 + e)
                 .arg(e % 2);
    // Kept as records: a comment on an element, a forced element, a member
    // in a radix of its own.
    x += QStringLiteral("</Array></Data></Tag>"
                        "<Tag Name='Noted' DataType='DINT' Dimensions='2'><Comments><Comment Operand='[1]'>"
                        "<![CDATA[second]]></Comment></Comments><Data Format='Decorated'><Array DataType='DINT' "
                        "Dimensions='2'><Element Index='[0]' Value='1'/><Element Index='[1]' Value='2'/></Array></Data></Tag>"
                        "<Tag Name='Forced' DataType='SINT' Dimensions='2'><Data Format='Decorated'><Array DataType='SINT' "
                        "Dimensions='2'><Element Index='[0]' Value='1' ForceValue='1'/><Element Index='[1]' Value='2'/>"
                        "</Array></Data></Tag>"
                        "<Tag Name='Mixed' DataType='COUNTER' Dimensions='2'><Data Format='Decorated'><Array "
                        "DataType='COUNTER' Dimensions='2'><Element Index='[0]'><Structure DataType='COUNTER'>"
                        "<DataValueMember Name='PRE' DataType='DINT' Radix='Hex' Value='16#0010'/></Structure></Element>"
                        "<Element Index='[1]'><Structure DataType='COUNTER'><DataValueMember Name='PRE' DataType='DINT' "
                        "Radix='Decimal' Value='3'/></Structure></Element></Array></Data></Tag>"
                        "<Tag Name='After' DataType='INT'/></Tags>");
    return x;
}

TEST(TagReader, ArraysGivenWithTheirDataAreElementRunsOfTheirValues)
{
    const StagingRecords s = readTags(savedArrays());
    // Record 0, Log, Grid, Delays, Noted and its 2, Forced and its 2,
    // Mixed and its 2 elements of 7 members, After, the spare.
    EXPECT_EQ(s.size(), 1u + 3 + 3 + 3 + 17 + 1 + 1);
    EXPECT_TRUE(s.TagData[1].Run && s.TagData[2].Run && s.TagData[3].Run);
    QString tag;
    QStringList grid, delays, log;
    std::size_t records = 0;
    s.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        ++records;
        if (!t.Name.isEmpty())
            tag = t.Name;
        else if (tag == u"Grid")
            grid << u.Index + u'=' + u.Value;
        else if (tag == u"Delays" && delays.size() < 12)
            delays << u.Index + u.MemberName + u'=' + u.Value + u'/' + u.MemberRadix + u'/' + t.Depth;
        else if (tag == u"Log" && (u.Index == u"[0]" || u.Index == u"[7]" || u.Index == u"[5999]"))
            log << u.Index + u'=' + u.Value;
        return true;
    });
    EXPECT_EQ(records, 1u + (1 + 6000) + (1 + 6) + (1 + 500 * 6) + 3 + 3 + 17 + 1 + 1);
    EXPECT_EQ(log, (QStringList{"[0]=0", "[7]=7", "[5999]=5999"}));
    EXPECT_EQ(grid, (QStringList{"[0,0]=0", "[0,1]=-1", "[0,2]=-2", "[1,0]=-3", "[1,1]=-4", "[1,2]=-5"}));
    EXPECT_EQ(delays.mid(0, 7), (QStringList{"[0]=//UDTMember2", "PRE=100/Decimal/UDTMember3", "ACC=0/Decimal/UDTMember3",
                                             "EN=0/Decimal/UDTMember3", "TT=0/Decimal/UDTMember3",
                                             "DN=0/Decimal/UDTMember3", "[1]=//UDTMember2"}));
    EXPECT_EQ(delays.mid(7, 5).last(), "DN=1/Decimal/UDTMember3");
    EXPECT_EQ(s.TagData2[6].MemberDescription, u"second");
}

// A read that only compares what it reads (a save's read-back) takes each
// Tag out of its document once the tag's records are made, so the records
// of a large section take the room its elements leave; the records are the
// ones the open's read makes, which leaves the section whole.
TEST(TagReader, AReadThatOnlyComparesGivesBackEachTagOnceRead)
{
    std::vector<QStringList> values; // the records' paths and values, of each read
    for (const bool comparesOnly : {false, true}) {
        SCOPED_TRACE(comparesOnly ? "the read-back's read" : "the open's read");
        Document doc;
        ASSERT_TRUE(doc.loadBytes(savedArrays().toUtf8()).ok);
        const platform::xml::Node section = doc.documentElement();
        const std::size_t tags = section.elements(u"Tag"_qs).size();
        ASSERT_GT(tags, 1u);
        OpenNotes open(&doc), compared{OpenNotes::ComparesOnly{}};
        StagingRecords s;
        ASSERT_TRUE(DoTags(s, section, kControllerScope, comparesOnly ? &compared : &open));
        EXPECT_EQ(section.elements(u"Tag"_qs).size(), comparesOnly ? 0u : tags);
        QStringList read;
        s.visit([&](const TagDataRecord &t, const TagData2Record &u) {
            read << t.Name + u'|' + u.Index + u.MemberName + u'=' + u.Value;
            return true;
        });
        EXPECT_EQ(std::count_if(read.cbegin(), read.cend(), [](const QString &r) { return !r.startsWith(u'|'); }),
                  qsizetype(tags));
        values.push_back(read);
    }
    EXPECT_EQ(values.front(), values.back());
}

// A section read in parts, each on a thread of its own, as a save's
// read-back reads a large one: the parts' records, joined in file order
// after the records already there, are the records of a read in one run,
// whatever the parts and wherever they divide the tags.
QString mixedTags(int sets)
{
    QString x = QStringLiteral("<Tags>");
    for (int i = 0; i < sets; ++i) {
        const QString n = QString::number(i);
        x += QStringLiteral("<Tag Name='Run%1' TagType='Base' DataType='BOOL' Radix='Decimal'><Description>"
                            "<![CDATA[motor %1]]></Description><Data Format='Decorated'><DataValue DataType='BOOL' "
                            "Radix='Decimal' Value='%2'/></Data></Tag>"
                            "<Tag Name='Level%1' DataType='dint' Radix='hex' Constant='false' PLC2Mapping='1'>"
                            "<Data Format='Decorated'><DataValue DataType='DINT' Radix='Hex' Value='16#00%1'/></Data></Tag>"
                            "<Tag Name='Speed%1' DataType='REAL'><Data Format='Decorated'><DataValue DataType='REAL' "
                            "Radix='Float' Value='%1.5'/></Data></Tag>"
                            "<Tag Name='Timer%1' DataType='TIMER'><Comments><Comment Operand='.PRE'><![CDATA[preset]]>"
                            "</Comment></Comments><Data Format='Decorated'><Structure DataType='TIMER'>"
                            "<DataValueMember Name='PRE' DataType='DINT' Radix='Decimal' Value='%1000'/>"
                            "<DataValueMember Name='DN' DataType='BOOL' Value='1'/></Structure></Data></Tag>"
                            "<Tag Name='Empty%1' DataType='INT' Dimensions='40'/>"
                            "<Tag Name='Pair%1' DataType='SINT' Dimensions='2'><Data Format='Decorated'><Array "
                            "DataType='SINT' Dimensions='2'><Element Index='[0]' Value='%1' ForceValue='1'/><Element "
                            "Index='[1]' Value='2'/></Array></Data></Tag>"
                            "<Tag Name='Alias%1' TagType='Alias' AliasFor='Level%1' Radix='Hex'/>"
                            "<Note>not a tag</Note><Tag DataType='DINT'/>")
                 .arg(n, QString::number(i % 2));
    }
    return x + QStringLiteral("</Tags>");
}

// Every record as it stands (its element run apart) and then every record
// it stands for, with all of its fields.
QStringList dumpAllOf(const StagingRecords &s)
{
    QStringList lines;
    for (std::size_t r = 0; r < s.size(); ++r) {
        const TagDataRecord &t = s.TagData[r];
        const TagData2Record &u = s.TagData2[r];
        QStringList pairs;
        for (const auto &[operand, text] : u.CommentPairs)
            pairs << operand + u'=' + text;
        lines << QStringLiteral("%1: %2 run=%3 IO=%4 Kept=%5 Plain=%6 Pairs=%7")
                     .arg(r)
                     .arg(t.Name)
                     .arg(t.Run ? t.Run.get()->records() : 0)
                     .arg(t.IO.get(), t.KeptAttributes.get(), u.PlainData.get(), pairs.join(u','));
    }
    return lines + testing::dumpStaging(s);
}

TEST(TagReader, AReadInPartsMakesTheRecordsOfAReadInOneRun)
{
    // Records of another section before the read, and a section of a
    // large array with its data.
    for (const QString &section : {mixedTags(7), savedArrays()}) {
        for (const bool comparesOnly : {false, true}) {
            SCOPED_TRACE(comparesOnly ? "notes of a read that compares" : "no notes");
            std::vector<QStringList> reads;
            for (const int parts : {1, 2, 3, 5, 64}) {
                SCOPED_TRACE(parts);
                Document before, doc;
                ASSERT_TRUE(before.loadBytes("<Tags><Tag Name='Earlier' DataType='DINT'/></Tags>"));
                ASSERT_TRUE(doc.loadBytes(section.toUtf8()));
                StagingRecords s;
                OpenNotes notes{OpenNotes::ComparesOnly{}};
                OpenNotes *heard = comparesOnly ? &notes : nullptr;
                ASSERT_TRUE(DoTags(s, before.documentElement(), QStringLiteral("MainProgram"), heard));
                const ReadStatus read = DoTagsInParts(s, doc.documentElement(), kControllerScope, heard, parts);
                ASSERT_TRUE(read) << read.error.toStdString();
                reads.push_back(dumpAllOf(s));
            }
            ASSERT_GT(reads.front().size(), 20);
            for (std::size_t i = 1; i < reads.size(); ++i)
                EXPECT_EQ(reads[i], reads.front()) << i;
        }
    }
}

// A section read in pieces as a save writes it: the pieces' records,
// joined in file order, are the records of a read of the whole section in
// one run, however its tags fall into pieces; a piece that is no run of
// whole Tag elements, or holds a tag a read in one run would note by its
// place, makes no records and says so, for the whole section to be read.
TEST(TagReader, AReadInPiecesMakesTheRecordsOfAReadInOneRun)
{
    const QByteArray section = mixedTags(7).toUtf8();
    Document whole;
    ASSERT_TRUE(whole.loadBytes(section));
    StagingRecords once;
    OpenNotes notes{OpenNotes::ComparesOnly{}};
    ASSERT_TRUE(DoTagsInParts(once, whole.documentElement(), kControllerScope, &notes, 1));
    const QStringList expected = dumpAllOf(once);
    ASSERT_GT(expected.size(), 20);
    // The bytes between the section's start and end tags, cut before every
    // child element.
    const QByteArray inner = section.mid(6, section.size() - 6 - 7);
    std::vector<qsizetype> starts;
    for (qsizetype at = inner.indexOf('<'); at >= 0; at = inner.indexOf('<', at + 1))
        if (inner.mid(at, 5) == "<Tag " || inner.mid(at, 5) == "<Note")
            starts.push_back(at);
    const auto readInPieces = [&](const std::vector<qsizetype> &cuts, bool &fault) {
        TagsReadInPieces pieces(kControllerScope);
        qsizetype from = 0;
        for (std::size_t i = 0; i <= cuts.size(); ++i) {
            const qsizetype to = i < cuts.size() ? cuts[i] : inner.size();
            pieces.add([bytes = inner.mid(from, to - from)]() -> std::optional<QByteArray> { return bytes; });
            from = to;
        }
        StagingRecords s;
        const ReadStatus read = pieces.finish(s, fault);
        return read ? dumpAllOf(s) : QStringList{read.error};
    };
    struct Case {
        const char *what;
        std::vector<qsizetype> cuts;
    } cases[] = {
        {"one piece", {}},
        {"two pieces", {starts[starts.size() / 2]}},
        {"a piece of every element", {starts.begin() + 1, starts.end()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bool fault = true;
        EXPECT_EQ(readInPieces(c.cuts, fault), expected);
        EXPECT_FALSE(fault);
    }
    bool fault = false;
    EXPECT_EQ(readInPieces({starts[3] + 4}, fault).size(), 1) << "a piece cut inside a tag";
    EXPECT_TRUE(fault);
    // A tag whose data names no type is noted by its place.
    TagsReadInPieces heard(kControllerScope);
    heard.add([]() -> std::optional<QByteArray> {
        return QByteArray("<Tag Name='N'><Data Format='Decorated'><DataValue Value='1'/></Data></Tag>");
    });
    StagingRecords s;
    fault = false;
    EXPECT_FALSE(heard.finish(s, fault));
    EXPECT_TRUE(fault);
}

// The part read on the window thread answers the window system as a read
// in one run does, so a save's read-back of a large section keeps the
// window answering.
TEST(TagReader, AReadInPartsAnswersTheWindowAsItGoes)
{
    Document doc;
    ASSERT_TRUE(doc.loadBytes(mixedTags(40).toUtf8()));
    int answers = 0;
    const platform::BusyAnswer busy([&] { ++answers; }, 0);
    StagingRecords s;
    OpenNotes notes{OpenNotes::ComparesOnly{}};
    ASSERT_TRUE(DoTagsInParts(s, doc.documentElement(), kControllerScope, &notes, 3));
    EXPECT_GT(answers, 0);
}

// The refusal of a section read in parts is the one of its first tag
// refused in file order, with the bounds counted over the tags before it
// in every part, as a read in one run refuses it.
TEST(TagReader, AReadInPartsRefusesTheFirstTagARunRefuses)
{
    const QString big = QStringLiteral("DINT' Dimensions='262145"); // past the bound alone
    const QString quarter = QStringLiteral("DINT' Dimensions='65536"); // a quarter of the bound
    struct Case {
        const char *what;
        std::vector<std::pair<QString, QString>> tags; // name and type
        const char *refused;
    } cases[] = {
        {"the parts pass the bound together",
         {{"Q0", quarter}, {"Q1", quarter}, {"Q2", quarter}, {"Q3", quarter}, {"Q4", quarter}, {"Q5", quarter}},
         "'Q4'"},
        {"a reserved name before a tag past the bound",
         {{"A", "DINT"}, {"OldTagDataZ23XW2QA5", "DINT"}, {"B", "DINT"}, {"C", "DINT"}, {"Big", big}, {"D", "DINT"}},
         "OldTagDataZ23XW2QA5"},
        {"a tag past the bound before a reserved name",
         {{"A", "DINT"}, {"Big", big}, {"B", "DINT"}, {"C", "DINT"}, {"OldTagDataZ23XW2QA5", "DINT"}, {"D", "DINT"}},
         "'Big'"},
        {"a dimension of 0 in the middle part",
         {{"A", "DINT"}, {"B", "DINT"}, {"C", "DINT' Dimensions='0"}, {"D", "DINT"}, {"E", "DINT"}, {"F", quarter}},
         "C"},
        {"a name too long in the last part",
         {{"A", quarter}, {"B", quarter}, {"C", quarter}, {"D", "DINT"}, {"E", "DINT"}, {QString(41, u'L'), "DINT"}},
         "LLLL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString xml = QStringLiteral("<Tags>");
        for (const auto &[name, type] : c.tags)
            xml += QStringLiteral("<Tag Name='%1' DataType='%2'/>").arg(name, type);
        xml += QStringLiteral("</Tags>");
        QStringList errors;
        for (const int parts : {1, 3}) {
            Document doc;
            ASSERT_TRUE(doc.loadBytes(xml.toUtf8()));
            StagingRecords s;
            OpenNotes notes{OpenNotes::ComparesOnly{}};
            const ReadStatus read = DoTagsInParts(s, doc.documentElement(), kControllerScope, &notes, parts);
            EXPECT_FALSE(read) << parts;
            errors << read.error;
        }
        EXPECT_TRUE(errors.front().contains(QLatin1String(c.refused))) << errors.front().toStdString();
        EXPECT_EQ(errors.back(), errors.front());
    }
}

// The tag database of a saved project is the one its records made.
TEST(TagReader, ValuedElementRunsFillTheTagDatabaseAsTheirRecordsWould)
{
    testing::FillFixture runs;
    runs.staging = readTags(savedArrays());
    testing::FillFixture records;
    records.staging = runs.staging;
    records.staging.expand();
    for (testing::FillFixture *f : {&runs, &records}) {
        const FillReport report = FillTables(f->ctx);
        ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    }
    const QStringList expected = records.dumpAll();
    EXPECT_EQ(records.column(1, QStringLiteral("Log[7]"), QStringLiteral("Value1")), QStringList{u"7"_qs});
    EXPECT_EQ(records.column(2, QStringLiteral("Delays[3].PRE"), QStringLiteral("Value2")), QStringList{u"103"_qs});
    EXPECT_TRUE(runs.dumpAll() == expected);
}

// An element of an integer array shows the array's radix, the one the tag
// views give the elements of such a tag made there. The elements of a Hex
// SINT[2] once showed Decimal.
TEST(TagReader, ElementsOfANumberArrayShowTheArraysRadix)
{
    testing::FillFixture f;
    f.staging = readTags(QStringLiteral(
        "<Tags>"
        "<Tag Name='Bytes' DataType='SINT' Dimensions='2' Radix='Hex'><Data Format='Decorated'>"
        "<Array DataType='SINT' Dimensions='2' Radix='Hex'><Element Index='[0]' Value='16#03'/>"
        "<Element Index='[1]' Value='16#80'/></Array></Data></Tag>"
        "<Tag Name='Words' DataType='INT' Dimensions='1' Radix='Binary'><Data Format='Decorated'>"
        "<Array DataType='INT' Dimensions='1' Radix='Binary'><Element Index='[0]' Value='2#0101'/></Array>"
        "</Data></Tag>"
        "<Tag Name='Plain' DataType='DINT' Dimensions='1'><Data Format='Decorated'>"
        "<Array DataType='DINT' Dimensions='1'><Element Index='[0]' Value='4'/></Array></Data></Tag>"
        "<Tag Name='Delays' DataType='TIMER' Dimensions='1'><Data Format='Decorated'><Array DataType='TIMER' "
        "Dimensions='1'><Element Index='[0]'><Structure DataType='TIMER'>"
        "<DataValueMember Name='PRE' DataType='DINT' Radix='Decimal' Value='5'/></Structure></Element>"
        "</Array></Data></Tag>"
        "</Tags>"));
    const FillReport report = FillTables(f.ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    const struct {
        const char *path, *style, *value;
    } cases[] = {
        {"Bytes[0]", "Hex", "16#03"},
        {"Bytes[1]", "Hex", "16#80"},
        {"Words[0]", "Binary", nullptr},
        {"Plain[0]", "Decimal", "4"},
        {"Delays[0]", "Decimal", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(f.column(1, QLatin1String(c.path), QStringLiteral("Style1")), QStringList{QLatin1String(c.style)});
        if (c.value)
            EXPECT_EQ(f.column(1, QLatin1String(c.path), QStringLiteral("Value1")), QStringList{QLatin1String(c.value)});
    }
}

// Each element's bit rows show that element's own value, whichever of the
// elements the file gives and in whatever order: the bits once followed the
// order of the records, so Few[0].0 ... showed the bits of Few[1] = 7.
TEST(TagReader, ElementBitsFollowEachElementsOwnValue)
{
    // An element the file gives nothing for is 0, its bits all 0 (its row
    // once showed no value, as a structure's does).
    const struct {
        const char *name, *type, *dims;
        const char *elements; // the file's Element rows, in its order
        std::vector<std::pair<const char *, const char *>> values; // every element
    } cases[] = {
        {"Few", "DINT", "3", "<Element Index='[1]' Value='7'/>", {{"[0]", "0"}, {"[1]", "7"}, {"[2]", "0"}}},
        {"Back", "DINT", "3", "<Element Index='[2]' Value='5'/><Element Index='[0]' Value='-1'/>",
         {{"[0]", "-1"}, {"[1]", "0"}, {"[2]", "5"}}},
        {"Bytes", "SINT", "4", "<Element Index='[3]' Value='-128'/><Element Index='[1]' Value='3'/>",
         {{"[0]", "0"}, {"[1]", "3"}, {"[2]", "0"}, {"[3]", "-128"}}},
        {"Grid", "INT", "2,2", "<Element Index='[1,1]' Value='-2'/><Element Index='[0,0]' Value='9'/>",
         {{"[0,0]", "9"}, {"[0,1]", "0"}, {"[1,0]", "0"}, {"[1,1]", "-2"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name), type = QString::fromLatin1(c.type);
        const QString dims = QString::fromLatin1(c.dims);
        testing::FillFixture f;
        f.staging = readTags(QStringLiteral("<Tags><Tag Name='%1' DataType='%2' Dimensions='%3'><Data "
                                            "Format='Decorated'><Array DataType='%2' Dimensions='%5'>%4</Array>"
                                            "</Data></Tag><Tag Name='After' DataType='INT'/></Tags>")
                                 .arg(name, type, QString(dims).replace(u',', u' '), QString::fromLatin1(c.elements), dims));
        const FillReport report = FillTables(f.ctx);
        ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
        const int bits = type == u"SINT" ? 8 : type == u"INT" ? 16 : 32;
        EXPECT_EQ(f.count(2, QStringLiteral("PrevC0 = '%1'").arg(name)), bits * std::int64_t(c.values.size()));
        for (const auto &[index, text] : c.values) {
            const QString element = name + QString::fromLatin1(index);
            EXPECT_EQ(f.column(1, element, u"Value1"_qs), QStringList{QString::fromLatin1(text)}) << index;
            const int value = QString::fromLatin1(text).toInt();
            std::string shown, own;
            for (int b = 0; b < bits; ++b) {
                shown += f.column(2, element + u'.' + QString::number(b), u"Value2"_qs).join(u'|').toStdString() + ' ';
                own += std::to_string((value >> b) & 1) + ' ';
            }
            EXPECT_EQ(shown, own) << index;
        }
    }
}

TEST(TagReader, DimensionsAreBoundedAndChecked)
{
    // A tag's own dimensions count elements (none of them 0) and its data
    // is bounded with the project's (a DINT[262145] passes its 1,048,576
    // bytes; a DINT[262144], at them, saves within the file size the open
    // takes); an array member's are bounded alone, its "0" being no array.
    struct Case {
        const char *dims;
        bool tagFits;
        bool memberFits;
    } cases[] = {
        {"", true, true},           {"0", false, true},          {"10", true, true},
        {"2 3", true, true},        {"2,3,4", true, true},       {"2 0", false, true},
        {"131072", true, true},     {"262144", true, true},      {"262145", false, true},
        {"1000000", false, true},
        {"1000001", false, false},  {"1000 1001", false, false}, {"1 2 3 4", false, false},
        {"-1", false, false},       {"abc", false, false},       {"99999999999", false, false},
        {"4294967297", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dims);
        ReadStatus status;
        readTags(QStringLiteral("<Tags><Tag Name='A' DataType='DINT' Dimensions='%1'/></Tags>").arg(QLatin1String(c.dims)),
                 kControllerScope, &status);
        EXPECT_EQ(bool(status), c.tagFits) << status.error.toStdString();
        readTags(QStringLiteral("<Tags><Tag Name='M' DataType='U'><Data Format='Decorated'><Structure DataType='U'>"
                                "<ArrayMember Name='L' DataType='DINT' Dimensions='%1'/></Structure></Data></Tag></Tags>")
                     .arg(QLatin1String(c.dims)),
                 kControllerScope, &status);
        EXPECT_EQ(bool(status), c.memberFits) << status.error.toStdString();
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
        readTags(QStringLiteral("<Tags><Tag Name='A' DataType='DINT'/><Tag Name='%1' DataType='DINT'/></Tags>")
                     .arg(QLatin1String(name)),
                 kControllerScope, &status);
        EXPECT_FALSE(status);
        EXPECT_TRUE(status.error.contains(QLatin1String(name))) << status.error.toStdString();
    }
    ReadStatus status;
    readTags(QStringLiteral("<Tags><Tag Name='OldTagData' DataType='DINT'/></Tags>"), kControllerScope, &status);
    EXPECT_TRUE(status);
}

} // namespace
} // namespace varnholt
