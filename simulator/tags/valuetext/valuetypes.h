#pragma once
// The atomic data types as the value texts see them: radix width, range and
// the one-time fold of an unsigned bit pattern into the signed range.

#include <QStringView>

#include <cstdint>
#include <optional>

namespace varnholt {

enum class AtomicType { Bool, Sint, Int, Dint, Other };

// Exact, case-sensitive: "BOOL", "SINT", "INT", "DINT"; anything else, REAL
// and structure types included, is Other.
AtomicType atomicTypeOf(QStringView dataType);

// BOOL, SINT, INT and DINT: the types that have radix texts and range checks.
inline bool isIntegerType(AtomicType t)
{
    return t != AtomicType::Other;
}

// Bits of the radix texts: 8 for BOOL and SINT, 16 for INT, 32 for DINT.
int radixWidth(AtomicType t);

// A SINT, INT or DINT value above the signed maximum has the type's modulus
// subtracted, once: 200 as SINT is -56, 384 stays out of range.
double foldOnce(double value, AtomicType t);

// SINT, INT, DINT: min <= value <= max, unrounded. BOOL: -1, 0 or 1 exactly.
// Other types always pass.
bool inTypeRange(double value, AtomicType t);

// How a number is stored as a REAL, the single-precision value nearest to
// it: held (0 included), past the largest (a magnitude from half a step
// above 3.4028235E+38 on, an infinity or no number) or so near to 0 that it
// would be stored as 0 (below half of 1.4E-45). Exact, in double: no test
// is done in float, so every build judges a value alike.
enum class RealFit { Holds, Overflow, Underflow };
RealFit realFit(double value);

// The REAL value is stored as; std::nullopt when it is past the largest.
std::optional<float> nearestReal(double value);

// A value text a REAL holds (realFit gives Holds).
bool inSingleMagnitude(double value);

// A REAL past its range or divided by zero holds an infinity (or no number),
// which every read sees and every view shows as it is held ("1.#INF",
// "-1.#INF", "1.#QNAN"), never as 0 or "?": whether text is such a value of
// a REAL (dataType without its dimensions).
bool isNonFiniteReal(QStringView text, QStringView dataType);

} // namespace varnholt
