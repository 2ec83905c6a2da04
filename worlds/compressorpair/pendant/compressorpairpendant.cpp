#include "worlds/compressorpair/pendant/compressorpairpendant.h"

#include "worlds/common/ui/pendantpaint.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace worlds::compressorpair {

namespace {

// The selector's positions, as the knob's pointer shows them: up-right to
// A, right to B, down-right to C.
constexpr double kPointerDegrees[] = {-40.0, 0.0, 40.0};

} // namespace

CompressorPairPendant::CompressorPairPendant(CompressorPairWorld &world, ClickSound &click, QWidget *parent)
    : PendantWidget(QSize(kPendantWidth, kPendantHeight), world.camera(), click, parent), m_world(world)
{
    // Arrow presses change the values; the displays follow at the next poll.
    connect(&world, &CompressorPairWorld::polled, this, qOverload<>(&QWidget::update));
}

void CompressorPairPendant::paintLcd(QPainter &p) const
{
    p.fillRect(QRect(kLcdX, kLcdY, kLcdWidth, kLcdHeight), QColor(120, 140, 100));
    QFont font = p.font();
    font.setPixelSize(24);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(20, 28, 20));
    const std::array<int, 4> &digits = m_world.lcd();
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (lcdShows(digits[i]))
            p.drawText(QRect(kLcdDigitX[i], kLcdDigitY, kLcdDigitWidth, kLcdDigitHeight), Qt::AlignCenter,
                       QString::number(digits[i]));
}

void CompressorPairPendant::paintSelector(QPainter &p) const
{
    const QRect knob(kSelectorX, kSelectorY, kSelectorWidth, kSelectorHeight);
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(45, 45, 50));
    p.drawEllipse(knob);
    const auto i1 = std::uint32_t(m_world.words().shadowInt(shared::WordId::I1));
    // Each set position is drawn, in the order A, B, C.
    for (int k = 0; k < 3; ++k) {
        if ((i1 & (1u << (kSelectorABit + k))) == 0)
            continue;
        const double a = kPointerDegrees[k] * std::numbers::pi / 180.0;
        const QPointF c = QRectF(knob).center();
        p.setPen(QPen(QColor(240, 240, 240), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::cos(a) * 22.0, std::sin(a) * 22.0));
    }
}

void CompressorPairPendant::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPendantFace(p, rect());
    auto text = [&p](int x, int y, int w, const QString &s) { paintPendantLabel(p, QRect(x, y, w, 16), s); };
    text(28, 30, 80, QStringLiteral("AIR"));
    text(190, 30, 80, QStringLiteral("PE 1"));
    text(351, 30, 80, QStringLiteral("PE 2"));
    text(36, 70, 64, QStringLiteral("PSI"));
    text(36, 114, 64, QStringLiteral("% FLOW"));
    for (const int x : {203, 364}) {
        text(x, 58, 52, QStringLiteral("MIN PSI"));
        text(x, 114, 52, QStringLiteral("SPAN"));
    }

    const CompressorPairModel &m = m_world.model();
    const float values[] = {m.Pressure, m.FlowSetting, m.PE1Min, m.PE1Span, m.PE2Min, m.PE2Span};
    // Each display, the pressure's too, shows the whole part of its value.
    for (std::size_t i = 0; i < std::size(kDisplays); ++i)
        paintDisplay(p, kDisplays[i].x, kDisplays[i].y, values[i]);
    paintArrowPair(p, QRect(18, 125, 24, 35));
    for (const int x : {179, 340}) {
        paintArrowPair(p, QRect(x, 75, 24, 40));
        paintArrowPair(p, QRect(x, 125, 24, 35));
    }

    paintLcd(p);
    paintSelector(p);
    text(330, 186, 30, QStringLiteral("A"));
    text(330, 220, 30, QStringLiteral("B"));
    text(330, 254, 30, QStringLiteral("C"));

    // The lamps follow the controller's outputs.
    const auto o2 = std::uint32_t(m_world.words().shadowInt(shared::WordId::O2));
    const int lampBits[] = {kRunBit, kC1LampBit, kC2LampBit};
    const QColor lampColours[] = {QColor(255, 200, 40), QColor(60, 230, 80), QColor(60, 230, 80)};
    const QString lampNames[] = {QStringLiteral("RUN"), QStringLiteral("C1"), QStringLiteral("C2")};
    for (std::size_t i = 0; i < kLampY.size(); ++i) {
        paintLamp(p, QRect(kLampX, kLampY[i], 33, 33), lampColours[i], (o2 & (1u << lampBits[i])) != 0);
        text(kLampX + 38, kLampY[i] + 9, 40, lampNames[i]);
    }

    paintPushButton(p, QRect(391, 194, 35, 32), QColor(40, 170, 60));
    paintPushButton(p, QRect(391, 232, 35, 32), QColor(200, 40, 40));
    text(430, 202, 60, QStringLiteral("START"));
    text(430, 240, 60, QStringLiteral("STOP"));
}

void CompressorPairPendant::pressAt(QPoint at)
{
    const std::optional<PendantHit> hit = pendantHit(at.x(), at.y());
    if (!hit)
        return;
    // The push buttons and the selector click; the arrows are silent.
    switch (hit->control) {
    case PendantControl::Arrow: m_world.pressArrow(hit->arrow); break;
    case PendantControl::Start:
        m_click.play();
        m_world.pressStart();
        break;
    case PendantControl::Stop:
        m_click.play();
        m_world.pressStop();
        break;
    case PendantControl::Selector:
        m_click.play();
        m_world.turnSelector(hit->selectorBit);
        update();
        break;
    }
}

void CompressorPairPendant::mouseMoveEvent(QMouseEvent *) { m_world.repeat().disarm(); }

void CompressorPairPendant::releaseHeld() { m_world.repeat().disarm(); }

} // namespace worlds::compressorpair
