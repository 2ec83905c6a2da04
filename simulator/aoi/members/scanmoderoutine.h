#pragma once
// A new Prescan, Postscan or EnableInFalse routine of an instruction, without
// the window: one empty ladder rung added in name order to the organizer's
// current program (ProgData) and to the instruction's routines (AOIRouts),
// and the mode marked executed in AOIDefns.

#include <QString>
#include <QStringList>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

struct ScanModeRequest {
    QString aoi;         // the instruction's name (AOIDefns field 0)
    QString mode;        // "Prescan", "Postscan" or "EnableInFalse"
    QString description; // any line ends; stored with LF
};

struct [[nodiscard]] ScanModeResult {
    bool created = false;
    QString routine; // its ProgData name, "AOI_<aoi>_<mode>"
    QString message; // why nothing was added, for the student
};

// The entries of the dialog's type list; every routine made is a ladder.
[[nodiscard]] QStringList scanModeRoutineTypes();

// Adds the routine, or refuses and changes nothing: an unknown mode or
// instruction, no current program in ProgData, a routine of that name
// already there.
ScanModeResult AddScanModeRoutine(Simulator &sim, const ScanModeRequest &request);

} // namespace varnholt::aoi
