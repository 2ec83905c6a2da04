#pragma once
// The Edit menu's one Click handler, without its window: the clicked item's
// caption names the command, the view that set up the menu (the owner of
// the current item set) and the editors' state name the target, and the
// result is one operation run through the interfaces below.
//
// A command only ever reaches the owner of the set on show: Delete chosen
// in the Monitor Tags view never deletes a ladder element behind it nor an
// Add-On Instruction parameter of an editor that merely stays open.
// Visibility only picks the page of that owner.

#include "simulator/editing/windows/monitortags/fvmenu.h" // isIOBitText, shared with the tag rows' menu
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/windows/windowkit/editoperation.h"

#include <QString>

#include <functional>
#include <optional>

namespace varnholt {

class Simulator;

// The command a caption begins with (longer texts tested first).
enum class EditCommand {
    None,
    UndoRedo,
    Cut,
    Copy,
    Paste,
    DeleteMembers,
    Delete,
    InsertMember,
    Insert,
    AddLadderElement,
    Properties,
    ToggleBit,
    ControllerProperties,
    ForceOn,
    ForceOff,
    RemoveForce,
    CollapseAll,
};
EditCommand editCommandOf(const QString &caption);


// The view whose Edit set is applied now.
enum class EditOwner { StartUp, Ladder, Tags, DataTypeEditor, AOIEditor, AOIMonitor, AOIEdit };

// Answered by whatever applies the Edit sets: the owner of the current one.
class EditSetOwner {
public:
    virtual ~EditSetOwner() = default;
    virtual EditOwner editSetOwner() const = 0;
};

// The editors' state read at the click.
struct EditorState {
    bool dataTypeEditorShown = false;
    int aoiPageInFront = 0;   // 1 Parameters, 2 Local Tags, 0 none (or the editor not shown)
    QString aoiMenuType;      // the grid area of the editor's last context menu ("Cell3" ...)
    // A text box of the editor (its name or description) has the focus:
    // Cut, Copy and Paste act on its text, never on a grid behind it.
    bool aoiTextFocus = false;
};

EditOperation routeEdit(EditCommand command, EditOwner owner, const EditorState &editors);

// What the status line tells when an item that runs nothing for the set's
// owner is clicked (Import Rungs, the instruction defaults, Select All, the
// clipboard items over the tag views ...), so that no click passes without
// a word; empty for an item that runs a command, a separator and the Edit
// Ladder Element submenu.
[[nodiscard]] QString editNotCarriedOutReason(const QString &caption, EditOwner owner);

// The command Properties runs for an organizer node; None for the group
// folders ("Tasks", "Data Types" ...) and nodes that have no properties.
OrgCommand propertiesCommandOf(const NodeTarget &node);

// The tag a row force command hands to EnterForce with its value: Force On
// needs an I/O bit (the row's own tag or its base tag; an alias row is forced
// by its own text, which EnterForce follows to the base); Force Off and
// Remove Force take whatever tag the row holds. nullopt: nothing.
std::optional<QString> rowForceTag(EditOperation op, const QString &rowTag, const QString &baseTag);

// The force value of Force On, Force Off and Remove Force.
QString forceValueOf(EditOperation op);

// The operand list of the selected ladder element followed to its base tag;
// empty with no rung or element selected or an element without operands.
// Several operands come back joined by ",".
QString ClickedOnBaseTag(const Simulator &sim);

// The ladder element submenu's Force On, Force Off and Remove Force: the
// base tag of the selected element's operand, when that is an I/O bit,
// gets the force. The selection is used, never the operand last clicked,
// so keyboard navigation cannot leave a stale operand to force.
std::optional<QString> ladderForceTag(const Simulator &sim);

// The row the tag commands act on: column 1 and the Base Tag column.
struct EditTagRow {
    QString tag;
    QString baseTag;
};

// The ladder's edit commands on the ladder selection.
class LadderEditTarget {
public:
    virtual ~LadderEditTarget() = default;
    virtual void run(EditOperation op) = 0; // LadderCut ... AddLadderElement
};

// The tag views.
class TagRowTarget {
public:
    virtual ~TagRowTarget() = default;
    // The current row of the Edit Tags grid when shown, else of Monitor Tags
    // (monitorFirst: the other order); nullopt when neither is shown.
    virtual std::optional<EditTagRow> currentRow(bool monitorFirst) const = 0;
    virtual void collapseAll() = 0;
};

// The tag values and forces.
class TagValueTarget {
public:
    virtual ~TagValueTarget() = default;
    virtual QString lookUpVal(const QString &tag) = 0;
    virtual void setTheVal(const QString &tag, const QString &value) = 0;
    // Enters the row's force; the reason the tag took no such force, empty
    // when it did (or when value "." removed whatever force it had).
    [[nodiscard]] virtual QString forceRow(const QString &tag, const QString &value) = 0;
};

// The main window's own commands.
class EditWindowTarget {
public:
    virtual ~EditWindowTarget() = default;
    virtual void undoRedo() = 0;
    virtual void controllerProperties() = 0;
    // Properties of the organizer's selected node.
    virtual void properties() = 0;
    // Tells the student, where the status line shows it, why a command did nothing.
    virtual void tell(const QString &reason) = 0;
};

struct EditTargets {
    LadderEditTarget *ladder = nullptr;
    EditorTarget *editors = nullptr;
    TagRowTarget *tagRows = nullptr;
    TagValueTarget *values = nullptr;
    EditWindowTarget *window = nullptr;
};

// The key the ladder's menus show beside a clipboard or delete command
// ("Ctrl+X", "Ctrl+C", "Ctrl+V", "Del"); empty for the other operations.
QString ladderKeyOf(EditOperation op);


// Runs op on its target; a missing target does nothing.
void runEditOperation(EditOperation op, const EditTargets &targets);

// The Edit Ladder Element submenu (mnuEditLadLE) on the selected element.
class LadderElementTarget {
public:
    virtual ~LadderElementTarget() = default;
    virtual void toggleBit() = 0;
    virtual void enterForce(const QString &tag, const QString &value) = 0;
    // Items 11 to 13: the subroutine call's parameter commands.
    virtual void parameterCommand(int index) = 0;
    // Tells the student, where the status line shows it, why an item does nothing.
    virtual void tell(const QString &reason) = 0;
};
// Items 0, 1 and 14 are shown and carry out nothing: choosing one says why.
void mnuEditLadLE_Click(const Simulator &sim, int index, LadderElementTarget &target);

// Whether the program runs (Online or Step Mode): an edit is refused then.
class ProgramRun {
public:
    virtual ~ProgramRun() = default;
    virtual bool programRuns() const = 0;
    // Stops the program (the mode Offline, Single Scan gone) and runs action
    // once the pass in progress has ended and written its values back; at
    // once when no pass runs. Actions asked for meanwhile run in turn.
    virtual void stopThen(std::function<void()> action) = 0;
};

// What the status line says when Undo or Redo stopped a running program.
inline const QString kUndoStoppedTheRun =
    QStringLiteral("The controller went Offline: Undo and Redo stop a running program before they change it.");

// Undo and Redo: one swap of the undo snapshot. A running program is
// stopped first and the swap follows once its scan has ended, so the ladder
// never changes under a running scan; told, after that swap, says why the
// controller went Offline. A swap asked for while the last pass still ends
// waits behind it.
class EditUndo {
public:
    EditUndo(ProgramRun &run, std::function<void()> swap, std::function<void()> told)
        : m_run(run), m_swap(std::move(swap)), m_told(std::move(told))
    {
    }
    void request();

private:
    ProgramRun &m_run;
    std::function<void()> m_swap;
    std::function<void()> m_told;
};

} // namespace varnholt
