#pragma once
// Storing a tag's display style in the tag database.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace varnholt {

// Sets Style0 of the base-tag row named NameOfTag and Style1 of the level-1
// row with that path in scope (a program's name or the controller's): a
// program tag and a controller tag of one path are two tags, and a style
// fitting one's type may not fit the other's. No matching row is no failure.
platform::db::Status SetStyleInMDB(platform::db::Database &conn, const QString &NameOfTag, const QString &Style,
                                   const QString &scope);

// The same for every name of the list (the elements of an array), in one
// transaction with one prepared statement per level: all or none change.
platform::db::Status SetStyleInMDB(platform::db::Database &conn, const QStringList &NamesOfTags, const QString &Style,
                                   const QString &scope);

} // namespace varnholt
