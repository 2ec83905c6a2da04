#pragma once
// The ladder editor's own state: the typed clipboard of the edit commands,
// the single-level undo snapshot, and the one-shot flags a rung insertion
// reads (simulator/ladder/model/ladderedits.h works on these).

#include "simulator/state/ladderstate.h"
#include "simulator/state/projectheader.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

// What the clipboard holds. Paste decides by the kind alone, never by the
// text, so an Add-On Instruction named "Rung..." pastes as an instruction.
enum class ClipKind { Empty, Element, Branch, BranchLevel, Rung };

struct LadderClip {
    ClipKind kind = ClipKind::Empty;
    // Element texts as the grid holds them: one for an element, the marks and
    // instructions of a branch or of branch levels in rung order.
    QStringList elements;
    // A rung clip: its text and comment as they were when it was copied.
    QString rungText;
    QString rungComment;
    int rungNo = -1; // informative only

    bool operator==(const LadderClip &) const = default;
};

// Everything an edit command may change, copied whole: an undo exchanges it
// with the live state.
struct LadderSnapshot {
    LadderGrid LADS;
    ProgTable ProgData;
    int MostRungs = 0;
    int MostElements = 0;
    int MaxRoutNo = 0;
    PIDBlockTable PIDControlBlocks;
    TextTable<23> AOIProps;
};

struct LadderEditState {
    LadderClip Clip;
    std::optional<LadderSnapshot> UndoSnapshot; // empty until a project is open
    // The snapshot an edit replaced, kept only for its storage: the next
    // edit copies the live state into it instead of allocating anew.
    std::optional<LadderSnapshot> SpareSnapshot;
    // A new rung goes before the selected rung (a rung dropped on the top of
    // a routine); every rung insertion clears it.
    bool NewRungAbove = false;
    int RungRecNo = -1; // ProgData row written by the last edit
};

} // namespace varnholt
