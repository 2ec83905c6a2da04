#pragma once
// Data type sheets: a page describing one data type (name, description,
// size) with a table of its members between two rules. Member data types
// print as the student declared them (BOOL, DINT[10]); a size the project
// could not work out prints "Size: unknown".

#include "simulator/files/printing/printframe.h"

namespace varnholt::printing {

// A user-defined data type from the data type table; NotFound for a name
// that is not there (exact spelling).
PrintResult PrintUDTSheet(PrintContext &ctx, const QString &typeName, bool endJob);
// The data type an Add-On Instruction defines: its parameters as members.
PrintResult PrintAOIDTSheet(PrintContext &ctx, const QString &aoiName, bool endJob);
// The predefined STRING type.
PrintResult PrintStringType(PrintContext &ctx, bool endJob);

} // namespace varnholt::printing
