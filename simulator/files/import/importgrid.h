#pragma once
// The grids of the Import Configuration windows as data: columns, cells
// with their texts, pictures and colours, the current cell, the top row.
// The rules that fill, repaint, mark, sort and toggle them live here, so
// they are tested without widgets; the window copies a grid into its
// FlexGrid after every change and routes the grid's events back.
//
// Colours use the grid's numbers (red + 256 * green + 65536 * blue; 0 is
// "not set", the grid's default; the top bit names a system colour).

#include <QString>

#include <optional>
#include <vector>

namespace varnholt {

namespace importcolour {
inline constexpr int rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
inline constexpr int kNearBlack = rgb(8, 0, 0);
inline constexpr int kText1 = rgb(1, 0, 0);
inline constexpr int kWhite = rgb(255, 255, 255);
inline constexpr int kGrey = rgb(128, 128, 128);
inline constexpr int kSilver = rgb(192, 192, 192);
inline constexpr int kButtonFace = static_cast<int>(0x8000000Fu);
inline constexpr int kButtonShadow = static_cast<int>(0x80000010u);
inline constexpr int kWindow = static_cast<int>(0x80000005u);
} // namespace importcolour

// What a cell shows as its picture; the window draws each role.
enum class ImportPicture {
    None,
    Differences,  // the row differs from the project's
    NewComponent, // a plain page: the row will be created
    Collisions,
    Hand,     // header of the details column
    Ellipsis, // the details button
    Ladder,
    Prescan,
    Postscan,
    EnableInFalse,
    PrescanPaused, // present, but its execute setting is not "true"
    PostscanPaused,
    EnableInFalsePaused,
};

struct ImportCell {
    QString text;
    ImportPicture picture = ImportPicture::None;
    int back = 0;
    int fore = 0;
};

struct ImportColumn {
    QString header;
    int width = 0;       // twips; 0 hides the column
    int alignment = -1;  // FlexGrid alignment code, -1 the grid's default
};

// An optional column of the header menu's "Toggle Column" list.
struct ToggleItem {
    QString caption;
    int column = 0;
    int shownWidth = 0; // twips, when shown again
};

// Which grid of which window: fixes what differs between the grids.
struct ImportGridTraits {
    int number = 1;           // the window's grid number (CurrentGrid)
    int plainBody = 0;        // body colour of the plain repaint
    bool whiteEditColumns = false; // columns 2 and 4 repainted white, text 1
    bool keepsRowInView = false;   // the row selection scrolls
    bool sortEndsOnRow = true;     // the sort ends with row 1 selected across
    QString bodyMenu;              // the body pop-up's single item
    QString missingTip;            // tooltip of column 3 over a row to be created
    std::vector<ToggleItem> toggles;
};

class ImportGrid {
public:
    ImportGrid() = default;
    ImportGrid(ImportGridTraits traits, std::vector<ImportColumn> columns, int defaultBody);

    [[nodiscard]] const ImportGridTraits &traits() const { return m_traits; }
    [[nodiscard]] int Rows() const { return int(m_cells.size()); }
    [[nodiscard]] int Cols() const { return int(m_columns.size()); }
    [[nodiscard]] const ImportColumn &column(int col) const { return m_columns[std::size_t(col)]; }
    [[nodiscard]] int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The body's colour where a cell has none.
    [[nodiscard]] int defaultBody() const { return m_defaultBody; }

    [[nodiscard]] const ImportCell &cell(int row, int col) const;
    ImportCell &cell(int row, int col);
    [[nodiscard]] QString TextMatrix(int row, int col) const { return cell(row, col).text; }
    void setTextMatrix(int row, int col, const QString &text) { cell(row, col).text = text; }

    // A row at the end (the next spare row), and the last row away.
    void addRow();
    void removeLastRow();

    // Paints back and fore over the block rows r1..r2, columns c1..c2.
    void paint(int r1, int r2, int c1, int c2, int back, int fore);

    int Row = 0;
    int Col = 0;
    int RowSel = 0;
    int ColSel = 0;
    int TopRow = 1;
    int VisibleRows = 12; // the window tells how many body rows show
    [[nodiscard]] bool RowIsVisible(int row) const { return row >= TopRow && row < TopRow + VisibleRows; }

    // Generic sort of rows r1..r2 by the key columns c1..c2, left to right:
    // two keys that both read as numbers compare as numbers, others as text
    // without regard to case; equal keys keep their order; whole rows move.
    void sortRows(int r1, int r2, int c1, int c2, bool descending);

    // The plain repaint (DoGrey1 ... DoGrey4): header row and column 0
    // silver, the body in its grid's plain colour, text near black, the
    // Description cell of a row that uses or overwrites grey; the current
    // cell stays.
    void DoGrey();

    // Marks row: a dark band with white text whose "Import Name" cell, which
    // holds the focus, is grey with near-black text; a grid that keeps the
    // row in view scrolls to it.
    void markRow(int row);

    // The tooltip over (row, col); row -1 below the last row. nullopt
    // keeps the tooltip's last text.
    [[nodiscard]] std::optional<QString> tooltipAt(int row, int col) const;

    // Toggle Column list item k: was checked hides the column, else it comes
    // back at its width. Checked: its column shows.
    void toggleColumn(int k);
    [[nodiscard]] bool toggleChecked(int k) const;
    // Hide Column on column col: the toggle of that column; false (nothing
    // hidden) for a column Toggle Column does not list.
    [[nodiscard]] bool hideColumn(int col);

private:
    ImportGridTraits m_traits;
    std::vector<ImportColumn> m_columns;
    std::vector<std::vector<ImportCell>> m_cells;
    int m_defaultBody = 0;
};

// The sort state of one window, shared by its grids; it outlives the
// window's closing, and each load resets only SortOrder.
struct ImportSortState {
    int ClickRow = 0;
    int ClickCol = 0;
    int SortCol = 0;
    int SortOrder = 1; // 1 ascending, 2 descending
    bool SortArmed = false;
};

// SortGridColumn: sorts the body of grid by ClickCol; the same column
// again reverses the order.
void SortGridColumn(ImportGrid &grid, ImportSortState &state);
// Sort Column of the header menu: every one reverses the last order.
void sortColumnCommand(ImportGrid &grid, ImportSortState &state);
// A double-click: sorts when armed by a press on a header cell of column 1
// or more. True when it sorted.
[[nodiscard]] bool doubleClickSort(ImportGrid &grid, ImportSortState &state);

// The data type text of a parameter: DINT[2, 3] from "DINT" and "2 3".
[[nodiscard]] QString parameterTypeText(const QString &type, const QString &dims);

} // namespace varnholt
