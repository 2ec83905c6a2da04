/*
 * Computes, purely from its arguments, the data row under the value bar, the texts and rectangles
 * of the boxes beside it, and the edit area at a point. The row from valueBarRow has the form
 * penValueTexts takes, nullopt included, and that gives empty texts.
 */
#include "simulator/process/trends/valuebar.h"

#include <algorithm>
#include <cmath>

namespace varnholt {

int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode ties to even
}

std::optional<int> valueBarRow(int barXTwips, int chartWidthTwips, int rows)
{
    // A negative position must be refused before the division, which would turn -1 into row 0.
    // With 9000 twips and 100 rows, 4500 falls in row 50 and 9000 in none.
    if (rows < 1 || chartWidthTwips <= 0 || barXTwips < 0)
        return std::nullopt;
    // (p - 1) * W / R <= x < p * W / R, in whole numbers without rounding.
    const std::int64_t p = std::int64_t(barXTwips) * rows / chartWidthTwips;
    if (p >= rows)
        return std::nullopt;
    return int(p);
}

int valueBarColumn(int visiblePen, bool xyPlot)
{
    return xyPlot ? 2 * visiblePen + 1 : visiblePen;
}

ColorNumber complementColor(ColorNumber background)
{
    // The mask drops the top byte that the inversion sets: 0x0000FF becomes 0xFFFF00.
    return ~background & 0xFFFFFFu;
}

QStringList penValueTexts(const platform::ChartGrid &grid, std::optional<int> row, int visiblePens, bool xyPlot)
{
    QStringList texts;
    for (int k = 0; k < visiblePens; ++k) {
        QString text;
        if (row && std::size_t(*row) < grid.rows.size()) {
            const auto &cells = grid.rows[std::size_t(*row)];
            const std::size_t col = std::size_t(valueBarColumn(k, xyPlot));
            if (col < cells.size() && cells[col])
                text = QString::number(*cells[col], 'g', 15);
        }
        // A text is added even when empty, so index k stays with pen k.
        texts << text;
    }
    return texts;
}

std::vector<QRect> valueBoxes(int barXPixels, int boxes, int maxTextWidth, int textHeight)
{
    const int h = roundHalfEven(textHeight * 1.5);
    const int w = roundHalfEven(maxTextWidth * 1.6 + 6);
    std::vector<QRect> rects;
    int top = 3;
    for (int k = 0; k < boxes; ++k) {
        // QRect counts both corners as inside, so neighbours share a pixel row: text height 13
        // gives h = 20 and boxes from 3 to 23, then 23 to 43.
        rects.push_back(QRect(QPoint(barXPixels + 1, top), QPoint(barXPixels + w, top + h)));
        top += h;
    }
    return rects;
}

EditAreaHit editAreaAt(const EditAreaBounds &b, int x, int y)
{
    const int top = b.separatorY + 90;
    const int chartRight = b.chartLeft + b.chartWidth;
    const int chartBottom = b.chartTop + b.chartHeight;
    auto inside = [&](int l, int r, int t, int bt) { return x >= l && x <= r && y >= t && y <= bt; };
    // On the shared edge x = chartLeft the value axis wins by being tested first. Its outline is
    // 30 twips narrower on either side than the area tested.
    if (inside(b.maxRight, b.chartLeft, top, chartBottom))
        return {EditArea::ValueAxis, b.maxRight + 30, top, b.chartLeft - 30, chartBottom};
    if (inside(b.chartLeft, chartRight, top, b.valueTop))
        return {EditArea::Title, b.chartLeft, top, chartRight, b.valueTop};
    if (inside(b.chartLeft, chartRight, chartBottom + 45, b.buttonsTop - 45))
        return {EditArea::TimeLabels, b.chartLeft, chartBottom + 45, chartRight, b.buttonsTop - 45};
    return {};
}

} // namespace varnholt
