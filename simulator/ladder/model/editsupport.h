#pragma once
// What the ladder edit commands share: the commit that takes the undo
// snapshot or puts everything back, the rung write-back, the PID control
// blocks and the routine's rows in ProgData.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace varnholt {

class Simulator;

// Thrown inside a command to abandon it; text (when not empty) tells the
// student why. Never leaves runEdit.
struct EditAbort {
    QString text;
};

// Whether an edit that goes through becomes the step Undo takes back.
enum class UndoStep {
    Taken,
    // The snapshot of the edit before stays: the subroutine parameter
    // commands, whose changes an Undo takes back together with that edit.
    Kept,
};

// Runs edit on the live state. When it throws EditAbort everything it may
// have changed is put back and the reason shown; else the state before it
// becomes the undo snapshot (unless the step is Kept) and the project is
// marked changed. True when the edit went through.
bool runEdit(Simulator &sim, const std::function<void()> &edit, UndoStep step = UndoStep::Taken);

// True when rung is its routine's END rung.
bool isEndRung(const Simulator &sim, int prog, int rout, int rung);

// The cells of the selected rung, made to hold the comment and one element
// at least.
std::vector<QString> &selectedCells(Simulator &sim);

// Rebuilds the selected rung from its cells and stores the text in its
// record; aborts when the rung cannot be joined or has no record.
void writeBackRung(Simulator &sim);
// The same for any rung of the grid.
void writeBackRungAt(Simulator &sim, int prog, int rout, int rung);

// Index in ProgData of routine rout of program prog; aborts when missing.
int routineRow(const Simulator &sim, int prog, int rout);
// Gives the rung records after routineRowIndex the numbers 0, 1, ... and
// returns how many there are.
int renumberRungRecords(Simulator &sim, int routineRowIndex);

// MostElements from the longest rung of the project, at least 2.
void recountMostElements(Simulator &sim);

// A new control block (26 words, all 0); its number.
int addPIDBlock(Simulator &sim);
// The element with its last operand set to block (a bare "PID" gets its
// five operands, "?" but the last).
QString withPIDBlock(const QString &element, int block);
bool isPID(const QString &element);
// Removes the block an element names and renumbers the later blocks'
// operands, in the grid and in every stored rung text.
void removePIDBlockOf(Simulator &sim, const QString &element);
// The operand entry calls this when a PID's control block operand is typed
// anew: the loop's run state (pacing, derivative input, integral, latch)
// belonged to the old block, so the PID starts afresh.
void restartPIDRunOf(Simulator &sim, const QString &element);

// The cells a to b (both included), empty ones left out.
QStringList collectCells(const std::vector<QString> &cells, int a, int b);

} // namespace varnholt
