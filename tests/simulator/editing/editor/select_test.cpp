// Selection at a point on laid-out fixture rungs: which rung, element and
// box line a click selects, the names it hands on, and the marks it leaves.

#include "tests/simulator/editing/editor/picture.h"

#include "platform/gfx/surface.h"
#include "simulator/editing/editor/ladderselect.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace varnholt;
using namespace varnholt::editor;
using namespace varnholt::ladder;
using renderertest::rung;

using editortest::Picture;

namespace {

// Element 0 of a laid-out rung is its comment cell, so instructions count from 1: at(0, 2) is the
// TON, at(1, 0) the comment "Fill the tank" and at(2, 1) the BST. Changing the order here shifts
// the indexes used in the tests below.
std::vector<std::vector<QString>> timerRungs()
{
    return {rung("", {"XIC,Start", "TON,Timer1,1000,0"}), rung("Fill the tank", {"XIC,Arr[1,2]", "OTE,Tank.Level.3"}),
            rung("", {"BST,1", "XIC,A", "NXB,1", "XIC,B", "BND,1", "NOP"})};
}

TEST(LadderSelect, BoxLines)
{
    Picture p(timerRungs());
    const ElemPosn &ton = p.at(0, 2);
    ASSERT_GT(ton.HitWidth, 0);
    const double x = ton.ElemX + 40;

    p.click(x, ton.HitTop + 21);
    EXPECT_EQ(p.RungSel, 0);
    EXPECT_EQ(p.InstrSel, 2);
    EXPECT_EQ(p.sel.ParamSel, 0) << "the title reaches 21 px below the hit top";
    EXPECT_TRUE(p.state.Marks.HiFrameOn);
    EXPECT_TRUE(p.state.Marks.BoxClicked);
    EXPECT_EQ(p.sel.ClickedOnName, "Timer1") << "the title hands on the first operand";

    p.click(x, ton.ElemY + 20);
    EXPECT_EQ(p.sel.ParamSel, 2);
    EXPECT_EQ(p.sel.ParamSelSlot, "Param(2)");
    EXPECT_EQ(p.sel.ParamSelText, "1000");
    EXPECT_EQ(p.sel.ParamSelY, ton.ElemY + 13 * 2 - 8);
    EXPECT_GT(p.state.Marks.ParamRectEnd, 0);

    // Below the last line: no line, still the frame; the older line's slot,
    // text and y are not kept.
    p.click(x, ton.HitTop + ton.HitHeight);
    // ParamSel -1 means no line at all, while 0 is the title. The click was at HitTop + HitHeight
    // exactly, so the bottom edge still belongs to the hit area.
    EXPECT_EQ(p.sel.ParamSel, -1);
    EXPECT_TRUE(p.state.Marks.HiFrameOn);
    EXPECT_TRUE(p.state.Marks.BoxClicked);
    EXPECT_TRUE(p.sel.ParamSelSlot.isEmpty());
    EXPECT_TRUE(p.sel.ParamSelText.isEmpty());
    EXPECT_EQ(p.sel.ParamSelY, 0);
    EXPECT_EQ(p.state.Marks.ParamRectEnd, 0) << "the earlier line's rectangle was erased";
}

TEST(LadderSelect, RungNumberAreaAndStatusText)
{
    std::vector<std::vector<QString>> rungs;
    for (int i = 0; i < 7; ++i)
        rungs.push_back(rung("", {"XIC,A" + QString::number(i)}));
    Picture p(rungs);
    const int y = p.state.Posns.RungTop(2);
    // A click on the rung number selects the rung through its element 0, although these rungs have
    // an empty comment.
    const SelectOutcome out = p.click(40, y);
    EXPECT_EQ(p.RungSel, 2);
    EXPECT_EQ(p.InstrSel, 0);
    // The text counts the rung from 0 but gives the full number of rungs: index 2, the third rung,
    // reads 2, and the total is 7.
    EXPECT_EQ(out.rungText, QString("Rung 2 of 7"));
    EXPECT_TRUE(p.state.Marks.HiRungNo);
    EXPECT_TRUE(p.state.Marks.HiXorOn);
}

TEST(LadderSelect, OneOperandZonesAndNames)
{
    Picture p(timerRungs());
    const ElemPosn &xic = p.at(1, 1);
    p.click(xic.HitLeft + 5, xic.HitTop + 1);
    EXPECT_EQ(p.InstrSel, 1);
    EXPECT_EQ(p.sel.ClickedOnName, "Arr[1,2]") << "the comma between subscripts stays in the name";
    EXPECT_EQ(p.sel.ClickedOnName2, "Arr[1,2]");
    EXPECT_TRUE(p.state.Marks.HiUpper);
    EXPECT_FALSE(p.state.Marks.HiLower);
    EXPECT_FALSE(p.state.Marks.BoxClicked);

    // ElemY itself belongs to the lower zone. The two flags exclude each other, so this click has
    // to clear the HiUpper left by the one before.
    p.click(xic.HitLeft + 5, xic.ElemY);
    EXPECT_TRUE(p.state.Marks.HiLower);
    EXPECT_FALSE(p.state.Marks.HiUpper);

    // The mnemonic is dropped and the name ends at the first comma outside brackets: the comma in
    // [1,2] is passed over, the one before Dest ends it. An element without operands gives an
    // empty name.
    EXPECT_EQ(firstOperand("MOV,Arr[1,2],Dest[3,4]"), "Arr[1,2]") << "not only the last subscript is whole";
    EXPECT_EQ(firstOperand("XIC"), "");
}

TEST(LadderSelect, CommentBranchAndNothing)
{
    Picture p(timerRungs());
    const ElemPosn &c0 = p.at(1, 0);
    p.click(c0.HitLeft + 3, c0.HitTop + 3);
    EXPECT_EQ(p.RungSel, 1);
    EXPECT_EQ(p.InstrSel, 0);
    EXPECT_TRUE(p.state.Marks.HiComment);
    EXPECT_GT(p.state.Marks.RungFrameBot, 0);

    // Moving from the comment to a branch element must take the comment's marks away too, so
    // RungFrameBot, above 0 while the rung frame shows, has to come back to 0.
    const ElemPosn &bst = p.at(2, 1);
    const SelectOutcome out = p.click(bst.HitLeft + 2, bst.HitTop + 2);
    EXPECT_EQ(p.InstrSel, 1);
    EXPECT_TRUE(p.state.Marks.HiUpper);
    EXPECT_FALSE(p.state.Marks.HiComment);
    EXPECT_EQ(p.state.Marks.RungFrameBot, 0);
    EXPECT_TRUE(out.branchLevelEnabled);

    p.click(790, 590);
    EXPECT_EQ(p.RungSel, -1);
    EXPECT_EQ(p.InstrSel, -1);
    EXPECT_FALSE(p.state.Marks.HiXorOn);
    EXPECT_TRUE(p.state.Marks.drawn.empty());
}

TEST(LadderSelect, OverlappingRectanglesLaterWinsBothMarked)
{
    Picture p(timerRungs(), false);
    ElemPosn &a = p.state.Posns.ref(0, 1);
    ElemPosn &b = p.state.Posns.ref(0, 2);
    // Gives the TON the hit rectangle of the XIC, then moves it 5 pixels right. The click at
    // a.HitLeft + 10 lies inside both, and the differing left edges let the two frames be counted
    // apart.
    b = a;
    b.HitLeft = a.HitLeft + 5;
    p.click(a.HitLeft + 10, a.HitTop + 5);
    EXPECT_EQ(p.InstrSel, 2);
    EXPECT_EQ(p.state.Marks.HiLeft, b.HitLeft) << "the later element's rectangle is remembered";
    const auto framed = [&p](int left) {
        return std::ranges::count_if(p.state.Marks.drawn,
                                     [left](const DrawnMark &d) { return d.kind == MarkKind::Frame && d.L == left; });
    };
    EXPECT_EQ(framed(a.HitLeft), 1) << "the earlier element is marked too";
    EXPECT_EQ(framed(b.HitLeft), 1);
    // A click on nothing erases the marks of both: no XOR box is left over.
    p.click(790, 590);
    EXPECT_TRUE(p.state.Marks.drawn.empty());
    EXPECT_FALSE(p.state.Marks.HiXorOn);
    EXPECT_FALSE(p.state.Marks.HiFrameOn);
}

TEST(LadderSelect, DoMouseUpperGate)
{
    Picture p(timerRungs());
    const ElemPosn &xic = p.at(0, 1);
    LadderSelector s = p.selector();
    const QImage before = p.image();
    // Each gate is one flag away from {true, false, false}, so every flag is tried by itself. A
    // refused click may neither select nor draw, hence the picture is compared too.
    for (UpperGate g : {UpperGate{true, true, false}, UpperGate{true, false, true}, UpperGate{false, false, false}}) {
        EXPECT_FALSE(DoMouseUpper(s, g, xic.HitLeft + 3, xic.ElemY));
        EXPECT_EQ(p.RungSel, -1);
        EXPECT_EQ(p.image(), before);
    }
    EXPECT_TRUE(DoMouseUpper(s, UpperGate{}, xic.HitLeft + 3, xic.ElemY));
    EXPECT_EQ(p.InstrSel, 1);
}

TEST(LadderMarksDrawing, EachMarkTwiceRestoresThePicture)
{
    Picture p(timerRungs());
    const QImage before = p.image();
    const DrawnMark sample{MarkKind::Frame, 100, 60, 80, 40, 80, 70, 120};
    // These kinds are drawn by inverting pixels, so the same call that draws a mark also erases
    // it. The first comparison proves that something was drawn at all.
    for (MarkKind k : {MarkKind::CommentBox, MarkKind::BranchBox, MarkKind::NameBox, MarkKind::SymbolBox,
                       MarkKind::PIDLineBox, MarkKind::RungNoXor, MarkKind::ParamRect}) {
        DrawnMark d = sample;
        d.kind = k;
        drawMark(*p.surface, d);
        EXPECT_NE(p.image(), before) << int(k);
        drawMark(*p.surface, d);
        EXPECT_EQ(p.image(), before) << int(k);
    }
    // The two frames are painted, not inverted: a second plain draw would leave them standing, so
    // they are erased by drawing them again in BlankColor.
    for (MarkKind k : {MarkKind::Frame, MarkKind::RungFrame}) {
        DrawnMark d = sample;
        d.kind = k;
        drawMark(*p.surface, d);
        drawMark(*p.surface, d, BlankColor);
        // The wire rows are left out of the side bars, so erasing keeps them.
        EXPECT_EQ(p.image(), before) << int(k);
    }
}

TEST(LadderMarksDrawing, RandomClicksRedrawsAndClears)
{
    Picture p(timerRungs());
    // The seed is fixed so that a failing run can be repeated with the same steps.
    std::mt19937 rng(36);
    std::uniform_int_distribution<int> xs(0, 700), ys(0, 300), act(0, 9);
    for (int i = 0; i < 150; ++i) {
        // Of the ten values, 0 redraws, 1 redraws with a pending ClearSel, and 2 to 9 click, so
        // marks often pile up before a redraw comes.
        const int a = act(rng);
        if (a == 0) {
            p.redraw();
        } else if (a == 1) {
            p.state.ClearSel = true;
            p.redraw();
        } else {
            p.click(xs(rng), ys(rng));
        }
        // A fresh drawing plus the marks the memory describes.
        Picture fresh(timerRungs());
        // The picture after any mix of steps must equal an unmarked drawing plus the remembered
        // marks. A mark drawn but not remembered, or erased twice, shows up here as a pixel
        // difference.
        for (const DrawnMark &d : p.state.Marks.drawn)
            drawMark(*fresh.surface, d);
        const LadderMarks &m = p.state.Marks;
        // The operand rectangle is kept in its own fields, not in the drawn list. ParamRectEnd
        // lies 8 pixels past the edge that drawMark takes: an end of 198 is drawn with 190.
        if (m.ParamRectEnd > 0)
            drawMark(*fresh.surface,
                     DrawnMark{MarkKind::ParamRect, m.ParamRectLeft, m.ParamRectTop, m.ParamRectEnd - 8, 0, 0, 0, 0});
        ASSERT_EQ(p.image(), fresh.image()) << "step " << i << " action " << a;
    }
}

} // namespace
