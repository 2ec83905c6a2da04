#pragma once
// Find Text over the module catalog: the search that the "Find Text" dialog
// runs on the list shown in Select Module, kept apart from both windows so it
// can be tested on plain lists.

#include <QString>

namespace varnholt {

// What the find and revision dialogs see of the Select Module window: the
// tab shown, its two trees (nodes by index from 1, in the order they were
// added) and the favourites grid (row 0 the header row).
class ModuleCatalogLists {
public:
    virtual ~ModuleCatalogLists() = default;

    enum Tab { ByCategory = 0, ByVendor = 1, Favorites = 2 };
    virtual int shownTab() const = 0;

    // tree: 0 the by-category tree, 1 the by-vendor tree.
    virtual int nodeCount(int tree) const = 0;
    virtual QString nodeText(int tree, int index) const = 0;
    virtual void expandParentOf(int tree, int index) = 0;
    // Selects the node as the student's choice in that tree.
    virtual void selectNode(int tree, int index) = 0;

    // Rows of the favourites grid, the header row included.
    virtual int favoriteRows() const = 0;
    // col: 0 Module, 1 Revision, 2 Description.
    virtual QString favoriteCell(int row, int col) const = 0;
    // Makes the row current and highlights its three cells.
    virtual void selectFavoriteRow(int row) = 0;

    // Catalog number of the module being added as a favourite.
    virtual QString ModForRev() const = 0;
};

// The search positions and Find Next. The positions outlive the dialog:
// Select Module moves them on every click, and opening the dialog resets them.
class CatalogFind {
public:
    // Where the next search starts: a node index of each tree, a grid row.
    int LastClicked = 1;
    int LastClicked2 = 1;
    int LastClicked3 = 1;

    void reset() { LastClicked = LastClicked2 = LastClicked3 = 1; }

    // Searches the shown list from its position for an entry containing
    // findText (case ignored), wrapping once to the start; selects the hit
    // and moves the position behind it. False when nothing matched, which
    // changes nothing.
    bool findNext(const QString &findText, ModuleCatalogLists &lists);

    // True when text, upper-cased, contains findText, upper-cased; an empty
    // find text matches every text that is not empty.
    static bool matches(const QString &text, const QString &findText);

private:
    bool findInTree(int tree, int &position, const QString &findText, ModuleCatalogLists &lists);
    bool findInFavorites(const QString &findText, ModuleCatalogLists &lists);
};

} // namespace varnholt
