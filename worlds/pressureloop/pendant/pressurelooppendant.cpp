/*
 * Paints the pendant from the world's current values and turns presses into calls on the world.
 * paintEvent reads the model and the output words afresh each time and keeps no copy; the world's
 * poll signal asks for the repaint. Presses arrive in pressAt, where the hit test chooses the
 * world call. The repeat belongs to the world and is only disarmed from here.
 */
#include "worlds/pressureloop/pendant/pressurelooppendant.h"

#include "worlds/pressureloop/model/pendantlayout.h"

#include "worlds/common/ui/pendantpaint.h"

#include <QPainter>

namespace worlds::pressureloop {

// qOverload<> picks the update() that takes no arguments; with this as the receiver, the
// connection ends when the pendant is destroyed.
PressureLoopPendant::PressureLoopPendant(PressureLoopWorld &world, ClickSound &click, QWidget *parent)
    : PendantWidget(QSize(kPendantWidth, kPendantHeight), world.camera(), click, parent), m_world(world)
{
    // Arrow presses change the values; the displays follow at the next poll.
    connect(&world, &PressureLoopWorld::polled, this, qOverload<>(&QWidget::update));
}

void PressureLoopPendant::windowResized()
{
    m_world.windowResized();
}

void PressureLoopPendant::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPendantFace(p, rect());
    auto text = [&p](int x, int y, int w, const QString &s) { paintPendantLabel(p, QRect(x, y, w, 16), s); };
    text(60, 30, 70, QStringLiteral("AIR"));
    text(246, 30, 70, QStringLiteral("PE 1"));
    text(60, 64, 70, QStringLiteral("PSI"));
    text(60, 111, 70, QStringLiteral("% FLOW"));
    text(246, 64, 70, QStringLiteral("MIN PSI"));
    text(246, 111, 70, QStringLiteral("SPAN"));
    text(64, 232, 66, QStringLiteral("RUN"));

    const PressureLoopModel &m = m_world.model();
    // Paired with kDisplays by index: both need the same order, and a display added there needs a
    // value here, or the loop reads past this array.
    const float values[] = {m.Pressure, m.FlowSetting, m.PE1Min, m.PE1Span};
    // Every display shows the whole part of its value, up to three digits
    // inside its blank: 199.6 psi reads 199.
    for (std::size_t i = 0; i < std::size(kDisplays); ++i)
        paintDisplay(p, kDisplays[i].x, kDisplays[i].y, values[i]);
    paintArrowPair(p, QRect(44, 120, 24, 35));
    paintArrowPair(p, QRect(230, 73, 24, 35));
    paintArrowPair(p, QRect(230, 120, 24, 35));

    // The RUN lamp follows the controller's RUN output.
    const bool run = (m_world.words().shadowInt(shared::WordId::O2) & (1 << kRunBit)) != 0;
    paintLamp(p, QRect(kRunLampX, kRunLampY, 33, 33), QColor(255, 200, 40), run);

    paintPushButton(p, QRect(284, 180, 28, 26), QColor(40, 170, 60));
    paintPushButton(p, QRect(284, 220, 28, 26), QColor(200, 40, 40));
    text(318, 185, 50, QStringLiteral("START"));
    text(318, 225, 50, QStringLiteral("STOP"));
}

void PressureLoopPendant::pressAt(QPoint at)
{
    // The hit areas come from pendantHit, not from the rectangles painted above, so a control that
    // moves must move in both.
    const std::optional<PendantHit> hit = pendantHit(at.x(), at.y());
    if (!hit)
        return;
    // The push buttons click; the arrows are silent.
    switch (hit->control) {
    case PendantControl::Arrow: m_world.pressArrow(hit->arrow); break;
    case PendantControl::Start:
        m_world.pressStart();
        m_click.play();
        break;
    case PendantControl::Stop:
        m_world.pressStop();
        m_click.play();
        break;
    }
}

// A mouse move disarms the repeat just as a release does.
void PressureLoopPendant::mouseMoveEvent(QMouseEvent *) { m_world.repeat().disarm(); }

void PressureLoopPendant::releaseHeld() { m_world.repeat().disarm(); }

} // namespace worlds::pressureloop
