// A project opened through File > Open, as the student meets its ladder:
// the values its boxes show Offline, read in the scope the scan reads them
// in; an entry left open over the rungs going with the project on a reopen;
// and Toggle Bit in an instruction's logic shown for one instance.

#include "tests/simulator/app/mainwindow/scanningwindowfixture.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/modeselector/modeselectorbinding.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// A controller Count and the program's own Count, and a controller tag the
// program does not have.
const char kScopes[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<REZuzer5000Content SchemaRevision="1.0" SoftwareRevision="17.00" TargetName="Scope" TargetType="Controller" ContainsContext="false" Owner="Student">
<Controller Use="Target" Name="Scope" ProcessorType="5120-L63">
<Tags>
<Tag Name="Count" TagType="Base" DataType="DINT" Radix="Decimal"><Data Format="Decorated"><DataValue DataType="DINT" Radix="Decimal" Value="255"/></Data></Tag>
<Tag Name="Dest" TagType="Base" DataType="DINT" Radix="Decimal"><Data Format="Decorated"><DataValue DataType="DINT" Radix="Decimal" Value="0"/></Data></Tag>
<Tag Name="Only" TagType="Base" DataType="DINT" Radix="Decimal"><Data Format="Decorated"><DataValue DataType="DINT" Radix="Decimal" Value="77"/></Data></Tag>
</Tags>
<Programs><Program Name="MainProgram" TestEdits="false" MainRoutineName="MainRoutine" Disabled="false"><Tags>
<Tag Name="Count" TagType="Base" DataType="DINT" Radix="Decimal"><Data Format="Decorated"><DataValue DataType="DINT" Radix="Decimal" Value="42"/></Data></Tag>
</Tags><Routines>
<Routine Name="MainRoutine" Type="RLL"><RLLContent>
<Rung Number="0" Type="N"><Text><![CDATA[MOV(Count,Dest)MOV(Count(C),Dest)MOV(Only,Dest);]]></Text></Rung>
</RLLContent></Routine></Routines></Program></Programs>
<Tasks><Task Name="MainTask" Type="CONTINUOUS" Priority="10" Watchdog="500" DisableUpdateOutputs="false" InhibitTask="false"><ScheduledPrograms><ScheduledProgram Name="MainProgram"/></ScheduledPrograms></Task></Tasks>
</Controller></REZuzer5000Content>
)";

// An instruction whose Input parameter Open the call passes the controller
// tag Run to, and whose InOut parameter Line it passes Feed to.
const char kValve[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<REZuzer5000Content SchemaRevision="1.0" SoftwareRevision="17.00" TargetName="AoiT" TargetType="Controller" ContainsContext="false" Owner="Student">
<Controller Use="Target" Name="AoiT" ProcessorType="5120-L63">
<AddOnInstructionDefinitions>
<AddOnInstructionDefinition Name="Valve" Revision="1.0" ExecutePrescan="false" ExecutePostscan="false" ExecuteEnableInFalse="false">
<Parameters>
<Parameter Name="EnableIn" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="false" Visible="false" ExternalAccess="Read Only"/>
<Parameter Name="Open" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="true" Visible="true" ExternalAccess="Read/Write"/>
<Parameter Name="Line" TagType="Base" DataType="BOOL" Usage="InOut" Required="true" Visible="true"/>
</Parameters>
<LocalTags/>
<Routines>
<Routine Name="Logic" Type="RLL"><RLLContent>
<Rung Number="0" Type="N"><Text><![CDATA[XIC(Open)XIC(Line)OTE(EnableOut);]]></Text></Rung>
</RLLContent></Routine>
</Routines>
</AddOnInstructionDefinition>
</AddOnInstructionDefinitions>
<Tags>
<Tag Name="V1" TagType="Base" DataType="Valve"/>
<Tag Name="Run" TagType="Base" DataType="BOOL" Radix="Decimal"><Data Format="Decorated"><DataValue DataType="BOOL" Radix="Decimal" Value="1"/></Data></Tag>
<Tag Name="Feed" TagType="Base" DataType="BOOL" Radix="Decimal"><Data Format="Decorated"><DataValue DataType="BOOL" Radix="Decimal" Value="0"/></Data></Tag>
</Tags>
<Programs><Program Name="MainProgram" TestEdits="false" MainRoutineName="MainRoutine" Disabled="false"><Tags/><Routines>
<Routine Name="MainRoutine" Type="RLL"><RLLContent>
<Rung Number="0" Type="N"><Text><![CDATA[Valve(V1,Run,Feed);]]></Text></Rung>
</RLLContent></Routine></Routines></Program></Programs>
<Tasks><Task Name="MainTask" Type="CONTINUOUS" Priority="10" Watchdog="500" DisableUpdateOutputs="false" InhibitTask="false"><ScheduledPrograms><ScheduledProgram Name="MainProgram"/></ScheduledPrograms></Task></Tasks>
</Controller></REZuzer5000Content>
)";

// The program's parts as main() joins them, the real project files and
// scan behind File > Open and the mode selector.
class LadderFileWindow : public testing::ScanningProgramWindow {
protected:
    void SetUp() override
    {
        ScanningProgramWindow::SetUp();
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
        window.resize(1100, 700);
    }
    void TearDown() override
    {
        ScanningProgramWindow::TearDown();
        dialogs.verifyAllShown();
    }
    // File > Open of a project written into the Ladders folder.
    void open(const QString &name, const char *text)
    {
        const QString path = tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, text);
        dialogs.expectOpenFile(path);
        commands.Open();
        ASSERT_TRUE(sim.ProjectLoaded);
    }
    LadderView &view() { return window.ladderView(); }
    // The value line of operand n of the box at (rung, elem), as drawn.
    QString valueLine(int rung, int elem, int n)
    {
        view().SplitInstr(sim.Routines.ProgNo, sim.Routines.RoutNo, rung, elem);
        const auto &held = sim.LadderView.Instr.HoldPVal;
        return std::size_t(n) < held.size() ? held[std::size_t(n)] : QString();
    }
    platform::SurfaceView &picture() { return view().picLadder(); }
    const ElemPosn &at(int r, int e) const { return sim.LadderView.Posns.at(r, e); }
    void mouse(QEvent::Type type, QPointF onPicture)
    {
        QWidget *port = picture().viewport();
        const QPointF p = onPicture - QPointF(picture().scrollPosition());
        QMouseEvent e(type, p, port->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    void click(QPointF onPicture)
    {
        mouse(QEvent::MouseButtonPress, onPicture);
        mouse(QEvent::MouseButtonRelease, onPicture);
    }
    void doubleClick(QPointF onPicture)
    {
        click(onPicture);
        mouse(QEvent::MouseButtonDblClick, onPicture);
        mouse(QEvent::MouseButtonRelease, onPicture);
    }
    QPointF contactName(int r, int e) const { return {at(r, e).HitLeft + at(r, e).HitWidth / 2.0, at(r, e).HitTop + 2.0}; }
    QPointF boxLine(int r, int e, int line) const
    {
        return {at(r, e).ElemX + 40.0, at(r, e).ElemY + 4 + 13.0 * (line - 1) + 6};
    }
};

// Count names the program's own Count in its routine, Offline as Online;
// Count(C) the controller's; a name only the controller has, the
// controller's. A redraw while the scan runs reads them the same way.
TEST_F(LadderFileWindow, BoxValuesReadTheProgramsOwnTagThenTheControllers)
{
    open(QStringLiteral("Scope.V5X"), kScopes);
    ASSERT_EQ(sim.LadderView.Posns.holds(0, 3), true);
    const struct {
        int elem;
        const char *operand, *value;
    } cases[] = {{1, "Count", "42"}, {2, "Count(C)", "255"}, {3, "Only", "77"}};
    for (const auto &c : cases)
        EXPECT_EQ(valueLine(0, c.elem, 1), QString::fromLatin1(c.value)) << "Offline " << c.operand;

    mode.click(ControllerMode::Online);
    mode.lostFocus();
    ASSERT_TRUE(testsupport::waitUntil("the project goes Online", [this] { return sim.ScanningIsOn; }));
    for (const auto &c : cases)
        EXPECT_EQ(valueLine(0, c.elem, 1), QString::fromLatin1(c.value)) << "Online " << c.operand;
}

// A value typed into the entry box and never accepted: File > Open of the
// project again leaves no box over its rungs, and nothing was stored.
TEST_F(LadderFileWindow, AnEntryLeftOpenGoesWithTheProjectOnAReopen)
{
    open(QStringLiteral("Scope.V5X"), kScopes);
    OperandEntryBox &box = view().operandEditing().box();
    doubleClick(boxLine(0, 1, 1)); // Source's operand line
    ASSERT_TRUE(box.isOpen());
    box.txtLabel->selectAll();
    QTest::keyClicks(box.txtLabel, QStringLiteral("5"));

    open(QStringLiteral("Scope.V5X"), kScopes);
    EXPECT_FALSE(box.isOpen());
    EXPECT_FALSE(box.txtLabel->isVisible());
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 1), QStringLiteral("MOV,Count,Dest"));

    mode.click(ControllerMode::Online);
    mode.lostFocus();
    ASSERT_TRUE(testsupport::waitUntil("the project goes Online", [this] { return sim.ScanningIsOn; }));
    EXPECT_FALSE(box.txtLabel->isVisible()) << "Online";
}

// Toggle Bit on XIC(Open) in Valve's logic shown for V1 changes V1.Open
// alone: the call passes Run to Open, and Run stays as it was. An InOut
// parameter's value is the argument's tag itself: toggling XIC(Line)
// changes Feed.
TEST_F(LadderFileWindow, ToggleBitOfAnInputParameterChangesOnlyTheInstancesMember)
{
    open(QStringLiteral("AoiT.V5X"), kValve);
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("AOI_Valve_Logic"));
    const auto &entries = sim.Routines.DataContext.entries;
    int v1 = 0;
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].text.startsWith(QStringLiteral("V1 ")))
            v1 = int(i);
    ASSERT_GT(v1, 0) << "no context for V1";
    sim.Routines.DataContext.selected = v1;
    view().DrawLadder();

    QAction *toggle = nullptr;
    for (QAction *a : window.editMenu().actions())
        if (a->menu() && a->text().startsWith(QStringLiteral("&Edit Ladder Element")))
            for (QAction *b : a->menu()->actions())
                if (b->text().startsWith(QStringLiteral("To&ggle Bit")))
                    toggle = b;
    ASSERT_NE(toggle, nullptr);

    const QString runBefore = LookUpVal(sim, QStringLiteral("Run"));
    const QString openBefore = LookUpVal(sim, QStringLiteral("V1.Open"));
    click(contactName(0, 1));
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    toggle->trigger();
    EXPECT_NE(LookUpVal(sim, QStringLiteral("V1.Open")), openBefore) << "the member toggled";
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Run")), runBefore) << "the call's argument";
    toggle->trigger();
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("V1.Open")), openBefore);
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Run")), runBefore);

    click(contactName(0, 2));
    ASSERT_EQ(sim.Routines.InstrSel, 2);
    toggle->trigger();
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Feed")), QStringLiteral("1")) << "InOut: the argument's tag";
}

} // namespace
} // namespace varnholt
