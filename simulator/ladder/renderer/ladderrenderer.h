#pragma once
// The ladder renderer: measures, lays out and draws the open routine on a
// platform::Surface, and keeps the element position tables that hit
// testing, the drop spots, the keyboard and the branch edits read.
//
// One drawing is three passes: measuring (rung count, LadWidth, picture
// size), layout (the position tables) and the visible drawing, each rung
// from its RungTop. The layout and the drawing run the same measuring of
// every element, so a width summed by the layout is the width drawn.
//
//   LadderRenderer r(sim.LadderView, routine, values, sim.Types);
//   LadderEnv env;                     // window size, modes, data context
//   DrawOutcome out = r.DrawLadder(*surface, env);
//
// Drawing only reads the routine: the grid, the program table and the tag
// values are the same after a drawing as before it.

#include "simulator/ladder/model/branchpartners.h"
#include "simulator/ladder/renderer/sources.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/projecttables.h"

#include "platform/gfx/surface.h"

#include <QColor>
#include <QHash>
#include <QSize>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace varnholt::ladder {

// The colours of the ladder view.
namespace colours {
inline const QColor Ladder{0, 0, 255};
inline const QColor Caption{0, 0, 255};
inline const QColor Text{0, 0, 0};
inline const QColor Param{0, 0, 0};
inline const QColor Comment{0, 0, 0};
inline const QColor Force{255, 0, 0};
inline const QColor ForceOff{128, 128, 255};
inline const QColor Power{0, 255, 0};
inline const QColor Blank{255, 255, 255};
inline const QColor Instance{192, 192, 192};
} // namespace colours

// What the drawing pass reads of the main window and the modes.
struct LadderEnv {
    int WinWidth = 1024;           // window width less its side borders
    QSize holder{800, 600};        // the visible part of the view (picLadHold)
    int scrollBarWidth = 17;       // VScroll1
    int hScrollValue = 0;          // current value of HScroll1
    bool ScanningIsOn = false;
    bool OnlinePending = false;
    int MostRouts = 1;             // below 1 there is nothing to draw
    QString LatestRout;            // "AOI_<name>_<routine>" for an Add-On Instruction routine
    // The data-context selector: shown (enabled and visible), and the text
    // of its selected entry; no selected entry reads as the empty text.
    bool contextShown = false;
    std::optional<QString> contextText;
    // The ladder selection; a ClearSel request sets both to -1.
    int RungSel = -1;
    int InstrSel = -1;
};

// What one drawing pass leaves for the window around the picture.
struct StatusPanelSpec {
    QString key;
    QString text;
    int width = 0; // 0: the default width
    bool inset = true;
    bool enabled = true;
};

struct DrawOutcome {
    bool drawn = false;
    QColor background = colours::Blank;
    bool paletteEnabled = true;
    QSize pictureSize;
    bool vScrollVisible = false;
    int vScrollMax = 0;
    bool hScrollVisible = false;
    int hScrollMax = 0;
    std::vector<StatusPanelSpec> panels;
};

// The five status bar panels the drawing pass rebuilds; the ladder view
// puts them on its status bar.
std::vector<StatusPanelSpec> ladderStatusPanels(int winWidth);

// Whether Operand names a local tag or a parameter of the Add-On Instruction
// aoiName (Prefix: an instance prefix to strip).
bool IsAOIOperand(const TypeTables &types, const QString &aoiName, const QString &prefix, const QString &operand);

// The alias line text of a one-operand element's tag: the first alias
// column that matches the tag, its member or its element; nullopt when no
// alias line is shown.
std::optional<QString> aliasTextOf(const std::vector<std::pair<QString, QString>> &symbols, const QString &tag);

// Whether the energised marks of the element being scanned belong on the
// view: its routine is the one shown, and a contact or coil of an Add-On
// Instruction routine only for the instance the data context shows.
// scanInstance: the instance the scan is in (empty outside Add-On
// Instruction routines).
struct ScanPlace {
    QString cmd;
    int scanRout = 0;
    QString scanInstance;
};
bool ElemStateVisible(const ScanPlace &place, const LadderEnv &view, int routNo, bool contextHasItems);

// Energised marks of element (rung, elem) with mnemonic cmd at its place in
// the position tables of state: green bands beside its glyph, or white to
// take them away.
void paintElemState(platform::Surface &surface, const LadderViewState &state, const TypeTables &types,
                    const QString &cmd, int rung, int elem, bool on);

class LadderRenderer {
public:
    LadderRenderer(LadderViewState &state, const RoutineSource &routine, const RenderValues &values,
                   const TypeTables &types);
    // A renderer that splits the elements it draws into work, not into the
    // state's current instruction (a picture drawn in parts, long after).
    LadderRenderer(LadderViewState &state, CurrentInstruction &work, const RoutineSource &routine,
                   const RenderValues &values, const TypeTables &types);
    // m_values refers to this renderer's own m_remembered, so a copy would read
    // through another renderer's memory: not copyable.
    LadderRenderer(const LadderRenderer &) = delete;
    LadderRenderer &operator=(const LadderRenderer &) = delete;

    // The display split of (rung, elem) into the current instruction.
    void SplitInstr(int rung, int elem);
    // Measures the current instruction on surface (its fonts); sets InstrSpan.
    void SizeInstr(platform::Surface &surface);

    // The measuring pass, then the layout pass. surface measures text and
    // is resized to the picture.
    void MeasureLadder(platform::Surface &surface, const LadderEnv &env);
    // The whole drawing: clear, measure, lay out, draw every rung.
    DrawOutcome DrawLadder(platform::Surface &surface, LadderEnv &env);
    // The same in parts: LayOutLadder does all DrawLadder does but draw
    // the rungs; DrawRungs then draws the rows of the areas of rungs
    // first..last, any stretch in any order, each once, every pixel ending
    // as DrawLadder leaves it.
    DrawOutcome LayOutLadder(platform::Surface &surface, LadderEnv &env);
    void DrawRungs(platform::Surface &surface, int first, int last);
    // The rungs laid out, and the first row of rung r's area: 0 for the
    // first rung, the picture's height past the last.
    int laidOutRungs() const { return std::max(0, int(m_areaTops.size()) - 1); }
    int areaTop(int r) const;

    // The instruction row drawers at the cursor (X, Y); both leave X at the
    // end of the element's slot. PlaceInstr records the element's cells.
    void DrawInstr(platform::Surface &surface);
    void PlaceInstr(platform::Surface &surface);

    // Energised marks of an element while the scan runs: green bands beside
    // its glyph, or white to take them away.
    void ShowElemState(platform::Surface &surface, const QString &cmd, int rung, int elem, bool on) const;

    // The drawing cursor and the element being laid out or drawn.
    int X = 0; // NextInstrPosn
    int Y = 0; // NextRungPosn
    int DrawRung = 0;
    int DrawElem = 0;

    const LadderViewState &state() const { return m_state; }

    // The look of the run state (power beside the rails) for the rungs
    // drawn from now on, the layout kept.
    void setRunLook(bool scanningIsOn, bool onlinePending)
    {
        m_env.ScanningIsOn = scanningIsOn;
        m_env.OnlinePending = onlinePending;
    }
    // Whether env is the environment the layout was made for in what the
    // layout reads of it (the view's width, not its height, the scroll
    // position, the run state or the selection): then the same routine
    // lays out the same.
    bool laidOutFor(const LadderEnv &env) const
    {
        return m_env.WinWidth == env.WinWidth && m_env.holder.width() == env.holder.width()
            && m_env.scrollBarWidth == env.scrollBarWidth && m_env.MostRouts == env.MostRouts
            && m_env.LatestRout == env.LatestRout && m_env.contextShown == env.contextShown
            && m_env.contextText == env.contextText;
    }
    // The picture's size, the scroll bars and the status panels of out for
    // the picture on s seen in env's view.
    void fillScrollOutcome(DrawOutcome &out, const platform::Surface &s, const LadderEnv &env) const;

private:
    struct RungPlan {
        std::vector<char> output; // per element: belongs to the output section
        std::vector<int> heights; // per instruction element: its drawn height
        int inputWidth = 0;
        int outputWidth = 0;
    };
    struct RowState;

    RungPlan planRung(platform::Surface &surface, int rung);
    // How many 25-pixel stubs go in front of the BST at element e: one for
    // a rung's first element, one after a BST, one after a BND of the same
    // section. The widths, the layout and the drawing all count them so.
    static int branchStubs(int e, const QString &prev, const RungPlan &plan);
    // One walk over a rung's rows; with place, also the position tables.
    void walkRung(platform::Surface &surface, int rung, const RungPlan &plan, RowState &rows, bool place);
    void LayoutRungs(platform::Surface &surface);
    void placeBST(int e, RowState &rows, const RungPlan &plan);
    void placeNXB(int e, RowState &rows);
    void placeBND(int e, RowState &rows, const std::vector<BranchLinks> &links);
    void drawRung(platform::Surface &surface, int rung, const RungPlan &plan, const LadderEnv &env);
    // Both rails from the top to bottom + 24, power beside them to bottom - 20.
    void drawRails(platform::Surface &surface, int bottom, bool power);
    // How many rungs before and after its own can draw in a rung's area.
    static constexpr int kReach = 2;
    void measureCore(platform::Surface &surface);
    int commentAreaEnd(platform::Surface &surface, int rung, int start, bool &hasComment, int &textHeight);

    void drawGlyph(platform::Surface &surface);
    void drawBox(platform::Surface &surface, bool status);
    void BoxText(platform::Surface &surface);
    void StatusBoxText(platform::Surface &surface);
    void BoxFrame(platform::Surface &surface);
    void StatusBoxFrame(platform::Surface &surface);
    // The five frame lines: the title gap centred on centreWidth, the right
    // side at right.
    void frameLines(platform::Surface &surface, double centreWidth, double right, double rightSide, double bottomEnd);
    void forceMarkInBox(platform::Surface &surface, const QString &operand);
    // Prints the caption of operand line n at y; returns it.
    QString captionLine(platform::Surface &surface, int n, double y);
    QString aoiOfOpenRoutine() const;
    // Width of text in whole pixels in the surface's font; the widths in
    // the ladder font are kept for the drawing, which measures every text
    // in each of its passes.
    int textWidth(platform::Surface &surface, const QString &text);

    LadderViewState &m_state;
    CurrentInstruction &m_ci;
    const RoutineSource &m_routine;
    RememberedValues m_remembered; // m_values reads through it
    const RenderValues &m_values;
    const TypeTables &m_types;
    std::vector<RungPlan> m_plans;
    // Of the last layout: where each rung's area starts (and the picture's
    // height after them), whether it ends in END, what the drawing takes.
    std::vector<int> m_areaTops;
    std::vector<char> m_ends;
    LadderEnv m_env;
    platform::Surface::DrawingState m_drawingState;
    QHash<QString, int> m_widths;
    bool m_greyBackground = false;
    QString m_latestRout;
};

} // namespace varnholt::ladder
