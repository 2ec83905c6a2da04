#pragma once
// Rewrites of operands inside the stored rung texts and the grid, and the
// small selection helpers of the ladder view.

#include <QString>
#include <QStringList>

#include <functional>

namespace varnholt {

class Simulator;

// The value text of a tag path ("Delay1.PRE"); an empty text when the path
// cannot be read, which leaves the operand as it stands.
using ValueLookup = std::function<QString(const QString &path)>;

// Writes the current .PRE/.ACC, .LEN/.POS values of the timer, counter,
// shift, FIFO/LIFO, sequencer and statistics instructions into their operands,
// in the stored rung texts and in the grid. With an instance tag (an
// Add-On Instruction routine shown for one call) the values are the
// instance's members (instanceTag.T.PRE) and only the routines of that
// instruction (aoiName, else the one of the routine on view) are touched.
void UpdateRungPresets(Simulator &sim, const QString &aoiName, const QString &instanceTag, const ValueLookup &lookUp);
// The same with the values read by LookUpVal.
void UpdateRungPresets(Simulator &sim, const QString &aoiName, const QString &instanceTag);

// Which routines a rename reaches, by the routine's name; empty: all.
using RoutineFilter = std::function<bool(const QString &routineName)>;

// Carries a rename of an Add-On Instruction's parameter or local tag into
// the element grid: in every element from 1 (never the rung comment) of
// every rung, END rungs too, of the routines the filter takes, oldName is
// replaced where it stands as a whole tag name (replaceWholeName); the
// mnemonic before the first comma is never renamed. The text a rung that
// could not be split keeps is rewritten by the same rule, so the grid says
// what the rewritten rung texts say.
void LADSReplace(Simulator &sim, const QString &oldName, const QString &newName,
                 const RoutineFilter &inRoutine = {});

// oldName replaced by newName wherever it stands as a whole tag name in
// text: not preceded or followed by a letter, digit or "_"; nor preceded by
// "." (a member of another tag: Tank.Level), nor beside ":" (a module
// address: Local:1:I.Data), nor followed by "(" (an instruction's or a
// function's name). An oldName holding "." (Inst.Level) is one whole name.
[[nodiscard]] QString replaceWholeName(const QString &text, const QString &oldName, const QString &newName);

// The selected element's mnemonic (the rung comment's text up to its first
// "," when the rung itself is selected); empty when nothing is selected.
QString CurrentInstr(const Simulator &sim);

// The Add-On Instruction whose routine this is ("AOI_Mix_Logic" -> "Mix"):
// the text after "AOI_" up to the last "_"; empty for other routines.
QString aoiOfRoutine(const QString &routineName);

// The scope the operands of the routine on view name their tags in: its
// program (then the controller), or the tag views' scope when no routine
// is on view.
QString operandScope(const Simulator &sim);

// True when instanceTag names a tag whose data type is mnemonic, found as
// its operand finds it: a tag of the routine's program first, else the
// controller's ("(C)": the controller's only); base tags, then first-level
// members.
bool TagIsOfAOIType(Simulator &sim, const QString &instanceTag, const QString &mnemonic);
// The texts of TagIsOfAOIType's lookups, for the check that each finds its
// row by path, never by reading a scope.
QStringList OperandRewriteStatementTexts();
// True when the routine on view belongs to an Add-On Instruction that has a
// local tag named tagName.
bool IsAOILocalTag(const Simulator &sim, const QString &tagName);
// The data type of that local tag; empty when there is none.
QString AOILocalTagType(const Simulator &sim, const QString &tagName);

} // namespace varnholt
