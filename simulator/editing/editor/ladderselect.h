#pragma once
// Selection in the ladder picture: which rung, element and box line lie
// under a point, the selection at a point with its marks on the picture,
// and the operand rectangle of a selected box line.
//
//   LadderPicture pic{sim.LadderView, routine, values, sim.Types, surface};
//   LadderSelector sel(rungSel, instrSel, sim.Selection, pic);
//   SelectOutcome out = sel.SelectAtPoint(x, y);   // out.rungText for the status bar
//
// The marks are drawn as remembered in LadderViewState::Marks: every
// selection first erases what is remembered, then draws and remembers the
// new marks, so picture and memory agree; a redraw of the ladder forgets them.

#include "simulator/ladder/renderer/sources.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/projecttables.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <optional>

namespace platform {
class Surface;
}

namespace varnholt::editor {

// The pens of the marks: XOR marks show blue on the white ladder.
inline const QColor HiLiteColor{255, 255, 0};
inline const QColor SelColor{0, 85, 0};
inline const QColor BlankColor{255, 255, 255};

struct LadderPicture {
    LadderViewState &view;
    const ladder::RoutineSource &routine;
    const ladder::RenderValues &values;
    const TypeTables &types;
    platform::Surface *surface = nullptr; // the picture; null: nothing drawn
};

// Draws one mark's outlines (an XOR mark toggles; a frame in colour).
void drawMark(platform::Surface &surface, const DrawnMark &mark, const QColor &frameColour = SelColor);
// Erases every remembered mark, newest first, and forgets them all.
void eraseMarks(platform::Surface *surface, LadderMarks &marks);

// The first operand of an element text, subscripts and parentheses whole.
QString firstOperand(const QString &element);

// The status line's "Rung r of n" (n the last rung, rungCount - 1); empty
// while no routine is shown (no rung at all), which has no rung to name.
QString rungStatusText(int rung, int rungCount);

struct SelectOutcome {
    std::optional<QString> rungText; // "Rung r of n" for the "RungNo" panel
    bool branchLevelEnabled = false; // the palette's "Branch Level" button
};

class LadderSelector {
public:
    LadderSelector(int &rungSel, int &instrSel, LadderLineSelection &selection, LadderPicture picture);

    // Rung, element and box line at (X, Y); draws the operand rectangle of
    // a selected box line.
    void HitTest(double X, double Y);
    // The whole selection at a point: hit test, erase the old marks, draw
    // the new ones.
    SelectOutcome SelectAtPoint(double X, double Y);
    // The second half of a selection: erase the old marks, search the
    // tables and draw the marks of what is at (X, Y).
    SelectOutcome searchAndMark(double X, double Y);
    // The selected box line's slot, text and y, from ParamSel when it is
    // lowest or above and names a line of the box; otherwise all reset, so
    // a drag never carries an older box's line. True when a line was taken.
    bool takeLine(int lowest);

    // The operand rectangle of the selected element's line (contacts and
    // branch elements: selected by their name through SelectAtPoint).
    void ShowParamSel(int rung, int elem);
    void SelectParamSel();
    void ClearParam();
    void ParamBlue(bool reset);

    // The number area's bottom of a rung: 12 below its lowest hit rectangle.
    int rungBottom(int rung) const;
    bool inRungNumberArea(int rung, double X, double Y) const;

    const LadderPicture &picture() const { return m_pic; }
    int &RungSel() { return m_rungSel; }
    int &InstrSel() { return m_instrSel; }
    LadderLineSelection &line() { return m_sel; }

    int BoxLeft = 0;
    int BoxRight = 0;

private:
    void boxEdges(int rung, int elem, bool aoiShort);
    void mark(MarkKind kind, const ElemPosn &c, int rungTop = 0, int bottom = 0);
    void elementMarks(int u, int e, double X, double Y);

    int &m_rungSel;
    int &m_instrSel;
    LadderLineSelection &m_sel;
    LadderPicture m_pic;
};

// The selection from outside the ladder's own clicks: nothing while the
// scan runs or while a tag view is shown over the ladder.
struct UpperGate {
    bool ladderVisible = true;
    bool ScanningIsOn = false;
    bool tagViewShown = false;
};
std::optional<SelectOutcome> DoMouseUpper(LadderSelector &selector, const UpperGate &gate, double X, double Y);

} // namespace varnholt::editor
