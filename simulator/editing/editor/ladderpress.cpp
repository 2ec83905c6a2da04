/*
 * Turns one mouse press into a PressResult. MousePress lets the LadderSelector test the point and
 * redraw its marks, then reads the selection back to choose a context menu, grey its items and
 * propose a new tag. The line selection, the marks and the current instruction are shared with the
 * selector and changed in place, so the order counts: the old operand rectangle is cleared, the
 * point tested, the line's text taken, and only then are the marks searched. The helpers before it
 * parse names and set menu items by their fixed positions.
 */
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/instrcatalog.h"

#include <cmath>

namespace varnholt::editor {

namespace {

bool isSubroutine(const QString &cmd)
{
    return hasTrait(cmd, MnemonicTrait::Subroutine);
}

// A position the menu does not have is passed over silently, so a wrong index shows up only as an
// item that keeps its starting state.
void enable(platform::PopupMenu &m, int index, bool on)
{
    if (auto *it = m.item(index))
        it->enabled = on;
}

void caption(platform::PopupMenu &m, int index, const QString &prefix, const QString &name, const QString &suffix = {})
{
    if (auto *it = m.item(index))
        it->caption = prefix + QLatin1Char('"') + captionName(name) + QLatin1Char('"') + suffix;
}

// A root of "?" has no name to show and gives the plain caption; a root Motor gives New "Motor".
QString newCaption(const QString &root)
{
    return root == QLatin1String("?") ? QStringLiteral("New Tag...")
                                      : QStringLiteral("New \"") + captionName(root) + QLatin1Char('"');
}

// Only the properties item works on the root; the others keep the whole operand. For Timer1.DN the
// captions read Edit "Timer1" Properties, but Monitor "Timer1.DN".
void tagCaptions(platform::PopupMenu &m, const QString &root, const QString &operand)
{
    caption(m, items::EditProps, QStringLiteral("Edit "), root, QStringLiteral(" Properties"));
    caption(m, items::FindAll, QStringLiteral("Find All "), operand);
    caption(m, items::CrossRef, QStringLiteral("Go To Cross Reference For "), operand);
    caption(m, items::Monitor, QStringLiteral("Monitor "), operand);
    caption(m, items::Trend, QStringLiteral("Trend "), operand);
}

// Add Input, Add Return, Remove Instruction Parameter of a subroutine menu.
void parameterRule(platform::PopupMenu &m, int addIn, const QString &cmd, int paramSel)
{
    enable(m, addIn, cmd != QLatin1String("RET"));
    enable(m, addIn + 1, cmd != QLatin1String("SBR"));
    enable(m, addIn + 2, !(cmd == QLatin1String("JSR") && paramSel <= 1));
}

LadderMenuModel model(LadderMenu id)
{
    return LadderMenuModel{id, ladderMenu(id), QString()};
}

} // namespace

// The name lies between "AOI_" and the last underscore, so it may hold underscores itself:
// AOI_My_Valve_Logic gives My_Valve. AOI_Logic has no second underscore (last is 3) and gives an
// empty string, as does a routine without the prefix.
QString OpenAOIOf(const QString &routineName)
{
    if (!routineName.startsWith(QLatin1String("AOI_")))
        return {};
    const int last = routineName.lastIndexOf(QLatin1Char('_'));
    return last > 4 ? routineName.mid(4, last - 4) : QString();
}

QString InstancePrefixOf(const QString &openAOI, bool contextShown, const QString &contextText)
{
    if (openAOI.isEmpty() || !contextShown || contextText.isEmpty() || contextText.contains(QLatin1String("<definition>")))
        return {};
    // The character before the bracket is dropped with it: in "Valve1 (Main)" the bracket is at 7,
    // and left(6) gives Valve1. Text without a bracket gives no prefix.
    const int open = contextText.indexOf(QLatin1Char('('));
    return open > 0 ? contextText.left(open - 1) : QString();
}

bool isLiteralOperand(const QString &text)
{
    bool number = false;
    text.trimmed().toDouble(&number);
    return number || (text.size() > 1 && (text.startsWith(QLatin1String("2#")) || text.startsWith(QLatin1String("8#")))) ||
           (text.size() > 2 && text.startsWith(QLatin1String("16#")));
}

// An index with a dot inside still works: A[B.C].D is cut to A[B at the first dot, then to A at
// the bracket.
QString rootName(const QString &operand)
{
    QString r = operand.section(QLatin1Char('.'), 0, 0);
    return r.section(QLatin1Char('['), 0, 0);
}

PressResult MousePress(LadderSelector &selector, const PressInput &pressed, const PressQueries &q)
{
    const PressInput &in = pressed;
    PressResult res;
    LadderLineSelection &line = selector.line();
    const LadderPicture &pic = selector.picture();
    CurrentInstruction &ci = pic.view.Instr;
    line.DownX = int(std::nearbyint(in.X));
    line.DownY = int(std::nearbyint(in.Y));
    const QString openAOI = OpenAOIOf(in.routineName);
    const QString prefix = InstancePrefixOf(openAOI, in.contextShown, in.contextText);
    res.armDrag = in.button == MouseButton::Left && !in.ScanningIsOn;

    // Must come before HitTest, which overwrites the ParamSel and the current instruction that
    // ClearParam needs to find the old rectangle.
    selector.ClearParam();
    selector.HitTest(in.X, in.Y);

    if (line.ParamSel == 1 && in.X > selector.BoxRight && IsAOI(pic.types, ci.CurCmd)) {
        res.armDrag = false;
        res.instanceButton = true;
        res.instanceOperand = ladder::ReturnParam(ci, ci.ParamSlots.size() > 1 ? ci.ParamSlots[1] : QString());
        res.instanceProps =
            q.InstanceHasProps(res.instanceOperand, ci.CurCmd, in.routineName.startsWith(QLatin1String("AOI_")));
        return res;
    }

    if (selector.takeLine(0)) {
        line.ClickedOnName = line.ParamSelText;
        line.ClickedOnName2 = line.ClickedOnName;
        if (isLiteralOperand(line.ClickedOnName))
            line.ClickedOnName.clear();
        line.ParamSelText = line.ClickedOnName.isEmpty() ? QStringLiteral("0") : q.LookUpVal(line.ClickedOnName);
    }
    const int pressedSel = line.ParamSel;
    // SelectAtPoint would not do here: it tests the point again and would replace the name and
    // value just taken from the line.
    res.selection = selector.searchAndMark(in.X, in.Y);
    const bool right = in.button == MouseButton::Right;
    const int rungSel = selector.RungSel(), instrSel = selector.InstrSel();
    const LadderMarks &marks = pic.view.Marks;
    if (rungSel < 0)
        return res;

    // Zero stands for the rung itself, not an instruction; a left press there selects and shows no
    // menu.
    if (instrSel == 0) {
        if (!right || (!marks.HiRungNo && !marks.HiComment))
            return res;
        // Every press sets the rung items, the comment's as well.
        LadderMenuModel m = model(LadderMenu::LHSRung);
        setRungItems(m.menu, pic.routine.cell(rungSel, 1).startsWith(QLatin1String("END")));
        res.menu = std::move(m);
        return res;
    }

    const ElemPosn &c = pic.view.Posns.at(rungSel, instrSel);
    const QString cell = pic.routine.cell(rungSel, instrSel);
    const QString cmd = elementMnemonic(cell);
    const QString O = firstOperand(cell);
    const QString R = rootName(O);

    // A hit width of 14 is how a branch mark is told from an instruction, here as in the selector.
    // Its height then decides which of the two branch menus fits.
    if (c.HitWidth == 14) {
        res.selection.branchLevelEnabled = true;
        if (right)
            res.menu = model(c.HitHeight == 26 || c.HitHeight == 27 ? LadderMenu::LHSBranch : LadderMenu::RHSBranch);
        return res;
    }

    if (!marks.BoxClicked) {
        if (!right)
            return res;
        // The same limits as elementMarks uses for its name box, so the menu agrees with the box
        // drawn. With ElemY at 100 the name reaches down to 87.
        const bool onName = in.Y >= c.HitTop && in.Y <= c.ElemY - 13;
        if (!onName) {
            LadderMenuModel m = model(LadderMenu::Instruction);
            enable(m.menu, items::InstrRemoveForce, q.IsIOBitTag(O));
            res.menu = std::move(m);
            return res;
        }
        // The order matters: "?" and unknown names are offered as new tags, literals are kept out
        // of that offer, and what remains is an existing tag or an Add-On operand.
        if (R == QLatin1String("?") || (!isLiteralOperand(R) && !q.TagExists(R) && !q.IsAOIOperand(openAOI, prefix, R))) {
            res.newTag = NewTagProposal{R, QStringLiteral("BOOL")};
            LadderMenuModel m = model(LadderMenu::InstrnT);
            m.menu.item(0)->caption = newCaption(R);
            res.menu = std::move(m);
        } else if (isLiteralOperand(R)) {
            LadderMenuModel m = model(LadderMenu::Instruction);
            enable(m.menu, items::InstrRemoveForce, false);
            res.menu = std::move(m);
        } else {
            LadderMenuModel m = model(LadderMenu::InstrL1);
            tagCaptions(m.menu, R, O);
            const bool io = q.IsIOBitTag(O);
            for (int i : {items::L1ForceOn, items::L1ForceOff, items::L1RemoveForce})
                enable(m.menu, i, io);
            enable(m.menu, items::L1ToggleBit, O != QLatin1String("S:FS"));
            res.menu = std::move(m);
        }
        return res;
    }

    // An instruction box.
    const QString N = line.ClickedOnName;
    // N keeps the whole operand for the tests below, while ClickedOnName is cut to the root:
    // Timer1.PRE leaves Timer1 there.
    QString root = rootName(N);
    if (root.isEmpty())
        root = QStringLiteral("?");
    line.ClickedOnName = root;
    const bool sub = isSubroutine(cmd);
    // An operand of a box that names no tag yet is offered as a DINT,
    // whatever the instruction or the line: the student picks the type in
    // the dialog.
    const QString type = QStringLiteral("DINT");
    // Set for a left press too, before any tag lookup. The right-press branches below replace it,
    // or reset it when the name is a routine or already known.
    res.newTag = NewTagProposal{root, type};
    if (!right)
        return res;
    if (N.isEmpty()) {
        if (!sub) {
            LadderMenuModel m = model(LadderMenu::Instruction);
            enable(m.menu, items::InstrRemoveForce, false);
            res.menu = std::move(m);
        } else {
            LadderMenuModel m = model(LadderMenu::JSRInstr);
            parameterRule(m.menu, items::JSRInstrAddInput, cmd, pressedSel);
            // parameterRule holds back removal only for a JSR, so SBR and RET are greyed here, as
            // there is no named parameter to remove.
            if (cmd != QLatin1String("JSR"))
                enable(m.menu, items::JSRInstrRemovePar, false);
            enable(m.menu, items::JSRInstrRemoveForce, false);
            res.menu = std::move(m);
        }
        return res;
    }
    res.hideEntry = true;
    // The name line counts as the first operand line. The result is written back to the shared
    // selection, so later readers of ParamSel see 1 instead of 0.
    const int paramSel = pressedSel == 0 ? 1 : pressedSel;
    line.ParamSel = paramSel;
    // Tested on the whole operand and before the tag lookups, so a "?" anywhere in it leads to the
    // plain New Tag offer.
    if (N.contains(QLatin1Char('?'))) {
        res.newTag = NewTagProposal{QStringLiteral("?"), type};
        LadderMenuModel m = model(sub ? LadderMenu::JSRTop : LadderMenu::InstrnT);
        if (sub)
            parameterRule(m.menu, items::JSRTopAddInput, cmd, paramSel);
        m.menu.item(0)->caption = newCaption(QStringLiteral("?"));
        res.menu = std::move(m);
    } else if (isLiteralOperand(N)) {
        LadderMenuModel m = model(sub ? LadderMenu::JSRInstr : LadderMenu::Instruction);
        if (sub) {
            parameterRule(m.menu, items::JSRInstrAddInput, cmd, paramSel);
            enable(m.menu, items::JSRInstrRemoveForce, false);
        } else {
            enable(m.menu, items::InstrRemoveForce, false);
        }
        // Asked before the tag test, so in a JSR a name that is both a routine and a tag gets the
        // routine menu.
        res.menu = std::move(m);
    } else if (cmd == QLatin1String("JSR") && q.IsRoutineName(N)) {
        res.newTag.reset();
        LadderMenuModel m = model(LadderMenu::JSRRout);
        caption(m.menu, 0, QStringLiteral("Edit "), N, QStringLiteral(" Properties"));
        caption(m.menu, 1, QStringLiteral("Go To Cross Reference For "), N);
        caption(m.menu, 2, QStringLiteral("Edit "), N);
        parameterRule(m.menu, items::JSRRoutAddInput, cmd, paramSel);
        m.routine = N;
        res.menu = std::move(m);
    } else if (!q.TagExists(N) && !q.TagExists(root) && !q.IsAOIOperand(openAOI, prefix, N)) {
        // A member of an existing tag is no new tag: its root is edited.
        res.newTag = NewTagProposal{N, type};
        // The caption shows the root, while the proposal carries the operand in full.
        LadderMenuModel m = model(sub ? LadderMenu::JSRTop : LadderMenu::InstrnT);
        if (sub)
            parameterRule(m.menu, items::JSRTopAddInput, cmd, paramSel);
        m.menu.item(0)->caption = newCaption(root);
        res.menu = std::move(m);
    } else {
        res.newTag.reset();
        LadderMenuModel m = model(sub ? LadderMenu::JSRIL1 : LadderMenu::InstrL1);
        tagCaptions(m.menu, root, N);
        const bool io = q.IsIOBitTag(N);
        // The two menus hold their force items at different positions, so the constants of one
        // must not be used on the other.
        if (sub) {
            enable(m.menu, items::JSRL1RemoveForce, io);
            parameterRule(m.menu, items::JSRL1AddInput, cmd, paramSel);
        } else {
            for (int i : {items::L1ForceOn, items::L1ForceOff, items::L1RemoveForce})
                enable(m.menu, i, io);
            enable(m.menu, items::L1ToggleBit, N != QLatin1String("S:FS"));
        }
        res.menu = std::move(m);
    }
    return res;
}

} // namespace varnholt::editor
