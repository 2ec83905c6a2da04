#pragma once
// The organizer's node commands, window-free: a button release over the tree
// names the node (NodeClicked) and, for the right button, chooses the node's
// menu by the node's kind and identity, never by its text alone; the chosen
// item runs on that node. Commands on the project tables run here; the ones
// that open windows go through OrganizerHooks, which also says whether each
// is available (an unavailable command shows disabled and never runs); the
// routine, data type and Add-On Instruction clipboards and deletions go
// through TypeTableOps.

#include "platform/controls/popupmenu.h"
#include "simulator/app/organizer/organizermenus.h"
#include "simulator/state/organizertree.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace varnholt {

// What the student reads when an instruction or a data type is asked to be
// made or imported while the scan runs, which refuses it.
inline const QString kGoOfflineToCreateAOI = QStringLiteral("Go Offline to create an Add-On Instruction.");
inline const QString kGoOfflineToCreateDataType = QStringLiteral("Go Offline to create a data type.");
inline const QString kGoOfflineToImportAOI = QStringLiteral("Go Offline to import an Add-On Instruction.");
inline const QString kGoOfflineToImportDataType = QStringLiteral("Go Offline to import a data type.");

class Simulator;
struct NodeClickResult;

// What a node stands for: its kind, key and text, its owner (the program of
// a routine or tag folder, the instruction of its routines and tag folder,
// the task of a program) and, for a module slot, the slot number.
struct NodeTarget {
    OrgKind kind = OrgKind::Skeleton;
    QString key;
    QString text;
    QString owner;
    int slot = -1;
    bool operator==(const NodeTarget &) const = default;
};

// The node at index of the tree; the controller node for -1 or a node
// without text.
NodeTarget targetOf(const OrganizerTree &tree, int index);

// The menu a right-click on the node shows; nothing for a node no menu
// covers (the "Predefined" folder, an instruction routine without its row).
std::optional<OrgMenu> menuFor(const Simulator &sim, const NodeTarget &node);

enum class OrgCommand {
    None,
    // routines and programs
    OpenRoutine, CutRoutine, CopyRoutine, DeleteRoutine, PasteRoutine, RoutineProps, NewRoutine,
    ProgramProps, NewProgram, TaskProps, NewTask,
    // the controller and tags
    ControllerProps, NewTag, MonitorTags, EditTags, ExportTagsCSV,
    // windows of other areas, one request each
    Placeholder, CrossReference, BrowseLogic, PrintProject, PrintProjTags, PrintCOListing, PrintContrProps,
    PrintLadder, PrintUDTSheet, PrintAOIDTSheet, PrintAOIDefn, PrintAOITags,
    // data types
    NewDataType, ImportDataType, PasteDataType, OpenDataType, CutDataType, CopyDataType, DeleteDataType,
    ExportDataType,
    // Add-On Instructions
    NewAOI, ImportAOI, PasteAOI, OpenAOIDefinition, CutAOI, CopyAOI, DeleteAOI, ExportAOI, NewLocalTag,
    NewParameter, OpenAOIRoutine, AOIRoutineProps,
    // trends
    NewTrend, ImportTrend, PasteTrend, OpenTrend, CutTrend, CopyTrend, DeleteTrend, ExportTrend, TrendProps,
    // I/O
    NewModule, ModuleProps,
    // an instruction's own tag views: AOIMonitor also by a double-click
    ModuleWindow, AOIMonitor, AOIEditTags,
};

// The command of item index of item array `array`; for Placeholder, form
// names the picture dialog ("frmNewE", "frmNewAC" ...).
struct ItemCommand {
    OrgCommand cmd = OrgCommand::None;
    QString form;
    bool operator==(const ItemCommand &) const = default;
};
ItemCommand commandOf(const QString &array, int index);

// What a window command acts on, prepared here from the node.
struct OrgRequest {
    OrgCommand cmd = OrgCommand::None;
    QString form;        // Placeholder: the dialog
    QString name;        // the routine, program, task, type, instruction or trend acted on
    QString program;     // the program of a routine; the instruction of an instruction routine
    int crossRefType = 0; // the cross reference's kind: 1 data type, 2 routine, 3 program, 5 instruction, 6 task
    int slot = -1;        // ModuleProps
    int row = 0;          // TaskProps: the task's row; ProgramProps: the program number; AOI rows
    QWidget *over = nullptr; // NewAOI: a modal window the dialog opens modal over (unset: the main window's)
    QString caption;      // NewDataType: the editor's caption suffix ("New UDT3"); MonitorTags: the scope box
    bool focusOK = false; // the dialog's OK button takes the focus
    bool nameFixed = false; // RoutineProps: the name cannot be changed from where it was opened (Go To)
    bool selectName = false; // RoutineProps: the whole name is selected, so typing replaces it (a JSR's routine)
    bool operator==(const OrgRequest &) const = default;
};

// The New Tag dialog as the tags menu opens it.
struct NewTagPreset {
    QString scope;     // the scope the tag is made in (controller scope or a program)
    QString scopeText; // what the scope box shows
    QStringList styles{QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                       QStringLiteral("Hex")};
    int style = 2;
    QString dataType = QStringLiteral("DINT");
    QString name = QStringLiteral("?");
    int selStart = 0;
    int selLength = 1;
    bool operator==(const NewTagPreset &) const = default;
};

// The windows and views the commands open.
class OrganizerHooks {
public:
    virtual ~OrganizerHooks() = default;
    virtual bool available(OrgCommand cmd) const = 0;
    // Opens the organizer's current routine (OpenRout), the main window taking the focus.
    virtual void openRoutine() = 0;
    virtual void newTag(const NewTagPreset &preset) = 0;
    virtual void monitorClick() = 0;
    virtual void editTagsClick() = 0;
    // Empties and refills the tree (the fill clears Skip4FileNew).
    virtual void rebuildTree() = 0;
    // Takes the two nodes of the instruction out of the tree (under
    // "Add-On-Defined" and under "Add-On Instructions", with what hangs
    // below them), the rest as it stands.
    virtual void removeInstructionNodes(const QString &instruction) = 0;
    // Takes the data type's node out of the tree, the rest as it stands.
    virtual void removeDataTypeNode(const QString &name) = 0;
    // Every other window command.
    virtual void show(const OrgRequest &request) = 0;
    // Closes the cross reference pane when it is open.
    virtual void unloadCrossReference() {}
    // A trend left the tables: its open window closes.
    virtual void trendDeleted(const QString &name) { (void)name; }
    // The quick view of the node clicked, and the dialog that follows it.
    virtual void showQuickView(const NodeClickResult &result) { (void)result; }
    // Tells the student, where the status line shows it, why a chosen item
    // does nothing.
    virtual void tellNotCarriedOut(const QString &reason) { (void)reason; }
};

// What a right-click on an instruction's routine node tells when the
// instruction has no such routine, so the node has no menu.
[[nodiscard]] inline QString noRoutineMenuText(const QString &instruction, const QString &routine)
{
    return instruction + QStringLiteral(" has no ") + routine + QStringLiteral(" routine, so its node has no menu.");
}

// What a double-click (or Enter) on such a node tells.
[[nodiscard]] inline QString noRoutineToOpenText(const QString &instruction, const QString &routine)
{
    return instruction + QStringLiteral(" has no ") + routine + QStringLiteral(" routine, so there is nothing to open.");
}

// What a Paste tells when its clipboard holds nothing.
inline const QString kNothingToPasteDataType =
    QStringLiteral("There is no data type to paste. Copy or cut a data type first.");
inline const QString kNothingToPasteAOI =
    QStringLiteral("There is no Add-On Instruction to paste. Copy or cut an Add-On Instruction first.");
inline const QString kNothingToPasteRoutine =
    QStringLiteral("There is no routine to paste. Copy or cut a routine first.");
inline const QString kNothingToPasteTrend =
    QStringLiteral("There is no trend to paste. Copy or cut a trend first.");

// The routine, data type and Add-On Instruction clipboards and the deletion
// of data types and instructions from their tables. The tree is rebuilt by
// the caller.
class TypeTableOps {
public:
    virtual ~TypeTableOps() = default;
    virtual bool available() const = 0;
    virtual void CopyProgAttrs(const QString &program, const QString &routine) = 0;
    // False when the clipboard held nothing, so nothing changed.
    [[nodiscard]] virtual bool PasteProgAttrs(const QString &program) = 0;
    virtual void CopyUDT(const QString &name) = 0;
    virtual void DelFromUDTData(const QString &name) = 0;
    [[nodiscard]] virtual bool PasteUDT() = 0;
    // The copied instruction's name; empty when nothing was copied.
    virtual QString AOIClipName() const = 0;
    virtual void CopyAOI(const QString &name) = 0;   // definition, parameters, local tags, routines
    virtual void DeleteAOI(const QString &name) = 0; // the same four tables
    virtual void PasteAOI(const QString &newName) = 0;
};

// The first tag whose type is the data type or instruction `type`, as
// "<tag>" or "<tag> (<program>)"; empty when no tag uses it.
QString FirstTagOfType(const Simulator &sim, const QString &type);
// The first member of another data type, parameter or local tag of an
// instruction whose type is `type`, as "the member <m> of the data type <t>",
// "the parameter <p> of <instruction>" or "the local tag <l> of
// <instruction>"; empty when none is.
QString FirstDefinitionUsing(const Simulator &sim, const QString &type);
// The first rung that calls the instruction, as "<routine> of <program>";
// the instruction's own routines are not counted. Empty when none does.
QString FirstCallOf(const Simulator &sim, const QString &instruction);

class OrganizerCommands {
public:
    OrganizerCommands(Simulator &sim, OrganizerHooks &hooks, TypeTableOps &tables)
        : m_sim(sim), m_hooks(hooks), m_tables(tables)
    {
    }

    // A button release over the tree (button 1 left, 2 right) on node index
    // of tree (-1: empty space): records it as NodeClicked and the name
    // clicked; for the right button prepares the menu's state and returns
    // the menu to show.
    std::optional<OrgMenu> mouseUp(int button, const OrganizerTree &tree, int index);
    const NodeTarget &NodeClicked() const { return m_nodeClicked; }
    void setNodeClicked(const NodeTarget &node) { m_nodeClicked = node; }

    // The menu as shown: items whose command is not available disabled.
    platform::PopupMenu shownMenu(OrgMenu menu) const;
    bool available(OrgCommand cmd) const;

    // Runs the item chosen in the menu on NodeClicked.
    void choose(const platform::PopupChoice &choice);
    // The caption of the chosen item without its accelerator mark and key
    // hint; empty for a separator, a submenu or no such item.
    [[nodiscard]] QString chosenCaption(const platform::PopupChoice &choice) const;
    // focusOK: a property dialog opens with the focus on its OK button (the
    // Edit menu's Properties of a task), else on its first box.
    void run(const ItemCommand &item, bool focusOK = false);

    // A left click on node index of tree: the quick view and the current
    // task, program or routine (nodeclick.h), shown through the hooks.
    void TreeView1_NodeClick(const OrganizerTree &tree, int index);
    // The double-click's action on NodeClicked (also Enter in the organizer):
    // the cross reference pane closes first, then the one action for the
    // node's kind runs.
    void TreeView1_DblClick();

    // A key in the organizer that NodeClicked's own menu shows beside an
    // item runs that item (greyed, it does nothing); else a key that is one
    // of the menus' real shortcuts runs its item (Ctrl+P the controller
    // properties' print, a data type's keys only while a data type is
    // NodeClicked). True when the key was taken.
    bool shortcut(int keyCode, int shift);
    // Whether NodeClicked's own menu shows this key ("Ctrl+W", "Del") beside
    // one of its items: the organizer then takes it before a main menu's
    // shortcut of the same key.
    bool showsKey(const QString &key) const;

    // The routine menu's handler, also the common entry other windows call
    // with index 0 to open the organizer's current routine.
    void mnuERout_Click(int index);

private:
    // The item of NodeClicked's menu (or one of its submenus) that shows key.
    struct ShownKeyItem {
        platform::PopupChoice choice;
        bool enabled = true;
    };
    std::optional<ShownKeyItem> itemShowing(const QString &key) const;
    void openCurrentRoutine();
    void openRoutineNode();
    void deleteRoutineNode(bool cut);
    // Makes the routine (or instruction routine) clicked current; false when no program holds it.
    bool pickRoutine();
    void setTagScope();
    bool refuseTypeInUse(const QString &type, bool instruction);
    void rebuild();
    // A structural change: the project is marked changed and the tree rebuilt.
    void changed();
    // Cut or Delete of a data type or an instruction that nothing uses.
    void removeType(const QString &name, bool instruction, bool cut);
    OrgRequest request(const ItemCommand &item) const;

    Simulator &m_sim;
    OrganizerHooks &m_hooks;
    TypeTableOps &m_tables;
    NodeTarget m_nodeClicked{OrgKind::Skeleton, QStringLiteral("Controller"), QString(), QString(), -1};
};

} // namespace varnholt
