/*
 * Paints the pendant's face and hands clicks to the world, which keeps the button and lamp state.
 * After each poll the world's signal reaches polled, which asks for a repaint if the lamp pattern
 * differs from the one last painted; paintEvent then reads the lamps afresh.
 */
#include "worlds/door/pendant/doorpendant.h"

#include "worlds/door/model/pendantlayout.h"

#include "worlds/common/ui/pendantpaint.h"

#include <QPainter>

namespace worlds::door {

DoorPendant::DoorPendant(DoorWorld &world, ClickSound &click, QWidget *parent)
    : PendantWidget(QSize(kPendantWidth, kPendantHeight), world.camera(), click, parent), m_world(world)
{
    connect(&world, &DoorWorld::polled, this, &DoorPendant::polled);
}

void DoorPendant::windowResized()
{
    m_world.windowResized();
}

unsigned DoorPendant::litLamps() const
{
    unsigned lit = 0;
    // Bit i stands for the table's row, not the VarnholtO2 bit: outputs 2 and 4 on give 1 | 4 = 5.
    // The command bits stay out, so they cause no repaint.
    for (std::size_t i = 0; i < std::size(kLamps); ++i)
        lit |= m_world.lampOn(kLamps[i].bit) ? 1u << i : 0u;
    return lit;
}

void DoorPendant::polled()
{
    // Before the first paint m_painted is empty and equals no pattern, not even 0.
    if (m_painted != litLamps())
        update();
}

void DoorPendant::paintEvent(QPaintEvent *)
{
    m_painted = litLamps();
    QPainter p(this);
    paintPendantFace(p, rect());

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.drawText(QRect(0, 18, width(), 28), Qt::AlignCenter, QStringLiteral("DOOR"));

    font.setPixelSize(12);
    p.setFont(font);
    struct Button {
        int top;
        const char *label;
        QColor colour;
    };
    const Button buttons[] = {{76, "OPEN", QColor(40, 170, 60)},
                              {112, "CLOSE", QColor(40, 170, 60)},
                              {150, "STOP", QColor(200, 40, 40)}};
    for (const Button &b : buttons) {
        p.setPen(QColor(20, 20, 20));
        p.setBrush(b.colour);
        // Covers x 23 to 52, the column pendantHit accepts, so the two must move together.
        p.drawEllipse(QRect(23, b.top, 30, 31));
        p.drawText(QRect(58, b.top, 60, 31), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(b.label));
    }
    // The lamps follow the controller's outputs as the last poll read them.
    for (const LampPlace &lamp : kLamps) {
        const bool on = m_world.lampOn(lamp.bit);
        p.setPen(QColor(20, 20, 20));
        p.setBrush(on ? QColor(255, 200, 40) : QColor(110, 90, 40));
        p.drawEllipse(QRect(lamp.x, lamp.y, kLampSize, kLampSize));
        p.drawText(QRect(lamp.x + kLampSize + 6, lamp.y, 60, kLampSize), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromLatin1(lamp.label));
    }
}

void DoorPendant::pressAt(QPoint at)
{
    // A click beside or between the buttons presses nothing and makes no sound.
    if (const std::optional<DoorButton> button = pendantHit(at.x(), at.y())) {
        m_world.press(*button);
        m_click.play();
    }
}

} // namespace worlds::door
