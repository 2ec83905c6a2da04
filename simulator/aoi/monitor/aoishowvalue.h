#pragma once
// Value text of the Add-On Instruction monitor grid: a parameter's or local
// tag's value text in its display style at the width of its data type.
//
// One more thin entry point over the value text core, beside the Monitor
// Tags view's ShowValue: no value ("", "?", "??") shows as 0, an empty
// style as Decimal, "RetDecimal" a radix text back in decimal, any other
// style than the six radix styles ("ASCII" too: the grid has no character
// form) as an empty text, the unsigned upper range folds once, a number
// outside single precision comes back as read, an unreadable text as "?"
// and a value outside its integer type as "". Its inputs are never changed:
// the grid fill hands it stored fields, and a fill must not rewrite a record.

#include <QString>

namespace varnholt::aoimonitor {

[[nodiscard]] QString ShowValue(const QString &value, const QString &style, const QString &dataType);

} // namespace varnholt::aoimonitor
