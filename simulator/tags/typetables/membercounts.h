#pragma once
// Member counts of structured types, as the component writers need them to
// know how many member rows belong inside one structure, and as the instance
// records number the parameter blocks of an instruction tag. Names are
// compared exactly: "timer" is not the built-in TIMER.

#include "simulator/state/projecttables.h"

#include <QString>

#include <cstddef>

namespace varnholt {

// TIMER 5, COUNTER 7, CONTROL 10; an instruction of that name counts its
// parameters that are not InOut, even when a data type has the same name;
// a data type its member rows; anything else 0.
[[nodiscard]] std::size_t MemberCount(const TypeTables &tables, const QString &typeName);
// The AOIPars rows of the instruction whose usage is not "InOut".
[[nodiscard]] std::size_t CountNonInOutPars(const TypeTables &tables, const QString &aoi);
// The member rows after the first UDTData header of that name, up to the
// next header or the end of the table.
[[nodiscard]] std::size_t CountUDTMemberRows(const TypeTables &tables, const QString &name);
// The AOIPars rows of the instruction whose Visible field is "true".
[[nodiscard]] std::size_t CountVisiblePars(const TypeTables &tables, const QString &aoi);

} // namespace varnholt
