#pragma once
// STAND-IN until the ladder model (simulator/ladder/branchpartners.h) is on
// main: the same interface, so the renderer takes its branch links from the
// one partner function the edit operations use. Delete this file and include
// the model's header when it lands.

#include <QString>

#include <vector>

namespace varnholt {

struct BranchLinks {
    int LastNXBOfBST = 0;
    int BNDOfBST = 0;
    int BSTOfNXB = 0;
    int BNDOfNXB = 0;
    int BSTOfBND = 0;
    int NXBOfBND = 0;

    bool operator==(const BranchLinks &) const = default;
};

std::vector<BranchLinks> BranchPartners(const std::vector<QString> &cells);

} // namespace varnholt
