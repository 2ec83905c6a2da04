#pragma once
// Field numbers of the task, data type and Add-On Instruction tables
// (projecttables.h), as the project reader fills them and every writer and
// window reads them, and those of the instance records (Simulator::AOIProps,
// Simulator::AOIInstanceTags). ProgData's fields are in progfields.h.
//
// A table's rows are of more than one kind where noted: which fields are set
// tells a header (or own) row from the rows that follow it.

#include <cstddef>

namespace varnholt {

// TaskData: a task row (field Name set), then one row per program it
// schedules (only field ScheduledProgram set).
namespace taskfield {
// task row
inline constexpr std::size_t Name = 0;
inline constexpr std::size_t Type = 1; // "CONTINUOUS", "PERIODIC" or "EVENT"
inline constexpr std::size_t Class = 2;
inline constexpr std::size_t Rate = 3;
inline constexpr std::size_t Priority = 4;
inline constexpr std::size_t Watchdog = 5;
inline constexpr std::size_t EventTrigger = 6;
inline constexpr std::size_t EventTag = 7;
inline constexpr std::size_t EnableTimeout = 8;
inline constexpr std::size_t DisableUpdateOutputs = 9;
inline constexpr std::size_t InhibitTask = 10;
inline constexpr std::size_t Description = 11;
// scheduled program row
inline constexpr std::size_t ScheduledProgram = 13; // the program's name
} // namespace taskfield

// UDTData (and UDTImpData, UDTClip): a type's header row (field Name set),
// then one row per member (field Name empty, MemberName set).
namespace udtfield {
// header row
inline constexpr std::size_t Name = 0;
inline constexpr std::size_t Family = 1;
inline constexpr std::size_t Class = 2;
inline constexpr std::size_t Description = 3;
inline constexpr std::size_t ByteSize = 12; // the type's size in bytes, as text
inline constexpr std::size_t Use = 13;
// member row
inline constexpr std::size_t MemberName = 4;
inline constexpr std::size_t DataType = 5;
inline constexpr std::size_t Dimensions = 6; // empty or "0": a single value
inline constexpr std::size_t Radix = 7;
inline constexpr std::size_t MemberDescription = 8;
// Hidden, Target and BitNumber as the file has them (the writer places
// BOOL members in hidden hosts of its own)
inline constexpr std::size_t Hidden = 9;
inline constexpr std::size_t Target = 10;
inline constexpr std::size_t BitNumber = 11;
} // namespace udtfield

// AOIDefns (and AOIImpDefns, AOIDefnClip): one row per Add-On Instruction.
namespace defnfield {
inline constexpr std::size_t Name = 0;
inline constexpr std::size_t Use = 1;
inline constexpr std::size_t Revision = 2;
inline constexpr std::size_t RevisionExtension = 3;
inline constexpr std::size_t Vendor = 4;
inline constexpr std::size_t ExecutePrescan = 5; // "true" or "false"
inline constexpr std::size_t ExecutePostscan = 6; // "true" or "false"
inline constexpr std::size_t ExecuteEnableInFalse = 7; // "true" or "false"
inline constexpr std::size_t CreatedDate = 8;
inline constexpr std::size_t CreatedBy = 9;
inline constexpr std::size_t EditedDate = 10;
inline constexpr std::size_t EditedBy = 11;
inline constexpr std::size_t SoftwareRevision = 12;
inline constexpr std::size_t Description = 13;
inline constexpr std::size_t RevisionNote = 14;
inline constexpr std::size_t HelpText = 15; // the additional help text
inline constexpr std::size_t ByteSize = 16; // the instance's size in bytes, as text; "??" when unknown
} // namespace defnfield

// AOIPars (and AOIImpPars, AOIParsClip): one row per parameter of an
// instruction. AOIProps shares the layout (propfield).
namespace parfield {
inline constexpr std::size_t Owner = 0; // the instruction's name
inline constexpr std::size_t Name = 1;
inline constexpr std::size_t DataType = 2;
inline constexpr std::size_t Description = 3;
inline constexpr std::size_t Dimensions = 4;
inline constexpr std::size_t Radix = 5;
inline constexpr std::size_t Required = 6; // "true" or "false"
inline constexpr std::size_t Usage = 7; // "Input", "Output" or "InOut"
inline constexpr std::size_t CallingAOI = 8; // the instruction whose logic passes an InOut operand
inline constexpr std::size_t Visible = 9; // "true" or "false"
inline constexpr std::size_t DataFormat = 10;
inline constexpr std::size_t Length = 11;
inline constexpr std::size_t Value = 12; // the default value
inline constexpr std::size_t ForceValue = 13;
inline constexpr std::size_t Mark = 14; // the row's mark in the definition and monitor grids
inline constexpr std::size_t Key = 15; // the name the row was copied or stored under
inline constexpr std::size_t ExternalAccess = 16; // as the file has it ("Read Only"); empty: none written
inline constexpr std::size_t Index = 17; // element index of a staged element row
inline constexpr std::size_t AliasFor = 19;
inline constexpr std::size_t BaseTag = 20;
inline constexpr std::size_t Depth = 21; // depth marker: "", "UDTMember" ... "UDTMember7"
} // namespace parfield

// AOITags (and AOIImpTags, AOITagsClip): a local tag's own row (field Owner
// set), then the rows of its default's elements and members (Owner empty).
namespace aoitagfield {
inline constexpr std::size_t Owner = 0; // the instruction's name, on a local tag's own row only
inline constexpr std::size_t Name = 3; // the tag's name; a member row's member name
inline constexpr std::size_t DataType = 4;
inline constexpr std::size_t Dimensions = 5;
inline constexpr std::size_t Radix = 6;
inline constexpr std::size_t Description = 7;
inline constexpr std::size_t DataFormat = 8;
inline constexpr std::size_t Length = 9;
inline constexpr std::size_t Value = 10; // the default value
inline constexpr std::size_t ForceValue = 11;
inline constexpr std::size_t Index = 12; // element index ("[0]") of an element row
inline constexpr std::size_t Mark = 13; // the row's mark in the definition grid
inline constexpr std::size_t ExternalAccess = 14; // as the file has it ("Read Only"); empty: none written
} // namespace aoitagfield

// AOIRouts (and AOIImpRouts, AOIRoutsClip): a routine row (field Name set),
// then the rows of its rungs.
namespace routfield {
// routine row
inline constexpr std::size_t Owner = 0; // the instruction's name
inline constexpr std::size_t Name = 1; // instruction name, "_", routine name ("Ramp_Logic")
inline constexpr std::size_t Type = 2; // the routine's language; only "RLL" is loaded
inline constexpr std::size_t RungCount = 6;
inline constexpr std::size_t Description = 8;
// rung row
inline constexpr std::size_t RungText = 3;
inline constexpr std::size_t RungType = 4;
inline constexpr std::size_t RungNumber = 5;
inline constexpr std::size_t RungComment = 7;
} // namespace routfield

// AOIProps: one row per parameter of each instance of an instruction, the
// layout of AOIPars and the instance after it.
namespace propfield {
inline constexpr std::size_t Aoi = 0, Member = 1, DataType = 2, Description = 3, Dimensions = 4, Radix = 5,
                             Required = 6, Usage = 7, CallingAOI = 8, Visible = 9, DataFormat = 10, Length = 11,
                             Value = 12, ForceValue = 13, Mark = 14, Instance = 16, Index = 17, Current = 18, AliasFor = 19,
                             BaseTag = 20, Depth = 21;
}

// AOIInstanceTags: the local-tag rows of each instance of an instruction.
namespace instfield {
inline constexpr std::size_t Aoi = 0, Instance = 1, Block = 2, Path = 3, DataType = 4, Dimensions = 5, Radix = 6,
                             Description = 7, Value = 10, ForceValue = 11, Index = 12, Mark = 13,
                             Copied14 = 14;
}

} // namespace varnholt
