#pragma once
// Value entries added and removed by the operand entry and the parameter
// dialogs, and the retyping of a tag's value entries.

#include "platform/db/database.h"

#include <QString>

namespace varnholt {

class Simulator;
struct TagTables;

// Appends name with value to the list of dataType ("BOOL", "REAL", "DINT",
// "INT", "SINT" exactly; others do nothing); "" counts as 0. False when the
// value does not convert to the type (nothing added).
bool AddToArrays(TagTables &tables, const QString &parName, const QString &dataType, const QString &value);
// Removes the first entry of that name from the list of dataType.
void DelFromArrays(TagTables &tables, const QString &parName, const QString &dataType);
// Removes the value entries of every alias name, so aliases keep no value.
void DelAliasValues(TagTables &tables);

// Brings the value and style entries of tagName from oldDT to newDT, carries
// values over where the shapes allow and writes the carried values that are
// not 0 to the tag database. A failure of the database comes back.
[[nodiscard]] platform::db::Status ChangeArray(Simulator &sim, const QString &tagName, const QString &newDT, const QString &oldDT);

// Why tagName of scope cannot change from oldDT to newDT: a value the new
// type would keep lies outside what a SINT, INT or DINT holds, and would
// otherwise become 0 unseen. Empty when every kept value fits. Every retype
// asks this before it writes anything, so the tag keeps its type and values.
[[nodiscard]] QString RetypeRefusal(TagTables &tables, const QString &scope, const QString &tagName,
                                    const QString &newDT, const QString &oldDT);

} // namespace varnholt
