/*
 * Draws the ladder picture from the simulator's routine state and updates single elements on it
 * between full draws. DrawLadder collects the selection, sizes, scroll position and data context
 * in m_env, has a renderer draw on m_surface, and takes the selection back. ShowElemState tests
 * visibility against that same m_env, so it depends on the last full draw. When m_routine is set,
 * it is drawn in place of the routine in the grid.
 */
#include "simulator/ladderview/ladderview.h"

#include "platform/controls/statusbar.h"
#include "simulator/renderer/elementsplit.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/state/simulator.h"

#include <QPalette>
#include <QScrollBar>
#include <QVBoxLayout>

namespace varnholt {

void ClearTabStops(QWidget &window)
{
    // Only the Tab bit goes: a control with StrongFocus still takes focus by click. The search
    // covers nested children but not the window itself, and controls created later keep their tab
    // stop.
    for (QWidget *control : window.findChildren<QWidget *>())
        control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() & ~Qt::TabFocus));
}

LadderView::LadderView(Simulator &sim, QWidget *parent)
    : QWidget(parent)
    , m_sim(sim)
    , m_values(sim)
    , m_surface(platform::Surface::createImage({800, 600}))
{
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
    // Programs count from 1. Routine counts of 3, 7 and 2 give 7; with m_routine set the result is
    // at least 1, even when there are no programs.
    for (int p = 1; p <= lad.LADS.programCount(); ++p)
        mostRouts = std::max(mostRouts, lad.LADS.routineCount(p));
    m_env.MostRouts = m_routine ? std::max(mostRouts, 1) : mostRouts;
    m_env.LatestRout = lad.Organizer.LatestRout;
    // The data-context selector is filled over the routines of an Add-On
    // Instruction only.
    const auto &context = lad.DataContext;
    m_env.contextShown = context.entries.size() > 1;
    // Cleared first so that the text of an earlier draw does not linger. Entry 0 counts as no
    // choice: with four entries, only selections 1 to 3 give a text.
    m_env.contextText.reset();
    if (context.selected > 0 && context.selected < int(context.entries.size()))
        m_env.contextText = context.entries[std::size_t(context.selected)].text;
    // The renderer works on these copies and may change them, hence the copying back after the
    // draw.
    m_env.RungSel = lad.RungSel;
    m_env.InstrSel = lad.InstrSel;

    const QWidget *main = window();
    m_env.WinWidth = main ? main->width() : width();
    m_env.holder = m_view->viewport()->size();
    m_env.scrollBarWidth = m_view->verticalScrollBar()->sizeHint().width();
    m_env.hScrollValue = m_view->horizontalScrollBar()->value();
    m_env.ScanningIsOn = m_sim.ScanningIsOn;
    ladder::LadderRenderer renderer(m_sim.LadderView, routine, m_values, m_sim.Types);
    const ladder::DrawOutcome out = renderer.DrawLadder(*m_surface, m_env);
    lad.RungSel = m_env.RungSel;
    lad.InstrSel = m_env.InstrSel;
    m_paletteEnabled = out.paletteEnabled;
    // The panels keep their earlier content when nothing was drawn, while the view is shown either
    // way.
    if (out.drawn && m_statusBar)
        ladder::applyStatusPanels(*m_statusBar, out.panels);
    m_view->setVisible(true);
    return out;
}

void LadderView::ShowElemState(const ladder::ScanPlace &place, int rung, int elem, bool on)
{
    const LadderState &lad = m_sim.Routines;
    // Leaves before a renderer is built when the element's place is not the one on display.
    if (!ladder::ElemStateVisible(place, m_env, lad.RoutNo, lad.DataContext.entries.size() > 1))
        return;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    const ladder::LadderRenderer renderer(m_sim.LadderView, m_routine ? *m_routine : grid, m_values, m_sim.Types);
    renderer.ShowElemState(*m_surface, place.cmd, rung, elem, on);
}

void LadderView::DoDispLadder(bool tagViewShown)
{
    // During a scan, full redraws are held back here; a hidden view or an open tag view also skips
    // them.
    if (isVisible() && !m_sim.ScanningIsOn && !tagViewShown)
        DrawLadder();
}

} // namespace varnholt
