#pragma once
// The routine records of the Add-On Instructions after a project read (the
// copy back after an edit is the ladder model's, ladder/aoirecords.h).

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// Places every routine of AOIRouts into the host program (the organizer's
// current program, the first after a read) as one block of routine records
// "AOI_" + its AOIRouts name, before the first routine whose name sorts
// after the first instruction routine's (letter case ignored). The records
// an earlier run left in the host are removed first; routines of the
// student's own are never touched. Every rung row of a routine is carried
// with its text, type, number and comment. Renumbers the routine tables.
// False (nothing changed) when AOIRouts holds no routine or there is no host
// program.
[[nodiscard]] bool AddAOIRouts(Simulator &sim);

} // namespace varnholt::aoi
