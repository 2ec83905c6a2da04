#pragma once
// Drag and drop inside the ladder, without windows: which press may start a
// drag and what it carries, the drop spots built from the position tables
// of the last drawing, the spot under the pointer, the marks drawn on the
// ladder picture, and the drop itself as one edit of the ladder model (one
// undo step, the clipboard left as the student left it).
//
//   LadderDragTimer arms on a left press, starts the drag 500 ms later;
//   dragKindFor decides what the press drags; takeDragSnapshot copies it;
//   InstrDropSpots / RungDropSpots / LabelDropSpots build the tables;
//   trackSpot / trackRungSpot choose under the pointer; dropLadderDrag ends.

#include "simulator/state/views/ladderviewstate.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Surface;
}

namespace varnholt {
class Simulator;
}

namespace varnholt::editor {

// One place a drag may land. Instruction spots: insert after element Elem
// of rung Rung (0 = at the rung's start). Operand spots: the line Slot of
// element Elem. Rung spots: in front of rung Rung (X and Elem 0).
struct DropSpot {
    int X = 0;
    int Y = 0;
    int Rung = 0;
    int Elem = 0;
    QString Slot;
    bool operator==(const DropSpot &) const = default;
};

// The kinds a drag carries.
inline const QString kDragRung = QStringLiteral("DragRung");
inline const QString kNewRung = QStringLiteral("NewRung");
inline const QString kDragInstr = QStringLiteral("Instr");
inline const QString kNewInstr = QStringLiteral("NewInstr");
inline const QString kDragLabel = QStringLiteral("Label");

// What the selection at the press point says, read by dragKindFor.
struct DragPress {
    int RungSel = -1;
    int InstrSel = -1;
    int RungCount = 0; // rungs of the open routine, END rung included
    QString mnemonic;  // of the selected element
    bool HiComment = false;
    bool HiUpper = false;
    bool HiLower = false;
    bool BoxClicked = false;
    int HitWidth = 0; // of the selected element
    int HitLeft = 0;
    int DownX = 0;
    QString ParamSelSlot;
};

// The kind a held press drags; std::nullopt when it starts no drag (a
// comment, the END rung or its END element, a branch mark, nothing
// selected). An empty kind still drags but shows no spots and drops nowhere.
std::optional<QString> dragKindFor(const DragPress &press);

// The dragged thing, copied when the drag starts.
struct LadderDrag {
    QString DragKind;
    QString DragName;    // the operand text an operand drag carries
    QString DragSlot;    // slot key of the pressed box line
    QString DragText;    // text of the pressed box line
    QString DragCmd;     // mnemonic; a palette drag: the palette key
    QString elementText; // the element as the model holds it
    int rung = -1;       // where it was taken from
    int elem = -1;
    bool HiRungNo = false; // a rung is the selection (the rung drag's own boundary is shown apart)
};

// The snapshot of element (rung, elem) of the open routine with the line
// selection of the press.
LadderDrag takeDragSnapshot(const Simulator &sim, const QString &kind, int rung, int elem);

// Element text of the open routine, (rung, 0) its comment.
using CellText = std::function<QString(int rung, int elem)>;
// The box-line slot keys of an element (entry 0 unused), as the split gives them.
using SlotKeys = std::function<std::vector<QString>(int rung, int elem)>;

// Spot tables. Instruction and operand tables start with an unused entry 0;
// the rung table holds spots 0..n-1 and an empty trailing entry n.
std::vector<DropSpot> InstrDropSpots(const LadderViewState &view, const CellText &cell);
std::vector<DropSpot> RungDropSpots(const LadderViewState &view, const CellText &cell, int rungSel);
std::vector<DropSpot> LabelDropSpots(const LadderViewState &view, const CellText &cell, const SlotKeys &slotKeys);

// The zone of an instruction or operand spot: |x - X| < 35, Y - 25 < y < Y + 45.
bool inSpotZone(const DropSpot &spot, int x, int y);

// The chosen spot and its index in its table (rung spots: index + 1); 0 none.
struct SpotChoice {
    DropSpot CurSpot;
    int CurSpotNo = 0;
    bool chosen() const { return CurSpot.X != 0 || CurSpot.Y != 0; }
};

// The choice under (x, y) among instruction (labels false) or operand
// (labels true) spots; marks drawn on surface when given.
void trackSpot(SpotChoice &choice, const std::vector<DropSpot> &table, int x, int y, bool labels,
               platform::Surface *surface);
// The same over the rung spots; rungSel and HiRungNo pick the second mark
// for the boundary just above the dragged rung.
void trackRungSpot(SpotChoice &choice, const std::vector<DropSpot> &table, int x, int y, int rungSel, bool hiRungNo,
                   platform::Surface *surface);
// A rung drag whose pointer left the visible ladder on the left, top or
// right drops nowhere: the choice and its mark go.
void rungDragLeft(SpotChoice &choice, int x, int y, int visibleLeft, int visibleTop, int visibleRight,
                  platform::Surface *surface);

// The drop marks, drawn on the ladder picture at ladder pixels.
void RungRect(platform::Surface &s, int Y);
void RungEllipse(platform::Surface &s, int Y);
void SELECTEDRungEllipse(platform::Surface &s, int Y);
void RedSquare(platform::Surface &s, int X, int Y);
void GreenSquare(platform::Surface &s, int X, int Y);
void LabelSquare(platform::Surface &s, int X, int Y);
void LabelEllipse(platform::Surface &s, int X, int Y);

// Told when a drag is let go over the ladder away from every drop mark.
inline const QString kDropOnAMark =
    QStringLiteral("Nothing was placed: let go over one of the marks the ladder shows while you drag.");

// Told when "Branch Level" is let go beside an instruction: a level joins a
// branch only.
inline const QString kLevelNeedsBranch =
    QStringLiteral("No branch level added: a level goes into a branch; drop it beside a branch's start, level or end.");

// How a drop ended.
enum class [[nodiscard]] DropOutcome {
    NoSpot,       // nothing chosen: the ladder is only redrawn
    Done,         // the edit went through
    Refused,      // the edit or the spot was refused; nothing changed
    BadValue,     // a value that reads as no number: told
    ValueRefused, // the tag store would not take the value: told
    NoLevel,      // "Branch Level" beside no branch mark: an edit that changed no rung, to be told
};

// Drops drag on spot (ctrl: copy instead of move). Every change is one edit
// of the model and one undo step; the clipboard stays as it was.
DropOutcome dropLadderDrag(Simulator &sim, const LadderDrag &drag, const SpotChoice &choice, bool ctrl);

// True when some program uses text as a routine name, written exactly so.
bool IsRoutineName(const Simulator &sim, const QString &text);

// The press that arms a drag and the 500 ms after which a still-held press
// becomes one, on the tick clock. A release or a double click disarms.
class LadderDragTimer {
public:
    static constexpr std::uint32_t kHoldMs = 500;
    void arm(std::uint32_t now) { m_armedAt = now, m_armed = true; }
    void disarm() { m_armed = false; }
    bool armed() const { return m_armed; }
    // True once (and disarms) when the press has been held kHoldMs by now.
    bool due(std::uint32_t now)
    {
        if (!m_armed || now - m_armedAt < kHoldMs)
            return false;
        m_armed = false;
        return true;
    }

private:
    std::uint32_t m_armedAt = 0;
    bool m_armed = false;
};

} // namespace varnholt::editor
