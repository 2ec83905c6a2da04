// The component export as the main window's commands start it: the
// organizer's Export Data Type and Export Add-On Instruction items and
// Tools > Export > Component on the selected node.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/organizertree.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Each test starts from its own Simulator holding one data type and one add-on instruction, with a
// real main window over it. File dialogs and message boxes are answered from a script, so a test
// queues the answer first and runs the command after it.
class ComponentExportOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no export is tried without a
        // folder to write to.
        ASSERT_TRUE(folder.isValid());
        sim.ProjectName = QStringLiteral("Plant");
        sim.FilePathAlone = folder.path();
        sim.ProjectLoaded = true;
        // The type takes two rows of one flat list: a header that carries only the name, then its
        // member row.
        UDTRow header;
        header[udtfield::Name] = QStringLiteral("Motor");
        UDTRow member;
        member[udtfield::MemberName] = QStringLiteral("Speed");
        member[udtfield::DataType] = QStringLiteral("DINT");
        member[udtfield::Dimensions] = QStringLiteral("0");
        member[udtfield::Radix] = QStringLiteral("Decimal");
        sim.Types.UDTData.push_back(header);
        sim.Types.UDTData.push_back(member);
        AOIDefnRow valve{};
        valve[defnfield::Name] = QStringLiteral("Valve");
        valve[defnfield::Revision] = QStringLiteral("1.0");
        sim.Types.AOIDefns.push_back(valve);
        // The window was constructed with the fixture, while sim was still empty, so its commands
        // are enabled only now that the project is filled in.
        window.enableProjectCommands();
    }
    // Every written file is told in the status line by its full path.
    QString statusLine() { return window.mainStatusBar().simpleText(); }
    QString saved(const QString &name) const
    {
        // filePath() joins with forward slashes; the conversion gives the form that the status
        // line shows on the platform.
        return QStringLiteral("Saved ") + QDir::toNativeSeparators(folder.filePath(name));
    }
    QByteArray read(const QString &name) const
    {
        QFile f(folder.filePath(name));
        // A missing file reads as empty, so a contains() check on it fails cleanly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::TempFolder folder;
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    // Declared last because it is built on sim: members are constructed in this order and
    // destroyed in reverse, so the window goes before the state it refers to.
    frmVarnholt window{sim};
};

TEST_F(ComponentExportOpeners, OrganizerItemsExportTheirNode)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::ExportDataType));
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::ExportAOI));
    OrgRequest type;
    type.cmd = OrgCommand::ExportDataType;
    type.name = QStringLiteral("Motor");
    dialogs.expectSaveFile(folder.filePath(QStringLiteral("Motor.V5X")));
    window.organizerHooks().show(type);
    EXPECT_TRUE(read(QStringLiteral("Motor.V5X")).contains("TargetName=\"Motor\" TargetType=\"DataType\""));
    EXPECT_EQ(statusLine(), saved(QStringLiteral("Motor.V5X")));

    OrgRequest aoi;
    aoi.cmd = OrgCommand::ExportAOI;
    aoi.name = QStringLiteral("Valve");
    dialogs.expectSaveFile(folder.filePath(QStringLiteral("Valve.L5X")));
    window.organizerHooks().show(aoi);
    EXPECT_TRUE(read(QStringLiteral("Valve.L5X")).contains("TargetType=\"AddOnInstructionDefinition\""));
    EXPECT_EQ(statusLine(), saved(QStringLiteral("Valve.L5X")));
    // The count runs from the start of the test, one request for each export so far, so back() is
    // the instruction's.
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    EXPECT_EQ(dialogs.fileRequests().back().title, "Export Add-On Instruction");

    // A file that cannot be written is told with its reason, never as saved.
    window.mainStatusBar().setSimpleText(QString());
    // The folder in this path does not exist, which makes creating the file fail. The status line
    // was emptied first, since the text left by the Valve export would hide whether this one wrote
    // anything.
    dialogs.expectSaveFile(folder.filePath(QStringLiteral("no folder/Motor.V5X")))
        .expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Motor.V5X was not saved.\nCannot create a file"),
                             platform::MsgAnswer::OK);
    window.organizerHooks().show(type);
    EXPECT_TRUE(statusLine().isEmpty()) << statusLine().toStdString();
}

TEST_F(ComponentExportOpeners, ExportTagsTakesTheScopeOfItsNode)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::ExportTagsCSV));
    // A program, when given, names the scope: "Program Tags" with "Conveyor" proposes
    // Plant-Conveyor-Tags.CSV. With no program the node's own name decides, so "Valve" gives
    // Plant-Valve-Tags.CSV and "Controller Tags" gives Plant-Controller-Tags.CSV.
    const struct {
        const char *name;
        const char *program;
        const char *proposed;
    } cases[] = {
        {"Controller Tags", "", "Plant-Controller-Tags.CSV"},
        {"Program Tags", "Conveyor", "Plant-Conveyor-Tags.CSV"},
        {"Valve", "", "Plant-Valve-Tags.CSV"},
    };
    for (const auto &c : cases) {
        OrgRequest r;
        r.cmd = OrgCommand::ExportTagsCSV;
        r.name = QString::fromUtf8(c.name);
        r.program = QString::fromUtf8(c.program);
        // No path is given back, so only the proposed name is under test.
        dialogs.expectSaveFile(std::nullopt);
        window.organizerHooks().show(r);
        ASSERT_FALSE(dialogs.fileRequests().isEmpty());
        EXPECT_EQ(dialogs.fileRequests().back().fileName, QString::fromUtf8(c.proposed));
    }
}

TEST_F(ComponentExportOpeners, ToolsExportComponentTakesTheNodesKind)
{
    EXPECT_TRUE(window.mainMenus().item("menu_ToolsExp", menuitem::ToolsComponent)->isEnabled());
    OrgNode node;
    node.kind = OrgKind::DataType;
    node.key = node.text = QStringLiteral("Motor");
    dialogs.expectSaveFile(std::nullopt);
    window.mainMenus().exportComponent(Component::DataType, node);
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests().front().title, "Export Data Type");
    EXPECT_EQ(dialogs.fileRequests().front().fileName, "Motor.V5X");
    // A trend node waits for the trend files: nothing is asked.
    node.kind = OrgKind::Trend;
    // Only the kind and the component differ from the call above. The count staying at 1 is the
    // proof, as that one request belongs to the data type.
    window.mainMenus().exportComponent(Component::Trend, node);
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
}

} // namespace
} // namespace varnholt
