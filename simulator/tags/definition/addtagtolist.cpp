#include "simulator/tags/definition/addtagtolist.h"

#include "platform/text/numbertext.h"

#include <array>
#include <cstdint>
#include <optional>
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

// Counts and positions of the list are 16-bit: no list grows beyond this.
constexpr std::size_t kMostRecords = 32767;

} // namespace

AddedTag AddTagToList(StagingRecords &list, const TypeTables &types, const QString &NameToSet,
                      const QString &ValueToSet, const QString &TypeToSet, const QString &RadixToSet,
                      const QString &DescriptionToSet)
{
    AddedTag added;
    const QString name = NameToSet.trimmed();
    const QString type = TypeToSet.trimmed();

    // Every "," of a bracketed type becomes a blank; the dimensions are the
    // text between the first "[" and the last "]" as it stands.
    QString dims;
    QString base = type;
    const qsizetype open = type.indexOf(u'[');
    const qsizetype close = type.lastIndexOf(u']');
    if (open >= 0 && close >= 0) {
        if (close < open) {
            added.status = Status::failure(
                QStringLiteral("The data type '%1' of tag '%2' closes its \"]\" before it opens its \"[\".").arg(type, name));
            return added;
        }
        QString blanked = type;
        blanked.replace(u',', u' ');
        dims = blanked.mid(open + 1, close - open - 1);
        base = blanked.left(open).trimmed();
    }

    // A single number is one dimension, rounded half to even: its elements
    // are counted from it (0 counts as one, below 0 as none). Two or three
    // numbers write no elements, and the members once.
    int elements = -1; // no element records, the members once
    if (!dims.isEmpty() && platform::text::IsNumeric(dims)) {
        const std::optional<std::int16_t> n = platform::text::CInt(dims);
        if (!n) {
            added.status = Status::failure(
                QStringLiteral("Tag '%1' cannot have %2 elements: at most 32767.").arg(name, dims.trimmed()));
            return added;
        }
        if (*n > 0)
            dims = QString::number(*n);
        elements = *n == 0 ? 1 : *n;
        if (*n < 0)
            elements = 0;
    }
    QString description = DescriptionToSet;
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    std::vector<Record> block;
    Record header;
    header.second.DataFormat = QStringLiteral("Decorated");
    header.second.MemberName = name;
    header.second.MemberDims = dims;
    header.second.MemberType = base;
    header.second.MemberRadix = RadixToSet;
    header.second.Value = ValueToSet;
    header.second.MemberDescription = description;
    block.push_back(std::move(header));
    if (elements < 0) {
        memberRecords(block, types, base);
    } else {
        for (int i = 0; i < elements; ++i) {
            Record element;
            element.second.Index = u'[' + QString::number(i) + u']';
            if (isAtomic(base))
                element.second.Value = QStringLiteral("0");
            block.push_back(std::move(element));
            memberRecords(block, types, base);
            if (block.size() > kMostRecords)
                break;
        }
    }

    if (list.size() == 0)
        list.reset();
    if (list.upperBound() == 0)
        list.grow();
    if (list.upperBound() + block.size() > kMostRecords) {
        added.status = Status::failure(QStringLiteral("Tag '%1' does not fit the staging list: it holds at most "
                                                      "32767 records.")
                                           .arg(name));
        return added;
    }
    // Found by the name of a tag's first half: the block goes after that
    // tag's records, else onto the spare (which stays after it).
    const std::size_t ub = list.upperBound();
    std::size_t at = ub;
    for (std::size_t i = 1; i <= ub; ++i) {
        if (list.TagData[i].Name != name)
            continue;
        std::size_t j = i;
        while (j < ub && (list.TagData[j].Name == name || list.TagData[j].Name.isEmpty()))
            ++j;
        at = j;
        break;
    }
    std::vector<TagDataRecord> first(block.size());
    std::vector<TagData2Record> second;
    second.reserve(block.size());
    for (Record &r : block)
        second.push_back(std::move(r.second));
    list.TagData.insert(list.TagData.begin() + std::ptrdiff_t(at), first.begin(), first.end());
    list.TagData2.insert(list.TagData2.begin() + std::ptrdiff_t(at), second.begin(), second.end());
    added.header = at;
    added.records = block.size();
    return added;
}

} // namespace varnholt
