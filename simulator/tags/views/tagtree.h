#pragma once
// The tag tree both tag views show: which rows are open lives in the tag
// database (ClickedN), so opening or closing a row is a set of updates and
// every refresh is one query. Window-free; the windows copy the rows into
// their grids.

#include "platform/db/database.h"
#include "simulator/state/tagfilterstate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace varnholt {

// The marker a tag held by Cut carries in its path (base row) or in the base
// column of its member rows; such rows are never listed.
inline const QString kCutTagMarker = QStringLiteral("ZZZZZZZCutTagYT65T4R7G3WJ81");

// What a toggle did.
enum class ToggleOutcome { NotFound, NoMembers, Expanded, Collapsed };

struct [[nodiscard]] ToggleResult {
    platform::db::Status status = platform::db::Status::success();
    ToggleOutcome outcome = ToggleOutcome::NotFound;
};

// Opens or closes the row named path (blanks around it ignored): a base tag
// toggles between "88" and empty, a member row of level N between "N" and
// "-N"; closing clears every descendant, so reopening shows direct members
// only. Rows without members change nothing. The updates run in one
// transaction. The tag views toggle a path in every scope at once: a program
// tag and a controller tag of one path open and close together, whichever
// scope the click came from (the open state, the members found and the rows
// changed are those of all scopes).
ToggleResult ToggleTagRow(platform::db::Database &db, const QString &path);
// The same within scope alone, for the tag picker, which lists the tags of
// two scopes side by side and opens each row on its own.
ToggleResult ToggleTagRow(platform::db::Database &db, const QString &scope, const QString &path);

// One field of a view's grid query: the column stem (the level digit is
// added; an empty stem is the path column) and the name the row carries it
// under (the grid's header text).
struct GridField {
    QString stem;
    QString name;
    QString baseColumn{}; // the Table00 column when it is not the stem's (TagNo)
};

// The Monitor Tags view's fourteen fields, in grid order from column 1.
const std::vector<GridField> &monitorGridFields();
// The Edit Tags view's thirteen fields: no value and no force mask, and the
// tag number of base rows last but one (member rows repeat their class).
const std::vector<GridField> &editGridFields();

// The visible rows of scope: base tags passing the filter, and the open
// member rows, parents before children, in sort-key order (case ignored).
// Rows of a tag held by Cut are left out.
platform::db::Rows QueryTagGrid(platform::db::Database &db, const QString &scope, const TagFilter &filter,
                                const std::vector<GridField> &fields);
// The same rows handed to visit one at a time as they are read (a grid of
// many rows is filled without keeping them all twice).
platform::db::Status QueryTagGrid(platform::db::Database &db, const QString &scope, const TagFilter &filter,
                                  const std::vector<GridField> &fields,
                                  const std::function<void(const platform::db::RowCursor &)> &visit);

} // namespace varnholt
