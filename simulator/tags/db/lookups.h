#pragma once
// Reading a tag's stored value and scope by its path.
//
// A path names a row on one of the levels 0 to 4; the levels are asked in
// order and the first level holding the path answers. A path may stand in
// several scopes (a controller tag and a program tag of one name); the row of
// the scope being read wins, then the controller-scope row, then the first
// stored. A trailing "(C)" marks a controller-scope tag: it is cut off (in the
// caller's text too) and makes the controller-scope row win. Both subscript
// forms ("T[1, 2]", "T[1,2]") find the row, and letter case is ignored.

#include "platform/db/database.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

// The state a lookup reads besides the connection.
struct TagLookupContext {
    platform::db::Database *conn = nullptr;
    QString readingScope;   // HoldPTV: the scope being read, preferred
    QString visibleScope;   // ProgTagsVisible: the scope answer when none is stored
    QString firstScanValue; // value text of the first-scan bit "S:FS"
};

// Connection, scopes and first-scan value (STATUSSCOLONFS) of the simulator state.
TagLookupContext tagLookupContext(Simulator &sim);

// One row found by path: what the properties and lookups read of it.
struct [[nodiscard]] TagRowHit {
    platform::db::Status status; // failure: the query could not run
    bool found = false;
    int level = -1;
    platform::db::Row row; // columns Path, Scope, Value, Description, AliasFor, DataType, Style, BaseTag, HasTags,
                           // RowId (for a write to this very row)
};

// Whether any scope holds a row of path on levels 0 to 4: the first row
// found answers, so nothing is read or ranked (the ladder asks this of every
// operand it lays out).
struct [[nodiscard]] TagPathPresence {
    platform::db::Status status; // failure: the query could not run
    bool found = false;
};
TagPathPresence tagPathExists(platform::db::Database &conn, const QString &path);

// Cuts everything from the first "(C)" (exact letters); true when it was there.
bool cutControllerSuffix(QString &path);

// The row of path over levels 0 to 4 with the scope preference above;
// preferredScope normally is the reading scope.
TagRowHit findTagRow(platform::db::Database &conn, const QString &path, const QString &preferredScope);

// The stored value text: "0" for no row, a Null or an empty value; the
// first-scan value for "S:FS". An empty text only when the database failed.
QString LookUpValInDB(const TagLookupContext &ctx, QString &path);

// tagPathExists and then LookUpValInDB, in one query: the value text of a
// path that has a row ("(C)" cut, its controller row preferred), nullopt
// when none has it or the database failed.
std::optional<QString> LookUpExistingValInDB(const TagLookupContext &ctx, const QString &path);

// The stored scope (a program name or "CONTRFLAGX45BZ"); the visible scope
// when no row or a Null scope is found or the database failed.
QString LookUpProgNameInDB(const TagLookupContext &ctx, QString &path);

} // namespace varnholt
