#pragma once
// Building the element grid from the stored rung texts, and renewing one rung
// of it after an edit.

#include <QString>

namespace varnholt {

class Simulator;

// Rebuilds LADS, ProgCount, MostRungs and MostElements from every rung text
// of ProgData and renumbers the routine tables (NumberRouts). Gives a rung
// record with no rung number "0". Each routine ends in its end rung ("END,"
// and the rung number) after its rung records; a routine without rung
// records has none. A rung whose text cannot be split is kept as text (see
// LadderRung::keptText); a rung with too many branches says so once.
void LoadLADS(Simulator &sim);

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
