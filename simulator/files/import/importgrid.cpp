/*
 * Holds a grid's cells as rows of ImportCell, with row 0 the header, and applies painting,
 * marking, sorting and column toggling to that data alone. Reads and writes outside the grid are
 * absorbed, so callers can pass a row or column of -1. Painting goes through paint, which clamps
 * its block, and marking a row first repaints the whole grid plain. The sort functions at the end
 * take their column from ImportSortState, so ClickCol must be set before they are called.
 */
#include "simulator/files/import/importgrid.h"

#include <algorithm>
#include <numeric>

namespace varnholt {

using namespace importcolour;

ImportGrid::ImportGrid(ImportGridTraits traits, std::vector<ImportColumn> columns, int defaultBody)
    : m_traits(std::move(traits)), m_columns(std::move(columns)), m_defaultBody(defaultBody)
{
    // The header and one empty body row: an empty list keeps that row.
    m_cells.assign(2, std::vector<ImportCell>(m_columns.size()));
    // Reads m_columns, not the parameter, which has been moved from by now.
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_cells[0][c].text = m_columns[c].header;
}

int ImportGrid::ColWidth(int col) const
{
    return col >= 0 && col < Cols() ? m_columns[std::size_t(col)].width : 0;
}

void ImportGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < Cols())
        m_columns[std::size_t(col)].width = twips;
}

const ImportCell &ImportGrid::cell(int row, int col) const
{
    static const ImportCell none;
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return none;
    return m_cells[std::size_t(row)][std::size_t(col)];
}

ImportCell &ImportGrid::cell(int row, int col)
{
    // Writes outside the grid land in this shared dummy. It is emptied on each such call, so a
    // stray write never shows up in a later read.
    static ImportCell sink;
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
        sink = ImportCell{};
        return sink;
    }
    return m_cells[std::size_t(row)][std::size_t(col)];
}

void ImportGrid::addRow()
{
    m_cells.emplace_back(m_columns.size());
}

void ImportGrid::removeLastRow()
{
    // The header row stays, whatever the number of calls.
    if (m_cells.size() > 1)
        m_cells.pop_back();
}

void ImportGrid::paint(int r1, int r2, int c1, int c2, int back, int fore)
{
    // An inverted range paints nothing, so the body block 1..Rows() - 1 is harmless on a grid with
    // only its header.
    for (int r = std::max(r1, 0); r <= std::min(r2, Rows() - 1); ++r)
        for (int c = std::max(c1, 0); c <= std::min(c2, Cols() - 1); ++c) {
            cell(r, c).back = back;
            cell(r, c).fore = fore;
        }
}

namespace {

std::optional<double> asNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

// As numbers 9 comes before 10, where text order would put "10" first. An empty cell is no number,
// so it is compared as text and comes before any other text.
int compareKeys(const QString &a, const QString &b)
{
    const std::optional<double> x = asNumber(a);
    const std::optional<double> y = asNumber(b);
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

void ImportGrid::sortRows(int r1, int r2, int c1, int c2, bool descending)
{
    // Raising r1 to 1 keeps the header out of the sort even when the caller passes row 0.
    r1 = std::max(r1, 1);
    r2 = std::min(r2, Rows() - 1);
    if (r1 >= r2)
        return;
    c1 = std::max(c1, 0);
    c2 = std::min(c2, Cols() - 1);
    std::stable_sort(m_cells.begin() + r1, m_cells.begin() + r2 + 1,
                     [&](const std::vector<ImportCell> &a, const std::vector<ImportCell> &b) {
                         for (int c = c1; c <= c2; ++c) {
                             const int order = compareKeys(a[std::size_t(c)].text, b[std::size_t(c)].text);
                             // Descending tests for order > 0 and does not negate the ascending
                             // answer. Equal keys thus give false in both directions, as
                             // stable_sort requires, and tied rows keep their order.
                             if (order != 0)
                                 return descending ? order > 0 : order < 0;
                         }
                         return false;
                     });
}

void ImportGrid::DoGrey()
{
    // The cursor is put back below with RowSel and ColSel equal to it, so a wider selection
    // shrinks to the current cell.
    const int row = Row;
    const int col = Col;
    paint(0, 0, 0, Cols() - 1, kSilver, kNearBlack);
    paint(0, Rows() - 1, 0, 0, kSilver, kNearBlack);
    paint(1, Rows() - 1, 1, Cols() - 1, m_traits.plainBody, kNearBlack);
    if (m_traits.whiteEditColumns) {
        paint(1, Rows() - 1, 2, 2, kWhite, kText1);
        paint(1, Rows() - 1, 4, 4, kWhite, kText1);
    }
    Col = col;
    Row = row;
    RowSel = row;
    ColSel = col;
}

void ImportGrid::markRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    // Wipes the band of the row marked before; the paints after it must follow in this order, as
    // the grey cell lies on top of the dark band.
    DoGrey();
    paint(row, row, 0, Cols() - 1, kNearBlack, kWhite);
    paint(row, row, 1, 1, kGrey, kNearBlack);
    Row = RowSel = row;
    Col = ColSel = 1;
    if (!m_traits.keepsRowInView)
        return;
    const auto bringIntoView = [this] (int r) { TopRow = r >= 13 ? r - 12 : 1; };
    if (row < Rows() - 1 && !RowIsVisible(row + 1))
        bringIntoView(row);
    if (!RowIsVisible(row))
        bringIntoView(row);
}

std::optional<QString> ImportGrid::tooltipAt(int row, int col) const
{
    // An empty text clears the tooltip, unlike the nullopt at the end, which leaves the last one
    // standing.
    if (row < 0)
        return QString();
    const bool existing = TextMatrix(row, 2) == u"Use Existing";
    // A row that keeps the project's component names nothing missing.
    if (col == 3)
        return existing ? QString() : m_traits.missingTip;
    if (col == 5)
        return existing ? QStringLiteral("Collision Details") : QStringLiteral("Properties");
    return std::nullopt;
}

void ImportGrid::toggleColumn(int k)
{
    if (k < 0 || k >= int(m_traits.toggles.size()))
        return;
    const ToggleItem &item = m_traits.toggles[std::size_t(k)];
    // The width is the only record of whether a column shows. A column comes back at the list's
    // shownWidth, not at a width set in the meantime.
    setColWidth(item.column, toggleChecked(k) ? 0 : item.shownWidth);
}

bool ImportGrid::toggleChecked(int k) const
{
    return k >= 0 && k < int(m_traits.toggles.size()) && ColWidth(m_traits.toggles[std::size_t(k)].column) != 0;
}

bool ImportGrid::hideColumn(int col)
{
    for (std::size_t k = 0; k < m_traits.toggles.size(); ++k)
        if (m_traits.toggles[k].column == col) {
            // This flips the toggle, so col is expected to be a column that is showing.
            toggleColumn(int(k));
            return true;
        }
    return false;
}

void SortGridColumn(ImportGrid &grid, ImportSortState &state)
{
    const int previous = state.SortCol;
    state.SortCol = state.ClickCol;
    // A new column starts ascending; the same one steps 1, 2, then 3 wraps to 1. As the state is
    // shared, sorting column 3 in one grid and then column 3 in another sorts the second
    // descending.
    if (previous != state.SortCol)
        state.SortOrder = 1;
    else if (++state.SortOrder == 3)
        state.SortOrder = 1;
    grid.sortRows(1, grid.Rows() - 1, state.SortCol, state.SortCol, state.SortOrder == 2);
    if (grid.traits().sortEndsOnRow) {
        grid.Row = 1;
        grid.Col = 0;
        grid.RowSel = 1;
        grid.ColSel = grid.Cols() - 1;
    } else {
        grid.Row = 1;
        grid.Col = state.SortCol;
        grid.RowSel = grid.Rows() - 1;
        grid.ColSel = state.SortCol;
    }
}

void sortColumnCommand(ImportGrid &grid, ImportSortState &state)
{
    // Making SortCol equal to ClickCol beforehand lets SortGridColumn see a repeated column, so
    // the order flips even on a column not sorted before: after an ascending sort of column 2,
    // this command on column 4 sorts descending.
    state.SortCol = state.ClickCol;
    SortGridColumn(grid, state);
}

bool doubleClickSort(ImportGrid &grid, ImportSortState &state)
{
    if (state.ClickCol < 1 || !state.SortArmed)
        return false;
    // One press arms one sort; the next double-click needs a new press.
    state.SortArmed = false;
    SortGridColumn(grid, state);
    return true;
}

QString parameterTypeText(const QString &type, const QString &dims)
{
    QString d1;
    QString d2;
    QString d3;
    // Splits at the first two spaces: "2 3 4" gives 2, 3 and 4, and DINT becomes DINT[2, 3, 4].
    // Anything after the second space stays in d3.
    const qsizetype first = dims.indexOf(u' ');
    if (first < 0) {
        d1 = dims;
    } else {
        d1 = dims.left(first);
        const QString rest = dims.mid(first + 1);
        const qsizetype second = rest.indexOf(u' ');
        if (second < 0) {
            d2 = rest;
        } else {
            d2 = rest.left(second);
            d3 = rest.mid(second + 1);
        }
    }
    if (d1.isEmpty() && d2.isEmpty() && d3.isEmpty())
        return type;
    if (d2.isEmpty() && d3.isEmpty())
        return type + u'[' + d1 + u']';
    if (d3.isEmpty())
        return type + u'[' + d1 + QStringLiteral(", ") + d2 + u']';
    return type + u'[' + d1 + QStringLiteral(", ") + d2 + QStringLiteral(", ") + d3 + u']';
}

} // namespace varnholt
