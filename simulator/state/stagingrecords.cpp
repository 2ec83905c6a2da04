#include "simulator/state/stagingrecords.h"

namespace varnholt {

void StagingRecords::reset()
{
    TagData.assign(1, TagDataRecord{});
    TagData2.assign(1, TagData2Record{});
}

std::size_t StagingRecords::grow()
{
    TagData.emplace_back();
    TagData2.emplace_back();
    return TagData.size() - 1;
}

} // namespace varnholt
