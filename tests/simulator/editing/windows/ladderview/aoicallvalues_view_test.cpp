// The box of an Add-On Instruction call on the ladder follows a value the
// student types in a tag grid, as it follows Apply in the properties
// dialog: the value operand of the box (Code: visible, neither required nor
// InOut) shows the stored value once the store is committed.

#include "tests/simulator/files/project/roundtripfixture.h"

#include "platform/gfx/surface.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/ladder/model/laddermodel.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/sourcefile.h"

#include <QDir>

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

} // namespace
} // namespace varnholt
