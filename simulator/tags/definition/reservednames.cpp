/*
 * Compares the whole name with each temporary name, ignoring case; a longer name that merely
 * contains one passes.
 */
#include "simulator/tags/definition/reservednames.h"

#include "simulator/tags/definition/typechange.h"

namespace varnholt {

bool isReservedTagName(QStringView name)
{
    for (QStringView reserved : {kCutMarkerName, kAliasTemporaryName, kMarkerName})
        if (name.compare(reserved, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace varnholt
