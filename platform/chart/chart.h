#pragma once
// Our chart widget: two-dimensional line and XY charts drawn with QPainter.
//
// The data grid is handed over whole: column 0 holds the row labels, series
// columns follow from 1 (a line chart: one column per series; an XY chart:
// an X column and a Y column per series, so series s uses columns s and
// s + 1); an empty cell is a gap in its series' line. Each series has a line
// (shown or not, colour, width in pixels, five dash styles) and markers.
// Each axis has a value scale (range, major and minor divisions) and grid
// pens; the scales themselves can be hidden, as the trend window draws its
// own labels. The plot rectangle is given in the widget's pixels.
// painted() is emitted at the end of every paint with the painter still
// active, so a window can draw overlays that vanish with the next repaint.

#include "platform/chart/chartgrid.h"
#include "platform/chart/chartstyle.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget *parent = nullptr);

    void setChartType(ChartType type);
    ChartType chartType() const { return m_type; }

    // Replaces the whole grid and repaints.
    void setData(ChartGrid grid);
    // Adds rows at the end (a log that grew) and repaints.
    void appendData(ChartGrid more);
    const ChartGrid &data() const { return m_grid; }

    // Series numbers count from 1.
    void setSeriesStyle(int series, const SeriesStyle &style);
    SeriesStyle seriesStyle(int series) const;

    AxisScale &xAxis() { return m_x; }
    AxisScale &yAxis() { return m_y; }
    double yMin() const { return m_y.min; }
    double yMax() const { return m_y.max; }

    void setBackdrop(const QColor &color);
    QColor backdrop() const { return m_backdrop; }
    // The plot inside the widget, in pixels; an empty rectangle means the
    // whole widget.
    void setPlotRect(const QRect &rect);
    QRect plotRect() const;
    void setAxesHidden(bool hidden) { m_axesHidden = hidden; }

    // Graph style, as the analysis graphs use it: axis titles, the row
    // labels of every n-th row under the X axis (0: none), and a Y scale
    // that follows the data with its numbers and grid lines. Without a plot
    // rectangle of its own the chart leaves room for them.
    void setAxisTitles(const QString &x, const QString &y);
    QString xTitle() const { return m_xTitle; }
    QString yTitle() const { return m_yTitle; }
    void setCategoryLabelSpacing(std::int64_t every);
    std::int64_t categoryLabelSpacing() const { return m_labelEvery; }
    void setAutoScaleY(bool on);
    bool autoScaleY() const { return m_autoY; }

    // The pixel of a row's point of a series (line chart) or of an (x, y)
    // pair (XY chart); used by overlays and tests.
    QPointF pointOf(int row, double y) const;
    QPointF xyPointOf(double x, double y) const;
    // Row of the line chart nearest a pixel column; -1 without rows.
    int rowAt(int x) const;
    // Whether the line chart's rows stand at the places the grid gives.
    bool rowsPlaced() const;

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseMoved(Qt::MouseButtons buttons, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void doubleClicked(QPoint pos);
    void painted(QPainter *painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void paintGrid(QPainter &p, const QRect &plot) const;
    void paintSeries(QPainter &p, int series) const;
    void paintMarker(QPainter &p, QPointF at, const SeriesStyle &style) const;
    int seriesCount() const;
    void takeRange(const ChartGrid &grid, std::size_t from);
    void applyAutoScale();
    bool graphStyle() const { return m_autoY || m_labelEvery > 0 || !m_xTitle.isEmpty() || !m_yTitle.isEmpty(); }
    void paintGraphAxes(QPainter &p, const QRect &plot) const;

    ChartType m_type = ChartType::Line2D;
    ChartGrid m_grid;
    std::vector<SeriesStyle> m_styles;
    AxisScale m_x;
    AxisScale m_y;
    QColor m_backdrop = Qt::white;
    QRect m_plot;
    bool m_axesHidden = true;
    QString m_xTitle;
    QString m_yTitle;
    std::int64_t m_labelEvery = 0;
    bool m_autoY = false;
    bool m_hasRange = false;
    double m_dataMin = 0;
    double m_dataMax = 0;
    std::size_t m_columns = 0;
};

} // namespace platform
