#pragma once
// The order of the data type and Add-On Instruction tables: items by name,
// letter case ignored, each item's rows in the order they stood, two names
// that differ only in letter case in the order they stood. Written here, not
// taken from the locale, so stored project files list their types alike on
// every machine.

#include <QString>

namespace varnholt {

// Compares two item names: ASCII letters folded to one case, a name before
// every longer name it begins (as its sort key's "!" stands before digits,
// letters and "_"); negative, 0 or positive.
[[nodiscard]] int compareItemNames(const QString &a, const QString &b);

} // namespace varnholt
