#pragma once
// A definition grid laid out as the window lays out its Parameters and
// Local Tags grids, for the tests that drive the member grids.

#include "platform/controls/flexgrid.h"
#include "platform/images/images.h"
#include "tests/simulator/aoi/memberrowsfixture.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace varnholt::aoi::testing {

// A level-1 row as the grid fills write it.
struct Level1 {
    QString name;
    QString dataType;
    QString defaultText;
    QString style;
    QString description;
    QString usage; // Parameters grid
};

// A grid set up as the definition window sets up its two grids: columns,
// widths, headers, two fixed columns, the level-1 rows, the new row last.
inline std::unique_ptr<platform::FlexGrid> makeGrid(const GridTraits &t, const std::vector<Level1> &rows)
{
    auto g = std::make_unique<platform::FlexGrid>();
    const bool par = t.kind == GridKind::Parameters;
    g->setCols(t.columns);
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(2);
    const std::vector<int> widths = par ? std::vector<int>{285, 3000, 705, 1500, 1155, 1050, 600, 600, 4410, 0, 0, 0}
                                        : std::vector<int>{285, 2700, 1650, 1380, 990, 4680, 0, 0, 0, 0};
    const QStringList headers = par ? QStringList{"", "Name", "Usage", "Data Type", "Default", "Style", "Req", "Vis",
                                                  "Description"}
                                    : QStringList{"", "Name", "Data Type", "Default", "Style", "Description"};
    for (int c = 0; c < t.columns; ++c) {
        g->setColWidth(c, widths[static_cast<std::size_t>(c)]);
        if (c < headers.size())
            g->setTextMatrix(0, c, headers[c]);
    }
    g->setRowHeightMin(19 * platform::FlexGrid::TwipsPerPixel);
    g->setRows(static_cast<int>(rows.size()) + 2);
    int r = 1;
    for (const Level1 &row : rows) {
        g->setTextMatrix(r, t.name, "    " + row.name);
        g->setTextMatrix(r, t.dataType, row.dataType);
        g->setTextMatrix(r, t.defaultValue, row.defaultText);
        g->setTextMatrix(r, t.style, row.style);
        g->setTextMatrix(r, t.description, row.description);
        if (par) {
            g->setTextMatrix(r, t.usage, row.usage);
            g->setTextMatrix(r, t.sortKey, row.name);
        }
        platform::FlexGrid::CellFormat header;
        header.back = kRowHeaderGrey;
        g->setCellFormatAt(r, 0, header);
        platform::FlexGrid::CellFormat spare;
        spare.back = kReadOnlyCellGrey;
        g->setCellFormatAt(r, t.spare, spare);
        const bool never = row.dataType == "BOOL" || row.dataType == "REAL";
        g->setTextMatrix(r, t.state, never ? "1N" : "1C");
        if (!never) {
            platform::FlexGrid::CellFormat name;
            name.picture = platform::images::picturePixmap("PLUSW");
            g->setCellFormatAt(r, t.name, name);
        }
        ++r;
    }
    return g;
}

// Rows of a grid as "state|name" lines, for readable failures.
inline QStringList gridLines(const platform::FlexGrid &g, const GridTraits &t)
{
    QStringList lines;
    for (int r = 1; r < g.Rows(); ++r)
        lines << g.TextMatrix(r, t.state) + u'|' + g.TextMatrix(r, t.name);
    return lines;
}

} // namespace varnholt::aoi::testing
