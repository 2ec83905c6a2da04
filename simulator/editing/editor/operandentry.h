#pragma once
// Acceptance of the operand entry box: the text typed over an operand name,
// a contact's or coil's symbol, a box title or a box line becomes part of the
// selected element, its rung's record in ProgData and, for value and member
// lines, the tags' values; a missing TIMER, COUNTER or CONTROL tag of a box
// is created on the spot.
//
//   OperandEntry e{EntryLine::BoxLine, sim.LadderLine.ParamSel, box.text()};
//   AcceptOutcome out = AccepttxtLabel(sim, e, autoTags);
//   if (out.result != Acceptance::KeptOpen) box.hide();
//
// Everything that can refuse the entry is checked before anything is
// written; then the values, the element and the record are written as one
// edit (one undo step), and the project is marked changed only then.

#include "simulator/editing/editor/autotags.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

namespace editor {

// What the entry box was opened over.
enum class EntryLine {
    None,
    OperandName, // the operand text over a contact, coil, jump or label
    Symbol,      // the symbol of such an element: its mnemonic is edited
    BoxLine,     // a line of an instruction box: 0 the title, n line n
};

struct OperandEntry {
    EntryLine line = EntryLine::None;
    int ParamSel = -1;
    QString text;
    // A tag the New Tag dialog has just made for the selected operand.
    std::optional<QString> newTagName;
};

enum class Acceptance {
    Ignored,  // no element selected: nothing happens
    Stored,   // element, record and values written; the box closes
    KeptOpen, // refused (a message said why): nothing written, the box stays
    Closed,   // refused, the entry dropped: nothing written, the box closes
    // The program runs and the entry would change it (a name, a mnemonic, a
    // tag operand; values are written while it runs): nothing written, the
    // box closes and the student is told to go Offline.
    NotWhileRunning,
};

struct [[nodiscard]] AcceptOutcome {
    Acceptance result = Acceptance::Ignored;
    QString text; // the cleaned entry
    // Stored, but the operand names no tag the routine's program sees (a
    // contact's "Start" in a new project): what to do about it, for the
    // status line; and the operands a new mnemonic that takes fewer left
    // out. Empty otherwise, and for the timer, counter and control tags the
    // entry makes itself.
    QString notice;
};

AcceptOutcome AccepttxtLabel(Simulator &sim, const OperandEntry &entry, AutoTags &autoTags);

// The entry as an operand: trimmed, "?" for an empty text or the box's own
// name "txtLabel", every blank "_" (kept in a compute expression).
QString cleanEntryText(const QString &text, bool keepBlanks = false);
// The whole number between the first "(" and the first ")" of a slot key.
int slotNumberOf(const QString &slotKey);

// The instance tag the data-context selector shows ("Mix1" of
// "Mix1 (Mixer)"), or empty for the definition or no selector.
QString dataContextInstance(const Simulator &sim);

// A TIMER, COUNTER or CONTROL box's tag slot, member lines and the type of
// a tag made for it.
struct InstructionFamily {
    int tagSlot = 0;
    QString dataType;
    struct Member {
        int slot;
        const char *member;
    };
    std::vector<Member> members;
};
std::optional<InstructionFamily> familyOf(const QString &mnemonic);

// Whether the shown program (its own scope or the controller scope) can
// see a tag of that name.
bool TagVisibleInProgram(Simulator &sim, const QString &name, const QString &program);

// Toggle Bit on the ladder's selected element (its context menu and the
// Edit menu's item): a toggle the tag cannot keep (a forced input, a tag
// database that refuses the change) is told at once, in the box a value
// typed on the ladder is refused with. instance: the Add-On Instruction
// instance the routine is viewed for, empty otherwise.
void ToggleSelectedBit(Simulator &sim, const QString &instance);

} // namespace editor
} // namespace varnholt
