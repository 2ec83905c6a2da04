#pragma once
// The partners of every branch of a rung, from its elements alone: the one
// place that knows which BST, last NXB and BND belong together. The edit
// operations and the renderer both read these links.

#include <QString>

#include <vector>

namespace varnholt {

// Element indexes (0: no link) kept at a branch's BST, its last NXB and its
// BND; the cells of every other element, and of the NXBs of a branch other
// than its last, stay 0.
struct BranchLinks {
    int LastNXBOfBST = 0; // at a BST: its branch's last NXB (0 for a one-leg branch)
    int BNDOfBST = 0;     // at a BST: its BND
    int BSTOfNXB = 0;     // at the last NXB: its BST
    int BNDOfNXB = 0;     // at the last NXB: its BND
    int BSTOfBND = 0;     // at a BND: its BST
    int NXBOfBND = 0;     // at a BND: its last NXB (0 for a one-leg branch)

    bool operator==(const BranchLinks &) const = default;
};

// Links for the cells of one rung (cells[0] is the rung comment, so indexes
// are element numbers); the result has one entry per cell. Marks are matched
// by nesting, the depth digits are not trusted; a mark without a partner
// (an unbalanced rung in the middle of an edit) gets no links.
std::vector<BranchLinks> BranchPartners(const std::vector<QString> &cells);

} // namespace varnholt
