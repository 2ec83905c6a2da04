#include "simulator/ladder/scan/scanprogram.h"

namespace varnholt {

int ScanProgram::routNo4Name(const QString &routName) const
{
    if (routName.isEmpty())
        return 0;
    for (int r = 1; r < int(routines.size()); ++r)
        if (routines[std::size_t(r)].name == routName)
            return r;
    return 0;
}

int ScanProgram::sourceRoutine(int rout) const
{
    if (rout > 0 && rout < int(routines.size()) && routines[std::size_t(rout)].copyOf > 0)
        return routines[std::size_t(rout)].copyOf;
    return rout;
}

} // namespace varnholt
