/*
 * Paints the pendant and passes clicks on it to the world. Each repaint draws the whole unlit face
 * first and the lit lamps over it, taking the mode lamps from VarnholtI1 and the others from
 * VarnholtO2. The widget keeps no lamp state of its own, so it asks for a repaint at both of the
 * world's signals. A click is looked up in the layout's button table, and the index found there
 * goes to the world.
 */
#include "worlds/elevator/pendant/elevatorpendant.h"

#include "worlds/elevator/model/pendantlayout.h"

#include <QPainter>

namespace worlds::elevator {

namespace {

// Leaves its font and pen set in the painter, so a shape drawn afterwards gets the text's colour
// as its outline unless a new pen is set first.
void label(QPainter &p, QRect r, const QString &text, int px, QColor colour = QColor(25, 25, 25))
{
    QFont f = p.font();
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The corners lie 4 pixels inside r: for lamp 6, 20 pixels wide at (15, 49), the upward tip is at
// (24, 53).
QPolygon triangle(QRect r, bool up)
{
    const int cx = r.center().x();
    return up ? QPolygon({QPoint(cx, r.top() + 4), QPoint(r.left() + 4, r.bottom() - 4), QPoint(r.right() - 4, r.bottom() - 4)})
              : QPolygon({QPoint(cx, r.bottom() - 4), QPoint(r.left() + 4, r.top() + 4), QPoint(r.right() - 4, r.top() + 4)});
}

} // namespace

ElevatorPendant::ElevatorPendant(ElevatorWorld &world, ClickSound &click, QWidget *parent)
    : PendantWidget(QSize(kPendantWidth, kPendantHeight), world.camera(), click, parent), m_world(world)
{
    // update has several overloads; qOverload<> picks the one without arguments, which only
    // schedules a repaint.
    connect(&world, &ElevatorWorld::polled, this, qOverload<>(&QWidget::update));
    connect(&world, &ElevatorWorld::inputsChanged, this, qOverload<>(&QWidget::update));
}

void ElevatorPendant::paintFace(QPainter &p) const
{
    p.fillRect(rect(), QColor(70, 72, 76));
    // The hall panel: floors 1 and 2 above, 3 and 4 below.
    p.setPen(QColor(30, 30, 30));
    p.setBrush(QColor(222, 218, 204));
    p.drawRoundedRect(QRect(3, 3, 88, 176), 6, 6);
    label(p, QRect(7, 10, 35, 16), QStringLiteral("1"), 13);
    label(p, QRect(49, 10, 35, 16), QStringLiteral("2"), 13);
    label(p, QRect(7, 95, 35, 16), QStringLiteral("3"), 13);
    label(p, QRect(49, 95, 35, 16), QStringLiteral("4"), 13);
    // Unlit lamps under the lamp places: each button shows its arrow.
    for (const PendantLamp &l : kPendantLamps) {
        if (l.bit < 6)
            continue;
        const QRect r(l.x, l.y, l.size, l.size);
        p.setBrush(QColor(150, 150, 140));
        p.setPen(QColor(60, 60, 60));
        p.drawEllipse(r);
        p.setBrush(QColor(70, 70, 70));
        // Bits 6 to 8 are the hall up buttons and 9 to 11 the hall down ones.
        p.drawPolygon(triangle(r, l.bit <= 8));
    }
    // The car panel.
    p.setBrush(QColor(168, 172, 178));
    p.setPen(QColor(30, 30, 30));
    p.drawRoundedRect(QRect(97, 3, 79, 176), 6, 6);
    label(p, QRect(97, 7, 79, 14), QStringLiteral("ELEVATOR"), 10);
    const std::array<QString, 4> floors{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    for (const PendantLamp &l : kPendantLamps) {
        if (l.bit < 1 || l.bit > 4)
            continue;
        const QRect r(l.x, l.y, l.size, l.size);
        p.setBrush(QColor(90, 92, 96));
        p.setPen(QColor(40, 40, 40));
        p.drawEllipse(r);
        label(p, r, floors[std::size_t(l.bit - 1)], 11, QColor(230, 230, 230));
    }
    // The key selector and its positions.
    p.setBrush(QColor(60, 60, 64));
    p.drawEllipse(QRect(124, 84, 20, 12));
    label(p, QRect(104, 68, 22, 12), QStringLiteral("A"), 9);
    label(p, QRect(125, 62, 18, 12), QStringLiteral("B"), 9);
    label(p, QRect(146, 68, 22, 12), QStringLiteral("C"), 9);
    for (const ModeLamp &m : kModeLamps) {
        p.setBrush(QColor(40, 60, 40));
        p.drawEllipse(QRect(m.x, m.y, kModeLampSize, kModeLampSize));
    }
    // STOP and CALL are drawn at fixed places equal to those of lamps 0 and 5 in the table; both
    // must change together, or the lit lamp misses its button.
    p.setBrush(QColor(150, 30, 30));
    p.drawEllipse(QRect(112, 102, 19, 19));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QRect(141, 103, 19, 19));
    label(p, QRect(104, 124, 32, 10), QStringLiteral("STOP"), 8);
    label(p, QRect(137, 124, 32, 10), QStringLiteral("CALL"), 8);
    // The speaker grille.
    p.setPen(QColor(70, 70, 74));
    for (int y = 142; y < 172; y += 5)
        p.drawLine(110, y, 164, y);
}

void ElevatorPendant::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintFace(p);
    // The selector's lamps follow VarnholtI1; the others the controller's VarnholtO2.
    const auto i1 = std::uint32_t(m_world.words().shadowInt(shared::WordId::I1));
    // Without this the grille's pen would outline the lit mode lamps.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 255, 90));
    for (const ModeLamp &m : kModeLamps)
        if (((i1 >> m.bit) & 1u) != 0)
            p.drawEllipse(QRect(m.x, m.y, kModeLampSize, kModeLampSize));
    const auto o2 = std::uint32_t(m_world.words().shadowInt(shared::WordId::O2));
    for (const PendantLamp &l : kPendantLamps) {
        if (((o2 >> l.bit) & 1u) == 0)
            continue;
        const QRect r(l.x, l.y, l.size, l.size);
        // Set again for each lamp because label changes the pen.
        p.setPen(QColor(60, 40, 0));
        p.setBrush(l.bit == 0 ? QColor(255, 60, 40) : QColor(255, 214, 80));
        p.drawEllipse(r);
        // Lamps 0 and 5 get neither arrow nor number.
        if (l.bit >= 6) {
            p.setBrush(QColor(90, 50, 0));
            p.drawPolygon(triangle(r, l.bit <= 8));
        } else if (l.bit >= 1 && l.bit <= 4) {
            label(p, r, QString::number(l.bit), 11, QColor(60, 30, 0));
        }
    }
}

void ElevatorPendant::pressAt(QPoint at)
{
    const std::optional<std::size_t> hit = pendantButtonAt(at.x(), at.y());
    // A click between the buttons makes no sound and does not reach the world.
    if (!hit)
        return;
    m_world.pressButton(*hit);
    m_click.play();
}

} // namespace worlds::elevator
