#include "worlds/pressureloop/pendant/pressurelooppendant.h"

#include "worlds/pressureloop/model/pendantlayout.h"

#include "worlds/common/core/digits.h"

#include <QMouseEvent>
#include <QPainter>

namespace worlds::pressureloop {

PressureLoopPendant::PressureLoopPendant(PressureLoopWorld &world, ClickSound &click, QWidget *parent)
    : QWidget(parent), m_world(world), m_click(click)
{
    setFixedSize(kPendantWidth, kPendantHeight);
    setFocusPolicy(Qt::ClickFocus);
    // Arrow presses change the values; the displays follow at the next poll.
    connect(&world, &PressureLoopWorld::polled, this, qOverload<>(&QWidget::update));
}

void PressureLoopPendant::drawDisplay(QPainter &p, int x, int y, float value) const
{
    p.fillRect(QRect(x, y, 44, 21), QColor(20, 24, 20));
    QFont font = p.font();
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 70, 50));
    const DisplayDigits d = displayDigits(value);
    for (int i = 0; i < d.count; ++i) {
        const DisplayDigit &digit = d.digits[std::size_t(i)];
        p.drawText(QRect(x + digit.x, y + 1, 13, 19), Qt::AlignCenter, QString::number(digit.digit));
    }
}

void PressureLoopPendant::drawArrows(QPainter &p, int x, int y) const
{
    p.setPen(QColor(30, 30, 30));
    p.setBrush(QColor(210, 210, 214));
    p.drawRect(QRect(x, y, 23, 34));
    p.setBrush(QColor(40, 40, 40));
    const int cx = x + 12;
    p.drawPolygon(QPolygon({QPoint(cx, y + 4), QPoint(cx - 6, y + 13), QPoint(cx + 6, y + 13)}));
    p.drawPolygon(QPolygon({QPoint(cx, y + 30), QPoint(cx - 6, y + 21), QPoint(cx + 6, y + 21)}));
}

void PressureLoopPendant::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(60, 64, 70));
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(176, 180, 186));
    p.drawRoundedRect(rect().adjusted(2, 2, -3, -3), 8, 8);

    QFont label = p.font();
    label.setPixelSize(12);
    label.setBold(true);
    auto text = [&p, &label](int x, int y, int w, const QString &s) {
        p.setFont(label);
        p.setPen(QColor(20, 20, 20));
        p.drawText(QRect(x, y, w, 16), Qt::AlignCenter, s);
    };
    text(60, 30, 70, QStringLiteral("AIR"));
    text(246, 30, 70, QStringLiteral("PE 1"));
    text(60, 64, 70, QStringLiteral("PSI"));
    text(60, 111, 70, QStringLiteral("% FLOW"));
    text(246, 64, 70, QStringLiteral("MIN PSI"));
    text(246, 111, 70, QStringLiteral("SPAN"));
    text(64, 232, 66, QStringLiteral("RUN"));

    const PressureLoopModel &m = m_world.model();
    const float values[] = {m.Pressure, m.FlowSetting, m.PE1Min, m.PE1Span};
    for (std::size_t i = 0; i < std::size(kDisplays); ++i)
        drawDisplay(p, kDisplays[i].x, kDisplays[i].y, values[i]);
    drawArrows(p, 44, 120);
    drawArrows(p, 230, 73);
    drawArrows(p, 230, 120);

    // The RUN lamp follows the controller's RUN output.
    const bool run = (m_world.words().shadowInt(shared::WordId::O2) & (1 << kRunBit)) != 0;
    p.setPen(QColor(20, 20, 20));
    p.setBrush(run ? QColor(255, 200, 40) : QColor(110, 90, 40));
    p.drawEllipse(QRect(kRunLampX, kRunLampY, 33, 33));

    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QRect(284, 180, 28, 26));
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRect(284, 220, 28, 26));
    text(318, 185, 50, QStringLiteral("START"));
    text(318, 225, 50, QStringLiteral("STOP"));
}

void PressureLoopPendant::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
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

void PressureLoopPendant::mouseMoveEvent(QMouseEvent *) { m_world.repeat().disarm(); }

void PressureLoopPendant::mouseReleaseEvent(QMouseEvent *)
{
    m_world.repeat().disarm();
    m_world.camera().endDrag();
}

void PressureLoopPendant::focusOutEvent(QFocusEvent *)
{
    m_world.repeat().disarm();
    m_world.camera().endDrag();
}

} // namespace worlds::pressureloop
