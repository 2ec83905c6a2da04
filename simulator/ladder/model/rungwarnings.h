#pragma once
// The two limits a rung can exceed, and their warnings. Each rung that
// exceeds a limit is reported once, however far past the limit it goes.

namespace varnholt {

// The rung compiler numbers elements and branches with three digits.
inline constexpr int kMostElementsPerRung = 999;

enum class RungWarning {
    TooDeepOfBranching,   // more than kMostBranchesPerRung branches
    TooManyInstructions,  // an element index above kMostElementsPerRung
};

// Shows the warning of one rung through the dialog provider: "Too deep of
// branching!" or "Too many instructions per rung!", exclamation icon, OK.
void warnRung(RungWarning warning);

} // namespace varnholt
