// Tags of user-defined and instruction types in the project file: the
// member tree, the Tag frame with its image and element descriptions, and
// such tags through save and open.

#include "simulator/files/project/structuredtagwriter.h"

#include "simulator/aoi/aoiprops.h"

#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/tags/definition/structuredrows.h"
#include "simulator/tags/definition/tagrowwriter.h"
#include "simulator/tags/views/fillmodel.h"
#include "simulator/tags/views/tagtree.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/simulator/files/project/writerfixture.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace varnholt::testing {
namespace {

// The line break goes between the lines and none is added at either end. Expected lists therefore
// start and end with an empty string where the text has a break there: {"", "a", ""} gives
// "\r\na\r\n".
QString crlf(QStringList lines) { return lines.join(QStringLiteral("\r\n")); }

// A row below tag "T": level, path, type, style, value.
InstanceRow row(int level, const char *path, const char *type, const char *style = "", const char *value = "",
                const char *description = "")
{
    // The parent is worked out from the path, so a case states each path once. The cut walks back
    // to just behind the last point or opening bracket, and that separator is dropped too.
    const QString p = QString::fromUtf8(path);
    qsizetype cut = p.size();
    while (cut > 0 && p[cut - 1] != u'.' && p[cut - 1] != u'[')
        --cut;
    // "T.Delay.PRE" is cut at 8 and gives the parent "T.Delay"; "T.Cnt[0]" is cut at 6 and gives
    // "T.Cnt". A path with neither separator leaves the cut at 0, and the lower bound turns the
    // length of -1 into an empty parent.
    const QString parent = p.left(std::max<qsizetype>(cut - 1, 0));
    return {level, p, parent, QString::fromUtf8(type), QString::fromUtf8(style), QString::fromUtf8(value),
            QString::fromUtf8(description)};
}

// Gives the text writeMemberTree puts between the tags of a bare Structure node, so a case
// compares members without any tag frame. The path names the tag or element whose members are
// wanted. The rows come by value because the tree takes them over.
QString treeText(std::vector<InstanceRow> rows, const QString &path = u"T"_qs)
{
    platform::xml::Document doc = NewXMLDoc();
    XmlBuilder out;
    platform::xml::Node structure = doc.appendElement(u"Structure"_qs);
    writeMemberTree(out, structure, MemberTree(std::move(rows)), path);
    EXPECT_TRUE(out.ok());
    const QString text = QString::fromUtf8(doc.toBytes());
    // 11 is the length of "<Structure>". The opening tag is searched from the front and the
    // closing one from the back, because array elements hold Structure nodes of their own;
    // stopping at the first closing tag would cut such a tree short.
    const qsizetype from = text.indexOf(u"<Structure>") + 11;
    return text.mid(from, text.lastIndexOf(u"</Structure>") - from);
}

TEST(MemberTree, RowsBecomeNestedMembers)
{
    // The rows are listed level by level, while the expected text is nested. In the second case
    // "T.N" stands before the rows of "T.Delay", yet it must come out after the closing tag of
    // Delay. The writer has to place members by their parent and not by the order of the list.
    const struct Case {
        const char *what;
        std::vector<InstanceRow> rows;
        QStringList expected;
    } cases[] = {
        {"atomic members; BOOL without radix; bits of an integer are no members",
         {row(1, "T.Speed", "DINT", "Decimal", "5"), row(1, "T.Run", "BOOL", "", "1"),
          row(1, "T.Temp", "REAL", "Float", "1.5"), row(2, "T.Speed.0", "BOOL", "", "1")},
         {"", R"(<DataValueMember Name="Speed" DataType="DINT" Radix="Decimal" Value="5"/>)",
          R"(<DataValueMember Name="Run" DataType="BOOL" Value="1"/>)",
          R"(<DataValueMember Name="Temp" DataType="REAL" Radix="Float" Value="1.5"/>)", ""}},
        {"a structure member, then a level-1 member; empty style and value take the type's",
         {row(1, "T.Delay", "TIMER"), row(1, "T.N", "INT"), row(2, "T.Delay.PRE", "DINT", "Decimal", "100"),
          row(2, "T.Delay.DN", "BOOL", "", "0")},
         {"", R"(<StructureMember Name="Delay" DataType="TIMER">)",
          R"(<DataValueMember Name="PRE" DataType="DINT" Radix="Decimal" Value="100"/>)",
          R"(<DataValueMember Name="DN" DataType="BOOL" Value="0"/>)", "</StructureMember>",
          R"(<DataValueMember Name="N" DataType="INT" Radix="Decimal" Value="0"/>)", ""}},
        {"a structured array member with two elements",
         {row(1, "T.Cnt", "COUNTER[2]"), row(2, "T.Cnt[0]", "COUNTER"), row(2, "T.Cnt[1]", "COUNTER"),
          row(3, "T.Cnt[0].ACC", "DINT", "Decimal", "3"), row(3, "T.Cnt[1].ACC", "DINT", "Decimal", "4")},
         {"", R"(<ArrayMember Name="Cnt" DataType="COUNTER" Dimensions="2">)", R"(<Element Index="[0]">)",
          R"(<Structure DataType="COUNTER">)", R"(<DataValueMember Name="ACC" DataType="DINT" Radix="Decimal" Value="3"/>)",
          "</Structure>", "</Element>", R"(<Element Index="[1]">)", R"(<Structure DataType="COUNTER">)",
          R"(<DataValueMember Name="ACC" DataType="DINT" Radix="Decimal" Value="4"/>)", "</Structure>", "</Element>",
          "</ArrayMember>", ""}},
        {"an atomic member array gives its elements their values",
         {row(1, "T.Vals", "INT[3]", "Hex"), row(2, "T.Vals[0]", "INT", "Hex", "16#0001"),
          row(2, "T.Vals[1]", "INT", "Hex", "16#00FF"), row(2, "T.Vals[2]", "INT", "Hex", "")},
         {"", R"(<ArrayMember Name="Vals" DataType="INT" Dimensions="3" Radix="Hex">)",
          R"(<Element Index="[0]" Value="16#0001"/>)", R"(<Element Index="[1]" Value="16#00FF"/>)",
          R"(<Element Index="[2]" Value="0"/>)", "</ArrayMember>", ""}},
        {"an array member at level 2 and a structure at level 3",
         {row(1, "T.Sub", "SubT"), row(2, "T.Sub.Hist", "DINT[2]"), row(2, "T.Sub.Deep", "Deep"),
          row(3, "T.Sub.Hist[0]", "DINT", "Decimal", "7"), row(3, "T.Sub.Hist[1]", "DINT", "Decimal", "8"),
          row(3, "T.Sub.Deep.T2", "TIMER"), row(4, "T.Sub.Deep.T2.ACC", "DINT", "Decimal", "9")},
         {"", R"(<StructureMember Name="Sub" DataType="SubT">)",
          R"(<ArrayMember Name="Hist" DataType="DINT" Dimensions="2" Radix="Decimal">)",
          R"(<Element Index="[0]" Value="7"/>)", R"(<Element Index="[1]" Value="8"/>)", "</ArrayMember>",
          R"(<StructureMember Name="Deep" DataType="Deep">)", R"(<StructureMember Name="T2" DataType="TIMER">)",
          R"(<DataValueMember Name="ACC" DataType="DINT" Radix="Decimal" Value="9"/>)", "</StructureMember>",
          "</StructureMember>", "</StructureMember>", ""}},
    };
    // The case's text is put on the trace, so a failure tells which of the entries broke. The
    // comparison uses std::string, which the test library prints as readable text, and is not
    // fatal, so the other cases still run.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(treeText(c.rows).toStdString(), crlf(c.expected).toStdString());
    }
}

// The members of one element of an array tag, found by the element's path
// in either subscript spelling.
TEST(MemberTree, ElementsAreFoundInEitherSpelling)
{
    // The rows spell the subscript "[1, 2]" with a space and the call asks for "[1,2]". The
    // level-1 row is the element itself, so it gives no node; what is expected is its member X
    // alone.
    const std::vector<InstanceRow> rows{{1, u"T[1, 2]"_qs, u"T"_qs, u"Pos"_qs, {}, {}, {}},
                                        {2, u"T[1, 2].X"_qs, u"T[1, 2]"_qs, u"DINT"_qs, u"Decimal"_qs, u"5"_qs, {}}};
    EXPECT_EQ(treeText(rows, u"T[1,2]"_qs),
              crlf({"", R"(<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="5"/>)", ""}));
}

// Rows and images as a test gives them.
class FakeBuilder : public InstanceImageBuilder {
public:
    // The same rows and error go back whatever tag is asked for. A test therefore sets them anew
    // before it writes a tag of another name, or leaves them empty to play a tag without rows.
    InstanceRows rows(const TagSource &, const QString &, const QString &) override { return {m_rows, m_error}; }
    // Answers in one of three ways: a failure text without bytes, the bytes kept for the path, or
    // neither bytes nor text, which stands for a tag without records. The keys must be spelled as
    // the writer asks for them, without a space after the comma, as in "A[0,1]".
    TagImage image(const TagSource &, const QString &, const QString &path) override
    {
        // The path is noted before any lookup, so a request that fails or finds nothing is listed
        // as well. The list keeps the order of the calls and is not emptied between two writes.
        asked << path;
        // Failures are looked up first, so a path with both a failure and bytes fails.
        // PlainDataIsWholeOrNone relies on this: the bytes of A[2] stay in the map while its
        // failure is set.
        if (const auto failed = failures.find(path); failed != failures.end())
            return {std::nullopt, failed->second, std::nullopt};
        const auto it = images.find(path);
        const auto own = members.find(path);
        // Members are optional on their own, apart from the bytes. A path with an image but no
        // members leaves the writer to the scope's rows, which is how the single-tag test gets its
        // decorated value.
        return {it == images.end() ? std::nullopt : std::optional(it->second), {},
                own == members.end() ? std::nullopt : std::optional(own->second)};
    }
    // Rows that come along with an image, by the path of the tag or element. An absent key means
    // no members were handed over, which is not the same as an empty list.
    std::map<QString, std::vector<InstanceRow>> members;
    std::vector<InstanceRow> m_rows;
    QString m_error;
    std::map<QString, std::vector<std::uint8_t>> images;
    // The error text by path; the writer puts it into the reason of the save report behind the
    // element's subscript.
    std::map<QString, QString> failures;
    QStringList asked;
};

// Joins the writer fixture with the fake builder, so a test fills in rows and images and reads
// back the XML text of one tag. No database is needed for the tag's data, as the rows and bytes
// come from the fake.
class StructuredTag : public WriterFixture {
public:
    // The type carries the dimensions, as in "Pos[2,2]", and the name is the bare tag name. The
    // lambda reaches the builder through this, so a test may change the builder's entries and call
    // again to see the effect on the same tag.
    QString write(const char *type, const char *name, TagWriteResult *result = nullptr)
    {
        return tagText([this](XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &a, const TagSource &src) {
            return WriteStructuredTagXML(out, tags, a, src, builder);
        }, QString::fromUtf8(type), QString::fromUtf8(name), {}, {}, result);
    }
    FakeBuilder builder;
};

TEST_F(StructuredTag, SingleTagWithATwentyByteImage)
{
    // Twenty bytes are one full line of 16 and a rest of 4, so the expected text shows both the
    // line break after 0F and the short last line. Counting up from 0 makes a swapped or dropped
    // byte visible, and 0A to 0F show the upper-case digits.
    std::vector<std::uint8_t> bytes(20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i);
    builder.images[u"M"_qs] = bytes;
    // The row and the bytes have nothing to do with each other: the image starts with 00 01 02 03
    // while Speed is 5. With no members given for "M", the decorated form takes the row and the
    // plain form takes the image.
    builder.m_rows = {row(1, "M.Speed", "DINT", "Decimal", "5")};
    TagWriteResult result;
    EXPECT_EQ(write("Motor", "M", &result).toStdString(),
              crlf({"", R"(<Tag Name="M" TagType="Base" DataType="Motor">)",
                    "<Data>00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
                    "10 11 12 13</Data>", R"(<Data Format="Decorated"><Structure DataType="Motor">)",
                    R"(<DataValueMember Name="Speed" DataType="DINT" Radix="Decimal" Value="5"/>)", "</Structure>",
                    "</Data>", "</Tag>"})
                  .toStdString());
    EXPECT_TRUE(result.ok);
}

TEST_F(StructuredTag, TwoDimensionalArrayWithElementDescriptions)
{
    // The descriptions cover four cases: none, a text, only blanks, and a text with a control
    // character. Only the second and the last give a Comment node. The escape in "la\x01st" ends
    // before the "s", which is no hex digit, so the character is 01 and the text left over is
    // "last".
    builder.m_rows = {row(1, "A[0,0]", "Pos"), row(1, "A[0, 1]", "Pos", "", "", "first"),
                      row(1, "A[1,0]", "Pos", "", "", "  "), row(1, "A[1,1]", "Pos", "", "", "la\x01st"),
                      row(2, "A[0,1].X", "DINT", "Decimal", "2")};
    // The helper derives the parent "A[0,1]" from the member's path, but the element's row is
    // spelled "A[0, 1]". The parent is set to that spelling so that the two rows belong together,
    // while the member's own path keeps the form without the space.
    builder.m_rows[4].parent = u"A[0, 1]"_qs;
    // A control character no file may hold is left out, so the file opens.
    const QString text = write("Pos[2,2]", "A");
    // One image is asked for per element, with the last subscript running fastest. The spelling
    // has no space even for the element whose row has one, so the keys of the builder's maps must
    // have none either.
    EXPECT_EQ(builder.asked, (QStringList{u"A[0,0]"_qs, u"A[0,1]"_qs, u"A[1,0]"_qs, u"A[1,1]"_qs}));
    // The sizes are written in two forms: "2 2" on the Tag node and "2,2" on the Array node. No
    // image was given for an element, so the plain data is the empty node, while the four elements
    // are still written, three of them without members.
    EXPECT_EQ(text.toStdString(),
              crlf({"", R"(<Tag Name="A" TagType="Base" DataType="Pos" Dimensions="2 2">)", "<Comments>",
                    R"(<Comment Operand="[0,1]">)", "<![CDATA[first]]>", "</Comment>", R"(<Comment Operand="[1,1]">)",
                    "<![CDATA[last]]>", "</Comment>", "</Comments>", "<Data/>",
                    R"(<Data Format="Decorated"><Array DataType="Pos" Dimensions="2,2">)",
                    R"(<Element Index="[0,0]">)", R"(<Structure DataType="Pos">)", "</Structure>", "</Element>",
                    R"(<Element Index="[0,1]">)", R"(<Structure DataType="Pos">)",
                    R"(<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="2"/>)", "</Structure>",
                    "</Element>", R"(<Element Index="[1,0]">)", R"(<Structure DataType="Pos">)", "</Structure>",
                    "</Element>", R"(<Element Index="[1,1]">)", R"(<Structure DataType="Pos">)", "</Structure>",
                    "</Element>", "</Array>", "</Data>", "</Tag>"})
                  .toStdString());
}

// The plain data of an array is every element's image or none: an element
// without one leaves it empty, an element that fails is named.
TEST_F(StructuredTag, PlainDataIsWholeOrNone)
{
    builder.m_rows = {row(1, "A[0]", "Valve"), row(1, "A[1]", "Valve"), row(1, "A[2]", "Valve")};
    // Each element has four bytes that start with its number plus one, so the joined text 01, 02,
    // 03 proves both the order and that nothing is put between the elements. Together they are 12
    // bytes, which fit on one line.
    builder.images = {{u"A[0]"_qs, {1, 0, 0, 0}}, {u"A[1]"_qs, {2, 0, 0, 0}}, {u"A[2]"_qs, {3, 0, 0, 0}}};
    TagWriteResult result;
    EXPECT_TRUE(write("Valve[3]", "A", &result).contains(u"<Data>01 00 00 00 02 00 00 00 03 00 00 00</Data>"_qs));
    EXPECT_TRUE(result.ok);

    // The gap is put in the middle, with good images on both sides. Writing just the bytes at hand
    // would move the data of A[2] into the place of A[1], so the whole node must stay empty.
    builder.images.erase(u"A[1]"_qs);
    EXPECT_TRUE(write("Valve[3]", "A", &result).contains(u"<Data/>"_qs));
    EXPECT_TRUE(result.ok) << "a tag without records has no plain image and nothing to report";

    // The image of A[1] is put back below, so the failure of A[2] is the one thing left that can
    // empty the plain data. This separates it from the step before, where the data was empty too
    // but the result was good.
    builder.failures[u"A[2]"_qs] = u"S: '300' is no SINT value"_qs;
    builder.images[u"A[1]"_qs] = {2, 0, 0, 0};
    EXPECT_TRUE(write("Valve[3]", "A", &result).contains(u"<Data/>"_qs));
    EXPECT_FALSE(result.ok);
    // The reason names the element by its subscript "[2]" alone, without the tag's name, and then
    // gives the builder's text unchanged.
    EXPECT_EQ(result.reason, u"its data could not be written ([2] S: '300' is no SINT value)"_qs);
}

// A tag whose rows are missing, or whose rows the database does not give,
// is written with its frame and named in the save report.
TEST_F(StructuredTag, MissingRowsStillWriteTheFrameAndAreReported)
{
    // Both passes have no rows. The empty text stands for a query that worked and found nothing,
    // the other for one that failed. The XML must be the same in both, and just the reason
    // differs.
    for (const char *error : {"", "disk I/O error"}) {
        builder.m_error = QString::fromUtf8(error);
        TagWriteResult result;
        EXPECT_EQ(write("Unknown", "U", &result).toStdString(),
                  crlf({"", R"(<Tag Name="U" TagType="Base" DataType="Unknown">)", "<Data/>",
                        R"(<Data Format="Decorated"><Structure DataType="Unknown">)", "</Structure>", "</Data>",
                        "</Tag>"})
                      .toStdString());
        EXPECT_FALSE(result.ok);
        // The first character of the text chooses what to look for: it is zero for the empty
        // string, so that pass expects "no rows", and the other expects the database's own words.
        EXPECT_TRUE(result.reason.contains(*error ? u"disk I/O error"_qs : u"no rows"_qs))
            << result.reason.toStdString();
    }
}

// The decorated members of a tag or element whose image came with its
// records are written from those records, not from the scope's rows: the
// file's two forms of the data come from the same values.
TEST_F(StructuredTag, MembersComeFromTheRecordsTheImageWasBuiltFrom)
{
    // The row says 5 while the record and the first byte of the image say 7. A decorated 7 can
    // then only come from the members that were handed over with the image.
    builder.m_rows = {row(1, "M.Speed", "DINT", "Decimal", "5")};
    builder.images[u"M"_qs] = {7, 0, 0, 0};
    builder.members[u"M"_qs] = {row(1, "M.Speed", "DINT", "Decimal", "7")};
    TagWriteResult result;
    const QString text = write("Motor", "M", &result);
    EXPECT_TRUE(text.contains(uR"(<DataValueMember Name="Speed" DataType="DINT" Radix="Decimal" Value="7"/>)"_qs))
        << text.toStdString();
    EXPECT_TRUE(result.ok);

    // Without rows of its own the tag is saved with the records' members
    // and nothing is reported lost; an element without records still is.
    builder.m_rows.clear();
    // Assigning whole maps also removes the entries for "M". With the rows cleared above, the
    // members of the two elements are the one source left for their decorated values.
    builder.images = {{u"A[0]"_qs, {1, 0, 0, 0}}, {u"A[1]"_qs, {0, 0, 0, 0}}};
    builder.members = {{u"A[0]"_qs, {row(1, "A[0].Speed", "DINT", "Decimal", "1")}},
                       {u"A[1]"_qs, {row(1, "A[1].Speed", "DINT", "Decimal", "0")}}};
    EXPECT_TRUE(write("Motor[2]", "A", &result).contains(uR"(Value="1"/>)"_qs));
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    // The image of A[1] stays, so the plain data is still complete. The report comes from the
    // decorated side: this element has neither members of its own nor a row to fall back on.
    builder.members.erase(u"A[1]"_qs);
    (void)write("Motor[2]", "A", &result);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.contains(u"no rows"_qs)) << result.reason.toStdString();
}

// The loaded records, depth first, become rows under the tag's or
// element's path: members after a point, elements by their subscript, each
// under the latest record a level up.
TEST(InstanceRowsOf, RecordsBecomeRowsUnderThePath)
{
    aoi::UDTTagData data;
    // Builds one loaded record with its depth and a value that defaults to empty. The subscript is
    // whatever follows from the first bracket of the name, so "Vals[0]" gets "[0]" and a plain
    // member gets none.
    const auto rec = [](const char *name, const char *type, const char *dims, int depth, const char *value = "") {
        aoi::UDTTagRecord r;
        r.name = QString::fromUtf8(name);
        r.type = QString::fromUtf8(type);
        r.dims = QString::fromUtf8(dims);
        r.depth = depth;
        r.value = QString::fromUtf8(value);
        if (const qsizetype open = r.name.indexOf(u'['); open >= 0)
            r.subscript = r.name.mid(open);
        return r;
    };
    // Eight records become seven rows, as the record at depth 0 is the element itself. Depth alone
    // tells the parent: PRE at 2 follows Tm at 1 and becomes "S[2].Tm.PRE", while X at 2 follows
    // At and becomes "S[2].At.X".
    data.records = {rec("S[2]", "Station", "", 0), rec("Tm", "TIMER", "", 1), rec("PRE", "DINT", "", 2, "1000"),
                    rec("Vals", "INT", "2", 1), rec("Vals[0]", "INT", "", 2, "-2"), rec("Vals[1]", "INT", "", 2, "3"),
                    rec("At", "Pos", "", 1), rec("X", "DINT", "", 2, "12")};
    const std::vector<InstanceRow> rows = instanceRowsOf(data, u"S[2]"_qs);
    QStringList got;
    for (const InstanceRow &r : rows)
        got << QStringLiteral("%1 %2 < %3 = %4").arg(r.path, r.dataType, r.parent, r.value);
    // Sizes kept apart in the record are joined to the type, so INT with "2" reads "INT[2]". The
    // elements of Vals hang on "S[2].Vals" by their subscript with no point in between.
    EXPECT_EQ(got, (QStringList{u"S[2].Tm TIMER < S[2] = "_qs, u"S[2].Tm.PRE DINT < S[2].Tm = 1000"_qs,
                                u"S[2].Vals INT[2] < S[2] = "_qs, u"S[2].Vals[0] INT < S[2].Vals = -2"_qs,
                                u"S[2].Vals[1] INT < S[2].Vals = 3"_qs, u"S[2].At Pos < S[2] = "_qs,
                                u"S[2].At.X DINT < S[2].At = 12"_qs}))
        << got.join(u'\n').toStdString();
    EXPECT_TRUE(instanceRowsOf(aoi::UDTTagData{}, u"S"_qs).empty());
}

// The staged parameter rows of an instruction-typed tag become rows under
// its path: copied rows by their depth marker, the member and local-tag rows
// of a structure below it, and a later row of a member already given (the
// instance's own record after the type's member row) setting its radix and
// value instead of doubling it.
TEST(InstanceRowsOf, StagedParameterRowsBecomeRowsUnderThePath)
{
    // name, type, dims, radix, value, instance, index, marker
    const auto staged = [](const char *name, const char *type, const char *dims, const char *radix,
                           const char *value, const char *instance, const char *index = "",
                           const char *marker = "") {
        // The braces give every field its empty start, so the fields a staged row does not set
        // cannot hold leftovers.
        AOIParRow r{};
        r[aoi::propfield::Member] = QString::fromUtf8(name);
        r[aoi::propfield::DataType] = QString::fromUtf8(type);
        r[aoi::propfield::Dimensions] = QString::fromUtf8(dims);
        r[aoi::propfield::Radix] = QString::fromUtf8(radix);
        r[aoi::propfield::Value] = QString::fromUtf8(value);
        r[aoi::propfield::Instance] = QString::fromUtf8(instance);
        r[aoi::propfield::Index] = QString::fromUtf8(index);
        r[aoi::propfield::Depth] = QString::fromUtf8(marker);
        return r;
    };
    // Twelve staged rows give nine. The tag's own row names no member, the second X is merged into
    // the first, and Lost has no parent. A marker ending in 2 lies directly below V and one ending
    // in 3 lies a level deeper.
    aoi::UDTParData data;
    data.rows = {
        staged("", "Valve", "", "", "0", "V", "", "UDTMember"),              // the tag's own row
        staged("Code", "DINT", "0", "Hex", "65", "V", "", "UDTMember2"),      // dimensions "0": no array
        staged("Cfg", "Leaf", "", "", "0", "V", "", "UDTMember2"),
        staged("X", "DINT", "", "Decimal", "12", ""),                        // the type's member row
        staged("X", "DINT", "", "Hex", "255", "V", "", "UDTMember3"),         // the instance's record of it
        staged("Ramp1", "Ramp", "", "", "0", "V", "", "UDTMember2"),
        staged("Tmr", "TIMER", "", "", "", ""),                             // a local tag and its member
        staged("Tmr.PRE", "DINT", "", "Decimal", "500", ""),
        staged("Vals", "INT", "2", "Decimal", "0", "V", "", "UDTMember2"),
        staged("", "INT", "", "", "-3", "V", "[1]", "UDTMember3"),            // an element row
        staged("Lost", "DINT", "", "", "1", "V", "", "UDTMember5"),           // nothing two levels up
        staged("Plain", "BOOL", "", "", "1", "V"),                          // no marker: below the tag
    };
    QStringList got;
    // The style is part of the text because the merge must change it too: X starts as Decimal 12
    // and ends as Hex 255 under one path. Tmr and its PRE have no marker or instance and go below
    // Ramp1, the row before them, while Plain names V as its instance and goes below V.
    for (const InstanceRow &r : instanceRowsOf(data, u"Valve"_qs, u"V"_qs))
        got << QStringLiteral("%1 %2 %3 < %4 = %5").arg(r.path, r.dataType, r.style, r.parent, r.value);
    EXPECT_EQ(got, (QStringList{u"V.Code DINT Hex < V = 65"_qs, u"V.Cfg Leaf  < V = 0"_qs,
                                u"V.Cfg.X DINT Hex < V.Cfg = 255"_qs, u"V.Ramp1 Ramp  < V = 0"_qs,
                                u"V.Ramp1.Tmr TIMER  < V.Ramp1 = "_qs, u"V.Ramp1.Tmr.PRE DINT Decimal < V.Ramp1.Tmr = 500"_qs,
                                u"V.Vals INT[2] Decimal < V = 0"_qs, u"V.Vals[1] INT  < V.Vals = -3"_qs,
                                u"V.Plain BOOL  < V = 1"_qs}))
        << got.join(u'\n').toStdString();
    EXPECT_TRUE(instanceRowsOf(aoi::UDTParData{}, u"Valve"_qs, u"V"_qs).empty());

    // An element's own row lies a level deeper than a single tag's, and so
    // do its members.
    data.rows = {staged("", "", "", "", "0", "A[1]", "[1]", "UDTMember2"),
                 staged("Code", "DINT", "", "Decimal", "9", "A[1]", "", "UDTMember3")};
    // The element's own row carries the marker that a single tag's direct member has. Were it read
    // as a member, a second row would appear and Code would land below it; the one row expected
    // here shows that levels are counted from the element.
    const std::vector<InstanceRow> element = instanceRowsOf(data, u"Valve"_qs, u"A[1]"_qs);
    // This check is fatal because the lines below read the first entry, which an empty result does
    // not have.
    ASSERT_EQ(element.size(), 1u);
    EXPECT_EQ(element[0].path, u"A[1].Code"_qs);
    EXPECT_EQ(element[0].parent, u"A[1]"_qs);
    EXPECT_EQ(element[0].value, u"9"_qs);
}

} // namespace
} // namespace varnholt::testing

namespace varnholt::testing {
namespace {

// Structured tags through open, save, open, save: the files are a fixed
// point and the tag database reads back the same rows.
class StructuredRoundTrip : public testing::ProjectRoundTrip {
protected:
    using Project = testing::RoundTripProject;

    // The time is a constant and not the clock, so what is taken from it is the same in each run.
    StructuredRoundTrip() : ProjectRoundTrip(QStringLiteral("Typed"), QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))) {}

    // The tag database without the tag numbers, which follow the order a
    // file lists its tags in.
    static QStringList rows(Project &p)
    {
        // The pattern takes the bar behind the number along with it, so "TagNo=12 | " goes as a
        // whole and no empty column is left in the line. It is static so that it is compiled once
        // for all calls.
        static const QRegularExpression tagNo(QStringLiteral("TagNo=\\d+ \\| "));
        QStringList lines = dumpTagDatabase(p.sim.conn);
        for (QString &line : lines)
            line.remove(tagNo);
        // Sorting comes after the numbers are removed. Sorted before, lines could be ordered by
        // their numbers, and two databases with equal rows could still give lists that differ.
        lines.sort();
        return lines;
    }
};

// Three types that nest: Deep holds a Line and Line holds a Pos. Line also has an array and a
// BOOL, so a single Deep tag meets every kind of member, down to "L.A.X" three levels below the
// tag. Each type stands before the one that uses it.
const char *const kTypes = R"(<DataTypes>
<DataType Name="Pos" Family="NoFamily" Class="User"><Members>
<Member Name="X" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>
<Member Name="Y" DataType="REAL" Dimension="0" Radix="Float" Hidden="false"/>
</Members></DataType>
<DataType Name="Line" Family="NoFamily" Class="User"><Members>
<Member Name="A" DataType="Pos" Dimension="0" Radix="NullType" Hidden="false"/>
<Member Name="Vals" DataType="INT" Dimension="2" Radix="Decimal" Hidden="false"/>
<Member Name="On" DataType="BOOL" Dimension="0" Radix="Decimal" Hidden="false"/>
</Members></DataType>
<DataType Name="Deep" Family="NoFamily" Class="User"><Members>
<Member Name="L" DataType="Line" Dimension="0" Radix="NullType" Hidden="false"/>
<Member Name="N" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>
</Members></DataType>
</DataTypes>)";

// One tag for each shape: flat, nested, arrays of one, two and three dimensions, and a structure
// two types deep. D1 counts from 31 to 34 so that a value in the wrong member shows. Arr[1].X is
// written in Hex although its type says Decimal, so the radix of a tag's member has to survive by
// itself.
const char *const kControllerTags = R"(
<Tag Name="P1" TagType="Base" DataType="Pos"><Data Format="Decorated"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="12"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="2.5"/>
</Structure></Data></Tag>
<Tag Name="L1" TagType="Base" DataType="Line"><Description><![CDATA[a line]]></Description><Data Format="Decorated"><Structure DataType="Line">
<StructureMember Name="A" DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="3"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="0.5"/>
</StructureMember>
<ArrayMember Name="Vals" DataType="INT" Dimensions="2" Radix="Decimal">
<Element Index="[0]" Value="7"/>
<Element Index="[1]" Value="8"/>
</ArrayMember>
<DataValueMember Name="On" DataType="BOOL" Value="1"/>
</Structure></Data></Tag>
<Tag Name="Arr" TagType="Base" DataType="Pos" Dimensions="2"><Comments><Comment Operand="[1]"><![CDATA[second]]></Comment></Comments>
<Data Format="Decorated"><Array DataType="Pos" Dimensions="2">
<Element Index="[0]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="4"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="0.0"/>
</Structure></Element>
<Element Index="[1]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Hex" Value="16#0000_0005"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="6.5"/>
</Structure></Element>
</Array></Data></Tag>
<Tag Name="Grid" TagType="Base" DataType="Pos" Dimensions="2 2"><Comments><Comment Operand="[1,0]"><![CDATA[row two]]></Comment></Comments>
<Data Format="Decorated"><Array DataType="Pos" Dimensions="2,2">
<Element Index="[0,0]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="0"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="0.5"/>
</Structure></Element>
<Element Index="[0,1]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="1"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="0.5"/>
</Structure></Element>
<Element Index="[1,0]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="2"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="0.5"/>
</Structure></Element>
<Element Index="[1,1]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="3"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="0.5"/>
</Structure></Element>
</Array></Data></Tag>
<Tag Name="Cube" TagType="Base" DataType="Pos" Dimensions="1 2 1">
<Data Format="Decorated"><Array DataType="Pos" Dimensions="1,2,1">
<Element Index="[0,0,0]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="10"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="1.5"/>
</Structure></Element>
<Element Index="[0,1,0]"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="11"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="1.5"/>
</Structure></Element>
</Array></Data></Tag>
<Tag Name="D1" TagType="Base" DataType="Deep"><Data Format="Decorated"><Structure DataType="Deep">
<StructureMember Name="L" DataType="Line">
<StructureMember Name="A" DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="31"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="3.5"/>
</StructureMember>
<ArrayMember Name="Vals" DataType="INT" Dimensions="2" Radix="Decimal">
<Element Index="[0]" Value="32"/>
<Element Index="[1]" Value="33"/>
</ArrayMember>
<DataValueMember Name="On" DataType="BOOL" Value="1"/>
</StructureMember>
<DataValueMember Name="N" DataType="DINT" Radix="Decimal" Value="34"/>
</Structure></Data></Tag>
)";

// Brings its own Tags node, since it takes the place of the empty "<Tags/>" as a whole. Mx lists
// four members and the elements of Mxs just two each, so the kept data must follow what the file
// gives and not a fixed list of members.
const char *const kProgramTag = R"(<Tags>
<Tag Name="P2" TagType="Base" DataType="Pos"><Data Format="Decorated"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="9"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="1.0"/>
</Structure></Data></Tag>
<Tag Name="Mx" TagType="Base" DataType="Mix3"><Data Format="Decorated"><Structure DataType="Mix3">
<DataValueMember Name="EnableIn" DataType="BOOL" Value="1"/>
<DataValueMember Name="EnableOut" DataType="BOOL" Value="0"/>
<DataValueMember Name="Speed" DataType="DINT" Radix="Decimal" Value="7"/>
<StructureMember Name="Cfg" DataType="Line">
<StructureMember Name="A" DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="41"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="4.5"/>
</StructureMember>
<ArrayMember Name="Vals" DataType="INT" Dimensions="2" Radix="Decimal">
<Element Index="[0]" Value="42"/>
<Element Index="[1]" Value="43"/>
</ArrayMember>
<DataValueMember Name="On" DataType="BOOL" Value="0"/>
</StructureMember>
</Structure></Data></Tag>
<Tag Name="Mxs" TagType="Base" DataType="Mix3" Dimensions="2"><Comments><Comment Operand="[0]"><![CDATA[first mixer]]></Comment></Comments>
<Data Format="Decorated"><Array DataType="Mix3" Dimensions="2">
<Element Index="[0]"><Structure DataType="Mix3">
<DataValueMember Name="EnableIn" DataType="BOOL" Value="1"/>
<DataValueMember Name="Speed" DataType="DINT" Radix="Decimal" Value="51"/>
</Structure></Element>
<Element Index="[1]"><Structure DataType="Mix3">
<DataValueMember Name="EnableIn" DataType="BOOL" Value="0"/>
<DataValueMember Name="Speed" DataType="DINT" Radix="Decimal" Value="52"/>
</Structure></Element>
</Array></Data></Tag>
</Tags>)";

TEST_F(StructuredRoundTrip, SaveOpenSaveIsAFixedPoint)
{
    QFile in(projectFixture(u"minimal.V5X"_qs));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // This must run before the replacement below. QByteArray::replace changes every match, and
    // kProgramTag itself contains "<Tags>" with a line break; put in first, it would receive the
    // types and the controller's tags as well.
    bytes.replace("<Tags>\n", QByteArray(kTypes) + "\n<Tags>" + kControllerTags + "\n");
    bytes.replace("<Tags/>", kProgramTag);
    // Mix3 is defined nowhere: its tags are kept as the file has them, and
    // each open tells it.
    const QString unknown = u"The tag 'Mx' of the program 'MainProgram' has the data type 'Mix3', which is no data "
                            "type of this program and none the file defines: its data is kept"_qs;
    // The same box is expected twice, once for opening the source file and once for opening the
    // first saved file. The second save is only compared and not opened again.
    dialogs.expectBoxContaining(u"Varnholt"_qs, unknown);
    dialogs.expectBoxContaining(u"Varnholt"_qs, unknown);
    Project fromFile;
    open(fromFile, folder.writeFile(u"Typed.V5X"_qs, bytes));
    const QStringList read = rows(fromFile);
    // Guards the comparisons below. If the tags had not been read, both lists could lack them in
    // the same way and still be equal, so the test stops here unless a nested array element has
    // arrived.
    ASSERT_TRUE(read.join(u'\n').contains(u"L1.Vals[1]"_qs)) << read.join(u'\n').toStdString();
    // The element's comment became its description.
    EXPECT_TRUE(read.join(u'\n').contains(u"Col1=Arr[1] | PrevCol0=Arr"_qs));
    // Both texts must stand in the same line. The callers end them with the column bar, so
    // "Col1=Arr[1] |" does not match a member such as "Arr[1].X" and "Value2=11 |" does not match
    // 110.
    const auto hasRow = [&read](const char *path, const char *field) {
        return std::any_of(read.begin(), read.end(), [&](const QString &line) {
            return line.contains(QString::fromUtf8(path)) && line.contains(QString::fromUtf8(field));
        });
    };
    EXPECT_TRUE(hasRow("Col1=Arr[1] |", "Description1=second |"));
    EXPECT_TRUE(hasRow("Col1=Grid[1,0] |", "Description1=row two |"));
    // The number in the column names is the level below the tag. In Cube[0,1,0].X the element is
    // level 1 and X is level 2; in D1.L.Vals[1] the steps L, Vals and [1] make 3.
    EXPECT_TRUE(hasRow("Col2=Cube[0,1,0].X |", "Value2=11 |"));
    EXPECT_TRUE(hasRow("Col3=D1.L.A.X |", "Value3=31 |"));
    EXPECT_TRUE(hasRow("Col3=D1.L.Vals[1] |", "Value3=33 |"));
    EXPECT_TRUE(hasRow("Col1=P2.X |", "ProgName1=MainProgram |"));
    EXPECT_TRUE(hasRow("Col3=Mx.Cfg.A.X |", "Value3=41 |"));
    EXPECT_TRUE(hasRow("Col3=Mx.Cfg.Vals[1] |", "Value3=43 |"));
    EXPECT_TRUE(hasRow("Col1=Mxs[0] |", "Description1=first mixer |"));
    EXPECT_TRUE(hasRow("Col2=Mxs[1].Speed |", "Value2=52 |"));

    const QByteArray first = save(fromFile, u"first.V5X"_qs);
    EXPECT_EQ(rows(fromFile), read) << "a save changes no table";
    // A second project is opened from the saved file, so nothing the first one holds in memory can
    // fill in for data the file lost.
    Project reopened;
    open(reopened, folder.filePath(u"first.V5X"_qs));
    const QStringList back = rows(reopened);
    // The sizes must agree before the loop, which reads both lists by the same index. Comparing
    // line by line then names the row that differs instead of printing both databases.
    ASSERT_EQ(back.size(), read.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        EXPECT_EQ(back[i].toStdString(), read[i].toStdString());
    const QByteArray second = save(reopened, u"second.V5X"_qs);
    // Equal bytes alone would also hold if both saves dropped the same thing. Together with the
    // row comparison above they show that the first save lost nothing and the second changed
    // nothing.
    EXPECT_TRUE(first == second) << second.toStdString();
}

// A tag the file gives no data for holds its type's defaults: every row of
// a structure or array, down to the fourth level below the tag, holds no
// value of its own, so the tag views show it as "{...}".
TEST_F(StructuredRoundTrip, ATagWithoutDataHoldsNoValueOnItsStructureRows)
{
    QFile in(projectFixture(u"minimal.V5X"_qs));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // A copy of the shared types is extended before its closing tag. Top wraps Deep, which puts
    // one more level on top: in O1.D.L.A.X, D is level 1, L is 2, A is 3 and X is 4.
    QByteArray types = kTypes;
    types.replace("</DataTypes>", R"(<DataType Name="Top" Family="NoFamily" Class="User"><Members>
<Member Name="D" DataType="Deep" Dimension="0" Radix="NullType" Hidden="false"/>
</Members></DataType>
<DataType Name="Outer" Family="NoFamily" Class="User"><Members>
<Member Name="T" DataType="Top" Dimension="0" Radix="NullType" Hidden="false"/>
</Members></DataType>
</DataTypes>)");
    // The Tag node is closed at once and has no Data child, so every value checked below comes
    // from the types and not from the file.
    bytes.replace("<Tags>\n", types + "\n<Tags>\n<Tag Name=\"O1\" TagType=\"Base\" DataType=\"Top\"/>\n");
    Project fromFile;
    open(fromFile, folder.writeFile(u"Typed.V5X"_qs, bytes));
    // The rows are opened from the outside in, the two branches A and Vals last. Each toggle must
    // report Expanded, or the rows below it would be absent from the fill and the later checks
    // would fail for a reason that is hard to see.
    for (const QString &open : {u"O1"_qs, u"O1.D"_qs, u"O1.D.L"_qs, u"O1.D.L.A"_qs, u"O1.D.L.Vals"_qs})
        ASSERT_EQ(ToggleTagRow(fromFile.sim.conn, kControllerScope, open).outcome, ToggleOutcome::Expanded) << open.toStdString();
    platform::db::Status status;
    const FvFill fill = QueryFVRows(fromFile.sim.conn, kControllerScope, {}, ForceSource{}, {}, status);
    ASSERT_TRUE(status.ok) << status.error.toStdString();
    // The shown texts are keyed by path, so the check does not depend on the order of the rows in
    // the view.
    std::map<QString, QString> shown;
    for (const FvRow &row : fill.rows)
        shown[row.path()] = row.cells[fvcol::Value].text;
    // Opening the five rows brings up eleven: the five themselves with "{...}" and six atomic ones
    // with their defaults. A REAL shows "0.0" where a DINT, INT or BOOL shows "0".
    const std::map<QString, QString> expected{
        {u"O1"_qs, u"{...}"_qs},           {u"O1.D"_qs, u"{...}"_qs},         {u"O1.D.L"_qs, u"{...}"_qs},
        {u"O1.D.L.A"_qs, u"{...}"_qs},     {u"O1.D.L.Vals"_qs, u"{...}"_qs},  {u"O1.D.N"_qs, u"0"_qs},
        {u"O1.D.L.On"_qs, u"0"_qs},        {u"O1.D.L.A.X"_qs, u"0"_qs},       {u"O1.D.L.A.Y"_qs, u"0.0"_qs},
        {u"O1.D.L.Vals[0]"_qs, u"0"_qs},   {u"O1.D.L.Vals[1]"_qs, u"0"_qs}};
    for (const auto &[path, text] : expected) {
        SCOPED_TRACE(path.toStdString());
        // Checked first and fatally, because reading a missing key with the index operator would
        // add an empty text and report a wrong value instead of a missing row.
        ASSERT_TRUE(shown.count(path));
        EXPECT_EQ(shown[path], text);
    }
}

// Tags given a structured type in the editor: instruction and data type
// tags, single and in arrays of one to three dimensions, saved, opened and
// saved again.
TEST_F(StructuredRoundTrip, TagsMadeInTheEditorSaveToAFixedPoint)
{
    QFile in(projectFixture(u"minimal.V5X"_qs));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // Only the types are added to the file here; the tags are made below, through the tables and
    // the row builders.
    bytes.replace("<Tags>\n", QByteArray(kTypes) + "\n<Tags>\n");
    Project made;
    open(made, folder.writeFile(u"Typed.V5X"_qs, bytes));

    // A reference to the open project's own tables, so the definition pushed below is the one the
    // row builders and the save work with.
    TypeTables &types = made.sim.Types;
    AOIDefnRow defn{};
    defn[defnfield::Name] = u"Mix3"_qs;
    types.AOIDefns.push_back(defn);
    // The first entry names the type of the list, and the braces behind it are converted to that
    // tuple. Without it the compiler could not tell what the braced entries are.
    for (const auto &[name, type, usage] : {std::tuple{"EnableIn", "BOOL", "Input"}, {"EnableOut", "BOOL", "Output"},
                                            {"Speed", "DINT", "Input"}, {"Ratio", "REAL", "Output"}}) {
        AOIParRow par{};
        // The parameter is tied to its definition by name alone, so this text must equal the name
        // given to the definition above.
        par[parfield::Owner] = u"Mix3"_qs;
        par[parfield::Name] = QString::fromUtf8(name);
        par[parfield::DataType] = QString::fromUtf8(type);
        par[parfield::Radix] = u"Decimal"_qs;
        par[parfield::Usage] = QString::fromUtf8(usage);
        types.AOIPars.push_back(par);
    }
    TagRowWriter writer(made.sim.conn);
    RecordedAOIProps props;
    // The sizes are texts, and an empty one means that the dimension is not there. A single tag
    // has all three empty.
    struct NewTag {
        const char *name, *type, *x, *y, *z;
    };
    // The tags cover a single tag and arrays for both kinds of type. EdCube has a middle size of
    // 1, so its elements run from [0,0,0] to [1,0,1], and a mix-up of the dimensions would produce
    // other subscripts.
    for (const NewTag &t : {NewTag{"EdLine", "Line", "3", "", ""}, NewTag{"EdDeep", "Deep", "2", "2", ""},
                            NewTag{"EdOne", "Deep", "", "", ""},
                            NewTag{"EdCube", "Pos", "2", "1", "2"}, NewTag{"EdMix", "Mix3", "", "", ""},
                            NewTag{"EdMixes", "Mix3", "2", "", ""}}) {
        const QString name = QString::fromUtf8(t.name), type = QString::fromUtf8(t.type);
        QStringList dims;
        for (const char *d : {t.x, t.y, t.z})
            if (*d)
                dims << QString::fromUtf8(d);
        // The tag's row needs the sizes within the type, so Pos with 2, 1 and 2 becomes
        // "Pos[2,1,2]". A tag without sizes keeps the bare name, with no empty brackets.
        const QString fullType = dims.isEmpty() ? type : type + u'[' + dims.join(u',') + u']';
        // Only the tag's own row is inserted by hand, with the first parameter used for both name
        // columns. The rows below it are left to the builders called next.
        ASSERT_TRUE(made.sim.conn
                        .exec(u"INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) "
                              "VALUES (?1, ?1, ?2, ?3, '{...}')"_qs,
                              {name, kControllerScope, fullType})
                        .ok);
        TagRowsContext rows{writer, kControllerScope, TypeChangeContext::none()};
        StructuredRowsContext ctx{rows, types, props};
        const QString x = QString::fromUtf8(t.x), y = QString::fromUtf8(t.y), z = QString::fromUtf8(t.z);
        // Mix3 is an instruction and takes SetAOI; the others are data types and take SetUDT. Both
        // get the bare type and the sizes apart, not the joined text stored in the tag's row.
        const platform::db::Status built = type == u"Mix3" ? SetAOI(ctx, name, type, x, y, z, {}, {})
                                                            : SetUDT(ctx, name, type, x, y, z, {}, {});
        ASSERT_TRUE(built.ok) << built.error.toStdString();
    }
    // Values and an element description the student gave; the members of
    // a data type nested in another have rows of their own to hold them.
    ASSERT_TRUE(made.sim.conn.exec(u"UPDATE Table04 SET Value4 = '77' WHERE Col4 = 'EdDeep[1,0].L.Vals[1]'"_qs).ok);
    // An UPDATE that matches no row still succeeds. The count of one proves that the builder made
    // this very row, and without it a missing row would first show as a value lost in the save.
    ASSERT_EQ(made.sim.conn.changes(), 1);
    ASSERT_TRUE(made.sim.conn.exec(u"UPDATE Table03 SET Value3 = '65' WHERE Col3 = 'EdOne.L.A.X'"_qs).ok);
    ASSERT_EQ(made.sim.conn.changes(), 1);
    ASSERT_TRUE(made.sim.conn.exec(u"UPDATE Table01 SET Description1 = 'corner' WHERE Col1 = 'EdCube[1,0,1]'"_qs).ok);
    ASSERT_EQ(made.sim.conn.changes(), 1);
    ASSERT_TRUE(made.sim.conn.exec(u"UPDATE Table02 SET Value2 = '9' WHERE Col2 = 'EdMixes[1].Speed'"_qs).ok);
    ASSERT_EQ(made.sim.conn.changes(), 1);

    // Taken after the four updates, so the comparison behind the save starts from the edited
    // values.
    const QStringList before = rows(made);
    const QByteArray first = save(made, u"first.V5X"_qs);
    EXPECT_EQ(rows(made), before) << "a save changes no table";
    // A look at the file's text itself, before any reader has touched it: the 77 as an array
    // element, the 65 as a member, the description with its operand, an element of a
    // two-dimensional array and a member of the instruction.
    for (const char *expected : {"<Element Index=\"[1]\" Value=\"77\"/>", "Name=\"X\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"65\"", "<![CDATA[corner]]>",
                                 "Operand=\"[1,0,1]\"", "<Element Index=\"[1,1]\">", "Name=\"Speed\""})
        EXPECT_TRUE(first.contains(expected)) << expected;
    Project reopened;
    open(reopened, folder.filePath(u"first.V5X"_qs));
    const QStringList back = rows(reopened);
    // Searches the rows of the reopened project, so a match means that the value went out to the
    // file and came back at the same path.
    const auto hasRow = [&back](const char *path, const char *field) {
        return std::any_of(back.begin(), back.end(), [&](const QString &line) {
            return line.contains(QString::fromUtf8(path)) && line.contains(QString::fromUtf8(field));
        });
    };
    EXPECT_TRUE(hasRow("Col4=EdDeep[1,0].L.Vals[1] |", "Value4=77 |"));
    EXPECT_TRUE(hasRow("Col3=EdOne.L.A.X |", "Value3=65 |"));
    EXPECT_TRUE(hasRow("Col1=EdCube[1,0,1] |", "Description1=corner |"));
    EXPECT_TRUE(hasRow("Col2=EdMixes[1].Speed |", "Value2=9 |"));
    // The instruction definition comes back as a section kept as read until
    // definitions are read from files; from the second save on the file is
    // a fixed point.
    const QByteArray second = save(reopened, u"second.V5X"_qs);
    Project again;
    open(again, folder.filePath(u"second.V5X"_qs));
    // The rows are compared as well as the bytes, since two equal files would not show a row that
    // was already lost when the second file was read.
    EXPECT_EQ(rows(again), back);
    const QByteArray third = save(again, u"third.V5X"_qs);
    EXPECT_TRUE(second == third) << third.toStdString();
}

} // namespace
} // namespace varnholt::testing
