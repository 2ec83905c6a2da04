#include "worlds/tankheat/pendant/tankheatpendant.h"

#include "worlds/tankheat/model/pendantlayout.h"

#include "worlds/common/ui/pendantpaint.h"

#include <QPainter>

#include <cmath>

namespace worlds::tankheat {

namespace {

// The pendant's captions are a size smaller than the other worlds'.
void label(QPainter &p, QRect r, const QString &text, int px = 11) { paintPendantLabel(p, r, text, px); }

void digit(QPainter &p, QRect r, int value, QColor ink, int px)
{
    QFont f = p.font();
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(r, Qt::AlignCenter, QString::number(value));
}

void arrow(QPainter &p, int left, int top, bool up)
{
    p.setPen(QColor(30, 30, 30));
    p.setBrush(QColor(210, 210, 214));
    p.drawRect(QRect(left, top, 16, 16));
    p.setBrush(QColor(40, 40, 40));
    const int cx = left + 8;
    const int tip = up ? top + 3 : top + 13, base = up ? top + 12 : top + 4;
    p.drawPolygon(QPolygon({QPoint(cx, tip), QPoint(cx - 5, base), QPoint(cx + 5, base)}));
}

} // namespace

TankHeatPendant::TankHeatPendant(TankHeatWorld &world, ClickSound &click, QWidget *parent)
    : PendantWidget(QSize(kPendantWidth, kPendantHeight), world.camera(), click, parent), m_world(world)
{
    // Thumbwheel changes show at once; lamps and display follow the poll.
    connect(&world, &TankHeatWorld::polled, this, &TankHeatPendant::polled);
}

TankHeatPendant::Shown TankHeatPendant::shown()
{
    const auto o2 = std::uint32_t(m_world.words().shadowInt(shared::WordId::O2));
    return {m_world.displayDigits(), o2 & ((1u << kRunBit) | (1u << kIdleBit) | (1u << kFullLampBit)),
            m_world.thumbwheelDigits(), m_world.mode()};
}

void TankHeatPendant::polled()
{
    if (!m_painted || !(*m_painted == shown()))
        update();
}

void TankHeatPendant::paintEvent(QPaintEvent *)
{
    m_painted = shown();
    QPainter p(this);
    paintPendantFace(p, rect());
    label(p, QRect(10, 10, 219, 18), QStringLiteral("BATCH 2"), 14);

    // The thumbwheel: up arrows, digits, down arrows, and Enter beside them.
    label(p, QRect(28, 52, 96, 16), QStringLiteral("THUMBWHEEL"), 10);
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(230, 230, 220));
    p.drawRect(QRect(30, 91, 82, 21));
    for (int k = 0; k < 4; ++k) {
        arrow(p, 32 + 20 * k, 71, true);
        arrow(p, 32 + 20 * k, 115, false);
        digit(p, QRect(kThumbX + kThumbStep * k, kThumbY, 10, 15), int(m_world.thumbwheelDigits()[std::size_t(k)]),
              QColor(20, 20, 20), 14);
    }
    paintPushButton(p, QRect(147, 89, 28, 23), QColor(230, 230, 230));
    label(p, QRect(176, 92, 50, 16), QStringLiteral("ENTER"), 10);

    // The ladder's four-digit display; a place above 9 stays dark.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 24, 20));
    p.drawRect(QRect(40, 148, 66, 25));
    for (int k = 0; k < 4; ++k) {
        const int v = m_world.displayDigits()[std::size_t(k)];
        if (v >= 0 && v <= 9)
            digit(p, QRect(kDisplayX + kDisplayStep * k, kDisplayY, 12, 17), v, QColor(255, 70, 50), 16);
    }
    label(p, QRect(40, 130, 66, 16), QStringLiteral("DISPLAY"), 10);

    // The lamps follow the ladder's outputs.
    const auto o2 = std::uint32_t(m_world.words().shadowInt(shared::WordId::O2));
    const int lampBits[3] = {kRunBit, kIdleBit, kFullLampBit};
    const QColor lit[3] = {QColor(60, 220, 80), QColor(255, 200, 40), QColor(240, 60, 50)};
    const QString names[3] = {QStringLiteral("RUN"), QStringLiteral("IDLE"), QStringLiteral("FULL")};
    for (int i = 0; i < 3; ++i) {
        const bool on = (o2 >> lampBits[i]) & 1u;
        p.setPen(QColor(20, 20, 20));
        p.setBrush(on ? lit[i] : lit[i].darker(300));
        p.drawEllipse(QRect(kLampX, kLampY[i], 22, 27));
        label(p, QRect(50, kLampY[i] + 5, 50, 16), names[i]);
    }

    // The mode selector: a knob whose pointer shows A, B or C.
    const QPointF centre(kModeX + 30.5, kModeY + 40);
    label(p, QRect(kModeX - 6, kModeY - 2, 16, 14), QStringLiteral("A"));
    label(p, QRect(kModeX + 22, kModeY - 10, 16, 14), QStringLiteral("B"));
    label(p, QRect(kModeX + 50, kModeY - 2, 16, 14), QStringLiteral("C"));
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(50, 50, 56));
    p.drawEllipse(centre, 20, 20);
    const int mode = m_world.mode();
    if (mode >= 0) {
        const double angle = (-135.0 + 45.0 * mode) * M_PI / 180.0;
        p.setPen(QPen(QColor(240, 240, 240), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + QPointF(std::cos(angle) * 17, std::sin(angle) * 17));
    }
    label(p, QRect(kModeX, kModeY + 62, 61, 14), QStringLiteral("MODE"), 10);

    paintPushButton(p, QRect(147, 220, 28, 24), QColor(40, 170, 60));
    paintPushButton(p, QRect(147, 252, 28, 24), QColor(200, 40, 40));
    label(p, QRect(177, 224, 50, 16), QStringLiteral("START"));
    label(p, QRect(177, 256, 50, 16), QStringLiteral("STOP"));
}

void TankHeatPendant::pressAt(QPoint at)
{
    const std::optional<PendantHit> hit = pendantHit(at.x(), at.y());
    if (!hit)
        return;
    switch (hit->control) {
    case PendantControl::Start: m_world.pressStart(); break;
    case PendantControl::Stop: m_world.pressStop(); break;
    case PendantControl::Enter: m_world.pressEnter(); break;
    case PendantControl::Mode: m_world.selectMode(hit->index); break;
    case PendantControl::DigitUp: m_world.thumbwheelUp(hit->index); break;
    case PendantControl::DigitDown: m_world.thumbwheelDown(hit->index); break;
    }
    m_click.play();
    update();
}

} // namespace worlds::tankheat
