#pragma once
// The DataTypes element of a project or component file read into the data
// type tables. Element and attribute names are compared in upper case, so
// files written by hand in another letter case read alike. A file keeps the
// BOOL members of a type as "BIT" members of hidden SINT hosts (names of ten
// "Z" and more); the readers drop the hosts and keep the bits.

#include "platform/xml/xmldocument.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

namespace varnholt {

// What a read found wrong, one line per problem in the student's terms.
struct [[nodiscard]] UDTReadReport {
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};

// The largest element count of a data type member.
inline constexpr int kMaxMemberDimension = 32767;

// Reads the project's DataTypes into UDTData (emptied first): the types in
// name order, each header followed by its members in file order, bit
// members kept as "BIT". A dimension that is not a whole number from 0 to
// 32,767 is kept as read (the type's size is then "??") and reported.
UDTReadReport DoUDTs(const platform::xml::Node &dataTypes, TypeTables &tables);

// Reads a component file's DataTypes into UDTImpData (emptied first), in file
// order, bit members given "BOOL", and stores the sizes of the imported
// data types and instructions. importedName, when empty, becomes the name of
// the first type. A name that breaks the name rules or a bad dimension
// refuses the import: the report names the first, UDTImpData is left empty.
UDTReadReport DoUDTImport(const platform::xml::Node &dataTypes, TypeTables &tables, QString &importedName);

// The sizes of the imported instructions: each definition of AOIImpDefns
// gets the sum of its local tag and parameter halves, "??" when either
// cannot be given.
void StoreImportedInstructionSizes(TypeTables &tables);

} // namespace varnholt
