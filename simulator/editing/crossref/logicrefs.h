#pragma once
// The By Logic search of a tag's cross reference: every instruction of the
// stored rungs that names the tag, its base tag or one of that base tag's
// aliases, as records with named fields. Rungs whose text cannot be read are
// reported, not skipped silently.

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
    std::vector<LogicRow> rows;
    QStringList unreadable; // "<owner> - <routine>, rung <n>" of rungs that could not be read
};

// The tag, its base tag when it differs, then every alias of that base tag,
// each once, whatever the size of the alias table.
QStringList namesToSearch(const SymbolTable &symbols, const QString &name);

// Searches the rungs of ProgData for name, scope-true: in a program scope
// whose program has a tag of that name, only that program's routines;
// otherwise the controller's tag, in every program without a tag of that
// name of its own. The routines of an Add-On Instruction are searched only
// when scope names it, or when scopeText (the scope box's text, which the
// caller turned into scope) does: an instruction named as the project is
// the controller's scope and the instruction's at once.
LogicSearch FillTagRefs(const Simulator &sim, const QString &name, const QString &scope,
                        const QString &scopeText = QString());

} // namespace varnholt::crossref
