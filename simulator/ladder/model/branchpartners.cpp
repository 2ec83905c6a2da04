/*
 * Pairs the branch marks of a rung in one pass with a stack of open branches. A BST pushes an
 * entry, an NXB overwrites the lastNxb of the innermost one, and a BND pops it and writes the
 * links in both directions. Links are written at the pop, so an unclosed BST stays at 0.
 */
#include "simulator/ladder/model/branchpartners.h"

#include "simulator/ladder/model/rungtext.h"

namespace varnholt {

std::vector<BranchLinks> BranchPartners(const std::vector<QString> &cells)
{
    std::vector<BranchLinks> links(cells.size());
    struct Open {
        int bst;
        int lastNxb = 0;
    };
    std::vector<Open> open;
    for (int i = 1; i < int(cells.size()); ++i) {
        switch (branchMark(cells[std::size_t(i)])) {
        case BranchMark::Start:
            open.push_back({i});
            break;
        case BranchMark::Leg:
            if (!open.empty())
                open.back().lastNxb = i;
            break;
        case BranchMark::End: {
            if (open.empty())
                break;
            const Open b = open.back();
            open.pop_back();
            links[std::size_t(b.bst)].LastNXBOfBST = b.lastNxb;
            links[std::size_t(b.bst)].BNDOfBST = i;
            // A one-leg branch has lastNxb 0, and index 0 is the comment cell, which must stay
            // unlinked.
            if (b.lastNxb > 0) {
                links[std::size_t(b.lastNxb)].BSTOfNXB = b.bst;
                links[std::size_t(b.lastNxb)].BNDOfNXB = i;
            }
            links[std::size_t(i)].BSTOfBND = b.bst;
            links[std::size_t(i)].NXBOfBND = b.lastNxb;
            break;
        }
        case BranchMark::None:
            break;
        }
    }
    return links;
}

} // namespace varnholt
