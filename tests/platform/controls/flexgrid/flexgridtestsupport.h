#pragma once
// A grid of known geometry and a recorder of its events, shared by the grid
// tests. Every event is logged with the current cell (and selection corner)
// as the handler would see it, so a log shows both order and state.

#include "platform/controls/flexgrid.h"

#include <QApplication>
#include <QStringList>

#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace flexgridtest {

using platform::FlexGrid;

// Rows 20 px (300 twips), columns 80 px (1200 twips); 10 rows x 5 columns,
// one fixed row and column, shown at 400 x 200 pixels without scroll bars.
inline std::unique_ptr<FlexGrid> makeGrid(int rows = 10, int cols = 5)
{
    auto grid = std::make_unique<FlexGrid>();
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setRows(rows);
    grid->setCols(cols);
    grid->setRowHeight(-1, 300);
    grid->setColWidth(-1, 1200);
    grid->resize(400, 200);
    grid->show();
    QApplication::processEvents();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    return grid;
}

class EventLog
{
public:
    explicit EventLog(FlexGrid &grid)
        : m_grid(grid)
    {
        QObject::connect(&grid, &FlexGrid::LeaveCell, &m_context, [this] { add("Leave"); });
        QObject::connect(&grid, &FlexGrid::RowColChange, &m_context, [this] { add("RowColChange"); });
        QObject::connect(&grid, &FlexGrid::EnterCell, &m_context, [this] { add("Enter"); });
        QObject::connect(&grid, &FlexGrid::Scroll, &m_context,
                         [this] { m_entries << QStringLiteral("Scroll(%1)").arg(m_grid.TopRow()); });
        QObject::connect(&grid, &FlexGrid::Click, &m_context, [this] { m_entries << "Click"; });
        QObject::connect(&grid, &FlexGrid::DblClick, &m_context, [this] { m_entries << "DblClick"; });
        QObject::connect(&grid, &FlexGrid::MouseDown, &m_context, [this](int b, int s, int x, int y) { mouse("Down", b, s, x, y); });
        QObject::connect(&grid, &FlexGrid::MouseUp, &m_context, [this](int b, int s, int x, int y) { mouse("Up", b, s, x, y); });
        QObject::connect(&grid, &FlexGrid::KeyDown, &m_context,
                         [this](int &k, int s) { m_entries << QStringLiteral("KeyDown(%1,%2)").arg(k).arg(s); });
        QObject::connect(&grid, &FlexGrid::KeyPress, &m_context,
                         [this](int &k) { m_entries << QStringLiteral("KeyPress(%1)").arg(k); });
        QObject::connect(&grid, &FlexGrid::GotFocus, &m_context, [this] { m_entries << "GotFocus"; });
        QObject::connect(&grid, &FlexGrid::LostFocus, &m_context, [this] { m_entries << "LostFocus"; });
    }

    QString text() const { return m_entries.join(QLatin1Char(' ')); }
    void clear() { m_entries.clear(); }

private:
    void add(const char *name)
    {
        m_entries << QStringLiteral("%1(%2,%3/%4,%5)")
                         .arg(QLatin1String(name))
                         .arg(m_grid.Row())
                         .arg(m_grid.Col())
                         .arg(m_grid.RowSel())
                         .arg(m_grid.ColSel());
    }
    void mouse(const char *name, int b, int s, int x, int y)
    {
        m_entries << QStringLiteral("%1(b%2,s%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
    }

    FlexGrid &m_grid;
    QStringList m_entries;
    QObject m_context; // drops the connections with the log

};

} // namespace flexgridtest
