#pragma once
// The ladder view of the main window's work area: the picture of the open
// routine (picLadder) in its scrolling holder. It only shows what the
// renderer drew and passes the drawing pass the window's size and modes;
// the picture stays until the next drawing, so scrolling costs no redraw.
//
//   LadderView view(sim);
//   view.setRoutine(&routine);   // the rungs of the open routine
//   view.DrawLadder();

#include "simulator/ladder/renderer/deferredladder.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/ladder/renderer/liveladder.h"
#include "simulator/editing/windows/ladderview/instancevalues.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace platform {
class Surface;
class SurfaceView;
class StatusBar;
class TickTimer;
} // namespace platform

namespace varnholt {

class OperandEditing;
class Simulator;
class ScanDriver;
class LadderDragDrop;
struct ExecutedBox;
struct ElementMark;

namespace editor {
class LadderCommandHooks;
class LadderOverlays;
struct CommandContext;
struct HelpViews;
struct LadderMenuModel;
struct PressResult;
} // namespace editor

// Takes every control of a window out of the Tab order: the ladder's keys
// use Tab and Shift+Tab to move between operand lines and elements.
void ClearTabStops(QWidget &window);

class LadderView : public QWidget {
    Q_OBJECT
public:
    explicit LadderView(Simulator &sim, QWidget *parent = nullptr);
    ~LadderView() override;

    // The rungs shown: the grid's routine at ProgNo and RoutNo, unless a
    // caller hands in other cells (not owned; null goes back to the grid).
    void setRoutine(const ladder::RoutineSource *routine) { m_routine = routine; }
    // The display split of one element of the grid into the current
    // instruction.
    void SplitInstr(int prog, int rout, int rung, int elem);
    // The status bar whose panels the drawing rebuilds (not owned).
    void setStatusBar(platform::StatusBar *bar) { m_statusBar = bar; }

    // Measures and lays out the open routine from scratch, and draws the
    // rungs the view shows; the others are drawn when they are scrolled to.
    ladder::DrawOutcome DrawLadder();
    // The guarded entry other windows call: nothing while the scan runs or
    // a tag view is shown (tagViewShown).
    void DoDispLadder(bool tagViewShown = false);
    // The "Rung r of n" of a selection in the status line (nothing for none).
    void showRungText(const std::optional<QString> &rungText);
    // An edit refused because the program runs: the status line tells the
    // student to go Offline (until the next drawing of the ladder).
    void tellGoOffline();
    // Something about an edit the student should act on (an operand that
    // names no tag), in the status line as tellGoOffline's text.
    void tellInStatusLine(const QString &text);
    // The same while a tag view is shown, whose status bar has no line of
    // its own: the line is put back first, left of the view's panel.
    void tellOverTagView(const QString &text);

    // The energised marks of the element the scan of program scanProg
    // executes, painted on the picture as it stands (no redraw) at the next
    // frame; nothing for a routine or instance not shown.
    void ShowElemState(int scanProg, const ElementMark &mark);
    // The live values of a box the scan of program scanProg has just
    // executed, read now and painted in place at the next frame; nothing
    // for a routine or instance not shown.
    void RefreshBoxValues(int scanProg, const ExecutedBox &box);
    // The frame: paints the live values and marks reported since the last
    // one where they changed. Runs kFrameMs after the first report of a
    // frame, so the running ladder is painted at most 30 times a second.
    void paintLive();
    static constexpr int kFrameMs = 34;
    // Whether the picture has drawn rung yet (the view draws a rung when
    // it is first seen).
    bool rungDrawn(int rung) const;

    // What the drawing pass reads besides the simulator (data context,
    // Online pending, selection).
    ladder::LadderEnv &env() { return m_env; }
    bool paletteEnabled() const { return m_paletteEnabled; }

    // The other windows the context menus open (not owned); null:
    // their commands show disabled.
    void setCommandHooks(editor::LadderCommandHooks *hooks) { m_hooks = hooks; }
    // What is open over the ladder, which a press closes first (not owned);
    // the view's own operand editing unless another is set; null: nothing is.
    void setOverlays(editor::LadderOverlays *overlays) { m_overlays = overlays; }
    editor::LadderOverlays *overlays() const { return m_overlays; }
    // A press of any button on the picture: selection, marks, and for the
    // right button the context menu, whose command runs before this returns.
    // globalPos: where the menu pops up.
    editor::PressResult MousePress(Qt::MouseButton button, const QPointF &point, const QPoint &globalPos);
    // The rung and element under a screen point of the picture (the element
    // -1 over a rung's empty stretch); nullopt outside the picture or its rungs.
    std::optional<std::pair<int, int>> elementAt(const QPoint &globalPos);
    // A key the selection's menu shows beside an item ("Ctrl+X", "Del",
    // "Alt+Ins"): does what that item does, as if chosen from the menu a
    // right-click on the selection brings up. True when the menu shows the
    // key (a greyed item takes it and does nothing).
    bool runKey(const QString &hint);
    // F1: the help of the selected instruction, or with none selected the
    // overview of the view on screen (tagViews: which tag view is shown).
    void DoInstrHelp(const editor::HelpViews &tagViews) const;
    // Erases the operand highlight and forgets the box line selected.
    void ClearParam();
    // Outlines line `line` of the selected element (0 the title of a box, 1
    // and up its operand and value lines) in place of the line outlined
    // before; a contact or coil selects its operand name instead.
    void ShowParamSel(int rung, int elem, int line);
    // Erases the selection marks and forgets the selection: nothing is
    // selected afterwards.
    void forgetSelection();
    // Forgets the selection marks drawn, so the next selection erases no
    // stale ones (after a redraw that other windows caused).
    void ClearVars();
    // Selects what lies at (X, Y) as a release of the mouse there would from
    // outside the picture's own clicks: nothing while the scan runs, the
    // picture is hidden or a tag view is shown over it. The view scrolls to
    // show what is selected: an element just placed on a rung wider than the
    // view, a rung gone to.
    void selectUpper(double X, double Y, bool tagViewShown);
    // The mnemonic of the selected element; empty when none.
    QString selectedMnemonic() const;
    // A release only disarms the drag.
    void MouseRelease() { m_dragArmed = false; }
    bool dragArmed() const { return m_dragArmed; }

    // The in-place operand editing: double click, entry box, acceptance.
    OperandEditing &operandEditing() { return *m_operandEditing; }
    // What was open over the rungs of a project that goes (the entry box,
    // the rung comment, the pickers) closes with it, nothing stored.
    void closeEntries();
    // Drag and drop over the picture: the ladder's own drags and the
    // palette's drop target.
    LadderDragDrop &dragDrop() { return *m_dragDrop; }

    platform::Surface &picture() { return *m_surface; }
    // Layouts of a routine made so far: a drawing in the running look of a
    // project just opened keeps the last one.
    unsigned layouts() const { return m_layouts; }
    // While set, a drawing keeps the last layout when the routine and what
    // the layout reads of the window are unchanged, and only draws the
    // rungs again in the look of the run state of now (a project just
    // opened going Online: measuring thousands of rungs again costs seconds
    // before the first scan).
    void setKeepLayout(bool keep) { m_keepLayout = keep; }
    platform::SurfaceView &picLadder() { return *m_view; }

private:
    editor::LadderCommandHooks &hooks();
    // What a menu command reads of the view (the instance on view, the module).
    editor::CommandContext commandContext() const;
    // Scrolls the picture so the selected element (a rung: its rows) shows.
    void showSelected();
    // Runs a menu's item and redraws when the command left the picture stale.
    void runItem(const editor::LadderMenuModel &menu, int index, const editor::CommandContext &ctx);

    Simulator &m_sim;
    InstanceContextValues m_values;
    std::unique_ptr<platform::Surface> m_surface;
    // The routine on the picture, its rungs drawn where they are seen.
    std::unique_ptr<ladder::DeferredLadder> m_ladder;
    platform::SurfaceView *m_view = nullptr;
    platform::StatusBar *m_statusBar = nullptr;
    const ladder::RoutineSource *m_routine = nullptr;
    ladder::LadderEnv m_env;
    // What the running scan shows between frames, and the split of the box
    // it reports (apart from the current instruction the editors work on).
    ladder::LiveLadder m_live;
    CurrentInstruction m_liveInstr;
    std::unique_ptr<platform::TickTimer> m_frame;
    bool m_paletteEnabled = true;
    unsigned m_draws = 0; // drawing passes so far: did a command redraw already?
    unsigned m_layouts = 0;
    bool m_keepLayout = false;
    editor::LadderCommandHooks *m_hooks = nullptr;
    editor::LadderOverlays *m_overlays = nullptr;
    bool m_dragArmed = false;
    std::unique_ptr<OperandEditing> m_operandEditing;
    LadderDragDrop *m_dragDrop = nullptr; // a child object

signals:
    // The picture was drawn, or a press on it changed the selection.
    void ladderChanged();
    // The instance button of an Add-On Instruction box was pressed on an
    // instance whose properties can be shown.
    void instancePropsRequested(const QString &instanceTag);
};

// While a routine is shown, every box the driver's scan executes shows its
// live values on view, and every contact, coil and program-control element
// its energised marks, at the view's next frame.
void connectLiveLadder(ScanDriver &driver, LadderView &view);

} // namespace varnholt
