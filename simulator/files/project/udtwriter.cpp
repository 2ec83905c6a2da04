#include "simulator/files/project/udtwriter.h"

#include <algorithm>

namespace varnholt {

using platform::xml::Node;

namespace {

const QString kHostPrefix = QStringLiteral("ZZZZZZZZZZ");

bool isBoolType(const QString &type) { return type == u"BIT" || type == u"BOOL"; }

// A dimension text that is empty or not above 0 makes a BOOL a single bit;
// a text that is no number counts as none, so the member keeps a host bit
// and its text is written as stored.
bool isSingleBool(const UDTRow &member)
{
    if (!isBoolType(member[udtfield::DataType]))
        return false;
    bool ok = false;
    const long long n = member[udtfield::Dimensions].trimmed().toLongLong(&ok);
    return !ok || n <= 0;
}

// A member's type without its subscript.
QString baseTypeName(const QString &type)
{
    const qsizetype bracket = type.indexOf(u'[');
    return bracket < 0 ? type : type.left(bracket);
}

// The member as the file holds it: an array member names its type alone and
// gives its element count as its Dimension. A row that carries the count in
// its type text ("Mid[4]" with no dimension) is written in that form, or the
// file's own import, which sizes a member by its Dimension, could not size
// the type. Any other type text is written as stored.
UDTRow inFileForm(const UDTRow &member)
{
    const QString type = member[udtfield::DataType].trimmed();
    const QString dims = member[udtfield::Dimensions].trimmed();
    const qsizetype open = type.indexOf(u'[');
    if (open <= 0 || !type.endsWith(u']') || !(dims.isEmpty() || dims == u"0"))
        return member;
    bool ok = false;
    const QString count = type.mid(open + 1, type.size() - open - 2).trimmed();
    const long long n = count.toLongLong(&ok);
    if (!ok || n < 1 || count.startsWith(u'+'))
        return member;
    UDTRow written = member;
    written[udtfield::DataType] = type.left(open).trimmed();
    written[udtfield::Dimensions] = QString::number(n);
    return written;
}

// One past the last member row of the type whose header is row.
std::size_t membersEnd(const UDTTable &table, std::size_t row)
{
    std::size_t end = row + 1;
    while (end < table.size() && table[end][udtfield::Name].isEmpty() && !UDTTable::isEmptyRow(table[end]))
        ++end;
    return end;
}

void writeMembers(XmlBuilder &out, Node members, const UDTTable &table, std::size_t row)
{
    const QString namePart = table[row][udtfield::Name].left(10);
    int position = 0;
    int bit = 0;
    QString host;
    for (std::size_t i = row + 1; i < membersEnd(table, row); ++i) {
        const UDTRow m = inFileForm(table[i]);
        if (m[udtfield::DataType].isEmpty())
            continue;
        const bool single = isSingleBool(m);
        if (single) {
            if (++bit > 8)
                bit = 1;
            if (bit == 1) {
                host = kHostPrefix + namePart + QString::number(position);
                out.element(members, u"Member"_qs,
                            {{u"Name"_qs, host},
                             {u"DataType"_qs, u"SINT"_qs},
                             {u"Dimension"_qs, u"0"_qs},
                             {u"Radix"_qs, u"Decimal"_qs},
                             {u"Hidden"_qs, u"true"_qs}});
                out.crlf(members);
                ++position;
            }
        } else if (!isBoolType(m[udtfield::DataType])) {
            // Any other member ends the host's run; a BOOL array neither ends
            // it nor takes one of its bits.
            bit = 0;
        }
        ++position;
        Node member = out.element(members, u"Member"_qs,
                                  {{u"Name"_qs, m[udtfield::MemberName]},
                                   {u"DataType"_qs,
                                    single ? u"BIT"_qs : isBoolType(m[udtfield::DataType]) ? u"BOOL"_qs : m[udtfield::DataType]},
                                   {u"Dimension"_qs, m[udtfield::Dimensions].isEmpty() ? u"0"_qs : m[udtfield::Dimensions]},
                                   {u"Radix"_qs, m[udtfield::Radix].isEmpty() ? u"NullType"_qs : m[udtfield::Radix]},
                                   {u"Hidden"_qs, m[udtfield::Hidden]}});
        if (single) {
            out.attribute(member, u"Target"_qs, host);
            out.attribute(member, u"BitNumber"_qs, QString::number(bit - 1));
        }
        if (!m[udtfield::MemberDescription].isEmpty()) {
            out.crlf(member);
            out.cdataBlock(out.element(member, u"Description"_qs), m[udtfield::MemberDescription]);
            out.crlf(member);
        }
        out.crlf(members);
    }
}

} // namespace

std::vector<TypeDependency> UDTDependencies(const TypeTables &tables, std::size_t row)
{
    // One entry per member and per table row its type matches, nothing
    // merged: two members of one type give two equal entries. The
    // instructions come first, then the data types, each in member order.
    const UDTTable &table = tables.UDTData;
    std::vector<TypeDependency> found;
    const std::size_t end = membersEnd(table, row);
    for (std::size_t i = row + 1; i < end; ++i) {
        const QString name = baseTypeName(table[i][udtfield::DataType]);
        if (name.isEmpty())
            continue;
        for (std::size_t d = 1; d < tables.AOIDefns.size(); ++d)
            if (tables.AOIDefns[d][defnfield::Name] == name)
                found.push_back({QStringLiteral("AddOnInstructionDefinition"), name});
    }
    for (std::size_t i = row + 1; i < end; ++i) {
        const QString name = baseTypeName(table[i][udtfield::DataType]);
        if (name.isEmpty())
            continue;
        for (std::size_t t = 1; t < table.size(); ++t)
            if (table[t][udtfield::Name] == name)
                found.push_back({QStringLiteral("DataType"), name});
    }
    return found;
}

void UDTToXML(XmlBuilder &out, Node parent, const TypeTables &tables, std::size_t row, const QString &useValue,
              bool skipDependencies)
{
    const UDTRow &header = tables.UDTData[row];
    Node type = out.element(parent, u"DataType"_qs);
    if (!useValue.isEmpty())
        out.attribute(type, u"Use"_qs, useValue);
    out.attribute(type, u"Name"_qs, header[udtfield::Name]);
    out.attribute(type, u"Family"_qs, header[udtfield::Family]);
    out.attribute(type, u"Class"_qs, header[udtfield::Class]);
    out.crlf(type);
    if (!header[udtfield::Description].isEmpty()) {
        out.cdataBlock(out.element(type, u"Description"_qs), header[udtfield::Description]);
        out.crlf(type);
    }
    Node members = out.element(type, u"Members"_qs);
    out.crlf(members);
    writeMembers(out, members, tables.UDTData, row);
    out.crlf(parent);
    if (!skipDependencies) {
        const std::vector<TypeDependency> dependencies = UDTDependencies(tables, row);
        if (!dependencies.empty()) {
            out.crlf(type);
            Node list = out.element(type, u"Dependencies"_qs);
            out.crlf(list);
            for (const TypeDependency &d : dependencies) {
                out.element(list, u"Dependency"_qs, {{u"Type"_qs, d.type}, {u"Name"_qs, d.name}});
                out.crlf(list);
            }
        }
    }
    out.crlf(type);
}

void ExportUDTs(XmlBuilder &out, Node controller, const TypeTables &tables)
{
    Node section = out.element(controller, u"DataTypes"_qs);
    const UDTTable &table = tables.UDTData;
    // Without a data type the section is one empty element, as it was read.
    if (std::none_of(table.begin() + std::min<std::size_t>(1, table.size()), table.end(),
                     [](const UDTRow &row) { return !row[udtfield::Name].isEmpty(); }))
        return;
    out.crlf(section);
    for (std::size_t row = 1; row < table.size(); ++row)
        if (!table[row][udtfield::Name].isEmpty())
            UDTToXML(out, section, tables, row, QString(), true);
}

} // namespace varnholt
