#pragma once
// The trend window's layout as a pure function: from the display settings,
// the window's size, the texts shown and their widths (pinned-font metrics),
// every control's place in twips. The window applies it on every resize and
// after styling; a size below the minimum comes back grown.

#include "simulator/state/trendstate.h"
#include "simulator/process/trends/trendload.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace varnholt {

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = false;
    bool operator==(const TwipRect &) const = default;
};

struct TrendLayoutInput {
    int width = 13110;  // the window's width and height, twips
    int height = 7800;
    ChartCounts counts;
    double yMin = 0;
    double yMax = 100;
    // Legend texts of the visible pens: captions and units (as shown).
    QStringList captions;
    QStringList engUnits;
    // Time and date texts, index 0 to kTimeLabels - 1.
    QStringList times;
    QStringList dates;
    QString title;
    QString dateLine;
    // Width of a text in twips, measured in the window's font.
    std::function<int(const QString &)> textWidth;
    // Height of a line of the window's font, twips (0: no taller than the
    // labels' own 240).
    int lineHeight = 0;
};

inline constexpr int kPenSlots = 8;
inline constexpr int kYLabels = 32;

struct TrendLayout {
    int width = 0; // the window's size after the minimum rules
    int height = 0;
    TwipRect chart;
    int line1Right = 0;
    TwipRect name, date, value, range;
    std::array<TwipRect, kPenSlots> bLabel, lColor, tag, max, eng, min, icon, wLabel, rColor;
    std::array<TwipRect, kYLabels> yLabel;
    QStringList yTexts;
    std::array<TwipRect, kTimeLabels> times, dates;
    // Which time label stands at the chart's right edge.
    int lastTimeLabel = 1;
    std::array<TwipRect, 7> buttons;
};

TrendLayout layoutTrendWindow(const TrendViewSettings &settings, const TrendLayoutInput &in);

} // namespace varnholt
