#pragma once
// The routine index tables: program and routine names by number, routine and
// rung counts, and the look-ups between names and numbers.

#include <QString>

namespace varnholt {

class Simulator;

// Rebuilds ProgNames, RoutNames, RoutCounts, RungCounts, ProgCount and
// MostRungs from ProgData, then reselects ProgNo/RoutNo (and the organizer's
// CurrentProg/CurrentRout) by the organizer's LatestProg and LatestRout.
// MaxRoutNo grows to the largest routine count found; it never shrinks here.
void NumberRouts(Simulator &sim);

// Number of the routine named exactly routName in program progNum; 0 for
// program 0, an empty name or no such routine.
int RoutNo4Name(const Simulator &sim, int progNum, const QString &routName);

// Name of program progNum; empty outside the table.
QString ProgName4No(const Simulator &sim, int progNum);
// Name of routine routNum of program progNum; empty above MaxRoutNo or
// outside the table.
QString RoutName4No(const Simulator &sim, int progNum, int routNum);
// Name of the organizer's current program (program 1 when none is current);
// empty when the current program is beyond the table.
QString LookUpPN4(Simulator &sim);

} // namespace varnholt
