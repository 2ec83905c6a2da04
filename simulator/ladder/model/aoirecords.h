#pragma once
// The routines of the Add-On Instructions in the program table. AOIRouts
// holds them (the project writer saves them from there); the ladder editor,
// the scan and the searches work on ProgData only. So after a project read
// every instruction routine stands in one host program as a routine record
// named "AOI_" + its AOIRouts name ("AOI_Valve_Logic"; AddAOIRouts in
// aoi/aoirecords.h places them); every edit of such a record is saved back
// into AOIRouts by SaveRouts (aoiroutsave.h).
//
// AOIRouts rows (9 texts): a header per routine (0 instruction, 1 routine
// name "<instruction>_<routine>", 2 type, 6 rung count, 8 description)
// followed by its rung rows (3 text, 4 type, 5 number, 7 comment).
// The records' rungs in ProgData carry the same text, type, number and
// comment (fields 1, 12, 13, 9).

#include "simulator/state/projecttables.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace varnholt {

class Simulator;

// What the ladder edits ask of the instance records (aoi/aoiprops.h), which
// build on the ladder model; installed in Simulator::Routines.Records.
class InstanceRecords {
public:
    virtual ~InstanceRecords() = default;
    // An instruction call was placed on a rung: the records of every
    // instance are brought up to date.
    virtual void AddAOIProps() = 0;
};

// True for a routine name that is the record of a routine of AOIRouts:
// "AOI_" followed by a routine name of an AOIRouts header row. A routine of
// the student's own whose name merely contains "AOI_" is no record.
[[nodiscard]] bool isAOIRoutineRecord(const Simulator &sim, const QString &routineName);

// Saves the instruction of the record named routineName in program
// programName (program letter case ignored, the routine exact) back into
// AOIRouts through SaveRouts: rung counts, texts, types, numbers and
// comments. False (nothing changed) for a name that is no record, or a
// record that program does not hold.
[[nodiscard]] bool UpdateAOIRoutsFromProgAttrs(Simulator &sim, const QString &programName, const QString &routineName);

// Places a routine record of every routine of the instruction aoi in
// AOIRouts that ProgData lacks one of, with its rungs, at the end of the
// organizer's current program, as a new instruction's routines are placed:
// after a paste, so that the pasted routines open and run. Reloads the
// grid. False (nothing changed) when nothing was missing or there is no
// program to hold them.
[[nodiscard]] bool AddAOIRoutineRecords(Simulator &sim, const QString &aoi);

// Takes out of rows [from, to) of the program table every routine record
// (a row with no program name) whose routine name isRecord holds, with its
// rung rows; the rows after it close up, and the table's final empty row
// stays. True when one was taken out.
[[nodiscard]] bool RemoveRoutineRecords(ProgTable &prog, std::size_t from, std::size_t to,
                                        const std::function<bool(const QString &)> &isRecord);

// Takes the routine records of the instruction aoi out of ProgData and the
// element grid: run while its AOIRouts rows are still there, when the
// instruction is deleted. A record on view gives way to the controller's
// tags, as a deleted routine does; the routine on view otherwise stays on
// view. An undo snapshot that holds a record is dropped, since undoing
// would bring back a routine of an instruction that no longer exists.
// False (nothing changed) when no record of aoi stands in ProgData.
[[nodiscard]] bool RemoveAOIRouts(Simulator &sim, const QString &aoi);

} // namespace varnholt
