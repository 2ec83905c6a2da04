#pragma once
// The scan-mode routines of an instruction (Prescan, Postscan and
// EnableInFalse) without the window: their names, their removal from the
// program and the definition, and the state of a Scan Modes row after it.

#include "simulator/aoi/defsession.h"

#include <QString>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// "AOI_" + aoi + "_" + mode: the routine's name in ProgData; without the
// prefix it is its name in AOIRouts.
[[nodiscard]] QString scanModeRoutine(const QString &aoi, const QString &mode);

// "Delete the Prescan routine?" and its twins.
[[nodiscard]] QString deleteQuestion(const QString &mode);

struct ScanModeRemoval {
    bool removed = false;  // rows left ProgData or AOIRouts
    bool wasOpen = false;  // the organizer's current routine was the one removed
    QString mainRoutine;   // the program's main routine, which the view opens then
};

// Removes the routine mode of the instruction aoi: its routine records in
// every program (the exact name), its rows in AOIRouts, and its Execute
// flag in AOIDefns, so no removed routine stays executed. The element grid
// and the routine tables are rebuilt; when the removed routine was the
// organizer's current one, the program's main routine becomes current.
[[nodiscard]] ScanModeRemoval DeleteScanModeRout(Simulator &sim, const QString &aoi, const QString &mode);

// The Scan Modes row of a mode whose routine was removed: "New...", the
// box clear and disabled, Go To disabled, no picture.
void setRoutineAbsent(ScanModeState &state);

} // namespace varnholt::aoi
