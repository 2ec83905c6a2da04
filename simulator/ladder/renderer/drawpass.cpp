// The drawing pass of the ladder view, the energised marks and the status
// bar panels it asks for (the ladder view puts them on its status bar).

#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include "platform/gfx/surface.h"
#include "platform/text/numbertext.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace varnholt::ladder {

namespace {

constexpr int kSepn = LadderViewState::WidthSepn;

} // namespace

// The first panel takes what the window leaves after 360, so a window 1000 wide gives it 640, and
// one of 360 or less gives it 0 rather than a negative width. The other widths are fixed.
std::vector<StatusPanelSpec> ladderStatusPanels(int winWidth)
{
    return {
        {QStringLiteral("LHSPanel"), QStringLiteral("Ready"), winWidth > 360 ? winWidth - 360 : 0, false, true},
        {QStringLiteral("RungNo"), QString(), 120, true, true},
        {QStringLiteral("APP"), QStringLiteral("APP"), 36, true, true},
        {QStringLiteral("VER"), QStringLiteral("VER"), 36, true, false},
        {QStringLiteral("RHSPanel"), QString(), 100, true, true},
    };
}

// Lays out first, because each rung is drawn from the plan and positions that LayOutLadder works
// out. The plans are dropped at the end, while DrawRungs reads them, so a later partial drawing
// needs a LayOutLadder of its own.
DrawOutcome LadderRenderer::DrawLadder(platform::Surface &s, LadderEnv &env)
{
    const RememberedValues::Pass pass(m_remembered);
    DrawOutcome out = LayOutLadder(s, env);
    // Without a routine the outcome still carries the background and the palette state.
    if (!out.drawn)
        return out;
    for (int r = 0; r < laidOutRungs(); ++r)
        drawRung(s, r, m_plans[std::size_t(r)], env);
    m_plans.clear();
    return out;
}

DrawOutcome LadderRenderer::LayOutLadder(platform::Surface &s, LadderEnv &env)
{
    const RememberedValues::Pass pass(m_remembered);
    DrawOutcome out;
    m_areaTops.clear();
    m_ends.clear();
    m_plans.clear();
    // An instance tag selected in the data context shows its values on grey,
    // and nothing may be added from the palette. A selector without a
    // selected entry reads as the empty text.
    m_greyBackground = false;
    if (env.contextShown) {
        const QString text = env.contextText.value_or(QString());
        m_greyBackground = !text.isEmpty() && !text.contains(QLatin1String("<definition>"));
    }
    out.background = m_greyBackground ? colours::Instance : colours::Blank;
    out.paletteEnabled = !m_greyBackground;
    s.setBackColor(out.background);
    if (env.MostRouts < 1)
        return out;

    // The font is chosen before MeasureLadder runs, since text widths depend on it.
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(8);
    s.setFontWeight(400);

    // The picture is cleared below, so every mark drawn on it is gone.
    m_state.Marks.clear();
    // ClearSel is a one-time request: it resets the caller's selection through env and then
    // itself, so the next layout keeps whatever is selected by then.
    if (m_state.ClearSel) {
        env.RungSel = -1;
        env.InstrSel = -1;
        m_state.ClearSel = false;
    }

    s.Cls();
    MeasureLadder(s, env);
    s.Cls();
    s.setDrawMode(platform::DrawMode::CopyPen);
    s.setPenWidth(1);
    // What the rungs are drawn with, however long after.
    m_env = env;
    // Taken after font, draw mode and pen are set. DrawRungs puts this state back, so a rung drawn
    // much later does not pick up settings left by other drawing on the surface.
    m_drawingState = s.drawingState();

    out.drawn = true;
    fillScrollOutcome(out, s, env);
    return out;
}

// The vertical bar is decided first because, once visible, it takes width from the holder. A
// picture 1200 wide in a holder of 1000 with a bar of 17 gives hScrollMax 200 without the vertical
// bar and 217 with it. hScrollMax is negative for a picture narrower than the holder, so
// hScrollVisible has to be read with it.
void LadderRenderer::fillScrollOutcome(DrawOutcome &out, const platform::Surface &s, const LadderEnv &env) const
{
    out.pictureSize = s.size();
    const int holderW = env.holder.width(), holderH = env.holder.height();
    if (s.height() > holderH) {
        out.vScrollVisible = true;
        out.vScrollMax = s.height() - holderH;
    }
    if (out.vScrollVisible)
        out.hScrollVisible = env.scrollBarWidth + s.width() + env.hScrollValue > holderW;
    else
        out.hScrollVisible = env.hScrollValue + s.width() > holderW;
    out.hScrollMax = s.width() - holderW + (out.vScrollVisible ? env.scrollBarWidth : 0);
    out.panels = ladderStatusPanels(env.WinWidth);
}

// X and Y are members that act as a pen: they mark where the wire has got to, and each element
// draws the wire up to itself before moving them. Cell 0 of a rung is its comment, so elements
// count from 1, and the first empty one ends the rung.
void LadderRenderer::drawRung(platform::Surface &s, int r, const RungPlan &plan, const LadderEnv &env)
{
    const auto &posns = m_state.Posns;
    const int ladWidth = m_state.LadWidth;
    Y = posns.RungTop(r);
    X = 53;
    int rowHeight = 10;
    bool jumped = false;

    const QString &comment = m_routine.cell(r, 0);
    if (!comment.isEmpty()) {
        s.setFontSize(9);
        s.setFontWeight(400);
        s.setForeColor(colours::Comment);
        s.setCurrentY(posns.at(r, 0).ElemY);
        // Each line is centred on the picture by itself. Trimming also takes off the carriage
        // return that a line break of two characters leaves behind.
        for (const QString &raw : comment.split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            s.setCurrentX(s.width() / 2.0 - s.TextWidth(line) / 2.0);
            s.print(line);
        }
    }
    s.setForeColor(colours::Ladder);
    s.setFontSize(8);
    s.setFontWeight(400);
    // The number is printed only when the rung below has a first element, so a rung with nothing
    // after it goes without one.
    if (!m_routine.cell(r + 1, 1).isEmpty()) {
        s.setCurrentX(10);
        s.setCurrentY(Y - 7);
        s.print(QString::number(r), platform::LineEnd::No);
    }
    s.line(50, Y, X, Y, colours::Ladder);

    std::vector<int> openBST;
    QString cmd;
    const int bound = m_routine.maxElemNo();
    for (int e = 1; e <= bound; ++e) {
        if (DrawElemCmd(m_routine, r, e).isEmpty())
            break;
        DrawRung = r;
        DrawElem = e;
        // Fills m_ci for this element. The command below and DrawInstr both work from it, so it
        // comes before either.
        SplitInstr(r, e);
        cmd = m_ci.CurCmd;
        const QString prev = PrevElemCmd(m_routine, r, e);
        const bool out = e < int(plan.output.size()) && plan.output[std::size_t(e)] != 0;
        // The first output pushes the pen to the right once, so that the outputs end near the
        // right rail. With ladWidth 800 and outputWidth 150 the wire runs to 650 less kSepn. Later
        // outputs follow on from there, which is why jumped is never reset within the rung.
        if (!jumped && out) {
            jumped = true;
            const int to = ladWidth - plan.outputWidth - kSepn;
            s.line(X, Y, to, Y, colours::Ladder);
            X = to;
        }
        s.setForeColor(colours::Ladder);
        const ElemPosn &c = posns.at(r, e);
        if (cmd == QLatin1String("EOR")) {
            s.line(X, Y, ladWidth, Y, colours::Ladder);
        } else if (cmd == QLatin1String("BST")) {
            rowHeight = 10;
            for (int n = branchStubs(e, prev, plan); n > 0; --n) {
                s.line(X, Y, X + kSepn, Y, colours::Ladder);
                X += kSepn;
            }
            X = c.ElemX;
            Y = c.ElemY;
            // The stack holds the elements of the branches still open, so an NXB or BND inside a
            // nested branch belongs to the innermost one.
            openBST.push_back(e);
        } else if (cmd == QLatin1String("NXB")) {
            if (openBST.empty())
                continue;
            // The left side of the branch is drawn from this level to the row of the BND, and the
            // wire of this level is closed to the BND's column. The pen stays put, as the next
            // element takes its own position from the table.
            const int B = openBST.back();
            const int D = posns.at(r, B).BNDOfBST;
            if (prev == QLatin1String("BND"))
                s.line(c.ElemX - kSepn, Y, c.ElemX, Y, colours::Ladder);
            rowHeight = 10;
            s.line(posns.at(r, B).ElemX, Y, posns.at(r, B).ElemX, posns.at(r, D).ElemY, colours::Ladder);
            s.line(X, Y, posns.at(r, D).ElemX, Y, colours::Ladder);
        } else if (cmd == QLatin1String("BND")) {
            s.line(X, Y, c.ElemX, Y, colours::Ladder);
            X = c.ElemX;
            Y = c.ElemY;
            const int B = c.BSTOfBND;
            // An NXB directly before the BND means the last level is empty, so its wire is drawn
            // across the whole branch.
            if (prev == QLatin1String("NXB"))
                s.line(posns.at(r, B).ElemX, Y, X, Y, colours::Ladder);
            s.line(X, Y, X, posns.at(r, B).ElemY, colours::Ladder);
            rowHeight = 10;
            // After the right side is drawn, the pen goes back to the row where the branch began,
            // and the rung continues there.
            Y = posns.at(r, B).ElemY;
            if (!openBST.empty())
                openBST.pop_back();
        } else {
            X = c.ElemX;
            Y = c.ElemY;
            DrawInstr(s);
            rowHeight = std::max(rowHeight, m_ci.InstrHeight);
        }
        if (cmd == QLatin1String("END")) {
            // The rails run on below the last rung: with rowHeight 10 they end 84 below Y.
            s.line(50, Y - 50, 50, Y + rowHeight + 74, colours::Ladder);
            s.line(ladWidth, Y - 50, ladWidth, Y + rowHeight + 74, colours::Ladder);
            break;
        }
    }

    s.line(X, Y, ladWidth, Y, colours::Ladder);
    // Moves to the top of the next rung so that the rails drawn next join up with it. The last
    // rung has none and keeps its own row.
    if (r < m_state.RungCount)
        Y = posns.RungTop(r + 1);
    drawRails(s, Y, cmd != QLatin1String("END") && (env.ScanningIsOn || env.OnlinePending));
}

// The power strips lie on both sides of each rail and stop 44 short of its lower end: with bottom
// 300 the rail ends at 324 and the strips at 280.
void LadderRenderer::drawRails(platform::Surface &s, int bottom, bool power)
{
    const int ladWidth = m_state.LadWidth;
    s.line(50, 0, 50, bottom + 24, colours::Ladder);
    if (power) {
        s.filledBox(47, 0, 49, bottom - 20, colours::Power);
        s.filledBox(51, 0, 53, bottom - 20, colours::Power);
    }
    s.line(ladWidth, 0, ladWidth, bottom + 24, colours::Ladder);
    if (power) {
        s.filledBox(ladWidth - 3, 0, ladWidth - 1, bottom - 20, colours::Power);
        s.filledBox(ladWidth + 1, 0, ladWidth + 3, bottom - 20, colours::Power);
    }
}

// A rung number past the last one gives the final entry, so areaTop(last + 1) closes the rows of
// the last rung too. That reads back() of the list, and DrawRungs returns before calling this when
// no rungs are laid out.
int LadderRenderer::areaTop(int r) const
{
    if (r <= 0)
        return 0;
    return r < laidOutRungs() ? m_areaTops[std::size_t(r)] : m_areaTops.back();
}

void LadderRenderer::DrawRungs(platform::Surface &s, int first, int last)
{
    const int count = laidOutRungs();
    // A request for rungs -2 to 5000 of a routine with 300 becomes 0 to 299.
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    if (first > last)
        return;
    const RememberedValues::Pass pass(m_remembered);
    // A rung draws a little above its area (its comment, the alias line of
    // a contact) and below it (its rails reach into the next rung's
    // comment), and every rung draws both rails from the top of the
    // picture. So the rows of first..last are drawn as the whole drawing
    // leaves them by drawing, kept inside those rows, the rungs that can
    // reach them in their order, with a margin of two on each side, and
    // then the rails of the rungs after those, which only the rails reach:
    // they are the same lines, and power beside them while any of those
    // rungs runs (every rung but one ending in END).
    const QRect rows(0, areaTop(first), s.width(), areaTop(last + 1) - areaTop(first));
    s.setDrawingState(m_drawingState);
    s.setClip(rows);
    // For rungs 10 to 12 and a margin of two, 8 to 14 are drawn, and the rungs from 15 on add
    // their rails only.
    const int from = std::max(0, first - kReach);
    const int to = std::min(count - 1, last + kReach);
    for (int r = from; r <= to; ++r)
        drawRung(s, r, m_plans[std::size_t(r)], m_env);
    if (to + 1 < count) {
        const bool running = m_env.ScanningIsOn || m_env.OnlinePending;
        const bool power = running && std::any_of(m_ends.begin() + to + 1, m_ends.end(), [](char end) { return !end; });
        // drawRails ends the power strips 20 above the bottom it is given, so the added 20 takes
        // them to the foot of the picture. The clip cuts off what lies outside the rows.
        drawRails(s, s.height() + 20, power);
    }
    // An empty rectangle lifts the clip, which would otherwise cut whatever is drawn on the
    // surface next.
    s.setClip(QRect());
}

// The instance is compared only for a one-operand instruction scanned inside an instance. For the
// rest the routine number decides alone.
bool ElemStateVisible(const ScanPlace &place, const LadderEnv &view, int routNo, bool contextHasItems)
{
    if (!place.scanInstance.isEmpty() && IsItOneOperand(place.cmd)) {
        QString shown;
        if (view.contextShown) {
            const QString text = view.contextText.value_or(QString());
            if (text.contains(QLatin1String("<definition>")))
                return false;
            const int paren = text.indexOf(QLatin1Char('('));
            // The text up to one character before the bracket is the instance: "Motor1 (Valve)"
            // gives "Motor1". Without a bracket or a list entry shown stays empty and cannot
            // match.
            if (!text.isEmpty() && contextHasItems && paren >= 0)
                shown = text.left(std::max(0, paren - 1));
        }
        if (place.scanInstance != shown)
            return false;
    }
    return place.scanRout == routNo;
}

// Paints four bars, above and below the wire on each side of the glyph, and an element that is off
// gets them in the blank colour, which wipes earlier marks. g is half the glyph's own width. For
// XIC it is 10, so a slot at x 100 and 60 wide gets bars from 100 to 120 and from 144 to 163.
void paintElemState(platform::Surface &s, const LadderViewState &state, const TypeTables &types, const QString &cmd,
                    int rung, int elem, bool on)
{
    const ElemPosn &c = state.Posns.at(rung, elem);
    const int G = WidthInstr(cmd, kSepn, types);
    const double g = (G - 2 * kSepn) / 2.0;
    const double x = c.ElemX, y = c.ElemY, w = c.SlotWidth;
    const QColor colour = on ? colours::Power : colours::Blank;
    s.filledBox(x, y - 4, x + w / 2 - g, y - 1, colour);
    s.filledBox(x, y + 1, x + w / 2 - g, y + 4, colour);
    s.filledBox(x + 4 + w / 2 + g, y - 4, x + w + 3, y - 1, colour);
    s.filledBox(x + 4 + w / 2 + g, y + 1, x + w + 3, y + 4, colour);
}

void LadderRenderer::ShowElemState(platform::Surface &s, const QString &cmd, int rung, int elem, bool on) const
{
    paintElemState(s, m_state, m_types, cmd, rung, elem, on);
}

} // namespace varnholt::ladder
