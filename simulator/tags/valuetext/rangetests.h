#pragma once
// Whether a value can be stored in an atomic data type: the value-text
// tests used when arrays are filled after loading and when a tag changes
// type, and the size check of typed operand values.

#include <QString>

namespace varnholt {

// Exactly "1" or "0"; no numeric reading.
bool IsItBool(const QString &text);
// Plain numbers within -128..127.
bool IsItSint(const QString &text);
// Plain numbers within -32768..65536 (the unsigned 16-bit range passes).
bool IsItInt(const QString &text);
// Plain numbers within -2147483648..4294967296.
bool IsItDint(const QString &text);
// Plain numbers that are 0, in 1.401298e-45..3.402823466e38 or in
// -3.402823e38..-1.401298e-45.
bool IsItReal(const QString &text);

// A single-precision value against the general single range and the range
// of "SINT", "INT", "DINT" or "BOOL" (exact names; others get only the
// general test). Fractions pass; NaN and infinities do not.
bool CheckSize(float DecVal, const QString &DataType);

} // namespace varnholt
