#pragma once
// The ladder edit commands: insertion, cut, copy, paste and deletion of
// instructions, branches, branch levels and rungs, and the single-level undo.
//
// Every command works on the direct selection of Simulator::Routines (ProgNo,
// RoutNo, RungSel, InstrSel; the renderer maps clicks to it) and is one
// commit: it changes the grid, the stored rung texts, the PID control blocks
// and the Add-On Instruction instance rows together and takes the undo
// snapshot, or, when it fails half-way, puts everything back and says why
// through the dialog provider. Refused commands (scan running, no selection,
// the END rung) change nothing and say nothing. After a command every PID
// instruction's last operand names a block of its own.

#include "simulator/ladder/search/addladderelement.h"

#include <QString>

#include <optional>
#include <QStringList>

namespace varnholt {

class Simulator;

// Inserts at the selection: "Rung", "Branch", "Branch Level", a bare mnemonic
// (one "?" per operand) or a whole element text. True when something changed.
bool AddNewInstr(Simulator &sim, const QString &NewInstr);

// Why AddNewInstr would insert nothing of NewInstr where the ladder is
// selected: no rung or no element of it is selected (a click beside every
// element selects none), or an element or branch is asked of the END rung.
// Nothing when the selection takes it; the scan is the caller's to tell.
[[nodiscard]] std::optional<QString> insertSelectionRefusal(const Simulator &sim, const QString &NewInstr);

// The element clipboard: Copy puts the selected instruction on it (a branch
// end copies its branch, a branch or level start its levels, never a lone
// branch mark); Cut does the same and deletes it; Paste inserts the clip by
// its kind at the selection and leaves the clip for the next paste.
bool CopyInstr(Simulator &sim);
bool CutInstr(Simulator &sim);
bool PasteInstr(Simulator &sim);
// Deletes the selected element; at a branch end the whole branch, at a branch
// or level start the levels concerned. A deleted branch or branch level goes
// onto the clipboard, as Cut puts it there, so a paste puts it back; a deleted
// instruction leaves the clipboard alone.
bool DelInstr(Simulator &sim);

// Copies the branch that closes at the selected branch end (the outermost of
// a run of ends), or the levels at the selected branch or level start.
bool CopyBranch(Simulator &sim);
bool CopyBranchLevel(Simulator &sim);

// Rungs: the copy keeps the rung's text and comment as they are now; Delete
// Rung leaves the clipboard alone. The END rung is refused.
bool CopyRung(Simulator &sim);
bool CutRung(Simulator &sim);
bool DelRung(Simulator &sim);

// The undo snapshot: taken by every command before it changes anything (and
// by the project reader after a load). UndoLastEdit exchanges the live state
// with it, so a second call redoes; the routine on view is found again by its
// name. Nothing happens before the first snapshot.
void SaveUndo(Simulator &sim);
bool UndoLastEdit(Simulator &sim);

// The blank-separated form of the clip, as the branch and level clips show
// it ("BST,1 XIC,a NXB,1 XIC,b BND,1"); "Rung" and its number for a rung.
QString InstrToCopy(const Simulator &sim);

// The operand count a bare mnemonic gets when inserted (an Add-On
// Instruction: its instance tag plus each visible parameter; unknown: 1).
int OperandCount(const Simulator &sim, const QString &mnemonic);
// The operand count of a built-in instruction of the catalogue, as inserted
// (JSR 1, SBR and RET 0: their lists grow with their parameters); nothing for
// a mnemonic the catalogue does not hold.
[[nodiscard]] std::optional<int> CatalogueOperandCount(const QString &mnemonic);

// The Add Ladder Element dialog's way into AddNewInstr.
class LadderEditInserter : public LadderElementInserter {
public:
    explicit LadderEditInserter(Simulator &sim) : m_sim(sim) {}
    void AddNewInstr(QString &element) override;

private:
    Simulator &m_sim;
};

} // namespace varnholt
