/*
 * Turns a DataTypes element into flat rows: a header row carrying the type's name, then member
 * rows whose name field stays empty, which is how the checks tell the two apart. Both readers
 * start from readRows and check that list while it is still in file order, since a member finds
 * its type by walking up to the nearest header. The project reader fills its table and then
 * reports problems; the import reader checks first, fills nothing when a problem turns up, and
 * otherwise goes on to store sizes.
 */
#include "simulator/tags/typetables/udtreader.h"

#include "simulator/tags/names/namerules.h"
#include "simulator/tags/typetables/tableops.h"
#include "simulator/tags/typetables/typesizes.h"

namespace varnholt {

namespace {

using platform::xml::Node;

QString upper(const Node &node) { return node.name().toUpper(); }

// Applies to member rows alone: a type that is itself named with ten Z has its name field set and
// stays. Ten Z followed by other characters still count as a host.
bool isHiddenHost(const UDTRow &row)
{
    return row[udtfield::Name].isEmpty() && row[udtfield::MemberName].size() >= 10
           && row[udtfield::MemberName].startsWith(QStringLiteral("ZZZZZZZZZZ"));
}

// An empty text passes, as does "0"; "32768", "-1" and "2,3" fail, the last because toInt takes
// the whole text or nothing.
bool goodDimension(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return text.isEmpty() || (ok && n >= 0 && n <= kMaxMemberDimension);
}

// Leaves the name field empty, which marks the row as a member for ownerOf and both checks.
// Attributes missing in the file stay empty and unlisted ones are dropped.
UDTRow memberRow(const Node &member)
{
    UDTRow row;
    for (const auto &[name, value] : member.attributes()) {
        const QString key = name.toUpper();
        if (key == u"NAME")
            row[udtfield::MemberName] = value;
        else if (key == u"DATATYPE")
            row[udtfield::DataType] = value;
        else if (key == u"DIMENSION")
            row[udtfield::Dimensions] = value;
        else if (key == u"RADIX")
            row[udtfield::Radix] = value;
        else if (key == u"HIDDEN")
            row[udtfield::Hidden] = value;
        else if (key == u"TARGET")
            row[udtfield::Target] = value;
        else if (key == u"BITNUMBER")
            row[udtfield::BitNumber] = value;
    }
    // A description comes only as the member's first child; one without a
    // text is an empty description.
    const Node first = member.firstChild();
    if (first && first.kind() == platform::xml::NodeKind::Element && upper(first) == u"DESCRIPTION")
        row[udtfield::MemberDescription] = first.text();
    return row;
}

// The rows of one DataType element: its header, then its members.
std::vector<UDTRow> typeRows(const Node &type)
{
    std::vector<UDTRow> rows(1);
    UDTRow &header = rows.front();
    for (const auto &[name, value] : type.attributes()) {
        const QString key = name.toUpper();
        if (key == u"USE")
            header[udtfield::Use] = value;
        else if (key == u"NAME")
            header[udtfield::Name] = value;
        else if (key == u"FAMILY")
            header[udtfield::Family] = value;
        else if (key == u"CLASS")
            header[udtfield::Class] = value;
    }
    for (const Node &child : type.elements()) {
        const QString key = upper(child);
        if (key == u"DESCRIPTION") {
            // Goes through rows.front() rather than header: push_back of a member may move the
            // vector's storage, and a description that follows the members would then be written
            // through a dangling reference.
            rows.front()[udtfield::Description] = child.text();
        } else if (key == u"MEMBERS") {
            for (const Node &member : child.elements())
                if (upper(member) == u"MEMBER")
                    rows.push_back(memberRow(member));
        }
    }
    return rows;
}

// Every type of the element in file order, the hidden hosts left out.
std::vector<UDTRow> readRows(const Node &dataTypes)
{
    std::vector<UDTRow> rows;
    for (const Node &type : dataTypes.elements()) {
        if (upper(type) != u"DATATYPE")
            continue;
        for (const UDTRow &row : typeRows(type))
            if (!isHiddenHost(row))
                rows.push_back(row);
    }
    return rows;
}

// The current type's name for a member row (the header above it).
QString ownerOf(const std::vector<UDTRow> &rows, std::size_t i)
{
    // With rows for type A, its members x and y, then type B, index 2 walks back to 0 and gives A.
    // The walk stops at row 0, so the list must be in file order with a header on top.
    while (i > 0 && rows[i][udtfield::Name].isEmpty())
        --i;
    return rows[i][udtfield::Name];
}

QStringList dimensionProblems(const std::vector<UDTRow> &rows)
{
    QStringList problems;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i][udtfield::Name].isEmpty() && !goodDimension(rows[i][udtfield::Dimensions]))
            problems.append(QStringLiteral("The member %1 of the data type %2 has the dimension \"%3\"; a dimension "
                                           "is a whole number from 0 to %4.")
                                .arg(rows[i][udtfield::MemberName], ownerOf(rows, i), rows[i][udtfield::Dimensions])
                                .arg(kMaxMemberDimension));
    return problems;
}

// The first type or member name that breaks the name rules; a type's name
// of any length, as the open takes it.
QStringList nameProblems(const std::vector<UDTRow> &rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row 0 counts as a header even when its name is empty, because readRows begins with a
        // type's header row; a nameless first type is thus checked as a type name.
        const bool header = !rows[i][udtfield::Name].isEmpty() || i == 0;
        const QString name = header ? rows[i][udtfield::Name] : rows[i][udtfield::MemberName];
        if (const std::optional<NameRule> broken =
                firstBrokenFormRule(name, header ? kMaxDataTypeNameLength : kMaxNameLength)) {
            const QString what = header ? QStringLiteral("data type name \"%1\"").arg(name)
                                        : QStringLiteral("member name \"%1\" of the data type %2").arg(name, ownerOf(rows, i));
            return {QStringLiteral("The %1 cannot be used: %2").arg(what, nameRuleText(*broken, QStringLiteral("Data type")))};
        }
    }
    return {};
}

} // namespace

UDTReadReport DoUDTs(const Node &dataTypes, TypeTables &tables)
{
    tables.UDTData.clear();
    const std::vector<UDTRow> rows = readRows(dataTypes);
    tables.UDTData.appendRows(rows);
    // Sorts the table only; rows keeps file order, which dimensionProblems needs to name the right
    // type.
    sortItems(tables.UDTData);
    return {dimensionProblems(rows)};
}

void StoreImportedInstructionSizes(TypeTables &tables)
{
    AOIDefnTable &defns = tables.AOIImpDefns;
    for (std::size_t i = 1; i < defns.dataEnd(); ++i) {
        const QString &name = defns[i][defnfield::Name];
        if (name.isEmpty())
            continue;
        bool okLT = false;
        bool okPar = false;
        const qint64 lt = CalcAOILTImportBytes(tables, name).toLongLong(&okLT);
        const qint64 par = CalcAOIParImportBytes(tables, name).toLongLong(&okPar);
        defns[i][defnfield::ByteSize] = okLT && okPar ? QString::number(lt + par) : QStringLiteral("??");
    }
}

UDTReadReport DoUDTImport(const Node &dataTypes, TypeTables &tables, QString &importedName)
{
    tables.UDTImpData.clear();
    std::vector<UDTRow> rows = readRows(dataTypes);
    UDTReadReport report{nameProblems(rows)};
    report.problems += dimensionProblems(rows);
    // Returns before UDTImpData is filled and before importedName is touched, so a refused import
    // leaves the caller's name as it was.
    if (!report.ok())
        return report;
    // Has to run before appendRows, so that the table and the size passes below see the bits as
    // BOOL.
    for (UDTRow &row : rows)
        if (row[udtfield::DataType] == u"BIT")
            row[udtfield::DataType] = QStringLiteral("BOOL");
    tables.UDTImpData.appendRows(rows);
    if (importedName.isEmpty() && !rows.empty())
        importedName = rows.front()[udtfield::Name];
    // Instructions and data types may nest each other: each pass sees the
    // sizes the other stored.
    for (int pass = 0; pass < 2; ++pass) {
        StoreImportedInstructionSizes(tables);
        StoreUDTSizes(tables, TypeSource::Import);
    }
    return report;
}

} // namespace varnholt
