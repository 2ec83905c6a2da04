#pragma once
// Small builders for the member-row tests: the stored rows of local tags in
// AOITags, user types in UDTData and a definition grid laid out as the
// window lays out its Parameters and Local Tags grids.

#include "platform/controls/flexgrid.h"
#include "platform/images/images.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace varnholt::aoi::testing {

// Appends AOITags rows; finish() adds the spare row.
class TagRows {
public:
    explicit TagRows(TypeTables &types) : m_t(types.AOITags) {}

    TagRows &tag(const QString &aoi, const QString &name, const QString &type, const QString &dims = {},
                 const QString &value = {}, const QString &radix = {}, const QString &description = {})
    {
        AOITagRow r{};
        r[tagfield::Owner] = aoi;
        r[tagfield::Name] = name;
        r[tagfield::DataType] = type;
        r[tagfield::Dimensions] = dims;
        r[tagfield::Value] = value;
        r[tagfield::Radix] = radix;
        r[tagfield::Description] = description;
        m_t.push_back(r);
        return *this;
    }
    TagRows &element(const QString &index, const QString &value = {}, const QString &description = {})
    {
        AOITagRow r{};
        r[tagfield::Index] = index;
        r[tagfield::Value] = value;
        r[tagfield::Description] = description;
        m_t.push_back(r);
        return *this;
    }
    TagRows &member(const QString &name, const QString &type, const QString &value = {}, const QString &radix = {},
                    const QString &description = {}, const QString &dims = {})
    {
        AOITagRow r{};
        r[tagfield::Name] = name;
        r[tagfield::DataType] = type;
        r[tagfield::Value] = value;
        r[tagfield::Radix] = radix;
        r[tagfield::Description] = description;
        r[tagfield::Dimensions] = dims;
        m_t.push_back(r);
        return *this;
    }
    // The five member rows of a TIMER, values from pre and acc.
    TagRows &timer(const QString &pre, const QString &acc, const QString &preRadix = {})
    {
        member("PRE", "DINT", pre, preRadix).member("ACC", "DINT", acc);
        return member("EN", "BOOL", "0").member("TT", "BOOL", "0").member("DN", "BOOL", "1");
    }
    void finish() { m_t.push_back(AOITagRow{}); }

private:
    AOITagTable &m_t;
};

inline void addUdt(TypeTables &types, const QString &name,
                   const std::vector<std::array<QString, 3>> &members /* name, type, dims */)
{
    UDTRow head{};
    head[0] = name;
    types.UDTData.push_back(head);
    for (const auto &m : members) {
        UDTRow r{};
        r[4] = m[0];
        r[5] = m[1];
        r[6] = m[2];
        types.UDTData.push_back(r);
    }
}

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
                                        : std::vector<int>{285, 2700, 1650, 1380, 990, 4680, 0, 0, 0};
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
