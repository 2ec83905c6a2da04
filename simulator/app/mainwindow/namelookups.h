#pragma once
// Small lookups the main window offers many windows: a tag rename carried
// into the alias table (ReplaceAlias). Where the data-context selector
// stands (ShowDC) is the Monitor Tags tab's wiring's (aoimonitorwiring.h).
// Whether a name is a user-defined data type is IsUDTName
// (simulator/state/projecttables.h).

#include <QString>

namespace varnholt {

class SymbolTable;

// Carries the rename of a tag into the alias table: every alias name and
// base tag that is the old name, or a member, bit or element path of it
// ("Tank.PRE", "Tank[2]", "Tank.3"), takes the new name as its root. Both
// names are full tag names, trimmed, compared with letter case; the new
// name is the one the tag view accepted and is never refused here.
void ReplaceAlias(SymbolTable &symbols, const QString &OldTagIn, const QString &NewTagIn);

} // namespace varnholt
