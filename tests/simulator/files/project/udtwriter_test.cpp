// The data type writer: DataType elements with their hidden BOOL hosts, the
// DataTypes section of a save, the component form with its dependencies,
// and a project's data types through save and open.

#include "simulator/files/project/udtwriter.h"

#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/tags/typetables/typesizes.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>

namespace varnholt::testing {
namespace {

// A header row (name, family, class, description) or a member row (name,
// type, dimension, radix, description, hidden) of UDTData.
UDTRow header(const char *name, const char *description = "", const char *family = "NoFamily",
              const char *cls = "User")
{
    // The braces start each field as an empty string, so a header row leaves the member fields
    // empty, its Use and ByteSize too. A test that needs one of those sets it on the returned row.
    UDTRow r{};
    r[udtfield::Name] = QString::fromUtf8(name);
    r[udtfield::Family] = QString::fromUtf8(family);
    r[udtfield::Class] = QString::fromUtf8(cls);
    r[udtfield::Description] = QString::fromUtf8(description);
    return r;
}

// Makes a member row, which leaves Name empty; it belongs to the nearest header row above it, so
// the order in which rows are appended matters. The defaults describe a plain visible member:
// dimension "0" means no array. Passing "" instead of taking the default is how a test reaches the
// writer's handling of an empty field.
UDTRow member(const char *name, const char *type, const char *dim = "0", const char *radix = "Decimal",
              const char *description = "", const char *hidden = "false")
{
    UDTRow r{};
    r[udtfield::MemberName] = QString::fromUtf8(name);
    r[udtfield::DataType] = QString::fromUtf8(type);
    r[udtfield::Dimensions] = QString::fromUtf8(dim);
    r[udtfield::Radix] = QString::fromUtf8(radix);
    r[udtfield::MemberDescription] = QString::fromUtf8(description);
    r[udtfield::Hidden] = QString::fromUtf8(hidden);
    return r;
}

// Lines joined by CR LF, as the file holds them.
QString crlf(QStringList lines) { return lines.join(QStringLiteral("\r\n")); }

// The text a writer appended to a bare DataTypes element, between its tags.
template <class Write>
QString written(Write write)
{
    platform::xml::Document doc = NewXMLDoc();
    // The builder collects errors instead of throwing them at the caller, so ok() has to be asked
    // after the write and before the text is relied on.
    XmlBuilder out;
    platform::xml::Node parent = doc.appendElement(u"DataTypes"_qs);
    write(out, parent);
    // An EXPECT, since gtest's ASSERT macros return from the function without a value and this one
    // returns a QString. After a failure the text is still cut out and compared, so a second
    // failure may follow from the first.
    EXPECT_TRUE(out.ok()) << out.error().toStdString();
    const QString text = QString::fromUtf8(doc.toBytes());
    // 11 is the length of "<DataTypes>", so the text starts just after the outer opening tag.
    const qsizetype from = text.indexOf(u"<DataTypes>") + 11;
    // The last closing tag is searched for, not the next one, because ExportUDTs writes a
    // DataTypes element of its own inside the outer one. Stopping at the first closing tag would
    // cut that inner section short.
    return text.mid(from, text.lastIndexOf(u"</DataTypes>") - from);
}

// Gives the text of the one type whose header stands at the given row. With the defaults there is
// no Use attribute and no Dependencies element, the shape a type has in a project file; the
// component form passes both arguments.
QString typeText(const TypeTables &tables, std::size_t row, const QString &use = {}, bool skipDependencies = true)
{
    // The lambda captures by reference, which holds because written calls it before returning.
    return written([&](XmlBuilder &out, platform::xml::Node parent) {
        UDTToXML(out, parent, tables, row, use, skipDependencies);
    });
}

// The end of a hidden host element, the same for each host: a SINT whose eight bits hold up to
// eight BOOL members. The Name in front of it is ten Z's, the first ten characters of the type
// name and the host's position, so LongTypeName14 gives ZZZZZZZZZZLongTypeNa0.
const char *const kHost = R"(DataType="SINT" Dimension="0" Radix="Decimal" Hidden="true"/>)";

// Positions count the members as written, hosts included. In Motor the host is 0, Run 1 and Speed
// 2, so the next host is Motor3. In Flags host 0 and B1 to B8 take positions 0 to 8, so B9 needs a
// second host, Flags9, and starts again at bit 0. A member without a type is not written and takes
// no position: after A, Arr, B and N the second host is number 5, not 6.
TEST(UDTWriter, MembersHostsAndFields)
{
    // A single BOOL or BIT is written as BIT with a Target and BitNumber, while an array of either
    // is written as BOOL without a host. The array does not end the run of bits: B after Arr still
    // gets bit 1 of host 0. An empty dimension becomes 0 and an empty radix NullType, but an empty
    // family, class or hidden flag stays empty. "Mid[4]" gives up its 4 to Dimension when the
    // stored dimension is empty or 0; with a stored 3, or with the subscript x, the type text
    // stays whole.
    const struct Case {
        const char *what;
        // The header row must come first, followed by its members in the order they are to be
        // written.
        std::vector<UDTRow> rows;
        // The lines of the expected text without their line ends. The empty last entry makes the
        // join finish with CR LF, which the writer puts after the closing DataType tag.
        QStringList expected;
    } cases[] = {
        {"host numbers are positions",
         {header("Motor"), member("Run", "BOOL"), member("Speed", "DINT"), member("Fault", "BIT"),
          member("Alarm", "BOOL", "")},
         {R"(<DataType Name="Motor" Family="NoFamily" Class="User">)", "<Members>",
          QStringLiteral(R"(<Member Name="ZZZZZZZZZZMotor0" )") + kHost,
          R"(<Member Name="Run" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="0"/>)",
          R"(<Member Name="Speed" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>)",
          QStringLiteral(R"(<Member Name="ZZZZZZZZZZMotor3" )") + kHost,
          R"(<Member Name="Fault" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor3" BitNumber="0"/>)",
          R"(<Member Name="Alarm" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor3" BitNumber="1"/>)",
          "</Members>", "</DataType>", ""}},
        {"nine bits in a row take two hosts",
         {header("Flags"), member("B1", "BOOL"), member("B2", "BOOL"), member("B3", "BOOL"), member("B4", "BOOL"),
          member("B5", "BOOL"), member("B6", "BOOL"), member("B7", "BOOL"), member("B8", "BOOL"), member("B9", "BOOL")},
         {R"(<DataType Name="Flags" Family="NoFamily" Class="User">)", "<Members>",
          QStringLiteral(R"(<Member Name="ZZZZZZZZZZFlags0" )") + kHost,
          R"(<Member Name="B1" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="0"/>)",
          R"(<Member Name="B2" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="1"/>)",
          R"(<Member Name="B3" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="2"/>)",
          R"(<Member Name="B4" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="3"/>)",
          R"(<Member Name="B5" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="4"/>)",
          R"(<Member Name="B6" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="5"/>)",
          R"(<Member Name="B7" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="6"/>)",
          R"(<Member Name="B8" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags0" BitNumber="7"/>)",
          QStringLiteral(R"(<Member Name="ZZZZZZZZZZFlags9" )") + kHost,
          R"(<Member Name="B9" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZFlags9" BitNumber="0"/>)",
          "</Members>", "</DataType>", ""}},
        {"BOOL array keeps the run, DINT ends it, empty fields, descriptions, a member without type",
         {header("LongTypeName14", "Long one", "", ""), member("A", "BOOL", "", "", "", ""),
          member("Arr", "BIT", "32", "Binary"), member("B", "BIT", "0"), member("Skip", ""),
          member("N", "DINT", "", "Hex"), member("C", "BOOL", "0", "Decimal", "on it")},
         {R"(<DataType Name="LongTypeName14" Family="" Class="">)", "<Description>", "<![CDATA[Long one]]>",
          "</Description>", "<Members>", QStringLiteral(R"(<Member Name="ZZZZZZZZZZLongTypeNa0" )") + kHost,
          R"(<Member Name="A" DataType="BIT" Dimension="0" Radix="NullType" Hidden="" Target="ZZZZZZZZZZLongTypeNa0" BitNumber="0"/>)",
          R"(<Member Name="Arr" DataType="BOOL" Dimension="32" Radix="Binary" Hidden="false"/>)",
          R"(<Member Name="B" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZLongTypeNa0" BitNumber="1"/>)",
          R"(<Member Name="N" DataType="DINT" Dimension="0" Radix="Hex" Hidden="false"/>)",
          QStringLiteral(R"(<Member Name="ZZZZZZZZZZLongTypeNa5" )") + kHost,
          R"(<Member Name="C" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZLongTypeNa5" BitNumber="0">)",
          "<Description>", "<![CDATA[on it]]>", "</Description>", "</Member>", "</Members>", "</DataType>", ""}},
        {"a count held in the type text is written as the Dimension; other subscripts as stored",
         {header("Outer"), member("m", "Mid[4]"), member("f", "BOOL[32]", ""), member("k", "Mid[x]"),
          member("d", "Mid[4]", "3")},
         {R"(<DataType Name="Outer" Family="NoFamily" Class="User">)", "<Members>",
          R"(<Member Name="m" DataType="Mid" Dimension="4" Radix="Decimal" Hidden="false"/>)",
          R"(<Member Name="f" DataType="BOOL" Dimension="32" Radix="Decimal" Hidden="false"/>)",
          R"(<Member Name="k" DataType="Mid[x]" Dimension="0" Radix="Decimal" Hidden="false"/>)",
          R"(<Member Name="d" DataType="Mid[4]" Dimension="3" Radix="Decimal" Hidden="false"/>)",
          "</Members>", "</DataType>", ""}},
        {"no members", {header("Empty")},
         {R"(<DataType Name="Empty" Family="NoFamily" Class="User">)", "<Members>", "</Members>", "</DataType>", ""}},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, as the cases share one line of assertions.
        SCOPED_TRACE(c.what);
        // Fresh tables for each case, so that the case's header lands at row 1 again.
        TypeTables tables;
        tables.UDTData.appendRows(c.rows);
        // Compared as std::string, which gtest prints as readable text when the two differ.
        EXPECT_EQ(typeText(tables, 1).toStdString(), crlf(c.expected).toStdString());
    }
}

// A component file names what each type uses, one Dependency per member
// (two members of one type give two equal ones), instructions first; a type
// name matches only in its own spelling.
TEST(UDTWriter, ComponentFormListsADependencyPerMember)
{
    TypeTables tables;
    // Appended rows start at index 1, so Line is row 1, Pos row 7 and Zone row 9. Low has the type
    // "pos", which matches no type name and adds nothing. P2 has "Pos[3]", whose subscript is set
    // aside, so it counts as a use of Pos.
    tables.UDTData.appendRows({header("Line"), member("P1", "Pos"), member("V", "Valve"), member("Low", "pos"),
                               member("P2", "Pos[3]", "3"), member("V2", "Valve"), header("Pos"), member("X", "DINT"),
                               header("Zone"), member("L", "Line")});
    AOIDefnRow valve{};
    valve[defnfield::Name] = QStringLiteral("Valve");
    tables.AOIDefns.appendRows({valve});
    // Valve comes first although P1, a Pos, stands before V in the table: instructions are listed
    // ahead of data types. The repeated entries stay, one for V and V2 each and one for P1 and P2
    // each.
    const std::vector<TypeDependency> expected{{u"AddOnInstructionDefinition"_qs, u"Valve"_qs},
                                               {u"AddOnInstructionDefinition"_qs, u"Valve"_qs},
                                               {u"DataType"_qs, u"Pos"_qs},
                                               {u"DataType"_qs, u"Pos"_qs}};
    // The members of Line end at the next header. Were the scan to run on, Zone's member L would
    // add Line itself to the list.
    EXPECT_EQ(UDTDependencies(tables, 1), expected);
    // The table's last row is a member too.
    EXPECT_EQ(UDTDependencies(tables, 9), (std::vector<TypeDependency>{{u"DataType"_qs, u"Line"_qs}}));

    // The false asks for the Dependencies element, and the "Target" becomes the Use attribute,
    // which is written ahead of Name.
    const QString text = typeText(tables, 1, u"Target"_qs, false);
    EXPECT_TRUE(text.startsWith(uR"(<DataType Use="Target" Name="Line" Family="NoFamily" Class="User">)"_qs));
    // Dependencies come after Members and inside the DataType. The members between the checked
    // start and end of the text are left to the case table above.
    EXPECT_TRUE(text.endsWith(crlf({"</Members>", "<Dependencies>",
                                    R"(<Dependency Type="AddOnInstructionDefinition" Name="Valve"/>)",
                                    R"(<Dependency Type="AddOnInstructionDefinition" Name="Valve"/>)",
                                    R"(<Dependency Type="DataType" Name="Pos"/>)",
                                    R"(<Dependency Type="DataType" Name="Pos"/>)", "</Dependencies>", "</DataType>",
                                    ""})))
        << text.toStdString();
}

// The save's section: every type in table order, no Use and no
// Dependencies whatever the tables hold, and the tables left as they were.
TEST(UDTWriter, ProjectSectionInTableOrderChangesNoTable)
{
    // Zed uses Alpha and stands before it, so sorting by name or by dependency would both change
    // the order and be noticed. The stored Use and the member of type Alpha are there to be left
    // out of the text.
    TypeTables tables;
    UDTRow stored = header("Zed");
    stored[udtfield::Use] = QStringLiteral("Target");
    tables.UDTData.appendRows({stored, member("A", "Alpha"), header("Alpha"), member("On", "BOOL")});
    // A copy taken before the write. The BOOL member needs a host in the file, and the comparison
    // at the end shows that this host is not added to the table.
    const UDTTable before = tables.UDTData;
    const QString text = written([&](XmlBuilder &out, platform::xml::Node parent) {
        platform::xml::Node controller = parent;
        ExportUDTs(out, controller, tables);
    });
    // Name directly after DataType also shows that no Use was written in front of it.
    EXPECT_TRUE(text.startsWith(crlf({"<DataTypes>", R"(<DataType Name="Zed")"}))) << text.toStdString();
    EXPECT_LT(text.indexOf(u"Name=\"Zed\""), text.indexOf(u"Name=\"Alpha\""));
    EXPECT_FALSE(text.contains(u"Use="));
    EXPECT_FALSE(text.contains(u"Dependencies"));
    // Unlike a single type's text, the section ends without a line break after its last tag.
    EXPECT_TRUE(text.endsWith(u"</DataType>\r\n</DataTypes>"_qs)) << text.toStdString();
    EXPECT_TRUE(tables.UDTData == before);
}

// A project with data types through open, save, open, save: each reads
// back the same tables and sizes, the second file is the first byte for
// byte, and an edit of the types made between is what the next open finds.
// A type's Dependencies, as a component file carries them (one per member,
// so Line's two Pos members name Pos twice), open without a word and are
// not saved.
class UDTRoundTrip : public testing::ProjectRoundTrip {
protected:
    using Project = testing::RoundTripProject;

    // Passes a fixed project name and moment to the base fixture, which gives the class its open
    // and save steps and its folder.
    UDTRoundTrip() : ProjectRoundTrip(QStringLiteral("Types"), QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))) {}

    // A project file whose data types stand as given.
    QString projectFile(const QString &name, const char *dataTypes)
    {
        QFile in(projectFixture(u"minimal.V5X"_qs));
        // A failure here does not stop the test, since a function returning a QString cannot use
        // ASSERT. The bytes would then be empty and the later checks fail as well.
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // QByteArray::replace changes each match and does nothing without one, so the fixture has
        // to hold "<Tags>" exactly once for the types to go in, just ahead of the tags.
        bytes.replace("<Tags>", QByteArray(dataTypes) + "\r\n<Tags>");
        return folder.writeFile(name, bytes);
    }
};

// Line stands before Pos, the type it uses, so its size cannot be settled while reading from top
// to bottom. Its host is named Line2 because A and Pts take positions 0 and 1, the name the writer
// works out too.
const char *const kReversed = R"(<DataTypes>
<DataType Name="Line" Family="NoFamily" Class="User"><Description><![CDATA[A line
of two points]]></Description><Members>
<Member Name="A" DataType="Pos" Dimension="0" Radix="NullType" Hidden="false"/>
<Member Name="Pts" DataType="Pos" Dimension="3" Radix="NullType" Hidden="false"/>
<Member Name="ZZZZZZZZZZLine2" DataType="SINT" Dimension="0" Radix="Decimal" Hidden="true"/>
<Member Name="On" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZLine2" BitNumber="0"><Description><![CDATA[lit]]></Description></Member>
</Members>
<Dependencies>
<Dependency Type="DataType" Name="Pos"/>
<Dependency Type="DataType" Name="Pos"/>
</Dependencies>
</DataType>
<DataType Name="Pos" Family="NoFamily" Class="User"><Members>
<Member Name="X" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>
<Member Name="Y" DataType="REAL" Dimension="0" Radix="Float" Hidden="false"/>
</Members></DataType>
</DataTypes>)";

// The same two types with Pos first, and with On as a plain BOOL that has no host. The host is
// storage for the bit, so both forms must come to the same size.
const char *const kInOrder = R"(<DataTypes>
<DataType Name="Pos" Family="NoFamily" Class="User"><Members>
<Member Name="X" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>
<Member Name="Y" DataType="REAL" Dimension="0" Radix="Float" Hidden="false"/>
</Members></DataType>
<DataType Name="Line" Family="NoFamily" Class="User"><Description><![CDATA[A line
of two points]]></Description><Members>
<Member Name="A" DataType="Pos" Dimension="0" Radix="NullType" Hidden="false"/>
<Member Name="Pts" DataType="Pos" Dimension="3" Radix="NullType" Hidden="false"/>
<Member Name="On" DataType="BOOL" Dimension="0" Radix="Decimal" Hidden="false"><Description><![CDATA[lit]]></Description></Member>
</Members></DataType>
</DataTypes>)";

TEST_F(UDTRoundTrip, WriteReadWriteIsAFixedPoint)
{
    Project fromFile;
    open(fromFile, projectFile(u"Reversed.V5X"_qs, kReversed));
    EXPECT_TRUE(fromFile.sim.SectionsKept.empty());
    // Taken after the read, as the state that both the save and the next open are held against.
    const QStringList tables = dumpTable(fromFile.sim.Types.UDTData);
    // Pos is a DINT and a REAL, 4 + 4 = 8 bytes. Line is then A with 8, Pts with 3 x 8 = 24, and
    // the host of On padded to 4, together 36.
    EXPECT_EQ(UDTBytesByName(fromFile.sim.Types, u"Line"_qs), u"36");

    // The same types in dependency order size alike.
    Project ordered;
    open(ordered, projectFile(u"Ordered.V5X"_qs, kInOrder));
    // Looked up by name, so the check does not depend on which rows the types have in either
    // table.
    for (const char *name : {"Line", "Pos"})
        EXPECT_EQ(UDTBytesByName(ordered.sim.Types, QString::fromLatin1(name)),
                  UDTBytesByName(fromFile.sim.Types, QString::fromLatin1(name)))
            << name;

    const QByteArray first = save(fromFile, u"first.V5X"_qs);
    EXPECT_EQ(dumpTable(fromFile.sim.Types.UDTData), tables) << "a save changes no table";
    // The writer arrives at the same host name that the opened file had; a different number would
    // move the bit's Target on each round.
    EXPECT_TRUE(first.contains("<Member Name=\"ZZZZZZZZZZLine2\" DataType=\"SINT\""));
    // The shortened word catches both the Dependencies element and the single Dependency entries.
    EXPECT_FALSE(first.contains("Dependenc"));

    Project reopened;
    open(reopened, folder.filePath(u"first.V5X"_qs));
    EXPECT_EQ(dumpTable(reopened.sim.Types.UDTData), tables);
    const QByteArray second = save(reopened, u"second.V5X"_qs);
    // EXPECT_TRUE with the text streamed after it prints the whole second file when the bytes
    // differ.
    EXPECT_TRUE(first == second) << second.toStdString();
}

TEST_F(UDTRoundTrip, AnEditOfTheTypesIsSaved)
{
    Project p;
    open(p, projectFile(u"Types.V5X"_qs, kInOrder));
    // The organizer's paste of a new type: appended after the others.
    p.sim.Types.UDTData.appendRows({header("Valve", "pasted"), member("Open", "BOOL"), member("Pos", "Pos")});
    // The bytes are not needed here, just the file that save leaves in the folder for the next
    // open.
    static_cast<void>(save(p, u"edited.V5X"_qs));

    Project reopened;
    open(reopened, folder.filePath(u"edited.V5X"_qs));
    const std::vector<std::size_t> rows = reopened.sim.Types.UDTData.rowsOf(u"Valve"_qs);
    // An ASSERT, because the lines below index rows 0 to 2. Three rows are the header, Open and
    // Pos: the host written for Open is in the file but does not come back as a row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(reopened.sim.Types.UDTData[rows[0]][udtfield::Description], u"pasted");
    // Pasted as BOOL, the member returns as BIT, since that is how the writer puts a single BOOL
    // into the file and the reader keeps the word.
    EXPECT_EQ(reopened.sim.Types.UDTData[rows[1]][udtfield::DataType], u"BIT");
    EXPECT_EQ(reopened.sim.Types.UDTData[rows[2]][udtfield::DataType], u"Pos");
    // The pasted rows had no size and the file carries none, so this value is worked out by the
    // open.
    EXPECT_EQ(UDTBytesByName(reopened.sim.Types, u"Valve"_qs), u"12"); // the host padded to 4, then Pos
}

} // namespace
} // namespace varnholt::testing
