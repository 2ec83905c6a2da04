#pragma once
// Removing an Add-On Instruction from the project tables or from the import
// tables, and whether a name is a data type of the project: what the import
// merge uses before it adds the imported rows.
//
// Rows are selected by structure, never by a marker text: the rows of an
// item are its head row (the name in field 0) and the continuation rows
// below it, as the tables' item walk carries the key (itemtable.h). Names
// are NameKeys, so removing Motor removes MOTOR too, and an empty name
// removes nothing. Each table is rebuilt from a copy and replaced whole.

#include "simulator/state/projecttables.h"
#include "simulator/tags/typetables/namekey.h"

#include <QString>

#include <cstddef>

namespace varnholt {

// Takes out every row of the items named key and keeps every other row in
// its order; firstRowOnly, for a table of one row per item (the
// definitions), takes the first row named key alone. A table without items
// (before or after) is record 0 alone, a table that keeps items keeps its
// spare. Returns the number of rows taken.
// An empty key takes nothing and leaves the table as it is.
template <class Table>
[[nodiscard]] std::size_t removeItemRows(Table &table, const NameKey &key, bool firstRowOnly = false)
{
    if (key.isEmpty())
        return 0;
    if (!table.hasItems()) {
        table.clear();
        return 0;
    }
    const std::vector<QString> keys = table.carriedKeys();
    typename Table::Base kept;
    kept.reserve(table.size());
    std::size_t taken = 0;
    bool match = false; // of keys[i - 1]
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0 && i < keys.size()) {
            if (firstRowOnly)
                match = taken == 0 && key.names(keys[i]);
            else if (!(i > 1 && keys[i] == keys[i - 1])) // an item's rows share one key
                match = key.names(keys[i]);
        } else {
            match = false;
        }
        if (match) {
            ++taken;
            continue;
        }
        kept.push_back(table[i]);
    }
    if (taken == 0)
        return 0;
    static_cast<typename Table::Base &>(table) = std::move(kept);
    if (!table.hasItems())
        table.clear();
    return taken;
}

// The instruction named name leaves AOIDefns (its first definition; a later
// one of the same name stays), AOIPars, AOITags and AOIRouts. Its routine records in ProgData are
// the caller's (removeAOIRoutines, placement.h). True when a row was taken.
[[nodiscard]] bool DeleteAOIRows(TypeTables &tables, const QString &name);
// The same on AOIImpDefns, AOIImpPars, AOIImpTags and AOIImpRouts.
[[nodiscard]] bool DeleteImportAOIRows(TypeTables &tables, const QString &name);

// True when a data type of the project bears name (NameKey; member rows and
// an empty name never do).
[[nodiscard]] bool UDTNameTaken(const TypeTables &tables, const QString &name);

} // namespace varnholt
