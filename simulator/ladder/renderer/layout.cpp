// Measuring, rung layout and the position tables.

#include "simulator/state/simulator.h"
#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include "platform/clock/busyanswer.h"
#include "platform/gfx/surface.h"

#include <algorithm>
#include <cmath>

namespace varnholt::ladder {

namespace {

// Horizontal unit of the layout, 25 pixels: stubs, the margins round an instruction and the
// minimum length of an empty branch leg are multiples of it.
constexpr int kSepn = LadderViewState::WidthSepn;
// Both passes start their Y here. If they started differently, the picture height found by the
// measuring would not fit the rows the layout places.
constexpr int kFirstRungY = 35;
constexpr int kFirstSlotX = 53;

// Matches a branch end of whatever nesting level, "BND,1" as well as "BND,2", because the level
// follows the mnemonic in the cell text.
bool startsWithBND(const QString &text)
{
    return text.startsWith(QLatin1String("BND"));
}

// Gives slot i, lengthening the vector with value-initialised entries if needed. It lets the
// per-depth tables be indexed by nesting depth without a fixed limit. i must not be negative, and
// the reference is lost when the same vector grows again.
template <typename T>
T &grow(std::vector<T> &v, int i)
{
    if (int(v.size()) <= i)
        v.resize(std::size_t(i) + 1);
    return v[std::size_t(i)];
}

} // namespace

// Running state of one pass over the rungs. One object serves all rungs of a pass: walkRung resets
// the depth and the two heights at each rung, while the per-depth tables are refreshed by the BST
// elements.
struct LadderRenderer::RowState {
    struct Branch {
        int bst = 0;
        int startX = 0;
        int startY = 0;
        // Right end of the longest leg closed so far. The BND takes the larger of this and the end
        // of the last leg, so the branch closes to the right of every leg.
        int maxLegEnd = 0;
    };
    int depth = 0;
    std::vector<Branch> open{Branch{}}; // by depth, from 1
    // The row below the latest leg at that depth. Entry 0 is a filler, so that a depth serves
    // directly as index.
    std::vector<int> nextRow{0};        // by depth
    int legHeight = 10;
    int rungHeight = 0;
    // Needed beside nextRow, which is cleared when another outermost branch starts in the same
    // rung: the bottom of the earlier branch survives only here.
    int lowest = 0; // lowest branch bottom of the whole pass

    // Lowest next row among branches nested deeper than d, or 0 if there are none. A new leg at
    // depth d has to start below them.
    int deeperMax(int d) const
    {
        int m = 0;
        for (int i = d + 1; i < int(nextRow.size()); ++i)
            m = std::max(m, nextRow[std::size_t(i)]);
        return m;
    }
};

// For each symbol the tests run from the whole tag to the part before "[", before the last dot and
// before the first dot; the rest of the tag is appended to the base. With the pair ("Tank",
// "Vat"), the tag "Tank[3].Level" gives "Vat[3].Level".
std::optional<QString> aliasTextOf(const std::vector<std::pair<QString, QString>> &symbols, const QString &tag)
{
    const int bracket = tag.indexOf(QLatin1Char('['));
    const int firstDot = tag.indexOf(QLatin1Char('.'));
    const int lastDot = tag.lastIndexOf(QLatin1Char('.'));
    for (const auto &[name, base] : symbols) {
        QString text;
        if (name == tag)
            text = base;
        else if (bracket >= 0 && name == tag.left(bracket))
            text = base + tag.mid(bracket);
        else if (lastDot >= 0 && name == tag.left(lastDot))
            text = base + tag.mid(lastDot);
        else if (firstDot >= 0 && name == tag.left(firstDot))
            text = base + tag.mid(firstDot);
        else
            continue;
        // The first matching name decides: an empty base ends the search with no alias line, even
        // if a later entry would match too.
        if (base.isEmpty())
            return std::nullopt;
        const int c = text.indexOf(kControllerMark);
        return c >= 0 ? text.left(c) : text;
    }
    return std::nullopt;
}

LadderRenderer::LadderRenderer(LadderViewState &state, const RoutineSource &routine, const RenderValues &values,
                               const TypeTables &types)
    : LadderRenderer(state, state.Instr, routine, values, types)
{
}

// m_remembered must be declared before m_values in the class, because members are initialised in
// declaration order and m_values is bound to it here.
LadderRenderer::LadderRenderer(LadderViewState &state, CurrentInstruction &work, const RoutineSource &routine,
                               const RenderValues &values, const TypeTables &types)
    : m_state(state)
    , m_ci(work)
    , m_routine(routine)
    , m_remembered(values)
    , m_values(m_remembered)
    , m_types(types)
{
}

// The cache is keyed by the text alone, so only widths in the default FontSpec may enter it. Text
// in another font is measured afresh each time.
int LadderRenderer::textWidth(platform::Surface &s, const QString &text)
{
    if (text.isEmpty())
        return 0;
    static const platform::FontSpec ladderFont;
    if (!(s.font() == ladderFont))
        return int(std::lround(s.TextWidth(text)));
    const auto it = m_widths.constFind(text);
    if (it != m_widths.cend())
        return it.value();
    const int width = int(std::lround(s.TextWidth(text)));
    m_widths.insert(text, width);
    return width;
}

// Fills m_ci, which SizeInstr and measureCore read, so it must run for an element before that
// element is measured. Values come through m_remembered, not straight from the source.
void LadderRenderer::SplitInstr(int rung, int elem)
{
    ladder::SplitInstr(m_ci, m_routine, rung, elem, m_values, m_types, SplitKind::Display);
}

// Works out the widths of the element in m_ci, apart from its alias and its total span. It leaves
// the surface at font size 8, weight 400, and the text colour.
void LadderRenderer::measureCore(platform::Surface &s)
{
    auto &ci = m_ci;
    ci.BoxTextWidth = 0;
    ci.Par1Width = 0;
    ci.InstrSpan = 0;
    ci.InstrWidth = WidthInstr(ci.CurCmd, kSepn, m_types);
    InstrBoxHeight(ci);
    ci.AliasWidth = 0;
    s.setForeColor(colours::Text);
    s.setFontSize(8);
    s.setFontWeight(400);
    ci.Par1Width = textWidth(s, ci.CurTag) + 8;
    if (ci.ParCount > 0) {
        // Operands are numbered from 1, so each list needs ParCount + 1 entries. The lists are
        // only lengthened, hence entries beyond ParCount may remain from an earlier element and
        // must not be read.
        const auto n = std::size_t(ci.ParCount) + 1;
        if (ci.Param.size() < n)
            ci.Param.resize(n, QStringLiteral("?"));
        if (ci.HoldPVal.size() < n)
            ci.HoldPVal.resize(n, QStringLiteral("??"));
        if (ci.ParWidths.size() < n)
            ci.ParWidths.resize(n, 0);
        if (ci.ValWidths.size() < n)
            ci.ValWidths.resize(n, 0);
        if (ci.InstrCaptions.size() < n)
            ci.InstrCaptions.resize(n);
        for (int i = 1; i <= ci.ParCount; ++i) {
            ci.ParWidths[std::size_t(i)] = textWidth(s, ci.Param[std::size_t(i)]) + 8;
            // Operand and caption share a line, each with 8 pixels of padding. An operand 40 wide
            // with a caption 30 wide gives 48 + 30 + 8 = 86.
            const int line = ci.ParWidths[std::size_t(i)] + textWidth(s, ci.InstrCaptions[std::size_t(i)]) + 8;
            ci.BoxTextWidth = std::max(ci.BoxTextWidth, line);
        }
        for (int i = 1; i <= ci.ParCount; ++i) {
            ci.ValWidths[std::size_t(i)] = textWidth(s, ci.HoldPVal[std::size_t(i)]) + 8;
            // All value widths are stored, but a value widens the box only if this instruction
            // shows it.
            if (ValueVisible(ci.CurCmd, i))
                ci.BoxTextWidth = std::max(ci.BoxTextWidth, ci.ValWidths[std::size_t(i)]);
        }
        // Only box instructions stretch to their text. A widest line of 86 needs 110 pixels; a
        // catalogue width already at least that large is kept.
        if (IsItBox(ci.CurCmd) && ci.BoxTextWidth + 24 > ci.InstrWidth)
            ci.InstrWidth = ci.BoxTextWidth + 24;
        AddBallsWidth(ci);
    } else {
        // Without operands the tag width measured above is dropped and just the padding remains,
        // so CurTag cannot widen the element.
        ci.Par1Width = 8;
    }
}

// Expects the element already split into m_ci. The widest of operand, alias and glyph decides the
// span, plus 25 pixels on either side: with widths 58, 0 and 40 the span is 58 + 50 = 108.
void LadderRenderer::SizeInstr(platform::Surface &s)
{
    measureCore(s);
    auto &ci = m_ci;
    if (IsItOneOperand(ci.CurCmd))
        if (const auto alias = aliasTextOf(m_values.Symbols(), ci.CurTag)) {
            s.setForeColor(colours::Caption);
            ci.AliasWidth = textWidth(s, *alias) + 12;
        }
    ci.InstrSpan = std::max({ci.Par1Width, ci.AliasWidth, ci.InstrWidth}) + 2 * kSepn;
}

// prev is the mnemonic of element e - 1. A BST right after the BND of the input section gets no
// stub if it opens the output section, since that section is placed from the right rail instead.
int LadderRenderer::branchStubs(int e, const QString &prev, const RungPlan &plan)
{
    int stubs = e == 1 ? 1 : 0;
    if (prev == QLatin1String("BST"))
        ++stubs;
    if (prev == QLatin1String("BND") && plan.output[std::size_t(e - 1)] == plan.output[std::size_t(e)])
        ++stubs;
    return stubs;
}

// Works in two walks: the first finds where the output section starts, the second adds up the
// widths of both sections. It overwrites DrawRung, DrawElem and m_ci on the way.
LadderRenderer::RungPlan LadderRenderer::planRung(platform::Surface &s, int rung)
{
    RungPlan plan;
    const int bound = m_routine.maxElemNo();
    plan.output.assign(std::size_t(bound) + 2, 0);
    plan.heights.assign(std::size_t(bound) + 2, 0);
    int last = 0;
    int outputStart = -1;
    int openOuter = -1;
    for (int e = 1; e <= bound; ++e) {
        const QString &text = m_routine.cell(rung, e);
        if (text.isEmpty())
            break;
        last = e;
        if (outputStart >= 0)
            continue;
        // Remembers the outermost branch that is open, since an output inside it makes the whole
        // branch output. For XIC / BST,1 / OTE / NXB,1 / OTE / BND,1 the output section starts at
        // element 2, not at 3.
        if (text == QLatin1String("BST,1"))
            openOuter = e;
        else if (text == QLatin1String("BND,1"))
            openOuter = -1;
        const QString cmd = elementMnemonic(text);
        if (!hasTrait(cmd, MnemonicTrait::BranchMark) && !IsInputMnemonic(cmd))
            outputStart = openOuter >= 0 ? openOuter : e;
    }
    // Everything from the first output onwards counts as output, even an input instruction that
    // follows it.
    if (outputStart >= 0)
        for (int e = outputStart; e <= last; ++e)
            plan.output[std::size_t(e)] = 1;

    // At depth 0 spans go straight into the section widths. Inside a branch x runs along the
    // current leg, and the width is added only when the outermost branch closes.
    int d = 0;
    int x = 0;
    std::vector<int> start{0}, maxEnd{0};
    for (int e = 1; e <= last; ++e) {
        DrawRung = rung;
        DrawElem = e;
        SplitInstr(rung, e);
        const QString &cmd = m_ci.CurCmd;
        const QString prev = PrevElemCmd(m_routine, rung, e);
        const bool out = plan.output[std::size_t(e)] != 0;
        if (cmd == QLatin1String("BST")) {
            ++d;
            x += kSepn * branchStubs(e, prev, plan);
            grow(start, d) = x;
            // A depth can be used several times in a rung, so the leg maximum of the previous
            // branch there has to be cleared.
            grow(maxEnd, d) = 0;
        } else if (cmd == QLatin1String("NXB")) {
            // An NXB or BND without an open branch is skipped; depth 0 has no branch to close or
            // continue.
            if (d < 1)
                continue;
            int end = x;
            // A leg without instructions still gets a length of 75 pixels. The same extra is added
            // at the BND when the last leg is empty, and walkRung repeats both.
            if (prev == QLatin1String("BST"))
                end += 3 * kSepn;
            if (prev == QLatin1String("BND"))
                end += kSepn;
            maxEnd[std::size_t(d)] = std::max(maxEnd[std::size_t(d)], end);
            x = start[std::size_t(d)];
        } else if (cmd == QLatin1String("BND")) {
            if (d < 1)
                continue;
            if (prev == QLatin1String("NXB"))
                x += 3 * kSepn;
            const int right = std::max(x, maxEnd[std::size_t(d)]);
            // A nested branch leaves x at its right end, from where the enclosing leg goes on.
            x = right;
            --d;
            // Example for a rung starting with a branch: the stub puts start[1] at 25, legs of 100
            // and 150 end at 125 and 175, and the section grows by 175 - 25 + 25 = 175.
            if (d == 0) {
                (out ? plan.outputWidth : plan.inputWidth) += right - start[1] + kSepn;
                x = 0;
            }
        } else {
            SizeInstr(s);
            plan.heights[std::size_t(e)] = m_ci.InstrHeight;
            if (d > 0)
                x += m_ci.InstrSpan;
            else
                (out ? plan.outputWidth : plan.inputWidth) += m_ci.InstrSpan;
            if (cmd == QLatin1String("END"))
                break;
        }
    }
    return plan;
}

// The comment area of a rung starting at start: where its rung wire lies.
// The layout and the measuring take this one value, so the picture is as
// tall as what is drawn.
int LadderRenderer::commentAreaEnd(platform::Surface &s, int rung, int start, bool &hasComment, int &textHeight)
{
    const QString &comment = m_routine.cell(rung, 0);
    hasComment = !comment.isEmpty();
    textHeight = 0;
    if (!hasComment)
        return start;
    // The comment is measured at size 9, and size 8 is restored because the instruction texts
    // measured next rely on it.
    s.setFontSize(9);
    textHeight = int(std::lround(s.TextHeight(comment)));
    s.setFontSize(8);
    // A comment 14 high on rung 0 starting at 35 puts the wire at 35 + 14 + 10 + 5 = 64; later
    // rungs get 10 pixels more.
    return start + textHeight + (rung == 0 ? 10 : 20) + 5;
}

// Enters with Y at the top of the rung's area and leaves it at the top of the next. Without place
// only Y matters: X is not advanced by instructions and no table is written. Row arithmetic must
// stay common to both modes, or picture height and positions drift apart.
void LadderRenderer::walkRung(platform::Surface &s, int r, const RungPlan &plan, RowState &rows, bool place)
{
    auto &posns = m_state.Posns;
    const int S = Y;
    bool hasComment = false;
    int textHeight = 0;
    Y = commentAreaEnd(s, r, S, hasComment, textHeight);
    if (place) {
        ElemPosn &c0 = posns.ref(r, 0);
        c0.ElemX = c0.HitLeft = 75;
        c0.ElemY = S - 30;
        c0.HitTop = S - 35;
        c0.HitWidth = m_state.LadWidth - 100;
        // Height 0 leaves a rung without a comment no comment area to hit.
        c0.HitHeight = hasComment ? textHeight + 6 : 0;
        posns.setRungTop(r, Y);
    }
    X = kFirstSlotX;
    rows.legHeight = 10;
    rows.rungHeight = 0;
    rows.depth = 0;
    const std::vector<BranchLinks> links = place ? BranchPartners(m_routine.rungCells(r)) : std::vector<BranchLinks>();
    bool outputBegun = false;
    const int bound = m_routine.maxElemNo();

    for (int e = 1; e <= bound; ++e) {
        const QString &text = m_routine.cell(r, e);
        if (text.isEmpty())
            break;
        DrawRung = r;
        DrawElem = e;
        // The measuring reads the heights its plan of the rung found; the
        // layout splits and places every element again.
        if (place)
            SplitInstr(r, e);
        const QString cmd = place ? m_ci.CurCmd : elementMnemonic(text);
        const QString prev = PrevElemCmd(m_routine, r, e);
        const bool out = e < int(plan.output.size()) && plan.output[std::size_t(e)] != 0;
        if (place && !outputBegun && out) {
            outputBegun = true;
            // Aligns the output section to the right: with LadWidth 680 and an output width of
            // 108, X becomes 680 - 108 - 25 = 547. If the rung starts with an output branch, the
            // second 25 makes room for the stub its BST adds below.
            X = m_state.LadWidth - plan.outputWidth -
                (cmd == QLatin1String("BST") && plan.inputWidth == 0 ? 2 * kSepn : kSepn);
        }
        if (cmd == QLatin1String("BST")) {
            const int d = ++rows.depth;
            const int x = X + kSepn * branchStubs(e, prev, plan);
            rows.legHeight = 10;
            if (place) {
                ElemPosn &c = posns.ref(r, e);
                c.ElemX = x;
                c.HitLeft = x - 7;
                c.ElemY = Y;
                c.HitTop = Y - 14;
                c.HitWidth = 14;
                // A BST directly after an NXB begins at the same point as that leg, where the NXB
                // already has its hit rectangle, so it gets none of its own.
                c.HitHeight = prev == QLatin1String("NXB") ? 0 : 27;
            }
            grow(rows.open, d) = {e, x, Y, 0};
            grow(rows.nextRow, d);
            // A new outermost branch starts with no rows taken. Rows left from an earlier branch
            // beside it would push its legs down.
            if (d == 1)
                std::fill(rows.nextRow.begin(), rows.nextRow.end(), 0);
            X = x;
        } else if (cmd == QLatin1String("NXB")) {
            const int d = rows.depth;
            if (d < 1)
                continue;
            auto &b = rows.open[std::size_t(d)];
            int end = X;
            if (prev == QLatin1String("BST"))
                end += 3 * kSepn;
            if (prev == QLatin1String("BND"))
                end += kSepn;
            b.maxLegEnd = std::max(b.maxLegEnd, end);
            X = b.startX;
            const int legY = Y;
            // The next leg lies 45 pixels below the tallest element of this one: a leg height of
            // 40 moves Y down by 85.
            Y += rows.legHeight + 45;
            rows.nextRow[std::size_t(d)] = Y;
            // If the leg just ended held nested branches, the new leg must also clear their lowest
            // row.
            Y = std::max(Y, rows.deeperMax(d));
            if (place) {
                ElemPosn &c = posns.ref(r, e);
                // The position is the end of the leg just closed, on that leg's row, while the hit
                // rectangle sits at the start of the new leg. placeBND later moves the last NXB
                // out to the right end of the branch.
                c.ElemX = end;
                c.ElemY = legY;
                c.HitLeft = b.startX - 7;
                c.HitWidth = 14;
                c.HitHeight = 26;
                c.HitTop = Y - 14;
            }
            rows.legHeight = 10;
        } else if (cmd == QLatin1String("BND")) {
            const int d = rows.depth;
            if (d < 1)
                continue;
            const auto b = rows.open[std::size_t(d)];
            if (prev == QLatin1String("NXB"))
                X += 3 * kSepn;
            const int right = std::max(X, b.maxLegEnd);
            // Must come before Y, X and the depth are changed below: placeBND reads the last leg's
            // row and end and the still open branch from them.
            if (place)
                placeBND(e, rows, links);
            const int below = Y + rows.legHeight + 45;
            rows.nextRow[std::size_t(d)] = below;
            rows.lowest = std::max(rows.lowest, below);
            // What follows the branch continues on the row where its BST stood, at the right end.
            Y = b.startY;
            --rows.depth;
            rows.legHeight = 10;
            X = right;
        } else {
            int height = 0;
            if (place) {
                PlaceInstr(s);
                height = m_ci.InstrHeight;
            } else {
                height = e < int(plan.heights.size()) ? plan.heights[std::size_t(e)] : 0;
            }
            rows.legHeight = std::max(rows.legHeight, height);
            rows.rungHeight = std::max(rows.rungHeight, height);
            if (cmd == QLatin1String("END")) {
                // Relies on LayoutRungs having pushed this rung's entry before the walk.
                if (place)
                    m_ends.back() = 1;
                break;
            }
        }
    }
    // Without branches the next rung starts 50 pixels below the tallest element: a wire at 64 and
    // a height of 40 give 154. Branch legs reaching lower push it further down.
    Y += rows.rungHeight + 50;
    for (int v : rows.nextRow)
        Y = std::max(Y, v);
    Y = std::max(Y, rows.lowest);
}

// Links BST, last NXB and BND of the closing branch in the position table, then settles right ends
// and hit rectangles. A partner index of 0 means there is none, and its fields are left alone.
void LadderRenderer::placeBND(int e, RowState &rows, const std::vector<BranchLinks> &links)
{
    auto &posns = m_state.Posns;
    const int r = DrawRung;
    const auto b = rows.open[std::size_t(rows.depth)];
    const int right = std::max(X, b.maxLegEnd);
    const BranchLinks here = e < int(links.size()) ? links[std::size_t(e)] : BranchLinks{};
    const int bst = here.BSTOfBND;
    const int nxb = here.NXBOfBND;
    if (bst > 0) {
        posns.ref(r, bst).LastNXBOfBST = nxb;
        posns.ref(r, bst).BNDOfBST = e;
    }
    if (nxb > 0) {
        posns.ref(r, nxb).BSTOfNXB = bst;
        posns.ref(r, nxb).BNDOfNXB = e;
        posns.ref(r, nxb).ElemX = right;
    }
    ElemPosn &c = posns.ref(r, e);
    c.BSTOfBND = bst;
    c.NXBOfBND = nxb;
    c.ElemX = right;
    c.HitLeft = right - 7;
    c.HitWidth = 14;
    c.ElemY = Y;
    c.HitTop = b.startY - 14;
    // With the BST on row 100 and the last leg on row 185, the rectangle runs from 86 with height
    // 99; the 14 added further down make it end at 199.
    c.HitHeight = Y - b.startY + 14;

    // Nested branches that close together share the outermost right end;
    // only the innermost keeps a hit rectangle, reaching up to the outermost.
    int first = e;
    for (int k = e - 1; k >= 1 && startsWithBND(m_routine.cell(r, k)); --k) {
        ElemPosn &inner = posns.ref(r, k);
        if (inner.ElemX < right) {
            inner.ElemX = right;
            inner.HitLeft = right - 7;
            if (inner.NXBOfBND > 0)
                posns.ref(r, inner.NXBOfBND).ElemX = right;
        }
        first = k;
    }
    for (int k = first; k < e; ++k) {
        ElemPosn &inner = posns.ref(r, k);
        // Raises the top to that of the branch closing now and lengthens the rectangle by the same
        // amount, so its bottom stays where it was.
        inner.HitHeight += inner.HitTop - c.HitTop;
        inner.HitTop = c.HitTop;
    }
    c.HitHeight += 14;
    // Runs after the stretching, which would otherwise give cleared rectangles a height again.
    // BNDs beyond e are cleared too, but receive their own values when their turn comes.
    for (int k = first + 1; k < posns.elems() && startsWithBND(m_routine.cell(r, k)); ++k)
        posns.ref(r, k).HitHeight = 0;
}

void LadderRenderer::MeasureLadder(platform::Surface &s, const LadderEnv &env)
{
    // Lives until the function returns, so it spans the measuring and the layout it ends with.
    const RememberedValues::Pass pass(m_remembered);
    m_latestRout = env.LatestRout;
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(8);
    s.setFontWeight(400);
    // Starting width, 680 for a window of 1024. From here on it can only grow, as rungs or
    // comments need more room.
    m_state.LadWidth = env.WinWidth - 344;
    Y = kFirstRungY;
    int count = m_routine.rungBound();
    // Drops blank rungs at the end; a rung is blank if it has no first element, even when it has a
    // comment. A blank rung in between ends the loops below and in LayoutRungs.
    while (count > 0 && m_routine.cell(count - 1, 1).isEmpty())
        --count;
    m_state.RungCount = count;
    m_plans.assign(std::size_t(count), RungPlan{});
    RowState rows;
    for (int r = 0; r < count; ++r) {
        platform::answerIfDue();
        if (m_routine.cell(r, 1).isEmpty())
            break;
        X = kFirstSlotX;
        m_plans[std::size_t(r)] = planRung(s, r);
        const auto &plan = m_plans[std::size_t(r)];
        // An input section of 400 and an output section of 300 need 800 pixels. Since a late rung
        // can still widen the ladder, output sections and comment areas are placed only after all
        // rungs are measured.
        m_state.LadWidth = std::max(m_state.LadWidth, plan.inputWidth + plan.outputWidth + 100);
        const QString &comment = m_routine.cell(r, 0);
        if (!comment.isEmpty()) {
            s.setFontSize(9);
            // A comment is never broken but at its line feeds: its widest
            // line widens the ladder.
            m_state.LadWidth = std::max(m_state.LadWidth, textWidth(s, comment) + 150);
            s.setFontSize(8);
        }
        walkRung(s, r, plan, rows, false);
    }
    // A ladder of 900 in a view 800 wide gives 900 + 17 + 75 = 992; a narrower one takes the
    // view's width.
    const int width = m_state.LadWidth > env.holder.width() ? m_state.LadWidth + env.scrollBarWidth + 75
                                                             : env.holder.width();
    const int height = Y + 158 > env.holder.height() ? Y + 158 : env.holder.height() + 158;
    // Has to precede the layout, which takes the surface's height as the end of the last rung's
    // area.
    s.resize(QSize(width, height));
    LayoutRungs(s);
}

// Needs the plans, RungCount and final LadWidth from MeasureLadder. It repeats the walk from the
// same first row with a fresh RowState, this time filling the position tables.
void LadderRenderer::LayoutRungs(platform::Surface &s)
{
    s.setFontSize(8);
    s.setFontWeight(400);
    Y = kFirstRungY;
    m_state.Posns.reset(m_state.RungCount, m_routine.maxElemNo());
    RowState rows;
    m_areaTops.clear();
    m_ends.clear();
    for (int r = 0; r < m_state.RungCount; ++r) {
        platform::answerIfDue();
        if (m_routine.cell(r, 1).isEmpty())
            break;
        X = kFirstSlotX;
        // Where the rung's area starts: the rows it lays out from.
        m_areaTops.push_back(Y);
        m_ends.push_back(0);
        walkRung(s, r, m_plans[std::size_t(r)], rows, true);
    }
    // Closing entry: the area of rung r ends where entry r + 1 starts, also for the last rung.
    // Hence the list is one longer than the number of rungs laid out.
    m_areaTops.push_back(s.height());
}

} // namespace varnholt::ladder
