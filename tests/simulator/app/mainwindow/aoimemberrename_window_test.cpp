// A parameter and a local tag renamed in the Add-On Instruction Definition
// window's grids, as a student does it in a project opened through File >
// Open: the instruction's logic and the calls' operands follow the new
// names, the save writes them, and Online the instance still runs and its
// renamed member still reads.

#include "tests/simulator/app/mainwindow/scanningwindowfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/defgridcolumns.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"
#include "simulator/app/program/features.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/progfields.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/values/valueaccess.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Scale adds its local Offset to In; the controller has a tag In of its
// own, which MainRoutine copies to Raw beside a copy of S1's member In.
const char kScale[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<REZuzer5000Content SchemaRevision="1.0" SoftwareRevision="17.00" TargetName="Rename" TargetType="Controller" ContainsContext="false" Owner="Student">
<Controller Use="Target" Name="Rename" ProcessorType="5120-L63">
<AddOnInstructionDefinitions>
<AddOnInstructionDefinition Name="Scale" Revision="1.0">
<Parameters>
<Parameter Name="EnableIn" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="false" Visible="false"/>
<Parameter Name="EnableOut" TagType="Base" DataType="BOOL" Usage="Output" Radix="Decimal" Required="false" Visible="false"/>
<Parameter Name="In" TagType="Base" DataType="DINT" Usage="Input" Radix="Decimal" Required="true" Visible="true"/>
<Parameter Name="Out" TagType="Base" DataType="DINT" Usage="Output" Radix="Decimal" Required="true" Visible="true"/>
</Parameters>
<LocalTags>
<LocalTag Name="Offset" DataType="DINT" Radix="Decimal"><DefaultData Format="Decorated"><DataValue DataType="DINT" Radix="Decimal" Value="0"/></DefaultData></LocalTag>
</LocalTags>
<Routines>
<Routine Name="Logic" Type="RLL"><RLLContent>
<Rung Number="0" Type="N"><Text><![CDATA[ADD(In,Offset,Out);]]></Text></Rung>
</RLLContent></Routine>
</Routines>
</AddOnInstructionDefinition>
</AddOnInstructionDefinitions>
<Tags>
<Tag Name="S1" TagType="Base" DataType="Scale"/>
<Tag Name="Raw" TagType="Base" DataType="DINT" Radix="Decimal"/>
<Tag Name="Eng" TagType="Base" DataType="DINT" Radix="Decimal"/>
<Tag Name="Copy" TagType="Base" DataType="DINT" Radix="Decimal"/>
<Tag Name="In" TagType="Base" DataType="DINT" Radix="Decimal"><Data Format="Decorated"><DataValue DataType="DINT" Radix="Decimal" Value="7"/></Data></Tag>
</Tags>
<Programs><Program Name="MainProgram" TestEdits="false" MainRoutineName="MainRoutine" Disabled="false"><Tags/><Routines>
<Routine Name="MainRoutine" Type="RLL"><RLLContent>
<Rung Number="0" Type="N"><Text><![CDATA[MOV(In,Raw)MOV(S1.In,Copy);]]></Text></Rung>
<Rung Number="1" Type="N"><Text><![CDATA[Scale(S1,Raw,Eng);]]></Text></Rung>
</RLLContent></Routine></Routines></Program></Programs>
<Tasks><Task Name="MainTask" Type="CONTINUOUS" Priority="10" Watchdog="500" DisableUpdateOutputs="false" InhibitTask="false"><ScheduledPrograms><ScheduledProgram Name="MainProgram"/></ScheduledPrograms></Task></Tasks>
</Controller></REZuzer5000Content>
)";

class MemberRenameWindow : public testing::ScanningProgramWindow {
protected:
    void SetUp() override
    {
        ScanningProgramWindow::SetUp();
        registerFeatures(window);
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
        window.resize(1100, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        path = tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Rename.V5X"), kScale);
        dialogs.expectOpenFile(path);
        commands.Open();
        ASSERT_TRUE(sim.ProjectLoaded);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        ScanningProgramWindow::TearDown();
        dialogs.verifyAllShown();
    }
    aoi::frmAOID *definition() { return qobject_cast<aoi::frmAOID *>(window.forms().find("frmAOID")); }
    // A click on the tab (from 1) of the definition window.
    void clickTab(aoi::frmAOID &def, int index)
    {
        auto *bar = def.TabStrip2->findChild<QTabBar *>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index - 1).center());
        QApplication::processEvents();
        ASSERT_EQ(def.TabStrip2->selectedIndex(), index);
    }
    // A click on the Name cell of the row named from opens its editor; the
    // new name typed over the old and Enter.
    void renameRow(aoi::frmAOID &def, platform::FlexGrid &g, aoi::GridKind kind, int nameCol, const QString &from,
                   const QString &unto)
    {
        int row = 0;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, nameCol).trimmed() == from)
                row = r;
        ASSERT_GT(row, 0) << from.toStdString();
        const int left = platform::FlexGrid::toPixels(g.ColPos(nameCol));
        const QPoint at(left + platform::FlexGrid::toPixels(g.ColWidth(nameCol)) / 2,
                        platform::FlexGrid::toPixels(g.RowPos(row)) + platform::FlexGrid::toPixels(g.RowHeight(row)) / 2);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        QLineEdit *name = def.editorWidgets().lineEdit(kind, aoi::EditorKind::Name);
        ASSERT_TRUE(name && name->isVisible()) << "the click opens the Name cell's editor";
        name->selectAll();
        QTest::keyClicks(name, unto);
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(g.TextMatrix(row, nameCol).trimmed(), unto);
    }
    // The rung texts of the routine routine, in order.
    QStringList rungsOf(const QString &routine) const
    {
        QStringList out;
        bool inside = false;
        for (const ProgRow &r : sim.ProgData) {
            if (!r[progfield::RoutName].isEmpty() || !r[progfield::ProgName].isEmpty())
                inside = r[progfield::RoutName] == routine;
            else if (inside && !r[progfield::RungText].isEmpty())
                out << r[progfield::RungText];
        }
        return out;
    }
    QStringList logicRows() const
    {
        QStringList out;
        for (std::size_t i = 1; i < sim.Types.AOIRouts.size(); ++i)
            if (!sim.Types.AOIRouts[i][routfield::RungText].isEmpty())
                out << sim.Types.AOIRouts[i][routfield::RungText];
        return out;
    }

    QString path;
};

// In becomes Input1 on the Parameters tab and Offset becomes Bias on the
// Local Tags tab; OK and Yes to the calls question. The logic names both
// by their new names, S1.In becomes S1.Input1 in MainRoutine, and the
// controller's own In stays; the save writes the same, and Online the call
// still adds into Eng and S1.Input1 reads the instance's value.
TEST_F(MemberRenameWindow, GridRenamesReachTheRungsTheSaveAndTheScan)
{
    window.openDefinitionEditor(QStringLiteral("Scale"));
    aoi::frmAOID *def = definition();
    ASSERT_NE(def, nullptr);
    def->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(def));
    ASSERT_NO_FATAL_FAILURE(clickTab(*def, 2));
    ASSERT_NO_FATAL_FAILURE(
        renameRow(*def, *def->MSFlexGrid1, aoi::GridKind::Parameters, aoi::parcol::Name, "In", "Input1"));
    ASSERT_NO_FATAL_FAILURE(clickTab(*def, 3));
    ASSERT_NO_FATAL_FAILURE(
        renameRow(*def, *def->MSFlexGrid2, aoi::GridKind::LocalTags, aoi::ltcol::Name, "Offset", "Bias"));
    dialogs.expectModal(QStringLiteral("frmAOICh"), [](QDialog &w) {
        auto *yes = w.findChild<QPushButton *>(QStringLiteral("cmdYes"));
        ASSERT_NE(yes, nullptr);
        QTest::mouseClick(yes, Qt::LeftButton);
    });
    QPointer<aoi::frmAOID> open(def);
    QTest::mouseClick(def->cmdOK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(!open || !open->isVisible()) << "OK closes the window";

    EXPECT_EQ(logicRows().join(u" | ").toStdString(), "ADD(Input1,Bias,Out);");
    EXPECT_EQ(rungsOf("AOI_Scale_Logic").join(u" | ").toStdString(), "ADD(Input1,Bias,Out);");
    EXPECT_EQ(rungsOf("MainRoutine").join(u" | ").toStdString(), "MOV(In,Raw)MOV(S1.Input1,Copy); | Scale(S1,Raw,Eng);");
    // The ladder draws and scans the element grid: it says the same.
    const LadderGrid &grid = sim.Routines.LADS;
    QStringList elements;
    for (int p = 1; p < int(grid.programs.size()); ++p)
        for (const auto &routine : grid.programs[std::size_t(p)].routines)
            for (const LadderRung &rung : routine.rungs)
                for (std::size_t e = 1; e < rung.cells.size(); ++e)
                    if (rung.cells[e].startsWith(u"MOV,") || rung.cells[e].startsWith(u"ADD,"))
                        elements << rung.cells[e];
    elements.sort();
    EXPECT_EQ(elements.join(u" | ").toStdString(), "ADD,Input1,Bias,Out | MOV,In,Raw | MOV,S1.Input1,Copy");

    ASSERT_TRUE(commands.Save());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(saved.contains(u"<Parameter Name=\"Input1\""));
    EXPECT_TRUE(saved.contains(u"<LocalTag Name=\"Bias\""));
    EXPECT_TRUE(saved.contains(u"<![CDATA[ADD(Input1,Bias,Out);]]>"));
    EXPECT_TRUE(saved.contains(u"<![CDATA[MOV(In,Raw)MOV(S1.Input1,Copy);]]>"));
    EXPECT_TRUE(saved.contains(u"<![CDATA[Scale(S1,Raw,Eng);]]>"));
    EXPECT_FALSE(saved.contains(u"S1.In,")) << "no rung names the member that is gone";
    EXPECT_FALSE(saved.contains(u"Offset"));
    EXPECT_TRUE(saved.contains(u"<DataValueMember Name=\"Input1\""));

    mode.click(ControllerMode::Online);
    mode.lostFocus();
    ASSERT_TRUE(testsupport::waitUntil("the project goes Online", [this] { return sim.ScanningIsOn; }));
    EXPECT_TRUE(testsupport::waitUntil("the call adds In and Bias into Eng", [this] {
        return LookUpVal(sim, QStringLiteral("Eng")) == u"7";
    })) << "Eng " << LookUpVal(sim, QStringLiteral("Eng")).toStdString();
    EXPECT_TRUE(testsupport::waitUntil("S1.Input1 reaches Copy", [this] {
        return LookUpVal(sim, QStringLiteral("Copy")) == u"7";
    })) << "Copy " << LookUpVal(sim, QStringLiteral("Copy")).toStdString();
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("S1.Input1")).toStdString(), "7");
    // The box on rung 0 shows the member's value under its new name.
    window.ladderView().SplitInstr(sim.Routines.ProgNo, sim.Routines.RoutNo, 0, 2);
    const auto &held = sim.LadderView.Instr.HoldPVal;
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(held[1].toStdString(), "7");
}

} // namespace
} // namespace varnholt
