// The row-header markers of the definition window's member grids, drawn in
// code: a pencil over the new row, a dark square over the current row; and
// the pointers of a row drag.

#include "platform/images/images.h"

#include <QPainter>
#include <QPolygon>

namespace platform::images {

namespace {

void drawPencil(QPainter &p, QColor body, QColor tip, QColor edge)
{
    // A pencil lying from the lower left to the upper right.
    const QPolygon shaft({QPoint(3, 11), QPoint(11, 3), QPoint(14, 6), QPoint(6, 14)});
    p.setPen(edge);
    p.setBrush(body);
    p.drawPolygon(shaft);
    const QPolygon point({QPoint(3, 11), QPoint(6, 14), QPoint(1, 16)});
    p.setBrush(tip);
    p.drawPolygon(point);
    p.drawLine(11, 3, 14, 6);
}

} // namespace

QPixmap rowMarker(RowMarker kind)
{
    switch (kind) {
    case RowMarker::CurrentRow: {
        QPixmap pm(9, 9);
        pm.fill(QColor(0x80, 0x80, 0x80));
        return pm;
    }
    case RowMarker::Marked: {
        QPixmap pm(18, 16);
        pm.fill(QColor(8, 8, 8));
        QPainter p(&pm);
        drawPencil(p, QColor(0, 0, 255), QColor(255, 255, 255), QColor(255, 255, 255));
        return pm;
    }
    case RowMarker::Plain:
    case RowMarker::Current: break;
    }
    QPixmap pm(17, 17);
    pm.fill(kind == RowMarker::Plain ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x84, 0x84, 0x84));
    QPainter p(&pm);
    drawPencil(p, QColor(255, 255, 0), QColor(0, 0, 0), QColor(0, 0, 0));
    return pm;
}

QPixmap newRowPencil(PencilLook look)
{
    if (look == PencilLook::Selected) {
        QPixmap pm(18, 16);
        pm.fill(QColor(8, 8, 8));
        QPainter p(&pm);
        drawPencil(p, QColor(0, 0, 255), QColor(255, 255, 255), QColor(255, 255, 255));
        return pm;
    }
    QPixmap pm(17, 17);
    pm.fill(look == PencilLook::Plain ? QColor(192, 192, 192) : QColor(227, 227, 227));
    QPainter p(&pm);
    drawPencil(p, QColor(255, 255, 0), QColor(0, 0, 0), QColor(0, 0, 0));
    return pm;
}

namespace {

// The standard arrow pointer, 12 x 19, its tip at (0, 0) of origin.
void drawStandardArrow(QPainter &p, QPoint origin)
{
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 18), QPoint(9, 17),
                          QPoint(6, 10), QPoint(11, 10)});
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow.translated(origin));
}

} // namespace

QPixmap rowDragArrow()
{
    static const QPixmap kArrow = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // Shaft and head pointing right, the head's tip at the hot spot.
        const QPolygon arrow({QPoint(6, 11), QPoint(14, 11), QPoint(14, 6), QPoint(kRowDragArrowHotX, kRowDragArrowHotY),
                              QPoint(14, 22), QPoint(14, 17), QPoint(6, 17)});
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
        return pm;
    }();
    return kArrow;
}

QPixmap carrierOutlinePointer(QSize size, QPoint outlineOffset, QPoint &hotSpot)
{
    // The picture holds the arrow and the frame, however they lie.
    constexpr int kArrowW = 12, kArrowH = 19;
    const QRect frame(outlineOffset, size);
    const QRect bounds = frame.united(QRect(0, 0, kArrowW, kArrowH));
    hotSpot = -bounds.topLeft();
    QPixmap pm(bounds.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Black and white pixels in turn along the frame, seen over any cell.
    const QRect drawn = frame.translated(hotSpot).adjusted(0, 0, -1, -1);
    const auto dot = [&p](int x, int y, int n) {
        p.setPen(n % 2 == 0 ? Qt::black : Qt::white);
        p.drawPoint(x, y);
    };
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
        dot(x, drawn.top(), x - drawn.left());
        dot(x, drawn.bottom(), x - drawn.left());
    }
    for (int y = drawn.top() + 1; y < drawn.bottom(); ++y) {
        dot(drawn.left(), y, y - drawn.top());
        dot(drawn.right(), y, y - drawn.top());
    }
    drawStandardArrow(p, hotSpot);
    return pm;
}

} // namespace platform::images
