#pragma once
// Keeping ladder operands in step with the tags they name: a tag rename, the
// Toggle Bit command and the preset fill after a preset is entered.

#include <QString>

namespace varnholt {

class Simulator;

// The selection of the ladder view (Simulator::Ladder's open routine).
struct LadderSelection {
    int ProgNo = 0;
    int RoutNo = 0;
    int RungSel = -1;
    int InstrSel = -1;
};

// Renames every reference to oldName (as a tag operand: not a mnemonic, a
// routine or label operand, a member of another tag or another case) in the
// stored rung texts and the element grid, and the alias name oldName in
// Symbols; aliases standing for oldName (or its members) follow it.
void RenTagInLADS(Simulator &sim, const QString &oldName, const QString &newName);

// Toggles the BOOL named by the selected element's single operand. instance
// is the Add-On Instruction instance the routine is viewed for (empty for
// the definition or an ordinary routine).
void ToggleBit(Simulator &sim, const LadderSelection &sel, const QString &instance = QString());

// Fills the still unset operand ("?") that is the preset or length operand of
// baseOfTag in every element with value; true when some element changed.
bool TimerCounter(Simulator &sim, const QString &baseOfTag, const QString &value);

} // namespace varnholt
