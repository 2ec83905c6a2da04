/*
 * Repaints the numbers of one box in place on the ladder picture after its instruction ran.
 * RefreshBoxValues returns at once unless the scanned routine is the one on view and the element
 * has a recorded position. It then walks the slot keys of the current instruction, and each key
 * picks a text from Param or HoldPVal. An operand slot naming a tag stores the tag's present value
 * in HoldPVal, and the HoldPVal slot after it prints that value, so the slot order matters.
 */
#include "simulator/renderer/boxrefresh.h"

#include "platform/gfx/surface.h"
#include "platform/images/images.h"
#include "platform/text/numbertext.h"
#include "simulator/renderer/instrcatalog.h"
#include "simulator/renderer/ladderrenderer.h"
#include "simulator/renderer/sources.h"

namespace varnholt::ladder {

namespace {

constexpr int kSepn = LadderViewState::WidthSepn;
constexpr int kBalls = LadderViewState::BallsWidth;
constexpr int kLine = 13;

const QColor kValueColor{0, 0, 255};
const QColor kPaper{255, 255, 255};
const QColor kLit{0, 255, 0};

bool isNumeric(const QString &t)
{
    return platform::text::readPlainNumber(t).has_value();
}

// Only the prefix is tested, not the digits after it.
bool isRadix(const QString &t)
{
    return t.startsWith(QLatin1String("2#")) || t.startsWith(QLatin1String("8#")) || t.startsWith(QLatin1String("16#"));
}

bool showsForce(const QString &s)
{
    return s == QLatin1String("OFF") || s == QLatin1String("ON") || s == QLatin1String("Enabled") || isNumeric(s);
}

// The operand number of a slot key ("HoldPVal(3)" gives 3); 0 for none.
int slotNumber(const QString &key)
{
    const qsizetype open = key.indexOf(u'(');
    const qsizetype close = key.indexOf(u')', open);
    if (open < 0 || close < 0)
        return 0;
    // toInt gives 0 for text that is no number, so such a key counts as having no operand.
    return key.mid(open + 1, close - open - 1).toInt();
}

// An index outside the list gives the empty text, so callers need no range check of their own.
QString textOfSlot(const CurrentInstruction &ci, const QString &key, int n)
{
    const auto at = [n](const std::vector<QString> &v) { return n >= 0 && std::size_t(n) < v.size() ? v[std::size_t(n)] : QString(); };
    if (key.startsWith(QLatin1String("Param(")) || key == QLatin1String("SWPParam(2)"))
        return at(ci.Param);
    if (key.startsWith(QLatin1String("HoldPVal(")))
        return at(ci.HoldPVal);
    return {};
}

bool inScope(const BoxRefreshPlace &p)
{
    if (p.openRout != p.scanRout || p.openProg != p.scanProg)
        return false;
    if (!p.contextShown)
        return true;
    // The definition entry belongs to no instance, so there are no running values to show for it.
    if (p.contextText.contains(QLatin1String("<definition>")))
        return false;
    // Without a running instance the selector entry does not matter; otherwise the names must
    // match exactly, or another instance's values would appear.
    return !p.scanInstance || *p.scanInstance == shownInstance(p.contextText);
}

void paintBalls(platform::Surface &s, const BoxRefreshPlace &p, int c, int r)
{
    for (int k = 0; k < 3; ++k) {
        const auto &ball = p.balls[std::size_t(k)];
        // An output the instruction did not touch keeps the colour already on the picture.
        if (!ball)
            continue;
        const QColor colour = *ball ? kLit : kPaper;
        // The three outputs stand 25 pixels apart. Each gets four bars, left and right of its
        // label and above and below its centre line; columns c + 8 to c + 29 are left alone so the
        // label survives.
        const int rk = r + 25 * k;
        s.filledBox(c + 1, rk - 5, c + 7, rk - 1, colour);
        s.filledBox(c + 30, rk - 5, c + 40, rk - 1, colour);
        s.filledBox(c + 1, rk + 1, c + 7, rk + 5, colour);
        s.filledBox(c + 30, rk + 1, c + 40, rk + 5, colour);
    }
}

} // namespace

QString shownInstance(const QString &contextText)
{
    const qsizetype open = contextText.indexOf(u'(');
    if (open < 0)
        return {};
    QString name = contextText.left(open);
    // Entries read "A1 (MainProgram)": only the blank before "(" goes.
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

void RefreshBoxValues(platform::Surface &s, LadderViewState &state, const RenderValues &values,
                      const BoxRefreshPlace &place)
{
    // The holds test must come before the at call below, which takes the position for granted.
    if (!inScope(place) || !state.Posns.holds(place.scanRung, place.scanElem))
        return;
    CurrentInstruction &ci = state.Instr;
    const ElemPosn &pos = state.Posns.at(place.scanRung, place.scanElem);
    const QString &cmd = ci.CurCmd;
    const bool balls = HasBalls(cmd);
    // The element's width here is its hit width (the box and 13): the box
    // drawer's right edge is then where the values end, and a box with
    // status outputs has its status column right of ValueRight.
    const int boxLeft = pos.ElemX + kSepn;
    // With ElemX 100 and HitWidth 150 a plain box gives 261 and an Add-On Instruction call 243.
    // Printed text ends 7 or 8 pixels left of this.
    const int valueRight = balls ? pos.ElemX + pos.HitWidth - kBalls + 12
                           : (place.aoiCall || place.udtName) ? pos.ElemX + pos.HitWidth - 7
                                                              : pos.ElemX + pos.HitWidth + 11;
    const int offset = balls ? 8 : 7;
    s.setForeColor(kValueColor);
    s.setFontSize(8);
    s.setFontWeight(400);
    // The slot index sets the line: slot 1 starts at ElemY + 4, slot 2 at ElemY + 17. Empty slots
    // still take up their line.
    const auto lineY = [&pos](std::size_t i) { return pos.ElemY + kLine * int(i) - 9; };
    const auto rightAligned = [&](const QString &t, std::size_t i) {
        s.setCurrentX(valueRight - (int(s.TextWidth(t)) + offset));
        s.setCurrentY(lineY(i));
        s.print(t);
    };
    const auto captionWidth = [&](int n) {
        return n >= 0 && std::size_t(n) < ci.InstrCaptions.size() ? int(s.TextWidth(ci.InstrCaptions[std::size_t(n)])) : 0;
    };

    // Starting at 1 keeps the look at slot i - 1 further down in range.
    for (std::size_t i = 1; i < ci.ParamSlots.size(); ++i) {
        const QString &key = ci.ParamSlots[i];
        if (key.isEmpty())
            continue;
        const int n = slotNumber(key);
        // A key without a usable operand number ends the whole refresh, later slots included.
        if (n < 1 || std::size_t(n) >= ci.Param.size())
            return;
        if (ci.HoldPVal.size() <= std::size_t(n))
            ci.HoldPVal.resize(std::size_t(n) + 1, QStringLiteral("??"));
        const QString t = textOfSlot(ci, key, n);
        const bool operandLine = key.startsWith(u'P');
        const bool instanceOperand = place.aoiCall && n == 1;
        const bool orderMode = (cmd == QLatin1String("SWPB") || cmd == QLatin1String("SWP")) && n == 2;
        // Only real tag operands are looked up. Literals, an unentered "?", the instance operand
        // of an Add-On Instruction call and the order mode of a swap have no tag value to fetch.
        if (operandLine && !t.isEmpty() && t != u"?" && !isRadix(t) && !isNumeric(t) && !instanceOperand && !orderMode)
            ci.HoldPVal[std::size_t(n)] = values.LookUpVal(ci.Param[std::size_t(n)]);
        const bool valueLine = std::size_t(n) < ci.ShowParVal.size() && ci.ShowParVal[std::size_t(n)];
        if (operandLine && t == u"?" && valueLine) {
            ci.HoldPVal[std::size_t(n)] = QStringLiteral("??");
            s.filledBox(boxLeft + captionWidth(n) + 8, lineY(i), valueRight - 8, lineY(i) + 12, kPaper);
            rightAligned(t, i);
        }
        // Tag names stop here and stay as drawn; only number texts are erased and printed again.
        if (!isRadix(t) && !isNumeric(t))
            continue;
        if (cmd == QLatin1String("PID") && (key == u"Param(4)" || key == u"Param(5)"))
            continue;
        if (key.startsWith(u'H')) {
            s.filledBox(boxLeft + 8, lineY(i), valueRight - 8, lineY(i) + 12, kPaper);
            // A literal operand already shows its number on its own line, so its value line is
            // only cleared.
            if (!isNumeric(ci.Param[std::size_t(n)]))
                rightAligned(t, i);
        } else {
            // The erased area begins after the caption, which therefore stays on the picture.
            s.filledBox(boxLeft + captionWidth(n) + 14, lineY(i), valueRight - 8, lineY(i) + 12, kPaper);
            rightAligned(t, i);
        }
        if (values.ForcesEnabled()) {
            const QString &above = ci.ParamSlots[i - 1];
            if (showsForce(values.LookUpForce(textOfSlot(ci, above, slotNumber(above)))))
                s.paintPicture(platform::images::forceMark(), QRectF(boxLeft + 2, pos.ElemY + kLine * int(i) - 20, 6, 12),
                               QRect(0, 0, 6, 12));
        }
        paintBalls(s, place, valueRight, pos.ElemY);
    }
}

} // namespace varnholt::ladder
