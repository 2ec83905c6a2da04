#pragma once
// Value text of the Add-On Instruction monitor grid: a parameter's or local
// tag's value text in its display style at the width of its data type.
//
// One more thin entry point over the value text core, beside the Monitor
// Tags view's ShowValue: no value ("", "?", "??") shows as 0, an empty
// style as Decimal, "ASCII" as the number its literal spells (shownStyle;
// OtherStyles::ShowNothing gives it an empty text instead),
// the unsigned upper range folds once, a number outside
// single precision comes back as read, an unreadable text as "?" and a
// value outside its integer type as "". Its inputs are never changed: the
// grid fill hands it stored fields, and a fill must not rewrite a record.

#include <QString>

namespace varnholt::aoimonitor {

// What a style outside the six radix styles ("ASCII" above all) shows:
// the monitor shows an ASCII value as the number its literal spells; the
// import's property views show nothing of it, as of any unknown style.
enum class OtherStyles { AsciiAsDecimal, ShowNothing };

[[nodiscard]] QString ShowValue(const QString &value, const QString &style, const QString &dataType,
                                OtherStyles others = OtherStyles::AsciiAsDecimal);

} // namespace varnholt::aoimonitor
