#pragma once
// What the changes of a whole tag share (the Edit Tags view's retype and
// alias, the New Tag / Tag Properties commit): the rows below a tag by the
// builder of its type, the project's own types, the base row of a name in a
// scope, an alias target's row, and the scope the in-memory lists register
// under while a change registers.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/tagvalues.h"
#include "simulator/tags/definition/structuredrows.h"
#include "simulator/tags/definition/tagrows.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace varnholt {

class Simulator;

// The record table of a TIMER, COUNTER or CONTROL (exact letters).
struct StructureLists {
    void (*add)(TagTables &, const QString &);
    void (*del)(TagTables &, const QString &);
};
std::optional<StructureLists> structureListsOf(QStringView baseType);

// The header row of a data type in UDTData, or 0; the record of an
// instruction in AOIDefns, or 0 (exact spelling).
std::size_t udtHeaderOf(const TypeTables &types, const QString &name);
std::size_t aoiDefinitionOf(const TypeTables &types, const QString &name);
// The members of a tag of the project's type base just made or retyped, in
// the value lists of the scope registering (the scan reads and writes them
// there): a user-defined type's members (with those of the project's types
// it holds), an instruction's parameters as its instance records hold them,
// and its local tags with their elements
// and the members of their timers, counters and controls, with the
// definition's defaults. An instruction array (dims given) files them for
// each element, whose instance records AddNewAOIProps made under its path.
void fileMemberValues(Simulator &sim, const QString &name, const QString &base, const QList<int> &dims = {});
// The record of a TIMER, COUNTER or CONTROL tag just made or retyped takes
// the values its member rows hold in the tag database, as the open gives
// them: the scan reads and writes the record, and the write-back of a run
// (and a save while Online) stores only a record whose members it was
// given, so a record left empty kept a value typed in Monitor Tags out of
// the database and the file. The value lists' scope is the tag's.
[[nodiscard]] platform::db::Status fileRecordValues(Simulator &sim, const QString &name, const QString &base);

// The description the project gives a type of its own; empty for others.
QString typeDescriptionOf(const TypeTables &types, const QString &base);

// The rows below a tag of the checked type base[dims], by the builder of
// that type (the project's instructions and data types included); a type
// with no builder and no definition gets none. style: of atomic element rows.
platform::db::Status buildRowsOfType(Simulator &sim, TagRowsContext &ctx, AOIPropsRebuild &props,
                                     const QString &name, const QString &base, const QList<int> &dims,
                                     const QString &style, const QString &aliasFor, const QString &baseTag);

// The first base row of name in scope (letter case ignored).
struct BaseRow {
    platform::db::Status status = platform::db::Status::success();
    bool found = false;
    std::int64_t rowId = 0;
    platform::db::Row row; // Tagname, DataType0, Value0, ProgName0, AliasFor0, BaseTag0, Description0
};
BaseRow baseRowOf(platform::db::Database &db, const QString &name, const QString &scope);

// The tag name a path begins with (before its first "." or "[").
QString rootOf(const QString &path);

// An alias target's row: in scope first, then in controller scope (only
// there when asked for with "(C)"); another program's tags are never targets.
struct Target {
    platform::db::Status status = platform::db::Status::success();
    bool found = false;
    QString dataType, style, value, hasTags, description, scope, forceMask;
};
Target findTarget(platform::db::Database &db, const QString &path, const QString &scope, bool controllerOnly);

// The texts of findTarget's lookups, one a level, for the check that each
// finds its row by path, never by reading a scope.
QStringList TypedRowsStatementTexts();

} // namespace varnholt
