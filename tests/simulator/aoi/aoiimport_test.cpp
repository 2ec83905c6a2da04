/*
 * Drives the instruction import command from the chosen file to the configuration window. Scripted
 * dialogs answer in the user's place, exports are built as text and written to a temporary folder,
 * and a recording window keeps the loads it is handed. The cases vary the file's name, its
 * presence and its contents; a refused export must leave neither a recorded load nor rows in the
 * import tables. The last case takes the same export through the data type import, which uses the
 * instruction reader for the definitions inside the file.
 */
#include "simulator/aoi/aoireaderimport.h"

#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace varnholt;
using platform::MsgAnswer;

namespace {

// An instruction export as the component export writes it, with the parts
// the cases change marked.
QByteArray exportText(const char *root = "TargetName=\"Pump\" TargetType=\"AddOnInstructionDefinition\"",
                      const char *dataTypesUse = "Context", const char *definitionsUse = "Context")
{
    // %1 takes the root's target attributes, %2 the Use of the data types and %3 the Use of the
    // definitions collection. The three go in with one call of arg, so a percent sign inside an
    // argument would not be replaced in turn. The data types must stay ahead of the definitions,
    // since the case without a TargetName depends on which name is read first.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<REZuzer5000Content SchemaRevision="1.0" SoftwareRevision="17.00" %1 ContainsContext="true" Owner="Brenmark Lab" ExportDate="Wed Dec 16 14:05:09 2026" ExportOptions="References DecoratedData Context Dependencies">
<Controller Use="Context" Name="Plant" ProcessorType="5120-L63" ProjectCreationDate="Wed Dec 16 09:30:05 2026">
<Description><![CDATA[The plant]]></Description>
<DataTypes Use="%2">
<DataType Name="Stats" Family="NoFamily" Class="User"><Members>
<Member Name="Runs" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>
</Members></DataType>
</DataTypes>
<AddOnInstructionDefinitions Use="%3">
<AddOnInstructionDefinition Use="Target" Name="Pump" Revision="1.0" CreatedDate="2026-12-16T09:30:05.000Z">
<Parameters>
<Parameter Name="Speed" DataType="DINT" Usage="Input" Radix="Decimal"/>
</Parameters>
<LocalTags><LocalTag Name="Count" DataType="Stats"/></LocalTags>
<Routines><Routine Name="Logic" Type="RLL"><RLLContent>
<Rung Number="0" Type="N"><Text><![CDATA[MOV(Speed,Count.Runs);]]></Text></Rung>
</RLLContent></Routine></Routines>
</AddOnInstructionDefinition>
</AddOnInstructionDefinitions>
</Controller>
</REZuzer5000Content>
)")
        .arg(QString::fromLatin1(root), QString::fromLatin1(dataTypesUse), QString::fromLatin1(definitionsUse))
        .toUtf8();
}

// The expected texts are spelled out here and not taken from the code under test, so a change of
// wording there fails the cases. The first two go with the mismatch help page, the third with the
// file name page.
const QString kInstruction = QStringLiteral("The specified L5X file does not contain an Instruction export.");
const QString kDataType = QStringLiteral("The specified L5X file does not contain a Data Type export.");
const QString kNameRefused = QStringLiteral("Its name holds neither .L5X nor .V5X, and only such files are read for "
                                            "import: give the file a name that ends in .L5X and import it again.");
const QString kMismatchHelp = QStringLiteral("ru5000/Error_-_target_type_mismatch.htm");
const QString kNameHelp = QStringLiteral("ru5000/Error_-_import_file_name.htm");

// Builds the box text from the bare file name: for saved.L5X/pump.txt the cases pass pump.txt.
// With an empty reason it gives just the opening line, which is what can be checked when the rest
// is the parser's own wording.
QString failed(const char *file, const QString &reason)
{
    return QStringLiteral("Failed to import file '%1'.\r\n").arg(QString::fromLatin1(file)) + reason;
}


// Records what the import hands the configuration window.
class RecordingImportWindow : public AOIImportWindow {
public:
    // One entry is added for each call, so the size of the list tells how many imports got as far
    // as the window within a test, over several runs.
    void show(const AOIImportLoad &load) override { shown.push_back(load); }
    std::vector<AOIImportLoad> shown;
};

// Gives every case a project that already holds data, so that a case can tell import tables and
// project tables apart.
class ImportAOICommand : public ::testing::Test {
protected:
    ImportAOICommand()
    {
        // The open project's own header and tables, which no import touches.
        sim.ProjectHeader.TargetName = QStringLiteral("MyProject");
        // The export's controller has the description "The plant". Finding "mine" afterwards shows
        // that the file's header went into the load and not into the project.
        sim.ProjectHeader.Description = QStringLiteral("mine");
        AOIDefnRow own{};
        own[defnfield::Name] = QStringLiteral("Own");
        sim.Types.AOIDefns.appendRows({own});
    }
    // The dialogs are not passed in: a ScriptedDialogs object answers by being alive, and one made
    // in an inner scope answers in place of the fixture's.
    void run() { ImportAOI(sim.Types, folder.filePath(QString()), window, sizes); }

    Simulator sim;
    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs;
    RecordingImportWindow window;
    AOIImportSizePassRecorder sizes;
};

TEST_F(ImportAOICommand, AnExportFileIsLoadedAndHandedToTheConfigurationWindow)
{
    // The lower case extension is deliberate input: the name test must accept .l5x as it does
    // .L5X.
    dialogs.expectOpenFile(folder.writeFile(u"pump.l5x"_qs, exportText()));
    run();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    const platform::FileDialogRequest &asked = dialogs.fileRequests().front();
    EXPECT_EQ(asked.title, u"Import Instruction"_qs);
    EXPECT_EQ(asked.filters, QStringList{u"Ladder Circuits|*.V5X;*.RSL;*.L5X"_qs});
    ASSERT_EQ(window.shown.size(), 1u);
    const AOIImportLoad &load = window.shown.front();
    EXPECT_TRUE(load.path.endsWith(u"pump.l5x"_qs)) << "the log names the file";
    EXPECT_EQ(load.importedName, u"Pump"_qs);
    EXPECT_EQ(load.owner, u"Brenmark Lab"_qs);
    EXPECT_EQ(load.header.Name, u"Plant"_qs);
    EXPECT_EQ(load.header.Description, u"The plant"_qs);
    EXPECT_EQ(load.header.ProjectCreationDate, u"Wed Dec 16 09:30:05 2026"_qs);
    EXPECT_EQ(sim.Types.UDTImpData[1][udtfield::Name], u"Stats"_qs);
    EXPECT_EQ(sim.Types.AOIImpDefns[1][defnfield::Name], u"Pump"_qs);
    // The file lists Speed alone, yet Speed is expected at row 3, because the system parameters
    // take the rows before it, EnableIn being row 1.
    EXPECT_EQ(sim.Types.AOIImpPars[1][parfield::Name], u"EnableIn"_qs);
    EXPECT_EQ(sim.Types.AOIImpPars[3][parfield::Name], u"Speed"_qs);
    // A routine is filed under the definition's name and its own, joined by an underscore: Logic
    // of Pump becomes Pump_Logic.
    EXPECT_EQ(sim.Types.AOIImpRouts[1][routfield::Name], u"Pump_Logic"_qs);
    // The size pass has to run once per import, neither skipped nor repeated for each table.
    EXPECT_EQ(sizes.runs, 1);
    // From here on the checks are on the project's side: its header and its own definition at row
    // 1 must be as the fixture set them.
    EXPECT_EQ(sim.ProjectHeader.TargetName, u"MyProject"_qs);
    EXPECT_EQ(sim.ProjectHeader.Description, u"mine"_qs);
    EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::Name], u"Own"_qs);
}

TEST_F(ImportAOICommand, WithoutTargetNameTheFirstNameReadNamesTheImport)
{
    // The controller's name, Plant, stands even earlier in the file but does not count; only names
    // from the data types onward do.
    dialogs.expectOpenFile(folder.writeFile(u"pump.L5X"_qs, exportText("TargetType=\"AddOnInstructionDefinition\"")));
    run();
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown.front().importedName, u"Stats"_qs); // the data types come first in the file
}

// One file the command must refuse. The file may be given with a folder before it, while the text
// holds the bare name.
struct Refusal {
    const char *name;
    const char *file;
    QByteArray contents;
    QString text; // the box; empty: none
    QString help; // the page the box's Help opens
};

TEST_F(ImportAOICommand, FilesThatAreNoInstructionExportAreRefusedAndTold)
{
    // The rows with a mismatch each alter one thing in an otherwise good export: the target type,
    // the Use of the definitions or the Use of the data types. The last of these is told with the
    // data type message, although an instruction was asked for.
    const Refusal cases[] = {
        // Refused for the name before anything is read, whatever the file holds.
        {"a text project", "plant.RSL", "1 MainRoutine\n", failed("plant.RSL", kNameRefused), kNameHelp},
        {"another extension", "pump.txt", exportText(), failed("pump.txt", kNameRefused), kNameHelp},
        {"the extension only in the folder's name", "saved.L5X/pump.txt", exportText(),
         failed("pump.txt", kNameRefused), kNameHelp},
        {"a data type export", "type.L5X", exportText("TargetName=\"Stats\" TargetType=\"DataType\""),
         failed("type.L5X", kInstruction), kMismatchHelp},
        {"a project file", "plant.V5X", exportText("TargetName=\"Plant\" TargetType=\"Controller\""),
         failed("plant.V5X", kInstruction), kMismatchHelp},
        {"definitions of Use Target", "target.L5X",
         exportText("TargetName=\"Pump\" TargetType=\"AddOnInstructionDefinition\"", "Context", "Target"),
         failed("target.L5X", kInstruction), kMismatchHelp},
        {"data types not of Use Context", "types.L5X",
         exportText("TargetName=\"Pump\" TargetType=\"AddOnInstructionDefinition\"", "Target"),
         failed("types.L5X", kDataType), kMismatchHelp},
        {"a bare root", "bare.L5X", "<REZuzer5000Content TargetType=\"AddOnInstructionDefinition\"/>",
         failed("bare.L5X", kInstruction), kMismatchHelp},
        {"malformed", "broken.L5X", "<REZuzer5000Content><Controller>", QString(), QString()},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script for each case keeps the count of boxes at one per case; the fixture's
        // dialogs would add them up.
        testsupport::ScriptedDialogs script;
        script.expectOpenFile(folder.writeFile(QString::fromLatin1(c.file), c.contents));
        // An empty text does not mean silence: one box is still due, but only its opening line is
        // compared.
        if (c.text.isEmpty())
            script.expectBoxContaining(u"Varnholt"_qs, failed(c.file, QString()));
        else
            script.expectBox(u"Varnholt"_qs, c.text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                             MsgAnswer::OK);
        run();
        script.verifyAllShown();
        // Together with the check before it this means exactly the expected box and no second one.
        ASSERT_EQ(script.boxes().size(), 1);
        EXPECT_EQ(script.boxes().front().helpTopic, c.help);
        // The window, the tables and the header are shared by all the cases of the loop, so
        // anything a refused file left behind would also fail the cases after it.
        EXPECT_TRUE(window.shown.empty());
        EXPECT_FALSE(sim.Types.AOIImpDefns.hasItems());
        EXPECT_FALSE(sim.Types.UDTImpData.hasItems()) << "no half import stays behind";
        EXPECT_EQ(sim.ProjectHeader.TargetName, u"MyProject"_qs);
        EXPECT_EQ(sim.ProjectHeader.Description, u"mine"_qs);
    }
}

// The name needs ".L5X" or ".V5X" somewhere, not as its last extension.
TEST_F(ImportAOICommand, ANameHoldingTheExtensionAnywhereIsRead)
{
    // The same contents under pump.txt are refused in the table above, so the name alone makes the
    // difference here.
    dialogs.expectOpenFile(folder.writeFile(u"pump.L5X.bak"_qs, exportText()));
    run();
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown.front().importedName, u"Pump"_qs);
    EXPECT_EQ(dialogs.boxes().size(), 0);
}

TEST_F(ImportAOICommand, CancelDoesNothingAndANameThatIsNoFileIsTold)
{
    const QString noSuchFile = QStringLiteral(
        "No file of that name is there (it may have been moved or deleted): choose an existing .L5X file.");
    // The answers are used up in the order they are queued, one file choice per run: first a
    // cancelled dialog, then the folder, then the missing file, each of the latter two followed by
    // its box.
    dialogs.expectOpenFile(std::nullopt)
        .expectOpenFile(folder.filePath(u"saved.L5X"_qs))
        .expectBox(u"Varnholt"_qs, failed("saved.L5X", noSuchFile), platform::MsgButtons::OK,
                   platform::MsgIcon::Exclamation, MsgAnswer::OK)
        .expectOpenFile(folder.filePath(u"gone.L5X"_qs))
        .expectBox(u"Varnholt"_qs, failed("gone.L5X", noSuchFile), platform::MsgButtons::OK,
                   platform::MsgIcon::Exclamation, MsgAnswer::OK);
    // A folder can carry a name that passes the extension test, so the command must find out by
    // itself that it is no file.
    ASSERT_TRUE(QDir(folder.filePath(QString())).mkdir(u"saved.L5X"_qs));
    run(); // cancelled
    run(); // a folder
    run(); // nothing there
    dialogs.verifyAllShown();
    // Three runs and two boxes: cancelling is not an error and shows nothing.
    EXPECT_EQ(dialogs.boxes().size(), 2);
    EXPECT_TRUE(window.shown.empty());
}

// A file system that cannot be searched until it has failed `failures` times.
class UnreadyFileSystem : public FileSystemSearch {
public:
    explicit UnreadyFileSystem(int failures) : m_failures(failures) {}
    FileSearch search(const QString &path, bool includeFolders) const override
    {
        // The count is tested before it is lowered: with 1 the first search fails and the second
        // goes to the real file system.
        if (m_failures-- > 0)
            return {true, false, QStringLiteral("Input/output error")};
        return localFileSystem().search(path, includeFolders);
    }

private:
    // Mutable because search is const in the interface but has to count its calls.
    mutable int m_failures;
};

// A search that fails asks "File Error": OK searches again and the file is
// read; Cancel ends the command with nothing else shown.
TEST_F(ImportAOICommand, AFailedFileTestAsksToRetryOrCancel)
{
    const QString path = folder.writeFile(u"pump.L5X"_qs, exportText());
    {
        // One failure and one OK: the second search succeeds, so a single box is enough to reach
        // the import.
        UnreadyFileSystem fs(1);
        dialogs.expectOpenFile(path).expectBox(u"File Error"_qs, u"File Error"_qs, platform::MsgButtons::OKCancel,
                                               platform::MsgIcon::Exclamation, MsgAnswer::OK);
        ImportAOI(sim.Types, folder.filePath(QString()), window, sizes, nullptr, fs);
        dialogs.verifyAllShown();
        ASSERT_EQ(window.shown.size(), 1u);
    }
    {
        // More failures than answers: if the command searched again after Cancel, it would fail
        // again and ask with a second box.
        UnreadyFileSystem fs(5);
        testsupport::ScriptedDialogs script;
        script.expectOpenFile(path).expectBox(u"File Error"_qs, u"File Error"_qs, platform::MsgButtons::OKCancel,
                                              platform::MsgIcon::Exclamation, MsgAnswer::Cancel);
        ImportAOI(sim.Types, folder.filePath(QString()), window, sizes, nullptr, fs);
        script.verifyAllShown();
        EXPECT_EQ(script.boxes().size(), 1);
        // The one load is that of the block above, since the recording window lives for the whole
        // test.
        EXPECT_EQ(window.shown.size(), 1u) << "no second import";
    }
}

TEST_F(ImportAOICommand, ADefinitionThatCannotBeReadIsToldWithItsPlace)
{
    QByteArray bad = exportText();
    // A space makes the parameter's name invalid while the XML stays well formed, so the refusal
    // comes from the definition reader and not from the parser.
    bad.replace("Name=\"Speed\"", "Name=\"Sp eed\"");
    dialogs.expectOpenFile(folder.writeFile(u"pump.L5X"_qs, bad))
        .expectBox(u"Varnholt"_qs,
                   failed("pump.L5X", u"AddOnInstructionDefinition 'Pump', Parameter 'Sp eed': The parameter name "
                                      "'Sp eed' can't be used. Name is invalid. Only letters, numbers, and "
                                      "underscores."_qs));
    run();
    EXPECT_TRUE(window.shown.empty());
    // The data types stand before the definition in the file, so rows of Stats may already exist
    // when the parameter fails. Both import tables must end up empty.
    EXPECT_FALSE(sim.Types.AOIImpDefns.hasItems());
    EXPECT_FALSE(sim.Types.UDTImpData.hasItems());
}

TEST(AOIFileImportReaderInTypeImport, ADataTypeFileCarriesItsInstructions)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::TempFolder folder;
    // With this target type ImportAOI refuses the file; the data type import must accept it and
    // still load Pump through the reader it is given.
    QByteArray text = exportText("TargetName=\"Stats\" TargetType=\"DataType\"");
    const QString path = folder.writeFile(u"stats.L5X"_qs, text);
    TypeTables tables;
    AOIImportSizePassRecorder sizes;
    AOIFileImportReader reader(sizes);
    const UDTImportLoad load = LoadXMLUDTImport(path, tables, reader);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(tables.AOIImpDefns[1][defnfield::Name], u"Pump"_qs);
    EXPECT_EQ(sizes.runs, 1);

    // The first file is already written, so changing the text affects only stats2.L5X. A name
    // starting with a digit is invalid, and a definition that fails must fail the whole data type
    // import.
    text.replace("Name=\"Speed\"", "Name=\"1Speed\"");
    dialogs.expectBoxContaining(u"Varnholt"_qs, u"Parameter '1Speed'"_qs);
    const UDTImportLoad refused = LoadXMLUDTImport(folder.writeFile(u"stats2.L5X"_qs, text), tables, reader);
    EXPECT_FALSE(refused.ok);
}

} // namespace
