#pragma once
// The rule a final name of an imported component obeys before anything is
// written: it becomes a key of the tables, the name of a type in the tag
// database and part of routine names ("AOI_<name>_Logic"), so it is a plain
// identifier of at most 40 characters, like every name the student types.

#include <QString>

namespace varnholt {

// The message of the first rule the final name (trimmed) breaks, in the
// order the import windows report them: empty or a bad first character, a
// character other than letters, digits and "_", a trailing "_", "__", then
// the length. Empty when the name passes. Clashes with names of the project
// are not this rule's business: the windows ask about them.
[[nodiscard]] QString importNameProblem(const QString &finalName);

} // namespace varnholt
