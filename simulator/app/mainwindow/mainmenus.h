#pragma once
// The main window's Logic, Communications, Help, I/O Worlds and Tools menus
// and the File menu's New Component, Print and Import Component submenus,
// as data (the window builds its menus from these tables) and as one
// window-free dispatcher per menu item. The dispatcher decides what a click
// does; the window (MainMenuHost) only opens what it is told to open.

#include "simulator/process/windows/modulewindows/worlddata.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/organizertree.h"

#include <QString>

#include <optional>
#include <vector>

namespace varnholt {

class Simulator;
class WorldsMenu;

struct MenuItemSpec {
    QString caption;         // "-" is a separator
    QString shortcut;        // "Ctrl+W"; shown and bound
    QString hint;            // text shown after the caption, not bound
    bool enabledAtStart = true;
    std::vector<MenuItemSpec> submenu;
    // The id of what the item runs: a command registered under it runs
    // instead of the menu's dispatcher, and a feature's item may follow it.
    // Empty: the menu's name and the caption (menuItemId).
    QString command;
};

struct MenuSpec {
    QString name;    // "mnu_Logic": the window's object name of the menu
    QString caption; // "&Logic"
    std::vector<MenuItemSpec> items;
};

// The id of a menu's item: its command, or "mnu_Tools:Options" (the menu's
// name and the caption without its "&" and "...").
QString menuItemId(const MenuSpec &menu, const MenuItemSpec &item);

// The top-level menus in menu bar order after Edit: Logic, Communications,
// Tools, I/O Worlds, I/O Map (no items), Help.
const MenuSpec &logicMenu();
const MenuSpec &commMenu();
const MenuSpec &helpMenu();
const MenuSpec &ioWorldsMenu();
const MenuSpec &toolsMenu();
// The File menu's submenus (items 7, 8 and 14 of the File menu).
const MenuSpec &newComponentMenu();
const MenuSpec &printMenu();
const MenuSpec &importComponentMenu();

// Menu item indexes the window and the tests name.
namespace menuitem {
inline constexpr int LogicOpen = 0, LogicMonitorTags = 2, LogicEditTags = 3, LogicProducedTags = 4, LogicMapMessages = 5,
                        LogicIOForcing = 9;
inline constexpr int CommSelectRecentPath = 1, CommGoOnline = 3, CommProgramMode = 7, CommTestMode = 9;
inline constexpr int NewAOI = 0, NewDataType = 1, NewEquipmentPhase = 2, NewModule = 4, NewProgram = 5, NewRoutine = 6,
                     NewStringType = 7, NewTag = 8, NewTask = 9, NewTrend = 10;
inline constexpr int PrintRoutine = 0, PrintTags = 1, PrintFirstGraphs = 2, PrintLastGraphs = 9, PrintAOI = 10,
                     PrintDataType = 11, PrintCrossReference = 12, PrintOrganizer = 13, PrintControllerProperties = 14,
                     PrintProject = 15;
inline constexpr int ImportAOI = 0, ImportDataType = 1, ImportTrend = 6;
inline constexpr int ToolsOptions = 0, ToolsLanguages = 2, ToolsTranslate = 4, ToolsImport = 6, ToolsExport = 7,
                     ToolsMotion = 9, ToolsEquipmentPhases = 10;
inline constexpr int ToolsTagsAndComments = 0, ToolsComponent = 1; // in the Tools Import and Export submenus
} // namespace menuitem

// What a Help item opens.
struct HelpAction {
    enum class Kind { None, Help, Document } kind = Kind::None;
    QString file;  // help file or document of the program folder
    QString topic; // help topic
};
HelpAction helpAction(int index);

// Why a command of the Communications, Help or Tools menu that needs a real
// controller, a network or another product does nothing here; empty for a
// command that is carried out (or a separator).
QString notCarriedOutReason(const MenuSpec &menu, int index);
// The same for item child of the submenu at index (Logic > Verify and Online
// Edits, Tools > Security).
QString notCarriedOutReason(const MenuSpec &menu, int index, int child);

// Why a toolbar button that does nothing here (Toggle Controller Organizer
// Window, Verify Routine, Verify Controller, Zoom In, Zoom Out) does
// nothing; empty for every other button.
[[nodiscard]] QString toolbarNotCarriedOutReason(const QString &key);

// The New Tag dialog's proposed scope: the scope box's text and the scope
// the new tag goes to (a program's name, or the controller scope).
struct NewTagScope {
    QString scopeText;
    QString tagScope;
};
NewTagScope newTagScope(bool ladderShown, const QString &latestProg, const QString &progTagsVisible,
                        const QString &projectName);

// The Print submenu's world graph items (indexes 2 to 9), in the order of
// the analog modules' world data buttons: the same log, window and message.
const modulewindows::WorldDataButton *graphItem(int printIndex);

// What File > Print's Routine and Tags items become as the submenu opens:
// under a tag view only Tags, over the ladder only Routine; with neither
// shown both keep their state (nothing).
struct PrintItemStates {
    bool routine = false;
    bool tags = false;
    bool operator==(const PrintItemStates &) const = default;
};
[[nodiscard]] std::optional<PrintItemStates> printItemsOnOpening(bool tagViewShown, bool ladderShown);

// The components the organizer names, decided by node kind.
enum class Component { None, AddOnInstruction, DataType, Trend };
// Tools > Import > Component: the folder the clicked node is (Trends,
// User-Defined, Add-On Instructions, Add-On-Defined).
Component importComponentFor(const OrgNode *clicked);
// Tools > Export > Component: the one component the selected node is.
Component exportComponentFor(const OrgNode *selected);
// Print > Routine: a program routine or an instruction routine prints; the
// owner (program or instruction) and the routine's name, or nothing.
struct RoutineToPrint {
    QString owner;
    QString routine;
};
std::optional<RoutineToPrint> routineToPrint(const OrgNode *node);
// Print > Tags: the tag listing of the selected node, the project's where
// the node has none of its own (an instruction's routine or tags list the
// instruction's parameters and local tags).
OrgRequest printTagsRequest(const OrgNode *node);
// Add-On Instruction, Data Type, Cross Reference, Controller Organizer and
// Entire Project: these listings are printed from the organizer's menus; the
// File menu's items stay disabled and do nothing. Controller Properties shows
// Ctrl+P and prints the controller properties listing with a project open.
bool printItemNeverEnabled(int printIndex);

// What a File submenu item's key says while the item is greyed for want of
// a project, e.g. "File > Print > Controller Properties needs an open project: ...".
[[nodiscard]] QString greyedKeyReason(const MenuSpec &menu, int index);

// What the dispatcher asks of the main window.
class MainMenuHost {
public:
    virtual ~MainMenuHost() = default;
    // The organizer's selected node and last clicked node (null: none).
    virtual const OrgNode *selectedNode() const = 0;
    virtual const OrgNode *clickedNode() const = 0;
    // The organizer's double-click action on its selected node.
    virtual void openSelectedNode() = 0;
    virtual void showMonitorTags() = 0;
    virtual void showEditTags() = 0;
    // A placeholder window by name, modeless, owned by the main window.
    virtual void showForm(const QString &form) = 0;
    virtual void showMotionCommands() = 0;
    // A command this simulator does not carry out: the status line says why.
    virtual void tellNotCarriedOut(const QString &reason) = 0;
    virtual void showNewProgram() = 0;
    virtual void showNewRoutine() = 0;
    virtual void showNewTask() = 0;
    // The New Trend wizard.
    virtual void showNewTrend() = 0;
    // The data type editor with a new type.
    virtual void showNewDataType() = 0;
    // The New Add-On Instruction dialog.
    virtual void showNewAOI() = 0;
    // The Select Module window.
    virtual void showNewModule() = 0;
    virtual void showNewTag(const NewTagScope &scope) = 0;
    virtual void goOnline() = 0;
    virtual bool ladderShown() const = 0;
    virtual QString latestProgram() const = 0;
    // The I/O Map item and a click on the map.
    virtual void toggleIOMap() = 0;
    // Prints a world's analysis window.
    virtual void printGraphs(const QString &window) = 0;
    // The component commands that later work brings; each returns at once
    // until it has one.
    virtual void printRoutine(const RoutineToPrint &routine) = 0;
    // Prints one listing as the organizer's Print items do.
    virtual void print(const OrgRequest &request) = 0;
    virtual void importComponent(Component kind) = 0;
    virtual void exportComponent(Component kind, const OrgNode &node) = 0;
};

class MainMenuCommands {
public:
    MainMenuCommands(Simulator &sim, MainMenuHost &host) : m_sim(sim), m_host(host) {}

    // The worlds started and stopped from I/O Worlds (not owned).
    void setWorlds(WorldsMenu *worlds) { m_worlds = worlds; }

    void mnu_Logic(int index);
    void mnu_Comm(int index);
    void mnu_Help(int index);
    void mnu_IO(int index);
    void mnu_IOMap();
    void menu_FileNewAO(int index);
    void menuFilePrR(int index);
    void menu_FileImp(int index);
    void mnu_Tools(int index);
    void menu_ToolsImp(int index);
    void menu_ToolsExp(int index);

    // The Logic and Communications commands need a project with its three
    // controller modes; the File submenus a project file.
    bool modesShown() const;
    bool projectOpen() const;
    // True with a project open; else tells the student that item needs one.
    [[nodiscard]] bool projectOpenOrTold(const QString &item);

private:
    Simulator &m_sim;
    MainMenuHost &m_host;
    WorldsMenu *m_worlds = nullptr;
};

} // namespace varnholt
