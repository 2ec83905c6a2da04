#pragma once
// COP and CPS, FLL and SIZE: runs of array elements addressed with one
// subscript, each element written through the tag write service under its
// own data type. A run of Length writes Length elements and ends at the
// destination array's last element.

#include <QString>

namespace varnholt {

class Simulator;

// False on a run-time failure (a subscript or Length that is no number, an
// index beyond -32768 to 32767); writes made before it stay.
bool ExecCOP(Simulator &sim, const QString &source, const QString &dest, const QString &length);
// What the student is told when COP's Source and Dest hold elements of two
// data types ("the COP from the DINT Dw to the INT IntArr[0] copies ...");
// empty when the types are the same or Source is a number. The copy itself
// goes by value, one source value to each element, never byte by byte.
QString copTypesNotice(const Simulator &sim, const QString &source, const QString &dest);
bool ExecFLL(Simulator &sim, const QString &source, const QString &dest, const QString &length);
// Writes the element count of one dimension of source's array ("0" the
// first of its type text, "1" the second, "2" the third) into size.
void ExecSIZE(Simulator &sim, const QString &source, const QString &dimToVary, const QString &size);

// SWPB: the bytes of source in orderMode ("REVERSE"/"0", "WORD"/"1",
// "HIGH/LOW"/"2"; an INT Dest always swaps its two bytes).
void ExecSWPB(Simulator &sim, const QString &source, const QString &orderMode, const QString &dest);
// BTD: length bits of source from sourceBit into dest from destBit. False on
// a Source Bit, Dest Bit or Length that is no number.
bool ExecBTD(Simulator &sim, const QString &source, const QString &sourceBit, const QString &dest,
             const QString &destBit, const QString &length);

} // namespace varnholt
