#pragma once
// The arguments an Add-On Instruction call passes to its InOut parameters,
// carried from the rung texts into the instance records: the records of a
// project just read, or of a call just placed, hold "?" there, and the
// properties dialog, the values inside the instruction and the monitor view
// read the argument from the records.

#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/state/projecttables.h"

#include <cstddef>
#include <optional>

namespace varnholt {

class Simulator;
struct TypeTables;

// The flags of a parameter row (AOIPars, AOIProps) as every count of a
// call's operands reads them: Required and Visible as yes/no fields, and an
// InOut parameter required whatever its row holds, since every call passes
// it a tag. A parameter that is required or visible has an operand in each
// call, in the definition's order.
[[nodiscard]] bool parameterRequired(const TextRow<23> &row);
[[nodiscard]] bool parameterVisible(const TextRow<23> &row);
[[nodiscard]] inline bool parameterHasOperand(const TextRow<23> &row)
{
    return parameterRequired(row) || parameterVisible(row);
}

// The parameter behind operand k of a call of the Add-On Instruction aoi
// (k from 2: operand 1 is the instance tag): the definition's k-1-th
// parameter that is required or visible, in the definition's order, which
// is the order of the call's operands in memory.
struct CallParameter {
    QString name;
    QString usage;         // "Input", "Output" or "InOut"
    bool required = false;
    // Visible but not required and no InOut: its operand is the member's
    // value. A project file keeps only the operands of required parameters,
    // so such an operand can hold a value, never a tag.
    bool valueOnly = false;
};
[[nodiscard]] std::optional<CallParameter> callParameterAt(const TypeTables &types, const QString &aoi, int k);

// Why text cannot be the operand of parameter p of aoi: a tag named for a
// parameter that takes a value only. Nothing when it can.
[[nodiscard]] std::optional<QString> valueOnlyRefusal(const CallParameter &p, const QString &aoi,
                                                      const QString &text);

// For every call in the rung texts of ProgData (the form in memory: the
// instance tag, then one operand for each required or visible parameter in
// the definition's order), an InOut argument that names a tag goes into
// field 12 of the instance's row of that parameter, and the instruction
// whose routine holds the call into field 8, where the row holds no
// argument yet ("?" or nothing). The first call of an instance that names a
// tag for a parameter gives it; numbers and "?" give nothing.
void BindInOutArguments(Simulator &sim);

// One call's element text changed from before to after ("DelayOn,Inst,A,B"):
// each InOut argument of after that differs from before's and names a tag
// becomes the argument of the instance's row of that parameter, and
// instance.parameter an alias of it, as when the operand is typed in.
// Returns how many parameters were bound anew (0 for any other element).
[[nodiscard]] int RebindInOutArguments(Simulator &sim, const QString &before, const QString &after);

// The calls of instance (a tag of the instruction aoi) show its values: the
// operand of each visible parameter that is neither required nor InOut,
// which is the value itself, becomes the member's value from lookUp
// (instance.parameter), in the rung texts and in the element grid; an
// operand that names a tag (the parameter an alias of it) stays. Calls in
// the routines of program only; every program's when program is empty.
// Returns the number of calls whose texts changed (each counted once in the
// rung texts and once in the element grid).
[[nodiscard]] std::size_t UpdateCallValues(Simulator &sim, const QString &aoi, const QString &instance,
                                           const QString &program, const ValueLookup &lookUp);

// The same for every call of every instruction in every program: lookUp
// gets the path instance.parameter of each call's instance.
[[nodiscard]] std::size_t UpdateEveryCallValue(Simulator &sim, const ValueLookup &lookUp);

} // namespace varnholt
