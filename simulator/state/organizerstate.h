#pragma once
// The organizer's process-wide state beyond the current routine (that is
// LadderState::Organizer): the trend tables and the trend clipboard, the
// scope the next New Tag starts in, the slot of the last module right-click,
// the type of the task last selected and the running count of new data types.

#include "simulator/state/projecttables.h"

#include <QString>

#include <array>
#include <vector>

namespace varnholt {

// One record per trend: name, settings, nine pen slots of 13 fields (the
// first field of a slot is the pen's tag; slots 0 to 7 hold the eight pens,
// slot 8 stays empty) and further settings.
using TrendRow = TextRow<140>;
using TrendTable = TextTable<140>;

namespace trendfield {
inline constexpr std::size_t Name = 0;
inline constexpr std::size_t LastModified = 1, SamplePeriod = 2, NumberOfCaptures = 3, CaptureSizeType = 4,
                             CaptureSize = 5, RoduviVersion = 6, Template = 7, Description = 8;
// The start trigger and the stop trigger: each side's type, then its details.
inline constexpr std::size_t StartTriggerType = 126, StartTargetTag = 127, StartOperation = 128,
                             StartTargetKind = 129, StartTargetValue = 130, PreSampleKind = 131,
                             PreSampleAmount = 132;
inline constexpr std::size_t StopTriggerType = 133, StopTargetTag = 134, StopOperation = 135,
                             StopTargetKind = 136, StopTargetValue = 137, PostSampleKind = 138,
                             PostSampleAmount = 139;
// Field k of a trigger side is its TriggerType field + k.
namespace trigger {
inline constexpr std::size_t TargetTag = 1, Operation = 2, TargetKind = 3, TargetValue = 4, SampleKind = 5,
                             SampleAmount = 6;
}
inline constexpr std::size_t FirstPen = 9;
inline constexpr std::size_t PenWidth = 13;
inline constexpr int Pens = 8;
// Field of pen slot `slot`'s tag.
constexpr std::size_t penTag(int slot)
{
    return FirstPen + std::size_t(slot) * PenWidth;
}
// Field k of pen slot s is penTag(s) + k.
namespace pen {
inline constexpr std::size_t Name = 0, Color = 1, Visible = 2, Width = 3, Type = 4, Style = 5, Marker = 6, Min = 7,
                             Max = 8, Description = 9, EngUnits = 10, Lower = 11, Upper = 12;
}
} // namespace trendfield

// One (trend, pen tag) row of the trend list; column 0 is not used.
using TrendPenRow = std::array<QString, 3>;

struct OrganizerState {
    // Record 0 and row 0 hold no trend.
    TrendTable TrendData{1};
    std::vector<TrendPenRow> ListofTrends{1};
    // Filled by a trend's Cut and Copy; an empty name means nothing was copied.
    TrendRow TrendClip;

    // The scope a New Tag from the tags menu creates its tag in, and the text
    // its scope box shows; set by the right-click on a tag folder.
    QString TagPTV;
    QString TagScopeText;
    // Slot number (0 to 8) of the module node right-clicked last; -1 before.
    int IOIndex = -1;
    // The task node selected last, and its type: "CONTINUOUS", "PERIODIC" or "EVENT".
    QString CurrentTask;
    QString ClickedTaskType;
    // New data types begun since start-up.
    int UDTCount = 0;
    // A rebuild of the tree after a structural change leaves the I/O panel
    // and the running world alone; the fill clears it.
    bool Skip4FileNew = false;
    // A routine is being opened: another Open is dropped.
    bool OpeningRoutine = false;
};

} // namespace varnholt
