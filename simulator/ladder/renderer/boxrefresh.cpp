/*
 * Refreshes the values inside one ladder box in two stages: planBoxRefresh turns operand slots and
 * live values into a list of drawing calls, and paintBox carries that list out on a surface. The
 * plan walks the slots in order and shares ci.HoldPVal between them: an operand line stores its
 * looked-up value there, and a later value line for the same operand reads it back. Planning
 * touches no surface, so a position that depends on text width travels as a caption inside the
 * call and is resolved while painting. A box that is not on view yields no plan, and nothing is
 * painted.
 */
#include "simulator/ladder/renderer/boxrefresh.h"

#include "platform/gfx/surface.h"
#include "platform/images/images.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/ladder/renderer/sources.h"

#include <algorithm>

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
    // Text between the brackets that is not a number also gives 0, because toInt returns 0 on
    // failure.
    return key.mid(open + 1, close - open - 1).toInt();
}

QString textOfSlot(const CurrentInstruction &ci, const QString &key, int n)
{
    // An operand number outside the list gives empty text, so the force check can ask about the
    // slot above without testing its number first.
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
    if (p.contextText.contains(QLatin1String("<definition>")))
        return false;
    // An unset scanInstance passes; a set one must equal the name cut from the entry, so "A1
    // (MainProgram)" accepts a scan of "A1" and rejects one of "A2".
    return !p.scanInstance || *p.scanInstance == shownInstance(p.contextText);
}

void planBalls(BoxPaint &paint, const BoxRefreshPlace &p, int c, int r)
{
    // The outputs sit 25 pixels apart, so the third is centred on r + 50. Each is recoloured as
    // four small fills around its centre row, which itself stays as drawn. An output without a
    // value is skipped and keeps its present colour.
    for (int k = 0; k < 3; ++k) {
        const auto &ball = p.balls[std::size_t(k)];
        if (!ball)
            continue;
        const QColor colour = *ball ? kLit : kPaper;
        const int rk = r + 25 * k;
        paint.calls.push_back(BoxPaint::Fill{c + 1, {}, rk - 5, c + 7, rk - 1, colour});
        paint.calls.push_back(BoxPaint::Fill{c + 30, {}, rk - 5, c + 40, rk - 1, colour});
        paint.calls.push_back(BoxPaint::Fill{c + 1, {}, rk + 1, c + 7, rk + 5, colour});
        paint.calls.push_back(BoxPaint::Fill{c + 30, {}, rk + 1, c + 40, rk + 5, colour});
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

std::optional<BoxPaint> planBoxRefresh(CurrentInstruction &ci, const ElemPosns &posns, const RenderValues &values,
                                       const BoxRefreshPlace &place)
{
    // The holds test has to come before posns.at below. Leaving here also keeps ci.HoldPVal
    // unchanged.
    if (!inScope(place) || !posns.holds(place.scanRung, place.scanElem))
        return std::nullopt;
    BoxPaint paint;
    const ElemPosn &pos = posns.at(place.scanRung, place.scanElem);
    const QString &cmd = ci.CurCmd;
    const bool balls = HasBalls(cmd);
    // The element's width here is its hit width (the box and 13): the box
    // drawer's right edge is then where the values end, and a box with
    // status outputs has its status column right of ValueRight.
    const int boxLeft = pos.ElemX + kSepn;
    // With ElemX 100 and HitWidth 120, a plain box gives 231, and an instruction call or
    // user-defined type gives 213. Values then end 7 pixels further left (8 with status outputs),
    // and the clearing stops at valueRight - 8.
    const int valueRight = balls ? pos.ElemX + pos.HitWidth - kBalls + 12
                           : (place.aoiCall || place.udtName) ? pos.ElemX + pos.HitWidth - 7
                                                              : pos.ElemX + pos.HitWidth + 11;
    const int offset = balls ? 8 : 7;
    const auto lineY = [&pos](std::size_t i) { return pos.ElemY + kLine * int(i) - 9; };
    // Each value keeps to the place its line clears for it.
    const auto rightAligned = [&](const QString &t, std::size_t i, int left, const QString &after = {}) {
        paint.calls.push_back(BoxPaint::Text{valueRight - offset, lineY(i), t, left, after});
    };
    // A value place starts right of its caption, or at left.
    const auto clear = [&](int left, std::size_t i, const QString &after = {}) {
        paint.calls.push_back(BoxPaint::Fill{left, after, lineY(i), valueRight - 8, lineY(i) + 12, kPaper});
    };
    const auto caption = [&](int n) {
        return n >= 0 && std::size_t(n) < ci.InstrCaptions.size() ? ci.InstrCaptions[std::size_t(n)] : QString();
    };

    // Slot 0 is not refreshed itself, which also keeps the look at slot i - 1 further down in
    // range.
    for (std::size_t i = 1; i < ci.ParamSlots.size(); ++i) {
        const QString &key = ci.ParamSlots[i];
        if (key.isEmpty())
            continue;
        const int n = slotNumber(key);
        // A slot without a usable operand number ends the walk, but the calls planned so far are
        // still returned and painted.
        if (n < 1 || std::size_t(n) >= ci.Param.size())
            return paint;
        if (ci.HoldPVal.size() <= std::size_t(n))
            ci.HoldPVal.resize(std::size_t(n) + 1, QStringLiteral("??"));
        QString t = textOfSlot(ci, key, n);
        const bool operandLine = key.startsWith(u'P');
        // The n < 32 test keeps the shift within the 32-bit mask; operands beyond it count as
        // readable.
        const bool unread = n < 32 && ((place.unread >> n) & 1u);
        const bool instanceOperand = place.aoiCall && n == 1;
        // A parameter line of an instruction call that holds a number holds
        // the instance's value of that parameter: the call's logic changes
        // it while the scan runs, so the line shows the value as it is now,
        // as LookUpVal gives it (decimal text, as every value the refresh
        // shows; the member's style comes back with the drawing after the run).
        if (place.aoiCall && operandLine && n >= 2 && (isNumeric(t) || isRadix(t)) && ci.Param.size() > 1
            && !ci.Param[1].isEmpty() && ci.Param[1] != u"?" && !caption(n).isEmpty()) {
            // With "A1" as operand 1 and a caption "Speed", this looks up "A1.Speed". If the
            // answer is not a plain number, the number held in the operand stays on the line.
            const QString live = values.LookUpVal(ci.Param[1] + u'.' + caption(n));
            if (isNumeric(live))
                t = live;
        }
        const bool orderMode = (cmd == QLatin1String("SWPB") || cmd == QLatin1String("SWP")) && n == 2;
        // Only names are looked up: constants, "?", the call's instance operand and the order mode
        // of SWPB and SWP are not tags with a value to fetch. The result shows when the walk
        // reaches this operand's HoldPVal slot, so that slot must come after this one.
        if (operandLine && !t.isEmpty() && t != u"?" && !isRadix(t) && !isNumeric(t) && !instanceOperand && !orderMode)
            ci.HoldPVal[std::size_t(n)] = unread ? QStringLiteral("??") : values.LookUpVal(ci.Param[std::size_t(n)]);
        // This branch ends the slot's work, so an unreadable value line gets no force mark.
        if (unread && key.startsWith(u'H')) {
            clear(boxLeft + 8, i);
            rightAligned(QStringLiteral("??"), i, boxLeft + 8);
            continue;
        }
        const bool valueLine = std::size_t(n) < ci.ShowParVal.size() && ci.ShowParVal[std::size_t(n)];
        if (operandLine && t == u"?" && valueLine) {
            ci.HoldPVal[std::size_t(n)] = QStringLiteral("??");
            clear(boxLeft + 8, i, caption(n));
            rightAligned(t, i, boxLeft + 8, caption(n));
        }
        // A line holding a tag name stops here and keeps its drawn text; from here on t is a
        // number to paint.
        if (!isRadix(t) && !isNumeric(t))
            continue;
        if (cmd == QLatin1String("PID") && (key == u"Param(4)" || key == u"Param(5)"))
            continue;
        if (key.startsWith(u'H')) {
            clear(boxLeft + 8, i);
            // When the operand is itself a number, its value line is cleared and left blank, since
            // the operand line already shows that number.
            if (!isNumeric(ci.Param[std::size_t(n)]))
                rightAligned(t, i, boxLeft + 8);
        } else {
            clear(boxLeft + 14, i, caption(n));
            rightAligned(t, i, boxLeft + 14, caption(n));
        }
        if (values.ForcesEnabled()) {
            // The force is looked up by the text of the slot above, which for a value line is
            // where the operand's name stands. The mark's top is 11 pixels above this line's, so
            // it sits beside that upper line.
            const QString &above = ci.ParamSlots[i - 1];
            if (showsForce(values.LookUpForce(textOfSlot(ci, above, slotNumber(above)))))
                paint.calls.push_back(BoxPaint::ForceMark{boxLeft + 2, pos.ElemY + kLine * int(i) - 20});
        }
        planBalls(paint, place, valueRight, pos.ElemY);
    }
    return paint;
}

void paintBox(platform::Surface &s, const BoxPaint &paint)
{
    // The font must be set before the loop, because the TextWidth calls in it measure with the
    // current font.
    s.setForeColor(kValueColor);
    s.setFontSize(8);
    s.setFontWeight(400);
    for (const auto &call : paint.calls) {
        if (const auto *fill = std::get_if<BoxPaint::Fill>(&call)) {
            const int x1 = fill->left + (fill->after.isEmpty() ? 0 : int(s.TextWidth(fill->after)));
            s.filledBox(x1, fill->y1, fill->x2, fill->y2, fill->colour);
        } else if (const auto *text = std::get_if<BoxPaint::Text>(&call)) {
            const int left = text->left + (text->after.isEmpty() ? 0 : int(s.TextWidth(text->after)));
            const QString &shown = text->text;
            // With right 224, a text 80 wide would start at 144; if the caption ends at 154, the
            // clip keeps 154 to 224, so the value loses its leading part and not its end. A left
            // of 0 turns the test off.
            const bool cut = text->left > 0 && text->right - int(s.TextWidth(shown)) < left;
            if (cut)
                s.setClip(QRect(left, text->y, std::max(0, text->right - left), kLine));
            s.setCurrentX(text->right - int(s.TextWidth(shown)));
            s.setCurrentY(text->y);
            s.print(shown);
            // The empty rectangle lifts the clip, so that later calls are not cut to this value's
            // place.
            if (cut)
                s.setClip(QRect());
        } else if (const auto *mark = std::get_if<BoxPaint::ForceMark>(&call)) {
            s.paintPicture(platform::images::forceMark(), QRectF(mark->x, mark->y, 6, 12), QRect(0, 0, 6, 12));
        }
    }
}

void RefreshBoxValues(platform::Surface &s, LadderViewState &state, const RenderValues &values,
                      const BoxRefreshPlace &place)
{
    if (const auto paint = planBoxRefresh(state.Instr, state.Posns, values, place))
        paintBox(s, *paint);
}

} // namespace varnholt::ladder
