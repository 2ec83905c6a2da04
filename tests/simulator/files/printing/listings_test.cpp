// What the listings print: the tag listings' scopes, references and alias
// lines, the data type sheets' members, and the fixed pages of the
// controller properties and organizer listings against golden texts.

#include "tests/support/sourcefile.h"
#include "printfixture.h"

#include "tests/support/goldenfile.h"
#include "simulator/files/printing/colisting.h"
#include "simulator/files/printing/contrprops.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/files/printing/typesheets.h"

#include <QDir>
#include <QFileInfo>

using namespace printtest;

namespace {

// Builds the path from where this source file lies, so the tests find their texts whatever the
// working directory is. From tests/simulator/files/printing the three steps up lead to tests, and
// then down to fixtures/printing.
QString golden(const QString &name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/printing/") + name);
}

// The body of a listing: the lines after the heading line, before the footer,
// without the empty lines around it.
QStringList body(const PrintedPage &page, const QString &headingEnd)
{
    QStringList lines = page.layout().split(u'\n');
    // The heading must match a whole line. When it is not on the page, indexOf gives -1 and mid(0)
    // keeps all lines, so a comparison fails against the full page instead of passing on an empty
    // list.
    const qsizetype start = lines.indexOf(headingEnd);
    lines = lines.mid(start + 1);
    // Drops just the lines equal to the footer mark. Other text on a page stays in the result and
    // would show up as a difference.
    lines.removeAll(kFooterMark);
    // Empty lines are trimmed at the two ends only. Those between entries stay, which is why the
    // expected lists hold QString() items.
    while (!lines.isEmpty() && lines.front().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Fills the type tables of the simulated project directly, on top of what PrintFixture offers for
// tags, programs and routines. Rows are tied to their instruction by the owner's name, but to
// their data type by position alone.
class ListingTest : public PrintFixture {
protected:
    // The fixed date and size come back in the expected output: the date as "2009-07-15 14:03:27",
    // without the T, the fraction and the Z, and the size as "12 byte(s)".
    void addAOI(const QString &name, const QString &description = {})
    {
        AOIDefnRow row{};
        row[defnfield::Name] = name;
        row[defnfield::CreatedDate] = QStringLiteral("2009-07-15T14:03:27.266Z");
        row[defnfield::Description] = description;
        row[defnfield::ByteSize] = QStringLiteral("12");
        sim.Types.AOIDefns.push_back(row);
    }
    // Required and visible are passed as the raw text of the table and not as bool, so a test can
    // try spellings such as "FALSE" or "0". The owner is given by name and must be spelled as in
    // addAOI.
    void addPar(const QString &aoi, const QString &name, const QString &type, const QString &usage,
                const QString &required, const QString &visible)
    {
        AOIParRow row{};
        row[parfield::Owner] = aoi;
        row[parfield::Name] = name;
        row[parfield::DataType] = type;
        row[parfield::Radix] = QStringLiteral("Decimal");
        row[parfield::Required] = required;
        row[parfield::Usage] = usage;
        row[parfield::Visible] = visible;
        row[parfield::Value] = QStringLiteral("0");
        sim.Types.AOIPars.push_back(row);
    }
    // A local tag goes into a table of its own, apart from the parameters, and carries dimensions
    // but no usage. The listing prints "Local Tag" for it where a parameter shows its usage.
    void addLocal(const QString &aoi, const QString &name, const QString &type, const QString &dims = {})
    {
        AOITagRow row{};
        row[aoitagfield::Owner] = aoi;
        row[aoitagfield::Name] = name;
        row[aoitagfield::DataType] = type;
        row[aoitagfield::Dimensions] = dims;
        row[aoitagfield::Value] = QStringLiteral("0");
        sim.Types.AOITags.push_back(row);
    }
    // Appends one header row and then the member rows to the same flat table. Member rows do not
    // name their type, so they belong to the header above them; a row pushed between two calls
    // would join the earlier type. Each member is given as name, data type, dimensions and
    // description.
    void udt(const QString &name, const QString &size, const QString &description,
             const std::vector<std::array<QString, 4>> &members)
    {
        UDTRow header{};
        header[udtfield::Name] = name;
        header[udtfield::Description] = description;
        header[udtfield::ByteSize] = size;
        sim.Types.UDTData.push_back(header);
        for (const auto &m : members) {
            // The type name field is left unset here. That is what tells a member row from a
            // header, even when the member itself has no name.
            UDTRow row{};
            row[udtfield::MemberName] = m[0];
            row[udtfield::DataType] = m[1];
            row[udtfield::Dimensions] = m[2];
            row[udtfield::Radix] = QStringLiteral("Decimal");
            row[udtfield::MemberDescription] = m[3];
            sim.Types.UDTData.push_back(row);
        }
    }
};

} // namespace

// Two tags named Level, one of the controller and one of the program Fill, must each collect just
// the references that resolve to them. Unused appears in no rung and therefore gets no entry.
TEST_F(ListingTest, ProjectTagsAreSearchedInTheirOwnScopeOnly)
{
    // Without a scope argument the tag belongs to the controller, which the listing shows as the
    // project's name, Tanks.
    tag(QStringLiteral("Level"), QStringLiteral("DINT"), QStringLiteral("7"));
    tag(QStringLiteral("Pump"), QStringLiteral("BOOL"), QStringLiteral("1"));
    tag(QStringLiteral("Level"), QStringLiteral("REAL"), QStringLiteral("2.5"), QStringLiteral("Fill"));
    tag(QStringLiteral("Unused"), QStringLiteral("BOOL"), QStringLiteral("0"));
    // Routines added after this call count as this program's until the next program() call, so the
    // order of these calls decides the "program/routine" part of the reference lines.
    program(QStringLiteral("Fill"), QStringLiteral("Main"));
    routine(QStringLiteral("Main"), {QStringLiteral("XIC(Level)OTE(Pump);")});
    program(QStringLiteral("Drain"), QStringLiteral("Main"));
    routine(QStringLiteral("Main"), {QStringLiteral("GRT(Level,3)OTE(Pump);")});
    // An instruction's rungs are searched too, under the program row above
    // them, but its own parameter is no project tag.
    addAOI(QStringLiteral("Valve"));
    addPar(QStringLiteral("Valve"), QStringLiteral("Level"), QStringLiteral("REAL"), QStringLiteral("Input"),
           QStringLiteral("true"), QStringLiteral("true"));
    // Comes after the program Drain and is therefore printed as Drain/AOI_Valve_Logic. Its Level
    // is the parameter of Valve, so the controller's Level gains no reference from it, while Pump
    // does.
    routine(QStringLiteral("AOI_Valve_Logic"), {QStringLiteral("XIC(Level)OTE(Pump);")});
    PrintContext ctx = context();
    ASSERT_TRUE(PrintProjTags(ctx, true).printed());

    // A reference line reads operand, program/routine, rung number and instruction. The XIC in
    // Fill finds Fill's own REAL Level, so the controller's Level keeps just the GRT in Drain. The
    // star stands at OTE but not at XIC or GRT.
    const QStringList expected = {
        QStringLiteral("   Level | 7 | DINT | Tanks"),
        QStringLiteral("     Level - Drain/Main - 0(GRT)"),
        QString(),
        QStringLiteral("   Pump | 1 | BOOL | Tanks"),
        QStringLiteral("     Pump - Fill/Main - *0(OTE)"),
        QStringLiteral("     Pump - Drain/Main - *0(OTE)"),
        QStringLiteral("     Pump - Drain/AOI_Valve_Logic - *0(OTE)"),
        QString(),
        QStringLiteral("   Level | 2.5 | REAL | Fill"),
        QStringLiteral("     Level - Fill/Main - 0(XIC)"),
    };
    const PrintedPage page = pages().front();
    // The layout joins the texts of one row with " | ". The whole page is written out on failure,
    // since a difference in the body is often easier to place there.
    EXPECT_EQ(body(page, QStringLiteral("Name | Value | Data Type | Scope")), expected) << page.layout().toStdString();
    // Entry names bold, reference lines italic, value columns at the bold tab stops.
    const PrintedText *entry = page.find(QStringLiteral("   Pump"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->weight, 700);
    EXPECT_TRUE(page.find(QStringLiteral("     Pump - Fill/Main - *0(OTE)"))->italic);
    // The average character width depends on the font that is set, so the bold heading font has to
    // be selected before measuring. The second column starts 31 such widths in, give or take one
    // unit for rounding.
    printer().setFont({QStringLiteral("Arial"), 10, 700, false});
    EXPECT_NEAR(page.find(QStringLiteral("Value"))->x, 31 * printer().averageCharWidth(), 1);
}

TEST_F(ListingTest, ProjectTagEntriesShowArrayTypesAndNoClosingSubscripts)
{
    // Dimensions are kept as text separated by blanks: "10" prints as DINT[10] and "2 3" as
    // INT[2,3].
    tag(QStringLiteral("Arr"), QStringLiteral("DINT"), QStringLiteral("0")).Dimensions = QStringLiteral("10");
    tag(QStringLiteral("Grid"), QStringLiteral("INT"), QStringLiteral("0")).Dimensions = QStringLiteral("2 3");
    tag(QStringLiteral("Idx"), QStringLiteral("DINT"), QStringLiteral("4"));
    tag(QStringLiteral("Row"), QStringLiteral("DINT"), QStringLiteral("1"));
    tag(QStringLiteral("Col"), QStringLiteral("DINT"), QStringLiteral("2"));
    tag(QStringLiteral("D"), QStringLiteral("DINT"), QStringLiteral("0"));
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    // Two rungs, so the references carry the numbers 0 and 1, and D, which is in both, gets two
    // lines. The operand text is cut at a comma, turning Grid[Row,Col] into "Grid[Row". The star
    // follows the instruction and not the operand's role: Arr[Idx] is merely read by the MOV and
    // has one too.
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("MOV(Arr[Idx],D);"), QStringLiteral("MOV(Grid[Row,Col],D);")});
    PrintContext ctx = context();
    ASSERT_TRUE(PrintProjTags(ctx, true).printed());

    // Idx and Col stand only where a subscript closes after them: no entry.
    // Row ends at the comma and counts as the rule reads.
    const QStringList expected = {
        QStringLiteral("   Arr | 0 | DINT[10] | Tanks"),
        QStringLiteral("     Arr[Idx] - MainProgram/MainRoutine - *0(MOV)"),
        QString(),
        QStringLiteral("   Grid | 0 | INT[2,3] | Tanks"),
        QStringLiteral("     Grid[Row - MainProgram/MainRoutine - *1(MOV)"),
        QString(),
        QStringLiteral("   Row | 1 | DINT | Tanks"),
        QStringLiteral("     Row - MainProgram/MainRoutine - *1(MOV)"),
        QString(),
        QStringLiteral("   D | 0 | DINT | Tanks"),
        QStringLiteral("     D - MainProgram/MainRoutine - *0(MOV)"),
        QStringLiteral("     D - MainProgram/MainRoutine - *1(MOV)"),
    };
    const PrintedPage page = pages().front();
    EXPECT_EQ(body(page, QStringLiteral("Name | Value | Data Type | Scope")), expected) << page.layout().toStdString();
}

// The rung names just the two aliases. Tank still gets an entry because it is their base, once
// although both point to it, and after them although it was added first. It has no reference line,
// as references stay with the name written in the rung.
TEST_F(ListingTest, AliasTagsShowTheirTargetAndTheirBaseGetsAnEntryOnce)
{
    tag(QStringLiteral("Tank"), QStringLiteral("DINT"), QStringLiteral("5"));
    TagDataRecord &a = tag(QStringLiteral("Level1"), QStringLiteral("DINT"), QStringLiteral("5"));
    // Set before the next tag() call, so the returned reference is not used after further tags
    // have been added.
    a.AliasFor = QStringLiteral("Tank");
    TagDataRecord &b = tag(QStringLiteral("Level2"), QStringLiteral("DINT"), QStringLiteral("5"));
    b.AliasFor = QStringLiteral("Tank");
    // The alias is entered in the symbol table as well as on the tag record, so that both places
    // agree on the target.
    sim.Tags.Symbols.append(QStringLiteral("Level1"), QStringLiteral("Tank"));
    sim.Tags.Symbols.append(QStringLiteral("Level2"), QStringLiteral("Tank"));
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("MOV(Level1,Level2);")});
    PrintContext ctx = context();
    ASSERT_TRUE(PrintProjTags(ctx, true).printed());

    const QStringList expected = {
        QStringLiteral("   Level1 | 5 | DINT | Tanks"),
        QStringLiteral("     AliasFor: | Tank"),
        QStringLiteral("     Base Tag: | Tank"),
        QStringLiteral("     Level1 - MainProgram/MainRoutine - *0(MOV)"),
        QString(),
        QStringLiteral("   Level2 | 5 | DINT | Tanks"),
        QStringLiteral("     AliasFor: | Tank"),
        QStringLiteral("     Base Tag: | Tank"),
        QStringLiteral("     Level2 - MainProgram/MainRoutine - *0(MOV)"),
        QString(),
        QStringLiteral("   Tank | 5 | DINT | Tanks"),
    };
    EXPECT_EQ(body(pages().front(), QStringLiteral("Name | Value | Data Type | Scope")), expected);
}

// The two instruction names share the beginning "Valve", so a search by prefix alone would also
// take in AOI_Valve_B_Logic. The same operand names appear in a program routine too, and neither
// place may add a reference.
TEST_F(ListingTest, InstructionTagListingSearchesOnlyItsOwnRoutines)
{
    addAOI(QStringLiteral("Valve"));
    addAOI(QStringLiteral("Valve_B"));
    addLocal(QStringLiteral("Valve"), QStringLiteral("Arr"), QStringLiteral("DINT"), QStringLiteral("10"));
    addLocal(QStringLiteral("Valve"), QStringLiteral("Idx"), QStringLiteral("DINT"));
    // Required and Visible print "No" for exactly "false" only.
    addPar(QStringLiteral("Valve"), QStringLiteral("Open"), QStringLiteral("BOOL"), QStringLiteral("Input"),
           QStringLiteral("FALSE"), QStringLiteral("0"));
    addPar(QStringLiteral("Valve"), QStringLiteral("Pos"), QStringLiteral("DINT"), QStringLiteral("Input"),
           QStringLiteral("false"), QStringLiteral("true"));
    // Not used in any rung, so it must be missing from the listing like an unused project tag.
    addPar(QStringLiteral("Valve"), QStringLiteral("EnableIn"), QStringLiteral("BOOL"), QStringLiteral("Input"),
           QStringLiteral("false"), QStringLiteral("false"));
    addPar(QStringLiteral("Valve_B"), QStringLiteral("Open"), QStringLiteral("BOOL"), QStringLiteral("Input"),
           QStringLiteral("true"), QStringLiteral("true"));
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    // Here Open and Idx are names in the project's scope. If this routine were searched, Open
    // would gain a second XIC line and Idx an OTE line.
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("XIC(Open)OTE(Idx);")});
    // A parameter used only as a subscript (Pos) is not listed; a local tag
    // so used (Idx) is, with the bracket in its operand text.
    routine(QStringLiteral("AOI_Valve_Logic"), {QStringLiteral("XIC(Open)MOV(Arr[Idx],D)MOV(Arr[Pos],D);")});
    // Holds the same names as Valve's routine, but for another instruction. A match would show as
    // a second Open line or as an OTE line under Arr.
    routine(QStringLiteral("AOI_Valve_B_Logic"), {QStringLiteral("XIC(Open)OTE(Arr);")});
    PrintContext ctx = context();
    // The routine name AOI_Valve_Logic is printed as Valve/Logic, the instruction taking the place
    // of the program. D has no entry because Valve declares neither a parameter nor a local tag of
    // that name.
    ASSERT_TRUE(PrintAOITags(ctx, QStringLiteral("Valve"), true).printed());

    const QStringList expected = {
        QStringLiteral("   Arr | 0 | DINT[10] | Valve"),
        QStringLiteral("     Usage: | Local Tag"),
        QStringLiteral("     Arr[Idx] - Valve/Logic - *0(MOV)"),
        QStringLiteral("     Arr[Pos] - Valve/Logic - *0(MOV)"),
        QString(),
        QStringLiteral("   Idx | 0 | DINT | Valve"),
        QStringLiteral("     Usage: | Local Tag"),
        QStringLiteral("     Idx] - Valve/Logic - *0(MOV)"),
        QString(),
        QStringLiteral("   Open | 0 | BOOL | Valve"),
        QStringLiteral("     Usage: | Input Parameter"),
        QStringLiteral("     Required: | Yes"),
        QStringLiteral("     Visible: | Yes"),
        QStringLiteral("     Open - Valve/Logic - 0(XIC)"),
    };
    const PrintedPage page = pages().front();
    // The third argument of the search differs from the project listing: this heading says
    // "Default" where that one says "Value".
    EXPECT_EQ(body(page, QStringLiteral("Name | Default | Data Type | Scope")), expected) << page.layout().toStdString();
    EXPECT_NE(page.find(QStringLiteral("Valve - Add-On Instruction Tag Listing")), nullptr);
    EXPECT_NE(page.find(QStringLiteral("2009-07-15 14:03:27")), nullptr);
    EXPECT_NE(page.find(QStringLiteral("Data Context: Valve <definition>")), nullptr);
}

// Tells two kinds of failure apart: the sheets look their type up before drawing and leave the
// backend untouched, whereas the tag listing has already drawn its heading when it fails.
TEST_F(ListingTest, AMissingInstructionOrTypeEndsInTheFailurePath)
{
    addAOI(QStringLiteral("Valve"));
    PrintContext ctx = context();
    EXPECT_EQ(PrintUDTSheet(ctx, QStringLiteral("Nothing"), true).status, PrintStatus::NotFound);
    EXPECT_EQ(PrintAOIDTSheet(ctx, QStringLiteral("Nothing"), true).status, PrintStatus::NotFound);
    // Has to stand before the tag listing below, which shares this backend and does draw.
    EXPECT_TRUE(backend().calls().isEmpty());
    // The tag listing of an instruction the project lacks has its title and
    // context printed, then fails: no date, no body, no footer.
    const PrintResult result = PrintAOITags(ctx, QStringLiteral("valve"), true);
    EXPECT_EQ(result.status, PrintStatus::Failed);
    const PrintedPage page = pages().front();
    EXPECT_NE(page.find(QStringLiteral("valve - Add-On Instruction Tag Listing")), nullptr);
    EXPECT_NE(page.find(sim.ProjectHeader.Name + QStringLiteral(":valve")), nullptr);
    EXPECT_EQ(page.find(QStringLiteral("Data Context: valve <definition>")), nullptr);
    EXPECT_EQ(page.find(QStringLiteral("Name")), nullptr);
    EXPECT_EQ(page.find(kFooterMark), nullptr);
}

// A size that is no number gives Failed and not NotFound, since the type itself exists. The size
// is checked before the first backend call, so no half-printed page is left.
TEST_F(ListingTest, ASheetWhoseSizeIsNotKnownPrintsNothing)
{
    udt(QStringLiteral("Motor"), QStringLiteral("??"), QString(), {{QStringLiteral("Run"), QStringLiteral("BIT"), QString(), QString()}});
    addAOI(QStringLiteral("Valve"));
    // Replaces the "12" that addAOI wrote into the row just added.
    sim.Types.AOIDefns.back()[defnfield::ByteSize] = QStringLiteral("??");
    PrintContext ctx = context();
    // Both sheets are printed while the list is built, before the loop body runs for the first
    // time. The loop then just looks at the two results.
    for (const PrintResult &result : {PrintUDTSheet(ctx, QStringLiteral("Motor"), true),
                                      PrintAOIDTSheet(ctx, QStringLiteral("Valve"), true)}) {
        EXPECT_EQ(result.status, PrintStatus::Failed);
        // The reason must quote the text it could not read, so that a user can find it in the
        // project.
        EXPECT_TRUE(result.reason.contains(QStringLiteral("(\"??\")"))) << result.reason.toStdString();
    }
    EXPECT_TRUE(backend().calls().isEmpty());
}

TEST_F(ListingTest, UserDefinedSheetListsItsOwnMembersAsDeclared)
{
    // Line breaks in the descriptions of the type and of its members are expected as single
    // blanks: "On\nwhile running" prints as "On while running". The last member has no name and
    // must still be listed, not taken for the start of another type.
    udt(QStringLiteral("Motor"), QStringLiteral("24"), QStringLiteral("A motor\nwith a drive"),
        {{QStringLiteral("Run"), QStringLiteral("BIT"), QString(), QStringLiteral("On\nwhile running")},
         {QStringLiteral("Speeds"), QStringLiteral("DINT"), QStringLiteral("10"), QString()},
         {QStringLiteral("Drive"), QStringLiteral("Leaf"), QString(), QString()},
         {QString(), QStringLiteral("SINT"), QString(), QString()}});
    // A structure member has no style: the file says "NullType".
    sim.Types.UDTData[sim.Types.UDTData.size() - 2][udtfield::Radix] = QStringLiteral("NullType");
    // A second type behind Motor shows where the member list stops: Level must not appear on
    // Motor's sheet.
    udt(QStringLiteral("Tank"), QStringLiteral("8"), QString(), {{QStringLiteral("Level"), QStringLiteral("REAL"), QString(), QString()}});
    PrintContext ctx = context();
    ASSERT_TRUE(PrintUDTSheet(ctx, QStringLiteral("Motor"), true).printed());

    const PrintedPage page = pages().front();
    // Empty cells leave no gap in the layout, so the nameless row begins with its type. The array
    // size of Speeds is not shown: its dimensions are "10", yet the type column says plain DINT.
    const QStringList expected = {
        QStringLiteral("Data Type Name: Motor"),
        QString(),
        QStringLiteral("Description:"),
        QStringLiteral("A motor with a drive"),
        QString(),
        QStringLiteral("Size: 24 byte(s)"),
        QString(),
        QStringLiteral("Name | Data Type | Style | Description"),
        QStringLiteral("Run | BIT | Decimal | On while running"),
        QStringLiteral("Speeds | DINT | Decimal"),
        QStringLiteral("Drive | Leaf | NullType"),
        QStringLiteral("SINT | Decimal"), // the member row without a name
    };
    EXPECT_EQ(body(page, QStringLiteral("/home/student/Projects/Tanks.V5X")), expected) << page.layout().toStdString();
    EXPECT_EQ(page.find(QStringLiteral("Run"))->weight, 700);
    printer().setFont({QStringLiteral("Arial"), 10, 700, false});
    // Speeds is the one member of this type, so the text found is its type cell, which must line
    // up with the column at 31 character widths.
    const auto *type = page.find(QStringLiteral("DINT"));
    ASSERT_NE(type, nullptr);
    EXPECT_NEAR(type->x, 31 * printer().averageCharWidth(), 1);
}

// An instruction's description keeps its line breaks, with the blanks around each line trimmed,
// unlike that of a user-defined type, where the breaks become blanks. The STRING sheet has no
// description text, and its size follows the "Description:" row directly.
TEST_F(ListingTest, InstructionTypeAndStringSheets)
{
    addAOI(QStringLiteral("Valve"), QStringLiteral("Opens\n  and closes  \nthe valve"));
    addPar(QStringLiteral("Valve"), QStringLiteral("Open"), QStringLiteral("BOOL"), QStringLiteral("Input"),
           QStringLiteral("true"), QStringLiteral("true"));
    PrintContext ctx = context();
    // The two sheets are printed through one context, with false for the first and true for the
    // second, and must still come out as two separate pages.
    ASSERT_TRUE(PrintAOIDTSheet(ctx, QStringLiteral("Valve"), false).printed());
    ASSERT_TRUE(PrintStringType(ctx, true).printed());

    const auto all = pages();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(body(all[0], QStringLiteral("/home/student/Projects/Tanks.V5X")),
              (QStringList{QStringLiteral("Data Type Name: Valve"), QString(), QStringLiteral("Description:"),
                           QStringLiteral("Opens"), QStringLiteral("and closes"), QStringLiteral("the valve"), QString(),
                           QStringLiteral("Size: 12 byte(s)"), QString(),
                           QStringLiteral("Name | Data Type | Style | Description"),
                           QStringLiteral("Open | BOOL | Decimal")}));
    EXPECT_NE(all[0].find(QStringLiteral("2009-07-15 14:03:27")), nullptr);
    printer().setFont({QStringLiteral("Arial"), 10, 700, false});
    // The name column starts one average character width in, measured with the bold font set just
    // above.
    EXPECT_NEAR(all[0].find(QStringLiteral("Open"))->x, printer().averageCharWidth(), 1);
    EXPECT_EQ(body(all[1], QStringLiteral("/home/student/Projects/Tanks.V5X")),
              (QStringList{QStringLiteral("Data Type Name: STRING"), QString(), QStringLiteral("Description:"),
                           QStringLiteral("Size: 88 byte(s)"), QString(),
                           QStringLiteral("Name | Data Type | Style | Description"),
                           QStringLiteral("LEN | DINT | Decimal"), QStringLiteral("DATA | SINT[82] | ASCII")}));
}

TEST_F(ListingTest, ControllerPropertiesTwoFixedPages)
{
    // A page tall enough for the first part: the second page starts after
    // the first "Free Memory:" row.
    usePage(QSize(4800, 6800), 7000);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintContrProps(ctx, true).printed());
    const auto all = pages();
    ASSERT_EQ(all.size(), 2u);
    // Compares row by row, so a golden text has to keep the layout's form, including the " | "
    // between the texts of a row and its empty lines.
    varnholt::testing::expectGoldenLines(all[0].layout().split(u'\n'), golden(QStringLiteral("contrprops-page1.txt")),
                                         QStringLiteral("contrprops-page1.txt"));
    varnholt::testing::expectGoldenLines(all[1].layout().split(u'\n'), golden(QStringLiteral("contrprops-page2.txt")),
                                         QStringLiteral("contrprops-page2.txt"));
    // The second title is in regular weight, the first bold.
    EXPECT_EQ(all[0].texts.front().weight, 700);
    EXPECT_EQ(all[1].texts.front().weight, 400);
}

// On paper too short for the first part, that part runs on to a bare page
// with the first page's footer, and the second part still starts a page of
// its own under its header.
TEST_F(ListingTest, ControllerPropertiesOnAShortPageRunOnBeforeTheSecondFixedPage)
{
    PrintContext ctx = context();
    ASSERT_TRUE(PrintContrProps(ctx, true).printed());
    const auto all = pages();
    ASSERT_EQ(all.size(), 3u);
    QStringList rows;
    for (const PrintedPage &page : all)
        rows << page.layout().split(u'\n');
    // Rows of all pages are counted together, because the page break may fall anywhere in the
    // first part. count() wants the whole row, while filter() below accepts any row containing the
    // text, whatever value follows it. Two of each means one per part, with nothing lost or
    // repeated at the break.
    EXPECT_EQ(rows.count(QStringLiteral("Used Memory: | 0 bytes")), 2);
    EXPECT_EQ(rows.filter(QStringLiteral("Free Memory:")).size(), 2);
    // The titles of the two parts differ by the " - " after the project name, which shows here
    // which part a page belongs to.
    EXPECT_EQ(all[0].texts.front().text, QStringLiteral("Tanks - Controller Properties Listing"));
    EXPECT_EQ(all[0].find(kFooterMark), nullptr);
    EXPECT_EQ(all[1].find(QStringLiteral("Page 2")), nullptr) << "the page it ran on to is bare";
    // With no header to leave room for, the text goes on at the very top of the page.
    EXPECT_EQ(all[1].texts.front().y, 0);
    EXPECT_EQ(all[2].texts.front().text, QStringLiteral("Tanks Controller Properties Listing"));
    EXPECT_NE(all[2].find(QStringLiteral("Page 3")), nullptr);
    // Starts at index 1 because the first page has no footer mark, as checked above.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(all[i].find(kFooterMark)->y, footerTop()) << "page " << i + 1;
}

// Sets up one item for each branch of the tree: a task with a scheduled program, a program outside
// any task, an instruction with its routine, a data type and a trend. The whole listing is then
// compared with one golden text.
TEST_F(ListingTest, OrganizerListingShowsTheProjectsOwnTree)
{
    TaskRow task{};
    task[taskfield::Name] = QStringLiteral("Cyclic");
    task[taskfield::Type] = QStringLiteral("PERIODIC");
    // A row with nothing but a scheduled program belongs to the task row before it, so the two
    // must be inserted together and in this order.
    TaskRow scheduled{};
    scheduled[taskfield::ScheduledProgram] = QStringLiteral("Fill");
    sim.TaskData.insert(sim.TaskData.begin(), {task, scheduled});
    program(QStringLiteral("Fill"), QStringLiteral("Main"));
    routine(QStringLiteral("Main"), {QStringLiteral(";")});
    routine(QStringLiteral("Alarms"), {QStringLiteral(";")});
    // No task schedules Spare. Its routine has the same name as one in Fill, so the tree has to
    // keep routines apart by program.
    program(QStringLiteral("Spare"), QString());
    routine(QStringLiteral("Main"), {QStringLiteral(";")});
    addAOI(QStringLiteral("Valve"), QStringLiteral("Opens the valve"));
    AOIRoutRow logic{};
    logic[routfield::Owner] = QStringLiteral("Valve");
    logic[routfield::Name] = QStringLiteral("Logic");
    sim.Types.AOIRouts.push_back(logic);
    // A type without members is just a header row, which is enough for the tree. The line break in
    // its description tests how a text of several lines is shown there.
    udt(QStringLiteral("Motor"), QStringLiteral("8"), QStringLiteral("A\nmotor"), {});
    TrendRow trend{};
    trend[trendfield::Name] = QStringLiteral("Levels");
    trend[trendfield::Description] = QStringLiteral("Tank levels");
    sim.COTree.TrendData.push_back(trend);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintCOListing(ctx, true).printed());

    QStringList lines;
    for (const PrintedPage &page : pages())
        lines << QStringLiteral("---- page %1").arg(page.number) << page.layout().split(u'\n');
    varnholt::testing::expectGoldenLines(lines, golden(QStringLiteral("colisting.txt")), QStringLiteral("colisting.txt"));
}
