#pragma once
// The default-value tree of one imported parameter or local tag, as the
// Tag Properties view (one value column, "Import Default") and the Data
// Compare tab of the tag collision window (two, "Import Default" and
// "Existing Default") show it. Rows are data: level, path, whether the row
// opens and whether it is open, its value texts, data type and style; the
// Name cell, the row code and the picture are derived from them.
//
// Level 1 is the tag; level 2 its elements, bits or TIMER, COUNTER and
// CONTROL members; level 3 the bits or members of an element, the bits of
// a member; level 4 the bits of an element's member. A row opens by the
// definition grids' dispatch table (the Parameters grid's: arrays, SINT,
// INT and DINT bits, the three predefined structures; other structures
// open to nothing) and builds its rows on the spot from the side's tables;
// closing removes its whole subtree, so a row reopens with its rows closed.
//
// Entry for another window: PropsTree::compare(types, importSide(...),
// projectSide(...), name) gives the two-value tree; TagTreeGrid
// (simulator/files/windows/importwindow/propviews.h) shows any PropsTree in a grid and
// routes the press and click on its pictures.

#include "simulator/files/import/propsvalues.h"

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace varnholt::importprops {

inline constexpr int kDeepestLevel = 4;

struct TreeRow {
    int level = 1;
    QString path;
    bool opens = false; // has rows to show (carries a picture)
    bool open = false;
    std::array<QString, 2> values; // import, existing (the second unused in a one-value tree)
    QString dataType;
    QString style;

    // Four blanks per level and the path.
    [[nodiscard]] QString nameCell() const;
    // Level digit and "C" (closed), "O" (open, or a row of levels 2 to 4
    // without rows) or "N" (a level-1 row that never opens).
    [[nodiscard]] QString code() const;
    // "PLUS", "MINUS", "PLUS8", "MINUS8", "PLUS12", "MINUS12"; empty for a
    // row that does not open.
    [[nodiscard]] QString picture() const;
};

// The picture names of a level's closed and open rows.
[[nodiscard]] QString closedPictureOf(int level);
[[nodiscard]] QString openPictureOf(int level);

struct ToggleOutcome {
    bool toggled = false;
    bool opened = false;
    std::size_t inserted = 0; // rows inserted directly below the row
    std::size_t removed = 0;  // rows removed from directly below it
    QString refusal;          // an opening refused: nothing changed
};

class PropsTree {
public:
    // The Tag Properties tree: the import tag name of the instruction the
    // side names, with its import default. A name the side does not hold
    // gives the one row with empty cells, which opens to nothing.
    [[nodiscard]] static PropsTree importDefaults(const TypeTables &types, TagSide import, const QString &name);
    // The Data Compare tree: the import tag beside the project's tag of the
    // same name; the level-1 row takes the project tag's type and style
    // where it has one.
    [[nodiscard]] static PropsTree compare(const TypeTables &types, TagSide import, TagSide existing,
                                           const QString &name);

    [[nodiscard]] int valueColumns() const { return m_twoSided ? 2 : 1; }
    [[nodiscard]] const std::vector<TreeRow> &rows() const { return m_rows; }
    // The rows of the row at index (0-based) that lie below it.
    [[nodiscard]] std::size_t subtreeSize(std::size_t index) const;

    // Opens a closed row or closes an open one. A row that does not open,
    // or an index outside the tree, changes nothing. An opening of more
    // rows than one opening shows, or of an array whose size is no whole
    // number, is refused with a message naming the row.
    [[nodiscard]] ToggleOutcome toggle(std::size_t index);

    // The grid's press and click: a left press in the Name column arms the
    // click exactly when it lies on the row's picture (x and cellLeft in
    // twips, the picture's width in pixels); any other left press in that
    // column disarms it, other presses leave it. Click toggles the row
    // (gridRow from 1) when armed and always disarms.
    void MouseDown(int button, int col, int gridRow, int x, int cellLeft, int pictureWidth);
    [[nodiscard]] ToggleOutcome Click(int gridRow);
    [[nodiscard]] bool pressArmed() const { return m_pictureHit; }

private:
    PropsTree(const TypeTables &types, TagSide import, TagSide existing, bool twoSided);
    [[nodiscard]] std::vector<TreeRow> childRows(const TreeRow &parent, QString &refusal) const;
    [[nodiscard]] QString valueOn(int side, const QString &path) const;

    const TypeTables *m_types;
    std::array<TagSide, 2> m_sides;
    bool m_twoSided = false;
    std::vector<TreeRow> m_rows;
    bool m_pictureHit = false;
};

} // namespace varnholt::importprops
