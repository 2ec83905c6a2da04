/*
 * Draws line and XY charts with QPainter from one stored grid of optional cells, in which an empty
 * cell is a gap. New data first updates a running value range and column count, from which an
 * automatic Y scale is worked out, and then asks for a repaint. Painting and hit testing share the
 * same plot rectangle and axis scales, so a pixel found for a row can be turned back into that
 * row. Listeners get mouse events and the end of each paint as signals. The chart type decides how
 * columns are read while data comes in, so it has to be set before the data.
 */
#include "platform/chart/chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Qt::PenStyle qtStyle(LineStyle s)
{
    switch (s) {
    case LineStyle::Solid: return Qt::SolidLine;
    case LineStyle::Dashed: return Qt::DashLine;
    case LineStyle::Dotted: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::DashDotDot: return Qt::DashDotDotLine;
    }
    // Reached only by a value outside the listed styles, which then draws solid.
    return Qt::SolidLine;
}

// A cosmetic pen keeps its width in pixels whatever transform the painter has.
QPen gridPen(const GridPen &g)
{
    QPen pen(g.color, std::max(1, g.width));
    pen.setStyle(g.dashed ? Qt::DashLine : Qt::SolidLine);
    pen.setCosmetic(true);
    return pen;
}

// The mapping methods divide by this, so an empty or reversed range counts as 1 instead of giving
// a division by zero.
double span(const AxisScale &a)
{
    return a.max > a.min ? a.max - a.min : 1.0;
}

} // namespace

Chart::Chart(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and mouseMoved would not
    // follow a hovering pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The stored range is not worked out again here; takeRange reads the type only when rows arrive.
void Chart::setChartType(ChartType type)
{
    m_type = type;
    update();
}

void Chart::setData(ChartGrid grid)
{
    m_grid = std::move(grid);
    // Forgetting the old range and column count first keeps extremes of the replaced grid out of
    // the new scale.
    m_hasRange = false;
    m_columns = 0;
    takeRange(m_grid, 0);
    applyAutoScale();
    update();
}

// Scans only the new rows, so the range can widen here but not shrink. If the grid has x places,
// the added rows need one each; otherwise the sizes differ and rowsPlaced falls back to even
// spacing.
void Chart::appendData(ChartGrid more)
{
    // Has to be read before the inserts, as it marks where the new rows begin.
    const std::size_t from = m_grid.rows.size();
    m_grid.labels.insert(m_grid.labels.end(), std::make_move_iterator(more.labels.begin()),
                         std::make_move_iterator(more.labels.end()));
    m_grid.rows.insert(m_grid.rows.end(), std::make_move_iterator(more.rows.begin()),
                       std::make_move_iterator(more.rows.end()));
    m_grid.x.insert(m_grid.x.end(), more.x.begin(), more.x.end());
    takeRange(m_grid, from);
    applyAutoScale();
    update();
}

// Widens the range by the finite cells from the given row on. The column count follows the widest
// row, even where its cells are empty, and so fixes how many series are drawn.
void Chart::takeRange(const ChartGrid &grid, std::size_t from)
{
    for (std::size_t r = from; r < grid.rows.size(); ++r) {
        const auto &row = grid.rows[r];
        m_columns = std::max(m_columns, row.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            // An XY chart's X columns do not count for the Y scale.
            if (m_type == ChartType::XY2D && c % 2 == 0)
                continue;
            if (!row[c] || !std::isfinite(*row[c]))
                continue;
            const double v = *row[c];
            // The first value sets both ends, so the initial zeros do not count as data.
            m_dataMin = m_hasRange ? std::min(m_dataMin, v) : v;
            m_dataMax = m_hasRange ? std::max(m_dataMax, v) : v;
            m_hasRange = true;
        }
    }
}

// Data from 3 to 47 gives a raw step of 8.8 and a power of 1, so the step becomes 10 and the axis
// runs from 0 to 50 in 5 divisions. Data from 0 to 10 gives step 2; the minimum would sit on the
// lowest value, so the axis runs from -2 to 10 in 6 divisions.
void Chart::applyAutoScale()
{
    if (!m_autoY)
        return;
    double lo = m_hasRange ? m_dataMin : 0.0;
    double hi = m_hasRange ? m_dataMax : 1.0;
    // Flat data would give a step of zero, whose logarithm is not finite. A constant 5 is treated
    // as 4 to 6. The tolerance grows with the size of the upper value.
    if (hi - lo < 1e-9 * std::max(1.0, std::abs(hi))) {
        lo -= 1;
        hi += 1;
    }
    // Round to a step of 1, 2 or 5 times a power of ten, about five steps.
    const double raw = (hi - lo) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        step = f * power;
        if (raw <= step)
            break;
    }
    m_y.min = std::floor(lo / step) * step;
    m_y.max = std::ceil(hi / step) * step;
    // A line on the lowest value would lie under the X axis: one step more
    // below it keeps it in sight.
    if (m_hasRange && m_y.min >= lo)
        m_y.min -= step;
    // The quotient may fall slightly beside a whole number, so it is rounded, not cut off.
    m_y.majorDivisions = std::clamp(int(std::lround((m_y.max - m_y.min) / step)), 1, 50);
}

void Chart::setAxisTitles(const QString &x, const QString &y)
{
    m_xTitle = x;
    m_yTitle = y;
    update();
}

void Chart::setCategoryLabelSpacing(std::int64_t every)
{
    // Zero means no labels. A negative count becomes zero, as paintGraphAxes steps through the
    // rows by this number.
    m_labelEvery = std::max<std::int64_t>(0, every);
    update();
}

// Switching on also replaces the Y axis's major grid colour and shows that grid. Switching off
// keeps the last computed scale and the grid as they are.
void Chart::setAutoScaleY(bool on)
{
    m_autoY = on;
    if (on) {
        m_y.majorGrid.shown = true;
        m_y.majorGrid.color = QColor(160, 160, 160);
    }
    applyAutoScale();
    update();
}

void Chart::setSeriesStyle(int series, const SeriesStyle &style)
{
    // Numbers outside 1 to 64 are ignored, which also bounds the size of the style list.
    if (series < 1 || series > 64)
        return;
    // Styling series 3 first leaves series 1 and 2 with default styles.
    if (m_styles.size() < std::size_t(series))
        m_styles.resize(std::size_t(series));
    m_styles[std::size_t(series - 1)] = style;
    update();
}

SeriesStyle Chart::seriesStyle(int series) const
{
    if (series < 1 || std::size_t(series) > m_styles.size())
        return SeriesStyle{};
    return m_styles[std::size_t(series - 1)];
}

void Chart::setBackdrop(const QColor &color)
{
    m_backdrop = color;
    update();
}

void Chart::setPlotRect(const QRect &rect)
{
    m_plot = rect;
    update();
}

// A rectangle that was set wins. Otherwise a plain chart fills the widget, and a graph-style one
// leaves margins for its texts.
QRect Chart::plotRect() const
{
    if (!m_plot.isEmpty())
        return m_plot;
    if (!graphStyle())
        return rect();
    // Room for the Y numbers and title on the left, the labels and the X
    // title below.
    const QRect r = rect().adjusted(72, 12, -16, -44);
    // A widget too small for the margins uses its whole area instead of a tiny or negative plot.
    return r.width() > 10 && r.height() > 10 ? r : rect();
}

int Chart::seriesCount() const
{
    // An XY series needs a pair of columns, so an odd last column draws nothing.
    return m_type == ChartType::XY2D ? int(m_columns / 2) : int(m_columns);
}

bool Chart::rowsPlaced() const
{
    return m_type == ChartType::Line2D && !m_grid.x.empty() && m_grid.x.size() == m_grid.rows.size();
}

// Evenly spaced rows run from the left edge to the right: in a plot 101 pixels wide, row 2 of 5
// lies 50 pixels in. A single row stands at the left edge. Y is measured up from the bottom
// because pixel rows count downwards.
QPointF Chart::pointOf(int row, double y) const
{
    const QRect plot = plotRect();
    const int rows = int(m_grid.rows.size());
    const double fx = rowsPlaced() && row >= 0 && row < rows ? (m_grid.x[std::size_t(row)] - m_x.min) / span(m_x)
                      : rows > 1                              ? double(row) / (rows - 1)
                                                              : 0.0;
    const double fy = (y - m_y.min) / span(m_y);
    return {plot.left() + fx * (plot.width() - 1), plot.bottom() - fy * (plot.height() - 1)};
}

QPointF Chart::xyPointOf(double x, double y) const
{
    const QRect plot = plotRect();
    const double fx = (x - m_x.min) / span(m_x);
    const double fy = (y - m_y.min) / span(m_y);
    return {plot.left() + fx * (plot.width() - 1), plot.bottom() - fy * (plot.height() - 1)};
}

// The reverse of pointOf for the X direction, so both have to use the same choice between placed
// and even rows.
int Chart::rowAt(int x) const
{
    const int rows = int(m_grid.rows.size());
    if (rows == 0)
        return -1;
    const QRect plot = plotRect();
    if (rowsPlaced()) {
        // The row whose place lies nearest the pixel column.
        const double at = m_x.min + double(x - plot.left()) / std::max(1, plot.width() - 1) * span(m_x);
        // The binary search relies on rising places. With places 0, 10 and 30, a position of 18
        // finds 30, but 10 is nearer (8 against 12), so row 1 is returned. A tie goes to the
        // earlier row.
        const auto it = std::lower_bound(m_grid.x.begin(), m_grid.x.end(), at);
        if (it == m_grid.x.begin())
            return 0;
        if (it == m_grid.x.end())
            return rows - 1;
        return int(it - m_grid.x.begin()) - (at - *(it - 1) <= *it - at ? 1 : 0);
    }
    if (rows == 1 || plot.width() <= 1)
        return 0;
    const double f = double(x - plot.left()) / (plot.width() - 1);
    // Pixels left or right of the plot give the first or last row.
    return std::clamp(int(std::lround(f * (rows - 1))), 0, rows - 1);
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_backdrop);
    const QRect plot = plotRect();
    paintGrid(p, plot);
    p.save();
    // Points beyond the axis ranges are cut at the plot's edge. The clip is lifted before the axis
    // texts, which may lie outside the plot.
    p.setClipRect(plot);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A line series passes its column counted from 1. An XY series passes the index of its Y
    // column counted from 0, so series 2 passes 3, with its X at index 2.
    for (int s = 1; s <= seriesCount(); ++s)
        paintSeries(p, m_type == ChartType::XY2D ? 2 * s - 1 : s);
    p.restore();
    if (graphStyle())
        paintGraphAxes(p, plot);
    else if (!m_axesHidden) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QPointF(2, plot.top() + 10), QString::number(m_y.max));
        p.drawText(QPointF(2, plot.bottom()), QString::number(m_y.min));
    }
    // The painter lives only until this method returns, so a listener must draw during the signal
    // and not keep the pointer.
    emit painted(&p);
}

void Chart::paintGraphAxes(QPainter &p, const QRect &plot) const
{
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(Qt::NoBrush);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    const QFontMetrics fm = p.fontMetrics();
    if (m_autoY) {
        const int steps = std::max(1, m_y.majorDivisions);
        const double step = (m_y.max - m_y.min) / steps;
        // Just enough decimals to tell steps apart: a step of 0.5 gives 1, 0.05 gives 2, and 20
        // gives 0.
        const int decimals = step > 0 ? std::clamp(int(-std::floor(std::log10(step))), 0, 9) : 0;
        for (int i = 0; i <= steps; ++i) {
            const double v = m_y.min + (m_y.max - m_y.min) * i / steps;
            const double y = plot.bottom() - double(i) / steps * (plot.height() - 1);
            // A value that should be zero can come out as a tiny negative number and would print
            // with a minus sign, so anything below half a step prints as 0.
            const QString text = std::abs(v) < 1e12 ? QString::number(std::abs(v) < step / 2 ? 0.0 : v, 'f', decimals)
                                                    : QString::number(v, 'g', 6);
            p.drawText(QRectF(0, y - fm.height() / 2.0, plot.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                       text);
        }
    }
    if (m_labelEvery > 0 && !m_grid.rows.empty()) {
        const std::int64_t rows = std::int64_t(m_grid.rows.size());
        // Starts far to the left so that the first label is not skipped.
        double lastRight = -1e9;
        for (std::int64_t r = 0; r < rows; r += m_labelEvery) {
            const QString &text = std::size_t(r) < m_grid.labels.size() ? m_grid.labels[std::size_t(r)] : QString();
            const double x = pointOf(int(r), m_y.min).x();
            const double w = fm.horizontalAdvance(text);
            // With labels 50 pixels wide and 40 apart, the one at 0 ends at 25, the one at 40
            // would start at 15 and is left out, and the one at 80 starts at 55 and is drawn.
            if (x - w / 2 < lastRight + 4)
                continue; // never print one label over another
            p.drawText(QRectF(x - w / 2, plot.bottom() + 3, w + 2, fm.height()), Qt::AlignCenter, text);
            lastRight = x + w / 2;
        }
    }
    if (!m_xTitle.isEmpty())
        p.drawText(QRect(plot.left(), height() - fm.height() - 2, plot.width(), fm.height()), Qt::AlignCenter, m_xTitle);
    if (!m_yTitle.isEmpty()) {
        p.save();
        // After the turn, text runs upwards, so the title's rectangle takes the plot's height as
        // its width.
        p.translate(fm.height() / 2.0 + 2, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2.0, -fm.height() / 2.0, plot.height(), fm.height()), Qt::AlignCenter,
                   m_yTitle);
        p.restore();
    }
}

void Chart::paintGrid(QPainter &p, const QRect &plot) const
{
    // Vertical lines divide the X axis, horizontal lines the Y axis; minor
    // lines first so the major ones lie on top.
    auto lines = [&](const AxisScale &a, bool vertical) {
        const int major = std::max(1, a.majorDivisions);
        const int minor = std::max(1, a.minorDivisions);
        // With 5 major and 2 minor divisions there are 10 steps; even ones are major lines and odd
        // ones minor.
        const int steps = major * minor;
        for (int i = 0; i <= steps; ++i) {
            const bool isMajor = i % minor == 0;
            const GridPen &g = isMajor ? a.majorGrid : a.minorGrid;
            if (!g.shown)
                continue;
            p.setPen(gridPen(g));
            const double f = double(i) / steps;
            if (vertical) {
                const double x = plot.left() + f * (plot.width() - 1);
                p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            } else {
                const double y = plot.bottom() - f * (plot.height() - 1);
                p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            }
        }
    };
    lines(m_x, true);
    lines(m_y, false);
}

void Chart::paintSeries(QPainter &p, int column) const
{
    const int series = m_type == ChartType::XY2D ? (column + 1) / 2 : column;
    const SeriesStyle st = seriesStyle(series);
    QPen pen(st.color, std::max(1, st.width));
    pen.setStyle(qtStyle(st.style));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    std::vector<QPointF> points;
    QPainterPath path;
    // Tells whether the next point continues a line. A point with gaps on both sides gets no line
    // segment and shows only by its marker.
    bool open = false;
    for (std::size_t r = 0; r < m_grid.rows.size(); ++r) {
        const auto &row = m_grid.rows[r];
        const std::size_t yCol = std::size_t(m_type == ChartType::XY2D ? column : column - 1);
        const std::size_t xCol = std::size_t(column - 1);
        const bool xy = m_type == ChartType::XY2D;
        const bool hasY = yCol < row.size() && row[yCol].has_value();
        const bool hasX = !xy || (xCol < row.size() && row[xCol].has_value());
        if (!hasX || !hasY) {
            open = false; // an empty cell breaks the line
            continue;
        }
        const double y = *row[yCol];
        const QPointF at = xy ? xyPointOf(*row[xCol], y) : pointOf(int(r), y);
        if (open)
            path.lineTo(at);
        else
            path.moveTo(at);
        open = true;
        // Kept apart from the path so that markers are drawn after the line and lie on top of it.
        points.push_back(at);
    }
    if (st.showLine) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    if (st.marker != MarkerShape::None)
        for (const QPointF &at : points)
            paintMarker(p, at, st);
}

void Chart::paintMarker(QPainter &p, QPointF at, const SeriesStyle &st) const
{
    const double h = st.markerSize / 2.0;
    const QRectF box(at.x() - h, at.y() - h, st.markerSize, st.markerSize);
    p.setPen(QPen(st.markerFill, 1));
    p.setBrush(st.markerFill);
    switch (st.marker) {
    case MarkerShape::None: break;
    case MarkerShape::FilledSquare: p.drawRect(box); break;
    case MarkerShape::UpTriangle:
        p.drawPolygon(QPolygonF{{at.x(), box.top()}, box.bottomLeft(), box.bottomRight()});
        break;
    case MarkerShape::DownTriangle:
        p.drawPolygon(QPolygonF{box.topLeft(), box.topRight(), {at.x(), box.bottom()}});
        break;
    case MarkerShape::Circle:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
        break;
    case MarkerShape::Ball: {
        // The gradient's centre sits up and left of the middle, which makes the highlight look lit
        // from that side.
        QRadialGradient shade(at - QPointF(h / 3, h / 3), h * 1.2);
        shade.setColorAt(0, Qt::white);
        shade.setColorAt(1, st.markerFill);
        p.setBrush(shade);
        p.drawEllipse(box);
        break;
    }
    case MarkerShape::Plus:
        p.drawLine(QPointF(box.left(), at.y()), QPointF(box.right(), at.y()));
        p.drawLine(QPointF(at.x(), box.top()), QPointF(at.x(), box.bottom()));
        break;
    case MarkerShape::Cross:
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.bottomLeft(), box.topRight());
        break;
    case MarkerShape::Diamond:
        p.drawPolygon(QPolygonF{{at.x(), box.top()}, {box.right(), at.y()}, {at.x(), box.bottom()}, {box.left(), at.y()}});
        break;
    }
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->button(), event->position().toPoint());
}

void Chart::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no single causing button, so the set of held buttons is passed on.
    // Positions are in widget pixels, as rowAt expects.
    emit mouseMoved(event->buttons(), event->position().toPoint());
}

void Chart::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button(), event->position().toPoint());
}

void Chart::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked(event->position().toPoint());
}

} // namespace platform
