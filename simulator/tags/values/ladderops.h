#pragma once
// Keeping ladder operands in step with the tags they name: a tag rename, the
// Toggle Bit command and the preset fill after a preset is entered.

#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/valueaccess.h"

#include <QHash>
#include <QString>

#include <vector>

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
// the definition or an ordinary routine). The outcome of the write says why
// nothing was stored (a forced input, a database that refused it); nothing
// to toggle counts as stored.
[[nodiscard]] WriteOutcome ToggleBit(Simulator &sim, const LadderSelection &sel, const QString &instance = QString());

// Fills the still unset operand ("?") that is the preset or length operand of
// baseOfTag in every element with value; true when some element changed (the
// ladder on screen then shows a stale "?" until it is drawn again).
[[nodiscard]] bool TimerCounter(Simulator &sim, const QString &baseOfTag, const QString &value);

// TimerCounter for many presets at once (the write-back of a run enters the
// PRE of every timer and counter and the LEN of every control): the
// instructions whose preset or length is still unset are found in one walk
// of the ladder, at the first fill, and each fill then takes only its own,
// instead of a walk of the whole ladder per preset. Use it while the rungs
// stay as they are.
class UnsetPresets {
public:
    explicit UnsetPresets(Simulator &sim) : m_sim(sim) {}
    // As TimerCounter(sim, baseOfTag, value).
    [[nodiscard]] bool fill(const QString &baseOfTag, const QString &value);

private:
    Simulator &m_sim;
    bool m_walked = false;
    QHash<QString, std::vector<LadderElementRef>> m_unset; // by the structure operand
};

} // namespace varnholt
