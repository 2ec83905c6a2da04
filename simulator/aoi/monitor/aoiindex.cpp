#include "simulator/aoi/monitor/aoiindex.h"

#include "simulator/state/projecttables.h"

namespace varnholt {

int AOIIndexOf(const TypeTables &tables, const QString &name)
{
    if (name.isEmpty())
        return 0;
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (tables.AOIDefns[i][defnfield::Name] == name)
            return int(i);
    return 0;
}

} // namespace varnholt
