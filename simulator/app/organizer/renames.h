#pragma once
// The renames of the task, program and routine dialogs, carried into every
// place of the project that stores the name, and nothing else.
//
// Each operation finds its entity by identity (row or number), never by the
// text of a tree node, and returns what it changed so that the organizer tree
// and the views follow: the tree renames only the entity's own nodes (found by
// kind and owner) or refills itself when told to.

#include "platform/db/database.h"

#include <QString>

#include <cstddef>

namespace varnholt {

class Simulator;

// What a rename or a property change changed.
struct [[nodiscard]] RenameOutcome {
    enum class Kind { None, Task, Program, Routine };
    Kind kind = Kind::None;
    QString from;            // the entity's name before
    QString unto;            // its name now
    int prog = 0;            // Program: its number; Routine: its program's number
    std::size_t taskRow = 0; // Task: its row of TaskData
    bool scopeChanged = false; // ProgTagsVisible took the new name: the scope box follows
    bool refillTree = false;   // a main routine changed: the organizer was told to refill
    platform::db::Status db = platform::db::Status::success();
    bool ok() const { return db.ok; }
};

// HOOK: trend pens. The project has no trend table yet; the trend area
// installs an implementation that renames the pens written
// "<Program>\<Tag>" inside the program rename's tag database transaction.
class TrendPenStore {
public:
    virtual ~TrendPenStore() = default;
    virtual platform::db::Status renameProgram(const QString &from, const QString &unto) = 0;
};

// Stored descriptions end their lines in a single line feed; the boxes that
// show them may give CR LF or lone CR back.
QString storedDescription(QString text);

// Renames the task of row taskRow (a row with a name) and stores its
// description. Sets FileChgd. A row that is not a task changes nothing.
RenameOutcome RenameTask(Simulator &sim, std::size_t taskRow, const QString &unto, const QString &description);

// Carries the rename of program prog (numbered from 1) into its ProgData row,
// the TaskData rows that schedule it (any letter case), the scope columns of
// Table00 to Table05, the trend pens, the staging rows (TagData2), the scope
// being shown and the organizer's latest program, then renumbers. The tag
// database and the pens change in one transaction with bound names; when it
// fails nothing in memory changes either and the outcome carries the error.
RenameOutcome RenProg(Simulator &sim, int prog, const QString &unto, TrendPenStore *pens = nullptr);

// Renames routine from of program prog to unto, with the routines of that
// name (letter case aside) in every other program and every main-routine
// reference to it, and stores the description in each; rung calls in every
// program follow through RenRout. Sets FileChgd.
RenameOutcome RenameRoutine(Simulator &sim, int prog, const QString &from, const QString &unto,
                            const QString &description);

// Stores the description of the routine row named fullName (an Add-On
// Instruction routine, "AOI_<instruction>_<routine>"); no name changes.
void DescribeRoutine(Simulator &sim, const QString &fullName, const QString &description);

} // namespace varnholt

namespace varnholt {

// Apply of the Program Properties dialog for program prog: the main routine
// (when one was picked: the organizer is told to refill), the rename through
// RenProg and the description. Sets FileChgd.
struct ProgramEdit {
    QString name;
    QString description;
    bool mainRoutinePicked = false;
    QString mainRoutine; // empty: keep the stored one
};
RenameOutcome ApplyProgramProperties(Simulator &sim, int prog, const ProgramEdit &edit, TrendPenStore *pens = nullptr);

} // namespace varnholt
