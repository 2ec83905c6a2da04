#include "simulator/ladderview/ladderview.h"

#include "platform/controls/statusbar.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/state/simulator.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace varnholt {

void ClearTabStops(QWidget &window)
{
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
}

LadderView::~LadderView() = default;

ladder::DrawOutcome LadderView::DrawLadder()
{
    if (!m_routine)
        return {};
    const QWidget *main = window();
    m_env.WinWidth = main ? main->width() : width();
    m_env.holder = m_view->viewport()->size();
    m_env.scrollBarWidth = m_view->verticalScrollBar()->sizeHint().width();
    m_env.hScrollValue = m_view->horizontalScrollBar()->value();
    m_env.ScanningIsOn = m_sim.ScanningIsOn;
    ladder::LadderRenderer renderer(m_sim.LadderView, *m_routine, m_values, m_sim.Types);
    const ladder::DrawOutcome out = renderer.DrawLadder(*m_surface, m_env);
    m_paletteEnabled = out.paletteEnabled;
    if (out.drawn && m_statusBar)
        ladder::applyStatusPanels(*m_statusBar, out.panels);
    m_view->setVisible(true);
    return out;
}

void LadderView::DoDispLadder(bool tagViewShown)
{
    if (isVisible() && !m_sim.ScanningIsOn && !tagViewShown)
        DrawLadder();
}

} // namespace varnholt
