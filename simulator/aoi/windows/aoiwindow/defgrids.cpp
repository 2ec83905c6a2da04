/*
 * Lays out, fills, repaints and reads back two grids that share one shape: a header row, member
 * rows from 1 to Rows - 2, and an empty last row for a new entry. The set-up functions come first,
 * because the fills write by column index and test column widths. A fill turns table rows into
 * texts and formats, the resets later recolour the same rows from the grid's own texts, and
 * readDefinitionGrids turns the rows into plain structs. The State column ties these together: its
 * first character is the row's level, with "1" for a parameter or tag itself. Ticks are recognised
 * by the identity of one shared pixmap, so whatever sets a box must use checkOnPicture or
 * checkOffPicture.
 */
#include "simulator/aoi/windows/aoiwindow/defgrids.h"

#include "platform/controls/flexgrid.h"
#include "platform/images/images.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/valuetext/showvalue.h"

#include <QPainter>

#include <array>

namespace varnholt::aoi {

namespace {

using platform::FlexGrid;

// Every call builds a new pixmap with a cache key of its own, so two ticked boxes drawn by
// separate calls would not compare equal. That is why only the two static holders below call it.
QPixmap drawCheck(bool on)
{
    QPixmap pm(13, 13);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel outline of width 12 covers pixels 0 to 12, which is the whole 13-pixel square.
    p.drawRect(0, 0, 12, 12);
    if (on) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return pm;
}

// Whether a type offers display styles: its whole base type, ignoring case
// (a data type named MYINTDATA offers none).
bool hasDisplayStyle(const QString &type)
{
    // "dint[4]" is cut to "dint" and raised to "DINT" before the lookup; without a bracket indexOf
    // gives -1 and the whole text is used.
    const qsizetype bracket = type.indexOf(u'[');
    return styleChoicesFor((bracket < 0 ? type : type.left(bracket)).trimmed().toUpper()).has_value();
}

// The match is exact, so "DINT[4]" is not atomic here. The fills pass the table's bare type, which
// makes an array of DINT count as atomic, and test the dimensions separately.
bool isAtomic(const QString &type)
{
    return type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL" || type == u"BOOL";
}

// Scalars of REAL and BOOL have no members to open; everything else shows
// the expander.
bool hasChildren(const QString &typeCell) { return typeCell != u"REAL" && typeCell != u"BOOL"; }

// The tables may give a scalar's dimensions as an empty text or as "0"; both mean no array.
bool hasDimensions(const QString &dims) { return !dims.isEmpty() && dims != u"0"; }

QString shown(const QString &value, const QString &style, const QString &type)
{
    return aoi::definitionValueText(value, style, type);
}

// The formats of one row being filled, written in one go so no current
// cell moves while the grid fills.
template <int N>
struct RowFormats {
    // One format per grid column. writeTo sends all N of them, so a column the fill leaves alone
    // is written with a default-constructed format.
    std::array<FlexGrid::CellFormat, N> cells;
    FlexGrid::CellFormat &operator[](int col) { return cells[std::size_t(col)]; }
    void writeTo(FlexGrid &grid, int row) const
    {
        for (int c = 0; c < N; ++c)
            grid.setCellFormatAt(row, c, cells[std::size_t(c)]);
    }
};

// Covers column 0 of every row below the header, the new row included, and then the header row up
// to lastHeaderCol. The fills call it after their last setRows, as it goes by the grid's final row
// count.
void paintFixedCells(FlexGrid &grid, int lastHeaderCol)
{
    FlexGrid::CellFormat fixed;
    fixed.back = kHeaderGrey;
    fixed.fore = kBlack;
    for (int r = 1; r < grid.Rows(); ++r) {
        FlexGrid::CellFormat own = fixed;
        // The header column keeps nothing else: the window lays its marker
        // pictures over it.
        grid.setCellFormatAt(r, 0, own);
    }
    for (int c = 0; c <= lastHeaderCol; ++c)
        grid.setCellFormatAt(0, c, fixed);
}

// Moves the current cell for the repaints, which write through the grid's
// current-cell properties like every other painter of the window.
class CellCursor {
public:
    // Each helper leaves the current cell where it last wrote or looked, selected() included. Use
    // it under a RepaintScope, which keeps the window's handlers quiet and restores the position
    // afterwards.
    explicit CellCursor(FlexGrid &grid) : m_grid(grid) {}
    FlexGrid &at(int row, int col)
    {
        m_grid.setRow(row);
        m_grid.setCol(col);
        return m_grid;
    }
    void back(int row, int col, int colour) { at(row, col).setCellBackColor(colour); }
    void grey(int row, int col) { back(row, col, kReadOnlyGrey); }
    void white(int row, int col) { back(row, col, kWhite); }
    void noPicture(int row, int col) { at(row, col).setCellPicture(QPixmap()); }
    void picture(int row, int col, const QPixmap &pm, int alignment)
    {
        FlexGrid &g = at(row, col);
        g.setCellPicture(pm);
        g.setCellPictureAlignment(alignment);
    }
    bool selected(int row) { return at(row, 0).CellBackColor() == kBlack; }

private:
    FlexGrid &m_grid;
};

// Drawing off, the flag raised and the grid's position noted; all put back
// in the order the window expects when the repaint ends.
class RepaintScope {
public:
    // The position and the redraw state are noted in the initialiser list, before the body
    // switches drawing off and before any cursor move can change them.
    RepaintScope(FlexGrid &grid, bool &flag)
        : m_grid(grid), m_flag(flag), m_top(grid.TopRow()), m_row(grid.Row()), m_left(grid.LeftCol()), m_col(grid.Col()),
          m_redraw(grid.Redraw())
    {
        m_grid.setRedraw(false);
        m_flag = true;
    }
    // The moves back come while the flag is still raised, so the cell handlers ignore them too.
    // Redraw is restored last, to its earlier value, so a caller that had already switched drawing
    // off keeps it off. The flag always ends false, whatever it was on entry.
    ~RepaintScope()
    {
        m_grid.setLeftCol(m_left);
        m_grid.setCol(m_col);
        m_grid.setTopRow(m_top);
        m_grid.setRow(m_row);
        m_flag = false;
        m_grid.setRedraw(m_redraw);
    }
    // A copy would restore the position and lower the flag a second time, so copying is ruled out.
    RepaintScope(const RepaintScope &) = delete;
    RepaintScope &operator=(const RepaintScope &) = delete;

private:
    FlexGrid &m_grid;
    bool &m_flag;
    int m_top, m_row, m_left, m_col;
    bool m_redraw;
};

// Entry c of columns describes grid column c, so the list needs at least cols entries in the order
// of the column constants; the indexing is unchecked. A width of 0 hides a column, which still
// holds its text.
void setupGrid(FlexGrid &grid, int cols, const std::vector<std::pair<int, QString>> &columns, int pageWidth)
{
    grid.setCols(cols);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    for (int c = 0; c < cols; ++c) {
        grid.setColWidth(c, columns[std::size_t(c)].first);
        grid.setTextMatrix(0, c, columns[std::size_t(c)].second);
    }
    // The size is in pixels: a page 800 wide gives a grid of 758 by 289. The minimum row height
    // below is converted to twips first.
    grid.resize(pageWidth - kGridMargin, kGridHeight);
    grid.setRowHeightMin(FlexGrid::toTwips(kMinRowHeight));
    grid.setScrollTrack(true);
    grid.setFillStyle(FlexGrid::FillRepeat);
    grid.setFocusRect(FlexGrid::FocusRectHeavy);
}


// Collects one row's texts and box states. The required and visible values fall back to false when
// a cell has no box, so the two Known fields are what separates "unticked" from "nothing to say":
// a hidden Req column with an empty text gives required false and requiredKnown false.
ParGridRow readParRow(platform::FlexGrid &g, int r, bool &repainting)
{
    ParGridRow row;
    row.name = g.TextMatrix(r, parcol::Name).trimmed();
    row.usage = g.TextMatrix(r, parcol::Usage);
    row.dataType = g.TextMatrix(r, parcol::DataType);
    row.defaultText = g.TextMatrix(r, parcol::Default);
    row.style = g.TextMatrix(r, parcol::Style);
    row.description = g.TextMatrix(r, parcol::Description);
    row.state = g.TextMatrix(r, parcol::State);
    row.loadedName = g.TextMatrix(r, parcol::LoadedName);
    const std::optional<bool> req = checkCell(g, r, parcol::Req, repainting);
    const std::optional<bool> vis = checkCell(g, r, parcol::Vis, repainting);
    row.required = req.value_or(false);
    row.visible = vis.value_or(false);
    // EnableIn and EnableOut's boxes are locked: what the table holds for them stays.
    const bool enable = row.name == u"EnableIn" || row.name == u"EnableOut";
    row.requiredKnown = req.has_value() && !enable;
    row.visibleKnown = vis.has_value() && !enable;
    return row;
}

} // namespace

// Built once, on the first call, since a QPixmap needs the GUI application to exist. Copies of a
// QPixmap share its cache key until one is modified, so a cell given this picture can be
// recognised by key later.
const QPixmap &checkOnPicture()
{
    static const QPixmap on = drawCheck(true);
    return on;
}

const QPixmap &checkOffPicture()
{
    static const QPixmap off = drawCheck(false);
    return off;
}

bool isCheckOn(FlexGrid &grid, int row, int col, bool &repainting)
{
    // The grid reads pictures at its current cell only: look there with
    // the flag raised, then put the current cell back.
    const int oldRow = grid.Row(), oldCol = grid.Col();
    // The earlier value is kept rather than assuming false: a caller that is itself repainting
    // must still find the flag raised afterwards.
    const bool was = repainting;
    repainting = true;
    grid.setRow(row);
    grid.setCol(col);
    // Compares identity, not pixels. A cell with the unticked picture and a cell with no picture
    // both give false.
    const bool on = grid.CellPicture().cacheKey() == checkOnPicture().cacheKey();
    grid.setRow(oldRow);
    grid.setCol(oldCol);
    repainting = was;
    return on;
}

std::optional<bool> checkCell(platform::FlexGrid &grid, int row, int col, bool &repainting)
{
    // The column's width decides where the state lives. A shown column always yields a value, even
    // for a cell without a picture; only a hidden one can yield nothing, when its text is neither
    // "T" nor "F".
    if (grid.ColWidth(col) > 0)
        return isCheckOn(grid, row, col, repainting);
    const QString text = grid.TextMatrix(row, col).trimmed();
    if (text == u"T")
        return true;
    if (text == u"F")
        return false;
    return std::nullopt;
}

// The widths and titles are applied by position, so this list must change together with the parcol
// constants. The untitled columns of width 0 at the end are hidden storage for the row.
void SetupParGrid(FlexGrid &grid, int pageWidth)
{
    setupGrid(grid, parcol::Count,
              {{285, QString()},
               {3000, QStringLiteral("Name")},
               {705, QStringLiteral("Usage")},
               {1500, QStringLiteral("Data Type")},
               {1155, QStringLiteral("Default")},
               {1050, QStringLiteral("Style")},
               {600, QStringLiteral("Req")},
               {600, QStringLiteral("Vis")},
               {4410, QStringLiteral("Description")},
               {0, QString()},
               {0, QString()},
               {0, QString()}},
              pageWidth);
}

// Follows the ltcol constants by position in the same way; there is no Usage, Req or Vis column
// here.
void SetupLTGrid(FlexGrid &grid, int pageWidth)
{
    setupGrid(grid, ltcol::Count,
              {{285, QString()},
               {2700, QStringLiteral("Name")},
               {1650, QStringLiteral("Data Type")},
               {1380, QStringLiteral("Default")},
               {990, QStringLiteral("Style")},
               {4680, QStringLiteral("Description")},
               {0, QString()},
               {0, QString()},
               {0, QString()},
               {0, QString()}},
              pageWidth);
}

// Walks the parameter table and gives each row of the named definition the next grid row. The
// formats gather in a RowFormats and are written after the texts. An empty aoiName matches nothing
// and leaves just the header and the new row.
void FillParGrid(FlexGrid &grid, const TypeTables &tables, const QString &aoiName)
{
    const AOIParTable &pars = tables.AOIPars;
    int r = 1;
    // Entry 0 of the table is not a member, so the walk starts at 1.
    for (std::size_t i = 1; i < pars.size(); ++i) {
        const AOIParRow &p = pars[i];
        if (aoiName.isEmpty() || p[parfield::Owner] != aoiName)
            continue;
        const QString &name = p[parfield::Name], &type = p[parfield::DataType], &descr = p[parfield::Description],
                      &dims = p[parfield::Dimensions], &radix = p[parfield::Radix];
        const QString &usage = p[parfield::Usage];
        const bool required = p[parfield::Required] == u"true", visible = p[parfield::Visible] == u"true";
        const bool inOut = usage == u"InOut";
        // Makes room for this row and one after it: the first member, r = 1, gives three rows.
        grid.setRows(r + 2);
        RowFormats<parcol::Count> f;
        f[parcol::Name].back = kWhite;
        const bool enable = name == u"EnableIn" || name == u"EnableOut";
        if (enable) {
            // Relies on the columns from Name to Vis having consecutive numbers.
            for (int c = parcol::Name; c <= parcol::Vis; ++c)
                f[c].back = kReadOnlyGrey;
            f[parcol::Default].alignment = FlexGrid::AlignRightCenter;
        }
        if (inOut) {
            f[parcol::Default].alignment = FlexGrid::AlignRightCenter;
            f[parcol::Default].back = f[parcol::Req].back = f[parcol::Vis].back = kReadOnlyGrey;
        }
        grid.setTextMatrix(r, parcol::LoadedName, name);
        grid.setTextMatrix(r, parcol::Usage, usage);
        if ((usage == u"Input" || usage == u"Output") && required) {
            f[parcol::Vis].back = kReadOnlyGrey;
            f[parcol::Vis].picture = checkOnPicture();
            f[parcol::Vis].pictureAlignment = FlexGrid::AlignCenterCenter;
        }
        QString typeCell = type;
        // Dimensions separated by blanks become a comma list: REAL with "2 3" is shown as
        // "REAL[2,3]".
        if (hasDimensions(dims))
            typeCell = QString(type + u'[' + dims + u']').replace(u' ', u',');
        grid.setTextMatrix(r, parcol::DataType, typeCell);
        if (type == u"COUNTER" || type == u"TIMER" || type == u"CONTROL")
            f[parcol::Style].back = kReadOnlyGrey;
        // The second character goes with the expander picture: "C" for a row that has one, "N" for
        // a row without. An array of REAL or BOOL gets it as well, because typeCell then carries
        // the bracket.
        QString state = QStringLiteral("1N");
        if (hasChildren(typeCell)) {
            f[parcol::Name].picture = platform::images::picturePixmap(QStringLiteral("PLUSW"));
            f[parcol::Name].pictureAlignment = FlexGrid::AlignLeftCenter;
            state = QStringLiteral("1C");
        }
        // The leading blanks belong to the display only, so readers trim this cell; LoadedName
        // holds the bare name.
        grid.setTextMatrix(r, parcol::Name, QStringLiteral("    ") + name);
        grid.setTextMatrix(r, parcol::State, state);
        QString style;
        // An InOut parameter does not use the table's radix: REAL shows "Float", the other atomic
        // types "Decimal". Non-atomic types leave the style empty.
        if (isAtomic(type))
            style = inOut ? (type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal")) : radix;
        grid.setTextMatrix(r, parcol::Style, style);
        if (!inOut)
            grid.setTextMatrix(r, parcol::Default, shown(p[parfield::Value], style, typeCell));
        if (!enable) {
            f[parcol::Req].picture = required ? checkOnPicture() : checkOffPicture();
            f[parcol::Req].pictureAlignment = FlexGrid::AlignCenterCenter;
        }
        if (!enable && grid.ColWidth(parcol::Vis) > 0) {
            f[parcol::Vis].picture = visible ? checkOnPicture() : checkOffPicture();
            f[parcol::Vis].pictureAlignment = FlexGrid::AlignCenterCenter;
        }
        grid.setTextMatrix(r, parcol::Description, descr);
        f[parcol::Spare].back = kReadOnlyGrey;
        f.writeTo(grid, r);
        ++r;
    }
    // r now points past the last member, at the new row, so the grid ends with r + 1 rows. With no
    // members that is 2.
    grid.setRows(r + 1);
    paintFixedCells(grid, parcol::Spare);
    FlexGrid::CellFormat white, check, grey;
    white.back = kWhite;
    check.picture = checkOffPicture();
    check.pictureAlignment = FlexGrid::AlignCenterCenter;
    grey.back = kReadOnlyGrey;
    grid.setCellFormatAt(r, parcol::Name, white);
    grid.setCellFormatAt(r, parcol::Req, check);
    grid.setCellFormatAt(r, parcol::Vis, check);
    grid.setCellFormatAt(r, parcol::Spare, grey);
}

// Works like the parameter fill, but a local tag's Default cell may be a placeholder: arrays and
// non-atomic types show "{...}" in grey instead of a value.
void FillLTGrid(FlexGrid &grid, const TypeTables &tables, const QString &aoiName)
{
    const AOITagTable &tags = tables.AOITags;
    int r = 1;
    for (std::size_t i = 1; i < tags.size(); ++i) {
        const AOITagRow &t = tags[i];
        if (aoiName.isEmpty() || t[aoitagfield::Owner] != aoiName)
            continue;
        const QString &name = t[aoitagfield::Name], &type = t[aoitagfield::DataType],
                      &dims = t[aoitagfield::Dimensions], &radix = t[aoitagfield::Radix],
                      &descr = t[aoitagfield::Description];
        grid.setRows(r + 2);
        RowFormats<ltcol::Count> f;
        f[ltcol::Header].back = kHeaderGrey;
        for (int c : {ltcol::Name, ltcol::DataType, ltcol::Style, ltcol::Description}) {
            f[c].back = kWhite;
            f[c].alignment = FlexGrid::AlignLeftCenter;
        }
        f[ltcol::Default].back = kWhite;
        f[ltcol::Default].alignment = FlexGrid::AlignRightCenter;
        f[ltcol::Spare].back = kReadOnlyGrey;
        const QString style = isAtomic(type) ? radix : QString();
        grid.setTextMatrix(r, ltcol::Style, style);
        QString typeCell = type;
        if (hasDimensions(dims)) {
            typeCell = type + u'[' + dims + u']';
            f[ltcol::Default].back = kReadOnlyGrey;
            grid.setTextMatrix(r, ltcol::Default, QStringLiteral("{...}"));
        } else {
            grid.setTextMatrix(r, ltcol::Default, shown(t[aoitagfield::Value], style, typeCell));
        }
        grid.setTextMatrix(r, ltcol::DataType, typeCell);
        // Must come after the dimensions test, since for a single structure it replaces the value
        // just written there. An array of DINT skips this block and keeps a white Style cell with
        // its radix; a TIMER gets both cells grey.
        if (!isAtomic(type)) {
            f[ltcol::Default].back = kReadOnlyGrey;
            grid.setTextMatrix(r, ltcol::Default, QStringLiteral("{...}"));
            f[ltcol::Style].back = kReadOnlyGrey;
        }
        QString state = QStringLiteral("1N");
        if (hasChildren(typeCell)) {
            f[ltcol::Name].picture = platform::images::picturePixmap(QStringLiteral("PLUSW"));
            f[ltcol::Name].pictureAlignment = FlexGrid::AlignLeftCenter;
            state = QStringLiteral("1C");
        }
        grid.setTextMatrix(r, ltcol::Name, QStringLiteral("    ") + name);
        grid.setTextMatrix(r, ltcol::LoadedName, name);
        grid.setTextMatrix(r, ltcol::State, state);
        grid.setTextMatrix(r, ltcol::Description, descr);
        f.writeTo(grid, r);
        ++r;
    }
    grid.setRows(r + 1);
    paintFixedCells(grid, ltcol::Spare);
    grid.setRow(r);
}

// Recolours from what the grid shows now, not from the tables, so it also suits rows edited since
// the fill. The checks run from the most special case to the general one, and a selected or locked
// row leaves the loop body early.
void ResetParCellColors(FlexGrid &grid, bool &repainting)
{
    RepaintScope scope(grid, repainting);
    CellCursor cell(grid);
    // Carried from row to row, because a row with an empty Usage takes the state of the last row
    // that reached the Usage test with one. After an "InOut" row, rows with no usage stay grey in
    // Default, Req and Vis until an "Input" or "Output" row clears it.
    bool inOut = false;
    for (int i = 1; i <= grid.Rows() - 2; ++i) {
        const QString name = grid.TextMatrix(i, parcol::Name).trimmed();
        const bool enable = name == u"EnableIn" || name == u"EnableOut";
        if (enable)
            cell.grey(i, parcol::Name);
        if (cell.selected(i))
            continue;
        FlexGrid &header = cell.at(i, parcol::Header);
        header.setCellBackColor(kHeaderGrey);
        header.setCellForeColor(kBlack);
        // Only level-1 rows have an editable name; a state such as "2N" turns the cell grey.
        cell.back(i, parcol::Name, grid.TextMatrix(i, parcol::State).contains(u'1') ? kWhite : kReadOnlyGrey);
        if (enable) {
            // Name is greyed again here because the level test just above has painted it white.
            for (int c : {parcol::Name, parcol::Usage, parcol::DataType, parcol::Style, parcol::Req, parcol::Vis})
                cell.grey(i, c);
            cell.at(i, parcol::Default).setCellAlignment(FlexGrid::AlignRightCenter);
            cell.grey(i, parcol::Default);
            // No box on their Req and Vis cells: nothing there can be
            // ticked, and what the table holds for them stays as it is.
            for (int c : {parcol::Usage, parcol::DataType, parcol::Style, parcol::Req, parcol::Vis})
                cell.noPicture(i, c);
            cell.white(i, parcol::Description);
            cell.noPicture(i, parcol::Description);
            // Going on would let the style and usage rules below whiten cells that must stay
            // locked.
            continue;
        }
        const QString usage = grid.TextMatrix(i, parcol::Usage);
        if (usage == u"InOut")
            inOut = true;
        else if (!usage.isEmpty())
            inOut = false;
        if (inOut) {
            cell.at(i, parcol::Default).setCellAlignment(FlexGrid::AlignRightCenter);
            cell.grey(i, parcol::Default);
            cell.grey(i, parcol::Req);
            cell.grey(i, parcol::Vis);
        }
        const QString type = grid.TextMatrix(i, parcol::DataType);
        const bool atomicStyle = hasDisplayStyle(type);
        if (atomicStyle) {
            cell.white(i, parcol::Style);
        } else {
            cell.grey(i, parcol::Style);
            cell.noPicture(i, parcol::Style);
        }
        // Tests the row's own usage, so rows without one keep the Req and Vis colours they have. A
        // ticked Req locks Vis as ticked; an unticked one makes both cells editable.
        if (usage == u"Output" || usage == u"Input") {
            const bool required = grid.ColWidth(parcol::Req) == 0
                                      ? grid.TextMatrix(i, parcol::Req).trimmed() == u"T"
                                      : cell.at(i, parcol::Req).CellPicture().cacheKey() == checkOnPicture().cacheKey();
            if (required) {
                cell.grey(i, parcol::Vis);
                // A hidden Vis column keeps the tick as its "T".
                if (grid.ColWidth(parcol::Vis) == 0)
                    grid.setTextMatrix(i, parcol::Vis, QStringLiteral("T"));
                else
                    cell.picture(i, parcol::Vis, checkOnPicture(), FlexGrid::AlignCenterCenter);
            } else {
                cell.white(i, parcol::Req);
                cell.white(i, parcol::Vis);
            }
        }
        cell.grey(i, parcol::Spare);
    }
    // The new row lies outside the loop. Its two boxes go back to unticked at each repaint,
    // whatever they showed before.
    const int last = grid.Rows() - 1;
    cell.picture(last, parcol::Req, checkOffPicture(), FlexGrid::AlignCenterCenter);
    cell.picture(last, parcol::Vis, checkOffPicture(), FlexGrid::AlignCenterCenter);
}

// The simpler counterpart for local tags, with no usage and no locked names to consider. The new
// row is not touched.
void ResetLTCellColors(FlexGrid &grid, bool &repainting)
{
    RepaintScope scope(grid, repainting);
    CellCursor cell(grid);
    for (int i = 1; i <= grid.Rows() - 2; ++i) {
        if (cell.selected(i))
            continue;
        FlexGrid &header = cell.at(i, ltcol::Header);
        header.setCellBackColor(kHeaderGrey);
        header.setCellForeColor(kBlack);
        cell.back(i, ltcol::Name, grid.TextMatrix(i, ltcol::State).contains(u'1') ? kWhite : kReadOnlyGrey);
        const QString type = grid.TextMatrix(i, ltcol::DataType);
        const bool atomicStyle = hasDisplayStyle(type);
        if (atomicStyle) {
            cell.white(i, ltcol::Style);
        } else {
            cell.grey(i, ltcol::Style);
            cell.noPicture(i, ltcol::Style);
        }
        cell.at(i, ltcol::Default).setCellAlignment(FlexGrid::AlignRightCenter);
        // Only arrays are greyed here and nothing is whitened: "DINT[4]" turns grey, while a
        // TIMER's Default cell keeps the back colour the fill gave it.
        if (type.contains(u'['))
            cell.grey(i, ltcol::Default);
        cell.grey(i, ltcol::Spare);
    }
}

void CollapseParRows(FlexGrid &grid)
{
    // Goes from the bottom up, since removing a row moves those below it up by one. Going down,
    // removing row 2 would bring row 3 into its place and the next step would pass it by.
    for (int i = grid.Rows() - 2; i >= 1; --i) {
        const QString state = grid.TextMatrix(i, parcol::State);
        if (state.startsWith(u'2') || state.startsWith(u'3') || state.startsWith(u'4'))
            grid.RemoveItem(i);
    }
}

// Copies both grids into plain rows without changing their texts. When closed is given, the end of
// each local tag's block of rows is the point where the defaults kept for its closed members are
// added.
DefinitionGrids readDefinitionGrids(platform::FlexGrid &pars, platform::FlexGrid &tags, bool &repainting,
                                    const std::map<QString, QString> *closed)
{
    DefinitionGrids g;
    for (int r = 1; r < pars.Rows() - 1; ++r)
        g.pars.push_back(readParRow(pars, r, repainting));
    for (int r = 1; r < tags.Rows() - 1; ++r) {
        LTGridRow row;
        row.name = tags.TextMatrix(r, ltcol::Name).trimmed();
        row.dataType = tags.TextMatrix(r, ltcol::DataType);
        row.defaultText = tags.TextMatrix(r, ltcol::Default);
        row.style = tags.TextMatrix(r, ltcol::Style);
        row.description = tags.TextMatrix(r, ltcol::Description);
        row.state = tags.TextMatrix(r, ltcol::State);
        // Only a level-1 row carries a loaded name into the result; member rows leave it empty.
        if (row.state.startsWith(u'1'))
            row.loadedName = tags.TextMatrix(r, ltcol::LoadedName);
        g.tags.push_back(row);
        // A block ends where the next row is the new row or starts another level-1 tag.
        const bool lastOfTag = r + 1 >= tags.Rows() - 1 || tags.TextMatrix(r + 1, ltcol::State).startsWith(u'1');
        if (!closed || !lastOfTag)
            continue;
        // Find this row's local tag and put its kept member defaults after it.
        int root = r;
        // Climbs from the block's last row to its level-1 row, stopping at row 1 at the latest. A
        // tag with no member rows shown is its own root.
        while (root > 1 && !tags.TextMatrix(root, ltcol::State).startsWith(u'1'))
            --root;
        const QString rootName = tags.TextMatrix(root, ltcol::Name).trimmed();
        const QString loaded = tags.TextMatrix(root, ltcol::LoadedName);
        // The kept defaults are looked up under the loaded name, so they are still found after the
        // tag is renamed in the grid. A tag without a loaded name uses the name it shows.
        const QString key = loaded.isEmpty() ? rootName : loaded;
        // The map is sorted, so the keys sharing this prefix lie side by side, and the first key
        // without it ends the search.
        for (auto kept = closed->lower_bound(key); kept != closed->end() && kept->first.startsWith(key); ++kept) {
            const QChar after = kept->first.size() > key.size() ? kept->first[key.size()] : QChar();
            // The prefix alone is not enough: for "Tank", the keys "Tank.Level" and "Tank[2]"
            // belong, but "Tank2.Level" is another tag's. It is skipped rather than ending the
            // loop, because it sorts between those two.
            if (after != u'[' && after != u'.')
                continue;
            LTGridRow member;
            member.name = kept->first;
            member.defaultText = kept->second;
            // Marks the added row as a member, like one read from the grid. Its type, style and
            // description stay unset; only the full path and the text are known.
            member.state = QStringLiteral("2N");
            g.tags.push_back(member);
        }
    }
    return g;
}

} // namespace varnholt::aoi
