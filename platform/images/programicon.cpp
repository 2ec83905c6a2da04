/*
 * Draws a square picture of a controller rack for one known name, placing its parts by
 * whole-number division of the requested size, and hands the drawing over through cached.
 */
#include "platform/images/drawing.h"
#include "platform/images/images.h"

namespace platform::images {

using namespace detail;

// A controller in its chassis: the grey rack, the processor with its green
// RUN lamp, and a ladder rung across the module faces.
QImage programIcon(const QString &name, int size)
{
    if (name != u"VARNHOLT" || size < 8)
        return {};
    // The key holds the size alone because the check above lets a single name through; a second
    // name would need its own key.
    return cached(QStringLiteral("programIcon/%1").arg(size), [size] {
        QImage image = canvas(size, size, Qt::transparent);
        // Integer steps: size 32 gives m = 2, edge = 29 and slotWidth = 7, so the four module
        // faces start at x = 3, 10, 17 and 24.
        const int m = size / 16;
        const int edge = size - 1 - m;
        fill(image, m, m + size / 8, size - 2 * m, size - 2 * m - size / 4, QColor(96, 96, 96));
        frame(image, m, m + size / 8, size - 2 * m, size - 2 * m - size / 4, QColor(32, 32, 32));
        const int slotWidth = (size - 2 * m) / 4;
        for (int slot = 0; slot < 4; ++slot) {
            const int x = m + slot * slotWidth + 1;
            fill(image, x, m + size / 8 + 2, slotWidth - 2, size - 2 * m - size / 4 - 4,
                 slot == 0 ? QColor(0, 0, 128) : QColor(192, 192, 192));
        }
        fill(image, m + 2, m + size / 8 + 3, std::max(2, size / 10), std::max(2, size / 10), QColor(0, 255, 0));
        const int rung = size / 2 + size / 16;
        hline(image, m + slotWidth, edge - 1, rung, QColor(255, 0, 0));
        vline(image, m + slotWidth + slotWidth / 2, rung - size / 10, rung + size / 10, QColor(255, 0, 0));
        vline(image, edge - slotWidth / 2, rung - size / 10, rung + size / 10, QColor(255, 0, 0));
        return image;
    });
}

} // namespace platform::images
