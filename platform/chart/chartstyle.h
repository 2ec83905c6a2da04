#pragma once
// How a chart draws: its kind, each series' line and markers, each axis'
// scale and grid pens. Plain values, so the trends' logic can style a chart
// without the widget (platform/chart/chart.h) that draws it.

#include <QColor>

#include <cstdint>

namespace platform {

enum class ChartType : std::uint8_t { Line2D, XY2D };
enum class LineStyle : std::uint8_t { Solid, Dashed, Dotted, DashDot, DashDotDot };
enum class MarkerShape : std::uint8_t { None, FilledSquare, UpTriangle, DownTriangle, Circle, Ball, Plus, Cross, Diamond };

struct SeriesStyle {
    bool showLine = true;
    QColor color = Qt::black;
    int width = 1; // pixels
    LineStyle style = LineStyle::Solid;
    MarkerShape marker = MarkerShape::None;
    int markerSize = 7; // pixels
    QColor markerFill = Qt::black;
    bool operator==(const SeriesStyle &) const = default;
};

struct GridPen {
    bool shown = false;
    QColor color = Qt::gray;
    bool dashed = false;
    int width = 1;
    bool operator==(const GridPen &) const = default;
};

struct AxisScale {
    double min = 0;
    double max = 1;
    int majorDivisions = 1;
    int minorDivisions = 1;
    GridPen majorGrid;
    GridPen minorGrid;
};

} // namespace platform
