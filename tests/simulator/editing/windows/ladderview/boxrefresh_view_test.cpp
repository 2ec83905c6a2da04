// The scan's executed boxes reach the ladder picture at the view's next
// frame: the box on view shows its operands' live values, read when it ran,
// and its status outputs in place; a box of another program or routine
// leaves the picture alone, and no report touches the current instruction
// the editors work on.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/clock/virtualclock.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/ladder/scan/scanengine.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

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
    const CurrentInstruction editors = sim.LadderView.Instr;
    set("A", "777"); // the value the scan has just computed
    executed(1, 1, 0, 1, {"ADD", "A", "10", "D"});
    set("A", "778"); // changed again after the box ran: not what it showed
    EXPECT_EQ(view->picture().grab(), before) << "painted at the frame";
    view->paintLive();
    const QImage shown = view->picture().grab();
    EXPECT_NE(shown, before);
    EXPECT_EQ(sim.LadderView.Instr.HoldPVal, editors.HoldPVal);
    EXPECT_EQ(sim.LadderView.Instr.CurCmd, editors.CurCmd);
    // The frame showed 777, read when the box ran: the box running with
    // 778 changes the picture, and with 777 again brings the first back.
    executed(1, 1, 0, 1, {"ADD", "A", "10", "D"});
    view->paintLive();
    EXPECT_NE(view->picture().grab(), shown);
    set("A", "777");
    executed(1, 1, 0, 1, {"ADD", "A", "10", "D"});
    view->paintLive();
    EXPECT_EQ(view->picture().grab(), shown);

    const ElemPosn &ton = sim.LadderView.Posns.at(1, 2);
    const int right = ton.ElemX + ton.HitWidth - 28; // the box's right edge, where its status outputs start
    executed(1, 1, 1, 2, {"TON", "Timer1", "1000", "250"}, Ball::Lit, Ball::Unlit);
    view->paintLive();
    EXPECT_EQ(pixel(right + 3, ton.ElemY - 3), QColor(0, 255, 0)) << "EN lit";
    EXPECT_EQ(pixel(right + 3, ton.ElemY + 25 - 3), QColor(255, 255, 255)) << "DN unlit";
    // For the reviewer: the two boxes as the scan leaves them.
    EXPECT_TRUE(view->picture().grab({0, 0, 700, 260}).save(QDir::current().filePath("ladder-box-refresh.png")));
}

// A box running every 10 ms with a new value each time: the picture follows
// at most 30 times a second, each frame at least 34 ms after the last.
TEST_F(BoxRefreshView, ThePictureFollowsAtMostThirtyTimesASecond)
{
    platform::VirtualClock clock(1000);
    std::vector<std::uint32_t> frames;
    QObject::connect(&view->picture(), &platform::Surface::changed, view.get(), [&](const QRect &) {
        if (frames.empty() || frames.back() != clock.ticks())
            frames.push_back(clock.ticks());
    });
    for (int i = 0; i < 100; ++i) {
        set("A", QString::number(i));
        executed(1, 1, 0, 1, {"ADD", "A", "10", "D"});
        clock.advance(10);
    }
    clock.advance(100);
    ASSERT_FALSE(frames.empty());
    EXPECT_LE(frames.size(), 30u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], std::uint32_t(LadderView::kFrameMs)) << "frame " << i;
    EXPECT_GE(frames.back(), 1000u + 990u) << "the last value is shown";
}

TEST_F(BoxRefreshView, BoxesElsewhereLeaveThePictureAlone)
{
    executed(1, 1, 0, 1, {"ADD", "A", "10", "D"});
    view->paintLive();
    const QImage before = view->picture().grab();
    const CurrentInstruction kept = sim.LadderView.Instr;
    set("A", "778");
    const struct {
        const char *name;
        int prog, rout;
    } cases[] = {{"another routine", 1, 2}, {"same routine number in another program", 2, 1}};
    for (const auto &c : cases) {
        executed(c.prog, c.rout, 0, 1, {"ADD", "A", "10", "D"});
        view->paintLive();
        EXPECT_EQ(view->picture().grab(), before) << c.name;
        EXPECT_EQ(sim.LadderView.Instr.HoldPVal, kept.HoldPVal) << c.name;
    }
}

// An instruction call on view: the line of its visible output holds a
// number in the rung text (the value the instance had when the run began),
// and each time the call runs the line shows the instance's value as the
// call's logic has left it, as a compare reading the member sees it.
TEST_F(BoxRefreshView, ACallShowsItsInstancesOutputWhileTheScanRuns)
{
    AOIDefnRow defn;
    defn[defnfield::Name] = QStringLiteral("Scale");
    sim.Types.AOIDefns.push_back(defn);
    for (const auto &[name, type, usage, required, visible] :
         {std::tuple{"EnableIn", "BOOL", "Input", false, false}, {"EnableOut", "BOOL", "Output", false, false},
          {"Raw", "DINT", "Input", true, true}, {"Scaled", "REAL", "Output", false, true}}) {
        AOIParRow row;
        row[parfield::Owner] = QStringLiteral("Scale");
        row[parfield::Name] = QLatin1String(name);
        row[parfield::DataType] = QLatin1String(type);
        row[parfield::Required] = required ? QStringLiteral("true") : QStringLiteral("false");
        row[parfield::Usage] = QLatin1String(usage);
        row[parfield::Visible] = visible ? QStringLiteral("true") : QStringLiteral("false");
        sim.Types.AOIPars.push_back(row);
    }
    laddertest::ProgBuilder b(sim);
    b.program("Main").routine("MainRoutine").rung("Scale(Scale_1,A,0.0);").rung("GRT(Scale_1.Scaled,20)OTE(Start);");
    b.load();
    NumberRouts(sim);
    AddToListOfDTs(sim.Tags, QStringLiteral("Scale_1.Scaled"), QStringLiteral("REAL"));
    ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Scale_1.Scaled"), QStringLiteral("0")));
    view->DrawLadder();
    const QImage atStart = view->picture().grab();
    const QStringList call{"Scale", "Scale_1", "A", "0.0"};

    set("Scale_1.Scaled", "21");
    executed(1, 1, 0, 1, call);
    view->paintLive();
    const QImage at21 = view->picture().grab();
    EXPECT_NE(at21, atStart) << "the line still shows the value the run began with";
    set("Scale_1.Scaled", "0");
    executed(1, 1, 0, 1, call);
    view->paintLive();
    EXPECT_NE(view->picture().grab(), at21);
    set("Scale_1.Scaled", "21");
    executed(1, 1, 0, 1, call);
    view->paintLive();
    EXPECT_EQ(view->picture().grab(), at21) << "the same value, the same picture";
    // For the reviewer: the call as the scan leaves it.
    EXPECT_TRUE(view->picture().grab({0, 0, 700, 200}).save(QDir::current().filePath("ladder-call-refresh.png")));
}

} // namespace
