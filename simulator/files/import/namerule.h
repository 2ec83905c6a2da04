#pragma once
// The rule a final name of an imported component obeys before anything is
// written: it becomes a key of the tables, the name of a type in the tag
// database and part of routine names ("AOI_<name>_Logic"), so it is a plain
// identifier. Its length is held to what the open takes of the component
// in a file: an Add-On Instruction's name to 40 characters, a data type's
// to none.

#include "simulator/files/import/importplan.h"

#include <QString>

namespace varnholt {

// The longest final name a component of kind takes: kMaxNameLength for an
// Add-On Instruction, kMaxDataTypeNameLength (no limit) for a data type
// (simulator/tags/names/namerules.h).
[[nodiscard]] int importNameLengthLimit(ComponentKind kind);

// The message of the first rule the final name (trimmed) of a component of
// kind breaks, in the order the import windows report them: empty or a bad
// first character, a character other than letters, digits and "_", a
// trailing "_", "__", then the length. Empty when the name passes. Clashes
// with names of the project are not this rule's business: the windows ask
// about them.
[[nodiscard]] QString importNameProblem(const QString &finalName, ComponentKind kind);

} // namespace varnholt
