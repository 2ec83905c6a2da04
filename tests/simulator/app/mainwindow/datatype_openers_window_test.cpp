// The data type editor as the main window's commands open it: the
// organizer's Open on a data type node and the tag views' Edit "<type>"
// Properties, New Data Type with its numbered caption, and a refill of the
// organizer after Apply; without its registration nothing opens, and the
// student is told so.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/program/features.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/udteditor/frmudt.h"
#include "tests/support/scripteddialogs.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class DataTypeOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerFeatures(window);
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        UDTRow header;
        header[udtfield::Name] = QStringLiteral("Motor");
        UDTRow member;
        member[udtfield::MemberName] = QStringLiteral("Speed");
        member[udtfield::DataType] = QStringLiteral("DINT");
        member[udtfield::Radix] = QStringLiteral("Decimal");
        sim.Types.UDTData.push_back(header);
        sim.Types.UDTData.push_back(member);
        window.enableProjectCommands();
    }
    udteditor::frmUDT *editor() { return qobject_cast<udteditor::frmUDT *>(window.forms().find("frmUDT")); }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
};

TEST_F(DataTypeOpeners, OrganizerOpenShowsTheType)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::OpenDataType));
    OrgRequest open;
    open.cmd = OrgCommand::OpenDataType;
    open.name = QStringLiteral("Motor");
    window.organizerHooks().show(open);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->windowTitle(), "Data Type: Motor");
    EXPECT_EQ(editor()->txtName->text(), "Motor");

    // The tag views' Edit "Motor" Properties opens it as well.
    editor()->hide();
    window.openDataTypeEditor(QStringLiteral("Motor"));
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->windowTitle(), "Data Type: Motor");
}

TEST_F(DataTypeOpeners, NewDataTypeNumbersItsCaptionAndApplyAddsItToTheTree)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::NewDataType));
    window.organizerCommands().run(ItemCommand{OrgCommand::NewDataType, QString()});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->windowTitle(), "Data Type: New UDT1");
    editor()->txtName->setText(QStringLiteral("Tank"));
    editor()->editor().model().name = QStringLiteral("Tank");
    ASSERT_EQ(editor()->editor().Apply(), udteditor::ApplyOutcome::Applied);
    EXPECT_TRUE(IsUDTName(sim.Types, "Tank"));
    EXPECT_TRUE(sim.FileChgd);
}

// Without the data type editor's and the definition window's registrations
// their organizer items show disabled, and a tag row's Edit "<type>"
// Properties or Definition says why nothing opens.
TEST(EditorOpenersUnregistered, ItemsShowDisabledAndATagRowSaysNothingOpensIt)
{
    struct Case {
        const char *label;
        std::vector<OrgCommand> items;
        void (frmVarnholt::*open)(const QString &);
        const char *form;
        const char *told;
    };
    const std::vector<Case> cases{
        {"data type editor", {OrgCommand::OpenDataType, OrgCommand::NewDataType}, &frmVarnholt::openDataTypeEditor,
         "frmUDT", "No window of this program opens a data type."},
        {"definition window", {OrgCommand::OpenAOIDefinition}, &frmVarnholt::openDefinitionEditor, "frmAOID",
         "No window of this program opens a definition of an Add-On Instruction."},
    };
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        for (OrgCommand cmd : c.items)
            EXPECT_FALSE(window.organizerHooks().available(cmd)) << int(cmd);
        (window.*c.open)(QStringLiteral("Motor"));
        EXPECT_EQ(window.forms().find(QString::fromLatin1(c.form)), nullptr);
        EXPECT_EQ(window.mainStatusBar().style(), platform::StatusBarStyle::Simple);
        EXPECT_EQ(window.mainStatusBar().simpleText(), QString::fromLatin1(c.told));
    }
    registerFeatures(window);
    EXPECT_TRUE(window.features().refusals().isEmpty());
    for (const Case &c : cases)
        for (OrgCommand cmd : c.items)
            EXPECT_TRUE(window.organizerHooks().available(cmd)) << c.label << " " << int(cmd);
}

} // namespace
} // namespace varnholt
