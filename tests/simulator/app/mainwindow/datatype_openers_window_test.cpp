// The data type editor as the main window's commands open it: the
// organizer's Open on a data type node, New Data Type with its numbered
// caption, and a refill of the organizer after Apply.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/app/mainwindow/organizerhooks.h"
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
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        UDTRow header;
        header[0] = QStringLiteral("Motor");
        UDTRow member;
        member[4] = QStringLiteral("Speed");
        member[5] = QStringLiteral("DINT");
        member[7] = QStringLiteral("Decimal");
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

} // namespace
} // namespace varnholt
