/*
 * Turns a choice in a ladder context menu into a command and carries it out. A menu and an item
 * position are looked up in one fixed table; runMenuItem then either edits the simulator itself or
 * passes the command to the LadderCommandHooks, depending on runsHere. The same table drives
 * applyAvailability, which greys items whose hook is not available, so what is shown and what runs
 * agree. A pick from the module submenu has to pass through chosenMenu first, because positions
 * only mean something together with their menu's id. The remaining functions work out what a
 * command needs: the help topic, the Go To list, the names to force, the module window, and the
 * sentence shown for an item that has no command.
 */
#include "simulator/editing/editor/laddercommands.h"
#include "platform/dialogs/helptopics.h"

#include "simulator/editing/editor/operandentry.h"
#include "simulator/editing/editor/subroutineparams.h"

#include "simulator/ladder/instructionset/mnemonics.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/state/prompts/filechecks.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/tags/values/ioforces.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/views/editorstate.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace varnholt::editor {

namespace {
using C = LadderCommand;

// The third value is only a filler here: runMenuItem reads goTo for the GoTo command alone.
MenuCommand mc(C c)
{
    return MenuCommand{c, true, GoToForm::Routine};
}
MenuCommand goTo(GoToForm f)
{
    return MenuCommand{C::GoTo, true, f};
}
// The flag goes unchanged to hooks.addLadderElement. In the table it is false for the two branch
// menus and true for the other menus that offer this command.
MenuCommand addElement(bool dontShow3)
{
    return MenuCommand{C::AddLadderElement, dontShow3, GoToForm::Routine};
}

using Table = std::map<int, MenuCommand>;

// Keys are item positions counted from 0 as disableUnavailable walks the menu, so positions that
// run nothing still count and show up as gaps. In InstrL1, 4 is Trend and 6 is CutInstr, and 5 has
// no command. Inserting or removing a menu item means renumbering every later key of that menu
// here, or clicks run the neighbouring command.
const Table &tableOf(LadderMenu menu)
{
    static const std::map<LadderMenu, Table> tables{
        {LadderMenu::InstrL1,
         {{0, mc(C::EditInstrProps)}, {1, mc(C::FindAll)}, {2, mc(C::CrossRef)}, {3, mc(C::Monitor)}, {4, mc(C::Trend)},
          {6, mc(C::CutInstr)}, {7, mc(C::CopyInstr)}, {8, mc(C::PasteInstr)}, {10, mc(C::DelInstr)},
          {11, addElement(true)}, {17, mc(C::ToggleBit)}, {19, mc(C::ForceOn)}, {21, mc(C::ForceOff)},
          {23, mc(C::RemoveForce)}, {25, goTo(GoToForm::TagLong)}, {26, mc(C::InstrHelp)}}},
        // An operand that names no tag yet has no bit: its Toggle Bit and
        // force items run nothing and say why.
        {LadderMenu::InstrnT,
         {{0, mc(C::NewTag)}, {2, mc(C::CutInstr)}, {3, mc(C::CopyInstr)}, {4, mc(C::PasteInstr)}, {6, mc(C::DelInstr)},
          {7, addElement(true)}, {21, goTo(GoToForm::TagShort)}, {22, mc(C::InstrHelp)}}},
        {LadderMenu::Instruction,
         {{0, mc(C::CutInstr)}, {1, mc(C::CopyInstr)}, {2, mc(C::PasteInstr)}, {4, mc(C::DelInstr)}, {5, addElement(true)},
          {11, mc(C::RemoveForce)}, {13, goTo(GoToForm::Routine)}, {14, mc(C::InstrHelp)}}},
        {LadderMenu::JSRRout,
         {{0, mc(C::EditRoutineProps)}, {1, mc(C::RoutineCrossRef)}, {2, mc(C::EditRoutine)}, {4, mc(C::CutInstr)},
          {5, mc(C::CopyInstr)}, {6, mc(C::PasteInstr)}, {8, mc(C::DelInstr)}, {9, addElement(true)},
          {12, mc(C::AddInputPar)}, {13, mc(C::AddReturnPar)}, {14, mc(C::RemovePar)}, {19, mc(C::RemoveForce)},
          {21, goTo(GoToForm::RoutineOperandTest)}, {22, mc(C::InstrHelp)}}},
        {LadderMenu::JSRIL1,
         {{0, mc(C::EditTagProps)}, {1, mc(C::FindAll)}, {2, mc(C::CrossRef)}, {3, mc(C::Monitor)}, {4, mc(C::Trend)},
          {6, mc(C::CutInstr)}, {7, mc(C::CopyInstr)}, {8, mc(C::PasteInstr)}, {10, mc(C::DelInstr)},
          {11, addElement(true)}, {14, mc(C::AddInputPar)}, {15, mc(C::AddReturnPar)}, {16, mc(C::RemovePar)},
          {21, mc(C::RemoveForce)}, {23, goTo(GoToForm::RoutineOperandTest)}, {24, mc(C::InstrHelp)}}},
        {LadderMenu::JSRTop,
         {{0, mc(C::NewTag)}, {2, mc(C::CutInstr)}, {3, mc(C::CopyInstr)}, {4, mc(C::PasteInstr)}, {6, mc(C::DelInstr)},
          {7, addElement(true)}, {10, mc(C::AddInputPar)}, {11, mc(C::AddReturnPar)}, {12, mc(C::RemovePar)},
          {19, goTo(GoToForm::RoutineOperandTest)}, {20, mc(C::InstrHelp)}}},
        {LadderMenu::JSRInstr,
         {{0, mc(C::CutInstr)}, {1, mc(C::CopyInstr)}, {2, mc(C::PasteInstr)}, {4, mc(C::DelInstr)}, {5, addElement(true)},
          {8, mc(C::AddInputPar)}, {9, mc(C::AddReturnPar)}, {10, mc(C::RemovePar)}, {15, mc(C::RemoveForce)},
          {17, goTo(GoToForm::RoutineOperandTest)}, {18, mc(C::InstrHelp)}}},
        // A deleted branch level goes to the clipboard as a cut one does, so
        // Paste puts it back; Delete Branch leaves the clipboard empty.
        {LadderMenu::LHSBranch,
         {{0, mc(C::CutInstr)}, {1, mc(C::CopyBranchLevel)}, {2, mc(C::PasteInstr)}, {4, mc(C::CutInstr)},
          {5, mc(C::AddBranchLevel)}, {8, addElement(false)}}},
        {LadderMenu::RHSBranch,
         {{0, mc(C::CutInstr)}, {1, mc(C::CopyBranch)}, {2, mc(C::PasteInstr)}, {4, mc(C::DeleteBranch)},
          {7, addElement(false)}, {8, mc(C::AddBranchLevel)}}},
        {LadderMenu::LHSRung,
         {{0, mc(C::CutRung)}, {1, mc(C::CopyRung)}, {2, mc(C::PasteInstr)}, {4, mc(C::DelRung)}, {5, mc(C::AddRung)},
          {7, mc(C::EditRungComment)}, {20, goTo(GoToForm::Routine)}, {22, addElement(true)}}},
        {LadderMenu::Module, {{0, mc(C::NewModule)}, {7, mc(C::ModuleCrossRef)}, {9, mc(C::ModuleProps)}}},
    };
    // at() throws for a menu that has no entry, so a new LadderMenu value needs a table above,
    // even an empty one.
    return tables.at(menu);
}

// Commands the simulator carries out itself; the rest go to the hooks.
bool runsHere(C c)
{
    // A command listed here needs its own case in runMenuItem, since the availability test is
    // skipped for it; without one it would fall to the default branch and reach a hook that was
    // never asked.
    switch (c) {
    case C::CutInstr: case C::CopyInstr: case C::PasteInstr: case C::DelInstr: case C::ToggleBit:
    case C::ForceOn: case C::ForceOff: case C::RemoveForce: case C::CutRung: case C::CopyRung: case C::DelRung:
    case C::AddRung: case C::CopyBranchLevel: case C::CopyBranch: case C::AddBranchLevel: case C::InstrHelp:
    case C::AddInputPar: case C::AddReturnPar: case C::RemovePar: case C::DeleteBranch:
        return true;
    default:
        return false;
    }
}

// Drops everything from the controller mark on; a name without the mark comes back unchanged. The
// parameter is a copy, so the caller's string is not touched.
QString cutConstant(QString n)
{
    const int c = n.indexOf(kControllerMark);
    if (c >= 0)
        n.truncate(c);
    return n;
}

// True for a name that begins with "Local:" and whose part after the last dot is a number.
// "Local:1:I.Data.3" passes; "Local:1:I.Data" fails because "Data" is not numeric.
bool isLocalBit(const QString &n)
{
    bool numeric = false;
    // Without a dot lastIndexOf gives -1, so mid(0) tests the whole name; the separate test for a
    // dot below rejects that case.
    n.mid(n.lastIndexOf(QLatin1Char('.')) + 1).toDouble(&numeric);
    return n.startsWith(QLatin1String("Local:")) && n.contains(QLatin1Char('.')) && numeric;
}

} // namespace

// A subset of runsHere: the copies, Toggle Bit, the force commands and help also run here but
// leave the rungs as they are. A new command that changes rungs belongs in both lists.
bool editsProgram(LadderCommand cmd)
{
    switch (cmd) {
    case C::CutInstr: case C::PasteInstr: case C::DelInstr: case C::CutRung: case C::DelRung: case C::AddRung:
    case C::AddBranchLevel: case C::AddInputPar: case C::AddReturnPar: case C::RemovePar: case C::DeleteBranch:
        return true;
    default:
        return false;
    }
}

// Explains items known by caption. An empty result means only that the caption is not listed here;
// ladderItemNotCarriedOutReason then supplies a general sentence.
std::optional<QString> notCarriedOutReason(const QString &caption)
{
    // The hint and the "&" markers are removed before comparing, so "&Toggle Bit" matches "Toggle
    // Bit". The cleaned label also opens the message.
    QString label = platform::PopupMenu::splitHint(caption).first;
    label.remove(QLatin1Char('&'));
    label = label.trimmed();
    // Apart from the pending edits test, labels are compared whole and with case, including a
    // trailing "...". A reworded menu caption has to be changed here too, or it loses its specific
    // reason.
    if (label == u"Edit Main Operand Description")
        return label + QStringLiteral(" is not part of this simulator: give an operand's description in Edit Tags "
                                      "or the tag's Properties.");
    if (label == u"Save Instruction Defaults" || label == u"Clear Instruction Defaults"
        || label == u"Clear All Instruction Defaults")
        return label + QStringLiteral(" is not part of this simulator: a new instruction's operands stay as you "
                                      "enter them.");
    if (label == u"Import Rungs..." || label == u"Export Rungs...")
        return label + QStringLiteral(" is not part of this simulator: select a rung by its number and copy it with "
                                      "Ctrl+C, then paste it with Ctrl+V.");
    // The edits a real controller takes while it runs.
    if (label.contains(u"Pending Rung Edits") || label == u"Assemble Rung Edit" || label == u"Cancel Rung Edit"
        || label == u"Verify Rung")
        return label + QStringLiteral(" needs a real controller on a network; in this simulator, go Offline to edit, "
                                      "and the rungs run as edited when you go Online.");
    // Only the menus of an operand that names no tag yet leave these items
    // without a command.
    if (label == u"Toggle Bit" || label == u"Force On" || label == u"Force Off" || label == u"Remove Force")
        return label + QStringLiteral(" acts on a tag's bit, and this operand names no tag yet: make the tag with "
                                      "the menu's New item first.");
    // The exact comparison matters here: a longer caption that merely starts with "Edit Rung" must
    // not get this answer.
    if (label == u"Edit Rung" || label == u"Edit Branch Level")
        return label + QStringLiteral(" is not part of this simulator: double-click an instruction or an operand to "
                                      "change it.");
    if (label == u"Move Branch Rail...")
        return label + QStringLiteral(" is not part of this simulator: cut the branch and paste it where it should "
                                      "start.");
    return std::nullopt;
}

// Gives a sentence for every caption except an empty one and "-", which stand for nothing the user
// could have chosen.
std::optional<QString> ladderItemNotCarriedOutReason(const QString &caption)
{
    if (caption.isEmpty() || caption == u"-")
        return std::nullopt;
    if (const std::optional<QString> why = notCarriedOutReason(caption))
        return why;
    QString label = platform::PopupMenu::splitHint(caption).first;
    label.remove(QLatin1Char('&'));
    return label.trimmed() + QStringLiteral(" is not part of this simulator.");
}

// Finds the menu for the selected element when no particular operand was clicked. The operand
// menus InstrnT, JSRRout, JSRIL1 and JSRTop are therefore never returned.
std::optional<LadderMenu> selectionMenu(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 0)
        return std::nullopt;
    // Position 0 of a rung is the rung itself; elements start at 1. DoInstrHelp relies on the same
    // numbering.
    if (lad.InstrSel == 0)
        return LadderMenu::LHSRung;
    const QString element = lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    if (element.isEmpty())
        return std::nullopt;
    // Branch marks are settled before a mnemonic is read, as they are cells of the rung but not
    // instructions. A start and a leg share the left menu; an end has the right one.
    switch (branchMark(element)) {
    case BranchMark::Start:
    case BranchMark::Leg:
        return LadderMenu::LHSBranch;
    case BranchMark::End:
        return LadderMenu::RHSBranch;
    case BranchMark::None:
        break;
    }
    const QString mnemonic = elementMnemonic(element);
    // Tested before OneOperand so that a subroutine instruction gets the menu with the parameter
    // commands whatever its other traits are.
    if (hasTrait(mnemonic, MnemonicTrait::Subroutine))
        return LadderMenu::JSRInstr;
    // A contact's or coil's operand menu holds the box menus' keys and Toggle Bit.
    return hasTrait(mnemonic, MnemonicTrait::OneOperand) ? LadderMenu::InstrL1 : LadderMenu::Instruction;
}

// A position without an entry yields a default MenuCommand, whose command callers compare with
// None; no range check on index is needed beforehand.
MenuCommand commandOf(LadderMenu menu, int index)
{
    const Table &t = tableOf(menu);
    const auto it = t.find(index);
    return it == t.end() ? MenuCommand{} : it->second;
}

// Returns the menu whose table the chosen index belongs to. With the rung menu shown, item 0 of
// its module submenu must run NewModule; looked up under LHSRung the same 0 would be CutRung.
LadderMenuModel chosenMenu(const LadderMenuModel &shown, const QString &choiceMenu)
{
    if (choiceMenu == menuName(LadderMenu::Module) && shown.id == LadderMenu::LHSRung) {
        const platform::PopupMenu *sub = shown.menu.find(choiceMenu);
        // If the shown menu does not hold the submenu, a newly built one takes its place, so the
        // id is Module either way. The routine name stays empty because no module command uses it.
        return LadderMenuModel{LadderMenu::Module, sub ? *sub : ladderMenu(LadderMenu::Module), QString()};
    }
    return shown;
}

std::optional<ModuleWindow> modulePropsWindow(int IOIndex)
{
    // The organizer's fixed skeleton puts chassis slots 0 to 8 at nodes 14 to 22.
    static const ModuleWindow windows[] = {
        {"frmContrProps", "cmdContrPrOK"}, {"frmIB16", "cmdAnalPrOK"}, {"frmOB16D", "cmdAnalPrOK"},
        {"frmIB16", "cmdAnalPrOK"},        {"frmOB16D", "cmdAnalPrOK"}, {"frmIG16A", "cmdAnalPrOK"},
        {"frmOG16A", "cmdAnalPrOK"},       {"frmAnal", "cmdAnalPrOK"},  {"frmAnalO", "cmdAnalPrOK"},
    };
    // This check also guards the array: nine entries answer for nodes 14 to 22. Node 16 gives
    // entry 2, frmOB16D, for slot 2; any other node has no window.
    if (IOIndex < 14 || IOIndex > 22)
        return std::nullopt;
    return windows[IOIndex - 14];
}

// Builds the contents of the Go To window: the rung number, the name to start from, the list of
// targets and the preselected row. Tag forms start from the clicked operand, the others from the
// latest routine.
GoToRequest goToRequest(GoToForm form, const QString &latestRout, int rungSel, const QString &clickedOnName,
                        const QString &clickedOnName2)
{
    GoToRequest r;
    r.txtSet = QString::number(rungSel);
    static const QStringList routineList{"Called Routines", "Calling Routines", "Cross Reference", "Edit", "Properties", "Rung"};
    static const QStringList shortList{"New", "Rung"};
    if (form == GoToForm::TagLong || form == GoToForm::TagShort) {
        r.PasstxtSet = clickedOnName2.trimmed();
        r.list = form == GoToForm::TagLong ? QStringList{"Cross Reference", "Edit", "Monitor", "Properties", "Rung"} : shortList;
        // Selected counts from 0 and points at "Rung" in each list: 4 in the long tag list, 1 in
        // the short one, 5 in the routine list. Changing a list means adjusting its number.
        r.selected = form == GoToForm::TagLong ? 4 : 1;
        return r;
    }
    r.PasstxtSet = latestRout;
    // For a routine named with the "AOI_" prefix only the part after the last underscore is kept:
    // "AOI_Motor_Logic" becomes "Logic".
    if (latestRout.size() > 3 && latestRout.startsWith(QLatin1String("AOI_")))
        r.PasstxtSet = latestRout.mid(latestRout.lastIndexOf(QLatin1Char('_')) + 1);
    // A "?" operand has no tag or routine to look up, so only New and Rung are offered. The
    // comparison is exact, without trimming.
    const bool shortOne = form == GoToForm::RoutineOperandTest && clickedOnName == QLatin1String("?");
    r.list = shortOne ? shortList : routineList;
    r.selected = shortOne ? 1 : 5;
    return r;
}

// Empty when the type cannot be trended; runMenuItem then tells the user which types can.
// Otherwise the name is put in angle brackets, "Tank" becoming "<Tank>".
std::optional<QString> trendName(const QString &dataType, const QString &clickedOnName2)
{
    if (!quickTrendType(dataType))
        return std::nullopt;
    return QLatin1Char('<') + clickedOnName2 + QLatin1Char('>');
}

// Collects at most two names to force: the clicked one and its base tag, each only if it is a
// local bit. For an alias "Start" of "Local:1:I.Data.3" only the base qualifies. An empty list
// means that nothing is forced.
QStringList forceTargets(const QString &clickedOnName, const QString &baseTag)
{
    QStringList out;
    // A name holding a comma is passed over as a whole, before any cutting.
    if (!clickedOnName.contains(QLatin1Char(','))) {
        const QString n = cutConstant(clickedOnName);
        if (isLocalBit(n))
            out << n;
    }
    if (!baseTag.contains(QLatin1Char(','))) {
        const QString b = cutConstant(baseTag);
        // When the operand is the bit itself, both names are equal; the duplicate test keeps the
        // force from being entered twice.
        if (isLocalBit(b) && !out.contains(b))
            out << b;
    }
    return out;
}

// Chooses the help file and topic without opening anything. The order of the tests decides: a
// selected instruction goes before any view, and among the views the monitor goes before the tag
// editor and the ladder.
HelpChoice chooseHelp(const QString &mnemonic, const HelpViews &views, const std::optional<QString> &index)
{
    static const QString contentsTopic = platform::help::kInstructionContents.page;
    if (mnemonic.isEmpty()) {
        if (views.monitorShown)
            return {QString(platform::help::kRU5000), platform::help::kDataMonitor.page, false};
        if (views.tagEditorShown)
            return {QString(platform::help::kRU5000), platform::help::kTagEditor.page, false};
        if (views.ladderShown)
            return {QString(platform::help::kRU5000), platform::help::kLadderEditor.page, false};
        // Nothing selected and no view: the index is walked with the empty
        // mnemonic, so its first line holding "()" or "_" opens.
    }
    // Without an index the contents page opens instead, and only this result carries true as its
    // third value. An index that exists but is empty does not count as missing and is searched
    // below.
    if (!index)
        return {QString(platform::help::kInstructions), contentsTopic, true};
    // "(ADD)" or "_ADD" anywhere on a line, both tried before the next line:
    // "_OR" also finds "_ORX", "_MAF" finds "_MAFR".
    const QString inParens = u'(' + mnemonic + u')';
    const QString afterUnderscore = u'_' + mnemonic;
    // Both Windows and Unix line ends are accepted, so no carriage return ends up in a topic name.
    const QStringList lines = index->trimmed().split(QRegularExpression(QStringLiteral("\r?\n")));
    // The first matching line wins, so the order of the index matters. For ADD, a line "Math_ADD"
    // gives the topic "/duroduv/Math_ADD.htm". The comparison respects case.
    for (const QString &line : lines)
        if (line.contains(inParens) || line.contains(afterUnderscore))
            return {QString(platform::help::kInstructions), "/duroduv/" + line.trimmed() + ".htm", false};
    // No line matched: the empty topic makes DoInstrHelp open nothing.
    return {QString(platform::help::kInstructions), QString(), false};
}

// Reads the list of help topics. Only a failed search shows a message box; a file that is absent
// or cannot be opened gives an empty result silently, and chooseHelp falls back to the contents
// page.
std::optional<QString> readHelpIndex(const QString &programFolder, const FileSystemSearch &fs)
{
    const QString path = programFolder + QStringLiteral("/DURoduv.ch2");
    const FileSearch found = fs.search(path, false);
    if (found.failed) {
        platform::MessageBoxRequest box;
        box.text = QStringLiteral("There is a file error.");
        box.icon = platform::MsgIcon::Exclamation;
        platform::dialogs().messageBox(box);
        return std::nullopt;
    }
    if (!found.found)
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

namespace {
// A parameter command refused says why in the status line.
void tellRefusal(LadderCommandHooks &hooks, const ParamEdit &edit)
{
    if (!edit.refusal.isEmpty())
        hooks.tell(edit.refusal);
}

// Only ever switches items off, so an item disabled earlier stays disabled. Commands that run here
// are left alone, as are positions without a command.
void disableUnavailable(LadderMenu id, platform::PopupMenu &menu, const LadderCommandHooks &hooks)
{
    for (int i = 0; i < menu.count(); ++i) {
        platform::PopupMenuItem *item = menu.item(i);
        // The rung menu's submenu has its own numbering and must be read with the Module table.
        // The item that opens it is then still checked under the rung menu's own id.
        if (item->submenu && id == LadderMenu::LHSRung)
            disableUnavailable(LadderMenu::Module, *item->submenu, hooks);
        const MenuCommand c = commandOf(id, i);
        if (c.cmd != C::None && !runsHere(c.cmd) && !hooks.available(c.cmd))
            item->enabled = false;
    }
}
} // namespace

// Changes the given menu in place, so it has to be called before the menu is shown. runMenuItem
// repeats the same test, so a choice made without this step is still refused.
void applyAvailability(LadderMenuModel &menu, const LadderCommandHooks &hooks)
{
    disableUnavailable(menu.id, menu.menu, hooks);
}

// Shows help for the selected instruction or, with none selected, for the view in front of the
// user.
void DoInstrHelp(const Simulator &sim, const HelpViews &views, const QString &programFolder)
{
    const LadderState &lad = sim.Routines;
    const QString cmd = lad.RungSel >= 0 && lad.InstrSel > 0
                            ? elementMnemonic(lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel))
                            : QString();
    // When a view decides the topic, chooseHelp returns before it looks at the index. Skipping the
    // read then avoids a file error box about a file that is not needed.
    const bool viewTopic = cmd.isEmpty() && (views.monitorShown || views.tagEditorShown || views.ladderShown);
    const HelpChoice h = chooseHelp(cmd, views, viewTopic ? std::nullopt : readHelpIndex(programFolder, localFileSystem()));
    if (!h.topic.isEmpty())
        platform::dialogs().showHelp(h.file, h.topic, 0);
}

// Returns false if the position has no command, the hook is unavailable or there is nothing to
// paste. True means the command was handed on, not that something changed: a refused parameter
// edit, a type that cannot be trended or a force without targets also returns true.
bool runMenuItem(Simulator &sim, const LadderMenuModel &menu, int index, const CommandContext &ctx,
                 LadderCommandHooks &hooks)
{
    const MenuCommand c = commandOf(menu.id, index);
    if (c.cmd == C::None)
        return false;
    if (!runsHere(c.cmd) && !hooks.available(c.cmd))
        return false;
    // Both are references into sim, not copies, so after an edit they show the changed state. Read
    // what a command needs from them before calling anything that alters the selection.
    const LadderLineSelection &line = sim.LadderLine;
    const LadderState &lad = sim.Routines;
    switch (c.cmd) {
    case C::CutInstr: CutInstr(sim); break;
    case C::CopyInstr: CopyInstr(sim); break;
    case C::PasteInstr:
        // Paste with nothing cut or copied does nothing: the student is told.
        if (sim.Edits.Clip.kind == ClipKind::Empty) {
            hooks.tell(kNothingToPaste);
            return false;
        }
        PasteInstr(sim);
        break;
    case C::DelInstr: DelInstr(sim); break;
    case C::DeleteBranch:
        // A branch refused (while the scan runs) leaves the clipboard as it was.
        if (DelInstr(sim))
            sim.Edits.Clip = LadderClip{};
        break;
    case C::CutRung: CutRung(sim); break;
    case C::CopyRung: CopyRung(sim); break;
    case C::DelRung: DelRung(sim); break;
    case C::AddRung: AddNewInstr(sim, QStringLiteral("Rung")); break;
    case C::AddBranchLevel: AddNewInstr(sim, QStringLiteral("Branch Level")); break;
    case C::CopyBranch: CopyBranch(sim); break;
    case C::CopyBranchLevel: CopyBranchLevel(sim); break;
    // The three parameter edits report a refusal through their result, and tellRefusal passes it
    // to the status line; an empty refusal says nothing.
    case C::AddInputPar: tellRefusal(hooks, AddJSRInputPar(sim)); break;
    case C::AddReturnPar: tellRefusal(hooks, AddJSROutputPar(sim)); break;
    case C::RemovePar: tellRefusal(hooks, JSRRemovePar(sim)); break;
    case C::ToggleBit:
        ToggleSelectedBit(sim, ctx.instance);
        break;
    case C::ForceOn:
    case C::ForceOff:
    case C::RemoveForce: {
        // EnterForce takes the value as text: "1" forces on, "0" forces off and "." removes the
        // force.
        const QString v = c.cmd == C::ForceOn ? QStringLiteral("1") : c.cmd == C::ForceOff ? QStringLiteral("0") : QStringLiteral(".");
        // The controller mark is cut off before the lookup so that the bare tag name is searched
        // for in the symbols. forceTargets then cuts and checks the base tag it receives once
        // more.
        const QString base = FindBaseTag(sim.Tags.Symbols, cutConstant(line.ClickedOnName2));
        for (const QString &target : forceTargets(line.ClickedOnName, base))
            EnterForce(sim, target, v);
        break;
    }
    case C::InstrHelp: DoInstrHelp(sim, ctx.views, ctx.programFolder); break;
    case C::NewTag: hooks.newTag(ctx.newTagName, ctx.newTagType); break;
    case C::GoTo:
        hooks.goTo(goToRequest(c.goTo, lad.Organizer.LatestRout, lad.RungSel, line.ClickedOnName, line.ClickedOnName2));
        break;
    case C::Trend:
        if (const auto t = trendName(LookupType(sim.Tags, line.ClickedOnName2), line.ClickedOnName2))
            hooks.trend(*t);
        else
            hooks.tell(kQuickTrendTypes);
        break;
    case C::AddLadderElement: hooks.addLadderElement(c.dontShow3); break;
    case C::EditRoutineProps:
    case C::RoutineCrossRef:
    // The routine commands act on the routine stored in the menu model, not on the clicked
    // operand's text.
    case C::EditRoutine: hooks.run(c.cmd, menu.routine); break;
    case C::EditInstrProps:
    case C::EditTagProps:
    case C::Monitor:
    case C::FindAll: hooks.run(c.cmd, line.ClickedOnName); break;
    // Cross Reference is given ClickedOnName2, whereas the four commands just above get
    // ClickedOnName. The two can differ, so a new hook command has to choose the right one.
    case C::CrossRef: hooks.run(c.cmd, line.ClickedOnName2); break;
    case C::NewModule:
    case C::ModuleCrossRef: hooks.run(c.cmd, QString()); break;
    case C::ModuleProps:
        // Before any module node was right-clicked there is no module to show.
        if (const auto w = modulePropsWindow(ctx.IOIndex))
            hooks.run(c.cmd, w->form);
        break;
    // Of the commands in the tables only EditRungComment arrives here. A new hook command without
    // its own case would also be run with ClickedOnName2.
    default: hooks.run(c.cmd, line.ClickedOnName2); break;
    }
    return true;
}

} // namespace varnholt::editor
