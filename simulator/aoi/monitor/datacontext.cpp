#include "simulator/aoi/monitor/datacontext.h"

#include "simulator/ladder/model/aoicalls.h"
#include "simulator/state/simulator.h"

namespace varnholt {

DataContext selectedDataContext(const Simulator &sim)
{
    const AOICallRecord *call = selectedContextCall(sim);
    if (!call)
        return DataContext::ofDefinition();
    return DataContext::ofInstance(call->TagName, call->CallNo);
}

} // namespace varnholt
