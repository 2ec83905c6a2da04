#pragma once
// What the definition and the instance side of the operand values share:
// values read in a row's type, the bit write, the refusal texts and the
// refusal box.

#include "simulator/aoi/aoivalues.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt::aoi::detail {

// SINT, INT, DINT: the types whose bits an operand may name.
[[nodiscard]] bool hasBits(const QString &type);
// BOOL, SINT, INT, DINT and REAL: the types whose rows hold a value.
[[nodiscard]] bool holdsValue(const QString &type);
// 8, 16 or 32 for SINT, INT and DINT; 0 otherwise.
[[nodiscard]] int bitWidth(const QString &type);

// A value text read in type: decimal, or a radix literal taken as a bit
// pattern of the type's width in two's complement. nullopt when the text is
// no value of the type (not a number, a fraction of an integer type, out of
// range, beyond single precision for a REAL).
[[nodiscard]] std::optional<double> valueInType(const QString &text, const QString &type);
// A stored SINT, INT or DINT value as a whole number of its type.
[[nodiscard]] std::optional<std::int32_t> storedInteger(const QString &stored, const QString &type);

// The bit as "1" or "0"; nullopt when the stored value does not read.
[[nodiscard]] std::optional<QString> readBit(const QString &stored, const QString &type, int bit);
// The stored value with the bit set (value exactly "1") or cleared (any
// other text), as decimal text; nullopt when the stored value does not read.
[[nodiscard]] std::optional<QString> writeBit(const QString &stored, const QString &type, int bit,
                                              const QString &value);

// A write refused for reason: nothing was stored.
[[nodiscard]] AOIWrite writeRefused(Refusal refusal, QString reason, bool parameter);
// Stores value into field, the stored value of a parameter or local tag row
// of the given type: the bit when bit is set (the rest of the value kept),
// else the whole trimmed text. operand names it in a refusal when the stored
// value does not read.
[[nodiscard]] AOIWrite storeValueText(QString &field, bool parameter, std::size_t row, const QString &type,
                                      std::optional<int> bit, const QString &value, const QString &operand);

// The checks of a bit number against the type of the value it belongs to.
[[nodiscard]] Refusal bitRefusal(const QString &type, int bit, QString &reason);

[[nodiscard]] QString operandReason(OperandProblem problem, const QString &operand);
[[nodiscard]] QString overflowReason(const QString &value, const QString &type);
// value refused as no value of type: the reason and the box's line.
[[nodiscard]] AOIWrite valueRefused(const QString &value, const QString &type, bool parameter);
[[nodiscard]] QString unreadableReason(const QString &operand, const QString &stored, const QString &type);

// The operand without a trailing bit number ("D.3" gives "D").
[[nodiscard]] QString pathWithoutBit(const AOIOperand &operand);
// The operand's path below its first name: subscripts and members
// (".PRE", "[2].PRE").
[[nodiscard]] QString pathBelowName(const AOIOperand &operand);

// "Failed to modify the tag value." and the line that says why
// (valueFaultLine) with the parameter or local-tag help topic, then the
// ladder view takes the focus.
void showOverflowBox(bool parameter, const QString &why, AOIValueViews *views);

} // namespace varnholt::aoi::detail
