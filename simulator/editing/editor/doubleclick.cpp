/*
 * Works out from the marks and selection of the earlier click what a double click opens and where,
 * without opening anything itself. DblClick tries the rung comment, the operand name, the symbol,
 * the box title and the box line in that order, and an early return leaves opens at Nothing. The
 * geometry has to agree with the drawn box, whose lines are 13 pixels apart. PreparePIDSetup is
 * separate and does change state: it fills a control block of the simulator.
 */
#include "simulator/editing/editor/doubleclick.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valueaccess.h"

#include <algorithm>
#include <cmath>

namespace varnholt::editor {

namespace {

constexpr int WidthSepn = LadderViewState::WidthSepn;
constexpr int BallsWidth = LadderViewState::BallsWidth;
// What a text box takes beside its text: its frame and inner margins on both
// sides and the caret.
constexpr int kEntryFrameRoom = 9;

int px(double v)
{
    // Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

bool oneOf(const QString &cmd, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&cmd](const char *n) { return cmd == QLatin1String(n); });
}

// In the instance view of an Add-On Instruction only value lines of these
// boxes can be edited.
std::optional<bool> instanceViewLineRule(const QString &cmd, int line)
{
    if (oneOf(cmd, {"TON", "TOF", "RTO", "CTU", "CTD"}))
        return line == 2 || line == 3;
    if (oneOf(cmd, {"SQI", "SQC", "SQO", "AVE", "STD"}))
        return line == 5 || line == 6;
    if (oneOf(cmd, {"BSL", "BSR"}))
        return line == 4;
    if (oneOf(cmd, {"SQL", "FFL", "FFU", "LFL", "LFU", "SRT"}))
        return line == 4 || line == 5;
    // No fixed rule for this box; DblClick then decides by the operand itself.
    return std::nullopt;
}

QString at(const std::vector<QString> &v, int n)
{
    return n >= 0 && n < int(v.size()) ? v[std::size_t(n)] : QString();
}

std::int16_t word16(const QString &text)
{
    // The limit comes before the cast, because converting a double outside the 16-bit range is
    // undefined. 40000 becomes 32767, and 2.5 rounds to 2.
    const double v = std::clamp(platform::text::Val(text), -32768.0, 32767.0);
    return std::int16_t(platform::text::roundHalfEven(v));
}

} // namespace

bool browseButtonRule(const QString &cmd, int n, const QString &slotKey)
{
    const bool P = slotKey.startsWith(u'P');
    const bool PS = P || slotKey.startsWith(u'S');
    switch (n) {
    case 1:
        return cmd != u"JSR" && P;
    case 2:
        return !oneOf(cmd, {"TON", "TOF", "RTO", "CTU", "CTD", "AVE", "STD", "SRT"}) && P;
    case 3:
        return !oneOf(canonicalMnemonic(cmd), {"TON", "TOF", "RTO", "CTU", "CTD", "CPT", "SIZE"}) && PS;
    case 4:
        return !oneOf(cmd, {"BSL", "BSR", "FFU", "FFL", "LFU", "LFL", "SQL", "SRT"}) && PS;
    case 5:
        return !oneOf(cmd, {"FFU", "FFL", "LFU", "LFL", "SQI", "SQC", "SQO", "SQL", "SRT"}) && PS;
    case 6:
        return !oneOf(cmd, {"SQI", "SQC", "SQO", "AVE", "STD"}) && PS;
    default:
        return n >= 7 && P;
    }
}

PIDBlockChoice pidBlockNumber(const QString &text, int blocks)
{
    const QString cannot = QStringLiteral("The PID Setup window cannot open: ");
    bool whole = false;
    const int n = text.trimmed().toInt(&whole);
    // Empty text and "1.5" fail here as well as words.
    if (!whole)
        return {std::nullopt, cannot + QStringLiteral("the PID number '%1' on the Setup Screen line is not a whole "
                                                      "number.")
                                           .arg(text)};
    if (n < 0)
        return {std::nullopt, cannot + QStringLiteral("the PID number %1 on the Setup Screen line is below 0.").arg(n)};
    if (blocks < 1)
        return {std::nullopt, cannot + QStringLiteral("the project holds no PID control block.")};
    // With 5 blocks, number 9 gives block 4. The test for an empty table has to come first, or the
    // limit would be -1.
    return {std::min(n, blocks - 1), {}};
}

void FillPIDBlockForSetup(PIDControlBlock &block, const QString &blockTag, const QString &pv, const QString &cv,
                          const ValueText &lookUp)
{
    QString base = blockTag;
    int index = 0;
    // "PID[3]" splits into base "PID" and index 3, so words 0 to 22 are read from PID[3] to
    // PID[25]. A tag without a subscript starts at element 0.
    if (const int open = blockTag.indexOf(u'['); open >= 0) {
        base = blockTag.left(open);
        index = blockTag.mid(open + 1, blockTag.indexOf(u']') - open - 1).toInt();
    }
    const auto element = [&base](int i) { return base + u'[' + QString::number(i) + u']'; };
    for (int i = 0; i <= 22; ++i)
        block[std::size_t(i)] = word16(lookUp(element(i + index)));
    block[23] = word16(lookUp(element(index)));
    block[24] = word16(lookUp(pv));
    block[25] = word16(lookUp(cv));
}

PIDBlockChoice PreparePIDSetup(Simulator &sim, const CurrentInstruction &ci)
{
    // A missing Param 5 reads as empty text and is refused, so the function returns before any
    // block is written.
    const PIDBlockChoice choice = pidBlockNumber(at(ci.Param, 5), int(sim.PIDControlBlocks.size()));
    if (!choice.block)
        return choice;
    FillPIDBlockForSetup(sim.PIDControlBlocks[std::size_t(*choice.block)], at(ci.Param, 1), at(ci.Param, 2),
                         at(ci.Param, 3), [&sim](const QString &tag) { return LookUpVal(sim, tag); });
    return choice;
}

DblClickResult DblClick(const DblClickContext &ctx, const DblClickQueries &q)
{
    DblClickResult r;
    r.ParamSel = ctx.ParamSel;
    if (ctx.InstrSel == -1 || ctx.RungSel == -1 || !ctx.marks || !ctx.ci)
        return r;
    const LadderMarks &mk = *ctx.marks;
    const CurrentInstruction &ci = *ctx.ci;
    // The rung as a whole, outlined after a click on its number area or its
    // comment: whatever the comment's text, the comment editor opens.
    if (ctx.InstrSel == 0 && (mk.HiRungNo || mk.HiComment)) {
        r.opens = DblClickOpens::RungComment;
        return r;
    }
    const QString cmd = elementMnemonic(ctx.element);
    if (cmd.isEmpty() || hasTrait(cmd, MnemonicTrait::BranchMark))
        return r;

    int n = 0, k = 0;
    QString slot;
    const int boxLeft = mk.HiElemX + WidthSepn;
    // The status output column is not part of the clickable box, so its width comes off the right
    // edge.
    const int boxRight = ladder::HasBalls(cmd) ? boxLeft + mk.HiWidth - WidthSepn - BallsWidth + 12
                                               : boxLeft + mk.HiWidth - WidthSepn + 11;
    const bool insideBox = ctx.ClickX >= boxLeft && ctx.ClickX <= boxRight;
    if (mk.BoxClicked) {
        if (ctx.ParamSel < 0)
            return r;
        if (ctx.ParamSel >= 1 && insideBox) {
            const int m = px(ctx.ClickY - mk.HiElemY - 4);
            n = m / 13 + 1;
            // Entry 0 of ParamSlots is no operand line, so the last valid line is size - 1. A
            // click below it clears the selection.
            if (n > int(ci.ParamSlots.size()) - 1) {
                r.ParamSel = -1;
                return r;
            }
            slot = ci.ParamSlots[std::size_t(n)];
            if (slot.isEmpty())
                return r;
            // n counts lines of the box, k is the number within the slot key and picks the operand
            // and its caption. The two differ once value lines stand between operands.
            k = slotNumberOf(slot);
        }
    }

    if (ctx.instanceView && mk.BoxClicked) {
        // Boxes with a fixed rule are decided by the selected line alone. In the others, an
        // operand that belongs to the instance or the open instruction is refused unless
        // LookUpHasLine accepts it.
        if (const auto rule = instanceViewLineRule(cmd, ctx.ParamSel)) {
            if (!*rule)
                return r;
        } else {
            const QString operand = at(ci.Param, k);
            if ((q.TagExists(ctx.instance + u'.' + operand) || q.IsAOIOperand(ctx.openAOI, QString(), operand))
                && !q.LookUpHasLine(cmd, k))
                return r;
        }
    }

    const int comma = ctx.element.indexOf(u',');
    // "XIC,Run" gives "Run"; a text without a comma is taken whole.
    const QString operandText = comma < 0 ? ctx.element : ctx.element.mid(comma + 1);
    EntryBoxPlacement &e = r.entry;

    if (mk.HiUpper) {
        // With HiLeft 100 and HiWidth 60 the box runs from 98 to 162, which is where the browse
        // button starts.
        e.box = QRect(mk.HiLeft - 2, mk.HiTop - 2, mk.HiWidth + 4, 25);
        e.browse = QPoint(mk.HiLeft + mk.HiWidth + 2, mk.HiTop - 1);
        e.browseRule = true;
        e.text = operandText;
        e.line = EntryLine::OperandName;
        r.opens = DblClickOpens::EntryBox;
        return r;
    }
    if (mk.HiLower) {
        // Centred on the element: HiLeft 100 and HiWidth 50 put the box from 110 to 140 and the
        // button at 140. Dividing by 2.0 keeps the half pixel until px rounds.
        e.box = QRect(px(mk.HiLeft + mk.HiWidth / 2.0 - 15), mk.HiElemY - 8, 30, 25);
        e.browse = QPoint(px(mk.HiLeft + mk.HiWidth / 2.0 + 15), mk.HiElemY - 7);
        e.browseRule = true;
        e.text = cmd;
        e.line = EntryLine::Symbol;
        r.opens = DblClickOpens::EntryBox;
        return r;
    }
    if (!mk.BoxClicked || ctx.ParamSel < 0)
        return r;

    e.line = EntryLine::BoxLine;
    if (ctx.ParamSel == 0) {
        const int w = q.titleWidth(cmd);
        // HitLeft 100, HitWidth 120 and a title 30 wide give left = 160 - 15 - 2 = 143. A box with
        // status outputs has its title further left, as it is centred without their column.
        double left = ctx.hit.HitLeft + ctx.hit.HitWidth / 2.0 - w / 2.0 - 2;
        if (ladder::HasBalls(cmd))
            left -= BallsWidth / 2.0;
        // At least 30 wide, and as wide as the mnemonic with the text box's
        // frame and margins, so a long one (SWPB) shows whole.
        const int width = std::max(30, w + kEntryFrameRoom);
        e.box = QRect(px(left), ctx.hit.HitTop - 4, width, 25);
        e.browse = QPoint(e.box.left() + width, e.box.top());
        e.browseRule = true;
        e.text = cmd;
        e.EntrySlot = QStringLiteral("Param(0)");
        e.ParamSel = 0;
        r.opens = DblClickOpens::EntryBox;
        return r;
    }

    if (!insideBox || n == 0)
        return r;
    const QString shown = ladder::ReturnParam(ci, slot);
    int w = 10;
    // A slot key starting with H is a value line: it has no caption to clear and opens nothing
    // when empty. An empty operand line still opens, so that a name can be typed.
    if (!slot.startsWith(u'H'))
        w = 10 + q.captionWidth(at(ci.InstrCaptions, k));
    else if (shown.isEmpty())
        return r;
    e.SWPBEdit = slot.startsWith(u'S');
    e.text = shown;
    const int left = boxLeft + w + 5;
    e.box = QRect(left, mk.HiElemY + 2 + 13 * (n - 1), boxRight - left, 20);
    e.browse = QPoint(boxRight, e.box.top());
    e.browseRule = !ctx.SettingNewTag && browseButtonRule(cmd, n, slot);
    e.EntrySlot = slot;
    e.ParamSel = n;

    // CPT and PID are tested before SettingNewTag, so their windows open even while a tag is being
    // made. An ordinary line then returns with its placement filled in but opens at Nothing.
    if (n == 3 && cmd == u"CPT") {
        r.expression = shown;
        r.opens = DblClickOpens::ExpressionEditor;
        return r;
    }
    if (n == 5 && cmd == u"PID") {
        r.opens = DblClickOpens::PIDSetup;
        return r;
    }
    if (ctx.SettingNewTag)
        return r;
    r.opens = DblClickOpens::EntryBox;
    return r;
}

} // namespace varnholt::editor
