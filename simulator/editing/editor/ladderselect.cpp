/*
 * Finds which rung, element and operand line lie under a point, and draws and erases the marks
 * that show them. SelectAtPoint clears the old operand rectangle, runs HitTest, takes the line's
 * text and lets searchAndMark redraw; MousePress runs the same steps itself with its own work in
 * between. Marks are kept in a drawn list from which the flags are derived, but the operand
 * rectangle is remembered apart, in the ParamRect fields. Most marks are XOR drawings that vanish
 * when drawn again, so what is remembered must match what is on the surface.
 */
#include "simulator/editing/editor/ladderselect.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/instrcatalog.h"

#include <algorithm>
#include <cmath>

namespace varnholt::editor {

namespace {

// The two frames are painted in a plain colour and erased by painting the background over them;
// the other marks are erased by drawing them a second time.
bool isXor(MarkKind kind)
{
    return kind != MarkKind::Frame && kind != MarkKind::RungFrame;
}

void outline(platform::Surface &s, int x1, int y1, int x2, int y2, const QColor &colour)
{
    s.box(x1, y1, x2, y2, colour);
}

// The flags and the remembered rectangle follow from what is drawn.
void syncFlags(LadderMarks &m)
{
    // Everything is reset and rebuilt from the list, so this must run after each change to drawn.
    // The operand rectangle never enters the list and sets no flag here.
    m.HiFrameOn = m.HiComment = m.HiUpper = m.HiLower = m.HiPIDLine = m.HiRungNo = m.HiXorOn = false;
    m.RungFrameBot = 0;
    for (const DrawnMark &d : m.drawn) {
        switch (d.kind) {
        case MarkKind::Frame: m.HiFrameOn = true; break;
        case MarkKind::CommentBox: m.HiComment = true; break;
        case MarkKind::BranchBox:
        case MarkKind::NameBox: m.HiUpper = true; break;
        case MarkKind::SymbolBox: m.HiLower = true; break;
        case MarkKind::PIDLineBox: m.HiPIDLine = true; break;
        case MarkKind::RungNoXor: m.HiRungNo = true; break;
        case MarkKind::RungFrame: m.RungFrameBot = d.B; break;
        case MarkKind::ParamRect: break;
        }
        if (isXor(d.kind))
            m.HiXorOn = true;
    }
}

} // namespace

void drawMark(platform::Surface &s, const DrawnMark &d, const QColor &frameColour)
{
    const int L = d.L, T = d.T, W = d.W, H = d.H, Ey = d.Ey;
    if (isXor(d.kind))
        s.setDrawMode(platform::DrawMode::XorPen);
    const QColor &x = HiLiteColor;
    switch (d.kind) {
    // The side lines stop at Ey - 1 and go on from Ey + 1, which leaves the element's own row
    // unpainted. With L at 100 and W at 60 they stand at 98 to 99 and 164 to 165.
    case MarkKind::Frame:
        outline(s, L - 2, T - 2, L - 1, Ey - 1, frameColour);
        outline(s, L - 2, Ey + 1, L - 1, T + H + 2, frameColour);
        outline(s, L + W + 4, T - 2, L + W + 5, Ey - 1, frameColour);
        outline(s, L + W + 4, Ey + 1, L + W + 5, T + H + 2, frameColour);
        outline(s, L - 2, T - 3, L + W + 5, T - 2, frameColour);
        outline(s, L - 2, T + H + 1, L + W + 5, T + H + 2, frameColour);
        break;
    case MarkKind::CommentBox: outline(s, L, T, L + W - 1, T + H, x); break;
    case MarkKind::BranchBox: outline(s, L, T, L + 13, T + H, x); break;
    case MarkKind::NameBox: outline(s, L, T - 1, L + W + 3, T + 11, x); break;
    case MarkKind::SymbolBox: outline(s, L, Ey - 8, L + W + 3, T + H, x); break;
    case MarkKind::PIDLineBox: outline(s, L + 13, Ey + 57, L + W - 17, Ey + 70, x); break;
    case MarkKind::ParamRect: outline(s, L, T, W, T + 12, x); break; // W: the x drawn to
    // The line at 53 is broken around Rt in the same way. RungFrame follows the same gap.
    case MarkKind::RungNoXor:
        outline(s, 0, T, 47, d.B, x);
        outline(s, 53, T, 54, d.Rt - 1, x);
        outline(s, 53, d.Rt + 1, 54, d.B, x);
        break;
    case MarkKind::RungFrame:
        outline(s, 0, T, 1, d.B, frameColour);
        outline(s, 53, T, 54, d.Rt - 1, frameColour);
        outline(s, 53, d.Rt + 1, 54, d.B, frameColour);
        outline(s, 0, T, 47, T + 1, frameColour);
        outline(s, 0, d.B - 1, 47, d.B, frameColour);
        break;
    }
    // The surface outlives this call, and later drawing would be XORed into the picture if the
    // mode stayed on.
    s.setDrawMode(platform::DrawMode::CopyPen);
}

// Frames are painted over in the picture's own background colour (grey
// behind an instance's values), so the erase leaves no trace.
static void eraseOne(platform::Surface *surface, const DrawnMark &d)
{
    if (surface)
        drawMark(*surface, d, surface->backColor());
}

void eraseMarks(platform::Surface *surface, LadderMarks &marks)
{
    // Last drawn goes first. Where an XOR box crosses a frame painted before it, the second XOR
    // brings the frame's colour back, and the frame is then painted out; the other way round the
    // box's pixels would stay inverted on the background.
    for (auto it = marks.drawn.rbegin(); it != marks.drawn.rend(); ++it)
        eraseOne(surface, *it);
    // BoxClicked and CommentHit are not derived from the list, so syncFlags would leave them as
    // they were.
    marks.drawn.clear();
    marks.BoxClicked = false;
    marks.CommentHit = false;
    syncFlags(marks);
}

// Rungs count from 0, so the last number is one less than the count: rung 2 of 5 rungs reads "Rung
// 2 of 4". No rungs or no selection gives an empty text.
QString rungStatusText(int rung, int rungCount)
{
    if (rungCount <= 0 || rung < 0)
        return {};
    return QStringLiteral("Rung %1 of %2").arg(rung).arg(rungCount - 1);
}

// An element without operands gives an empty string, since value(0) does not fail on an empty
// list.
QString firstOperand(const QString &element)
{
    return splitOperands(elementOperandList(element)).value(0);
}

LadderSelector::LadderSelector(int &rungSel, int &instrSel, LadderLineSelection &selection, LadderPicture picture)
    : m_rungSel(rungSel), m_instrSel(instrSel), m_sel(selection), m_pic(picture)
{
}

// The lowest edge of the rung's elements plus a margin of 12: elements ending at 140 and 175 give
// 187.
int LadderSelector::rungBottom(int rung) const
{
    const ElemPosns &p = m_pic.view.Posns;
    int b = 0;
    for (int e = 0; e < p.elems(); ++e)
        b = std::max(b, p.at(rung, e).HitTop + p.at(rung, e).HitHeight);
    return b + 12;
}

bool LadderSelector::inRungNumberArea(int rung, double X, double Y) const
{
    return X >= 0 && X <= 53 && Y >= m_pic.view.Posns.at(rung, 0).HitTop && Y <= rungBottom(rung);
}

// Reads CurCmd, so SplitInstr must have run for this element first. A box without balls at ElemX
// 100 and HitWidth 80 ends at 191, or at 174 when aoiShort keeps 17 pixels free for an Add-On
// Instruction's instance button. The edges are also copied into the current instruction.
void LadderSelector::boxEdges(int rung, int elem, bool aoiShort)
{
    const ElemPosn &c = m_pic.view.Posns.at(rung, elem);
    const QString &cmd = m_pic.view.Instr.CurCmd;
    BoxLeft = c.ElemX + LadderViewState::WidthSepn;
    BoxRight = ladder::HasBalls(cmd) ? c.ElemX + c.HitWidth - LadderViewState::BallsWidth + 12 : c.ElemX + c.HitWidth + 11;
    if (aoiShort && IsAOI(m_pic.types, cmd))
        BoxRight -= 17;
    m_pic.view.Instr.BoxLeft = BoxLeft;
    m_pic.view.Instr.BoxRight = BoxRight;
}

void LadderSelector::HitTest(double X, double Y)
{
    m_sel.ClickedOnName.clear();
    // Everything starts as not selected, so each early return below leaves ParamSel at -1.
    m_rungSel = m_instrSel = m_sel.ParamSel = -1;
    const ElemPosns &p = m_pic.view.Posns;
    for (int r = 0; r < p.rungs(); ++r) {
        for (int e = 0; e < p.elems(); ++e) {
            const ElemPosn &c = p.at(r, e);
            if (Y < c.HitTop || Y > c.HitTop + c.HitHeight)
                continue;
            // The strip at the left selects the rung as a whole, whatever element's height was
            // matched. The loops do not stop at a hit, so of overlapping rectangles the last one
            // wins.
            if (X >= 0 && X <= 53) {
                m_rungSel = r;
                m_instrSel = 0;
            } else if (X >= c.HitLeft && X <= c.HitLeft + c.HitWidth) {
                m_rungSel = r;
                m_instrSel = e;
            }
        }
    }
    // A miss or a press in the strip returns before SplitInstr, so the current instruction is
    // still the earlier one.
    if (m_rungSel < 0 || m_instrSel <= 0)
        return;
    CurrentInstruction &ci = m_pic.view.Instr;
    ladder::SplitInstr(ci, m_pic.routine, m_rungSel, m_instrSel, m_pic.values, m_pic.types);
    if (ci.CurCmd.isEmpty() || !ladder::IsItBox(ci.CurCmd))
        return;
    boxEdges(m_rungSel, m_instrSel, false);
    const ElemPosn &c = p.at(m_rungSel, m_instrSel);
    if (X < BoxLeft || X > BoxRight || Y < c.HitTop || Y > c.HitTop + c.HitHeight)
        return;
    // The top 21 pixels of a box are its name line, number 0.
    if (Y <= c.HitTop + 21) {
        m_sel.ParamSel = 0;
    } else {
        const int k = int(std::nearbyint(Y - c.ElemY - 4)); // halves to the even neighbour
        const int n = k / 13 + 1;
        // Slot 0 is the name line, so the last operand line is the size less one; a press below it
        // is on the box but on no line.
        if (n <= 0 || n > int(ci.ParamSlots.size()) - 1)
            return;
        m_sel.ParamSel = n;
    }
    ShowParamSel(m_rungSel, m_instrSel);
}

void LadderSelector::mark(MarkKind kind, const ElemPosn &c, int rungTop, int bottom)
{
    LadderMarks &m = m_pic.view.Marks;
    DrawnMark d{kind, c.HitLeft, c.HitTop, c.HitWidth, c.HitHeight, c.ElemY, rungTop, bottom};
    // Without a surface the mark is still recorded, so the flags and the selection work the same
    // with nothing to draw on.
    if (m_pic.surface)
        drawMark(*m_pic.surface, d);
    m.drawn.push_back(d);
    m.HiLeft = c.HitLeft;
    m.HiTop = c.HitTop;
    m.HiWidth = c.HitWidth;
    m.HiHeight = c.HitHeight;
    m.HiElemX = c.ElemX;
    m.HiElemY = c.ElemY;
    m.HiRungTop = rungTop;
}

void LadderSelector::elementMarks(int u, int e, double X, double Y)
{
    LadderMarks &m = m_pic.view.Marks;
    // Every element hit gets its marks, an earlier one of two overlapping
    // rectangles too; the rectangle remembered is the last one's, and the
    // memory keeps every mark drawn, so the next selection erases them all.
    const ElemPosn &c = m_pic.view.Posns.at(u, e);
    const ElemPosn &rc = c;
    if (e == 0) {
        // Only a note for searchAndMark, which adds the rung frame once all elements of this rung
        // have been looked at.
        m.CommentHit = true;
        mark(MarkKind::CommentBox, rc, m_pic.view.Posns.RungTop(u));
    } else if (c.HitWidth == 14) {
        if (c.HitHeight > 0)
            mark(MarkKind::BranchBox, rc, m_pic.view.Posns.RungTop(u));
    } else {
        const CurrentInstruction &ci = m_pic.view.Instr;
        // This one line has a box of its own in place of the operand rectangle, which ShowParamSel
        // leaves out for it. It relies on the ParamSel set by the last HitTest.
        if (ci.CurCmd == QLatin1String("PID") && m_sel.ParamSel == 5)
            mark(MarkKind::PIDLineBox, rc, m_pic.view.Posns.RungTop(u));
        if (c.HitWidth != 0 && c.HitHeight != 0)
            mark(MarkKind::Frame, rc, m_pic.view.Posns.RungTop(u));
    }
    // Element 0 is the rung comment, so its cell is not parsed for a mnemonic.
    const QString M = e == 0 ? QStringLiteral("999") : elementMnemonic(m_pic.routine.cell(u, e));
    if (IsItOneOperand(M)) {
        mark(Y >= c.HitTop && Y <= c.ElemY - 13 ? MarkKind::NameBox : MarkKind::SymbolBox, rc,
             m_pic.view.Posns.RungTop(u));
        // Takes back what an earlier, overlapping box may have set: the last element hit decides
        // which part of MousePress runs.
        m.BoxClicked = false;
    } else if (c.HitWidth == 14) {
    } else if (IsItNoOperand(M)) {
        mark(MarkKind::SymbolBox, rc, m_pic.view.Posns.RungTop(u));
        m.BoxClicked = false;
    } else if (e >= 1 && !inRungNumberArea(u, X, Y)) {
        // What is neither a one-operand element, a branch mark nor an element without operands is
        // treated as a box. The point is kept with the selection.
        m.BoxClicked = true;
        m_sel.ClickX = X;
        m_sel.ClickY = Y;
    }
    syncFlags(m);
}

SelectOutcome LadderSelector::SelectAtPoint(double X, double Y)
{
    // An operand rectangle left by an earlier selection goes first: the hit
    // test below remembers only the new one.
    ClearParam();
    HitTest(X, Y);
    // Starts at 1, so a press on the name line leaves ClickedOnName empty and searchAndMark falls
    // back to the first operand.
    if (takeLine(1))
        m_sel.ClickedOnName = m_sel.ParamSelText;
    return searchAndMark(X, Y);
}

bool LadderSelector::takeLine(int lowest)
{
    const CurrentInstruction &ci = m_pic.view.Instr;
    m_sel.ParamSelSlot.clear();
    m_sel.ParamSelText.clear();
    m_sel.ParamSelY = 0;
    if (m_sel.ParamSel < lowest || m_sel.ParamSel >= int(ci.ParamSlots.size()))
        return false;
    m_sel.ParamSelSlot = ci.ParamSlots[std::size_t(m_sel.ParamSel)];
    m_sel.ParamSelText = ladder::ReturnParam(ci, m_sel.ParamSelSlot);
    m_sel.ParamSelY = m_pic.view.Posns.at(m_rungSel, m_instrSel).ElemY + 13 * m_sel.ParamSel - 8;
    return true;
}

SelectOutcome LadderSelector::searchAndMark(double X, double Y)
{
    SelectOutcome out;
    // Must precede the search, which adds new marks to the list and sets BoxClicked and CommentHit
    // afresh.
    eraseMarks(m_pic.surface, m_pic.view.Marks);
    out.branchLevelEnabled = false;

    const ElemPosns &p = m_pic.view.Posns;
    LadderMarks &m = m_pic.view.Marks;
    for (int u = 0; u < p.rungs(); ++u) {
        for (int e = 0; e < p.elems(); ++e) {
            const ElemPosn &c = p.at(u, e);
            if (Y < c.HitTop || Y > c.HitTop + c.HitHeight)
                continue;
            if (X >= 0 && X <= 50)
                m_rungSel = u;
            if (X < c.HitLeft || X > c.HitLeft + c.HitWidth)
                continue;
            m_rungSel = u;
            m_instrSel = e;
            // A name taken from an operand line is kept. Otherwise the first element hit that has
            // an operand supplies it, even if a later overlapping one becomes the selection.
            if (m_sel.ClickedOnName.isEmpty())
                m_sel.ClickedOnName = firstOperand(m_pic.routine.cell(u, e));
            m_sel.ClickedOnName2 = m_sel.ClickedOnName;
            elementMarks(u, e, X, Y);
            if (e > 0 && c.HitWidth == 14)
                out.branchLevelEnabled = true;
        }
        // Waits until the rung's elements are done, so an element overlapping the comment cannot
        // keep the selection. The note is cleared so that no later rung acts on it.
        if (m.CommentHit && m_rungSel == u) {
            ElemPosn c0 = p.at(u, 0);
            mark(MarkKind::RungFrame, c0, p.RungTop(u), rungBottom(u));
            m_instrSel = 0;
            m.CommentHit = false;
            syncFlags(m);
        }
        // The area reaches 12 pixels below the lowest element, so it can be hit where no element
        // was. There is no element rectangle for it, so one is made up from the rung's top and
        // bottom.
        if (inRungNumberArea(u, X, Y)) {
            ElemPosn r{};
            r.HitTop = p.at(u, 0).HitTop;
            r.HitWidth = 48;
            r.HitHeight = rungBottom(u) - r.HitTop;
            mark(MarkKind::RungNoXor, r, p.RungTop(u), rungBottom(u));
            m_instrSel = 0;
            m_rungSel = u;
            out.rungText = rungStatusText(u, m_pic.view.RungCount);
            syncFlags(m);
            return out;
        }
    }
    // Only a rung chosen through its number area is named in the status
    // line; an element's selection leaves the line as it was.
    return out;
}

void LadderSelector::ShowParamSel(int rung, int elem)
{
    CurrentInstruction &ci = m_pic.view.Instr;
    LadderMarks &m = m_pic.view.Marks;
    ladder::SplitInstr(ci, m_pic.routine, rung, elem, m_pic.values, m_pic.types);
    const ElemPosn &c = m_pic.view.Posns.at(rung, elem);
    if (elem == 0) {
        // X 0 lies in the left strip, so this selects the rung as a whole.
        SelectAtPoint(0, m_pic.view.Posns.RungTop(rung));
        return;
    }
    // An element of one operand and a branch mark are selected by their name.
    if (hasTrait(ci.CurCmd, MnemonicTrait::OneOperand) || hasTrait(ci.CurCmd, MnemonicTrait::BranchMark)) {
        // With the remembered rectangle zeroed, the ClearParam inside SelectAtPoint has nothing to
        // draw over. ElemY - 13 is the lowest row that still counts as the name.
        m_sel.ParamSel = -1;
        m.ParamRectLeft = m.ParamRectTop = m.ParamRectEnd = 0;
        SelectAtPoint(c.ElemX + c.HitWidth / 2, c.ElemY - 13);
        return;
    }
    const int slotCount = int(ci.ParamSlots.size()) - 1;
    if (m_sel.ParamSel < 0)
        return;
    // A line number past the end, as when the new element has fewer operands, is brought back to
    // the last line, but nothing is drawn.
    if (m_sel.ParamSel > slotCount) {
        m_sel.ParamSel = slotCount;
        return;
    }
    if (ci.CurCmd == QLatin1String("PID") && m_sel.ParamSel == 5)
        return;
    auto width = [this](const QString &t) { return m_pic.surface ? int(m_pic.surface->TextWidth(t)) : 0; };
    int left = 0, top = 0, end = 0, drawTo = 0;
    if (m_sel.ParamSel == 0) {
        const int t = width(ci.CurCmd);
        // Centres the rectangle on the name. HitLeft 100, HitWidth 80 and a text 30 wide give left
        // 123, drawTo 153 and end 161; with balls, left moves to 103.
        left = c.HitLeft + c.HitWidth / 2 - t / 2 - 2 - (ladder::HasBalls(ci.CurCmd) ? 20 : 0);
        top = c.HitTop - 1;
        end = left + t + 8;
        drawTo = left + t;
    } else {
        boxEdges(rung, elem, true);
        const QString &slot = ci.ParamSlots[std::size_t(m_sel.ParamSel)];
        left = BoxLeft + 15;
        // A slot starting with H has no caption to step over. In others the number between the
        // brackets picks the caption, and the rectangle starts 5 pixels after its text.
        if (!slot.startsWith(QLatin1Char('H'))) {
            const int open = slot.indexOf(QLatin1Char('(')), close = slot.indexOf(QLatin1Char(')'));
            const int n = slot.mid(open + 1, close - open - 1).toInt();
            if (n >= 0 && n < int(ci.InstrCaptions.size()))
                left += width(ci.InstrCaptions[std::size_t(n)]) + 5;
        }
        top = c.ElemY + 13 * m_sel.ParamSel - 9;
        end = BoxRight;
        drawTo = BoxRight - 8;
    }
    // ParamBlue draws up to ParamRectEnd - 8, so the end must stay exactly 8 beyond drawTo in both
    // cases above, or the second XOR would not cover the first.
    m.ParamRectLeft = left;
    m.ParamRectTop = top;
    m.ParamRectEnd = end;
    if (m_pic.surface)
        drawMark(*m_pic.surface, DrawnMark{MarkKind::ParamRect, left, top, drawTo, 0, 0, 0, 0});
}

void LadderSelector::SelectParamSel()
{
    if (m_sel.ParamSel > 0 && m_rungSel >= 0)
        ShowParamSel(m_rungSel, m_instrSel);
}

void LadderSelector::ClearParam()
{
    LadderMarks &m = m_pic.view.Marks;
    const CurrentInstruction &ci = m_pic.view.Instr;
    if (ci.CurCmd.isEmpty())
        return;
    if (ci.CurCmd == QLatin1String("PID") && m_sel.ParamSel == 5) {
        // The box must leave the list along with the picture: if it stayed, eraseMarks would draw
        // it once more and make it visible again.
        for (auto it = m.drawn.begin(); it != m.drawn.end(); ++it)
            if (it->kind == MarkKind::PIDLineBox) {
                eraseOne(m_pic.surface, *it);
                m.drawn.erase(it);
                break;
            }
        syncFlags(m);
        m_sel.ParamSel = -1;
        m.ParamRectLeft = m.ParamRectTop = m.ParamRectEnd = 0;
        return;
    }
    // Zeros mean that no rectangle is drawn; ParamSel is then left as it is.
    if (m.ParamRectLeft <= 0 || m.ParamRectTop <= 0 || m.ParamRectEnd <= 0)
        return;
    ParamBlue(true);
    m_sel.ParamSel = -1;
}

// Switches the rectangle between shown and hidden. Without reset its place is kept, so the next
// call brings it back; with reset it is forgotten and further calls do nothing.
void LadderSelector::ParamBlue(bool reset)
{
    LadderMarks &m = m_pic.view.Marks;
    if (m.ParamRectLeft <= 0 || m.ParamRectTop <= 0 || m.ParamRectEnd <= 0)
        return;
    if (m_pic.surface)
        drawMark(*m_pic.surface, DrawnMark{MarkKind::ParamRect, m.ParamRectLeft, m.ParamRectTop, m.ParamRectEnd - 8, 0, 0, 0, 0});
    if (reset)
        m.ParamRectLeft = m.ParamRectTop = m.ParamRectEnd = 0;
}

std::optional<SelectOutcome> DoMouseUpper(LadderSelector &selector, const UpperGate &gate, double X, double Y)
{
    // An empty result means the click was not taken and the selection and marks are untouched,
    // unlike a click that found nothing, which still clears them.
    if (!gate.ladderVisible || gate.ScanningIsOn || gate.tagViewShown)
        return std::nullopt;
    return selector.SelectAtPoint(X, Y);
}

} // namespace varnholt::editor
