// The scan's executed boxes reach the ladder picture: the box on view shows
// its operands' live values and status outputs in place; a box of another
// program or routine leaves the picture and the current instruction alone.

#include "tests/simulator/ladder/ladderfixture.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/routinetables.h"
#include "simulator/ladderview/ladderview.h"
#include "simulator/scan/rungcompiler.h"
#include "simulator/scan/scanengine.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/values/tagtables.h"
#include "simulator/values/valueaccess.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

struct BoxRefreshView : ::testing::Test {
    Simulator sim;
    std::unique_ptr<LadderView> view;
    ScanRegisters regs;
    ScanProgram program;
    CompiledInstr instr;

    void SetUp() override
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine").rung("ADD(A,10,D);").rung("XIC(Start)TON(Timer1,1000,0);");
        b.load();
        NumberRouts(sim);
        sim.Routines.ProgNo = 1;
        sim.Routines.RoutNo = 1;
        ResetTagTables(sim.Tags);
        for (const auto &[name, value] : {std::pair{"A", "5"}, {"D", "15"}, {"Start", "1"}}) {
            AddToListOfDTs(sim.Tags, name, QStringLiteral("DINT"));
            ASSERT_TRUE(AddArrayTag(sim.Tags, name, value));
        }
        view = std::make_unique<LadderView>(sim);
        view->resize(900, 400);
        view->show();
        view->DrawLadder();
        sim.ScanningIsOn = true;
        program.prog = 1;
    }
    // Reports the box at (rung, elem) of routine rout as the scan does.
    void executed(int prog, int rout, int rung, int elem, QStringList param, Ball en = Ball::Untouched,
                  Ball dn = Ball::Untouched)
    {
        ExecFrame frame{sim, regs, program, instr, std::move(param), true, {en, dn, Ball::Untouched}};
        view->RefreshBoxValues(prog, ExecutedBox{rout, rung, elem, QString(), frame});
    }
    void set(QString tag, QString value) { ASSERT_TRUE(SetTheVal(sim, tag, value)); }
    QColor pixel(int x, int y) const { return view->picture().grab({x, y, 1, 1}).pixelColor(0, 0); }
};

TEST_F(BoxRefreshView, BoxOnViewShowsItsLiveValues)
{
    const QImage before = view->picture().grab();
    set("A", "777"); // the value the scan has just computed
    executed(1, 1, 0, 1, {"ADD", "A", "10", "D"});
    const CurrentInstruction &ci = sim.LadderView.Instr;
    EXPECT_EQ(ci.CurCmd, "ADD");
    EXPECT_EQ(ci.HoldPVal[1], "777");
    EXPECT_EQ(ci.HoldPVal[3], "15");
    EXPECT_NE(view->picture().grab(), before);

    const ElemPosn &ton = sim.LadderView.Posns.at(1, 2);
    const int right = ton.ElemX + ton.HitWidth - 28; // the box's right edge, where its status outputs start
    executed(1, 1, 1, 2, {"TON", "Timer1", "1000", "250"}, Ball::Lit, Ball::Unlit);
    EXPECT_EQ(pixel(right + 3, ton.ElemY - 3), QColor(0, 255, 0)) << "EN lit";
    EXPECT_EQ(pixel(right + 3, ton.ElemY + 25 - 3), QColor(255, 255, 255)) << "DN unlit";
    // For the reviewer: the two boxes as the scan leaves them.
    EXPECT_TRUE(view->picture().grab({0, 0, 700, 260}).save(QDir::current().filePath("ladder-box-refresh.png")));
}

TEST_F(BoxRefreshView, BoxesElsewhereLeaveThePictureAlone)
{
    executed(1, 1, 0, 1, {"ADD", "A", "10", "D"});
    const QImage before = view->picture().grab();
    const CurrentInstruction kept = sim.LadderView.Instr;
    set("A", "778");
    const struct {
        const char *name;
        int prog, rout;
    } cases[] = {{"another routine", 1, 2}, {"same routine number in another program", 2, 1}};
    for (const auto &c : cases) {
        executed(c.prog, c.rout, 0, 1, {"ADD", "A", "10", "D"});
        EXPECT_EQ(view->picture().grab(), before) << c.name;
        EXPECT_EQ(sim.LadderView.Instr.HoldPVal, kept.HoldPVal) << c.name;
    }
}

} // namespace
