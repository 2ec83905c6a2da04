#include "simulator/aoi/edit/editgrid.h"

#include "simulator/aoi/memberrows.h"

#include <cmath>

namespace varnholt::aoiedit {

namespace {

bool builtIn(const RowFacts &row)
{
    return row.level == 1 && (row.name == u"EnableIn" || row.name == u"EnableOut");
}

bool hasStyle(const RowFacts &row)
{
    // A parameter's style is judged on the shown type, so an array
    // parameter has none; a local tag's on its base type.
    const QString type = row.parameter ? row.dataType : row.dataType.section(u'[', 0, 0);
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

} // namespace

RowFacts factsOf(const EditGridRow &row)
{
    return {row.level, row.itemUsage != u"Local", row.name(), row.text[col::DataType]};
}

RowFacts factsOfCells(const std::array<QString, col::Count> &cells)
{
    RowFacts f;
    f.level = aoi::RowLevel(cells[col::Mark]);
    f.name = cells[col::Name].trimmed();
    f.dataType = cells[col::DataType];
    f.parameter = cells[col::Usage] != u"Local";
    return f;
}

bool cellEditable(const RowFacts &row, int column, bool readOnly)
{
    if (column < col::Name || column > col::Description || readOnly)
        return false;
    if (row.level == 0)
        return true; // the new-row line
    if (row.level != 1)
        return false;
    if (column == col::Description)
        return true;
    if (builtIn(row))
        return false;
    return column != col::Style || hasStyle(row);
}

std::array<int, col::Count> rowColours(const RowFacts &row, bool readOnly)
{
    std::array<int, col::Count> c{};
    c[col::Fixed] = kSilver;
    for (int k = col::Name; k <= col::Description; ++k)
        c[std::size_t(k)] = cellEditable(row, k, readOnly) ? kWhite : kGrey;
    // A member, element or bit row keeps the grid's white in its
    // Description: the description editor opens there as on every row, and
    // tells that what the row shows is changed on its tag's row.
    if (row.level > 1 && !readOnly)
        c[col::Description] = kWhite;
    c[col::Filler] = kGrey;
    return c;
}

const std::array<QString, col::Count> &headerCaptions()
{
    static const std::array<QString, col::Count> captions{QString(),
                                                          QStringLiteral("Name"),
                                                          QStringLiteral("Usage"),
                                                          QStringLiteral("Data Type"),
                                                          QStringLiteral("Style"),
                                                          QStringLiteral("Description"),
                                                          QString(),
                                                          QString(),
                                                          QString(),
                                                          QString()};
    return captions;
}

const std::array<int, col::Count> &columnWidths()
{
    static const std::array<int, col::Count> widths{285, 3300, 1080, 1800, 1350, 4650, 0, 0, 0, 0};
    return widths;
}

int RowsInView(double gridHeightPx)
{
    const double rounded = std::nearbyint(gridHeightPx - 4); // the default rounding mode: halves to even
    return int(rounded) / kRowHeightPx - 2;
}

EntryMarkers enterCellMarkers(const EntryFacts &f)
{
    EntryMarkers m;
    const int last = f.rows - 1;
    const bool selection = f.rowSelected || f.rangeSelected;
    const bool newRowOnScreen = f.topRow >= f.rows - f.rowsInView || f.lastRowVisible;
    if (newRowOnScreen) {
        // The selected look while the new-row line is the anchor of a row
        // selection; otherwise the current row decides, so the pencil never
        // shows the line current once the student has moved on from it.
        if (selection && f.anchorRow == last) {
            m.pencil = NewRowPencil::Selected;
            m.whiteCurrentCell = true;
        } else if (!selection && f.currentRow == last) {
            m.pencil = NewRowPencil::Current;
        } else {
            m.pencil = NewRowPencil::Plain;
        }
    }
    if (f.currentRow == 0 || f.currentRow == last)
        return m;
    if (selection) {
        m.keepDark = true;
        return m;
    }
    m.darkRow = f.currentRow;
    return m;
}

} // namespace varnholt::aoiedit
