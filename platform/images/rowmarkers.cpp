// The row-header markers of the definition window's member grids, drawn in
// code: a pencil over the new row, a dark square over the current row.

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

} // namespace platform::images
