#pragma once
// The dates the project's tables keep (an instruction's created and edited
// stamps), as the student reads them.

#include <QString>

namespace varnholt {

// A stored date as the student reads it: the tables' form in UTC
// ("2026-12-18T08:05:09.266Z") shown in the same pattern in local time;
// any other text as it is.
[[nodiscard]] QString AOIDateShown(const QString &stored);

} // namespace varnholt
