/*
 * Paints the pendant from the world's current words and counters and turns clicks into calls on
 * the world. It keeps no copy of the selector, lamp or digits: each paint reads them anew, so a
 * repaint is all that a change needs. Repaints are requested by the world's polled signal and by a
 * click that hits a control. The world is held by reference and must outlive the widget.
 */
#include "worlds/bottle/pendant/bottlependant.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace worlds::bottle {

namespace {

const QColor kPanel(20, 24, 22);
const QColor kLit(255, 80, 50);

QFont pixelFont(int size, bool bold)
{
    // Pixel sizes keep the text in step with the fixed pixel rectangles, where point sizes would
    // vary with the screen's DPI.
    QFont f;
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

} // namespace

BottlePendant::BottlePendant(BottleWorld &world, ClickSound &click, QWidget *parent)
    : PendantWidget(QSize(kPendantWidth, kPendantHeight), world.camera(), click, parent), m_world(world)
{
    // update only queues a repaint, so several requests before the next paint merge into one.
    connect(&world, &BottleWorld::polled, this, qOverload<>(&QWidget::update));
}

void BottlePendant::drawSelector(QPainter &p) const
{
    const QRect knob(kKnobX, kKnobY, kKnobSize, kKnobSize);
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(150, 154, 160));
    p.drawEllipse(knob.adjusted(14, 14, -14, -14));
    p.setFont(pixelFont(12, true));
    // The letters sit where a click chooses them: A high, B level, C low.
    const std::array<QPoint, 3> letters{QPoint(78, 16), QPoint(88, 52), QPoint(78, 88)};
    const char *names = "ABC";
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(letters[std::size_t(i)].x() - 6, letters[std::size_t(i)].y() - 7, 12, 14), Qt::AlignCenter,
                   QString(QChar(names[i])));
    // The knob's pointer for each selector bit that is set.
    const std::uint32_t i1 = m_world.i1();
    const QPointF centre = QRectF(knob).center();
    for (int i = 0; i < 3; ++i) {
        if (((i1 >> (kSelectorABit + i)) & 1u) == 0)
            continue;
        // The angles are -40, 0 and 40 degrees and y grows downwards, so A points up and to the
        // right: its tip is about (69.9, 35.3), inside the knob's radius of 31.
        const double angle = (i - 1) * 40.0 * std::numbers::pi / 180.0;
        const QPointF tip = centre + QPointF(26 * std::cos(angle), 26 * std::sin(angle));
        // The wide dark stroke goes first and leaves an edge around the thin light one drawn over
        // it.
        p.setPen(QPen(QColor(30, 30, 30), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, tip);
        p.setPen(QPen(QColor(240, 240, 240), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, tip);
    }
}

void BottlePendant::drawDisplay(QPainter &p) const
{
    p.fillRect(QRect(112, 78, 108, 124), kPanel);
    p.setPen(kLit);
    p.setFont(pixelFont(10, true));
    p.drawText(QRect(kHeadingX, kHeadingY, 78, 11), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("LINE OP"));
    const std::uint32_t i1 = m_world.i1();
    for (int i = 0; i < 3; ++i)
        if ((i1 >> (kSelectorABit + i)) & 1u)
            p.drawText(QRect(kModeX, kModeY, 8, 11), Qt::AlignCenter, QString(QChar('A' + i)));
    static const char *const kLabels[] = {"SMALL", "LARGE", "SCRAP", "BOXES"};
    p.setFont(pixelFont(10, false));
    for (int r = 0; r < 4; ++r)
        p.drawText(QRect(kLabelX, kRowY[r], 45, 11), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(kLabels[r]));
    p.setFont(pixelFont(11, true));
    const CounterDigits &rows = m_world.counters();
    for (int r = 0; r < 4; ++r)
        for (int place = 0; place < 4; ++place) {
            const std::int32_t d = rows[std::size_t(r)][std::size_t(place)];
            // Zero is drawn, so a row holding 0, 0, 1 and 2 reads 0012, and rows not yet written
            // read 0000.
            if (d >= 0 && d <= 9)
                p.drawText(QRect(kDigitX[place], kRowY[r], kDigitWidth + 2, kDigitHeight), Qt::AlignCenter,
                           QString::number(d));
        }
}

void BottlePendant::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(60, 64, 70));
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(176, 180, 186));
    p.drawRoundedRect(rect().adjusted(1, 1, -2, -2), 8, 8);

    p.setBrush(QColor(40, 60, 110));
    p.drawRect(QRect(112, 12, 108, 26));
    p.setPen(QColor(240, 240, 240));
    p.setFont(pixelFont(13, true));
    p.drawText(QRect(112, 12, 108, 26), Qt::AlignCenter, QStringLiteral("BOTTLING"));

    drawSelector(p);
    drawDisplay(p);

    const bool run = (m_world.o2() >> kRunLampBit) & 1u;
    // The selector and display leave their own pen, brush and font in the painter, so these are
    // set again before use.
    p.setPen(QColor(20, 20, 20));
    p.setBrush(run ? QColor(255, 200, 40) : QColor(110, 90, 40));
    p.drawEllipse(QRect(kRunLampX + 3, kRunLampY + 3, kRunLampSize - 6, kRunLampSize - 6));
    p.setBrush(QColor(40, 170, 60));
    // The circle fills the square that pendantHit tests, x 11 to 40 and y 142 to 171, so moving
    // one means moving the other.
    p.drawEllipse(QRect(11, 142, 30, 30));
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRect(11, 181, 30, 30));
    p.setPen(QColor(20, 20, 20));
    p.setFont(pixelFont(10, true));
    p.drawText(QRect(44, 108, 50, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("RUN"));
    p.drawText(QRect(44, 149, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("START"));
    p.drawText(QRect(44, 188, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("STOP"));
}

void BottlePendant::pressAt(QPoint at)
{
    const std::optional<PendantHit> hit = pendantHit(at.x(), at.y());
    if (!hit)
        return;
    switch (hit->control) {
    case PendantControl::Start: m_world.pressStart(); break;
    case PendantControl::Stop: m_world.pressStop(); break;
    case PendantControl::Select: m_world.selectMode(hit->position); break;
    }
    // The sound follows a hit even after the shell has ended, when the world ignores the press.
    m_click.play();
    update();
}

} // namespace worlds::bottle
