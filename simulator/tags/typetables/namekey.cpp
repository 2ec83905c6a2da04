/*
 * Searches the instruction records from index 1 up to dataEnd() for a name, comparing trimmed,
 * case-folded keys through NameKey.
 */
#include "simulator/tags/typetables/namekey.h"

namespace varnholt {

bool AOIExists(const TypeTables &tables, const QString &name)
{
    const NameKey key(name);
    if (key.isEmpty())
        return false;
    for (std::size_t i = 1; i < tables.AOIDefns.dataEnd(); ++i)
        if (key.names(tables.AOIDefns[i][defnfield::Name]))
            return true;
    return false;
}

} // namespace varnholt
