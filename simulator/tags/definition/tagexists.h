#pragma once
// Whether a name is in use in the tag database (every scope, letter case
// ignored) or as a local tag of an Add-On Instruction instance (exact), and
// which Edit Tags grid row shows a name.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace varnholt {

struct [[nodiscard]] ExistsAnswer {
    platform::db::Status status = platform::db::Status::success(); // failure: the answer is not known
    bool exists = false;
};

// A base row named TagName, or rows of levels 1 to 5 whose root is TagName
// (also without a base row: a cut tag's rows).
ExistsAnswer CutTagExists(platform::db::Database &db, const QString &TagName);

// Whether TagName is a tag of the project: a row of levels 0 to 4
// (Table00 to Table04, any scope, the tag collation) whose path is TagName,
// or a local-tag record of AOIInstanceTags (records 1 on) whose path is
// TagName exactly. The one check every caller asks, the ladder's included.
// Once the list holds records its blank spare is one of them, so the empty
// text then counts as in use; with no instance it names nothing.
ExistsAnswer TagExists(platform::db::Database &db, const TextTable<15> &AOIInstanceTags, const QString &TagName);

// A row of levels 0 to 4 in scope whose path is name (letter case ignored):
// a tag or a member path of that scope. Another scope's tags do not count.
ExistsAnswer TagExistsInScope(platform::db::Database &db, const QString &name, const QString &scope);

// The first row from 1 whose Name cell, trimmed, equals TagName exactly; 0
// when none does. nameCells[0] is the header and never matches.
std::int64_t FindTagRow(const QStringList &nameCells, const QString &TagName);

} // namespace varnholt
