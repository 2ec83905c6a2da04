// The double click: what opens where, from the selection of the click before.

#include "simulator/editing/editor/doubleclick.h"
#include "simulator/editing/editor/pickerplace.h"

#include "tests/simulator/editing/editor/picture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace varnholt;
using namespace varnholt::editor;

// Fills a context in one call. The marks and the instruction are kept as pointers, so the caller
// must keep both alive until DblClick has returned.
DblClickContext context(int rung, int elem, int paramSel, double x, double y, const LadderMarks *marks,
                        const ElemPosn &hit, const QString &element, const CurrentInstruction *ci)
{
    DblClickContext c;
    c.RungSel = rung, c.InstrSel = elem, c.ParamSel = paramSel, c.ClickX = x, c.ClickY = y;
    c.marks = marks, c.hit = hit, c.element = element, c.ci = ci;
    return c;
}

// Answers from plain sets and fixed letter widths, 7 pixels in a title and 6 in a caption, so the
// expected positions can be worked out by hand and do not depend on a font. The initial hasLine of
// -1 matches no line.
class FakeQueries : public DblClickQueries {
public:
    bool TagExists(const QString &tag) const override { return tags.count(tag) > 0; }
    bool IsAOIOperand(const QString &, const QString &, const QString &operand) const override
    {
        return aoiOperands.count(operand) > 0;
    }
    bool LookUpHasLine(const QString &, int parNo) const override { return parNo == hasLine; }
    int titleWidth(const QString &text) const override { return int(text.size()) * 7; }
    int captionWidth(const QString &text) const override { return int(text.size()) * 6; }

    std::set<QString> tags;
    std::set<QString> aoiOperands;
    int hasLine = -1;
};

// A box selected at (HiLeft 100, HiTop 50, HiWidth 160, element at 90, 70).
struct Box {
    LadderMarks marks;
    CurrentInstruction ci;
    DblClickContext ctx;

    Box(const QString &element, std::vector<QString> ops, std::vector<QString> captions)
    {
        marks.BoxClicked = true;
        marks.HiLeft = 100, marks.HiTop = 50, marks.HiWidth = 160, marks.HiElemX = 90, marks.HiElemY = 70;
        ci.ParamSlots = std::move(ops);
        ci.InstrCaptions = std::move(captions);
        const QStringList parts = element.split(u',');
        // The element text is the mnemonic and its operands joined by commas, so Param[0] is the
        // mnemonic and Param[n] operand n.
        ci.Param.assign(parts.begin(), parts.end());
        // The held value is 7 everywhere, unlike any operand in these boxes, so an entry box that
        // showed it in place of the operand would fail the text checks.
        ci.HoldPVal.assign(ci.Param.size(), QStringLiteral("7"));
        ctx.RungSel = 0;
        ctx.InstrSel = 1;
        // The context points at members of this same Box, so a Box has to stay where it was built:
        // a copy would still point into the first one. timerBox returns a temporary that is built
        // directly in the caller's variable.
        ctx.marks = &marks;
        ctx.ci = &ci;
        ctx.element = element;
        ctx.hit = ElemPosn{90, 70, 100, 50, 160, 60};
    }
    // A double click on line n of the box, in its middle.
    DblClickResult line(int n, const FakeQueries &q)
    {
        ctx.ParamSel = n;
        ctx.ClickX = 150;
        ctx.ClickY = marks.HiElemY + 4 + 13 * (n - 1) + 6;
        return DblClick(ctx, q);
    }
};

// Slot 0 and caption 0 belong to the title and stay empty, so the line number serves directly as
// index into both lists.
Box timerBox()
{
    return Box(QStringLiteral("TON,T1,1000,0"), {QString(), QStringLiteral("Param(1)"), QStringLiteral("Param(2)"),
                                                 QStringLiteral("Param(3)")},
               {QString(), QStringLiteral("Timer"), QStringLiteral("Preset"), QStringLiteral("Accum")});
}

TEST(DoubleClick, EntryBoxGeometry)
{
    FakeQueries q;
    {
        SCOPED_TRACE("operand name");
        LadderMarks m;
        m.HiUpper = true;
        m.HiLeft = 40, m.HiTop = 30, m.HiWidth = 54, m.HiElemY = 60;
        DblClickContext ctx = context(0, 1, -1, 50, 35, &m, {}, QStringLiteral("XIC,Start"), nullptr);
        CurrentInstruction ci;
        ctx.ci = &ci;
        const DblClickResult r = DblClick(ctx, q);
        ASSERT_EQ(r.opens, DblClickOpens::EntryBox);
        // The box covers the marked name with 2 pixels to spare on each side: 40 - 2, 30 - 2 and
        // 54 + 4. The browse button starts at its right edge, 38 + 58 = 96.
        EXPECT_EQ(r.entry.box, QRect(38, 28, 58, 25));
        EXPECT_EQ(r.entry.browse, QPoint(96, 29));
        EXPECT_EQ(r.entry.text, QStringLiteral("Start"));
        EXPECT_EQ(r.entry.line, EntryLine::OperandName);
    }
    {
        SCOPED_TRACE("symbol");
        LadderMarks m;
        m.HiLower = true;
        m.HiLeft = 40, m.HiTop = 30, m.HiWidth = 54, m.HiElemY = 60;
        CurrentInstruction ci;
        DblClickContext ctx = context(0, 2, -1, 60, 62, &m, {}, QStringLiteral("OTE,Lamp"), &ci);
        const DblClickResult r = DblClick(ctx, q);
        ASSERT_EQ(r.opens, DblClickOpens::EntryBox);
        // The mark spans 40 to 94 with its centre at 67, and a box 30 wide around that starts at
        // 52. Its top lies 8 above the element's 60. The mark's own top of 30 plays no part.
        EXPECT_EQ(r.entry.box, QRect(52, 52, 30, 25));
        EXPECT_EQ(r.entry.browse, QPoint(82, 53));
        EXPECT_EQ(r.entry.text, QStringLiteral("OTE"));
        EXPECT_EQ(r.entry.line, EntryLine::Symbol);
    }
    {
        SCOPED_TRACE("title of a box with balls");
        Box b = timerBox();
        b.ctx.ParamSel = 0;
        const DblClickResult r = DblClick(b.ctx, q);
        ASSERT_EQ(r.opens, DblClickOpens::EntryBox);
        // 100 + 160 / 2 - 21 / 2 - 2 - 40 / 2
        EXPECT_EQ(r.entry.box, QRect(148, 46, 30, 25));
        // The 21 in the sum above is the title TON at 7 pixels a letter, halved to 10 in whole
        // numbers, which gives 100 + 80 - 10 - 2 - 20 = 148. The button follows at 148 + 30.
        EXPECT_EQ(r.entry.browse, QPoint(178, 46));
        EXPECT_EQ(r.entry.EntrySlot, QStringLiteral("Param(0)"));
        EXPECT_EQ(r.entry.text, QStringLiteral("TON"));
    }
    {
        SCOPED_TRACE("line 2 of a timer");
        Box b = timerBox();
        const DblClickResult r = b.line(2, q);
        ASSERT_EQ(r.opens, DblClickOpens::EntryBox);
        // BoxLeft 115, BoxRight 115 + 160 - 25 - 40 + 12 = 222; caption "Preset" 36 + 10.
        EXPECT_EQ(r.entry.box, QRect(115 + 46 + 5, 70 + 2 + 13, 222 - 166, 20));
        EXPECT_EQ(r.entry.browse, QPoint(222, 85));
        EXPECT_EQ(r.entry.text, QStringLiteral("1000"));
        EXPECT_EQ(r.entry.EntrySlot, QStringLiteral("Param(2)"));
        EXPECT_FALSE(r.entry.browseRule);
        EXPECT_TRUE(b.line(1, q).entry.browseRule);
    }
}

TEST(DoubleClick, WhatOpensForEachSelection)
{
    FakeQueries q;
    {
        SCOPED_TRACE("branch element");
        LadderMarks m;
        m.HiUpper = true;
        CurrentInstruction ci;
        // The operand name is marked as selected, so it is the branch mark in the element text
        // that stops the box from opening. Next the element becomes an ordinary one and only the
        // missing selection stops it.
        DblClickContext ctx = context(0, 1, -1, 0, 0, &m, {}, QStringLiteral("BST,1"), &ci);
        EXPECT_EQ(DblClick(ctx, q).opens, DblClickOpens::Nothing);
        ctx.element = QStringLiteral("XIC,A");
        ctx.InstrSel = -1;
        EXPECT_EQ(DblClick(ctx, q).opens, DblClickOpens::Nothing) << "no element selected";
    }
    {
        SCOPED_TRACE("rung comment");
        LadderMarks m;
        // The comment is element 0 of the rung. Its text is free, so neither an empty comment nor
        // one that begins like a branch mark may be taken for an instruction.
        m.HiComment = true;
        CurrentInstruction ci;
        DblClickContext ctx = context(0, 0, -1, 0, 0, &m, {}, QStringLiteral("Fills the tank"), &ci);
        EXPECT_EQ(DblClick(ctx, q).opens, DblClickOpens::RungComment);
        ctx.element.clear();
        EXPECT_EQ(DblClick(ctx, q).opens, DblClickOpens::RungComment) << "a rung without a comment yet";
        ctx.element = QStringLiteral("BST is the branch start");
        EXPECT_EQ(DblClick(ctx, q).opens, DblClickOpens::RungComment) << "a comment naming a branch mark";
        m.HiComment = false;
        m.HiRungNo = true; // the outline round the number column
        ctx.element.clear();
        EXPECT_EQ(DblClick(ctx, q).opens, DblClickOpens::RungComment) << "the rung number area";
    }
    {
        SCOPED_TRACE("expression line of CPT");
        Box b(QStringLiteral("CPT,Dest,A+B*2"),
              {QString(), QStringLiteral("Param(1)"), QStringLiteral("HoldPVal(1)"), QStringLiteral("Param(2)")},
              {QString(), QStringLiteral("Dest"), QStringLiteral("Expression")});
        const DblClickResult r = b.line(3, q);
        EXPECT_EQ(r.opens, DblClickOpens::ExpressionEditor);
        EXPECT_EQ(r.expression, QStringLiteral("A+B*2"));
    }
    {
        SCOPED_TRACE("setup line of PID");
        Box b(QStringLiteral("PID,Blk,PV,CV,0,1"),
              {QString(), QStringLiteral("Param(1)"), QStringLiteral("Param(2)"), QStringLiteral("Param(3)"),
               QStringLiteral("Param(4)"), QStringLiteral("Param(5)")},
              {QString(), QStringLiteral("PID"), QStringLiteral("PV"), QStringLiteral("CV"), QStringLiteral("T"),
               QStringLiteral("Setup")});
        EXPECT_EQ(b.line(5, q).opens, DblClickOpens::PIDSetup);
    }
    {
        SCOPED_TRACE("a line past the box's ops");
        Box b = timerBox();
        const DblClickResult r = b.line(4, q);
        EXPECT_EQ(r.opens, DblClickOpens::Nothing);
        EXPECT_EQ(r.ParamSel, -1);
    }
    {
        SCOPED_TRACE("a click right of the box");
        Box b = timerBox();
        b.ctx.ParamSel = 1;
        b.ctx.ClickX = 240;
        b.ctx.ClickY = 76;
        EXPECT_EQ(DblClick(b.ctx, q).opens, DblClickOpens::Nothing);
    }
    {
        SCOPED_TRACE("New Tag dialog busy");
        Box b = timerBox();
        b.ctx.SettingNewTag = true;
        const DblClickResult r = b.line(1, q);
        EXPECT_EQ(r.opens, DblClickOpens::Nothing);
    }
    {
        SCOPED_TRACE("SWPB order mode");
        Box b(QStringLiteral("SWPB,Src,REVERSE,Dst"),
              {QString(), QStringLiteral("Param(1)"), QStringLiteral("SWPParam(2)"), QStringLiteral("Param(3)")},
              {QString(), QStringLiteral("Source"), QStringLiteral("Order Mode"), QStringLiteral("Dest")});
        const DblClickResult r = b.line(2, q);
        ASSERT_EQ(r.opens, DblClickOpens::EntryBox);
        // The slot name SWPParam(2) sets this flag, while the text still comes from operand 2 of
        // the element.
        EXPECT_TRUE(r.entry.SWPBEdit);
        EXPECT_EQ(r.entry.text, QStringLiteral("REVERSE"));
    }
}

TEST(DoubleClick, InstanceViewEditsOnlyValueLines)
{
    FakeQueries q;
    Box b = timerBox();
    b.ctx.instanceView = true;
    EXPECT_EQ(b.line(1, q).opens, DblClickOpens::Nothing);
    EXPECT_EQ(b.line(2, q).opens, DblClickOpens::EntryBox);
    EXPECT_EQ(b.line(3, q).opens, DblClickOpens::EntryBox);

    // Another box: an operand naming a parameter of the instruction opens
    // only where the box has a value line for it.
    Box mov(QStringLiteral("MOV,Speed,Dest"), {QString(), QStringLiteral("Param(1)"), QStringLiteral("Param(2)")},
            {QString(), QStringLiteral("Source"), QStringLiteral("Dest")});
    mov.ctx.instanceView = true;
    mov.ctx.instance = QStringLiteral("Mix1");
    q.tags = {QStringLiteral("Mix1.Speed")};
    EXPECT_EQ(mov.line(1, q).opens, DblClickOpens::Nothing);
    q.hasLine = 1;
    EXPECT_EQ(mov.line(1, q).opens, DblClickOpens::EntryBox);
    EXPECT_EQ(mov.line(2, q).opens, DblClickOpens::EntryBox) << "Dest names no parameter";
}

TEST(DoubleClick, BrowseButtonRulePerLine)
{
    struct Case {
        const char *cmd;
        int line;
        const char *slot;
        bool shown;
    };
    const Case cases[] = {
        {"MOV", 1, "Param(1)", true},   {"JSR", 1, "Param(1)", false},  {"TON", 2, "Param(2)", false},
        {"MOV", 2, "Param(2)", true},   {"MOV", 2, "HoldPVal(1)", false}, {"SIZ", 3, "Param(3)", false},
        {"SIZE", 3, "Param(3)", false},
        {"CPT", 3, "Param(2)", false},  {"SWPB", 3, "SWPParam(2)", true}, {"BSL", 4, "Param(4)", false},
        {"ADD", 4, "Param(4)", true},   {"SQO", 5, "Param(5)", false},  {"PID", 5, "Param(5)", true},
        {"AVE", 6, "Param(6)", false},  {"FFL", 6, "Param(6)", true},   {"X", 7, "Param(7)", true},
        {"X", 8, "SWPParam(2)", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(browseButtonRule(QString::fromLatin1(c.cmd), c.line, QString::fromLatin1(c.slot)), c.shown)
            << c.cmd << " line " << c.line << " " << c.slot;
}

TEST(DoubleClick, PIDBlockNumberIsAWholeNumberFrom0AndAboveTheTableTheLastBlock)
{
    const QString cannot = QStringLiteral("The PID Setup window cannot open: ");
    struct Case {
        const char *text;
        int blocks;
        std::optional<int> block;
        // Rows that expect a block leave this empty, so they also check that a successful choice
        // carries no message.
        QString refusal = {};
    };
    // Blocks count from 0, so with 3 blocks the last is 2, and both 3 and 99 end there. The limit
    // works upwards only: -1 is refused and not raised to 0. With no blocks there is no last one
    // to fall back on, so even 0 is refused.
    const Case cases[] = {
        {"2", 3, 2},
        {"0", 3, 0},
        {" 1 ", 3, 1},
        {"3", 3, 2},
        {"99", 3, 2},
        {"-1", 3, std::nullopt, cannot + "the PID number -1 on the Setup Screen line is below 0."},
        {"1.5", 3, std::nullopt, cannot + "the PID number '1.5' on the Setup Screen line is not a whole number."},
        {"?", 3, std::nullopt, cannot + "the PID number '?' on the Setup Screen line is not a whole number."},
        {"0", 0, std::nullopt, cannot + "the project holds no PID control block."},
    };
    for (const Case &c : cases) {
        const PIDBlockChoice choice = pidBlockNumber(QString::fromLatin1(c.text), c.blocks);
        EXPECT_EQ(choice.block, c.block) << c.text;
        EXPECT_EQ(choice.refusal.toStdString(), c.refusal.toStdString()) << c.text;
    }
}

TEST(DoubleClick, PIDSetupReadsTheBlockWords)
{
    std::map<QString, QString> values;
    // Each word holds ten times its index, so a value tells which word it was read from. With the
    // block starting at N7[5], entry 6 comes from N7[11] and reads 110. Words 12 and 13 are then
    // replaced to test the limit and the rounding.
    for (int i = 0; i < 30; ++i)
        values[QStringLiteral("N7[%1]").arg(i)] = QString::number(i * 10);
    values[QStringLiteral("N7[12]")] = QStringLiteral("40000");
    values[QStringLiteral("N7[13]")] = QStringLiteral("2.5");
    values[QStringLiteral("Tank")] = QStringLiteral("-99999");
    values[QStringLiteral("Valve")] = QStringLiteral("3.5");
    PIDControlBlock block{};
    // The third and fourth arguments name tags that end up in entries 24 and 25, behind the
    // block's own words. They go through the same conversion: -99999 stops at -32768, and 3.5
    // rounds to 4 where 2.5 rounds to 2.
    FillPIDBlockForSetup(block, QStringLiteral("N7[5]"), QStringLiteral("Tank"), QStringLiteral("Valve"),
                         [&values](const QString &tag) { return values.count(tag) ? values[tag] : QStringLiteral("0"); });
    EXPECT_EQ(block[0], 50);
    EXPECT_EQ(block[6], 110);
    EXPECT_EQ(block[7], 32767) << "limited to 16 bits";
    EXPECT_EQ(block[8], 2) << "halves to the even neighbour";
    EXPECT_EQ(block[22], 270);
    EXPECT_EQ(block[23], 50) << "the block's first word again";
    EXPECT_EQ(block[24], -32768);
    EXPECT_EQ(block[25], 4);
}

TEST(DoubleClick, OnADrawnRoutineTheBoxCoversTheOperandName)
{
    editortest::Picture pic({{QString(), QStringLiteral("XIC,Start"), QStringLiteral("OTE,Lamp")}});
    const ElemPosn &c = pic.at(0, 1);
    // A click in the middle of the element's width and 2 pixels below the top of its hit area
    // lands on the operand name, which sets HiUpper. The marks thus come from a real click and not
    // from values set by hand.
    pic.click(c.HitLeft + c.HitWidth / 2.0, c.HitTop + 2);
    const LadderMarks &m = pic.state.Marks;
    ASSERT_TRUE(m.HiUpper);
    CurrentInstruction ci;
    // The click position is passed as 0, 0, so for an operand name the box has to follow from the
    // marks and the element's area alone.
    DblClickContext ctx = context(pic.RungSel, pic.InstrSel, pic.sel.ParamSel, 0, 0, &m, c,
                        pic.routine.cell(pic.RungSel, pic.InstrSel), &ci);
    const DblClickResult r = DblClick(ctx, FakeQueries{});
    ASSERT_EQ(r.opens, DblClickOpens::EntryBox);
    EXPECT_EQ(r.entry.box, QRect(c.HitLeft - 2, c.HitTop - 2, c.HitWidth + 4, 25));
    EXPECT_EQ(r.entry.text, QStringLiteral("Start"));
}

TEST(PickerPlacement, PushedLeftAtTheScrollBarAndAboveWithoutRoomBelow)
{
    PickerRoom room;
    // With these numbers a picker beside the box starts at x 288 and y 247. One 200 by 150 ends at
    // 488 and 397 and fits. At 600 wide it would pass the scroll bar at 783, so it moves to 183.
    // At 300 high it would reach 547, below the bottom at 500, so it goes above the element, where
    // y may turn negative.
    room.left = 300, room.scrollX = 20, room.scrollY = 100, room.paneLeft = 10;
    room.windowWidth = 800, room.scrollBarWidth = 17, room.bottom = 500;
    // Room enough: at the element, under it.
    EXPECT_EQ(placeByBox(room, {200, 150}, 300, 60), QPoint(300 + 10 - 20 - 2, 300 + 60 - 100 - 13));
    // Too wide: ends at the scroll bar.
    EXPECT_EQ(placeByBox(room, {600, 150}, 300, 60).x(), 800 - 17 - 600);
    // Too tall for the room below: above the element.
    EXPECT_EQ(placeByBox(room, {200, 300}, 300, 60).y(), 300 - 100 - 17 - 300);
    // Under an operand name: the 4 pixels count in the test only.
    EXPECT_EQ(placeByOperandText(room, {200, 100}, 470, 25).y(), 470 + 25 - 100);
    // The top is 470 + 25 - 100 = 395. With the 4 extra pixels a height of 101 reaches exactly 500
    // and still fits, while 102 reaches 501 and moves above the name, to 268.
    EXPECT_EQ(placeByOperandText(room, {200, 101}, 470, 25).y(), 470 + 25 - 100);
    EXPECT_EQ(placeByOperandText(room, {200, 102}, 470, 25).y(), 470 - 100 - 102);
    // The list is set against the right side of the box, 23 pixels in: 90 + 160 - 23 - 56 = 171.
    // Its own height of 20 is added to the top, which gives 117.
    EXPECT_EQ(placeSWPBList(90, 160, 70, 0, 0, {56, 20}), QPoint(90 + 160 - 23 - 56, 70 + 27 + 20));
}

} // namespace
