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

void StagingRecords::reserve(std::size_t records)
{
    TagData.reserve(records);
    TagData2.reserve(records);
}

void DelFromTagData(StagingRecords &records, const QString &tagName)
{
    const std::size_t n = records.readable();
    if (n < 2)
        return;
    const std::size_t spare = n - 1;
    std::size_t first = 1;
    while (first < spare && records.TagData[first].Name != tagName)
        ++first;
    if (first >= spare)
        return;
    std::size_t last = first + 1;
    while (last < spare && records.TagData[last].Name.isEmpty())
        ++last;
    const auto from = std::ptrdiff_t(first);
    const auto to = std::ptrdiff_t(last);
    records.TagData.erase(records.TagData.begin() + from, records.TagData.begin() + to);
    records.TagData2.erase(records.TagData2.begin() + from, records.TagData2.begin() + to);
}

} // namespace varnholt
