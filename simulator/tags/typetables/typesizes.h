#pragma once
// Byte sizes of data types and Add-On Instructions, and the lookups of the
// sizes stored in the tables. Queries read the tables and change nothing:
// rounding a BOOL array up to whole words counts in the size only. The
// calculators that store sizes write the ByteSize field of header rows and
// nothing else.
//
// One rule set per packer (packing.h) and one rule for what cannot be sized:
// a member whose size is unknown (a type no table knows, among them a type
// text that carries a subscript of its own, a stored size that
// does not count, a dimension that is not a whole number, a total beyond
// 32 bits, a type that contains itself through other types or instructions)
// makes the whole size "??". PID counts 184 bytes and PID_ENHANCED 400.

#include "simulator/state/projecttables.h"
#include "simulator/tags/typetables/packing.h"

#include <QString>
#include <QStringList>

namespace varnholt {

// The table of data types a calculation sizes.
enum class TypeSource { Project, Import };

// The stored size of a data type (the import table's when the name is in
// both) or of an Add-On Instruction (the last row of the name wins, the
// import table over the project's); empty when the name is empty or
// unknown. A name is looked up without its subscript ("Pos[3]" as "Pos").
[[nodiscard]] QString UDTBytesByName(const TypeTables &tables, const QString &name);
[[nodiscard]] QString AOIBytesByName(const TypeTables &tables, const QString &name);
// The same lookups under the names the definition window uses.
[[nodiscard]] inline QString LookUpUDTBytes(const TypeTables &tables, const QString &name) { return UDTBytesByName(tables, name); }
[[nodiscard]] inline QString LookUpAOIBytes(const TypeTables &tables, const QString &name) { return AOIBytesByName(tables, name); }

// The word-counter size of one data type of the project or import table,
// nested data types sized by the same rules: empty for an empty or unknown
// name and for a type without members, "??" when it cannot be sized.
[[nodiscard]] QString CalcThisUDT(const TypeTables &tables, const QString &name);
[[nodiscard]] QString CalcThisImportUDT(const TypeTables &tables, const QString &name);

// Why CalcThisUDT or CalcThisImportUDT (source) gives "??" for a data type:
// "<name> cannot be sized: " and the first member that cannot be sized and
// why (a nested type's own reason included). Empty when the type sizes,
// has no members or is no type of the table.
[[nodiscard]] QString WhyUDTUnsized(const TypeTables &tables, TypeSource source, const QString &name);

// Stores the word-counter size of every data type of the table in its
// ByteSize. Types are sized through their member types, so the result does
// not depend on the order in which the types stand.
void StoreUDTSizes(TypeTables &tables, TypeSource source);
inline void CalcUDTImportDataBytes(TypeTables &tables) { StoreUDTSizes(tables, TypeSource::Import); }

// The sizes a project's data types get once it is read: the byte-slot
// sizes, then the word-counter sizes that stay (the instruction sizes taken
// in between come with the instruction image writer).
void StoreSizesAfterOpen(TypeTables &tables);

// Stores the byte-slot size of every data type of the project table, nested
// data types first; a type that cannot be sized gets "??" and the others go
// on.
void CalcUDTDataBytes(TypeTables &tables);

// The word-counter size of the members the data type editor shows, one
// Data Type text per member ("DINT", "BOOL[10]", "Motor[3]"), up to the
// first empty text; nested types take their stored sizes. "??" when a
// member cannot be sized.
[[nodiscard]] QString CalcGridUDTBytes(const TypeTables &tables, const QStringList &dataTypes);

// The two halves of an Add-On Instruction's size by the word-counter rules:
// its parameters (InOut ones take no room; empty when the instruction has
// no counted parameter) and its local tags (entry rows only; "0" for an
// instruction without local tags, empty when the table holds none at all).
// Nested types take their stored sizes.
[[nodiscard]] QString CalcAOIParBytes(const TypeTables &tables, const QString &name);
[[nodiscard]] QString CalcAOILTBytes(const TypeTables &tables, const QString &name);
[[nodiscard]] QString CalcAOIParImportBytes(const TypeTables &tables, const QString &name);
[[nodiscard]] QString CalcAOILTImportBytes(const TypeTables &tables, const QString &name);

} // namespace varnholt
