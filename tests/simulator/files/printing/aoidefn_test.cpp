// The four pages of a printed Add-On Instruction definition on the
// recording printer: the headers of each page, the definition page's
// sections, the listings' bodies and the close of the job.

#include "printfixture.h"

#include "simulator/ladder/model/ladderload.h"
#include "simulator/files/printing/aoidefn.h"

using namespace printtest;

namespace {

class DefinitionTest : public PrintFixture {
protected:
    // Builds a project with one program that calls the instruction, the instruction's own logic
    // routine, and its definition and parameters.
    void SetUp() override
    {
        sim.ProjectName = QStringLiteral("Tanks");
        program(QStringLiteral("Fill"), QStringLiteral("Main"));
        routine(QStringLiteral("Main"), {QStringLiteral("Valve(V1,Open,Out);")});
        // The instruction's logic is an ordinary routine found by this name and printed as
        // Tanks:Valve:Logic. Its single rung uses Open, Tmr and Out but not Spare, which decides
        // what the listings show.
        routine(QStringLiteral("AOI_Valve_Logic"), {QStringLiteral("XIC(Open)TON(Tmr,100,0)OTE(Out);")});
        // Gives the program a description so that the logic page can be checked for not printing
        // it.
        for (ProgRow &row : sim.ProgData)
            if (row[progfield::ProgName] == u"Fill")
                row[progfield::ProgDesc] = QStringLiteral("Fills the tank");
        AOIDefnRow defn{};
        defn[defnfield::Name] = QStringLiteral("Valve");
        defn[defnfield::Revision] = QStringLiteral("1.0");
        defn[defnfield::Vendor] = QStringLiteral("Brenmark");
        // Printed as 7/15/2009 2:03:27 PM: the fraction is dropped and the hour is not shifted to
        // a local time zone.
        defn[defnfield::CreatedDate] = QStringLiteral("2009-07-15T14:03:27.266Z");
        defn[defnfield::Description] = QStringLiteral("Opens the valve");
        defn[defnfield::RevisionNote] = QStringLiteral("First release");
        defn[defnfield::ByteSize] = QStringLiteral("12");
        sim.Types.AOIDefns.push_back(defn);
        parameter("Open", "Input", "true");
        // The capital letter is deliberate input: this parameter must come out as not required,
        // just like Spare with its empty flag.
        parameter("Out", "Output", "True");
        parameter("Spare", "Input", "");
        // Runs after the routines, definition and parameters are in place. Local tags are added by
        // the tests afterwards, and the listing still finds them.
        LoadLADS(sim);
    }
    // All rows belong to Valve and are visible, so among the flags only Required varies.
    void parameter(const char *name, const char *usage, const char *required)
    {
        AOIParRow row{};
        row[parfield::Owner] = QStringLiteral("Valve");
        row[parfield::Name] = QString::fromLatin1(name);
        row[parfield::DataType] = QStringLiteral("BOOL");
        row[parfield::Required] = QString::fromLatin1(required);
        row[parfield::Usage] = QString::fromLatin1(usage);
        row[parfield::Visible] = QStringLiteral("true");
        sim.Types.AOIPars.push_back(row);
    }
    // Takes the owner as an argument because one test needs a tag that belongs to another
    // instruction.
    void localTag(const QString &owner, const QString &name)
    {
        AOITagRow row{};
        row[aoitagfield::Owner] = owner;
        row[aoitagfield::Name] = name;
        row[aoitagfield::DataType] = QStringLiteral("TIMER");
        sim.Types.AOITags.push_back(row);
    }
};

} // namespace

TEST_F(DefinitionTest, FourPagesWithTheirHeadersSectionsAndListings)
{
    // Tmr is used by the TON in the logic and Unused by nothing, so one must be listed and the
    // other left out.
    localTag(QStringLiteral("Valve"), QStringLiteral("Tmr"));
    localTag(QStringLiteral("Valve"), QStringLiteral("Unused"));
    PrintContext ctx = context();
    // With false as the last argument the job stays open for further printing, which is why an
    // empty fifth page follows.
    ASSERT_TRUE(PrintAOIDefn(ctx, QStringLiteral("Valve"), false).printed());
    const auto printed = pages();
    // A new page after the logic page, and the job left open.
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_TRUE(printed[4].texts.empty());
    EXPECT_TRUE(backend().calls().filter(QStringLiteral("endjob")).isEmpty());

    // One entry for each printed page, in page order; the index also gives the expected page
    // number.
    const struct {
        const char *title;
        QStringList lines;
    } heads[] = {
        {"Valve Instruction Definition", {"Tanks:Valve", "7/15/2009 2:03:27 PM", "/home/student/Projects/Tanks.V5X"}},
        {"Valve Instruction Definition - Parameter Listing",
         {"Data Type Size: 12 byte(s)", "Data Context: Valve <definition>"}},
        {"Valve Instruction Definition - Local Tag Listing", {"Data Context: Valve <definition>"}},
        {"Valve Instruction Definition - Logic Routine",
         {"Tanks:Valve:Logic", "Total number of rungs in routine: 1", "Data Context: Valve <definition>"}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(heads[i].title);
        const PrintedPage &page = printed[i];
        ASSERT_FALSE(page.texts.empty());
        // The title has to be the first text on its page, not merely present.
        EXPECT_EQ(page.texts.front().text, QString::fromLatin1(heads[i].title));
        EXPECT_NE(page.find(QStringLiteral("Page %1").arg(i + 1)), nullptr);
        for (const QString &line : heads[i].lines)
            EXPECT_NE(page.find(line), nullptr) << line.toStdString() << "\n" << page.layout().toStdString();
        EXPECT_NE(page.find(kFooterMark), nullptr);
    }

    const PrintedPage &definition = printed[0];
    const QString layout = definition.layout();
    for (const char *text : {"Valve 1.0 ", "Brenmark", "Opens the valve", "Available Languages", "Relay Ladder",
                             "Function Block", "Structured Text", "Parameters", "Extended Description", "Execution",
                             "EnableIn is true", "Revision v1.0  Notes", "First release"})
        EXPECT_NE(definition.find(QString::fromLatin1(text)), nullptr) << text << "\n" << layout.toStdString();
    // Only "true" marks a parameter required; the instruction's own row always is.
    EXPECT_TRUE(layout.contains(QStringLiteral("X | Valve | Valve | InOut | Opens the valve"))) << layout.toStdString();
    // In the layout text, cells of a row are joined with " | " and rows are separated by line
    // breaks, so a required parameter's row begins with the X cell.
    EXPECT_TRUE(layout.contains(QStringLiteral("X | Open | BOOL | Input"))) << layout.toStdString();
    // The leading line break ties the name to the start of its row. An X in front of Out would
    // make this fail, although "Out | BOOL | Output" alone would still be found.
    EXPECT_TRUE(layout.contains(QStringLiteral("\nOut | BOOL | Output"))) << layout.toStdString();
    EXPECT_TRUE(layout.contains(QStringLiteral("\nSpare | BOOL | Input"))) << layout.toStdString();

    // The listings: the parameters and local tags the logic uses.
    EXPECT_NE(printed[1].find(QStringLiteral("     Open - Valve/Logic - 0(XIC)")), nullptr) << printed[1].layout().toStdString();
    // A reference reads as routine, rung number and instruction: Open is read by the XIC of rung
    // 0. The OTE that writes Out carries a star before the rung number.
    EXPECT_NE(printed[1].find(QStringLiteral("     Out - Valve/Logic - *0(OTE)")), nullptr);
    // Spare appears in the definition page's table but in no rung, so the listing leaves it out.
    EXPECT_EQ(printed[1].find(QStringLiteral("   Spare")), nullptr);
    EXPECT_NE(printed[2].find(QStringLiteral("   Tmr")), nullptr) << printed[2].layout().toStdString();
    EXPECT_EQ(printed[2].find(QStringLiteral("   Unused")), nullptr);
    // Tmr is listed, so the text for an empty project must not appear beside it.
    EXPECT_EQ(printed[2].find(QStringLiteral("No Tags Exist")), nullptr);
    // The logic page: the instruction's own rungs, no program's description.
    EXPECT_NE(printed[3].find(QStringLiteral("Tmr")), nullptr);
    EXPECT_TRUE(printed[3].calls.filter(QStringLiteral("#dcdcdc")).isEmpty());
    EXPECT_EQ(printed[3].find(QStringLiteral("Fills the tank")), nullptr);
}

// The text depends on the whole tag table and not on the printed instruction: Valve has no local
// tags in either case, yet a single tag of Pump is enough to suppress it.
TEST_F(DefinitionTest, NoTagsExistOnlyWhereTheProjectHasNoLocalTagsAtAll)
{
    const struct {
        bool otherInstructionsTags;
        bool noTagsText;
    } cases[] = {{false, true}, {true, false}};
    for (const auto &c : cases) {
        // Starts each case from an empty table, so tags of an earlier case cannot carry over.
        sim.Types.AOITags = AOITagTable{};
        if (c.otherInstructionsTags)
            localTag(QStringLiteral("Pump"), QStringLiteral("Speed"));
        backend().clearCalls();
        PrintContext ctx = context();
        ASSERT_TRUE(PrintAOIDefn(ctx, QStringLiteral("Valve"), true).printed());
        const auto printed = pages();
        // With true the job is closed after the logic page, so there are four pages and no empty
        // fifth one.
        ASSERT_EQ(printed.size(), 4u);
        EXPECT_EQ(printed[2].find(QStringLiteral("No Tags Exist")) != nullptr, c.noTagsText) << c.otherInstructionsTags;
        EXPECT_EQ(printed.back().calls.last(), QStringLiteral("endjob"));
    }
    // An instruction the project does not define prints nothing.
    backend().clearCalls();
    PrintContext ctx = context();
    // The unknown name is reported through the status. No call may be recorded at all, not even an
    // endjob, although closing the job was requested.
    EXPECT_EQ(PrintAOIDefn(ctx, QStringLiteral("Pump"), true).status, PrintStatus::NotFound);
    EXPECT_TRUE(backend().calls().isEmpty());
}
