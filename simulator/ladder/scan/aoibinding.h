#pragma once
// Add-On Instruction calls bound to their instances for one run.
//
// A definition's routines are written in its own names: its parameters and
// local tags ("XIC(Start)TON(Tmr,?,?)"). Every call of the scanned program
// runs them on its own instance, so each call gets a copy of the
// definition's routines whose operands name what the call gives them: a
// parameter the call passes a tag to names that tag, every other parameter
// and every local tag the instance's own member ("Tmr.DN" of the call of
// Ramp1 is "Ramp1.Tmr.DN"). A call inside such a copy is bound the same
// way one level deeper ("Ramp1.Inner1.Tmr"). The copies are bound once,
// when the run starts, like every other operand of the run; names the
// definition does not hold (a controller tag, "S:FS") stay as written.

#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/ladder/scan/scanprogram.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace varnholt {

struct TypeTables;

// One call bound to its instance: the routines of its copy (0 where the
// definition has no such routine).
struct AOIBinding {
    QString aoiName;
    QString instance; // the instance's path, the calls it is nested in included
    int logic = 0;
    int enableInFalse = 0;
    int prescan = 0;
    int postscan = 0;
};

// What a definition's routines name: the parameters a call passes an
// operand to (the definition's order; required or visible ones), and every
// name of its own (parameters and local tags).
struct AOINames {
    QStringList callSlots;
    QSet<QString> own;
};

// The names of every definition of types, by definition name.
QHash<QString, AOINames> aoiNamesOf(const TypeTables &types);

// What each name of a definition stands for in one call: the operand the
// call passes to it where that names a tag, else the instance's member.
// call is the call's operand slots (slot 0 the mnemonic, slot 1 the
// instance); a name that is not the definition's gives nullopt.
class AOINameMap {
public:
    AOINameMap(const AOINames &names, const QStringList &call);
    std::optional<QString> operator()(QStringView name) const;

private:
    const AOINames &m_names;
    QString m_instance;
    QHash<QString, QString> m_passed;
};

// text with each name that nameOf maps replaced by what it maps to; a
// name is a word that starts a tag text or an expression's operand (not a
// member after ".", not a number or radix digits, not a function before
// "("). A "(C)" after a mapped name goes with it.
QString bindOperandNames(const QString &text, const std::function<std::optional<QString>(QStringView)> &nameOf);

struct AOIBindings {
    std::vector<AOIBinding> calls; // in the order the rungs hold them
    // Why the program cannot run (a definition that calls itself, calls
    // nesting past what a run holds); empty when every call is bound.
    QString refusal;
};

// Binds every call of the program's routines (not of the definitions'
// routines, which run only through the copies) and of the copies, in the
// order the rungs hold them: appends the copies to program's routines and
// compiled's rungs and points each call at its copy.
AOIBindings bindAOICalls(ScanProgram &program, CompiledProgram &compiled, const TypeTables &types);

} // namespace varnholt
