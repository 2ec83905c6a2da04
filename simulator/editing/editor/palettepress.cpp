#include "simulator/editing/editor/palettepress.h"

#include "platform/clock/clock.h"
#include "simulator/editing/editor/palette.h"

#include <cmath>

namespace varnholt::editor {

namespace {
std::uint32_t now()
{
    return platform::clock().ticks();
}

// A live press never reads 0, which means "none".
std::uint32_t pressTick()
{
    const std::uint32_t t = now();
    return t == 0 ? 1 : t;
}

QRectF rounded(const QRectF &r)
{
    return {std::nearbyint(r.left()), std::nearbyint(r.top()), std::nearbyint(r.width()), std::nearbyint(r.height())};
}

bool inside(const QRectF &r, double x, double y)
{
    return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}
} // namespace

PaletteController::PaletteController(PaletteHost &host) : m_host(host)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(int(kPrepareMs));
    QObject::connect(&m_timer, &platform::TickTimer::timeout, [this] { TimerDrag(); });
}

void PaletteController::MouseDown(int button, double x, double y)
{
    const std::vector<PaletteHit> hits = m_host.buttons();
    // The third button is always "Branch Level": disabled, it takes no press.
    if (hits.size() > 2 && !hits[2].enabled && inside(hits[2].rectTwips, x, y))
        return;
    m_host.ClearParam();
    if (!m_host.ProjIsOpen())
        return;
    if (m_host.ScanningIsOn()) {
        m_host.refusedWhileRunning();
        return;
    }
    m_host.closeEntryAndMap();
    if (button != kLeft)
        return;
    m_dragKind.clear();
    m_prepared = false;
    m_dragging = false;
    m_pressX = std::nearbyint(x);
    m_pressY = std::nearbyint(y);
    m_pressTick = pressTick();
    m_timer.start();
}

void PaletteController::ButtonClick(const QString &key)
{
    // A press while the scan ran has told the student already.
    if (m_host.ScanningIsOn() || !m_host.ProjIsOpen())
        return;
    // The ladder the element would go into is not on screen. The press
    // ends here too: a picture prepared after the release would stay over
    // the pane with nothing to take it away.
    if (m_host.tagViewShown()) {
        m_pressTick = 0;
        m_host.refusedOverTagView();
        return;
    }
    const bool pressed = m_pressTick != 0 && !platform::ticksElapsed(m_pressTick, now(), kClickMs);
    m_pressTick = 0;
    if (!pressed || m_host.InstrSel() < 0 || m_host.RungSel() < 0)
        return;
    if (!m_host.offline()) {
        m_host.refusedWhileRunning();
        return;
    }
    m_host.AddNewInstr(key);
}

void PaletteController::MouseMove(int buttons)
{
    if (m_host.ScanningIsOn() || !m_host.ProjIsOpen() || m_pressTick == 0 || buttons != kLeft)
        return;
    if (!platform::ticksElapsed(m_pressTick, now(), kPrepareMs + 1))
        return;
    // A move that comes before the timer prepares the picture itself: a
    // drag never starts with nothing to carry.
    if (!m_prepared && !prepare())
        return;
    m_dragging = true;
    m_host.startDrag();
}

void PaletteController::MouseUp()
{
    if (m_dragging) {
        m_host.dragReleased();
        dragEnded();
    } else if (m_prepared) {
        m_prepared = false;
        m_host.dropPrepared();
    }
}

void PaletteController::TimerDrag()
{
    m_timer.stop();
    if (m_pressTick == 0 || m_prepared)
        return;
    prepare();
}

void PaletteController::dragEnded()
{
    m_prepared = false;
    m_dragging = false;
    m_dragKind.clear();
    m_pressTick = 0;
}

bool PaletteController::prepare()
{
    const QString key = keyAt(m_pressX, m_pressY);
    if (key.isEmpty() || !m_host.prepareDrag(key, QPointF(m_pressX, m_pressY))) {
        m_pressTick = 0;
        return false;
    }
    m_prepared = true;
    m_dragKind = key == QLatin1String("Rung") ? QStringLiteral("NewRung") : QStringLiteral("NewInstr");
    m_dragElement = key;
    return true;
}

QString PaletteController::keyAt(double x, double y) const
{
    for (const PaletteHit &hit : m_host.buttons())
        if (!hit.key.isEmpty() && inside(rounded(hit.rectTwips), x, y))
            return hit.key;
    return {};
}

} // namespace varnholt::editor
