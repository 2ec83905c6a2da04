/*
 * Paints the scene in fixed scene coordinates from back to front: wall, floor and pipe first, then
 * the fittings that stand before them. valveScene makes a whole frame at scene size and puts the
 * bubbles between pipe and fittings. valveBackground makes a scaled picture without bubbles;
 * drawValveBubbles can then go on top of it, because it clips itself to the open stretches of
 * pipe. The helpers share only the painter and the pipe constants, so a fitting that moves needs
 * its cut in valveBubbleArea moved too.
 */
#include "simulator/process/windows/analysiswindow/valvescene.h"

#include "platform/gfx/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace varnholt {

namespace {

constexpr int kPipeTop = 410;
constexpr int kPipeHeight = 44;
constexpr int kPipeLeft = 30;
constexpr int kPipeRight = 800;

// Sizes come in pixels and the font wants points: at 96 dots per inch a point is 4/3 pixel, so 16
// px becomes 12 pt.
QFont labelFont(int px, bool bold = true)
{
    platform::pinFonts();
    return platform::pinnedFont({QStringLiteral("Arial"), px * 0.75, bold ? 700 : 400}, 96);
}

// Leaves its font and pen colour on the painter, so a caller that draws an outline after a label
// sets its pen again first.
void drawLabel(QPainter &p, const QRect &r, const QString &text, int px, QColor colour = Qt::black)
{
    p.setFont(labelFont(px));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void drawPipe(QPainter &p, bool water)
{
    QLinearGradient steel(0, kPipeTop, 0, kPipeTop + kPipeHeight);
    steel.setColorAt(0, QColor(120, 124, 130));
    steel.setColorAt(0.35, QColor(215, 218, 222));
    steel.setColorAt(1, QColor(90, 94, 100));
    p.setPen(QPen(QColor(60, 60, 64), 2));
    p.setBrush(steel);
    p.drawRect(kPipeLeft, kPipeTop, kPipeRight - kPipeLeft, kPipeHeight);
    // The water inside: a darker band, blue while it flows.
    p.setPen(Qt::NoPen);
    p.setBrush(water ? QColor(40, 110, 210) : QColor(70, 90, 120));
    // The band runs from y 422 to 442, 12 pixels inside the pipe at top and bottom.
    // valveBubbleArea starts from this same rectangle, so the two must change together.
    p.drawRect(kPipeLeft + 2, kPipeTop + 12, kPipeRight - kPipeLeft - 4, kPipeHeight - 24);
    // Flanges every 150 pixels.
    p.setPen(QPen(QColor(60, 60, 64), 1));
    p.setBrush(QColor(150, 154, 160));
    // Flanges stand at x 90, 240, 390, 540 and 690. They come after the water and so cross it.
    for (int x = kPipeLeft + 60; x < kPipeRight; x += 150)
        p.drawRect(x, kPipeTop - 6, 8, kPipeHeight + 12);
}

void drawValve(QPainter &p)
{
    const int cx = 170;
    const int cy = kPipeTop + kPipeHeight / 2;
    // The body: two cones meeting at the seat.
    QPainterPath body;
    body.moveTo(cx - 50, cy - 38);
    body.lineTo(cx, cy);
    body.lineTo(cx - 50, cy + 38);
    body.closeSubpath();
    body.moveTo(cx + 50, cy - 38);
    body.lineTo(cx, cy);
    body.lineTo(cx + 50, cy + 38);
    body.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(190, 40, 40));
    p.drawPath(body);
    // Stem and actuator dome.
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(cx - 4, cy - 120, 8, 120);
    p.setBrush(QColor(60, 90, 160));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is a half turn and only the upper
    // half of the ellipse is drawn. Its flat side, at y 307, rests on the plate below.
    p.drawChord(QRect(cx - 60, cy - 170, 120, 90), 0, 180 * 16);
    p.drawRect(cx - 60, cy - 126, 120, 8);
    drawLabel(p, QRect(cx - 90, cy + 44, 180, 22), QStringLiteral("CONTROL VALVE"), 14);
    // The signal line from the controller to the actuator.
    p.setPen(QPen(QColor(40, 40, 40), 2, Qt::DashLine));
    // Runs from the dome's top at y 262 up to 250, the lower edge of the box in drawController.
    p.drawLine(cx, cy - 170, cx, 250);
}

void drawController(QPainter &p)
{
    const QRect box(60, 70, 260, 180);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(225, 225, 215));
    p.drawRoundedRect(box, 8, 8);
    drawLabel(p, QRect(box.left(), box.top() + 8, box.width(), 24), QStringLiteral("CONTROLLER"), 16);
    // Its I/O cards with their lamps.
    for (int i = 0; i < 5; ++i) {
        // Cards are 36 wide and 45 apart: the first starts at x 80 and the fifth at 260, ending
        // inside the box, which reaches x 320.
        const QRect card(box.left() + 20 + i * 45, box.top() + 44, 36, 110);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(QColor(70, 75, 85));
        p.drawRect(card);
        for (int j = 0; j < 4; ++j) {
            // One lamp is lit on each card, a step lower from card to card; the fifth card wraps
            // round to the top lamp.
            p.setBrush(j == i % 4 ? QColor(80, 220, 80) : QColor(40, 80, 40));
            p.drawEllipse(QPoint(card.center().x(), card.top() + 16 + j * 22), 4, 4);
        }
    }
    // Wiring from the controller to the operator station and the meter.
    p.setPen(QPen(QColor(40, 40, 40), 2, Qt::DashLine));
    p.drawLine(box.right(), box.top() + 60, 590, box.top() + 60);
    p.drawLine(box.right() - 40, box.bottom(), box.right() - 40, 330);
    // Passes at y 330 between the operator station, which ends at 300, and the meter, which begins
    // at 340.
    p.drawLine(box.right() - 40, 330, 600, 330);
}

void drawStation(QPainter &p)
{
    const QRect panel(590, 90, 236, 210);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(240, 200, 60));
    p.drawRoundedRect(panel, 6, 6);
    drawLabel(p, QRect(panel.left(), panel.top() + 6, panel.width(), 22), QStringLiteral("OPERATOR STATION"), 14);
    drawLabel(p, QRect(600, 128, 220, 20), QStringLiteral("PUMP"), 15);
    drawLabel(p, QRect(612, 192, 98, 16), QStringLiteral("ON"), 12);
    drawLabel(p, QRect(716, 192, 98, 16), QStringLiteral("OFF"), 12);
    drawLabel(p, QRect(600, 218, 220, 20), QStringLiteral("SETPOINT"), 15);
    // The thumbwheel's housing behind its four digits.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(50, 50, 55));
    p.drawRect(678, 238, 104, 40);
}

void drawMeterBody(QPainter &p)
{
    const int cy = kPipeTop + kPipeHeight / 2;
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(60, 120, 170));
    p.drawRoundedRect(QRect(596, 340, 130, 130), 10, 10);
    p.setBrush(Qt::black);
    // The display's window, x 612 to 710 and y 360 to 400. paintMeter's digits fall inside it,
    // from x 620 to 698 and y 367 to 393, so the window and the kMeterDigit constants belong
    // together.
    p.drawRect(612, 360, 98, 40);
    drawLabel(p, QRect(596, 474, 130, 20), QStringLiteral("FLOW METER"), 14);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 150, 200));
    p.drawRect(596, cy - 26, 130, 52);
    drawLabel(p, QRect(596, cy - 10, 130, 20), QStringLiteral("L/s x 0.001"), 11, Qt::white);
}

void drawPump(QPainter &p)
{
    const int cy = kPipeTop + kPipeHeight / 2;
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(60, 140, 80));
    p.drawRect(760, cy + 30, 60, 80);
    p.drawEllipse(QPoint(790, cy), 36, 36);
    drawLabel(p, QRect(750, cy + 112, 80, 20), QStringLiteral("PUMP"), 14);
}

// Seven segments a to g of each digit.
constexpr bool kSegments[10][7] = {
    {1, 1, 1, 1, 1, 1, 0}, {0, 1, 1, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 0, 1}, {1, 1, 1, 1, 0, 0, 1}, {0, 1, 1, 0, 0, 1, 1},
    {1, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1, 1},
};

void drawBackground(QPainter &p, bool running)
{
    // The hint stays set on the painter, so the fittings drawn after the background are smoothed
    // as well.
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient wall(0, 0, 0, kValveSceneSize.height());
    wall.setColorAt(0, QColor(205, 215, 228));
    wall.setColorAt(1, QColor(170, 180, 195));
    p.fillRect(QRect(QPoint(0, 0), kValveSceneSize), wall);
    p.fillRect(QRect(0, 540, kValveSceneSize.width(), 84), QColor(140, 130, 115));
    drawPipe(p, running);
}

void drawFittings(QPainter &p)
{
    drawValve(p);
    drawController(p);
    drawStation(p);
    drawMeterBody(p);
    drawPump(p);
}

} // namespace

QRegion valveBubbleArea()
{
    // The water band, less where the valve's body, the meter and the pump
    // stand in front of the pipe.
    QRegion water(kPipeLeft + 2, kPipeTop + 12, kPipeRight - kPipeLeft - 4, kPipeHeight - 24);
    // Each cut is the fitting's outline with 2 pixels to spare for its pen: the valve's body spans
    // x 120 to 220 and the cut 118 to 222. Bubbles remain visible at x 32 to 118, 222 to 594 and
    // 728 to 752.
    water -= QRegion(118, kPipeTop, 104, kPipeHeight);
    water -= QRegion(594, kPipeTop - 28, 134, kPipeHeight + 56);
    water -= QRegion(752, kPipeTop - 38, 76, kPipeHeight + 76);
    return water;
}

void drawValveBubbles(QPainter &p, double offset)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Intersecting keeps a clip the caller has already set, where replacing it would let bubbles
    // paint outside that clip.
    p.setClipRegion(valveBubbleArea(), Qt::IntersectClip);
    p.setPen(QPen(QColor(220, 240, 255), 1));
    p.setBrush(QColor(170, 210, 255));
    // One bubble every 36 pixels, each a little up or down by its place in
    // the pipe, so that the row reads as water moving, not a dotted line.
    const double shift = std::fmod(offset, 36.0);
    // Starts one bubble before the pipe so that a shift brings it in from the left: at shift 24 it
    // stands at x 30 and is drawn, at 12 it stands at 18 and is skipped.
    for (int k = -1; kPipeLeft + 12 + k * 36 < kPipeRight; ++k) {
        const double x = kPipeLeft + 12 + k * 36 + shift;
        if (x < kPipeLeft || x > kPipeRight - 10)
            continue;
        // Gives -1, 0 or 1. The remainder of a negative k is negative in C++, hence the added 3: k
        // = -1 gives 1, k = 0 gives -1. At 5 pixels a step and a radius of 4, bubbles stay within
        // y 423 to 441, inside the band.
        const int dy = ((k % 3) + 3) % 3 - 1;
        p.drawEllipse(QPointF(x, kPipeTop + kPipeHeight / 2 + dy * 5), 4, 4);
    }
    p.restore();
}

QImage valveBackground(bool running, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and scaled edges need not cover the last row or column
    // exactly.
    image.fill(Qt::black);
    QPainter p(&image);
    // Width and height scale separately, so a size of other proportions stretches the scene to
    // fill the image.
    p.scale(double(size.width()) / kValveSceneSize.width(), double(size.height()) / kValveSceneSize.height());
    drawBackground(p, running);
    // The valve, stem and fittings stand in front of the water.
    if (running)
        drawFittings(p);
    else {
        drawFittings(p);
        paintMeter(p, QStringLiteral("0000"));
    }
    return image;
}

QImage valveScene(analysis::ValveFrame frame)
{
    const bool running = frame != analysis::ValveFrame::Still;
    QImage image(kValveSceneSize, QImage::Format_RGB32);
    QPainter p(&image);
    drawBackground(p, running);
    if (running)
        drawValveBubbles(p, frame == analysis::ValveFrame::A ? 0 : frame == analysis::ValveFrame::B ? 12 : 24);
    drawFittings(p);
    if (!running)
        paintMeter(p, QStringLiteral("0000"));
    return image;
}

QImage lcdDigit(int digit)
{
    QImage image(kLcdDigitSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    const QColor lit(255, 30, 30);
    const QColor dark(60, 0, 0);
    const int w = kLcdDigitSize.width(), h = kLcdDigitSize.height();
    // Bars in the order a to g, the column order of kSegments. At 18 by 26, b is 3 wide and 8 high
    // at (13, 4).
    const QRect bars[7] = {
        {4, 2, w - 8, 3},          // a
        {w - 5, 4, 3, h / 2 - 5},  // b
        {w - 5, h / 2 + 1, 3, h / 2 - 5}, // c
        {4, h - 5, w - 8, 3},      // d
        {2, h / 2 + 1, 3, h / 2 - 5},     // e
        {2, 4, 3, h / 2 - 5},      // f
        {4, h / 2 - 1, w - 8, 3},  // g
    };
    for (int s = 0; s < 7; ++s)
        p.fillRect(bars[s], kSegments[std::clamp(digit, 0, 9)][s] ? lit : dark);
    return image;
}

// Fills places from the left and stops at the end of the text, so "57" would take the two leftmost
// places; pad with zeros to keep the units on the right. Text past four characters is ignored, and
// a character that is no digit has the value -1, which lcdDigit clamps to 0.
void paintMeter(QPainter &p, const QString &digits)
{
    for (int i = 0; i < 4 && i < digits.size(); ++i)
        p.drawImage(QPoint(kMeterDigitX[i], kMeterDigitY), lcdDigit(digits[i].digitValue()));
}

QPixmap pushButtonFace(bool on)
{
    // As wide as the ON and OFF captions' rectangles in drawStation.
    QPixmap face(98, 36);
    face.fill(QColor(50, 50, 55));
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(on ? QColor(40, 200, 60) : QColor(220, 40, 40));
    p.drawEllipse(QPoint(20, 18), 11, 11);
    p.setFont(labelFont(18));
    p.setPen(Qt::white);
    p.drawText(QRect(36, 0, 60, 36), Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    return face;
}

} // namespace varnholt
