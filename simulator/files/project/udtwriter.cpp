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
    if (!isBoolType(member[5]))
        return false;
    bool ok = false;
    const long long n = member[6].trimmed().toLongLong(&ok);
    return !ok || n <= 0;
}

// A member's type without its subscript.
QString baseTypeName(const QString &type)
{
    const qsizetype bracket = type.indexOf(u'[');
    return bracket < 0 ? type : type.left(bracket);
}

// One past the last member row of the type whose header is row.
std::size_t membersEnd(const UDTTable &table, std::size_t row)
{
    std::size_t end = row + 1;
    while (end < table.size() && table[end][0].isEmpty() && !UDTTable::isEmptyRow(table[end]))
        ++end;
    return end;
}

void writeMembers(XmlBuilder &out, Node members, const UDTTable &table, std::size_t row)
{
    const QString namePart = table[row][0].left(10);
    int position = 0;
    int bit = 0;
    QString host;
    for (std::size_t i = row + 1; i < membersEnd(table, row); ++i) {
        const UDTRow &m = table[i];
        if (m[5].isEmpty())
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
        } else if (!isBoolType(m[5])) {
            // Any other member ends the host's run; a BOOL array neither ends
            // it nor takes one of its bits.
            bit = 0;
        }
        ++position;
        Node member = out.element(members, u"Member"_qs,
                                  {{u"Name"_qs, m[4]},
                                   {u"DataType"_qs, single ? u"BIT"_qs : isBoolType(m[5]) ? u"BOOL"_qs : m[5]},
                                   {u"Dimension"_qs, m[6].isEmpty() ? u"0"_qs : m[6]},
                                   {u"Radix"_qs, m[7].isEmpty() ? u"NullType"_qs : m[7]},
                                   {u"Hidden"_qs, m[9]}});
        if (single) {
            out.attribute(member, u"Target"_qs, host);
            out.attribute(member, u"BitNumber"_qs, QString::number(bit - 1));
        }
        if (!m[8].isEmpty()) {
            out.crlf(member);
            out.cdataBlock(out.element(member, u"Description"_qs), m[8]);
            out.crlf(member);
        }
        out.crlf(members);
    }
}

} // namespace

std::vector<TypeDependency> UDTDependencies(const TypeTables &tables, std::size_t row)
{
    const UDTTable &table = tables.UDTData;
    std::vector<TypeDependency> found;
    auto add = [&](const QString &type, const QString &name) {
        const TypeDependency d{type, name};
        if (std::find(found.begin(), found.end(), d) == found.end())
            found.push_back(d);
    };
    const std::size_t end = membersEnd(table, row);
    for (std::size_t i = row + 1; i < end; ++i)
        if (const QString name = baseTypeName(table[i][5]); IsAOI(tables, name))
            add(QStringLiteral("AddOnInstructionDefinition"), name);
    for (std::size_t i = row + 1; i < end; ++i)
        if (const QString name = baseTypeName(table[i][5]); IsUDTName(tables, name))
            add(QStringLiteral("DataType"), name);
    return found;
}

void UDTToXML(XmlBuilder &out, Node parent, const TypeTables &tables, std::size_t row, const QString &useValue,
              bool skipDependencies)
{
    const UDTRow &header = tables.UDTData[row];
    Node type = out.element(parent, u"DataType"_qs);
    if (!useValue.isEmpty())
        out.attribute(type, u"Use"_qs, useValue);
    out.attribute(type, u"Name"_qs, header[0]);
    out.attribute(type, u"Family"_qs, header[1]);
    out.attribute(type, u"Class"_qs, header[2]);
    out.crlf(type);
    if (!header[3].isEmpty()) {
        out.cdataBlock(out.element(type, u"Description"_qs), header[3]);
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
                     [](const UDTRow &row) { return !row[0].isEmpty(); }))
        return;
    out.crlf(section);
    for (std::size_t row = 1; row < table.size(); ++row)
        if (!table[row][0].isEmpty())
            UDTToXML(out, section, tables, row, QString(), true);
}

} // namespace varnholt
