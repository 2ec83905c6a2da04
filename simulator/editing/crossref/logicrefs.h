#pragma once
// The By Logic search of a tag's cross reference: every instruction of the
// stored rungs that names the tag, its base tag or one of that base tag's
// aliases, as records with named fields. A rung whose text cannot be read
// ends the search, and the search says which rung it was.

#include "simulator/state/tagvalues.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace varnholt {
class Simulator;
}

namespace varnholt::crossref {

struct LogicRow {
    QString element;      // the instruction's mnemonic
    QString owner;        // the program, or the Add-On Instruction, holding the rung
    QString program;      // the program whose records hold the routine
    QString routine;      // the routine's name as stored ("AOI_Pump_Ctl_Logic")
    QString shownRoutine; // as shown ("Logic" for a routine of an Add-On Instruction)
    int rung = 0;
    QString operand;      // the operand that names the tag
    QString baseTag;      // the operand's base tag when it differs from the operand
    bool destructive = false;
};

struct LogicSearch {
    QString container; // the scope searched, which every row shows as its container
    std::vector<LogicRow> rows;
    // "<owner> - <routine>, rung <n>" of the rung whose text could not be
    // read, where the search stopped; empty when it read every rung.
    QString stoppedAt;
};

// The tag, its base tag when it differs, then every alias of that base tag,
// each once, whatever the size of the alias table.
QStringList namesToSearch(const SymbolTable &symbols, const QString &name);

// Searches the rungs of ProgData for name and the names it brings
// (namesToSearch), one name after the other, by the text of the operands:
// every routine of every program, whatever the scope, and the routines of
// an Add-On Instruction only when scopeName (the scope box's name, the
// project's name for the controller) is that instruction's name. The first
// rung whose text cannot be read ends the search; the rows found before it
// stay.
LogicSearch FillTagRefs(const Simulator &sim, const QString &name, const QString &scopeName);

} // namespace varnholt::crossref
