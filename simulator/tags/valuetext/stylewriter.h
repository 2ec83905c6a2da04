#pragma once
// The one set of writers of value texts by display style.

#include "simulator/tags/valuetext/valuetypes.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace varnholt {

enum class DisplayStyle { Decimal, Float, Exponential, Binary, Octal, Hex };

// Exact and case-sensitive; "ASCII", "decimal" and every other text give
// std::nullopt (the caller decides what an unknown style shows).
std::optional<DisplayStyle> displayStyleOf(QStringView style);

// The style a value text is shown in. A value read with the radix "ASCII"
// is kept as the number its character literal spells, which the tag views
// and the instruction monitor show as "Decimal" ('$00$00$00A' shows 65);
// any other style is itself. (The import's property views show nothing of
// an ASCII value, as of any style outside the six radix styles.)
[[nodiscard]] QString shownStyle(const QString &style);

inline const QString kFloatPattern = QStringLiteral("#######0.0#######");
inline const QString kExponentialPattern = QStringLiteral("0.00000000e+000");

// "2#", "8#" or "16#" and the two's-complement bits of n at the type's full
// width, upper-case, grouped from the right in fours (binary, hexadecimal)
// or threes (octal) joined by "_". Empty for a type without radix texts.
QString radixText(std::int64_t n, AtomicType type, DisplayStyle radix);

QString floatText(double value);
QString exponentialText(double value);

// The text of value in every style but "Decimal", whose rules differ between
// the callers: "Float" and "Exponential" by their patterns, the radix styles
// from the value rounded half to even (empty for a type without radix texts).
QString nonDecimalText(double value, DisplayStyle style, AtomicType type);

// The integer text of a whole number held in a double.
QString wholeNumberText(double wholeValue);

} // namespace varnholt
