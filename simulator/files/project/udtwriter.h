#pragma once
// The data types of the open project as DataType elements: the DataTypes
// section of a project file, and single types of a component file with the
// types and instructions they depend on.
//
// A single BOOL member is written as a "BIT" member naming one bit of a
// hidden SINT host that the writer makes up (at most eight bits a host, the
// host written right before the member that opens its run); the readers drop
// the hosts again, so the tables never hold them. The writers only read the
// tables.

#include "platform/xml/xmldocument.h"
#include "simulator/files/project/xmlwrite.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <vector>

namespace varnholt {

// One Dependency element: Type "AddOnInstructionDefinition" or "DataType".
struct TypeDependency {
    QString type;
    QString name;
    friend bool operator==(const TypeDependency &, const TypeDependency &) = default;
};

// What the data type whose header row is row uses, one entry per member
// (two members of one type name it twice): the instructions first, then
// the data types, each group in member order.
[[nodiscard]] std::vector<TypeDependency> UDTDependencies(const TypeTables &tables, std::size_t row);

// The data type whose header row of UDTData is row as one DataType element
// appended to parent, followed by a line break. useValue, when not empty,
// becomes its Use attribute; the Dependencies element is written unless
// skipDependencies.
void UDTToXML(XmlBuilder &out, platform::xml::Node parent, const TypeTables &tables, std::size_t row,
              const QString &useValue, bool skipDependencies);

// The DataTypes section with every data type in table order, appended to
// controller (the caller adds the line break after it).
void ExportUDTs(XmlBuilder &out, platform::xml::Node controller, const TypeTables &tables);

} // namespace varnholt
