// The instruction row drawer, its layout twin, the glyphs and the boxes.

#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include "platform/gfx/surface.h"
#include "platform/images/images.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <algorithm>
#include <cmath>

namespace varnholt::ladder {

namespace {

// Width of the horizontal wire stubs at both ends of an element; DrawInstr and PlaceInstr both
// advance X by it on each side, so it counts twice in a slot's width.
constexpr int kSepn = LadderViewState::WidthSepn;
constexpr int kBalls = LadderViewState::BallsWidth;
// The Add-On Instruction mark drawn in the box (picAOI).
constexpr int kAOIMarkWidth = 18;
constexpr int kAOIMarkHeight = 17;

int nearest(double v)
{
    return int(platform::text::roundHalfEven(v));
}

// Used to tell literal operands and numeric values from tag names and other text.
bool isNumeric(const QString &t)
{
    return platform::text::readPlainNumber(t).has_value();
}

// A force value that shows a mark: "OFF", "ON", "Enabled" or a number.
bool showsForce(const QString &s)
{
    return s == QLatin1String("OFF") || s == QLatin1String("ON") || s == QLatin1String("Enabled") || isNumeric(s);
}

// The pen stays right behind the printed text because no line end is written; the XIO glyph and
// the status outputs rely on that to continue from CurrentX.
void print(platform::Surface &s, double x, double y, const QString &text)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(text, platform::LineEnd::No);
}

// The width the operand name or alias line gives the slot when it is wider
// than the element; 0 when the element is the widest.
int centringWidth(const CurrentInstruction &ci)
{
    // With an element 50 wide, an alias of 80 and a name of 100 give 100, and an alias of 80 and a
    // name of 60 give 80. Widths equal to the element's count as fitting and give 0.
    if (ci.AliasWidth > ci.InstrWidth)
        return ci.Par1Width > ci.AliasWidth ? ci.Par1Width : ci.AliasWidth;
    if (ci.Par1Width > ci.InstrWidth)
        return ci.Par1Width;
    return 0;
}

// One drawable glyph: dx and dy shift the text from the element's left edge X and the wire height
// Y.
struct GlyphRow {
    const char *mnemonic;
    const char *text;
    int dx;
    int dy;
    int stubBack; // the trailing stub starts at X + W - stubBack
};

// XIO has no text here because drawGlyph prints it in three pieces with a larger slash. A mnemonic
// without a row gets neither text nor stubs from drawGlyph.
const GlyphRow kGlyphs[] = {
    {"XIC", "]     [", kSepn - 1, -8, kSepn + 3}, {"XIO", "", kSepn - 1, -8, kSepn + 3},
    {"ONS", "[ONS]", kSepn, -7, kSepn + 1},      {"LBL", "[LBL]", kSepn, -7, kSepn},
    {"OTE", "(   )", kSepn, -8, kSepn},          {"OTL", "(L)", kSepn, -7, kSepn},
    {"OTU", "(U)", kSepn, -7, kSepn},            {"RES", "(RES)", kSepn, -8, kSepn},
    {"JMP", "(JMP)", kSepn, -8, kSepn},          {"MCR", "(MCR)", kSepn, -7, kSepn},
    {"TND", "(TND)", kSepn, -7, kSepn},          {"NOP", "[NOP]", kSepn, -8, kSepn},
    {"AFI", "[ AFI ]", kSepn, -8, kSepn},
};

// A local array whose definition keeps no element rows (a value array with
// every element at its type's zero, as the definition's reader and editor
// leave it): row i is its own row and no element row follows it.
bool keepsNoElementRows(const AOITagTable &tags, std::size_t i)
{
    // Empty or "0" dimensions mean the tag is no array, so the question of element rows does not
    // arise.
    const QString dims = tags[i][aoitagfield::Dimensions].trimmed();
    if (dims.isEmpty() || dims == u"0")
        return false;
    // An element row is recognised by an empty Owner and a filled Index. The array has none if it
    // is the last row, or if the next row opens another tag or carries no index.
    return i + 1 >= tags.size() || !tags[i + 1][aoitagfield::Owner].isEmpty()
           || tags[i + 1][aoitagfield::Index].isEmpty();
}

} // namespace

// Splits the operand into base name, subscript and member, then looks these up in the definition's
// local tags and after that in its parameters. For example, "Tmr[2].ACC" becomes p "Tmr",
// subscript "[2]" and member "ACC". Literals, an empty operand and an empty aoiName give false at
// once.
bool IsAOIOperand(const TypeTables &types, const QString &aoiName, const QString &prefix, const QString &operand)
{
    if (aoiName.isEmpty() || operand.isEmpty() || isNumeric(operand))
        return false;
    QString p = operand;
    if (!prefix.isEmpty()) {
        // Drops everything up to and including the first "prefix.", so with prefix "Inst" the
        // operand "Inst.Run" is looked up as "Run". An operand without that text is kept whole.
        const QString head = prefix + QLatin1Char('.');
        const int at = p.indexOf(head);
        if (at >= 0)
            p = p.mid(at + head.size());
    }
    QString member;
    const int lastDot = p.lastIndexOf(QLatin1Char('.'));
    if (lastDot >= 0) {
        const QString s = p.mid(lastDot + 1);
        p = p.left(lastDot);
        // A numeric tail is a bit number and not a member: "Word.3" leaves p as "Word" with an
        // empty member. After a real member one more dotted part is cut, so "A.B.C" leaves "A"
        // with member "C".
        if (!isNumeric(s)) {
            member = s;
            const int again = p.lastIndexOf(QLatin1Char('.'));
            if (again >= 0)
                p = p.left(again);
        }
    }
    QString subscript;
    // This has to follow the split at the dots, since p may still carry the subscript until the
    // member is gone: "Tmr[2]" becomes "Tmr" and "[2]". The brackets stay in the subscript because
    // it is compared with the Index column as it stands.
    const int bracket = p.indexOf(QLatin1Char('['));
    if (bracket >= 0) {
        subscript = p.mid(bracket);
        p = p.left(bracket);
    }
    // Only the first row of a tag names its owner, so owner and index are carried down to the rows
    // below it. The scan relies on the table's order; sorting or filtering the rows would attach
    // members to the wrong tag. Row 0 is not read.
    QString current, currentSub;
    for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
        const auto &row = types.AOITags[i];
        if (!row[aoitagfield::Owner].isEmpty()) {
            current = row[aoitagfield::Owner];
            currentSub = row[aoitagfield::Index];
        } else if (!row[aoitagfield::Index].isEmpty()) {
            currentSub = row[aoitagfield::Index];
        }
        if (current != aoiName)
            continue;
        const QString &name = row[aoitagfield::Name];
        if ((currentSub == subscript && name == p) || (currentSub == subscript && member.isEmpty()) || member == name)
            return true;
        // An element of an array answers through the array's element rows
        // (an element row has no name, so any subscript of it matches). A
        // definition that keeps none for a value array still has the
        // elements, from the type: they answer as their rows would.
        if (!subscript.isEmpty() && member.isEmpty() && !row[aoitagfield::Owner].isEmpty() && name == p
            && keepsNoElementRows(types.AOITags, i))
            return true;
    }
    // Parameter rows each carry their owner, so nothing is carried over here. Only p is compared,
    // which lets a subscripted or member operand match through its parameter's name.
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i)
        if (types.AOIPars[i][parfield::Owner] == aoiName && types.AOIPars[i][parfield::Name] == p)
            return true;
    return false;
}

// Empty when an ordinary routine is open, which makes IsAOIOperand answer false without a search.
QString LadderRenderer::aoiOfOpenRoutine() const { return AOIOfRoutine(m_latestRout); }

// Draws the current instruction with the wire at height Y, starting at X, and leaves X at the
// right end of the slot, where the next element begins. It also fills the value flags, status
// outputs and alias width in m_ci that the box and glyph methods read.
void LadderRenderer::DrawInstr(platform::Surface &s)
{
    auto &ci = m_ci;
    // m_ci is reused from element to element, so flags and status outputs of the previous one must
    // be cleared first. Operands count from 1.
    for (int n = 1; n <= ci.ParCount && n < int(ci.ShowParVal.size()); ++n)
        ci.ShowParVal[std::size_t(n)] = false;
    ci.Ball1.clear();
    ci.Ball2.clear();
    ci.Ball3.clear();
    measureCore(s);

    s.line(X, Y, X + kSepn, Y, colours::Ladder);
    X += kSepn;

    const bool oneOperand = IsItOneOperand(ci.CurCmd);
    bool aliasShown = false;
    if (oneOperand) {
        if (const auto alias = aliasTextOf(m_values.Symbols(), ci.CurTag)) {
            aliasShown = true;
            s.setForeColor(colours::Caption);
            s.setFontSize(8);
            s.setFontWeight(400);
            // The width is taken from the bare alias and the 12 is added for the angle brackets
            // printed around it. PlaceInstr uses the same sum; both must change together or the
            // hit areas drift from the drawing.
            ci.AliasWidth = textWidth(s, *alias) + 12;
            double x;
            // Centres the alias in the widest of the three parts. With X 100, element 50, name 120
            // and alias 80 it starts at 100 + 60 - 40 = 120; when the alias itself is widest it
            // starts at X.
            if (ci.AliasWidth > ci.InstrWidth && ci.Par1Width > ci.AliasWidth)
                x = X + ci.Par1Width / 2.0 - ci.AliasWidth / 2.0;
            else if (ci.AliasWidth > ci.InstrWidth)
                x = X;
            else
                x = X + std::max(ci.Par1Width, ci.InstrWidth) / 2.0 - ci.AliasWidth / 2.0;
            print(s, x, Y - 22, QLatin1Char('<') + *alias + QLatin1Char('>'));
        }
        const QString force = m_values.LookUpForce(ci.CurTag);
        if (showsForce(force)) {
            s.setFontSize(8);
            s.setFontWeight(700);
            // While forces are disabled the value is still printed, but in the ForceOff colour and
            // without the picture.
            if (m_values.ForcesEnabled()) {
                const QImage mark = platform::images::picture(QStringLiteral("FORCE"));
                if (!mark.isNull())
                    s.paintPicture(mark, QRectF(X + 16, Y + 13, 6, 12), QRect(0, 0, 6, 12));
                s.setForeColor(colours::Force);
            } else {
                s.setForeColor(colours::ForceOff);
            }
            // Only the exact texts "0" and "1" turn into OFF and ON; other numbers and words are
            // shown as they are.
            const QString shown = force == QLatin1String("0")   ? QStringLiteral("OFF")
                                  : force == QLatin1String("1") ? QStringLiteral("ON")
                                                                : force;
            print(s, X + 24, Y + 12, shown);
            s.setForeColor(colours::Text);
            s.setFontWeight(400);
        }
    }

    // Must come after the alias branch, which sets AliasWidth.
    const int W = centringWidth(ci);
    if (W > 0) {
        // Runs the wire up to the centred element and moves X to its left edge. With X 100, W 90
        // and an element 50 wide, the line ends at 121 and X becomes 120.
        s.line(X, Y, X + W / 2.0 - ci.InstrWidth / 2.0 + 1, Y, colours::Ladder);
        X = nearest(X + W / 2.0 - ci.InstrWidth / 2.0);
    }

    s.setForeColor(colours::Text);
    s.setFontSize(8);
    s.setFontWeight(400);
    // The box text methods take their left edge and top from this pen position, so nothing may
    // print or move the pen between here and drawBox for a box element.
    s.setCurrentX(X);
    s.setCurrentY(Y - 22);

    const DrawerChoice choice = drawerFor(ci.CurCmd, m_types);
    if (oneOperand) {
        // The name is centred on the element and may begin left of X when it is wider. It moves up
        // by 12 when the alias already occupies the line at Y - 22.
        print(s, X + ci.InstrWidth / 2.0 - ci.Par1Width / 2.0 + 4, aliasShown ? Y - 34 : Y - 22, ci.CurTag);
        drawGlyph(s);
    } else if (choice.kind == DrawerKind::Glyph) {
        s.setCurrentY(Y - 22);
        s.setCurrentX(X + ci.InstrWidth / 2.0 - ci.Par1Width / 2.0 + 4);
        drawGlyph(s);
    } else if (choice.kind == DrawerKind::End) {
        drawGlyph(s);
    } else if (choice.kind == DrawerKind::StatusBox || choice.kind == DrawerKind::PlainBox ||
               choice.kind == DrawerKind::Unknown || choice.kind == DrawerKind::AOIBox) {
        if (choice.kind == DrawerKind::AOIBox) {
            // An Add-On Instruction gets its value lines from its slot keys and not from
            // drawerFor. The number is what stands between the bracket and the last character:
            // "HoldPVal(3)" switches on operand 3. Text that is no number converts to 0 and is
            // ignored.
            for (std::size_t i = 1; i < ci.ParamSlots.size(); ++i) {
                const QString &key = ci.ParamSlots[i];
                if (!key.contains(QLatin1String("HoldPVal(")))
                    continue;
                const int n = key.mid(key.indexOf(QLatin1Char('(')) + 1).chopped(1).toInt();
                if (n >= int(ci.ShowParVal.size()))
                    ci.ShowParVal.resize(std::size_t(n) + 1, false);
                if (n > 0)
                    ci.ShowParVal[std::size_t(n)] = true;
            }
        } else {
            ci.Ball1 = QString::fromLatin1(choice.balls[0]);
            ci.Ball2 = QString::fromLatin1(choice.balls[1]);
            ci.Ball3 = QString::fromLatin1(choice.balls[2]);
            // A valueLines of 6, binary 110, gives operands 2 and 3 a value line.
            for (int n = 1; n <= ci.ParCount && n < int(ci.ShowParVal.size()); ++n)
                if (choice.valueLines & (1u << (n - 1)))
                    ci.ShowParVal[std::size_t(n)] = true;
            // An unknown mnemonic is drawn as a plain box under its own name; only the caption
            // line is replaced, and slot 0 must exist for that.
            if (choice.kind == DrawerKind::Unknown) {
                if (ci.InstrCaptions.empty())
                    ci.InstrCaptions.resize(1);
                ci.InstrCaptions[0] = QStringLiteral("Unknown Instruction");
            }
        }
        drawBox(s, choice.kind == DrawerKind::StatusBox);
    }
    // ZQH, the empty rung, draws nothing of its own.

    if (W > 0) {
        // X is now the element's left edge and not the slot's. Continuing the example above, the
        // wire runs from 170 to 191 and X becomes 190, the slot's start plus W.
        s.line(X + ci.InstrWidth, Y, X + W / 2.0 + ci.InstrWidth / 2.0 + 1, Y, colours::Ladder);
        X = nearest(X + W / 2.0 + ci.InstrWidth / 2.0);
    } else {
        X += ci.InstrWidth;
    }
    s.line(X, Y, X + kSepn + 1, Y, colours::Ladder);
    X += kSepn;
}

// Records where the current instruction sits and which area reacts to the pointer, without
// drawing. The caller must have set DrawRung and DrawElem to this element, because they select the
// record that is filled; X then moves on past the slot.
void LadderRenderer::PlaceInstr(platform::Surface &s)
{
    auto &ci = m_ci;
    measureCore(s);
    const int x0 = X;
    ElemPosn &c = m_state.Posns.ref(DrawRung, DrawElem);
    c.ElemX = x0;
    // These values suit a box; elements with one operand or none replace some of them below. The
    // hit area starts 17 above the wire and ends at Y + InstrHeight.
    c.HitLeft = x0 + 19;
    c.ElemY = Y;
    c.HitTop = Y - 17;
    c.HitHeight = ci.InstrHeight + 17;
    X += kSepn;
    const bool oneOperand = IsItOneOperand(ci.CurCmd);
    const bool noOperand = IsItNoOperand(ci.CurCmd);
    bool aliasShown = false;
    if (oneOperand)
        if (const auto alias = aliasTextOf(m_values.Symbols(), ci.CurTag)) {
            aliasShown = true;
            ci.AliasWidth = textWidth(s, *alias) + 12;
        }
    if (noOperand) {
        c.HitHeight = ci.InstrHeight + 4;
        c.HitTop = Y - 7;
    }
    const int W = centringWidth(ci);
    if (oneOperand) {
        c.HitLeft = x0 + kSepn - 1;
        // Top and height change together: with an alias the area reaches 32 above the wire and
        // ends at Y + InstrHeight, without one it reaches 20 above and ends 3 higher.
        c.HitHeight = ci.InstrHeight + (aliasShown ? 32 : 17);
        c.HitTop = Y - (aliasShown ? 32 : 20);
        // The hit width follows the widest of alias, name and glyph, less a small margin.
        if (ci.AliasWidth > ci.InstrWidth)
            c.HitWidth = W - 3;
        else
            c.HitWidth = ci.InstrWidth >= ci.Par1Width ? ci.InstrWidth - 5 : ci.Par1Width - 3;
        // Repeats DrawInstr's two rounded steps on purpose-sized halves: from 100 with W 91 and an
        // element 50 wide, X goes to 120 and then 190, whereas adding W at once would give 191.
        if (W > 0)
            X = nearest(X + W / 2.0 - ci.InstrWidth / 2.0);
    } else {
        c.HitWidth = ci.InstrWidth + (noOperand ? 8 : 13);
    }
    if (W > 0)
        X = nearest(X + W / 2.0 + ci.InstrWidth / 2.0);
    else
        X += ci.InstrWidth;
    X += kSepn;
    // Covers the whole slot, both wire stubs included.
    c.SlotWidth = X - x0;
}

// Draws the lead stub, the text and the trailing stub inside InstrWidth. X is left alone;
// DrawInstr advances it afterwards.
void LadderRenderer::drawGlyph(platform::Surface &s)
{
    const auto &ci = m_ci;
    const int W = ci.InstrWidth;
    if (ci.CurCmd == QLatin1String("END")) {
        s.setForeColor(colours::Ladder);
        // The end mark is printed at a fixed distance from the left margin and not at X; only the
        // last kSepn of its width gets a wire.
        print(s, 8, Y - 8, QStringLiteral("(End)"));
        s.line(X + W - kSepn, Y, X + W, Y, colours::Ladder);
        return;
    }
    for (const auto &g : kGlyphs) {
        if (ci.CurCmd != QLatin1String(g.mnemonic))
            continue;
        s.line(X, Y, X + kSepn, Y, colours::Ladder);
        if (ci.CurCmd == QLatin1String("XIO")) {
            print(s, X + g.dx, Y + g.dy, QStringLiteral("] "));
            // The larger slash follows from the pen position, and the size must return to 8 before
            // the closing bracket and for whatever is printed next.
            s.setFontSize(12);
            s.print(QStringLiteral("/"), platform::LineEnd::No);
            s.setFontSize(8);
            s.print(QStringLiteral("  ["), platform::LineEnd::No);
        } else {
            print(s, X + g.dx, Y + g.dy, QString::fromLatin1(g.text));
        }
        s.line(X + W - g.stubBack, Y, X + W, Y, colours::Ladder);
        return;
    }
}

// The text has to come first: it measures CmdWidth, and for the status box BoxLeft and BoxRight,
// from which the frame leaves the gap for the title.
void LadderRenderer::drawBox(platform::Surface &s, bool status)
{
    if (status) {
        StatusBoxText(s);
        StatusBoxFrame(s);
    } else {
        BoxText(s);
        BoxFrame(s);
    }
}

// Takes its height from the pen, so it must be called right after captionLine has printed the
// operand's row. Unlike the one-operand elements, a box shows no force at all while forces are
// disabled.
void LadderRenderer::forceMarkInBox(platform::Surface &s, const QString &operand)
{
    if (!m_values.ForcesEnabled() || !showsForce(m_values.LookUpForce(operand)))
        return;
    const QImage mark = platform::images::picture(QStringLiteral("FORCE"));
    if (!mark.isNull())
        s.paintPicture(mark, QRectF(m_ci.BoxLeft + 2, s.CurrentY() + 2, 6, 12), QRect(0, 0, 6, 12));
}

// Returns the caption so that callers can leave out an operand without one. A missing caption
// still prints an empty text, which puts the pen on the row for forceMarkInBox. The caption colour
// stays set, so callers switch to the operand colour themselves.
QString LadderRenderer::captionLine(platform::Surface &s, int n, double y)
{
    const auto i = std::size_t(n);
    const QString caption = i < m_ci.InstrCaptions.size() ? m_ci.InstrCaptions[i] : QString();
    s.setForeColor(colours::Caption);
    print(s, m_ci.BoxLeft + 8, y, caption);
    return caption;
}

// Prints title, caption and operand rows 13 apart, starting from the pen position, and stores the
// box edges on the way.
void LadderRenderer::BoxText(platform::Surface &s)
{
    auto &ci = m_ci;
    const int W = ci.InstrWidth;
    s.setForeColor(colours::Caption);
    s.setFontSize(8);
    s.setFontWeight(400);
    ci.CmdWidth = textWidth(s, ci.CurCmd);
    ci.BoxLeft = nearest(s.CurrentX());
    ci.BoxRight = ci.BoxLeft + W;
    const double top = s.CurrentY();
    print(s, W / 2.0 + ci.BoxLeft - ci.CmdWidth / 2.0, top + 3, ci.CurCmd);
    double y = top + 13;
    QString t = ci.InstrCaptions.empty() ? QString() : ci.InstrCaptions[0];
    int u = 0;
    if (IsAOI(m_types, ci.CurCmd)) {
        // Moves operand and value texts left by the width of the mark, so that they do not run
        // into its column.
        u = kAOIMarkWidth;
        bool cut = false;
        // The caption is shortened until it fits W - 30; the dots are added after that test and so
        // come on top of this limit.
        while (!t.isEmpty() && textWidth(s, t) > W - 30) {
            t.chop(1);
            cut = true;
        }
        if (cut)
            t += QLatin1String("...");
        const QImage mark = platform::images::picture(QStringLiteral("PICAOI"));
        if (!mark.isNull())
            s.paintPicture(mark, QRectF(ci.BoxRight - kAOIMarkWidth - 3, y + 13, kAOIMarkWidth, kAOIMarkHeight));
    }
    print(s, ci.BoxLeft + 8, y, t);
    const QString aoi = m_greyBackground ? aoiOfOpenRoutine() : QString();
    for (int n = 1; n <= ci.ParCount; ++n) {
        const auto i = std::size_t(n);
        y += 13;
        const QString caption = captionLine(s, n, y);
        // For PID the fifth row shows its caption only and ends the list, while the fourth prints
        // a fixed text and skips the value line.
        if (ci.CurCmd == QLatin1String("PID") && n == 5)
            break;
        forceMarkInBox(s, ci.Param[i]);
        s.setForeColor(colours::Param);
        if (ci.CurCmd == QLatin1String("PID") && n == 4) {
            print(s, ci.BoxRight - ci.ParWidths[4] - 7, y, QStringLiteral("23"));
            continue;
        }
        if (!caption.isEmpty())
            print(s, ci.BoxRight - textWidth(s, ci.Param[i]) - u - 8, y, ci.Param[i]);
        if (i < ci.ShowParVal.size() && ci.ShowParVal[i]) {
            // The field must be painted before the value or it would cover it. It lies at y + 13
            // because y moves to the value line only further down.
            if (m_greyBackground && IsAOIOperand(m_types, aoi, QString(), ci.Param[i]))
                s.filledBox(ci.BoxLeft + 15, y + 13, ci.BoxRight - 8, y + 25, colours::Blank);
            const QString &held = ci.HoldPVal[i];
            QString v;
            // A literal operand keeps its value line but leaves it blank, as the number already
            // stands above. Held text starting with 2#, 8# or 16# is converted to decimal;
            // everything else is shown as held.
            if (isNumeric(ci.Param[i]))
                v.clear();
            else if (isNumeric(held) || held == QLatin1String("??"))
                v = held;
            else if ((held.size() > 1 && (held.startsWith(QLatin1String("2#")) || held.startsWith(QLatin1String("8#")))) ||
                     (held.size() > 2 && held.startsWith(QLatin1String("16#"))))
                v = valueTextInStyle(held, QStringLiteral("Decimal"), QStringLiteral("DINT"));
            else
                v = held;
            y += 13;
            s.setForeColor(colours::Param);
            print(s, ci.BoxRight - textWidth(s, v) - u - 8, y, v);
        }
    }
}

void LadderRenderer::StatusBoxText(platform::Surface &s)
{
    auto &ci = m_ci;
    const int W = ci.InstrWidth;
    const int y0 = nearest(s.CurrentY());
    s.setForeColor(colours::Caption);
    s.setFontSize(8);
    s.setFontWeight(400);
    ci.CmdWidth = textWidth(s, ci.CurCmd);
    ci.BoxLeft = nearest(s.CurrentX());
    // The box is narrower than the element by the status column, and title and operands align to
    // this reduced edge.
    ci.BoxRight = ci.BoxLeft + W - kBalls;
    print(s, (ci.BoxRight - ci.BoxLeft) / 2.0 + ci.BoxLeft - ci.CmdWidth / 2.0, y0 + 3, ci.CurCmd);
    double y = y0 + 13;
    print(s, ci.BoxLeft + 8, y, ci.InstrCaptions.empty() ? QString() : ci.InstrCaptions[0]);
    // The operand lines that show a member of the structure operand k get a
    // white field in an instance view when k is local to the definition.
    auto structureOf = [&ci](int n) -> int {
        const QString &c = ci.CurCmd;
        auto in = [&c](std::initializer_list<const char *> l) {
            return std::any_of(l.begin(), l.end(), [&c](const char *m) { return c == QLatin1String(m); });
        };
        // For a TON, rows 2 and 3 belong to the structure in operand 1, so both get the field when
        // operand 1 is local. The result 0 means the row shows no member.
        if (in({"TOF", "TON", "RTO", "CTU", "CTD"}) && (n == 2 || n == 3))
            return 1;
        if (in({"SQC", "SQO", "AVE", "STD"}) && (n == 5 || n == 6))
            return 4;
        if (in({"BSR", "BSL"}) && n == 4)
            return 2;
        if (in({"FFL", "FFU", "LFL", "LFU", "SQL", "SRT"}) && (n == 4 || n == 5))
            return 3;
        return 0;
    };
    const QString aoi = m_greyBackground ? aoiOfOpenRoutine() : QString();
    for (int n = 1; n <= ci.ParCount; ++n) {
        const auto i = std::size_t(n);
        y += 13;
        const QString caption = captionLine(s, n, y);
        if (m_greyBackground) {
            const int k = structureOf(n);
            // The check against ParCount keeps the index within the operands in use.
            if (k > 0 && k <= ci.ParCount && IsAOIOperand(m_types, aoi, QString(), ci.Param[std::size_t(k)]))
                s.filledBox(ci.BoxLeft + textWidth(s, caption) + 20, y, ci.BoxRight - 8, y + 12, colours::Blank);
        }
        forceMarkInBox(s, ci.Param[i]);
        s.setForeColor(colours::Param);
        if (!caption.isEmpty())
            print(s, ci.BoxRight - ci.ParWidths[i], y, ci.Param[i]);
        if (i < ci.ShowParVal.size() && ci.ShowParVal[i]) {
            y += 13;
            // The held value is printed unconverted, unlike in BoxText. ValWidths, like ParWidths
            // above, is taken off the edge with no further margin.
            print(s, ci.BoxRight - ci.ValWidths[i], y, ci.HoldPVal[i]);
        }
    }
    s.setForeColor(colours::Caption);
    const int R = W + ci.BoxLeft - kBalls;
    double by = y0 + 10;
    bool firstBall = true;
    // Empty outputs take no space: with Ball1 empty, Ball2 moves up to the first position. Those
    // shown stand 25 apart, the first at y0 + 10.
    for (const QString *ball : {&ci.Ball1, &ci.Ball2, &ci.Ball3}) {
        if (ball->isEmpty())
            continue;
        if (!firstBall)
            by += 25;
        firstBall = false;
        print(s, R + 1, by, QStringLiteral("_"));
        s.setCurrentX(s.CurrentX() - 5);
        s.print(QStringLiteral("_"), platform::LineEnd::No);
        print(s, R + 8, by + 5, *ball);
        // The label was printed 5 lower, so the pen returns to the wire's height before the line
        // continues to its right.
        s.setCurrentY(by);
        s.setCurrentX(s.CurrentX() - 1);
        s.print(QStringLiteral("__"), platform::LineEnd::No);
    }
}

// Draws the box from Y - 12 to Y + H - 5 with a gap in the top side for the title. With X 200,
// centreWidth 100 and a title 30 wide, the top line stops at 233 and resumes at 266.
void LadderRenderer::frameLines(platform::Surface &s, double centreWidth, double right, double rightSide,
                                double bottomEnd)
{
    const double H = m_ci.InstrHeight, c = m_ci.CmdWidth;
    const auto &col = colours::Ladder;
    s.line(X, Y - 12, X, Y + H - 5, col);
    s.line(X, Y - 12, centreWidth / 2 + X - c / 2 - 2, Y - 12, col);
    s.line(centreWidth / 2 + X + c / 2 + 1, Y - 12, right, Y - 12, col);
    s.line(X, Y + H - 5, bottomEnd, Y + H - 5, col);
    s.line(rightSide, Y - 12, rightSide, Y + H - 5, col);
}

void LadderRenderer::BoxFrame(platform::Surface &s)
{
    // The right side stands one pixel inside the full width, while top and bottom run to X + W.
    const double W = m_ci.InstrWidth;
    frameLines(s, W, X + W, X + W - 1, X + W);
}

// The box narrowed by the status column; its title gap centred on the
// narrowed box.
void LadderRenderer::StatusBoxFrame(platform::Surface &s)
{
    const double right = X + m_ci.InstrWidth - kBalls;
    frameLines(s, m_ci.BoxRight - m_ci.BoxLeft, right, right, right + 1);
}

} // namespace varnholt::ladder
