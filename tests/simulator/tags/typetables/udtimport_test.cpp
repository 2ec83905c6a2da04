/*
 * Checks the import of a data type from an XML component file, from the choice in the Open dialog
 * to the rows in the import tables and the call to the configuration window. Component texts are
 * built in memory, written to a temporary folder and imported through importChosen, which scripts
 * the dialogs, runs ImportUDT and then verifies the script. A refused file must tell its reason
 * and leave the window uncalled. The last test calls LoadXMLUDTImport directly, because it passes
 * in an instruction reader that counts its calls.
 */
#include "simulator/tags/typetables/udtimport.h"

#include "simulator/tags/typetables/typesizes.h"
#include "tests/simulator/tags/typetables/typefixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace typetest;

namespace {

// The arguments "DataType", "Context" and kTypes with the defaults make a file that imports; the
// mismatch cases each change one of the three.
QByteArray component(const char *targetType, const char *use, const char *dataTypes, const char *target = "Motor",
                     const char *owner = "Auditor Org, Test Co")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REZuzer5000Content SchemaRevision=\"1.0\" "
                      "TargetName=\"")
           + target + "\" TargetType=\"" + targetType + "\" ContainsContext=\"true\" Owner=\"" + owner
           + "\">\r\n<Controller Use=\"" + use
           + "\" Name=\"Exported\">\r\n" + dataTypes + "\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
}

// The target last, its dependency first, as an export lists them.
const char *kTypes = R"(<DataTypes Use="Context">
<DataType Name="Pos" Family="NoFamily" Class="User" Use="Context"><Members>
<Member Name="X" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/></Members></DataType>
<DataType Name="Motor" Family="NoFamily" Class="User" Use="Target"><Members>
<Member Name="At" DataType="Pos" Dimension="3" Radix="NullType" Hidden="false"/></Members></DataType>
</DataTypes>)";

const QString kMismatch = QStringLiteral("The specified L5X file does not contain a Data Type export.");


// Records the types and files the import hands the configuration window.
class RecordingImportWindow : public UDTImportWindow {
public:
    // The three lists grow together by one entry per call, so comparing a whole list with a single
    // entry also proves that the window was called once.
    void show(const QString &importedName, const QString &fileName, const QString &owner) override
    {
        shown.append(importedName);
        files.append(fileName);
        owners.append(owner);
    }
    QStringList shown;
    QStringList files;
    QStringList owners;
};

class ImportDataType : public ::testing::Test {
protected:
    // The file chosen in the Open dialog, then what the import tells.
    void importChosen(const std::optional<QString> &path, const QString &told = QString(), bool fragment = false)
    {
        // The answers are queued before ImportUDT runs, because it asks for them while it runs. An
        // empty optional stands for a dialog that yields no file.
        dialogs.expectOpenFile(path);
        // With fragment set, told need only occur in the text of the box. Otherwise the whole
        // text, the button and the icon are given, and an empty told expects no box.
        if (fragment)
            dialogs.expectBoxContaining("Varnholt", told);
        else if (!told.isEmpty())
            dialogs.expectBox("Varnholt", told, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              platform::MsgAnswer::OK);
        ImportUDT(tables, folder.path(), window);
        // Verified after each import, so a test that imports several files does not carry an
        // unshown dialog over to the next one.
        dialogs.verifyAllShown();
    }
    static QString refusal(const QString &file, const QString &reason)
    {
        return QStringLiteral("Failed to import file '") + file + QStringLiteral("'.\r\n") + reason;
    }

    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs;
    TypeTables tables;
    RecordingImportWindow window;
};

} // namespace

TEST_F(ImportDataType, AGoodComponentReachesTheImportWindow)
{
    // Stands for what a previous import left behind; its rows must be gone once the new file is
    // loaded.
    addUDT(tables.UDTImpData, "Earlier", "DINT");
    importChosen(folder.writeFile("Motor.L5X", component("DataType", "Context", kTypes)));
    EXPECT_EQ(window.shown, QStringList{"Motor"});
    EXPECT_EQ(window.files, QStringList{folder.filePath("Motor.L5X")});
    EXPECT_EQ(window.owners, QStringList{"Auditor Org, Test Co"}) << "the tag export names the file's owner next";
    EXPECT_EQ(tables.UDTImpData[1][udtfield::Name], u"Pos");
    EXPECT_TRUE(tables.UDTImpData.rowsOf("Earlier").empty());
    // The file states no sizes, so this one is worked out during the import: Pos holds one DINT of
    // 4 bytes and Motor holds three of Pos, which makes 12.
    EXPECT_EQ(UDTBytesByName(tables, "Motor"), u"12");
    const platform::FileDialogRequest &asked = dialogs.fileRequests().front();
    EXPECT_EQ(asked.title, u"Import Data Type");
    EXPECT_EQ(asked.filters, QStringList{"Ladder Circuits|*.V5X;*.RSL;*.L5X"});
    EXPECT_EQ(asked.initialFolder, folder.path());
}

TEST_F(ImportDataType, NothingToImport)
{
    importChosen(std::nullopt);
    // The folder and the missing file below both bear names that pass the .L5X rule, yet both end
    // without a message and without a call to the window.
    importChosen(folder.makeFolder("Folder.L5X"));
    importChosen(folder.filePath("Missing.L5X"));
    EXPECT_TRUE(window.shown.isEmpty());
}

TEST_F(ImportDataType, FilesThatHoldNoDataTypeExportAreRefused)
{
    // The cases depart from a good file in the target type, in the Use of the controller and in
    // the DataTypes section, in that order. Their names all pass, so it is the content that
    // decides.
    const struct {
        const char *file;
        QByteArray bytes;
    } cases[] = {
        {"Project.V5X", component("Controller", "Target", kTypes)},
        {"Context.L5X", component("DataType", "Target", kTypes)},
        {"Types.L5X", component("DataType", "Context", R"(<DataTypes Use="Target"></DataTypes>)")},
    };
    for (const auto &c : cases) {
        importChosen(folder.writeFile(QString::fromLatin1(c.file), c.bytes), refusal(QString::fromLatin1(c.file), kMismatch));
        // Calling last() on an empty list is undefined, so the test has to stop here if no box was
        // recorded.
        ASSERT_FALSE(dialogs.boxes().isEmpty());
        EXPECT_EQ(dialogs.boxes().last().helpTopic, u"ru5000/Error_-_target_type_mismatch.htm") << c.file;
    }
    EXPECT_TRUE(window.shown.isEmpty());
}

// The name decides before the content is read: a text project, which the
// dialog also offers, and a good export under another name are refused for
// their names, with that reason; ".L5X" anywhere in the name is enough.
TEST_F(ImportDataType, FilesAreReadOnlyUnderANameThatHoldsL5XOrV5X)
{
    const QString named = QStringLiteral("Its name holds neither .L5X nor .V5X, and only such files are read for "
                                         "import: give the file a name that ends in .L5X and import it again.");
    // "Motor.L5X.old/Motor.xml" holds .L5X only in its folder, which does not count; the message
    // also names the file without its folder.
    for (const char *file : {"Lab.RSL", "Motor.txt", "Motor.L5X.old/Motor.xml"}) {
        importChosen(folder.writeFile(QString::fromLatin1(file), component("DataType", "Context", kTypes)),
                     refusal(QFileInfo(QString::fromLatin1(file)).fileName(), named));
        ASSERT_FALSE(dialogs.boxes().isEmpty());
        EXPECT_EQ(dialogs.boxes().last().helpTopic, u"ru5000/Error_-_import_file_name.htm") << file;
    }
    EXPECT_TRUE(window.shown.isEmpty());
    // Lower case and a further ending show that neither the case nor the position of the extension
    // matters.
    importChosen(folder.writeFile("Motor.l5x.bak", component("DataType", "Context", kTypes)));
    EXPECT_EQ(window.shown, QStringList{"Motor"});
}

TEST_F(ImportDataType, UnreadableFilesAndBadTypesAreTold)
{
    // The elements are left unclosed. The parser's own wording is not pinned down, so only the
    // beginning of the message is compared.
    importChosen(folder.writeFile("Broken.L5X", "<REZuzer5000Content><Controller>"),
                 QStringLiteral("Failed to import file 'Broken.L5X'.\r\n"), true);
    // The fixed beginning is 37 characters long with its line break, so a text of more than 40
    // must go on after it.
    EXPECT_GT(dialogs.boxes().last().text.size(), 40); // the parser's reason follows
    importChosen(folder.writeFile(
                     "Bad.L5X", component("DataType", "Context",
                                          R"(<DataTypes><DataType Name="Motor"><Members><Member Name="A" DataType="DINT" Dimension="4x"/></Members></DataType></DataTypes>)")),
                 refusal("Bad.L5X", "The member A of the data type Motor has the dimension \"4x\"; a dimension is a "
                                    "whole number from 0 to 32767."));
    // A table without types still has one row, so a size of 1 means that nothing of the refused
    // Motor was kept.
    EXPECT_EQ(tables.UDTImpData.size(), 1u);
    EXPECT_TRUE(window.shown.isEmpty());
}

TEST_F(ImportDataType, InstructionsOfTheFileGoToTheInstructionReaderAndNoEarlierImportStays)
{
    AOIDefnRow earlier;
    earlier[defnfield::Name] = QStringLiteral("EarlierAOI");
    tables.AOIImpDefns.appendRows({earlier});
    // Both the type's member list and the instruction section are empty: the presence of the
    // section alone must bring in the reader.
    const QByteArray withInstruction =
        component("DataType", "Context",
                  "<DataTypes Use=\"Context\"><DataType Name=\"Motor\"><Members/></DataType></DataTypes>\r\n"
                  "<AddOnInstructionDefinitions Use=\"Context\"/>");
    AOIImportReaderStandIn reader;
    const UDTImportLoad load =
        LoadXMLUDTImport(folder.writeFile("Motor.L5X", withInstruction), tables, reader);
    EXPECT_TRUE(load.ok);
    EXPECT_EQ(reader.calls, 1);
    EXPECT_EQ(tables.AOIImpDefns.size(), 1u);

    AOIImportReaderStandIn unused;
    // kTypes has no instruction section, so this reader must stay uncalled. The load result is
    // dropped because only the call count matters here.
    static_cast<void>(LoadXMLUDTImport(folder.writeFile("Types.L5X", component("DataType", "Context", kTypes)),
                                       tables, unused));
    EXPECT_EQ(unused.calls, 0);
}
