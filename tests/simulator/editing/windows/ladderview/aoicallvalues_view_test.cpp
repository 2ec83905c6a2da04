// The box of an Add-On Instruction call on the ladder follows a value the
// student types in a tag grid, as it follows Apply in the properties
// dialog: the value operand of the box (Code: visible, neither required nor
// InOut) shows the stored value once the store is committed; a number the
// call holds opens for editing as the rung holds it.

#include "tests/simulator/files/project/roundtripfixture.h"

#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/laddermodel.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/sourcefile.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using namespace Qt::StringLiterals;

TEST(AOICallValuesView, TheCallsBoxShowsAValueWrittenInATagGrid)
{
    testsupport::ScriptedDialogs dialogs; // any box fails the test
    testing::RoundTripProject p;
    aoi::InstanceRecordSync records(p.sim);
    LadderModel ladder(p.sim);
    p.sim.Ladder = &ladder;
    const QString fixture = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        u"../../../../fixtures/aoi/valve_tags_project.V5X"_s);
    const ReadStatus read = ReadProjectSections(p.ctx, fixture);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    LoadLADS(p.sim);
    NumberRouts(p.sim);
    p.sim.Routines.ProgNo = 1;
    ASSERT_EQ(ProgName4No(p.sim, 1), u"MainProgram"_s);
    p.sim.Routines.RoutNo = RoutNo4Name(p.sim, p.sim.Routines.ProgNo, u"MainRoutine"_s);
    ASSERT_GT(p.sim.Routines.RoutNo, 0);
    const int prog = p.sim.Routines.ProgNo, rout = p.sim.Routines.RoutNo;
    ASSERT_EQ(p.sim.Routines.LADS.cell(prog, rout, 1, 1), u"Valve,V1,a,65,?"_s);

    LadderView view(p.sim);
    view.resize(900, 300);
    view.show();
    view.DrawLadder();
    const QImage before = view.picture().grab();

    // The Monitor Tags grid's commit: the controller's V1.Code takes 70.
    ASSERT_TRUE(WriteTagValue(p.sim, u"V1.Code"_s, u"70"_s).stored());
    EXPECT_EQ(p.sim.Routines.LADS.cell(prog, rout, 1, 1), u"Valve,V1,a,70,?"_s);
    view.DrawLadder();
    EXPECT_NE(view.picture().grab(), before);
    // For the reviewer: the call's box after the grid write.
    EXPECT_TRUE(view.picture().grab({0, 0, 900, 220}).save(QDir::current().filePath("aoi-call-after-grid-write.png")));
    p.sim.Ladder = nullptr;
}

// A number the call holds for a parameter is its text on the box and in the
// entry box a double click opens over it, whatever the parameter's radix: a
// Hex SINT line holding -1 opens on -1 (not 16#FF, which Enter would then
// refuse as a value no SINT holds), and Enter keeps the call and its rung
// text, which a save writes, as they were.
TEST(AOICallValuesView, ACallsNumberOperandOpensForEditingAsTheRungHoldsIt)
{
    testsupport::ScriptedDialogs dialogs; // any box fails the test
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(u":memory:"_s));
    ASSERT_TRUE(createTagSchema(sim.conn));
    ProjectReadServices services(sim);
    const QString fixture = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        u"../../../../fixtures/aoi/sint_hex_default.V5X"_s);
    const ReadStatus read = ReadProjectSections(services.context(), fixture);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    LoadLADS(sim);
    NumberRouts(sim);
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = RoutNo4Name(sim, 1, u"MainRoutine"_s);
    ASSERT_GT(sim.Routines.RoutNo, 0);
    const int prog = sim.Routines.ProgNo, rout = sim.Routines.RoutNo;
    const QString call = u"Gauge,G1,-1,-1"_s; // Mask is a Hex parameter, Step a Decimal one
    ASSERT_EQ(sim.Routines.LADS.cell(prog, rout, 0, 1), call);

    LadderView view(sim);
    view.resize(900, 300);
    view.show();
    view.DrawLadder();
    QWidget *port = view.picLadder().viewport();
    const auto send = [port](QEvent::Type type, const QPoint &at) {
        QMouseEvent e(type, QPointF(at), port->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    OperandEntryBox &box = view.operandEditing().box();
    const ElemPosn &c = sim.LadderView.Posns.at(0, 1);
    for (int line : {2, 3}) {
        const QPoint at(c.ElemX + 40, c.ElemY + 4 + 13 * (line - 1) + 6);
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
        send(QEvent::MouseButtonDblClick, at);
        send(QEvent::MouseButtonRelease, at);
        ASSERT_TRUE(box.isOpen()) << "line " << line;
        EXPECT_EQ(box.placement().EntrySlot, u"Param(%1)"_s.arg(line));
        EXPECT_EQ(box.text(), u"-1"_s) << "line " << line;
        QTest::keyClick(box.txtLabel, Qt::Key_Return);
        EXPECT_FALSE(box.isOpen());
        EXPECT_EQ(sim.Routines.LADS.cell(prog, rout, 0, 1), call);
        EXPECT_EQ(sim.ProgData[std::size_t(routineRow(sim, prog, rout) + 1)][progfield::RungText],
                  u"Gauge(G1,-1,-1);"_s);
    }
}

} // namespace
} // namespace varnholt
