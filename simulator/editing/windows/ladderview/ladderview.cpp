#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "simulator/editing/windows/ladderview/ladderdrag.h"

#include "platform/clock/ticktimer.h"
#include "platform/controls/statusbar.h"
#include "simulator/ladder/renderer/boxrefresh.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/scan/scandriver.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/state/simulator.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/editor/ladderoverlays.h"
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/editing/editor/ladderselect.h"
#include "simulator/editing/editor/simulatorpress.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QCoreApplication>
#include <QPalette>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace varnholt {

namespace {

// The panels the drawing pass asked for, on the ladder view's status bar.
void applyStatusPanels(platform::StatusBar &bar, const std::vector<ladder::StatusPanelSpec> &panels)
{
    bar.clear();
    for (const auto &p : panels) {
        platform::StatusPanel panel;
        panel.key = p.key;
        panel.text = p.text;
        if (p.width > 0)
            panel.width = p.width;
        panel.bevel = p.inset ? platform::PanelBevel::Inset : platform::PanelBevel::None;
        panel.enabled = p.enabled;
        platform::checkFixedKey(bar.add(panel));
    }
}

} // namespace

void ClearTabStops(QWidget &window)
{
    // Only controls that are tab stops: setting a policy passes it on to the
    // control's focus proxy, so a viewport or a wrapper without focus would
    // otherwise take the click focus from the ladder or the organizer tree it
    // stands for, and the ladder's keys would never reach it.
    for (QWidget *control : window.findChildren<QWidget *>())
        if (control->focusPolicy() & Qt::TabFocus)
            control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() & ~Qt::TabFocus));
}

LadderView::LadderView(Simulator &sim, QWidget *parent)
    : QWidget(parent)
    , m_sim(sim)
    , m_values(sim)
    , m_surface(platform::Surface::createImage({800, 600}))
    , m_frame(std::make_unique<platform::TickTimer>())
{
    m_frame->setSingleShot(true);
    m_frame->setInterval(kFrameMs);
    connect(m_frame.get(), &platform::TickTimer::timeout, this, [this] { paintLive(); });
    setObjectName(QStringLiteral("picLadHold"));
    m_surface->setName(QStringLiteral("picLadder"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new platform::SurfaceView(this);
    m_view->setObjectName(QStringLiteral("picLadder"));
    m_view->setSurface(m_surface.get());
    layout->addWidget(m_view);
    // Blank holder until the first drawing shows the picture: an empty
    // picture would only show scroll bars for nothing.
    QPalette blank = palette();
    blank.setColor(QPalette::Window, Qt::white);
    setPalette(blank);
    setAutoFillBackground(true);
    m_view->hide();
    connect(m_view, &platform::SurfaceView::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                // The point is the picture's; the menu opens where the pointer is
                // on the screen, however far the picture is scrolled.
                MousePress(button, point, m_view->viewport()->mapToGlobal(point - m_view->scrollPosition()));
                emit ladderChanged();
            });
    connect(m_view, &platform::SurfaceView::mouseReleased, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, const QPoint &point) {
                MouseRelease();
                m_dragDrop->released(point, modifiers.testFlag(Qt::ControlModifier));
            });
    m_dragDrop = new LadderDragDrop(sim, *this);
    connect(m_view, &platform::SurfaceView::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &point) { m_dragDrop->moved(point); });
    m_operandEditing = std::make_unique<OperandEditing>(sim, *this);
    m_overlays = m_operandEditing.get();
    // A double click never starts a drag; with the left button it opens
    // what lies under it for editing.
    connect(m_view, &platform::SurfaceView::doubleClicked, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &) {
                m_dragDrop->doubleClicked();
                if (button == Qt::LeftButton)
                    m_operandEditing->DblClick();
            });
}

LadderView::~LadderView() = default;

void LadderView::SplitInstr(int prog, int rout, int rung, int elem)
{
    const ladder::GridRoutine routine(m_sim.Routines.LADS, prog, rout);
    ladder::SplitInstr(m_sim.LadderView.Instr, routine, rung, elem, m_values, m_sim.Types);
}

ladder::DrawOutcome LadderView::DrawLadder()
{
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    const ladder::RoutineSource &routine = m_routine ? *m_routine : grid;
    int mostRouts = 0;
    for (int p = 1; p <= lad.LADS.programCount(); ++p)
        mostRouts = std::max(mostRouts, lad.LADS.routineCount(p));
    m_env.MostRouts = m_routine ? std::max(mostRouts, 1) : mostRouts;
    m_env.LatestRout = lad.Organizer.LatestRout;
    // The data-context selector is filled over the routines of an Add-On
    // Instruction only.
    const auto &context = lad.DataContext;
    m_env.contextShown = context.entries.size() > 1;
    m_env.contextText.reset();
    if (context.selected > 0 && context.selected < int(context.entries.size()))
        m_env.contextText = context.entries[std::size_t(context.selected)].text;
    m_env.RungSel = lad.RungSel;
    m_env.InstrSel = lad.InstrSel;

    const QWidget *main = window();
    m_env.WinWidth = main ? main->width() : width();
    m_env.holder = m_view->viewport()->size();
    m_env.scrollBarWidth = m_view->verticalScrollBar()->sizeHint().width();
    m_env.hScrollValue = m_view->horizontalScrollBar()->value();
    m_env.ScanningIsOn = m_sim.ScanningIsOn;
    // Online asked for but not started yet (the run waits for the mode
    // selector to lose the focus) keeps the Offline look: power beside the
    // rails would show a controller running while no rung is scanned.
    m_env.OnlinePending = false;
    // The new picture shows the values as they are now; what the scan
    // reported for the old one is not painted on it.
    m_live.forget();
    m_frame->stop();
    // A routine of thousands of rungs goes on view after drawing the few
    // it shows: the whole is laid out, the rungs are drawn as the view
    // reaches them.
    m_surface->setDeferred(nullptr);
    ladder::DrawOutcome out;
    // A project just opened that goes Online keeps the layout of its
    // routine, drawn again in the running look, while the routine and the
    // window are as they were laid out.
    if (m_keepLayout && m_ladder && !m_sim.LadderView.ClearSel && m_ladder->laidOutAs(routine, m_env)) {
        out = m_ladder->redrawInRunLook(*m_surface, m_env);
    } else {
        m_ladder = std::make_unique<ladder::DeferredLadder>(m_sim.LadderView, routine, m_values, m_sim.Types);
        out = m_ladder->layOut(*m_surface, m_env);
        ++m_layouts;
        // What the scan reported of rungs not drawn yet is painted once they are.
        m_ladder->afterDrawing = [this] {
            if (!m_live.waiting())
                return;
            m_live.rungsDrawn([this](int rung) { return rungDrawn(rung); });
            if (m_live.pending() && !m_frame->isActive())
                m_frame->start();
        };
    }
    m_sim.LadderView.Instr = m_ladder->instruction();
    lad.RungSel = m_env.RungSel;
    lad.InstrSel = m_env.InstrSel;
    m_paletteEnabled = out.paletteEnabled;
    if (out.drawn && m_statusBar)
        applyStatusPanels(*m_statusBar, out.panels);
    m_view->setVisible(true);
    m_surface->setRetainedBand(m_view->retainedBand());
    ++m_draws;
    emit ladderChanged();
    return out;
}

void LadderView::ShowElemState(int scanProg, const ElementMark &mark)
{
    const LadderState &lad = m_sim.Routines;
    const ladder::ScanPlace place{mark.mnemonic, mark.rout, mark.instance};
    if (scanProg != lad.ProgNo || m_view->isHidden()
        || !ladder::ElemStateVisible(place, m_env, lad.RoutNo, lad.DataContext.entries.size() > 1))
        return;
    m_live.mark(mark.rung, mark.elem, mark.mnemonic, mark.on);
    if (!m_frame->isActive())
        m_frame->start();
}

void LadderView::RefreshBoxValues(int scanProg, const ExecutedBox &box)
{
    const LadderState &lad = m_sim.Routines;
    // The cheap test first: most boxes run in routines not on view.
    if (box.rout != lad.RoutNo || scanProg != lad.ProgNo || m_view->isHidden())
        return;
    const ExecFrame &frame = box.frame;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    const ladder::RoutineSource &routine = m_routine ? *m_routine : grid;
    CurrentInstruction &ci = m_liveInstr;
    // Only the texts: the values are read below, from memory.
    ladder::SplitInstr(ci, routine, box.rung, box.elem, m_values, m_sim.Types, ladder::SplitKind::Operands);
    // The slots as the instruction left them: a timer's preset and accum,
    // a file instruction's length and position.
    const bool reordered = hasTrait(ci.CurCmd, MnemonicTrait::Subroutine);
    if (!reordered && frame.count() == ci.ParCount)
        for (int k = 1; k <= ci.ParCount && std::size_t(k) < ci.Param.size(); ++k)
            ci.Param[std::size_t(k)] = frame.Param[k];

    ladder::BoxRefreshPlace place;
    place.scanProg = scanProg;
    place.scanRout = box.rout;
    place.scanRung = box.rung;
    place.scanElem = box.elem;
    place.openProg = lad.ProgNo;
    place.openRout = lad.RoutNo;
    const auto &context = lad.DataContext;
    place.contextShown = context.entries.size() > 1;
    if (context.selected > 0 && context.selected < int(context.entries.size()))
        place.contextText = context.entries[std::size_t(context.selected)].text;
    if (!box.instance.isEmpty())
        place.scanInstance = box.instance;
    place.aoiCall = IsAOI(m_sim.Types, ci.CurCmd);
    place.udtName = IsUDTName(m_sim.Types, ci.CurCmd);
    for (std::size_t k = 0; k < 3; ++k)
        if (frame.balls[k] != Ball::Untouched)
            place.balls[k] = frame.balls[k] == Ball::Lit;
    place.unread = box.unread;
    auto paint = ladder::planBoxRefresh(ci, m_sim.LadderView.Posns, m_values, place);
    if (!paint)
        return;
    m_live.box(box.rung, box.elem, std::move(*paint));
    if (!m_frame->isActive())
        m_frame->start();
}

void LadderView::closeEntries()
{
    OperandEditing &editing = *m_operandEditing;
    (void)editing.closeAliasPicker();
    (void)editing.closeTagBrowser();
    editing.hideRungComment();
    editing.cancel();
}

void LadderView::paintLive()
{
    m_frame->stop();
    m_live.paint(*m_surface, m_sim.LadderView, m_sim.Types, [this](int rung) { return rungDrawn(rung); });
}

bool LadderView::rungDrawn(int rung) const
{
    return !m_ladder || m_ladder->drawn(rung);
}

void connectLiveLadder(ScanDriver &driver, LadderView &view)
{
    driver.afterBox = [&driver, &view](const ExecutedBox &box) {
        view.RefreshBoxValues(driver.engine().program().prog, box);
    };
    driver.afterMark = [&driver, &view](const ElementMark &mark) {
        view.ShowElemState(driver.engine().program().prog, mark);
    };
}

namespace {

// A view no window set hooks on (tests, pictures): the commands that open
// another window show disabled.
class NoOtherWindows : public editor::LadderCommandHooks {
public:
    bool available(editor::LadderCommand) const override { return false; }
    void run(editor::LadderCommand, const QString &) override {}
    void newTag(const QString &, const QString &) override {}
    void goTo(const editor::GoToRequest &) override {}
    void trend(const QString &) override {}
    void addLadderElement(bool) override {}
    void showHelp(const editor::HelpChoice &) override {}
};

// Commands after which the picture no longer shows the routine.
bool changesLadder(editor::LadderCommand c)
{
    using C = editor::LadderCommand;
    return c == C::CutInstr || c == C::PasteInstr || c == C::DelInstr || c == C::DeleteBranch || c == C::CutRung ||
           c == C::DelRung ||
           c == C::AddRung || c == C::AddBranchLevel || c == C::ToggleBit || c == C::ForceOn || c == C::ForceOff ||
           c == C::RemoveForce;
}

editor::MouseButton buttonOf(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? editor::MouseButton::Left
                               : b == Qt::RightButton ? editor::MouseButton::Right : editor::MouseButton::Middle;
}

} // namespace

editor::PressResult LadderView::MousePress(Qt::MouseButton button, const QPointF &point, const QPoint &globalPos)
{
    editor::ClosedOverlays nothingOpen;
    editor::LadderOverlays &overlays = m_overlays ? *m_overlays : nothingOpen;
    m_dragArmed = false;
    if (editor::closeOverlays(overlays, buttonOf(button)))
        return {};
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    const ladder::RoutineSource &routine = m_routine ? *m_routine : grid;
    editor::LadderSelector selector(lad.RungSel, lad.InstrSel, m_sim.LadderLine,
                                    {m_sim.LadderView, routine, m_values, m_sim.Types, m_surface.get()});
    editor::PressInput in;
    in.button = buttonOf(button);
    in.X = point.x();
    in.Y = point.y();
    in.ScanningIsOn = m_sim.ScanningIsOn;
    in.routineName = lad.Organizer.LatestRout;
    in.contextShown = m_env.contextShown;
    in.contextText = m_env.contextText.value_or(QString());
    const editor::SimulatorPressQueries queries(m_sim);
    const int rungBefore = lad.RungSel, instrBefore = lad.InstrSel;
    editor::PressResult result = editor::MousePress(selector, in, queries);
    m_dragArmed = result.armDrag;
    // Held while the program runs, the press is timed all the same: the
    // drag it would start is refused with the reason.
    const bool heldWhileRunning = in.button == editor::MouseButton::Left && m_sim.ScanningIsOn && !result.instanceProps;
    m_dragDrop->pressed(point.toPoint(), result.armDrag || heldWhileRunning);
    if (result.hideEntry)
        overlays.hideEntry();
    showRungText(result.selection.rungText);
    m_view->viewport()->update();
    if (result.instanceButton) {
        // The instance's dialog comes and goes over the rungs: the rung or
        // element selected before stays selected and marked, so the keys
        // and menus after it act on what the picture shows. The hit test
        // framed the call's instance line; that frame goes at once, or it
        // would stand beside the selection's mark, and the remembered
        // rectangle put back after a redraw would frame the line again at
        // the next press.
        selector.ClearParam();
        const LadderMarks marks = m_sim.LadderView.Marks;
        const ElemPosns posns = m_sim.LadderView.Posns;
        if (result.instanceProps)
            emit instancePropsRequested(result.instanceOperand);
        lad.RungSel = rungBefore;
        lad.InstrSel = instrBefore;
        m_sim.LadderLine.ParamSel = -1; // the press let go of any operand line
        LadderMarks &now = m_sim.LadderView.Marks;
        // A redraw of the same layout (the values Apply wrote) wiped the marks.
        if (now.drawn.empty() && !marks.drawn.empty() && m_sim.LadderView.Posns == posns) {
            for (const DrawnMark &d : marks.drawn)
                editor::drawMark(*m_surface, d);
            now = marks;
            showRungText(editor::rungStatusText(lad.RungSel, m_sim.LadderView.RungCount));
        }
        m_view->viewport()->update();
    }
    if (!result.menu)
        return result;

    editor::applyAvailability(*result.menu, hooks());
    const auto choice = platform::showPopup(result.menu->menu, globalPos, this);
    if (!choice)
        return result;
    editor::CommandContext ctx = commandContext();
    if (result.newTag) {
        ctx.newTagName = result.newTag->name;
        ctx.newTagType = result.newTag->dataType;
    }
    // The marks and the operand rectangle go with the picture a command redraws.
    selector.ParamBlue(true);
    runItem(editor::chosenMenu(*result.menu, choice->menu), choice->index, ctx);
    return result;
}

editor::LadderCommandHooks &LadderView::hooks()
{
    static NoOtherWindows none;
    return m_hooks ? *m_hooks : none;
}

editor::CommandContext LadderView::commandContext() const
{
    const LadderState &lad = m_sim.Routines;
    editor::CommandContext ctx;
    ctx.views.ladderShown = isVisible();
    ctx.programFolder = QCoreApplication::applicationDirPath();
    const auto contextText = m_env.contextText.value_or(QString());
    ctx.instance = editor::InstancePrefixOf(editor::OpenAOIOf(lad.Organizer.LatestRout), m_env.contextShown, contextText);
    // The module menu acts on the organizer's module right-clicked last; the
    // fixed chassis puts slot s at organizer node 14 + s.
    ctx.IOIndex = m_sim.COTree.IOIndex >= 0 ? 14 + m_sim.COTree.IOIndex : 0;
    return ctx;
}

void LadderView::runItem(const editor::LadderMenuModel &menu, int index, const editor::CommandContext &ctx)
{
    const editor::LadderCommand cmd = editor::commandOf(menu.id, index).cmd;
    if (cmd == editor::LadderCommand::None)
        if (const platform::PopupMenuItem *item = menu.menu.item(index))
            if (const std::optional<QString> why = editor::ladderItemNotCarriedOutReason(item->caption)) {
                tellInStatusLine(*why);
                return;
            }
    // An edit redraws through the ladder model and shows its new selection;
    // a second pass here would wipe that selection off the picture.
    const unsigned draws = m_draws;
    // Refused while the program runs: the picture and the selection stay.
    const bool refused = m_sim.ScanningIsOn && editor::editsProgram(cmd);
    if (editor::runMenuItem(m_sim, menu, index, ctx, hooks()) && !refused && changesLadder(cmd) && m_draws == draws)
        DrawLadder();
    if (refused)
        tellGoOffline();
}

bool LadderView::runKey(const QString &hint)
{
    const std::optional<editor::LadderMenu> id = editor::selectionMenu(m_sim);
    if (!id)
        return false;
    editor::LadderMenuModel menu{*id, editor::ladderMenu(*id), QString()};
    const int index = menu.menu.itemWithShortcut(hint);
    if (index < 0)
        return false;
    LadderState &lad = m_sim.Routines;
    if (*id == editor::LadderMenu::LHSRung)
        editor::setRungItems(menu.menu, lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, 1).startsWith(u"END"));
    editor::applyAvailability(menu, hooks());
    // A paste with nothing to paste says so and leaves the selection shown.
    if (editor::commandOf(*id, index).cmd == editor::LadderCommand::PasteInstr
        && m_sim.Edits.Clip.kind == ClipKind::Empty) {
        hooks().tell(editor::kNothingToPaste);
        return true;
    }
    // The key is the item's: a greyed item takes it and does nothing.
    if (!menu.menu.isChoosable(index))
        return true;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    editor::LadderSelector selector(lad.RungSel, lad.InstrSel, m_sim.LadderLine,
                                    {m_sim.LadderView, m_routine ? *m_routine : grid, m_values, m_sim.Types, m_surface.get()});
    selector.ParamBlue(true);
    runItem(menu, index, commandContext());
    m_view->viewport()->update();
    emit ladderChanged();
    return true;
}

void LadderView::DoInstrHelp(const editor::HelpViews &tagViews) const
{
    editor::HelpViews views = tagViews;
    views.ladderShown = m_view->isVisible();
    editor::DoInstrHelp(m_sim, views, QCoreApplication::applicationDirPath());
}

std::optional<std::pair<int, int>> LadderView::elementAt(const QPoint &globalPos)
{
    const QPoint inView = m_view->viewport()->mapFromGlobal(globalPos);
    if (!m_view->isVisible() || !m_view->viewport()->rect().contains(inView))
        return std::nullopt;
    const QPoint p = m_view->toSurface(inView);
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    // A hit test on copies: asking leaves the selection as it is.
    int rung = -1, elem = -1;
    LadderLineSelection line = m_sim.LadderLine;
    editor::LadderSelector selector(rung, elem, line,
                                    {m_sim.LadderView, m_routine ? *m_routine : grid, m_values, m_sim.Types, m_surface.get()});
    selector.HitTest(p.x(), p.y());
    if (rung < 0)
        return std::nullopt;
    return std::make_pair(rung, elem);
}

void LadderView::ClearParam()
{
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    editor::LadderSelector selector(lad.RungSel, lad.InstrSel, m_sim.LadderLine,
                                    {m_sim.LadderView, m_routine ? *m_routine : grid, m_values, m_sim.Types, m_surface.get()});
    selector.ClearParam();
    m_view->viewport()->update();
}

void LadderView::ShowParamSel(int rung, int elem, int line)
{
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    editor::LadderSelector selector(lad.RungSel, lad.InstrSel, m_sim.LadderLine,
                                    {m_sim.LadderView, m_routine ? *m_routine : grid, m_values, m_sim.Types, m_surface.get()});
    selector.ClearParam();
    m_sim.LadderLine.ParamSel = line;
    selector.ShowParamSel(rung, elem);
    m_view->viewport()->update();
}

void LadderView::ClearVars() { m_sim.LadderView.Marks.clear(); }

void LadderView::forgetSelection()
{
    ClearParam();
    editor::eraseMarks(m_surface.get(), m_sim.LadderView.Marks);
    m_sim.Routines.RungSel = -1;
    m_sim.Routines.InstrSel = -1;
    m_sim.LadderLine.ParamSel = -1;
    m_view->viewport()->update();
}

void LadderView::selectUpper(double X, double Y, bool tagViewShown)
{
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    const ladder::RoutineSource &routine = m_routine ? *m_routine : grid;
    editor::LadderSelector selector(lad.RungSel, lad.InstrSel, m_sim.LadderLine,
                                    {m_sim.LadderView, routine, m_values, m_sim.Types, m_surface.get()});
    editor::UpperGate gate;
    gate.ladderVisible = m_view->isVisible();
    gate.ScanningIsOn = m_sim.ScanningIsOn;
    gate.tagViewShown = tagViewShown;
    const auto outcome = editor::DoMouseUpper(selector, gate, X, Y);
    if (outcome)
        showRungText(outcome->rungText);
    if (outcome)
        showSelected();
    m_view->viewport()->update();
}

void LadderView::showSelected()
{
    const LadderState &lad = m_sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 0)
        return;
    const ElemPosns &posns = m_sim.LadderView.Posns;
    const ElemPosn &c = posns.at(lad.RungSel, lad.InstrSel);
    // A rung is shown by its rows: the view stays where it is sideways.
    const QRect shown = lad.InstrSel == 0 ? QRect(0, posns.RungTop(lad.RungSel), 1, c.HitTop + c.HitHeight - posns.RungTop(lad.RungSel))
                                          : QRect(c.HitLeft, c.HitTop, c.HitWidth, c.HitHeight);
    constexpr int kMargin = 20;
    const QRect seen = m_view->visibleRect();
    QPoint scroll = m_view->scrollPosition();
    const auto into = [](int at, int length, int from, int size, int margin) {
        if (at < from)
            return at - margin;
        if (at + length > from + size)
            return std::min(at - margin, at + length + margin - size);
        return from;
    };
    if (lad.InstrSel > 0)
        scroll.setX(into(shown.left(), shown.width(), seen.left(), seen.width(), kMargin));
    scroll.setY(into(shown.top(), shown.height(), seen.top(), seen.height(), kMargin));
    if (scroll != m_view->scrollPosition())
        m_view->setScrollPosition(scroll); // the bars keep it within the picture
}

QString LadderView::selectedMnemonic() const
{
    const LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    return ladder::ReturnSelCmd(m_routine ? *m_routine : grid, lad.RungSel, lad.InstrSel);
}

void LadderView::showRungText(const std::optional<QString> &rungText)
{
    if (!rungText || !m_statusBar)
        return;
    platform::checkFixedKey(m_statusBar->setText(QStringLiteral("RungNo"), *rungText));
    // A rung selected is newer than a notice across the whole line: the
    // panels come back with the rung's number.
    if (m_statusBar->indexOf(QStringLiteral("RungNo")) > 0)
        m_statusBar->setStyle(platform::StatusBarStyle::Normal);
}

void LadderView::tellGoOffline()
{
    tellInStatusLine(editor::kGoOfflineToEdit);
}

void LadderView::tellInStatusLine(const QString &text)
{
    if (!m_statusBar || m_statusBar->indexOf(QStringLiteral("LHSPanel")) <= 0)
        return;
    platform::checkFixedKey(m_statusBar->setText(QStringLiteral("LHSPanel"), text));
    // The newest message is the one on view: an older notice across the
    // whole line gives way to the panels.
    m_statusBar->setStyle(platform::StatusBarStyle::Normal);
}

void LadderView::tellOverTagView(const QString &text)
{
    if (!m_statusBar)
        return;
    const QString key = QStringLiteral("LHSPanel");
    if (m_statusBar->indexOf(key) <= 0) {
        const QWidget *main = window();
        const int width = std::max((main ? main->width() : this->width()) - 360, 100);
        platform::checkFixedKey(m_statusBar->add(key, QString(), width, platform::PanelBevel::None, 1));
    }
    tellInStatusLine(text);
}

void LadderView::DoDispLadder(bool tagViewShown)
{
    if (isVisible() && !m_sim.ScanningIsOn && !tagViewShown)
        DrawLadder();
}

} // namespace varnholt
