#pragma once
// Building the element grid from the stored rung texts, and renewing one rung
// of it after an edit.

#include <QString>

#include <vector>

namespace varnholt {

class Simulator;

// Rebuilds LADS, ProgCount, MostRungs and MostElements from every rung text
// of ProgData and renumbers the routine tables (NumberRouts). Gives a rung
// record with no rung number "0". Each routine ends in its end rung ("END,"
// and the rung number) after its rung records; a routine without rung
// records has none. A rung whose text cannot be split is kept as text (see
// LadderRung::keptText); a rung with too many branches says so once.
void LoadLADS(Simulator &sim);

// Whether the grid holds the programs, routines and rungs of ProgData (the
// end rung of each routine included), as LoadLADS leaves it.
[[nodiscard]] bool GridFollowsProgData(const Simulator &sim);

// The grid after whole routine records (with their rungs) were taken out of
// ProgData or put into it and the other rows left as they were: for program
// p (from 1) and its routine r (from 1) in ProgData, oldRoutine[p][r] is
// the routine's number in the grid before, 0 for a routine new to ProgData.
// Routines that stayed keep their grid rows; only the new ones are split.
// Everything ends as LoadLADS leaves it; a map that does not fit the grid
// and ProgData loads the grid whole.
void ReloadLADS(Simulator &sim, const std::vector<std::vector<int>> &oldRoutine);

// Joins the elements of one rung into rung text (RebuiltRungText), normalised,
// and splits it again into the rung's cells with the branch depths renewed;
// the comment (element 0), ProgData and the routine tables stay as they are.
// MostElements grows when the rung now holds more elements. Never called on
// an end rung.
void RebuildRung(Simulator &sim, int prog, int rout, int rung);

// The text a caller stores for the last rebuilt rung: ";" for an empty rung,
// else RebuiltRungText.
QString storedRungText(const Simulator &sim);

// Index in ProgData of the record of rung (prog, rout, rung), counted as the
// grid counts them; -1 when there is none.
int rungRecordRow(const Simulator &sim, int prog, int rout, int rung);

} // namespace varnholt
