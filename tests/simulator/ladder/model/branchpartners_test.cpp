#include "simulator/ladder/model/branchpartners.h"
#include "simulator/ladder/model/rungtext.h"

#include "ladderfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

std::vector<QString> cellsOf(const QString &rungText)
{
    std::vector<QString> cells{QString()};
    for (const QString &e : SplitRung(rungText).elements)
        cells.push_back(e);
    return cells;
}

struct Branch {
    int bst;
    int lastNxb;
    int bnd;
};

// Every branch's three elements link to each other; every other cell is 0.
void expectBranches(const QString &rungText, const std::vector<Branch> &branches)
{
    SCOPED_TRACE(rungText.toStdString());
    const std::vector<QString> cells = cellsOf(rungText);
    const std::vector<BranchLinks> links = BranchPartners(cells);
    std::vector<BranchLinks> expected(cells.size());
    for (const Branch &b : branches) {
        expected[std::size_t(b.bst)].LastNXBOfBST = b.lastNxb;
        expected[std::size_t(b.bst)].BNDOfBST = b.bnd;
        if (b.lastNxb) {
            expected[std::size_t(b.lastNxb)].BSTOfNXB = b.bst;
            expected[std::size_t(b.lastNxb)].BNDOfNXB = b.bnd;
        }
        expected[std::size_t(b.bnd)].BSTOfBND = b.bst;
        expected[std::size_t(b.bnd)].NXBOfBND = b.lastNxb;
    }
    ASSERT_EQ(links.size(), expected.size());
    for (std::size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ(links[i], expected[i]) << "element " << i << " " << cells[i].toStdString();
}

TEST(BranchPartners, Shapes)
{
    // XIC,a | BST,1 | XIC,b | NXB,1 | XIC,e | BND,1 | OTE,d
    expectBranches("XIC(a)[XIC(b),XIC(e)]OTE(d);", {{2, 4, 6}});
    // BST,1 | BST,2 | XIC,S | NXB,2 | XIC,J | BND,2 | NXB,1 | XIC,H | BND,1
    expectBranches("[[XIC(S),XIC(J)],XIC(H)];", {{2, 4, 6}, {1, 7, 9}});
    // Closing together: BST,1 | XIC,a | NXB,1 | BST,2 | XIC,b | NXB,2 | XIC,c | BND,2 | BND,1
    expectBranches("[XIC(a),XIC(b),XIC(c)];", {{4, 6, 8}, {1, 3, 9}});
    // A branch end followed by a branch start.
    expectBranches("[XIC(a),XIC(b)][XIC(c),XIC(d)];", {{1, 3, 5}, {6, 8, 10}});
    // One leg: no NXB to link.
    expectBranches("[XIC(a)]OTE(b);", {{1, 0, 3}});
    // Empty first leg.
    expectBranches("[,XIC(j)];", {{1, 2, 4}});
    // A nested branch followed by more elements in the last leg.
    // BST,1 | XIC,a | NXB,1 | BST,2 | XIC,b | NXB,2 | XIC,e | BND,2 | XIC,d | BND,1
    expectBranches("[XIC(a),[XIC(b),XIC(e)]XIC(d)];", {{4, 6, 8}, {1, 3, 10}});
    // Four levels: three nested branches closing together.
    expectBranches("[XIC(a),XIC(b),XIC(c),XIC(d)];", {{7, 9, 11}, {4, 6, 12}, {1, 3, 13}});
}

TEST(BranchPartners, ThreeLegsInAnEditedRungUseTheLastNxb)
{
    const std::vector<QString> cells{"", "BST,1", "XIC,a", "NXB,1", "XIC,b", "NXB,1", "XIC,c", "BND,1"};
    const auto links = BranchPartners(cells);
    EXPECT_EQ(links[1].LastNXBOfBST, 5);
    EXPECT_EQ(links[3], BranchLinks{});
    EXPECT_EQ(links[5].BSTOfNXB, 1);
    EXPECT_EQ(links[7].NXBOfBND, 5);
}

TEST(BranchPartners, UnbalancedMarksGetNoLinks)
{
    const std::vector<QString> cells{"", "BND,1", "BST,1", "XIC,a", "NXB,1", "BSTX,i", "[[["};
    for (const BranchLinks &l : BranchPartners(cells))
        EXPECT_EQ(l, BranchLinks{});
    EXPECT_TRUE(BranchPartners({}).empty());
}

} // namespace
