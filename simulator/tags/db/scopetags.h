#pragma once
// Whether a scope holds any tag: a view opened on a scope without one shows
// an empty grid, which reads as if the project had no tags at all.

#include "platform/db/database.h"

#include <QString>

namespace varnholt {

// True when scope (a program's name, or the controller's) has a tag of its
// own; false also when the tag database could not be read.
[[nodiscard]] bool scopeHasTags(platform::db::Database &conn, const QString &scope);

} // namespace varnholt
