/*
 * Paints the picture of one ladder element, chosen by its key, with question marks where operands
 * would stand. preparePreview comes first and fills the instruction record with captions, slots
 * and sizes; previewShape and TBDraw then read them. TBDraw tries rung, branch, contact or coil,
 * and last a box. For a box, the top part measures the title and sets the box edges in the record,
 * and the matching bottom part uses them to leave a gap for the title in the upper border.
 */
#include "simulator/editing/editor/dragpreview.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include <cmath>
#include <map>

namespace varnholt::editor {

namespace {

const QColor &DrawColor = ladder::colours::Ladder;
const QColor &CaptionColor = ladder::colours::Caption;
const QColor &ParamColor = ladder::colours::Param;
const QColor &LadderColor = ladder::colours::Ladder;
constexpr int BallsWidth = LadderViewState::BallsWidth;

// A box drawing: plain or with status outputs, the operand rows that show a
// value line, and the status captions.
struct BoxDrawing {
    // Chooses the pair of painters: true takes DnD_TopPart2 and DnD_BotPart2, which keep a column
    // at the right for the captions in balls.
    bool status = false;
    std::vector<int> valueRows;
    QStringList balls;
};

const std::map<QString, BoxDrawing> &boxDrawings()
{
    static const std::map<QString, BoxDrawing> table = [] {
        std::map<QString, BoxDrawing> t;
        // Gives each blank-separated name its own copy of the drawing. A name added twice would
        // keep the later one.
        const auto add = [&t](const char *names, BoxDrawing d) {
            for (const QString &n : QString::fromLatin1(names).split(QLatin1Char(' ')))
                t[n] = d;
        };
        // An empty drawing still matters: a key found here gets a plain box, while one missing
        // from the table is taken for an Add-On Instruction or labelled unknown.
        add("JSR CMP SBR RET SQI PID PCM MAM MCL MSF MAS MAF MAH MAJ COP FLL IOT CPS FAL", {});
        add("CLR CPT", {false, {1}, {}});
        add("FOR", {false, {2}, {}});
        add("MOV NOT TOD FRD TRN EQU NEQ LES LEQ GRT GEQ SIN COS TAN ASN ACS ATN LN LOG SQR DTOS NEG DEG RAD ABS",
            {false, {1, 2}, {}});
        add("SWPB BTD SIZE", {false, {1, 3}, {}});
        // Row numbers are operand numbers from 1, so ADD gets a value line under each of its
        // operands 1, 2 and 3.
        add("XPY MEQ LIM ADD SUB MUL DIV MOD AND OR XOR MVM DTR", {false, {1, 2, 3}, {}});
        add("GSV SSV", {false, {4}, {}});
        add("OSR OSF", {true, {}, {"(OB)", "(SB)"}});
        add("CTU", {true, {}, {"(CU)", "(DN)"}});
        add("CTD", {true, {}, {"(CD)", "(DN)"}});
        add("TON TOF RTO SQO SQL SRT BSL BSR", {true, {}, {"(EN)", "(DN)"}});
        add("FSC MSO MSG", {true, {}, {"(EN)", "(DN)", "(ER)"}});
        add("AVE STD", {true, {3}, {"(EN)", "(DN)", "(ER)"}});
        add("MRP", {true, {5}, {"(EN)", "(DN)", "(ER)"}});
        add("SQC", {true, {}, {"(EN)", "(DN)", "(FD)"}});
        add("LFL LFU FFL FFU", {true, {}, {"(EN)", "(DN)", "(EM)"}});
        return t;
    }();
    return table;
}

// A contact or coil: its text, where it is printed and where the right
// wire starts (offsets from X + S, Y and X + W - S).
struct Glyph {
    const char *text;
    int left;      // added to X + S
    int top;       // added to Y
    int rightWire; // added to X + W - S
};

const std::map<QString, Glyph> &glyphs()
{
    static const std::map<QString, Glyph> table{
        {"XIC", {"]     [", -1, -8, -3}}, {"XIO", {"", -1, -8, -3}},     {"ONS", {"[ONS]", 0, -7, -1}},
        {"LBL", {"[LBL]", 0, -7, 0}},     {"OTE", {"(   )", 0, -8, 0}},   {"OTL", {"(L)", 0, -7, 0}},
        {"OTU", {"(U)", 0, -7, 0}},       {"RES", {"(RES)", 0, -8, 0}},   {"JMP", {"(JMP)", 0, -8, 0}},
        {"MCR", {"(MCR)", 0, -7, 0}},     {"TND", {"(TND)", 0, -7, 0}},   {"NOP", {"[NOP]", 0, -8, 0}},
        {"AFI", {"[ AFI ]", 0, -8, 0}},   {"END", {"(End)", 0, -8, 0}},
    };
    return table;
}

// Ends no line, so the pen stays at the height just printed. The callers step down from there with
// CurrentY.
void printAt(platform::Surface &s, double x, double y, const QString &text)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(text, platform::LineEnd::No);
}

std::size_t at(int n)
{
    // A negative number becomes 0 instead of wrapping to a huge index.
    return std::size_t(std::max(n, 0));
}

// Makes index n valid and never shrinks the list or changes entries it already has. Entry 0
// belongs to the title, so 4 operands need 5 entries.
template <typename T>
void fit(std::vector<T> &v, int n, const T &fill)
{
    if (int(v.size()) < n + 1)
        v.resize(at(n + 1), fill);
}

// Title, captions, operands and values; boxRight: the operand column's right.
void topPart(platform::Surface &s, CurrentInstruction &ci, int boxRight, double titleX)
{
    // From a pen at 0 the title is printed at 3, caption 0 at 13 and operand 1 at 26. A value line
    // takes 13 more, so with one under operand 1, operand 2 moves from 39 to 52.
    const double y0 = s.CurrentY();
    s.setForeColor(CaptionColor);
    printAt(s, titleX, y0 + 3, ci.CurCmd);
    printAt(s, ci.BoxLeft + 8, s.CurrentY() + 10, ci.InstrCaptions.empty() ? QString() : ci.InstrCaptions[0]);
    // The loop below indexes all these lists up to ParCount, whatever length they arrive with.
    fit(ci.InstrCaptions, ci.ParCount, QString());
    fit(ci.Param, ci.ParCount, QString());
    fit(ci.HoldPVal, ci.ParCount, QString());
    fit(ci.ParWidths, ci.ParCount, 0);
    fit(ci.ValWidths, ci.ParCount, 0);
    fit(ci.ShowParVal, ci.ParCount, false);
    for (int n = 1; n <= ci.ParCount; ++n) {
        s.setForeColor(CaptionColor);
        printAt(s, ci.BoxLeft + 8, s.CurrentY() + 13, ci.InstrCaptions[at(n)]);
        s.setForeColor(ParamColor);
        // Right-aligned by the stored width, not a measured one: a right edge at 150 and width 13
        // start the text at 137.
        s.setCurrentX(boxRight - ci.ParWidths[at(n)]);
        // An operand without a caption is not printed, but its value line depends on ShowParVal
        // alone.
        if (!ci.InstrCaptions[at(n)].isEmpty())
            s.print(ci.Param[at(n)], platform::LineEnd::No);
        if (ci.ShowParVal[at(n)])
            printAt(s, boxRight - ci.ValWidths[at(n)], s.CurrentY() + 13, ci.HoldPVal[at(n)]);
    }
}

void startBox(platform::Surface &s, CurrentInstruction &ci, int boxRight)
{
    s.setForeColor(CaptionColor);
    s.setFontSize(8);
    s.setFontWeight(400);
    // Measured only after the font is set, since both the title's position and the gap in the
    // border come from this width.
    ci.CmdWidth = int(std::lround(s.TextWidth(ci.CurCmd)));
    ci.BoxLeft = 10;
    ci.BoxRight = boxRight;
}

constexpr int kBoxX = 10; // NextInstrPosn of a box picture
constexpr int kBoxY = 22; // NextRungPosn of a box picture

} // namespace

void DnD_TopPart(platform::Surface &surface, CurrentInstruction &ci)
{
    startBox(surface, ci, ci.InstrWidth + 10);
    // InstrWidth 120 and a title 30 wide give 60 + 10 - 15 = 55.
    topPart(surface, ci, ci.BoxRight, ci.InstrWidth / 2.0 + ci.BoxLeft - ci.CmdWidth / 2.0);
}

void DnD_BotPart(platform::Surface &s, CurrentInstruction &ci)
{
    // Needs the CmdWidth that DnD_TopPart has just measured. Width 120 and a title 30 wide end the
    // left piece of the upper border at 53 and start the right one at 86, around a title from 55
    // to 85.
    const double x = kBoxX, y = kBoxY, W = ci.InstrWidth, H = ci.InstrHeight, c = ci.CmdWidth / 2.0;
    s.line({x, y - 12}, {x, y + H - 5}, LadderColor);
    s.line({x, y - 12}, {W / 2 + x - c - 2, y - 12}, LadderColor);
    s.line({W / 2 + x + c + 1, y - 12}, {x + W, y - 12}, LadderColor);
    s.line({x, y + H - 5}, {x + W, y + H - 5}, LadderColor);
    s.line({x + W - 1, y - 12}, {x + W - 1, y + H - 5}, LadderColor);
}

void DnD_TopPart2(platform::Surface &s, CurrentInstruction &ci)
{
    // The operand column ends where the status column begins, so BallsWidth is taken off before
    // the 10 pixel left margin is added.
    startBox(s, ci, ci.InstrWidth - BallsWidth + 10);
    topPart(s, ci, ci.BoxRight, (ci.BoxRight - ci.BoxLeft) / 2.0 + ci.BoxLeft - ci.CmdWidth / 2.0);
    s.setForeColor(CaptionColor);
    const int R = ci.InstrWidth + ci.BoxLeft - BallsWidth;
    bool first = true;
    for (const QString &ball : {ci.Ball1, ci.Ball2, ci.Ball3}) {
        // Goes with the place in the list, not with the first caption drawn. Ball1 sets the
        // absolute height 10 and the later ones count from the pen.
        const bool isFirst = std::exchange(first, false);
        if (ball.isEmpty())
            continue;
        // A short wire stub leaves the box, the caption, the stub behind it.
        printAt(s, R + 1, isFirst ? 10 : s.CurrentY() + 25, QStringLiteral("_"));
        printAt(s, s.CurrentX() - 5, s.CurrentY(), QStringLiteral("_"));
        printAt(s, R + 8, s.CurrentY() + 5, ball);
        // Going back up 5 undoes the caption's step down, so the next stub is exactly 25 lower:
        // 10, 35, 60.
        printAt(s, s.CurrentX() - 1, s.CurrentY() - 5, QStringLiteral("__"));
    }
}

void DnD_BotPart2(platform::Surface &s, CurrentInstruction &ci)
{
    const double x = kBoxX, y = kBoxY, H = ci.InstrHeight, c = ci.CmdWidth / 2.0;
    // N is the box without its status column. BoxRight and BoxLeft from DnD_TopPart2 give mid as
    // half of it, so the gap falls around the title.
    const double N = ci.InstrWidth - BallsWidth, mid = (ci.BoxRight - ci.BoxLeft) / 2.0;
    s.line({x, y - 12}, {x, y + H - 5}, LadderColor);
    s.line({x, y - 12}, {mid + x - c - 2, y - 12}, LadderColor);
    s.line({mid + x + c + 1, y - 12}, {x + N, y - 12}, LadderColor);
    s.line({x, y + H - 5}, {x + N + 1, y + H - 5}, LadderColor);
    s.line({x + N, y - 12}, {x + N, y + H - 5}, LadderColor);
}

void preparePreview(CurrentInstruction &ci, const QString &key, const TypeTables &types)
{
    ci.CurCmd = key;
    // A call shows its routine line only, a subroutine's ends no parameter.
    if (key == QLatin1String("JSR"))
        ci.ParCount = 1;
    else if (key == QLatin1String("RET") || key == QLatin1String("SBR"))
        ci.ParCount = 0;
    // One entry more than the operands, because entry 0 stands for the mnemonic.
    ci.Param.assign(at(ci.ParCount + 1), QString());
    ladder::OperandCaptions(ci, types);
    ladder::BuildParamSlots(ci, types);
    // The height and width come from this element, never from the one the
    // view split last.
    ladder::InstrBoxHeight(ci);
    ci.InstrWidth = ladder::WidthInstr(key, LadderViewState::WidthSepn, types);
    const std::size_t n = at(ci.ParCount + 1);
    // The question marks go in only after the captions, slots and sizes are worked out, so those
    // calls see empty operands.
    ci.Param.assign(n, QStringLiteral("?"));
    ci.HoldPVal.assign(n, QStringLiteral("??"));
    ci.ParWidths.assign(n, 13);
    ci.ValWidths.assign(n, 19);
    // All value lines start hidden; TBDraw only switches rows on.
    ci.ShowParVal.assign(n, false);
    ci.Param[0] = key;
    ci.HoldPVal[0].clear();
    ci.ParWidths[0] = ci.ValWidths[0] = 0;
}

PreviewShape previewShape(const CurrentInstruction &ci, const QString &key, int formWidthPx)
{
    // A rung's picture follows the form: 1000 pixels give one of 600 by 70.
    if (key == QLatin1String("Rung"))
        return {QSize(formWidthPx - 400, 70), 28, QStringLiteral("NewRung")};
    // The lower border lies at InstrHeight + 17 and the box starts 10 from the left, so these sums
    // leave a margin below and to the right.
    if (ladder::IsItBox(key))
        return {QSize(ci.InstrWidth + 23, ci.InstrHeight + 27), 0, QStringLiteral("NewInstr")};
    return {QSize(ci.InstrWidth + 10, 3 * ci.InstrHeight), 0, QStringLiteral("NewInstr")};
}

void TBDraw(platform::Surface &s, CurrentInstruction &ci, const QString &key, const TypeTables &types, int X, int Y)
{
    const int S = LadderViewState::WidthSepn;
    const int W = ladder::WidthInstr(key, S, types);
    // Cleared because the record may have been drawn before, and DnD_TopPart2 prints every caption
    // that is not empty.
    ci.Ball1.clear();
    ci.Ball2.clear();
    ci.Ball3.clear();
    s.setFontTransparent(true);
    const double pw = s.width();
    if (key == QLatin1String("Rung")) {
        // With X = 10 and a surface 600 wide the rails stand at 50 and 560.
        const double x0 = X + 40;
        s.line({x0, Y + 20.0}, {x0, Y - 20.0}, DrawColor);
        s.line({x0, double(Y)}, {x0 + pw - 90, double(Y)}, DrawColor);
        s.line({x0 + pw - 90, Y + 20.0}, {x0 + pw - 90, Y - 20.0}, DrawColor);
        return;
    }
    if (key == QLatin1String("Branch") || key == QLatin1String("Branch Level")) {
        if (key == QLatin1String("Branch")) {
            // The upper wire of a Branch runs past both uprights: at X = 0 and width 100 it spans
            // 0 to 90, the uprights stand at 8 and 81. A Branch Level's wires start at the left
            // upright, and it has one more at Y - 5.
            s.line({double(X), Y - 30.0}, {X + pw - 10, Y - 30.0}, DrawColor);
        } else {
            s.line({X + 8.0, Y - 30.0}, {X + 8 + pw - 26, Y - 30.0}, DrawColor);
            s.line({X + 8.0, Y - 5.0}, {X + 8 + pw - 26, Y - 5.0}, DrawColor);
        }
        s.line({X + 8.0, Y + 20.0}, {X + 8 + pw - 26, Y + 20.0}, DrawColor);
        s.line({X + 8.0, Y - 30.0}, {X + 8.0, Y + 20.0}, DrawColor);
        s.line({X + pw - 19, Y - 30.0}, {X + pw - 19, Y + 20.0}, DrawColor);
        return;
    }
    // Returns before the box code, which would otherwise draw a frame for this key.
    if (key == QLatin1String("ZQH"))
        return;
    if (const auto g = glyphs().find(key); g != glyphs().end()) {
        const Glyph &glyph = g->second;
        // END has no wire on its left and is printed at a fixed 8, whatever X is.
        const bool end = key == QLatin1String("END");
        if (end)
            s.setForeColor(DrawColor);
        else
            s.line({double(X), double(Y)}, {double(X + S), double(Y)}, DrawColor);
        s.setCurrentX(end ? 8 : X + S + glyph.left);
        s.setCurrentY(Y + glyph.top);
        if (key == QLatin1String("XIO")) {
            // The slash is printed larger than the brackets around it.
            s.print(QStringLiteral("] "), platform::LineEnd::No);
            s.setFontSize(12);
            s.print(QStringLiteral("/"), platform::LineEnd::No);
            // Set back before the closing bracket, which must match the opening one.
            s.setFontSize(8);
            s.print(QStringLiteral("  ["), platform::LineEnd::No);
        } else {
            s.print(QString::fromLatin1(glyph.text), platform::LineEnd::No);
        }
        // For XIC with X = 0, W = 60 and S = 10 the right wire runs from 47 to 60.
        s.line({double(X + W - S + glyph.rightWire), double(Y)}, {double(X + W), double(Y)}, DrawColor);
        return;
    }

    BoxDrawing box;
    // The table is asked first, so an Add-On Instruction named like one of its keys gets the
    // table's drawing.
    if (const auto b = boxDrawings().find(key); b != boxDrawings().end()) {
        box = b->second;
    } else if (IsAOI(types, key)) {
        for (int n = 1; n < int(ci.ParamSlots.size()); ++n) {
            const QString &slot = ci.ParamSlots[at(n)];
            if (!slot.contains(QLatin1String("HoldPVal(")))
                continue;
            // "HoldPVal(3)" leaves "3)", and dropping the last character gives row 3.
            const QString inner = slot.mid(slot.indexOf(QLatin1Char('(')) + 1);
            box.valueRows.push_back(inner.left(inner.size() - 1).toInt());
        }
    } else {
        // The list may be empty, so entry 0 is made before it is written. topPart prints it under
        // the title.
        fit(ci.InstrCaptions, 0, QString());
        ci.InstrCaptions[0] = QStringLiteral("Unknown Instruction");
    }
    fit(ci.ShowParVal, ci.ParCount, false);
    // Rows outside the list are skipped, so a drawing may name an operand this record does not
    // have.
    for (int row : box.valueRows)
        if (row >= 1 && row < int(ci.ShowParVal.size()))
            ci.ShowParVal[at(row)] = true;
    // topPart counts down from the pen, while the borders have fixed positions. Starting at 0 puts
    // the title at 3, across the upper border at 10.
    s.setCurrentX(0);
    s.setCurrentY(0);
    if (box.status) {
        QString *balls[] = {&ci.Ball1, &ci.Ball2, &ci.Ball3};
        for (int i = 0; i < box.balls.size() && i < 3; ++i)
            *balls[i] = box.balls[i];
        // The top part must run first: the bottom part reads the widths and edges it stores.
        DnD_TopPart2(s, ci);
        DnD_BotPart2(s, ci);
    } else {
        DnD_TopPart(s, ci);
        DnD_BotPart(s, ci);
    }
    // Done after the drawing, so it changes nothing in the picture, only what is later read from
    // the record.
    if (key == QLatin1String("CLR") && ci.ParamSlots.size() > 1)
        ci.ParamSlots[1] = QStringLiteral("P1");
}

} // namespace varnholt::editor
