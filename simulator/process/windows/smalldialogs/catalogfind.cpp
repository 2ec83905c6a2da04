#include "simulator/process/windows/smalldialogs/catalogfind.h"

#include <functional>

namespace varnholt {

namespace {

// First index from start to last, then from first to last, for which hit is
// true; 0 when none.
int searchWrapping(int start, int first, int last, const std::function<bool(int)> &hit)
{
    for (int i = std::max(start, first); i <= last; ++i)
        if (hit(i))
            return i;
    for (int i = first; i <= last; ++i)
        if (hit(i))
            return i;
    return 0;
}

// Module texts are long; category and vendor texts never pass this length,
// so only a found module opens its parent.
constexpr int kShortNodeText = 20;

} // namespace

bool CatalogFind::matches(const QString &text, const QString &findText)
{
    if (text.isEmpty())
        return false;
    return text.toUpper().contains(findText.toUpper());
}

bool CatalogFind::findNext(const QString &findText, ModuleCatalogLists &lists)
{
    switch (lists.shownTab()) {
    case ModuleCatalogLists::ByCategory:
        return findInTree(0, LastClicked, findText, lists);
    case ModuleCatalogLists::ByVendor:
        return findInTree(1, LastClicked2, findText, lists);
    case ModuleCatalogLists::Favorites:
        return findInFavorites(findText, lists);
    default:
        return false;
    }
}

bool CatalogFind::findInTree(int tree, int &position, const QString &findText, ModuleCatalogLists &lists)
{
    const int count = lists.nodeCount(tree);
    const int found = searchWrapping(position, 1, count,
                                     [&](int i) { return matches(lists.nodeText(tree, i), findText); });
    if (found == 0)
        return false;
    position = found + 1;
    if (lists.nodeText(tree, found).size() > kShortNodeText)
        lists.expandParentOf(tree, found);
    lists.selectNode(tree, found);
    return true;
}

bool CatalogFind::findInFavorites(const QString &findText, ModuleCatalogLists &lists)
{
    const int last = lists.favoriteRows() - 1;
    const int found = searchWrapping(LastClicked3, 1, last, [&](int row) {
        return matches(lists.favoriteCell(row, 0), findText) || matches(lists.favoriteCell(row, 2), findText);
    });
    if (found == 0)
        return false;
    lists.selectFavoriteRow(found);
    LastClicked3 = found + 1;
    return true;
}

} // namespace varnholt
