#pragma once
// Helpers shared by the picture drawers of this folder: the cache that makes
// every picture a one-time cost, and a few pixel-exact drawing primitives.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

namespace platform::images::detail {

// The cached picture under `id`, drawn by `draw` on first use.
QImage cached(const QString &id, const std::function<QImage()> &draw);

// A new picture filled with one colour (ARGB, so transparency is possible).
QImage canvas(int width, int height, QColor fill);

// A painter without antialiasing, so lines land on whole pixels.
void plain(QPainter &p);

// A horizontal or vertical run of pixels, both ends included.
void hline(QImage &image, int x1, int x2, int y, QColor color);
void vline(QImage &image, int x, int y1, int y2, QColor color);
void frame(QImage &image, int x, int y, int w, int h, QColor color);
void fill(QImage &image, int x, int y, int w, int h, QColor color);

// The fixed small face used for text inside pictures, pixel sized.
QFont pictureFont(int pixelSize, bool bold = false);
// Draws text centred in a rectangle, squeezed horizontally to fit its width.
void fittedText(QPainter &p, const QRect &box, const QString &text, const QFont &font);

// The I/O rack panel's pictures (iopanelpictures.cpp), added to the table of
// named pictures.
void addIOPanelDrawers(QHash<QString, std::function<QImage()>> &table);

} // namespace platform::images::detail
