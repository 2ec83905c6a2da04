/*
 * Links the marks of nested branches with a stack: BST opens a level, NXB updates the innermost
 * one, and BND closes it and fills in the links. Element 0 is skipped, so 0 can stand for "no
 * partner".
 */
#include "simulator/renderer/branchpartners_standin.h"

namespace varnholt {

// STAND-IN (see the header): marks matched by nesting.
std::vector<BranchLinks> BranchPartners(const std::vector<QString> &cells)
{
    std::vector<BranchLinks> links(cells.size());
    struct Open {
        int bst;
        int lastNxb = 0;
    };
    std::vector<Open> open;
    for (int i = 1; i < int(cells.size()); ++i) {
        const QString head = cells[std::size_t(i)].section(QLatin1Char(','), 0, 0);
        if (head == QLatin1String("BST")) {
            open.push_back({i});
        } else if (head == QLatin1String("NXB")) {
            if (!open.empty())
                open.back().lastNxb = i;
        } else if (head == QLatin1String("BND") && !open.empty()) {
            // With BST at 1, NXB at 3 and 5 and BND at 7, elements 1, 5 and 7 point at each other.
            // The NXB at 3 keeps zeros, because only the last one is remembered.
            const Open b = open.back();
            open.pop_back();
            links[std::size_t(b.bst)].LastNXBOfBST = b.lastNxb;
            links[std::size_t(b.bst)].BNDOfBST = i;
            if (b.lastNxb > 0) {
                links[std::size_t(b.lastNxb)].BSTOfNXB = b.bst;
                links[std::size_t(b.lastNxb)].BNDOfNXB = i;
            }
            links[std::size_t(i)].BSTOfBND = b.bst;
            links[std::size_t(i)].NXBOfBND = b.lastNxb;
        }
    }
    return links;
}

} // namespace varnholt
