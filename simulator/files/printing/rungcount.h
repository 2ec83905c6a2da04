#pragma once
// The rung count of a routine as the program table stores it, for the
// ladder pages' headers.

#include "simulator/state/projecttables.h"

#include <QString>

#include <optional>

namespace varnholt::printing {

// The stored rung count of routine of owner: a program's routine, or an
// Add-On Instruction's routine ("AOI_<owner>_<routine>", the owner exact).
// Nothing when no routine matches or its count is no whole number.
[[nodiscard]] std::optional<int> RungCount4Rout(const ProgTable &prog, const QString &owner, const QString &routine);

} // namespace varnholt::printing
