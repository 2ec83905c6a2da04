#pragma once
// The one dispatcher of the ladder's context menus: (menu, item) to the
// command, and the commands themselves. The clipboard, rung, branch, toggle
// and force commands act on the simulator here; the commands that open
// another window (properties, find, cross reference, trends, monitors,
// modules) go through LadderCommandHooks, which says whether each is
// available (a menu shows it disabled when not) and receives the request
// built here.

#include "simulator/editing/editor/laddermenus.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {
class Simulator;
class FileSystemSearch;
} // namespace varnholt

namespace varnholt::editor {

enum class LadderCommand {
    None, // a separator, an item that does nothing, or an index outside the menu
    EditInstrProps, EditTagProps, NewTag, FindAll, CrossRef, Monitor, Trend,
    CutInstr, CopyInstr, PasteInstr, DelInstr, AddLadderElement,
    ToggleBit, ForceOn, ForceOff, RemoveForce, GoTo, InstrHelp,
    CutRung, CopyRung, DelRung, AddRung, EditRungComment,
    CopyBranchLevel, CopyBranch, AddBranchLevel,
    DeleteBranch, // the branch deleted and the clipboard emptied
    EditRoutineProps, RoutineCrossRef, EditRoutine,
    AddInputPar, AddReturnPar, RemovePar,
    NewModule, ModuleCrossRef, ModuleProps,
};

enum class GoToForm { Routine, RoutineOperandTest, TagLong, TagShort };

struct MenuCommand {
    LadderCommand cmd = LadderCommand::None;
    bool dontShow3 = true; // Add Ladder Element: the "Branch Level" entry unselectable
    GoToForm goTo = GoToForm::Routine;
    bool operator==(const MenuCommand &) const = default;
};

MenuCommand commandOf(LadderMenu menu, int index);

// The menu a pop-up choice belongs to: the shown menu, or the module
// submenu at the end of the rung menu.
LadderMenuModel chosenMenu(const LadderMenuModel &shown, const QString &choiceMenu);

// The properties window of the module at organizer node IOIndex, and the
// button that gets the focus; nullopt for a node that is no chassis slot.
struct ModuleWindow {
    QString form;
    QString focus;
    bool operator==(const ModuleWindow &) const = default;
};
std::optional<ModuleWindow> modulePropsWindow(int IOIndex);

// The Go To dialog's request: the text, the rung, the list and its choice.
struct GoToRequest {
    QString PasstxtSet;
    QString txtSet;
    QStringList list;
    int selected = 0;
    bool operator==(const GoToRequest &) const = default;
};
GoToRequest goToRequest(GoToForm form, const QString &latestRout, int rungSel, const QString &clickedOnName,
                        const QString &clickedOnName2);

// The quick trend of an operand ("<Tank.Level>"), for the five plain types only.
std::optional<QString> trendName(const QString &dataType, const QString &clickedOnName2);

// The "Local:" bits a force command sets: the operand itself and its base
// tag through aliases (each without "(C)"), when either is such a bit.
QStringList forceTargets(const QString &clickedOnName, const QString &baseTag);

// Instruction help: the topic to open for mnemonic (empty: none selected).
struct HelpViews {
    bool monitorShown = false;
    bool tagEditorShown = false;
    bool ladderShown = false;
};
struct HelpChoice {
    QString file;  // "RU5000.chm" or "DURoduv.chm"
    QString topic; // empty: nothing to open
    bool contents = false;
    bool operator==(const HelpChoice &) const = default;
};
// index: the text of DURoduv.ch2, nullopt when it is not there.
HelpChoice chooseHelp(const QString &mnemonic, const HelpViews &views, const std::optional<QString> &index);

// Opens the help topic of the selected instruction, or with none selected
// the overview of the view on screen: F1 and the menus' Instruction Help.
void DoInstrHelp(const Simulator &sim, const HelpViews &views, const QString &programFolder);

// The windows the ladder's menus open, answered by the main window. Each
// request says whether it is available; an unavailable one is shown
// disabled and never run.
class LadderCommandHooks {
public:
    virtual ~LadderCommandHooks() = default;
    virtual bool available(LadderCommand cmd) const = 0;
    // props, find, cross reference, monitor, routine and module windows
    // (a module's properties: name is the window's form name).
    virtual void run(LadderCommand cmd, const QString &name) = 0;
    virtual void newTag(const QString &name, const QString &dataType) = 0;
    virtual void goTo(const GoToRequest &request) = 0;
    virtual void trend(const QString &trendName) = 0;
    virtual void addLadderElement(bool dontShow3) = 0;
    virtual void showHelp(const HelpChoice &help) = 0;
    // A command that cannot act says why, where the student looks.
    virtual void tell(const QString &why) { (void)why; }
};

// Trend over an operand of another type: what the student is told.
inline const QString kQuickTrendTypes = QStringLiteral("A quick trend shows BOOL, SINT, INT, DINT and REAL tags only");

// What a command reads besides the simulator.
struct CommandContext {
    QString instance; // the Add-On Instruction instance on view (Toggle Bit)
    QString newTagName;
    QString newTagType;
    HelpViews views;
    QString programFolder;
    int IOIndex = 0; // the organizer node of the module right-clicked last (0: none yet)
};

// While the controller runs, the program is not edited: a palette button, a
// drop, a typed operand name and the menus' and keys' edit commands are then
// refused, and the student reads this in the status line at once.
inline const QString kGoOfflineToEdit = QStringLiteral("Go Offline to edit the program");
// What Paste says with nothing on the ladder clipboard.
inline const QString kNothingToPaste =
    QStringLiteral("Nothing to paste: cut or copy a rung, branch or instruction first.");
// The properties button of an Add-On Instruction call does not open the
// instance's properties while the controller runs; the status line says so.
inline const QString kGoOfflineForProperties = QStringLiteral("Go Offline to open the instruction's properties");
// Whether a command changes the program, which the ladder refuses while the
// scan runs (copying, forcing and toggling a bit are not refused).
bool editsProgram(LadderCommand cmd);

// Items the menus show that this simulator does not carry out: what the
// status line says when one is chosen or its key pressed, for a caption
// ("Edit &Main Operand Description", hint and access keys allowed); nullopt
// for an item that does what it says.
std::optional<QString> notCarriedOutReason(const QString &caption);
// The same for an item of a ladder menu whose command is None: its own
// reason where the simulator has one, else that it is not part of this
// simulator, so no item passes without a word; nullopt for a separator.
std::optional<QString> ladderItemNotCarriedOutReason(const QString &caption);

// The keys the menus show beside their items work: a key does what the item
// of the selection's menu showing it does. The menu is the one a right-click
// on the selection brings up: the rung's, a branch level's (a branch start or
// leg), a branch's (its end), a subroutine call's, a contact's or coil's
// operand menu, a box's menu. Nothing for no selection.
std::optional<LadderMenu> selectionMenu(const Simulator &sim);

// Disables the menu's items whose commands are not available.
void applyAvailability(LadderMenuModel &menu, const LadderCommandHooks &hooks);

// Runs item index of menu; false when it names no command or the command is
// not available.
bool runMenuItem(Simulator &sim, const LadderMenuModel &menu, int index, const CommandContext &ctx,
                 LadderCommandHooks &hooks);

// The help index file of the program folder, found through the file checks.
std::optional<QString> readHelpIndex(const QString &programFolder, const FileSystemSearch &fs);

} // namespace varnholt::editor
