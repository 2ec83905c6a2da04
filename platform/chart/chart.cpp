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
    return Qt::SolidLine;
}

QPen gridPen(const GridPen &g)
{
    QPen pen(g.color, std::max(1, g.width));
    pen.setStyle(g.dashed ? Qt::DashLine : Qt::SolidLine);
    pen.setCosmetic(true);
    return pen;
}

double span(const AxisScale &a)
{
    return a.max > a.min ? a.max - a.min : 1.0;
}

} // namespace

Chart::Chart(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart::setChartType(ChartType type)
{
    m_type = type;
    update();
}

void Chart::setData(ChartGrid grid)
{
    m_grid = std::move(grid);
    update();
}

void Chart::setSeriesStyle(int series, const SeriesStyle &style)
{
    if (series < 1 || series > 64)
        return;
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

QRect Chart::plotRect() const
{
    return m_plot.isEmpty() ? rect() : m_plot;
}

int Chart::seriesCount() const
{
    std::size_t columns = 0;
    for (const auto &row : m_grid.rows)
        columns = std::max(columns, row.size());
    return m_type == ChartType::XY2D ? int(columns / 2) : int(columns);
}

QPointF Chart::pointOf(int row, double y) const
{
    const QRect plot = plotRect();
    const int rows = int(m_grid.rows.size());
    const double fx = rows > 1 ? double(row) / (rows - 1) : 0.0;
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

int Chart::rowAt(int x) const
{
    const int rows = int(m_grid.rows.size());
    if (rows == 0)
        return -1;
    const QRect plot = plotRect();
    if (rows == 1 || plot.width() <= 1)
        return 0;
    const double f = double(x - plot.left()) / (plot.width() - 1);
    return std::clamp(int(std::lround(f * (rows - 1))), 0, rows - 1);
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_backdrop);
    const QRect plot = plotRect();
    paintGrid(p, plot);
    p.save();
    p.setClipRect(plot);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int s = 1; s <= seriesCount(); ++s)
        paintSeries(p, m_type == ChartType::XY2D ? 2 * s - 1 : s);
    p.restore();
    if (!m_axesHidden) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QPointF(2, plot.top() + 10), QString::number(m_y.max));
        p.drawText(QPointF(2, plot.bottom()), QString::number(m_y.min));
    }
    emit painted(&p);
}

void Chart::paintGrid(QPainter &p, const QRect &plot) const
{
    // Vertical lines divide the X axis, horizontal lines the Y axis; minor
    // lines first so the major ones lie on top.
    auto lines = [&](const AxisScale &a, bool vertical) {
        const int major = std::max(1, a.majorDivisions);
        const int minor = std::max(1, a.minorDivisions);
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
    bool open = false;
    for (std::size_t r = 0; r < m_grid.rows.size(); ++r) {
        const auto &row = m_grid.rows[r];
        const std::size_t yCol = std::size_t(m_type == ChartType::XY2D ? column : column - 1);
        const ChartCell y = yCol < row.size() ? row[yCol] : std::nullopt;
        ChartCell x = double(r);
        if (m_type == ChartType::XY2D)
            x = std::size_t(column - 1) < row.size() ? row[std::size_t(column - 1)] : std::nullopt;
        if (!x || !y) {
            open = false; // an empty cell breaks the line
            continue;
        }
        const QPointF at = m_type == ChartType::XY2D ? xyPointOf(*x, *y) : pointOf(int(r), *y);
        if (open)
            path.lineTo(at);
        else
            path.moveTo(at);
        open = true;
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
