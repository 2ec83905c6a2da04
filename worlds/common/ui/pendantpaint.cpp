/*
 * Draws the pieces of a pendant's face with fixed colours and pixel offsets, at the places the
 * caller passes in. The functions share nothing but the painter: each sets the pen, brush or font
 * it needs and leaves it set, so a caller must not count on its own settings surviving a call.
 * paintPendantFace comes first, because it fills the whole face and turns on the antialiasing that
 * later shapes on the same painter keep.
 */
#include "worlds/common/ui/pendantpaint.h"

#include "worlds/common/core/digits.h"

#include <QPainter>
#include <QPolygon>

namespace worlds {

void paintPendantFace(QPainter &p, QRect face)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(face, QColor(60, 64, 70));
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(176, 180, 186));
    // One pixel more comes off the right and bottom because QPainter draws an outline one pixel
    // beyond a rectangle's width and height.
    p.drawRoundedRect(face.adjusted(2, 2, -3, -3), 8, 8);
}

void paintPendantLabel(QPainter &p, QRect box, const QString &text, int pixelSize)
{
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(20, 20, 20));
    p.drawText(box, Qt::AlignCenter, text);
}

void paintDisplay(QPainter &p, int x, int y, float value)
{
    p.fillRect(QRect(x, y, kDisplayWidth, kDisplayHeight), QColor(20, 24, 20));
    QFont font = p.font();
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 70, 50));
    const DisplayDigits d = displayDigits(value);
    for (int i = 0; i < d.count; ++i) {
        const DisplayDigit &digit = d.digits[std::size_t(i)];
        // Each digit is centred in its own 13 x 19 cell, so a narrow 1 does not shift its
        // neighbours.
        p.drawText(QRect(x + digit.x, y + 1, 13, 19), Qt::AlignCenter, QString::number(digit.digit));
    }
}

void paintReadout(QPainter &p, int x, int y, float value)
{
    const QRect blank(x, y, kReadoutWidth, kDisplayHeight);
    p.fillRect(blank, QColor(20, 24, 20));
    QFont font = p.font();
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 70, 50));
    // Right-aligned, so the decimals keep their place when the integer part gains a digit.
    p.drawText(blank.adjusted(0, 1, -3, 0), Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(readoutText(value)));
}

void paintArrowPair(QPainter &p, QRect box)
{
    p.setPen(QColor(30, 30, 30));
    p.setBrush(QColor(210, 210, 214));
    p.drawRect(box);
    p.setBrush(QColor(40, 40, 40));
    const int cx = box.center().x();
    const int mid = box.center().y();
    const int top = box.top(), bottom = box.bottom();
    p.drawLine(box.left(), mid, box.right(), mid);
    // For a box 20 wide and 40 high at (0, 0), cx is 9 and mid 19: this tip is at y 4 with its
    // base at 15, the lower arrow's base at 23 and tip at 35. Each half must be more than 8 pixels
    // high, or tip and base meet.
    p.drawPolygon(QPolygon({QPoint(cx, top + 4), QPoint(cx - 6, mid - 4), QPoint(cx + 6, mid - 4)}));
    p.drawPolygon(QPolygon({QPoint(cx, bottom - 4), QPoint(cx - 6, mid + 4), QPoint(cx + 6, mid + 4)}));
}

void paintLamp(QPainter &p, QRect box, QColor lit, bool on)
{
    p.setPen(QColor(20, 20, 20));
    // darker(260) divides the brightness by 2.6 and keeps the hue: 255 becomes about 98.
    p.setBrush(on ? lit : lit.darker(260));
    p.drawEllipse(box);
}

void paintPushButton(QPainter &p, QRect box, QColor colour)
{
    p.setPen(QColor(20, 20, 20));
    p.setBrush(colour);
    p.drawEllipse(box);
}

} // namespace worlds
