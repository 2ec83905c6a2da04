/*
 * Draws pictures pixel by pixel or through a painter, and keeps finished ones by id for the life
 * of the process. The run helpers clip to the image and the rectangle helpers are built on them,
 * so shapes may overhang its edges.
 */
#include "platform/images/drawing.h"

#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace platform::images::detail {

QImage cached(const QString &id, const std::function<QImage()> &draw)
{
    // Pictures are immutable once drawn; the cache only saves redrawing.
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    {
        QMutexLocker lock(&mutex);
        auto it = cache.constFind(id);
        if (it != cache.cend())
            return it.value();
    }
    // Drawn with the mutex released, so draw may itself call cached() without deadlock. Two
    // threads that miss the same id both draw, and the later insert replaces the earlier one.
    QImage image = draw();
    QMutexLocker lock(&mutex);
    cache.insert(id, image);
    return image;
}

QImage canvas(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void plain(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

void hline(QImage &image, int x1, int x2, int y, QColor color)
{
    if (y < 0 || y >= image.height())
        return;
    // Ends may come in either order: 12 to -3 in a 10 pixel wide image paints 0..9. The colour
    // replaces each pixel, alpha included, without blending.
    for (int x = qMax(0, qMin(x1, x2)); x <= qMin(image.width() - 1, qMax(x1, x2)); ++x)
        image.setPixelColor(x, y, color);
}

void vline(QImage &image, int x, int y1, int y2, QColor color)
{
    if (x < 0 || x >= image.width())
        return;
    for (int y = qMax(0, qMin(y1, y2)); y <= qMin(image.height() - 1, qMax(y1, y2)); ++y)
        image.setPixelColor(x, y, color);
}

void frame(QImage &image, int x, int y, int w, int h, QColor color)
{
    hline(image, x, x + w - 1, y, color);
    hline(image, x, x + w - 1, y + h - 1, color);
    vline(image, x, y, y + h - 1, color);
    vline(image, x + w - 1, y, y + h - 1, color);
}

void fill(QImage &image, int x, int y, int w, int h, QColor color)
{
    for (int row = y; row < y + h; ++row)
        hline(image, x, x + w - 1, row, color);
}

QFont pictureFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setKerning(false);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void fittedText(QPainter &p, const QRect &box, const QString &text, const QFont &font)
{
    p.save();
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    if (width > box.width() && width > 0) {
        // Text 80 wide in a box 60 wide is scaled by 0.75; it is laid out in a rectangle 80 wide,
        // which lands on exactly 60. Only x is scaled, so the box's top and height apply
        // unchanged.
        const qreal squeeze = qreal(box.width()) / width;
        p.translate(box.left(), 0);
        p.scale(squeeze, 1.0);
        p.drawText(QRect(0, box.top(), width, box.height()), Qt::AlignCenter, text);
    } else {
        p.drawText(box, Qt::AlignCenter, text);
    }
    p.restore();
}

} // namespace platform::images::detail
