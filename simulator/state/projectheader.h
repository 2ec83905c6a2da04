#pragma once
// The header of the project file last read and the PID blocks its rungs
// need.
//
// ProjectHeader keeps the root and Controller attributes of the last project
// file read (the writer takes the creation date and the description from it,
// the Controller Properties window and the listings show them). The reader
// empties it before each file, so one file's header never stands in for
// another's. Owner also follows the data type and Add-On Instruction files
// read for import: the tag export names the owner of the file read last.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace varnholt {

struct ProjectHeaderRecord {
    // Attributes of the root element.
    QString SchemaRevision;
    QString SoftwareRevision;
    QString TargetName;
    QString TargetType;
    QString ContainsContext;
    QString Owner;
    QString ExportDate;
    QString ExportOptions;
    // Attributes of the Controller element.
    QString Use; // "Target" in a project, "Context" in a component export
    QString Name;
    QString ProcessorType;
    QString MajorRev;
    QString MinorRev;
    QString TimeSlice;
    QString ShareUnusedTimeSlice;
    QString ProjectCreationDate; // "Thu Dec 17 22:13:14 2026"
    QString LastModifiedDate;
    QString SFCExecutionControl;
    QString SFCRestartPosition;
    QString SFCLastScan;
    QString CommPath;
    QString ProjectSN;
    QString MatchProjectToController;
    QString InhibitAutomaticFirmwareUpdate;
    // Text of the Controller's Description element.
    QString Description;
};

// The 26 words of one PID instruction's control block.
using PIDControlBlock = std::array<std::int16_t, 26>;
// One block per PID instruction of the rungs, numbered from 0 (block 0 is
// there even without any PID instruction).
using PIDBlockTable = std::vector<PIDControlBlock>;

} // namespace varnholt
