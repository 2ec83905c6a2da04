#pragma once
// A tag renamed with everything that refers to it, for every view that
// renames one: Edit Tags, its row menu and an instruction call's Properties.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace varnholt {

class Simulator;

// Gives the base tag prevName of scope the name newName, with everything
// that refers to it: its member rows, the alias columns on every level that
// point into it (in scope, and in every program when it is a controller
// tag), the rungs, the symbol table and the in-memory lists. The rows change
// in one transaction; a failure changes nothing and comes back. A name that
// is no base tag of scope changes nothing.
platform::db::Status RenTag(Simulator &sim, const QString &scope, const QString &prevName, const QString &newName);

// The texts of the statements a rename asks every level with for the alias
// and base-tag texts that point into the tag, for the check that each goes
// by those columns' indexes, never by reading the level.
QStringList RenameAliasStatementTexts();

} // namespace varnholt
