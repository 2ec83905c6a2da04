#pragma once
// The operand an instance passes to an InOut parameter, as the instance
// records hold it (rung text or a project file wrote it): only a tag path
// is ever handed to the value access.

#include <QString>

namespace varnholt {

// True when the text holds an operand at all: not empty, not "?" or "??"
// (none entered), not a number (a literal is never looked up).
[[nodiscard]] bool holdsOperand(const QString &text);

// True when the text is a tag path: a name (colons allowed, as in the I/O
// module tags), then subscripts "[i]", "[i,j]", "[i,j,k]", members ".m" and
// a bit ".n", and "(C)" last. Anything else (a parenthesis, a blank in a
// name, an instruction text) is refused, so it cannot change what is read.
[[nodiscard]] bool isTagPathOperand(const QString &text);

} // namespace varnholt
