/*
 * Turns a click on an Edit menu item into at most one operation. The start of the caption gives a
 * command, the owner of the current menu set and the editors' state turn that command into an
 * operation, and the operation is then dispatched to one of the target interfaces. The routing
 * functions keep no state and answer Op::None for a combination they don't handle, which the
 * dispatcher ignores. Force commands take their tag either from a tag row or from the selected
 * ladder element, and both paths share the same force values. An undo request stops the program
 * before it swaps.
 */
#include "simulator/app/mainwindow/editrouter.h"

#include "simulator/editing/editor/laddercommands.h"

#include "simulator/tags/values/valuetexts.h"

#include "platform/forms/keycodes.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

#include <array>
#include <utility>

namespace varnholt {

namespace {

using Op = EditOperation;

// A text that begins another is always listed before it.
const std::array<std::pair<const char *, EditCommand>, 32> kPrefixes = {{
    {"&Undo", EditCommand::UndoRedo},
    {"&Redo", EditCommand::UndoRedo},
    {"Cu&t", EditCommand::Cut},
    {"&Copy", EditCommand::Copy},
    {"&Paste", EditCommand::Paste},
    {"&Delete Members", EditCommand::DeleteMembers},
    {"&Delete", EditCommand::Delete},
    {"&Insert Member", EditCommand::InsertMember},
    {"&Insert", EditCommand::Insert},
    {"&Add Lad", EditCommand::AddLadderElement},
    {"&Edit Lad", EditCommand::None},
    {"I&mport", EditCommand::None},
    {"Pr&opert", EditCommand::Properties},
    {"Toggle", EditCommand::ToggleBit},
    {"E&xport", EditCommand::None},
    {"Co&ntrol", EditCommand::ControllerProperties},
    {"Save Ins", EditCommand::None},
    {"Force On", EditCommand::ForceOn},
    {"Clear In", EditCommand::None},
    {"Clear Al", EditCommand::None},
    {"Force Of", EditCommand::ForceOff},
    {"Remove F", EditCommand::RemoveForce},
    {"Select A", EditCommand::None},
    {"&Expand All Members", EditCommand::None},
    {"&Expand All", EditCommand::None},
    {"C&ollapse All Members", EditCommand::None},
    {"Collapse &All", EditCommand::CollapseAll},
    {"E&xpand All Members", EditCommand::None},
    {"&Expand Member", EditCommand::None},
    {"&Collapse Member", EditCommand::None},
    {"&Select", EditCommand::None},
    {"-", EditCommand::None},
}};

// Picks the editor's operation in two steps: a focused text box decides first, then the page in
// front. The grid area matters only for Copy and Paste, which have a cell form and a row form:
// "Cell3" on page 1 turns Copy into CopyParCell, any area without "Cell" into CopyParams. Cut,
// Delete and Insert ignore the area.
Op editorOp(EditCommand command, const EditorState &editors)
{
    // Nothing of the editor is reached when its window is not shown.
    const bool cell = editors.aoiMenuType.contains(QStringLiteral("Cell"));
    // This test has to stay ahead of the page switch. With the focus in a text box, Delete and
    // Insert end as None here; tested later, Delete would remove the parameters or local tags
    // selected in the grid.
    if (editors.aoiTextFocus) {
        switch (command) {
        case EditCommand::Cut: return Op::CutText;
        case EditCommand::Copy: return Op::CopyText;
        case EditCommand::Paste: return Op::PasteText;
        default: return Op::None;
        }
    }
    switch (editors.aoiPageInFront) {
    case 1:
        switch (command) {
        case EditCommand::Cut: return Op::CutParams;
        case EditCommand::Copy: return cell ? Op::CopyParCell : Op::CopyParams;
        case EditCommand::Paste: return cell ? Op::PasteParCell : Op::PasteParams;
        case EditCommand::Delete: return Op::DeleteParams;
        case EditCommand::Insert: return Op::InsertParam;
        default: return Op::None;
        }
    case 2:
        switch (command) {
        case EditCommand::Cut: return Op::CutLTs;
        case EditCommand::Copy: return cell ? Op::CopyLTCell : Op::CopyLTs;
        case EditCommand::Paste: return cell ? Op::PasteLTCell : Op::PasteLTs;
        case EditCommand::Delete: return Op::DeleteLTs;
        case EditCommand::Insert: return Op::InsertLT;
        default: return Op::None;
        }
    // Page 0, or any other page number, has no grid to act on.
    default:
        return Op::None;
    }
}

// Members have their own commands here: the plain Delete and Insert of the other sets fall to
// None, and only DeleteMembers and InsertMember change the member list.
Op dataTypeOp(EditCommand command, const EditorState &editors)
{
    if (!editors.dataTypeEditorShown)
        return Op::None;
    switch (command) {
    case EditCommand::Cut: return Op::CutMembers;
    case EditCommand::Copy: return Op::CopyMembers;
    case EditCommand::Paste: return Op::PasteMembers;
    case EditCommand::DeleteMembers: return Op::DeleteMembers;
    case EditCommand::InsertMember: return Op::InsertMember;
    default: return Op::None;
    }
}

// Insert has no ladder operation and gives None; adding an element is its own command, which
// routeEdit settles before it calls this.
Op ladderOp(EditCommand command)
{
    switch (command) {
    case EditCommand::Cut: return Op::LadderCut;
    case EditCommand::Copy: return Op::LadderCopy;
    case EditCommand::Paste: return Op::LadderPaste;
    case EditCommand::Delete: return Op::LadderDelete;
    default: return Op::None;
    }
}

} // namespace

EditCommand editCommandOf(const QString &caption)
{
    // The first match wins and the comparison is case-sensitive, so the longer text must stand
    // first: with "&Delete" ahead of "&Delete Members", the members item would be taken for a
    // plain Delete. Captions may carry more text after the prefix, such as a key hint.
    for (const auto &[prefix, command] : kPrefixes)
        if (caption.startsWith(QLatin1String(prefix)))
            return command;
    return EditCommand::None;
}

QString editNotCarriedOutReason(const QString &caption, EditOwner owner)
{
    // The label without its accelerator mark and key hint.
    const QString label = caption.section(QStringLiteral("  "), 0, 0).remove(u'&').trimmed();
    // The caption is classified in full, with its accelerator marks, because the prefix table
    // contains them; the stripped label serves only the messages. A caption like "&Copy  Ctrl+C"
    // gives the label "Copy", cut at the first double space.
    const EditCommand command = editCommandOf(caption);
    if (owner == EditOwner::Tags
        && (command == EditCommand::Cut || command == EditCommand::Copy || command == EditCommand::Paste
            || command == EditCommand::Delete || command == EditCommand::Insert))
        return label + QStringLiteral(" does not act on the tags from this menu: right-click a tag's row in Edit "
                                      "Tags to cut, copy, paste or delete it, and type a new tag in its last row.");
    // Before a routine or a tag view is open there is nothing to cut or delete.
    if (owner == EditOwner::StartUp
        && (command == EditCommand::Cut || command == EditCommand::Copy || command == EditCommand::Paste
            || command == EditCommand::Delete || command == EditCommand::Insert))
        return label + QStringLiteral(" has nothing to act on yet: open a routine or a tag view from the organizer "
                                      "first.");
    if (command != EditCommand::None || caption.startsWith(u'-') || caption.startsWith(u"&Edit Lad"))
        return {};
    // A reason the editor has for this caption goes before the general texts below.
    if (const std::optional<QString> why = editor::notCarriedOutReason(caption))
        return *why;
    if (caption.startsWith(u"&Select") || caption.startsWith(u"Select A"))
        return label + QStringLiteral(" is not part of this simulator: select a rung by clicking its number.");
    // The accelerator mark can split the word: "E&xpand All Members" contains "xpand" but not
    // "Expand", and "C&ollapse All Members" is found by "ollapse". That is why the first letter is
    // left out of the search.
    if (caption.contains(u"Expand") || caption.contains(u"xpand") || caption.contains(u"ollapse"))
        return label + QStringLiteral(" is not part of this simulator: open or close a row with its + or - sign.");
    return label + QStringLiteral(" is not part of this simulator.");
}

// Works in two stages. Commands that don't depend on the owner, or in the case of CollapseAll only
// exclude some owners, return from the first switch; the clipboard, delete and insert commands
// fall through to the second, where the owner decides.
EditOperation routeEdit(EditCommand command, EditOwner owner, const EditorState &editors)
{
    switch (command) {
    case EditCommand::None: return Op::None;
    case EditCommand::UndoRedo: return Op::UndoRedo;
    case EditCommand::AddLadderElement: return Op::AddLadderElement;
    case EditCommand::Properties: return Op::Properties;
    case EditCommand::ControllerProperties: return Op::ControllerProperties;
    case EditCommand::ToggleBit: return Op::ToggleBit;
    case EditCommand::ForceOn: return Op::ForceOn;
    case EditCommand::ForceOff: return Op::ForceOff;
    case EditCommand::RemoveForce: return Op::RemoveForce;
    case EditCommand::CollapseAll:
        // The editor's Collapse All is its own; the tag views behind it stay.
        return owner == EditOwner::AOIEditor || owner == EditOwner::AOIMonitor || owner == EditOwner::AOIEdit
                   ? Op::None
                   : Op::CollapseAll;
    // Cut, Copy, Paste, Delete, Insert and the two member commands arrive here. A new command
    // without a case above is also routed by owner.
    default: break;
    }
    // The clipboard, delete and insert commands go to the set's owner only.
    switch (owner) {
    case EditOwner::Ladder: return ladderOp(command);
    case EditOwner::DataTypeEditor: return dataTypeOp(command, editors);
    case EditOwner::AOIEditor: return editorOp(command, editors);
    // The monitor view copies its selected rows; nothing else of the
    // clipboard acts there.
    case EditOwner::AOIMonitor: return command == EditCommand::Copy ? Op::CopyParams : Op::None;
    // The Edit Tags view's rows; the view itself gives an open cell
    // editor the text commands.
    case EditOwner::AOIEdit:
        // Uses the parameter operations directly: neither the page in front nor the grid area of
        // the editor state is consulted, so Copy is CopyParams even after a menu on a cell.
        switch (command) {
        case EditCommand::Cut: return Op::CutParams;
        case EditCommand::Copy: return Op::CopyParams;
        case EditCommand::Paste: return Op::PasteParams;
        case EditCommand::Delete: return Op::DeleteParams;
        case EditCommand::Insert: return Op::InsertParam;
        default: return Op::None;
        }
    // These owners run no clipboard, delete or insert command from the menu;
    // editNotCarriedOutReason has the text for both.
    case EditOwner::Tags:
    case EditOwner::StartUp: return Op::None;
    }
    return Op::None;
}

OrgCommand propertiesCommandOf(const NodeTarget &node)
{
    switch (node.kind) {
    case OrgKind::Task: return OrgCommand::TaskProps;
    case OrgKind::Program: return OrgCommand::ProgramProps;
    case OrgKind::Routine: return OrgCommand::RoutineProps;
    case OrgKind::AOIRoutine: return OrgCommand::AOIRoutineProps;
    case OrgKind::DataType: return OrgCommand::OpenDataType;
    case OrgKind::AOI: return OrgCommand::OpenAOIDefinition;
    case OrgKind::Trend: return OrgCommand::TrendProps;
    case OrgKind::Skeleton:
        // The key is tested before the slot, so the "Controller" node gets the controller's
        // properties whatever its slot holds. For the other nodes slot 0 means the controller too,
        // slot 3 gives ModuleProps, and a negative slot, such as -1, gives None.
        if (node.key == u"Controller" || node.slot == 0)
            return OrgCommand::ControllerProps;
        return node.slot > 0 ? OrgCommand::ModuleProps : OrgCommand::None;
    default: return OrgCommand::None;
    }
}

// "." is the value that removes a force. It is also the answer for every operation other than
// Force On and Force Off, so callers should pass only the three force operations.
QString forceValueOf(EditOperation op)
{
    switch (op) {
    case Op::ForceOn: return QStringLiteral("1");
    case Op::ForceOff: return QStringLiteral("0");
    default: return QStringLiteral(".");
    }
}

std::optional<QString> rowForceTag(EditOperation op, const QString &rowTag, const QString &baseTag)
{
    const QString tag = rowTag.trimmed();
    // A blank row tag is refused even when the base tag is filled in, since the row's own text is
    // what gets returned.
    if (tag.isEmpty())
        return std::nullopt;
    // Force Off and Remove Force take whatever the row holds: the force layer
    // says when the tag takes no force.
    if (op == Op::RemoveForce || op == Op::ForceOff)
        return tag;
    if (op != Op::ForceOn)
        return std::nullopt;
    // The base tag only helps to pass the test and is never returned. An alias row whose base is
    // an I/O bit qualifies and still answers with its own name.
    if (isIOBitText(tag) || isIOBitText(baseTag.trimmed()))
        return tag;
    return std::nullopt;
}

QString ClickedOnBaseTag(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    // -1 marks no selection; without this check it would be used as an index into the ladder
    // cells.
    if (lad.RungSel == -1 || lad.InstrSel == -1)
        return QString();
    const QString &element = lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    // The element's text is its instruction, then a comma, then the operands. For "XIC,Start" the
    // comma is at 3 and the text from 4 on, "Start", is looked up. With several operands,
    // everything after the first comma is passed on.
    const qsizetype comma = element.indexOf(u',');
    if (comma < 0)
        return QString();
    return FindBaseTag(sim.Tags.Symbols, element.mid(comma + 1));
}

std::optional<QString> ladderForceTag(const Simulator &sim)
{
    const QString base = ClickedOnBaseTag(sim);
    // A comma means the element has several operands, and then no single one can be chosen to
    // force.
    if (base.isEmpty() || base.contains(u','))
        return std::nullopt;
    // The scope mark comes off before the I/O test, and the tag is returned without it as well.
    const QString bit = values::withoutScopeMark(base);
    if (!isIOBitText(bit))
        return std::nullopt;
    return bit;
}

QString ladderKeyOf(EditOperation op)
{
    switch (op) {
    case Op::LadderCut: return QStringLiteral("Ctrl+X");
    case Op::LadderCopy: return QStringLiteral("Ctrl+C");
    case Op::LadderPaste: return QStringLiteral("Ctrl+V");
    case Op::LadderDelete: return QStringLiteral("Del");
    default: return {};
    }
}

// Each case checks the targets it needs, so a caller may leave the others null. The tag commands
// need both the rows and the values, while the window is optional there and only serves to show a
// refusal.
void runEditOperation(EditOperation op, const EditTargets &targets)
{
    switch (op) {
    case Op::None: return;
    case Op::UndoRedo:
        if (targets.window)
            targets.window->undoRedo();
        return;
    case Op::Properties:
        if (targets.window)
            targets.window->properties();
        return;
    case Op::ControllerProperties:
        if (targets.window)
            targets.window->controllerProperties();
        return;
    case Op::LadderCut:
    case Op::LadderCopy:
    case Op::LadderPaste:
    case Op::LadderDelete:
    case Op::AddLadderElement:
        if (targets.ladder)
            targets.ladder->run(op);
        return;
    case Op::CollapseAll:
        if (targets.tagRows)
            targets.tagRows->collapseAll();
        return;
    case Op::ToggleBit: {
        if (!targets.tagRows || !targets.values)
            return;
        // Toggle Bit prefers the Edit Tags row, while the force commands below ask for the Monitor
        // Tags row first. With both views shown, the two can act on different rows.
        const std::optional<EditTagRow> row = targets.tagRows->currentRow(false);
        if (!row || row->tag.trimmed().isEmpty())
            return;
        const QString tag = row->tag.trimmed();
        // Only a value of exactly "1" becomes "0"; anything else, "0" included, becomes "1".
        targets.values->setTheVal(tag, targets.values->lookUpVal(tag) == u"1" ? QStringLiteral("0")
                                                                                : QStringLiteral("1"));
        return;
    }
    case Op::ForceOn:
    case Op::ForceOff:
    case Op::RemoveForce: {
        if (!targets.tagRows || !targets.values)
            return;
        const std::optional<EditTagRow> row = targets.tagRows->currentRow(true);
        if (!row)
            return;
        const std::optional<QString> tag = rowForceTag(op, row->tag, row->baseTag);
        if (!tag)
            return;
        // The force is entered in the initializer, whether or not a window is there to report to;
        // the condition only decides whether a refusal is shown.
        if (const QString refused = targets.values->forceRow(*tag, forceValueOf(op));
            !refused.isEmpty() && targets.window)
            targets.window->tell(refused);
        return;
    }
    // What remains are the text, parameter, local tag and member operations, which belong to the
    // editors. An operation added without its own case also ends up here.
    default:
        if (targets.editors)
            targets.editors->run(op);
        return;
    }
}

void mnuEditLadLE_Click(const Simulator &sim, int index, LadderElementTarget &target)
{
    switch (index) {
    case 3:
        target.toggleBit();
        return;
    case 5:
    case 7:
    case 9:
        // Item 5 sends "1", 7 sends "0" and 9 sends ".". Unlike a tag row, which lets Force Off
        // and Remove Force through for any tag, all three need a single I/O bit here, and nothing
        // happens without one.
        if (const std::optional<QString> tag = ladderForceTag(sim))
            target.enterForce(*tag, forceValueOf(index == 5 ? Op::ForceOn : index == 7 ? Op::ForceOff : Op::RemoveForce));
        return;
    case 11:
    case 12:
    case 13:
        target.parameterCommand(index);
        return;
    case 0:
        target.tell(QStringLiteral("Edit Element Comment is not part of this simulator: give an operand's description "
                                   "in Edit Tags or the tag's Properties."));
        return;
    case 1:
        target.tell(QStringLiteral("Move Branch Rail... is not part of this simulator: cut the branch and paste it "
                                   "where it should start."));
        return;
    case 14:
        target.tell(QStringLiteral("Remove All Unknown Parameters is not part of this simulator: select a parameter "
                                   "of a JSR, SBR or RET and choose Remove Instruction Parameter."));
        return;
    default:
        return;
    }
}

void EditUndo::request()
{
    // Told once the swap is done: the redraws of the scan's end would take
    // a text shown before it off the status line.
    const bool runs = m_run.programRuns();
    // Whether the program ran is read before this call, because afterwards it is stopped and the
    // answer would be lost. The action may run later, once the pass has ended, and it holds this
    // object by pointer, so the object must live until then. The swap is called unchecked and has
    // to be set; the notice may be empty.
    m_run.stopThen([this, runs] {
        m_swap();
        if (runs && m_told)
            m_told();
    });
}

} // namespace varnholt
