#pragma once
// Storing a tag's display style in the tag database.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace varnholt {

// Sets Style0 of the base-tag rows named NameOfTag and Style1 of the level-1
// rows with that path, both or neither. With a scope, only that scope's rows
// change; without one, every scope's rows of that path do. No matching row
// is no failure.
platform::db::Status SetStyleInMDB(platform::db::Database &conn, const QString &NameOfTag, const QString &Style,
                                   const QString &scope = QString());

// The same for every name of the list (the elements of an array), in one
// transaction with one prepared statement per level: all or none change.
platform::db::Status SetStyleInMDB(platform::db::Database &conn, const QStringList &NamesOfTags, const QString &Style,
                                   const QString &scope = QString());

} // namespace varnholt
