#include "simulator/tags/definition/addtagtolist.h"

#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/definition/tagrowwriter.h"

#include <array>
#include <utility>
#include <vector>

namespace varnholt {

using platform::db::Status;

namespace {

using Record = std::pair<TagDataRecord, TagData2Record>;

struct FixedMember {
    const char16_t *name;
    bool dint;
};

// The member records of these types, in the order stored project files give them.
constexpr std::array<FixedMember, 5> kTimer{{{u"PRE", true}, {u"ACC", true}, {u"EN", false}, {u"TT", false}, {u"DN", false}}};
constexpr std::array<FixedMember, 7> kCounter{{{u"PRE", true},
                                               {u"ACC", true},
                                               {u"CD", false},
                                               {u"CU", false},
                                               {u"DN", false},
                                               {u"OV", false},
                                               {u"UN", false}}};
constexpr std::array<FixedMember, 10> kControl{{{u"LEN", true},
                                                {u"POS", true},
                                                {u"DN", false},
                                                {u"EM", false},
                                                {u"EN", false},
                                                {u"ER", false},
                                                {u"EU", false},
                                                {u"FD", false},
                                                {u"IN", false},
                                                {u"UL", false}}};

template <std::size_t N>
void fixedMembers(std::vector<Record> &out, const std::array<FixedMember, N> &members)
{
    for (const FixedMember &m : members) {
        Record r;
        r.second.MemberName = QString::fromUtf16(m.name);
        r.second.MemberType = m.dint ? QStringLiteral("DINT") : QStringLiteral("BOOL");
        r.second.Value = QStringLiteral("0");
        r.second.MemberRadix = QStringLiteral("Decimal");
        out.push_back(std::move(r));
    }
}

void memberRecords(std::vector<Record> &out, const TypeTables &types, const QString &base)
{
    if (base == u"TIMER")
        return fixedMembers(out, kTimer);
    if (base == u"COUNTER")
        return fixedMembers(out, kCounter);
    if (base == u"CONTROL")
        return fixedMembers(out, kControl);
    for (std::size_t d = 1; d < types.AOIDefns.size(); ++d) {
        if (types.AOIDefns[d][defnfield::Name] != base)
            continue;
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
            const AOIParRow &p = types.AOIPars[i];
            if (p[parfield::Owner] != base || p[parfield::Usage] == u"InOut")
                continue;
            Record r;
            r.second.MemberName = p[parfield::Name];
            r.second.MemberType = p[parfield::DataType];
            r.second.MemberRadix = p[parfield::Radix];
            r.second.MemberDescription = p[parfield::Description];
            r.second.Value = p[parfield::Value];
            out.push_back(std::move(r));
        }
    }
    std::size_t header = 1;
    while (header < types.UDTData.size() && types.UDTData[header][udtfield::Name] != base)
        ++header;
    for (std::size_t i = header + 1; i < types.UDTData.size() && !types.UDTData[i][udtfield::MemberName].isEmpty(); ++i) {
        const UDTRow &m = types.UDTData[i];
        Record r;
        r.second.MemberName = m[udtfield::MemberName];
        r.second.MemberType = m[udtfield::DataType] == u"BIT" ? QStringLiteral("BOOL") : m[udtfield::DataType];
        r.second.MemberRadix = m[udtfield::Radix];
        r.second.MemberDescription = m[udtfield::MemberDescription];
        out.push_back(std::move(r));
    }
}

bool isAtomic(QStringView base)
{
    return base == u"SINT" || base == u"BOOL" || base == u"INT" || base == u"DINT" || base == u"REAL";
}

} // namespace

AddedTag AddTagToList(StagingRecords &list, const TypeTables &types, const QString &scope, const QString &NameToSet,
                      const QString &ValueToSet, const QString &TypeToSet, const QString &RadixToSet,
                      const QString &DescriptionToSet)
{
    AddedTag added;
    const QString name = NameToSet.trimmed();
    const TagTypeCheck check = checkTagType(name, TypeToSet.trimmed());
    if (!check.status) {
        added.status = check.status;
        return added;
    }
    QStringList dimTexts;
    for (int d : check.dims)
        dimTexts << QString::number(d);
    const QString dims = dimTexts.join(u' ');
    QString description = DescriptionToSet;
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    std::vector<Record> block;
    Record header;
    header.first.Name = name;
    header.first.DataType = check.base;
    header.first.Dimensions = dims;
    header.first.Radix = RadixToSet;
    header.first.Description = description;
    header.second.DataFormat = QStringLiteral("Decorated");
    header.second.MemberName = name;
    header.second.MemberDims = dims;
    header.second.MemberType = check.base;
    header.second.MemberRadix = RadixToSet;
    header.second.Value = ValueToSet;
    header.second.MemberDescription = description;
    header.second.Scope = scope;
    block.push_back(std::move(header));

    if (check.dims.isEmpty()) {
        memberRecords(block, types, check.base);
    } else {
        int sub[3] = {0, 0, 0};
        const int count = int(check.dims.size());
        const int n0 = check.dims[0];
        const int n1 = count > 1 ? check.dims[1] : 1;
        const int n2 = count > 2 ? check.dims[2] : 1;
        for (sub[0] = 0; sub[0] < n0; ++sub[0])
            for (sub[1] = 0; sub[1] < n1; ++sub[1])
                for (sub[2] = 0; sub[2] < n2; ++sub[2]) {
                    Record element;
                    element.second.Index = elementPathOf(QString(), sub, count);
                    if (isAtomic(check.base))
                        element.second.Value = QStringLiteral("0");
                    block.push_back(std::move(element));
                    memberRecords(block, types, check.base);
                }
    }

    if (list.size() == 0)
        list.reset();
    if (list.upperBound() == 0)
        list.grow();
    const std::size_t ub = list.upperBound();
    std::size_t at = ub; // the spare, which stays after the block
    for (std::size_t i = 1; i <= ub; ++i) {
        if (list.TagData[i].Name != name)
            continue;
        std::size_t j = i;
        while (j < ub && (list.TagData[j].Name == name || list.TagData[j].Name.isEmpty()))
            ++j;
        at = j;
        break;
    }
    std::vector<TagDataRecord> first;
    std::vector<TagData2Record> second;
    first.reserve(block.size());
    second.reserve(block.size());
    for (Record &r : block) {
        first.push_back(std::move(r.first));
        second.push_back(std::move(r.second));
    }
    list.TagData.insert(list.TagData.begin() + std::ptrdiff_t(at), first.begin(), first.end());
    list.TagData2.insert(list.TagData2.begin() + std::ptrdiff_t(at), second.begin(), second.end());
    added.header = at;
    added.records = first.size();
    return added;
}

} // namespace varnholt
