#include "simulator/state/stagingrecords.h"

#include <algorithm>

namespace varnholt {

RunHandle::RunHandle(const RunHandle &other) : m_run(other.m_run ? std::make_unique<ElementRun>(*other.m_run) : nullptr) {}

RunHandle &RunHandle::operator=(const RunHandle &other)
{
    if (this != &other)
        m_run = other.m_run ? std::make_unique<ElementRun>(*other.m_run) : nullptr;
    return *this;
}

RunHandle::~RunHandle() = default;

RunHandle &RunHandle::operator=(ElementRun run)
{
    m_run = std::make_unique<ElementRun>(std::move(run));
    return *this;
}

QString ElementRun::index(std::uint32_t n) const
{
    std::vector<std::int64_t> at(sizes.size(), 0);
    std::int64_t left = n;
    for (std::size_t d = sizes.size(); d > 0; --d) {
        at[d - 1] = sizes[d - 1] > 0 ? left % sizes[d - 1] : 0;
        left = sizes[d - 1] > 0 ? left / sizes[d - 1] : 0;
    }
    QString text = QStringLiteral("[");
    for (std::size_t d = 0; d < at.size(); ++d) {
        if (d)
            text += u',';
        text += QString::number(at[d]);
    }
    text += u']';
    return text;
}

bool StagingRecords::hasRuns() const
{
    return std::any_of(TagData.begin(), TagData.end(), [](const TagDataRecord &t) { return bool(t.Run); });
}

void StagingRecords::expand()
{
    if (!hasRuns())
        return;
    std::size_t records = 0;
    for (const TagDataRecord &t : TagData)
        records += 1 + (t.Run ? t.Run.get()->records() : 0);
    StagingRecords out;
    out.TagData.clear();
    out.TagData2.clear();
    out.reserve(records);
    // A run moves with its record and is read where it now is; each is
    // taken off its record once all its records are made.
    visit([&](TagDataRecord &t, TagData2Record &u) {
        out.TagData.push_back(std::move(t));
        out.TagData2.push_back(std::move(u));
        return true;
    });
    for (TagDataRecord &t : out.TagData)
        t.Run.reset();
    TagData = std::move(out.TagData);
    TagData2 = std::move(out.TagData2);
}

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
