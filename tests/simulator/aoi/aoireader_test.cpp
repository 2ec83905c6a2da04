/*
 * Feeds instruction definitions in XML to the project reader DoAOIs and the import reader
 * DoAOIImport and checks the tables they fill. An input is the fixture file or a short fragment;
 * loadFile and loadText turn it into a definitions node, which a reader takes together with a
 * TypeTables and an object it calls for a later pass over rungs or sizes. Expectations address
 * rows by position: row 0 holds no item, items start at row 1 and a spare row closes the table. A
 * read that fails must leave the tables as they were, while a read that succeeds replaces what
 * stood there. Data types that a case relies on have to be in UDTData before the read. The last
 * tests cover byte sizes, ASCII literals, dates and the warnings with their positions.
 */
#include "simulator/aoi/aoireader.h"
#include "simulator/aoi/aoivalues.h"

#include "platform/xml/xmldocument.h"
#include "simulator/state/simulator.h"
#include "tests/support/goldenfile.h"
#include "tests/support/sourcefile.h"
#include "tests/simulator/aoi/aoitabledump.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// The path starts from the directory of this source, not from the working directory of the test
// run: two steps up from tests/simulator/aoi lead to tests/fixtures/aoi/. Moving this source to
// another depth breaks the fixture paths.
QString aoiFixture(const QString &relative)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../fixtures/aoi/") + relative);
}

// The AddOnInstructionDefinitions element of a loaded document, wherever it
// stands below the root.
Node definitionsOf(const Node &node)
{
    // The node itself is tested before its children, so a document whose root is already the
    // wanted element works as well.
    if (node.name() == u"AddOnInstructionDefinitions")
        return node;
    // Depth first: a subtree is searched to its end before the next sibling, and the first match
    // ends the search. An empty Node counts as false in the condition, which lets the loop go on.
    for (const Node &child : node.elements())
        if (const Node found = definitionsOf(child))
            return found;
    // An empty node tells the level above that this branch has no such element.
    return {};
}

// The document is kept beside the node taken from it, so a test holds both for as long as it
// reads, and can pass doc on to DoAOIs where positions in the text are wanted.
struct Loaded {
    Document doc;
    Node definitions;
};

Loaded loadText(const QString &definitionsXml)
{
    Loaded l;
    const platform::xml::Status status = l.doc.loadBytes(
        (u"<AddOnInstructionDefinitions>"_qs + definitionsXml + u"</AddOnInstructionDefinitions>"_qs).toUtf8());
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so cannot stand in
    // a function that returns Loaded. After a failed parse the test goes on with whatever root the
    // document gives.
    EXPECT_TRUE(status.ok) << status.error.toStdString();
    l.definitions = l.doc.documentElement();
    return l;
}

// Loads a whole project file, where the definitions stand somewhere below the root, hence the
// search instead of taking the root as loadText does. A file that parses but has no such element
// gives an empty node and no failure here.
Loaded loadFile(const QString &path)
{
    Loaded l;
    const platform::xml::Status status = l.doc.load(path);
    EXPECT_TRUE(status.ok) << status.error.toStdString();
    l.definitions = definitionsOf(l.doc.documentElement());
    return l;
}

// Checks the four project tables and their four import twins, whichever reader ran, so damage to
// the set that was not being read shows too. shapeFault gives a text that is empty when the table
// is in order, so a failure prints the fault itself.
void expectShapes(const TypeTables &t)
{
    EXPECT_EQ(t.AOIDefns.shapeFault(), QString());
    EXPECT_EQ(t.AOIPars.shapeFault(), QString());
    EXPECT_EQ(t.AOITags.shapeFault(), QString());
    EXPECT_EQ(t.AOIRouts.shapeFault(), QString());
    EXPECT_EQ(t.AOIImpDefns.shapeFault(), QString());
    EXPECT_EQ(t.AOIImpPars.shapeFault(), QString());
    EXPECT_EQ(t.AOIImpTags.shapeFault(), QString());
    EXPECT_EQ(t.AOIImpRouts.shapeFault(), QString());
}

// The data types the fixture's Deep local tag nests through.
void addFixtureTypes(TypeTables &t)
{
    // A type is entered by its name alone, without member rows.
    for (const char *name : {"Leaf", "Inner", "Mid", "Outer"}) {
        UDTRow row{};
        row[udtfield::Name] = QString::fromLatin1(name);
        t.UDTData.push_back(row);
    }
}

// Compares the complete result of a project read with a stored dump, so a change to a field that
// the dump shows fails here even when no smaller case looks at it.
TEST(AOIReaderFixture, ProjectReadGivesTheFourTables)
{
    Loaded file = loadFile(aoiFixture(u"valve_project.V5X"_qs));
    TypeTables tables;
    // The types must be known before the read, since the reader looks up the names of data types
    // while it works.
    addFixtureTypes(tables);
    AOIRungOperandFillRecorder fill;
    const AOIReadReport report = DoAOIs(file.definitions, tables, fill);
    ASSERT_TRUE(report.ok) << report.message().toStdString();
    EXPECT_TRUE(report.warnings.isEmpty());
    // The operand fill is called once for the read as a whole.
    EXPECT_EQ(fill.calls, 1);
    expectShapes(tables);
    varnholt::testing::expectGoldenLines(dumpAOITables(tables.AOIDefns, tables.AOIPars, tables.AOITags, tables.AOIRouts),
                               aoiFixture(u"expected/valve.tables.txt"_qs), u"valve.tables.txt"_qs);
}

// Reads one file with both readers into the same TypeTables and compares the two sets of tables.
// Because the import runs second, the final comparison would also show an import that had
// disturbed the project's rows.
TEST(AOIReaderFixture, ImportReadFillsTheTwinsDifferingOnlyByThePolicy)
{
    Loaded file = loadFile(aoiFixture(u"valve_project.V5X"_qs));
    TypeTables tables;
    addFixtureTypes(tables);
    // The project reader's fill: both keep a timer's open operands as the
    // file has them (the ladder's copies of the routines take the defaults).
    aoi::AOIRungsAsRead fill;
    ASSERT_TRUE(DoAOIs(file.definitions, tables, fill).ok);
    // Row 1 is the routine's header and row 2 its first rung. The two question marks of the TON
    // must still be there: a fill that put values in their place would make the project's text
    // differ from the import's.
    ASSERT_EQ(tables.AOIRouts[2][routfield::RungText], u"XIC(Start)TON(Tmr,?,?);"_qs);
    // Starts empty so that the import puts the name of the first definition in it; a name that is
    // already set is kept.
    QString importedName;
    AOIImportSizePassRecorder sizes;
    const AOIReadReport report = DoAOIImport(file.definitions, tables, importedName, sizes);
    ASSERT_TRUE(report.ok) << report.message().toStdString();
    EXPECT_EQ(importedName, u"Valve"_qs);
    EXPECT_EQ(sizes.runs, 1);
    expectShapes(tables);
    // Both fill the empty defaults of the system parameters, for which a
    // file carries no default data.
    const AOIParTable &imported = tables.AOIImpPars;
    // The rows are pinned by name first, since the value checks below go by position and would
    // otherwise look at some other parameter.
    ASSERT_EQ(imported[1][parfield::Name], u"EnableIn"_qs);
    ASSERT_EQ(imported[2][parfield::Name], u"EnableOut"_qs);
    EXPECT_EQ(imported[1][parfield::Value], u"1"_qs);
    EXPECT_EQ(imported[2][parfield::Value], u"0"_qs);
    EXPECT_EQ(dumpAOITables(tables.AOIImpDefns, imported, tables.AOIImpTags, tables.AOIImpRouts),
              dumpAOITables(tables.AOIDefns, tables.AOIPars, tables.AOITags, tables.AOIRouts));
}

// One small element, read by the project reader; check looks at the tables.
struct ReaderCase {
    // name is shown by SCOPED_TRACE when a check fails; xml is the text inside the definitions
    // element, as UTF-8; check gets the tables after a read that succeeded.
    const char *name;
    const char *xml;
    std::function<void(const TypeTables &)> check;
};

const AOIDefnRow kNoRow{};

// Finds the first row with exactly this name, letter case included. Local tags and the members of
// their defaults share the Name column, so a member is found just as a tag is, whichever comes
// first. Zero means not found; it is a valid index but no item row, so a check on a missing name
// compares against row 0 instead of reading past the end.
std::size_t rowNamed(const AOITagTable &tags, const char *name)
{
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (tags[i][aoitagfield::Name] == QLatin1String(name))
            return i;
    return 0;
}

// The same search for parameters, with the same meaning of zero.
std::size_t rowNamed(const AOIParTable &pars, const char *name)
{
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][parfield::Name] == QLatin1String(name))
            return i;
    return 0;
}

TEST(AOIReaderCases, ProjectReaderCases)
{
    // Sizes in these cases count row 0 and the spare as well: three parameters give a size of 5.
    // For a local tag, row 1 is the tag itself and the rows of its default follow from row 2. A
    // new case needs XML that reads without an error, because the loop below stops the test at a
    // failed read.
    const ReaderCase cases[] = {
        {"name attribute last: the parameters still carry it",
         R"(<AddOnInstructionDefinition Revision="1.0" Name="Late"><Parameters>
            <Parameter Name="A" DataType="BOOL" Usage="Input"/></Parameters></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             EXPECT_EQ(t.AOIDefns[1][defnfield::Name], u"Late"_qs);
             EXPECT_EQ(t.AOIDefns[1][defnfield::Revision], u"1.0"_qs);
             // The parameter's row carries the name of its definition as owner, wherever Name
             // stands among the attributes.
             EXPECT_EQ(t.AOIPars[1][parfield::Owner], u"Late"_qs);
         }},
        {"value before its data type and radix is decoded by them",
         R"(<AddOnInstructionDefinition Name="V"><Parameters>
            <Parameter Name="C" DataType="INT" Radix="Decimal" Usage="Input">
            <DefaultData Format="Decorated"><DataValue Value="'$00A'" Radix="ASCII" DataType="DINT"/></DefaultData>
            </Parameter></Parameters></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // The default's own DINT wins over the INT that the parameter declares.
             EXPECT_EQ(t.AOIPars[1][parfield::DataType], u"DINT"_qs);
             // The value's ASCII style stays: the save writes the literal.
             EXPECT_EQ(t.AOIPars[1][parfield::Radix], u"ASCII"_qs);
             // $00 is a zero byte and A is 65, so the literal gives 0 * 256 + 65 = 65. The table
             // holds the decoded number while the radix stays ASCII.
             EXPECT_EQ(t.AOIPars[1][parfield::Value], u"65"_qs);
         }},
        {"raw, compact and decorated defaults",
         R"(<AddOnInstructionDefinition Name="D"><Parameters>
            <Parameter Name="Raw" DataType="DINT" Usage="Input"><DefaultData>05 00 00 00</DefaultData></Parameter>
            <Parameter Name="Compact" DataType="DINT" Usage="Input"><DefaultData Format="L5K" Length="4">5</DefaultData></Parameter>
            <Parameter Name="Dec" DataType="DINT" Radix="Decimal" Usage="Input"><DefaultData Format="Decorated"><DataValue DataType="DINT" Radix="Hex" Value="16#0000_0005" ForceValue="1"/></DefaultData></Parameter>
            </Parameters><LocalTags>
            <LocalTag Name="LRaw" DataType="DINT"><DefaultData>05 00 00 00</DefaultData></LocalTag>
            <LocalTag Name="LCompact" DataType="DINT"><DefaultData Format="L5K" Length="4">5</DefaultData><DefaultData Format="Decorated"><DataValue DataType="DINT" Radix="Decimal" Value="5"/></DefaultData></LocalTag>
            </LocalTags></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // A default without a Format leaves no trace: joining both fields into one text is
             // empty only when each of them is.
             EXPECT_EQ(t.AOIPars[1][parfield::DataFormat] + t.AOIPars[1][parfield::Value], QString());
             EXPECT_EQ(t.AOIPars[2][parfield::DataFormat], u"L5K"_qs);
             EXPECT_EQ(t.AOIPars[2][parfield::Length], u"4"_qs);
             // For L5K the format and the length are stored, but the 5 is not taken as a value.
             EXPECT_EQ(t.AOIPars[2][parfield::Value], QString());
             // The DataValue's Hex replaces the parameter's Decimal, and the value stays as
             // written, with prefix and underscore, instead of being turned into 5.
             EXPECT_EQ(t.AOIPars[3][parfield::Radix], u"Hex"_qs);
             EXPECT_EQ(t.AOIPars[3][parfield::Value], u"16#0000_0005"_qs);
             EXPECT_EQ(t.AOIPars[3][parfield::ForceValue], u"1"_qs);
             EXPECT_EQ(t.AOITags[1][aoitagfield::DataFormat] + t.AOITags[1][aoitagfield::Value], QString());
             // The later default's format; the length only the first gave.
             EXPECT_EQ(t.AOITags[2][aoitagfield::DataFormat], u"Decorated"_qs);
             EXPECT_EQ(t.AOITags[2][aoitagfield::Length], u"4"_qs);
             EXPECT_EQ(t.AOITags[2][aoitagfield::Value], u"5"_qs);
         }},
        {"rung without Number is kept and not counted; empty RLLContent keeps one rung counted",
         R"(<AddOnInstructionDefinition Name="R"><Routines>
            <Routine Name="Logic" Type="RLL"><RLLContent>
            <Rung Number="0" Type="N"><Text><![CDATA[XIC(a);]]></Text></Rung>
            <Rung Type="N"><Text><![CDATA[OTE(b);]]></Text></Rung>
            </RLLContent></Routine>
            <Routine Name="Prescan" Type="RLL"><RLLContent/></Routine>
            </Routines></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // Routines are stored under the definition's name, an underscore and their own name,
             // which keeps the Logic routines of two definitions apart.
             EXPECT_EQ(t.AOIRouts[1][routfield::Name], u"R_Logic"_qs);
             // Two rungs are stored in rows 2 and 3, yet the count is 1, since the second has no
             // Number. The count therefore cannot be used to step to the next routine's header,
             // which is row 4 here.
             EXPECT_EQ(t.AOIRouts[1][routfield::RungCount], u"1"_qs);
             EXPECT_EQ(t.AOIRouts[3][routfield::RungText], u"OTE(b);"_qs);
             EXPECT_EQ(t.AOIRouts[3][routfield::RungNumber], QString());
             EXPECT_EQ(t.AOIRouts[4][routfield::Name], u"R_Prescan"_qs);
             // An empty RLLContent counts as one rung although no rung row follows the header.
             EXPECT_EQ(t.AOIRouts[4][routfield::RungCount], u"1"_qs);
             EXPECT_EQ(t.AOIRouts.size(), 6u); // the Prescan header, then the spare
         }},
        {"element names in any letter case",
         R"(<AddOnInstructionDefinition Name="E"><LocalTags><LocalTag Name="A" DataType="DINT" Dimensions="2">
            <DefaultData Format="Decorated"><array DataType="DINT" Dimensions="2">
            <element Index="[0]" Value="4"/><Element Index="[1]" Value="5"/></array></DefaultData>
            </LocalTag></LocalTags></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // The lower-case array and element are read like Array and Element; the two spellings
             // are mixed within one default on purpose of the check that row order is kept.
             EXPECT_EQ(t.AOITags[2][aoitagfield::Index], u"[0]"_qs);
             EXPECT_EQ(t.AOITags[2][aoitagfield::Value], u"4"_qs);
             EXPECT_EQ(t.AOITags[3][aoitagfield::Index], u"[1]"_qs);
         }},
        {"a description after the default data goes to the tag's own row",
         R"(<AddOnInstructionDefinition Name="L"><LocalTags><LocalTag Name="T" DataType="TIMER">
            <DefaultData Format="Decorated"><Structure DataType="TIMER">
            <DataValueMember Name="PRE" DataType="DINT" Radix="Decimal" Value="5"/></Structure></DefaultData>
            <Description>late</Description></LocalTag></LocalTags></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // By the time the description is met, the row of PRE has been added. It must still go
             // to row 1, the tag, and not to the row added last.
             EXPECT_EQ(t.AOITags[1][aoitagfield::Description], u"late"_qs);
             EXPECT_EQ(t.AOITags[2][aoitagfield::Description], QString());
         }},
        {"types spelled in another case take the known spelling",
         R"(<AddOnInstructionDefinition Name="C"><Parameters>
            <Parameter Name="P" DataType="dint" Usage="Input"/></Parameters><LocalTags>
            <LocalTag Name="T" DataType="timer"/><LocalTag Name="U" DataType="OUTER"/><LocalTag Name="N" DataType="c"/>
            <LocalTag Name="X" DataType="Unknown_Type"/>
            </LocalTags></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // Four sources of spelling are tried: built-in types for dint and timer, the data
             // type Outer that the loop below adds to the tables, and the definition C being read
             // itself. A type found nowhere keeps the file's spelling.
             EXPECT_EQ(t.AOIPars[1][parfield::DataType], u"DINT"_qs);
             EXPECT_EQ(t.AOITags[rowNamed(t.AOITags, "T")][aoitagfield::DataType], u"TIMER"_qs);
             EXPECT_EQ(t.AOITags[rowNamed(t.AOITags, "U")][aoitagfield::DataType], u"Outer"_qs);
             EXPECT_EQ(t.AOITags[rowNamed(t.AOITags, "N")][aoitagfield::DataType], u"C"_qs);
             EXPECT_EQ(t.AOITags[rowNamed(t.AOITags, "X")][aoitagfield::DataType], u"Unknown_Type"_qs);
         }},
        {"a routine in another language keeps its type and an empty rung",
         R"(<AddOnInstructionDefinition Name="S"><Routines><Routine Name="Logic" Type="ST">
            <STContent><Line Number="0"><![CDATA[a := 1;]]></Line></STContent></Routine></Routines>
            </AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // The type stays ST so the routine can be told from a ladder one. Its statement is
             // not taken over; a lone semicolon as rung 0 of type N stands in, so that the header
             // is still followed by a rung row.
             EXPECT_EQ(t.AOIRouts[1][routfield::Type], u"ST"_qs);
             EXPECT_EQ(t.AOIRouts[2][routfield::RungText], u";"_qs);
             EXPECT_EQ(t.AOIRouts[2][routfield::RungType], u"N"_qs);
             EXPECT_EQ(t.AOIRouts[2][routfield::RungNumber], u"0"_qs);
         }},
        {"a later decorated default replaces the rows of an earlier one",
         R"(<AddOnInstructionDefinition Name="T"><LocalTags><LocalTag Name="A" DataType="DINT" Dimensions="2">
            <DefaultData Format="Decorated"><Array DataType="DINT" Dimensions="2"><Element Index="[0]" Value="1"/><Element Index="[1]" Value="2"/></Array></DefaultData>
            <DefaultData Format="Decorated"><Array DataType="DINT" Dimensions="2"><Element Index="[0]" Value="8"/><Element Index="[1]" Value="9"/></Array></DefaultData>
            </LocalTag></LocalTags></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // Row 0, the tag, two elements and the spare make 5. Had the second default been
             // added behind the first, the size would be 7 and row 2 would still hold 1.
             EXPECT_EQ(t.AOITags.size(), 5u);
             EXPECT_EQ(t.AOITags[2][aoitagfield::Value], u"8"_qs);
             EXPECT_EQ(t.AOITags[3][aoitagfield::Value], u"9"_qs);
         }},
        {"an instruction typed local tag's EnableIn and EnableOut members get the system descriptions",
         R"(<AddOnInstructionDefinition Name="Outer_AOI"><LocalTags><LocalTag Name="Inner" DataType="C">
            <DefaultData Format="Decorated"><Structure DataType="C">
            <DataValueMember Name="EnableIn" DataType="BOOL" Value="1"/>
            <DataValueMember Name="EnableOut" DataType="BOOL" Value="0"/>
            <DataValueMember Name="Other" DataType="BOOL" Value="0"/></Structure></DefaultData>
            </LocalTag></LocalTags></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // Neither this XML nor the tables name a type C, so the descriptions do not hang on
             // finding the instruction. A member with another name gets none.
             EXPECT_EQ(t.AOITags[2][aoitagfield::Description], u"Enable Input - System Defined Parameter"_qs);
             EXPECT_EQ(t.AOITags[3][aoitagfield::Description], u"Enable Output - System Defined Parameter"_qs);
             EXPECT_EQ(t.AOITags[4][aoitagfield::Description], QString());
         }},
        {"the project's EnableIn and EnableOut without a value get 1 and 0",
         R"(<AddOnInstructionDefinition Name="P"><Parameters>
            <Parameter Name="EnableIn" DataType="BOOL" Usage="Input"><DefaultData>01</DefaultData></Parameter>
            <Parameter Name="EnableOut" DataType="BOOL" Usage="Output"/>
            <Parameter Name="Go" DataType="BOOL" Usage="Input"/></Parameters></AddOnInstructionDefinition>)",
         [](const TypeTables &t) {
             // The raw 01 is not stored as a value, so EnableIn counts as having none and takes 1,
             // just as EnableOut takes 0 without any default data. An ordinary parameter such as
             // Go stays empty.
             EXPECT_EQ(t.AOIPars[1][parfield::Value], u"1"_qs);
             EXPECT_EQ(t.AOIPars[2][parfield::Value], u"0"_qs);
             EXPECT_EQ(t.AOIPars[3][parfield::Value], QString());
             EXPECT_EQ(t.AOIPars.size(), 5u);
         }},
        {"a comment as the only child empties the tables", R"(<!-- nothing here -->)",
         [](const TypeTables &t) {
             // Together with the Old row put in below, this shows that a read without definitions
             // clears the tables and still reports success.
             EXPECT_FALSE(t.AOIDefns.hasItems());
             EXPECT_FALSE(t.AOIPars.hasItems());
             EXPECT_FALSE(t.AOITags.hasItems());
             EXPECT_FALSE(t.AOIRouts.hasItems());
         }},
    };
    for (const ReaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l = loadText(QString::fromUtf8(c.xml));
        TypeTables tables;
        // Needed by the case that spells the type OUTER; the other cases run with it too.
        UDTRow outer{};
        outer[udtfield::Name] = QStringLiteral("Outer");
        tables.UDTData.push_back(outer);
        // Left from an earlier project: the read replaces it entirely.
        AOIDefnRow old{};
        old[defnfield::Name] = QStringLiteral("Old");
        tables.AOIDefns.appendRows({old});
        AOIRungOperandFillRecorder fill;
        const AOIReadReport report = DoAOIs(l.definitions, tables, fill);
        // ASSERT ends the whole test, including the cases that follow, because the checks index
        // rows that a failed read may not have made.
        ASSERT_TRUE(report.ok) << report.message().toStdString();
        expectShapes(tables);
        EXPECT_TRUE(tables.AOIDefns.rowsOf(u"Old"_qs).empty());
        c.check(tables);
    }
}

// Here the element has no child at all, unlike the case with a comment in it. That is a valid read
// with an empty result and not an error, so the earlier row goes.
TEST(AOIReaderCases, EmptyElementEmptiesTheProjectTables)
{
    Loaded l = loadText(QString());
    TypeTables tables;
    AOIDefnRow old{};
    old[defnfield::Name] = QStringLiteral("Old");
    tables.AOIDefns.appendRows({old});
    AOIRungOperandFillRecorder fill;
    ASSERT_TRUE(DoAOIs(l.definitions, tables, fill).ok);
    EXPECT_FALSE(tables.AOIDefns.hasItems());
}

// The read succeeds: a routine in a language other than ladder is no error. One warning, not two,
// shows that the RLL routine beside it is not mentioned, and the text must name routine,
// definition and language.
TEST(AOIReaderCases, AnotherLanguageIsToldAsAWarning)
{
    Loaded l = loadText(uR"(<AddOnInstructionDefinition Name="S"><Routines><Routine Name="Logic" Type="FBD"/>
        <Routine Name="Prescan" Type="RLL"/></Routines></AddOnInstructionDefinition>)"_qs);
    TypeTables tables;
    AOIRungOperandFillRecorder fill;
    const AOIReadReport report = DoAOIs(l.definitions, tables, fill);
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.warnings.size(), 1);
    EXPECT_TRUE(report.warnings[0].contains(u"Logic of S"_qs)) << report.warnings[0].toStdString();
    EXPECT_TRUE(report.warnings[0].contains(u"FBD"_qs));
}

TEST(AOIReaderCases, StructuresAreReadToAnyDepthUpToTheBound)
{
    // Builds a structure with the given number of StructureMembers inside one another and the
    // value V in the innermost. The outer Structure counts as a level too, so the depth is levels
    // + 1. The closing tags are all alike, so they can be gathered in the same loop as the opening
    // ones.
    auto nested = [](int levels) {
        QString open, close;
        for (int i = 0; i < levels; ++i) {
            open += QStringLiteral("<StructureMember Name=\"M%1\" DataType=\"T%1\">").arg(i);
            close += QStringLiteral("</StructureMember>");
        }
        return QStringLiteral("<AddOnInstructionDefinition Name=\"N\"><LocalTags><LocalTag Name=\"Deep\" DataType=\"T\">"
                              "<DefaultData Format=\"Decorated\"><Structure DataType=\"T\">%1"
                              "<DataValueMember Name=\"V\" DataType=\"DINT\" Value=\"9\"/>%2</Structure></DefaultData>"
                              "</LocalTag></LocalTags></AddOnInstructionDefinition>")
            .arg(open, close);
    };
    {
        // One level below the bound plus the outer Structure reaches the bound exactly, and that
        // must still be read.
        Loaded l = loadText(nested(kMaxDefaultDataDepth - 1));
        TypeTables tables;
        AOIRungOperandFillRecorder fill;
        ASSERT_TRUE(DoAOIs(l.definitions, tables, fill).ok);
        const std::size_t v = rowNamed(tables.AOITags, "V");
        // The tag is row 1, the nested members follow one to a row and V comes after them. With 3
        // nested members they take rows 2 to 4 and V is row 5, which equals a depth of 4 plus 1.
        EXPECT_EQ(v, std::size_t(kMaxDefaultDataDepth) + 1);
        EXPECT_EQ(tables.AOITags[v][aoitagfield::Value], u"9"_qs);
    }
    {
        // One more member passes the bound, and the read must fail with a report instead of
        // cutting the structure short.
        Loaded l = loadText(nested(kMaxDefaultDataDepth));
        TypeTables tables;
        AOIRungOperandFillRecorder fill;
        const AOIReadReport report = DoAOIs(l.definitions, tables, fill);
        EXPECT_FALSE(report.ok);
        // The report names the local tag that holds the default and not the nested member at which
        // the bound was passed.
        EXPECT_EQ(report.element, u"AddOnInstructionDefinition 'N', LocalTag 'Deep'"_qs);
        EXPECT_TRUE(report.reason.contains(u"levels deep"_qs));
    }
}

// element is compared as a whole, reasonPart only as a fragment, so the wording around a reason
// may change without touching the cases.
struct BrokenCase {
    const char *name;
    const char *secondDefinition;
    const char *element;
    const char *reasonPart;
};

// Each case puts a sound definition before a broken one, so a reader that wrote its rows as it
// went would leave Good in the tables. Both readers must take all definitions or none.
TEST(AOIReaderCases, ABrokenSecondDefinitionLeavesTheTablesAsTheyWere)
{
    // The cases go through names, then dimensions. A name may have 40 characters, and the tag of
    // 41 is one too many. A bad member name is reported with its local tag as the element and the
    // member in the reason, while a bad parameter or tag name appears in the element itself.
    const BrokenCase cases[] = {
        {"instruction name", R"(<AddOnInstructionDefinition Name="1Valve"/>)", "AddOnInstructionDefinition '1Valve'",
         "Only letters and underscores for first character."},
        {"no instruction name", R"(<AddOnInstructionDefinition Revision="1.0"/>)", "AddOnInstructionDefinition ''",
         "has no name"},
        {"parameter name",
         R"(<AddOnInstructionDefinition Name="B"><Parameters><Parameter Name="Bad-Name" DataType="BOOL"/></Parameters></AddOnInstructionDefinition>)",
         "AddOnInstructionDefinition 'B', Parameter 'Bad-Name'", "Only letters, numbers, and underscores."},
        {"local tag of 41 characters",
         R"(<AddOnInstructionDefinition Name="B"><LocalTags><LocalTag Name="A234567890123456789012345678901234567890X" DataType="BOOL"/></LocalTags></AddOnInstructionDefinition>)",
         "AddOnInstructionDefinition 'B', LocalTag 'A234567890123456789012345678901234567890X'", "40 characters max."},
        {"routine without a name",
         R"(<AddOnInstructionDefinition Name="B"><Routines><Routine Type="RLL"/></Routines></AddOnInstructionDefinition>)",
         "AddOnInstructionDefinition 'B', Routine ''", "has no name"},
        {"member name",
         R"(<AddOnInstructionDefinition Name="B"><LocalTags><LocalTag Name="T" DataType="TIMER"><DefaultData Format="Decorated"><Structure DataType="TIMER"><DataValueMember Name="P.RE" DataType="DINT" Value="1"/></Structure></DefaultData></LocalTag></LocalTags></AddOnInstructionDefinition>)",
         "AddOnInstructionDefinition 'B', LocalTag 'T'", "'P.RE'"},
        {"dimension beyond the bound",
         R"(<AddOnInstructionDefinition Name="B"><LocalTags><LocalTag Name="Big" DataType="DINT" Dimensions="70000"/></LocalTags></AddOnInstructionDefinition>)",
         "AddOnInstructionDefinition 'B', LocalTag 'Big'", "'70000'"},
        {"dimension that is no number",
         R"(<AddOnInstructionDefinition Name="B"><Parameters><Parameter Name="P" DataType="BOOL" Dimensions="x"/></Parameters></AddOnInstructionDefinition>)",
         "AddOnInstructionDefinition 'B', Parameter 'P'", "'x'"},
    };
    for (const BrokenCase &c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l = loadText(uR"(<AddOnInstructionDefinition Name="Good"><Parameters>
            <Parameter Name="EnableIn" DataType="BOOL" Usage="Input"/></Parameters></AddOnInstructionDefinition>)"_qs
                            + QString::fromUtf8(c.secondDefinition));
        TypeTables tables;
        AOIDefnRow old{};
        old[defnfield::Name] = QStringLiteral("Old");
        tables.AOIDefns.appendRows({old});
        // Taken after the Old row is in, so the comparisons below also fail if a broken read
        // merely clears the tables.
        const TypeTables before = tables;
        AOIRungOperandFillRecorder fill;
        const AOIReadReport report = DoAOIs(l.definitions, tables, fill);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.element, QString::fromUtf8(c.element));
        EXPECT_TRUE(report.reason.contains(QString::fromUtf8(c.reasonPart))) << report.reason.toStdString();
        // The fill works on finished tables, so it must not run after a read that failed.
        EXPECT_EQ(fill.calls, 0);
        EXPECT_EQ(tables.AOIDefns, before.AOIDefns);
        EXPECT_EQ(tables.AOIPars, before.AOIPars);

        // The same input goes through the import reader. The caller's name must stay, the size
        // pass must not run, and the import tables, empty until now, must remain empty.
        QString importedName = QStringLiteral("Kept");
        AOIImportSizePassRecorder sizes;
        EXPECT_FALSE(DoAOIImport(l.definitions, tables, importedName, sizes).ok);
        EXPECT_EQ(importedName, u"Kept"_qs);
        EXPECT_EQ(sizes.runs, 0);
        EXPECT_FALSE(tables.AOIImpDefns.hasItems());
        EXPECT_FALSE(tables.AOIImpPars.hasItems());
    }
}

// Covers a definition that lacks both system parameters, one that has just EnableIn, and one
// without any Parameters element.
TEST(AOIImportReader, EachDefinitionWithoutSystemParametersGetsItsOwn)
{
    Loaded l = loadText(uR"(<AddOnInstructionDefinition Name="First"><Parameters>
        <Parameter Name="A" DataType="BOOL" Usage="Input"/></Parameters></AddOnInstructionDefinition>
        <AddOnInstructionDefinition Name="Second"><Parameters>
        <Parameter Name="EnableIn" DataType="BOOL" Usage="Input"/>
        <Parameter Name="B" DataType="BOOL" Usage="Input"/></Parameters></AddOnInstructionDefinition>
        <AddOnInstructionDefinition Name="NoParameters"/>)"_qs);
    TypeTables tables;
    QString importedName;
    AOIImportSizePassRecorder sizes;
    ASSERT_TRUE(DoAOIImport(l.definitions, tables, importedName, sizes).ok);
    expectShapes(tables);
    const AOIParTable &p = tables.AOIImpPars;
    // Row 0, six parameters and the spare. The number also shows that NoParameters gets no rows:
    // system parameters are added where there are parameters, not to each definition.
    ASSERT_EQ(p.size(), 8u);
    // The added rows go to the front of their own definition: both before A in First, and
    // EnableOut between the file's EnableIn and B in Second.
    const QStringList expected = {u"First.EnableIn"_qs, u"First.EnableOut"_qs, u"First.A"_qs,
                                  u"Second.EnableIn"_qs, u"Second.EnableOut"_qs, u"Second.B"_qs};
    // The table's items start at 1 and the list at 0, hence the step of one between the indexes.
    for (std::size_t i = 1; i <= 6; ++i)
        EXPECT_EQ(p[i][parfield::Owner] + u'.' + p[i][parfield::Name], expected[qsizetype(i) - 1]);
    EXPECT_EQ(p[1][parfield::Description], u"Enable Input - System Defined Parameter"_qs);
    EXPECT_EQ(p[1][parfield::Value], u"1"_qs);
    EXPECT_EQ(p[2][parfield::Usage], u"Output"_qs);
    EXPECT_EQ(p[2][parfield::Value], u"0"_qs);
    // The file's own EnableIn, which carries no default data (the export
    // writes none for it), gets its default too.
    EXPECT_EQ(p[4][parfield::Value], u"1"_qs);
    EXPECT_EQ(p[5][parfield::Owner], u"Second"_qs);
}

// The name is both input and output. Empty, it takes Motor, the first definition; given as Pump,
// the second, it must not be overwritten.
TEST(AOIImportReader, ImportedNameIsTheFirstDefinitionsUnlessAlreadySet)
{
    Loaded l = loadText(uR"(<AddOnInstructionDefinition Name="Motor"/><AddOnInstructionDefinition Name="Pump"/>)"_qs);
    TypeTables tables;
    AOIImportSizePassRecorder sizes;
    QString empty;
    ASSERT_TRUE(DoAOIImport(l.definitions, tables, empty, sizes).ok);
    EXPECT_EQ(empty, u"Motor"_qs);
    QString given = QStringLiteral("Pump");
    ASSERT_TRUE(DoAOIImport(l.definitions, tables, given, sizes).ok);
    EXPECT_EQ(given, u"Pump"_qs);
    // One size pass for each import, not one for each of the two definitions.
    EXPECT_EQ(sizes.runs, 2);
}

// Uses the real size pass in place of the recorder. An unknown type makes only its own
// definition's size unknown, stored as two question marks, and the import still succeeds.
TEST(AOIImportReader, ASizeThatCannotBeGivenIsStoredAndTheOthersGoOn)
{
    Loaded l = loadText(uR"(<AddOnInstructionDefinition Name="Broken"><LocalTags>
        <LocalTag Name="L" DataType="NoSuchType"/></LocalTags></AddOnInstructionDefinition>
        <AddOnInstructionDefinition Name="Fine"><Parameters>
        <Parameter Name="P" DataType="DINT" Usage="Input"/></Parameters></AddOnInstructionDefinition>)"_qs);
    TypeTables tables;
    QString name;
    AOIImportSizes sizes;
    ASSERT_TRUE(DoAOIImport(l.definitions, tables, name, sizes).ok);
    EXPECT_EQ(tables.AOIImpDefns[1][defnfield::ByteSize], u"??"_qs);
    bool number = false;
    // toInt gives 0 when the text is no number, so both checks fail on a text such as the question
    // marks, and the second prints it.
    EXPECT_GT(tables.AOIImpDefns[2][defnfield::ByteSize].toInt(&number), 0);
    EXPECT_TRUE(number) << tables.AOIImpDefns[2][defnfield::ByteSize].toStdString();
}

// For the project's tables the sizes come from a separate call to StoreAOISizes, which has to
// follow the read because it works on the rows stored by it.
TEST(AOISizes, ProjectDefinitionsGetTheirSizes)
{
    Loaded l = loadText(uR"(<AddOnInstructionDefinition Name="Fine"><Parameters>
        <Parameter Name="EnableIn" DataType="BOOL" Usage="Input"/><Parameter Name="P" DataType="DINT" Usage="Input"/>
        <Parameter Name="R" DataType="REAL" Usage="InOut"/></Parameters>
        <LocalTags><LocalTag Name="T" DataType="TIMER"/></LocalTags></AddOnInstructionDefinition>
        <AddOnInstructionDefinition Name="Unknown"><LocalTags><LocalTag Name="T" DataType="Nothing"/></LocalTags>
        </AddOnInstructionDefinition>)"_qs);
    TypeTables tables;
    AOIRungOperandFillRecorder fill;
    ASSERT_TRUE(DoAOIs(l.definitions, tables, fill).ok);
    StoreAOISizes(tables);
    bool number = false;
    const int fine = tables.AOIDefns[1][defnfield::ByteSize].toInt(&number);
    EXPECT_TRUE(number) << tables.AOIDefns[1][defnfield::ByteSize].toStdString();
    // A lower bound of 20, not an exact size. The InOut parameter R is left out of the sum.
    EXPECT_GE(fine, 4 + 4 + 12); // the BOOL word, the DINT, a TIMER at least
    EXPECT_EQ(tables.AOIDefns[2][defnfield::ByteSize], u"??"_qs);
}

// Runs the three decoders through one table by way of a function pointer. The first character is
// the highest byte: 'A$00' is 65 * 256 + 0 = 16640 and 'ABCD' is hexadecimal 41424344, or
// 1094861636. The result is signed in the width of the type, so a SINT of $FF is -1. A literal
// with fewer characters than the type holds is the number made of those present: 'AB' is 65 * 256
// + 66 = 16706. Text without a leading apostrophe gives an empty result, not 0.
TEST(AOIAsciiLiterals, DecodeSignedWithinTheirWidth)
{
    struct Case {
        const char *name;
        QString (*decode)(const QString &);
        const char *value;
        const char *expected;
    };
    const Case cases[] = {
        {"DINT with three escaped zero bytes", ASCIIToDINT, "'$00$00$00A'", "65"},
        {"DINT of four characters", ASCIIToDINT, "'ABCD'", "1094861636"},
        {"DINT all ones", ASCIIToDINT, "'$FF$FF$FF$FF'", "-1"},
        {"INT all ones", ASCIIToINT, "'$FF$FF'", "-1"},
        {"INT of a plain character and an escape", ASCIIToINT, "'A$00'", "16640"},
        {"SINT all ones is signed", ASCIIToSINT, "'$FF'", "-1"},
        {"SINT of 127", ASCIIToSINT, "'$7F'", "127"},
        {"SINT of a letter", ASCIIToSINT, "'A'", "65"},
        {"line feed", ASCIIToSINT, "'$l'", "10"},
        {"form feed", ASCIIToSINT, "'$p'", "12"},
        {"return", ASCIIToSINT, "'$r'", "13"},
        {"dollar", ASCIIToSINT, "'$$'", "36"},
        {"upper-case L is no line feed: the number ends before it", ASCIIToINT, "'A$L0'", "65"},
        {"apostrophes written as entities", ASCIIToDINT, "&apos;$00$00$00A&apos;", "65"},
        {"an apostrophe inside the literal is a character", ASCIIToSINT, "'''", "39"},
        {"Windows-1252 character", ASCIIToSINT, "'\xe2\x82\xac'", "-128"},
        {"no leading apostrophe", ASCIIToDINT, "65", ""},
        {"empty text", ASCIIToDINT, "", ""},
        {"short literal stops at the closing apostrophe", ASCIIToDINT, "'AB'", "16706"},
        {"short INT literal", ASCIIToINT, "'A'", "65"},
        {"escape cut off by the closing apostrophe", ASCIIToINT, "'$4'", "0"},
        {"no closing apostrophe", ASCIIToSINT, "'A", "65"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both texts are read as UTF-8, so the three bytes of the euro sign arrive as one
        // character. Its Windows-1252 code is 128, which a signed byte holds as -128.
        EXPECT_EQ(c.decode(QString::fromUtf8(c.value)), QString::fromUtf8(c.expected));
    }
}

// A date already in the file's form must come back unchanged, including its milliseconds, or a
// load and save would alter it.
TEST(AOIDates, FileFormIsKeptOthersAreFormatted)
{
    EXPECT_EQ(AOIDateText(u"2026-12-16T09:30:05.000Z"_qs), u"2026-12-16T09:30:05.000Z"_qs);
    EXPECT_EQ(AOIDateText(u"2024-03-05T14:07:09.266Z"_qs), u"2024-03-05T14:07:09.266Z"_qs);
    // The input has no milliseconds, and the result carries the fixed fraction .266. The hour
    // stays 09, so no time zone is applied.
    EXPECT_EQ(AOIDateText(u"Wed Dec 16 09:30:05 2026"_qs), u"2026-12-16T09:30:05.266Z"_qs);
    // A text that is no date is passed through, not emptied.
    EXPECT_EQ(AOIDateText(u"yesterday"_qs), u"yesterday"_qs);
    EXPECT_EQ(AOIDateText(QString()), QString());
}

} // namespace

// Yes/no attributes are stored as every reader of the tables reads them,
// "true" or "false", however the file spells them; an InOut parameter is
// required whatever its row says, and a Required "false" on one is told; a
// text that is neither stays as read, told with its line and column.
TEST(AOIReaderFlags, EverySpellingIsStoredOneWay)
{
    // The stored columns are compared exactly, and told is null where the read must stay silent.
    // The InOut cases differ in that: a Required of false or 0 is told, while True is not.
    struct Case {
        const char *name, *usage, *required, *visible;
        const char *storedRequired, *storedVisible;
        const char *told; // a fragment of the one warning, or nothing
    } cases[] = {
        {"True", "Input", "True", "TRUE", "true", "true", nullptr},
        {"one and zero", "Output", "1", "0", "true", "false", nullptr},
        {"False", "Input", "False", "false", "false", "false", nullptr},
        {"blanks around", "Input", " true ", "-1", "true", "true", nullptr},
        {"InOut false", "InOut", "false", "true", "true", "true", "an InOut parameter is always required"},
        {"InOut zero", "InOut", "0", "1", "true", "true", "an InOut parameter is always required"},
        {"InOut in another case", "inout", "True", "True", "true", "true", nullptr},
        {"neither", "Input", "yes", "true", "yes", "true",
         "Parameter 'P' (line 2, column 1): Required is 'yes', which is neither true nor false"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l = loadText(QStringLiteral("<AddOnInstructionDefinition Name=\"A\" ExecutePrescan=\"True\" "
                                           "ExecutePostscan=\"0\"><Parameters>\n<Parameter Name=\"P\" DataType=\"DINT\" "
                                           "Usage=\"%1\" Required=\"%2\" Visible=\"%3\"/></Parameters>"
                                           "</AddOnInstructionDefinition>")
                                .arg(QLatin1String(c.usage), QLatin1String(c.required), QLatin1String(c.visible)));
        TypeTables tables;
        AOIRungOperandFillRecorder fill;
        // With the document passed as well, the warnings can give line and column.
        const AOIReadReport report = DoAOIs(l.definitions, tables, fill, &l.doc);
        ASSERT_TRUE(report.ok) << report.message().toStdString();
        const std::size_t p = rowNamed(tables.AOIPars, "P");
        EXPECT_EQ(tables.AOIPars[p][parfield::Required], QLatin1String(c.storedRequired));
        EXPECT_EQ(tables.AOIPars[p][parfield::Visible], QLatin1String(c.storedVisible));
        // Here the usage is normalised too: a lower-case inout is stored as InOut.
        if (QLatin1String(c.usage) == u"inout")
            EXPECT_EQ(tables.AOIPars[p][parfield::Usage], u"InOut"_qs);
        EXPECT_EQ(tables.AOIDefns[1][defnfield::ExecutePrescan], u"true"_qs);
        EXPECT_EQ(tables.AOIDefns[1][defnfield::ExecutePostscan], u"false"_qs);
        if (c.told) {
            // ASSERT guards the index on the next line against an empty list.
            ASSERT_EQ(report.warnings.size(), 1) << report.warnings.join(u'\n').toStdString();
            EXPECT_TRUE(report.warnings[0].contains(QLatin1String(c.told))) << report.warnings[0].toStdString();
        } else {
            EXPECT_TRUE(report.warnings.isEmpty()) << report.warnings.join(u'\n').toStdString();
        }
    }
}

// A default its type cannot hold stays as the file has it and is told with
// where it stands and what it runs as; a member of a local tag's instruction
// default of another type than its parameter's takes the parameter's.
TEST(AOIReaderFlags, DefaultsTheirTypesCannotHoldAndMembersOfAnotherTypeAreTold)
{
    Loaded l = loadText(uR"(<AddOnInstructionDefinition Name="Inner"><Parameters>
<Parameter Name="Go" DataType="BOOL" Usage="Input" Required="false" Visible="false"><DefaultData Format="Decorated"><DataValue DataType="BOOL" Radix="Decimal" Value="2"/></DefaultData></Parameter>
</Parameters></AddOnInstructionDefinition><AddOnInstructionDefinition Name="Outer"><LocalTags>
<LocalTag Name="Stage" DataType="Inner"><DefaultData Format="Decorated"><Structure DataType="Inner">
<DataValueMember Name="Go" DataType="BOOL2" Value="1"/>
</Structure></DefaultData></LocalTag>
<LocalTag Name="Small" DataType="SINT" Radix="Decimal"><DefaultData Format="Decorated"><DataValue DataType="SINT" Radix="Decimal" Value="300"/></DefaultData></LocalTag>
</LocalTags></AddOnInstructionDefinition>)"_qs);
    TypeTables tables;
    AOIRungOperandFillRecorder fill;
    const AOIReadReport report = DoAOIs(l.definitions, tables, fill, &l.doc);
    ASSERT_TRUE(report.ok) << report.message().toStdString();
    // The tables keep the file's 2 and 300, although the warnings say that they run as 0 and 44.
    EXPECT_EQ(tables.AOIPars[rowNamed(tables.AOIPars, "Go")][parfield::Value], u"2"_qs);
    EXPECT_EQ(tables.AOITags[rowNamed(tables.AOITags, "Small")][aoitagfield::Value], u"300"_qs);
    // No local tag is called Go, so the search finds the member row under Stage. Its BOOL2 has
    // given way to the BOOL of Inner's parameter.
    EXPECT_EQ(tables.AOITags[rowNamed(tables.AOITags, "Go")][aoitagfield::DataType], u"BOOL"_qs);
    // The list is joined and compared as a whole, so number, wording and order of the warnings are
    // all fixed. The two range warnings come before the one about the member, although Stage
    // stands ahead of Small in the text. The 44 is what eight bits keep of the default: 300 - 256
    // = 44.
    EXPECT_EQ(report.warnings.join(u'\n').toStdString(),
              QStringList({u"AddOnInstructionDefinition 'Inner', Parameter 'Go' (line 2, column 117): the default '2' "
                           "is out of range: a BOOL holds 0 or 1. It runs as 0, and a save keeps the file's text."_qs,
                           u"AddOnInstructionDefinition 'Outer', LocalTag 'Small' (line 7, column 88): the default '300' "
                           "is out of range: a SINT holds -128 to 127. It runs as 44, and a save keeps the file's text."_qs,
                           u"AddOnInstructionDefinition 'Outer', LocalTag 'Stage', member 'Go' (line 5, column 1): BOOL2 "
                           "is not the data type of the parameter Go of Inner; it is read as BOOL."_qs})
                  .join(u'\n')
                  .toStdString());
}
