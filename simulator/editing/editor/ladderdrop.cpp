/*
 * Turns a drag over the ladder into one edit or one tag value. The spot builders read pixel
 * positions from the view's Posns and list candidate landings; trackSpot and trackRungSpot search
 * such a table, keep the pick in the caller's SpotChoice and repaint its mark; dropLadderDrag then
 * hands the picked spot to the rung, instruction or operand routine by DragKind. The editing calls
 * work on the selection, so RungSel and InstrSel are set before them, and moved or copied rungs
 * and elements pass through sim.Edits.Clip. A table fits the drawing it was built from and has to
 * be rebuilt when positions change.
 */
#include "simulator/editing/editor/ladderdrop.h"
#include "simulator/editing/editor/palette.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/gfx/surface.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/values/valueaccess.h"

#include <cstdlib>

namespace varnholt::editor {

namespace {

const QColor kGrey(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

// An element whose hit area is exactly this wide counts as a branch mark in dragKindFor and starts
// no drag.
constexpr int kBranchMarkWidth = 14;
// Pixels of bare rung above which InstrDropSpots offers an extra spot, so a long wire has a
// landing place near both of its ends.
constexpr int kWideGap = 300;

// The number between "(" and ")" of a slot key; 0 when there is none.
int slotNumber(const QString &slot)
{
    // For "Param(3)" open is 5 and close 7, so the one character between them reads as 3.
    const qsizetype open = slot.indexOf(u'(');
    const qsizetype close = slot.indexOf(u')', open + 1);
    if (open < 0 || close < 0)
        return 0;
    bool ok = false;
    const int k = slot.mid(open + 1, close - open - 1).toInt(&ok);
    // Slots count from 1, so 0 stands for unreadable and dropLabel refuses it.
    return ok ? k : 0;
}

// For a radix prefix the digits behind it are not looked at here; they go on to SetTheVal, whose
// false return becomes ValueRefused.
bool readsAsValue(const QString &text)
{
    return platform::text::IsNumeric(text) || text.startsWith(QLatin1String("2#")) ||
           text.startsWith(QLatin1String("8#")) || text.startsWith(QLatin1String("16#"));
}

void tellValueFailed(const QString &text)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = platform::MsgIcon::Information;
    box.helpFile = QString(platform::help::kRU5000);
    box.helpTopic = platform::help::kFailedToModifyTheTagValue.page;
    platform::dialogs().messageBox(box);
}

void redraw(Simulator &sim)
{
    // Without views there is nothing to repaint, and the edit itself does not depend on it.
    if (sim.Routines.Views)
        sim.Routines.Views->DrawLadder();
}

// Runs the steps as one commit: the undo snapshot is the state before the
// first step, and a step that refuses puts everything back.
bool oneEdit(Simulator &sim, const std::function<bool()> &steps)
{
    return runEdit(sim, [&] {
        if (!steps())
            throw EditAbort{};
    });
}

// T.Rung names the rung the dragged one lands in front of, while pasting and adding go below the
// selected rung; most of the arithmetic here converts between the two. T.Rung may be the END rung,
// which puts the rung last.
DropOutcome dropRung(Simulator &sim, const LadderDrag &drag, const DropSpot &T, bool ctrl)
{
    LadderState &lad = sim.Routines;
    const int count = lad.LADS.rungCount(lad.ProgNo, lad.RoutNo);
    if (T.Rung < 0 || T.Rung >= count)
        return DropOutcome::Refused;
    if (drag.DragKind == kNewRung) {
        lad.RungSel = T.Rung - 1;
        lad.InstrSel = 0;
        // In front of rung 0 there is no rung to insert below, so rung 0 is selected and the flag
        // asks for the place above it.
        if (lad.RungSel < 0) {
            lad.RungSel = 0;
            sim.Edits.NewRungAbove = true;
        }
        return AddNewInstr(sim, QStringLiteral("Rung")) ? DropOutcome::Done : DropOutcome::Refused;
    }
    // The last rung is END, which can be neither moved nor copied.
    if (drag.rung < 0 || drag.rung >= count - 1)
        return DropOutcome::Refused;
    bool above = T.Rung == 0;
    // Cutting a rung from before the target shifts the later ones up by one, hence 2 instead of 1.
    // Moving rung 1 in front of rung 4 gives target 2, where old rung 3 stands after the cut;
    // copying it gives 3, as nothing shifts.
    int target = T.Rung - ((!ctrl && drag.rung < T.Rung) ? 2 : 1);
    // Moving rung 0 in front of rung 1 gives -1: after the cut old rung 1 is rung 0, and pasting
    // above it restores the old order.
    if (target < 0) {
        target = 0;
        above = true;
    }
    // The rung goes through the rung clipboard, as Cut Rung or Copy Rung
    // puts it there, and stays on it: Paste puts the dragged rung in again.
    // A drop refused leaves the clip the student made.
    const LadderClip kept = sim.Edits.Clip;
    lad.RungSel = drag.rung;
    lad.InstrSel = 0;
    const bool done = oneEdit(sim, [&] {
        if (!(ctrl ? CopyRung(sim) : CutRung(sim)))
            return false;
        // The paste place is chosen inside the same edit, after the cut, because target is counted
        // in the rungs as they stand then.
        lad.RungSel = target;
        lad.InstrSel = 0;
        sim.Edits.NewRungAbove = above;
        return PasteInstr(sim);
    });
    if (!done)
        sim.Edits.Clip = kept;
    // Cleared on success and refusal alike; left set, it would send the next inserted rung above
    // the selection instead of below.
    sim.Edits.NewRungAbove = false;
    return done ? DropOutcome::Done : DropOutcome::Refused;
}

// T.Elem is the element to insert after, and 0 is valid: it means the start of the rung. Palette
// drags go through AddNewInstr with the palette key; existing elements are pasted as text, with a
// delete first when moved.
DropOutcome dropInstr(Simulator &sim, const LadderDrag &drag, const DropSpot &T, bool ctrl)
{
    LadderState &lad = sim.Routines;
    if (T.Rung < 0 || T.Rung >= lad.LADS.rungCount(lad.ProgNo, lad.RoutNo) || T.Elem < 0)
        return DropOutcome::Refused;
    const bool fresh = drag.DragKind == kNewInstr;
    const QString text = fresh ? drag.DragCmd : drag.elementText;
    if (text.isEmpty())
        return DropOutcome::Refused;
    if (fresh) {
        lad.RungSel = T.Rung;
        lad.InstrSel = T.Elem;
        // Asked before AddNewInstr, while the selection is still the drop spot; the edit reports
        // success even when no level was added, so its result alone cannot tell the student.
        const bool noLevel = text == kBranchLevelKey && !branchSelected(sim);
        if (!AddNewInstr(sim, text))
            return DropOutcome::Refused;
        return noLevel ? DropOutcome::NoLevel : DropOutcome::Done;
    }
    // The element goes in as the model holds it (through the element clip,
    // which takes the text unchanged), and the student's clip comes back.
    const LadderClip kept = sim.Edits.Clip;
    const auto insertAt = [&](int rung, int elem) {
        lad.RungSel = rung;
        lad.InstrSel = elem;
        sim.Edits.Clip = LadderClip{ClipKind::Element, {text}, {}, {}, -1};
        return PasteInstr(sim);
    };
    bool done = false;
    if (ctrl) {
        done = oneEdit(sim, [&] { return insertAt(T.Rung, T.Elem); });
    } else {
        // The element is taken out first, so a target after it in its own
        // rung moves up by one.
        const int elem = (drag.rung == T.Rung && drag.elem <= T.Elem) ? T.Elem - 1 : T.Elem;
        done = oneEdit(sim, [&] {
            lad.RungSel = drag.rung;
            lad.InstrSel = drag.elem;
            // The drag knows its source by index alone. If the cell no longer holds the text
            // copied at the start of the drag, the move is refused rather than deleting a
            // different element.
            if (lad.LADS.cell(lad.ProgNo, lad.RoutNo, drag.rung, drag.elem) != drag.elementText || !DelInstr(sim))
                return false;
            return insertAt(T.Rung, elem);
        });
    }
    sim.Edits.Clip = kept;
    return done ? DropOutcome::Done : DropOutcome::Refused;
}

// Two kinds of drop share this path: a slot key starting with H writes the dragged text as the
// value of the tag the operand names, any other key replaces the operand with the dragged name.
// Element 0 is the rung comment and has no operands, so T.Elem must be at least 1.
DropOutcome dropLabel(Simulator &sim, const LadderDrag &drag, const DropSpot &T)
{
    LadderState &lad = sim.Routines;
    if (T.Rung < 0 || T.Rung >= lad.LADS.rungCount(lad.ProgNo, lad.RoutNo) || T.Elem < 1)
        return DropOutcome::Refused;
    const QString target = lad.LADS.cell(lad.ProgNo, lad.RoutNo, T.Rung, T.Elem);
    QStringList operands = splitOperands(elementOperandList(target));
    const int k = slotNumber(T.Slot);
    // k counts from 1 and indexes operands as k - 1, so both ends are checked before any use.
    if (target.isEmpty() || k < 1 || k > operands.size())
        return DropOutcome::Refused;
    // The selection moves to the target line even if the name or value is refused further down.
    lad.RungSel = T.Rung;
    lad.InstrSel = T.Elem;
    sim.LadderLine.ParamSel = k;
    if (!T.Slot.startsWith(u'H')) {
        if (drag.DragName.isEmpty())
            return DropOutcome::Refused;
        const QString mnemonic = elementMnemonic(target);
        // A call parameter may not accept the dragged name; the reason is shown before any edit
        // begins, so the rung stays as it was.
        if (const std::optional<CallParameter> p = callParameterAt(sim.Types, mnemonic, k))
            if (const std::optional<QString> refused = valueOnlyRefusal(*p, mnemonic, drag.DragName)) {
                redraw(sim);
                platform::MsgBox(*refused, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
                return DropOutcome::Refused;
            }
        // With operands A, B, C and slot number 2, dropping X gives A, X, C; the element is then
        // rebuilt around the same mnemonic.
        operands[k - 1] = drag.DragName;
        const QString changed = joinElement(elementMnemonic(target), operands);
        const bool done = runEdit(sim, [&] {
            selectedCells(sim)[std::size_t(T.Elem)] = changed;
            writeBackRung(sim);
        });
        return done ? DropOutcome::Done : DropOutcome::Refused;
    }
    // Text that cannot be a number is turned away before the tag is touched, which keeps BadValue
    // apart from a refusal by the tag store.
    if (!readsAsValue(drag.DragText)) {
        redraw(sim);
        tellValueFailed(QStringLiteral("Failed to modify the tag value.\r\nString Invalid."));
        return DropOutcome::BadValue;
    }
    const bool written = SetTheVal(sim, operands[k - 1], drag.DragText);
    redraw(sim);
    if (!written) {
        tellValueFailed(QStringLiteral("Failed to modify the tag value."));
        return DropOutcome::ValueRefused;
    }
    return DropOutcome::Done;
}

} // namespace

// The order of the tests matters: the refusals come first, then the whole rung, then the
// highlighted parts of an instruction, and a box last.
std::optional<QString> dragKindFor(const DragPress &p)
{
    if (p.HiComment)
        return std::nullopt;
    // InstrSel 0 selects the whole rung. With RungCount 4, rungs 0 to 2 can be dragged and 3 is
    // END.
    if (p.InstrSel == 0 && p.RungSel > p.RungCount - 2)
        return std::nullopt;
    if (p.InstrSel < 0 || p.RungSel < 0)
        return std::nullopt;
    if (p.InstrSel > 0 && (p.HitWidth == kBranchMarkWidth || p.mnemonic == u"END"))
        return std::nullopt;
    if (p.InstrSel == 0)
        return kDragRung;
    if (p.HiUpper)
        return kDragLabel;
    if (p.HiLower)
        return kDragInstr;
    // Inside a box the first 20 pixels belong to the box itself. With HitLeft 100, a press at 120
    // on a line with a slot key drags that operand, while one at 119 drags the instruction.
    if (p.BoxClicked && p.DownX >= p.HitLeft + 20 && !p.ParamSelSlot.isEmpty())
        return kDragLabel;
    if (p.BoxClicked)
        return kDragInstr;
    return QString();
}

// Everything is copied by value, so later changes of selection or model do not alter what is
// dragged. With elem 0 the element text is the rung's comment; dropRung uses the rung index alone.
LadderDrag takeDragSnapshot(const Simulator &sim, const QString &kind, int rung, int elem)
{
    const LadderState &lad = sim.Routines;
    const LadderLineSelection &line = sim.LadderLine;
    LadderDrag d;
    d.DragKind = kind;
    d.DragName = line.ClickedOnName;
    d.DragSlot = line.ParamSelSlot;
    d.DragText = line.ParamSelText;
    d.elementText = lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    d.DragCmd = elementMnemonic(d.elementText);
    d.rung = rung;
    d.elem = elem;
    d.HiRungNo = sim.LadderView.Marks.HiRungNo;
    return d;
}

// A spot drawn in front of element i carries Elem i - 1, because a drop inserts after Elem. Order
// in the table counts: where zones overlap, trackSpot picks the earlier entry.
std::vector<DropSpot> InstrDropSpots(const LadderViewState &view, const CellText &cell)
{
    const ElemPosns &P = view.Posns;
    // Entry 0 is a filler, since CurSpotNo 0 means no choice.
    std::vector<DropSpot> spots(1);
    const auto add = [&](int x, int y, int rung, int elem) { spots.push_back({x, y, rung, elem, {}}); };
    int a = 0, b = 0; // the last element passed, carried from rung to rung
    for (int j = 0; j < P.rungs(); ++j) {
        QString p;
        int c = 0;
        for (int i = 1; i < P.elems(); ++i) {
            const QString t = cell(j, i);
            const QString m = elementMnemonic(t);
            const ElemPosn &e = P.at(j, i);
            // Positions below 1 mark an element that has no place in the drawing.
            if (m == u"END" || e.ElemY < 1 || e.ElemX < 1)
                continue;
            c = i;
            if (i == 1 && m == u"ZQH") {
                add(67, P.RungTop(j), j, 0);
                continue;
            }
            // With the last element at 100 and 40 wide, one starting at 500 leaves 360 free
            // pixels, so a spot is added just right of the earlier element. Both this spot and the
            // one beside the next element insert at the same index.
            if (!p.contains(QLatin1String("NXB")) && m != u"BND" && a != 0 && e.ElemX - a - b > kWideGap)
                add(a + b + 2 * LadderViewState::WidthSepn, P.RungTop(j), j, i - 1);
            if (m == u"BST") {
                // The test for i == 1 comes first so that column 0, the comment, is not compared
                // as a neighbour.
                const bool sameRow = i == 1 || e.ElemY == P.at(j, i - 1).ElemY;
                if (sameRow || p.contains(QLatin1String("BND")))
                    add(e.ElemX - 12, e.ElemY, j, i - 1);
                else {
                    // A BST on another row than its predecessor gets no spot. a and b are left
                    // alone here, so the next gap is still measured from the element before it.
                    p = t;
                    continue;
                }
            } else if (m == u"NXB") {
                add(e.ElemX - 12, e.ElemY, j, i - 1);
            } else if (m == u"BND") {
                if (e.HitHeight >= 1)
                    add(e.ElemX - 12, e.ElemY, j, i - 1);
            } else {
                add(e.HitLeft - 10, e.ElemY, j, i - 1);
            }
            p = t;
            a = e.ElemX;
            b = e.HitWidth;
        }
        // The last rung is END and gets no spots at its right side. On an empty rung c is still 0,
        // so the drop goes in as its first element.
        if (j < view.RungCount - 1) {
            add(view.LadWidth - 25, P.RungTop(j), j, c);
            if (a > 0 && c > 0 && view.LadWidth - a - b > kWideGap)
                add(P.at(j, c).HitWidth + P.at(j, c).ElemX + 2 * LadderViewState::WidthSepn, P.RungTop(j), j, c);
            // When the first element starts far to the right, the left rail gets a spot of its own
            // for inserting at the rung's start.
            if (P.at(j, 1).ElemX > kWideGap)
                add(67, P.RungTop(j), j, 0);
        }
    }
    return spots;
}

// Entry i is the boundary in front of rung i, so index and Rung agree; trackRungSpot relies on
// this when it compares its index with rungSel.
std::vector<DropSpot> RungDropSpots(const LadderViewState &view, const CellText &cell, int rungSel)
{
    const ElemPosns &P = view.Posns;
    std::vector<DropSpot> spots;
    // Y must not be 0 here: X is 0 for rung spots, and SpotChoice::chosen reads two zeros as
    // nothing chosen.
    spots.push_back({0, 7, 0, 0, {}});
    for (int i = 1; i < P.rungs() - 1; ++i) {
        // With HitTop 200 the mark sits at 205, at 207 for the selected rung, or at 214 when rung
        // i - 1 has a comment; being selected takes precedence.
        int y = P.at(i, 0).HitTop + 5;
        if (i == rungSel)
            y = P.at(i, 0).HitTop + 7;
        else if (!cell(i - 1, 0).isEmpty())
            y = P.at(i, 0).HitTop + 14;
        spots.push_back({0, y, i, 0, {}});
    }
    spots.push_back({}); // the trailing empty entry
    return spots;
}

std::vector<DropSpot> LabelDropSpots(const LadderViewState &view, const CellText &cell, const SlotKeys &slotKeys)
{
    const ElemPosns &P = view.Posns;
    std::vector<DropSpot> spots(1);
    for (int i = 0; i < P.rungs(); ++i)
        for (int j = 1; j < P.elems(); ++j) {
            const ElemPosn &e = P.at(i, j);
            const QString m = elementMnemonic(cell(i, j));
            if (e.HitWidth <= 0 || e.HitLeft <= 0 ||
                hasTrait(m, MnemonicTrait::RungMarker) || hasTrait(m, MnemonicTrait::BranchMark) ||
                hasTrait(m, MnemonicTrait::NoOperand))
                continue;
            // An instruction that is not a box offers its first operand only, with the mark just
            // right of its drawing.
            if (!ladder::IsItBox(m)) {
                spots.push_back({e.HitLeft + e.HitWidth + 6, e.HitTop - 2, i, j, QStringLiteral("Param(1)")});
                continue;
            }
            // The marks stand inside the right edge of the box, moved further left when balls take
            // up that edge.
            const int x = ladder::HasBalls(m) ? e.HitLeft + e.HitWidth - LadderViewState::BallsWidth - 7
                                              : e.HitLeft + e.HitWidth - 8;
            const std::vector<QString> keys = slotKeys(i, j);
            for (std::size_t k = 1; k < keys.size(); ++k)
                if (!keys[k].isEmpty())
                    spots.push_back({x, e.HitTop + 13 * int(k) + 9, i, j, keys[k]});
        }
    return spots;
}

bool inSpotZone(const DropSpot &s, int x, int y)
{
    // The zone reaches further down than up: for a spot at (200, 100) it covers x 166 to 234 and y
    // 76 to 144.
    return std::abs(x - s.X) < 35 && y > s.Y - 25 && y < s.Y + 45;
}

// A null surface changes the choice without drawing. Since the old mark is painted back at the
// stored coordinates, the same SpotChoice must be passed throughout a drag.
void trackSpot(SpotChoice &choice, const std::vector<DropSpot> &table, int x, int y, bool labels,
               platform::Surface *surface)
{
    const int n = int(table.size());
    // The current spot is kept while the pointer stays in its zone, even where another zone
    // overlaps, so the mark does not jump between neighbours. The upper bound covers a table that
    // has become shorter.
    if (choice.CurSpotNo > 0 && choice.CurSpotNo < n && inSpotZone(table[std::size_t(choice.CurSpotNo)], x, y))
        return;
    choice.CurSpotNo = 0;
    if (choice.CurSpot.X != 0 && choice.CurSpot.Y != 0) {
        if (surface)
            labels ? LabelSquare(*surface, choice.CurSpot.X, choice.CurSpot.Y)
                   : RedSquare(*surface, choice.CurSpot.X, choice.CurSpot.Y);
        choice.CurSpot = {};
    }
    for (int k = 1; k < n; ++k)
        if (inSpotZone(table[std::size_t(k)], x, y)) {
            choice.CurSpot = table[std::size_t(k)];
            choice.CurSpotNo = k;
            if (surface)
                labels ? LabelEllipse(*surface, choice.CurSpot.X, choice.CurSpot.Y)
                       : GreenSquare(*surface, choice.CurSpot.X, choice.CurSpot.Y);
            return;
        }
}

// CurSpotNo is the table index plus 1 here, so spot 0 can be told from no choice. The bands depend
// on y alone.
void trackRungSpot(SpotChoice &choice, const std::vector<DropSpot> &table, int /*x*/, int y, int rungSel,
                   bool hiRungNo, platform::Surface *surface)
{
    const int n = int(table.size()) - 1; // real spots 0..n-1
    if (n < 1)
        return;
    const auto Y = [&](int k) { return table[std::size_t(k)].Y; };
    if (choice.CurSpotNo > 0 && choice.CurSpotNo <= n) {
        if (y > Y(n - 1) + 100) {
            if (surface)
                RungRect(*surface, choice.CurSpot.Y);
            return;
        }
        // The chosen band lasts until the next mark's Y, whereas a fresh choice switches 7 pixels
        // earlier. With marks at 7, 100 and 200, y 95 picks the second mark, but keeps the first
        // if that was already chosen.
        const bool lastSpot = choice.CurSpotNo == n;
        if (Y(choice.CurSpotNo - 1) <= y && (lastSpot || y < Y(choice.CurSpotNo)))
            return;
        choice.CurSpotNo = 0;
        if (choice.CurSpot.Y != 0) {
            if (surface)
                RungRect(*surface, choice.CurSpot.Y);
            choice.CurSpot.Y = 0;
            choice.CurSpot.Rung = 0;
        }
    }
    int i = 0;
    for (int k = 1; k <= n - 1 && i == 0; ++k)
        if (Y(k - 1) - 7 <= y && y < Y(k) - 7) {
            choice.CurSpot.Rung = table[std::size_t(k - 1)].Rung;
            choice.CurSpot.Y = Y(k - 1);
            i = k;
        }
    // The last spot has no successor to bound its band, so it takes everything from 7 pixels above
    // its mark downwards.
    if (y >= Y(n - 1) - 7) {
        choice.CurSpot.Rung = table[std::size_t(n - 1)].Rung;
        choice.CurSpot.Y = Y(n - 1);
        i = n;
    }
    if (i == 0)
        return; // above the first band: nothing chosen
    if (surface) {
        if (i - 1 == rungSel && hiRungNo)
            SELECTEDRungEllipse(*surface, Y(i - 1));
        else
            RungEllipse(*surface, Y(i - 1));
    }
    choice.CurSpotNo = i;
}

// There is no test for the bottom edge, as the last rung spot also takes pointers below it. Once Y
// is 0 a further call does nothing, so the plain mark is painted back once.
void rungDragLeft(SpotChoice &choice, int x, int y, int visibleLeft, int visibleTop, int visibleRight,
                  platform::Surface *surface)
{
    if (!(x > visibleRight || y < visibleTop + 16 || x < visibleLeft + 9) || choice.CurSpot.Y == 0)
        return;
    if (surface)
        RungRect(*surface, choice.CurSpot.Y);
    choice.CurSpot.Y = 0;
    choice.CurSpotNo = 0;
}

// Paints the unlit mark. The 15 pixel pen fills rows Y - 7 to Y + 7 in one stroke, covering a lit
// mark there, and is set back to 1 before the border is drawn.
void RungRect(platform::Surface &s, int Y)
{
    s.setPenWidth(15);
    s.box(39, Y, 55, Y, kGrey);
    s.setPenWidth(1);
    s.line(39, Y - 7, 55, Y - 7, kBlack);
    s.line(39, Y + 7, 55, Y + 7, kBlack);
    s.line(39, Y - 7, 39, Y + 7, kBlack);
    s.line(55, Y - 7, 55, Y + 8, kBlack);
}

namespace {
// Fills the whole mark area with ground first, because the ellipse leaves the corners of the old
// rectangle showing. The fill style is still solid on return; both callers set it back to
// transparent.
void rungEllipseBody(platform::Surface &s, int Y, const QColor &ground)
{
    for (int y = Y - 7; y <= Y + 7; ++y)
        s.line(39, y, 56, y, ground);
    s.setPenWidth(1);
    s.setFillStyle(platform::FillStyle::Solid);
    s.setFillColor(kGreen);
    s.circle(47, Y, 8, kBlack, 0.9);
}
} // namespace

void RungEllipse(platform::Surface &s, int Y)
{
    rungEllipseBody(s, Y, kWhite);
    s.line(50, Y - 7, 51, Y - 7, kBlue);
    s.line(50, Y + 7, 51, Y + 7, kBlue);
    s.setFillStyle(platform::FillStyle::Transparent);
}

void SELECTEDRungEllipse(platform::Surface &s, int Y)
{
    rungEllipseBody(s, Y, kBlue);
    s.setFillStyle(platform::FillStyle::Transparent);
    s.line(51, Y - 7, 53, Y - 7, kWhite);
    s.line(52, Y - 6, 53, Y - 6, kWhite);
    s.line(52, Y + 6, 53, Y + 6, kWhite);
    s.line(51, Y + 7, 53, Y + 7, kWhite);
    s.line(55, Y - 7, 55, Y - 2, kWhite);
    s.line(55, Y + 3, 55, Y + 8, kWhite);
}

// The unlit instruction mark, drawn in grey with a black border: 9 by 9 pixels centred on (X, Y).
void RedSquare(platform::Surface &s, int X, int Y)
{
    s.setPenWidth(7);
    s.box(X - 3, Y, X + 4, Y, kGrey);
    s.setPenWidth(1);
    s.line(X - 4, Y - 4, X + 5, Y - 4, kBlack);
    s.line(X - 4, Y + 4, X + 5, Y + 4, kBlack);
    s.line(X - 4, Y - 4, X - 4, Y + 5, kBlack);
    s.line(X + 4, Y - 4, X + 4, Y + 5, kBlack);
}

void GreenSquare(platform::Surface &s, int X, int Y)
{
    s.setPenWidth(1);
    // Wipes the outer rows of the square, whose corners the circle does not reach; the three
    // middle rows are left to the circle.
    for (int d : {-4, 4, -3, 3, -2, 2})
        s.line(X - 4, Y + d, X + 5, Y + d, kWhite);
    s.setFillStyle(platform::FillStyle::Solid);
    s.setFillColor(kGreen);
    s.circle(X, Y, 4, kBlack);
    s.setFillStyle(platform::FillStyle::Transparent);
}

// Here (X, Y) is the top left corner, not the centre as in RedSquare; the mark is 7 pixels wide
// and 15 high.
void LabelSquare(platform::Surface &s, int X, int Y)
{
    s.setPenWidth(13);
    s.box(X + 1, Y + 7, X + 6, Y + 7, kGrey);
    s.setPenWidth(1);
    s.line(X, Y, X + 6, Y, kBlack);
    s.line(X, Y + 14, X + 7, Y + 14, kBlack);
    s.line(X, Y, X, Y + 14, kBlack);
    s.line(X + 6, Y, X + 6, Y + 14, kBlack);
}

void LabelEllipse(platform::Surface &s, int X, int Y)
{
    for (int d = 0; d <= 6; ++d)
        s.line(X + d, Y, X + d, Y + 15, kWhite);
    s.setPenWidth(1);
    s.setFillStyle(platform::FillStyle::Solid);
    s.setFillColor(kGreen);
    // The centre is offset by (3, 7) to sit in the middle of the area LabelSquare uses, and the
    // aspect of 2.4 makes the ellipse tall and narrow.
    s.circle(X + 3, Y + 7, 7, kBlack, 2.4);
    s.setFillStyle(platform::FillStyle::Transparent);
}

// ctrl makes a difference for an existing rung or element only; palette and operand drags act the
// same with or without it.
DropOutcome dropLadderDrag(Simulator &sim, const LadderDrag &drag, const SpotChoice &choice, bool ctrl)
{
    if (!choice.chosen()) {
        redraw(sim);
        return DropOutcome::NoSpot;
    }
    const DropSpot &T = choice.CurSpot;
    if (drag.DragKind == kDragRung || drag.DragKind == kNewRung)
        return dropRung(sim, drag, T, ctrl);
    if (drag.DragKind == kDragInstr || drag.DragKind == kNewInstr)
        return dropInstr(sim, drag, T, ctrl);
    if (drag.DragKind == kDragLabel)
        return dropLabel(sim, drag, T);
    // A drag with an empty kind ends here, as it matches none of the branches.
    redraw(sim);
    return DropOutcome::NoSpot;
}

bool IsRoutineName(const Simulator &sim, const QString &text)
{
    // Program and rung rows leave the field empty: an empty text names nothing.
    if (text.isEmpty())
        return false;
    for (const ProgRow &row : sim.ProgData)
        if (row[progfield::RoutName] == text)
            return true;
    return false;
}

} // namespace varnholt::editor
