// The element rows of a local array read into its tree: which rows an array
// takes by their subscripts, in the forms a file or an edit leaves them.

#include "simulator/aoi/blocknav.h"

#include "tests/simulator/aoi/aoiimagefixture.h"

#include <gtest/gtest.h>

namespace {

using namespace imagefixture;
using namespace varnholt::aoi;

TEST(LocalTagBlockElements, AnArrayTakesTheRowsWhoseSubscriptsFollowInItsShape)
{
    const struct {
        const char *dims;
        std::vector<const char *> rows;  // the element rows' subscripts, in table order
        std::vector<const char *> taken; // the elements' subscripts in the tree
    } cases[] = {
        {"3", {"[0]", "[1]", "[2]"}, {"[0]", "[1]", "[2]"}},
        {"3", {"[0]", "[ 1]", "[2 ]"}, {"[0]", "[1]", "[2]"}},
        {"3", {"[01]", "[2]"}, {"[01]", "[2]"}},
        {"3", {"[0]", "[3]", "[1]"}, {"[0]"}},
        {"3", {"[1]", "[1]"}, {"[1]"}},
        {"3", {"[2]", "[0]"}, {"[2]"}},
        {"3", {"[]", "[0]"}, {}},
        {"3", {"[x]"}, {}},
        {"3", {"[99999999999999999999]"}, {}},
        {"3", {"[0,0]"}, {}},
        {"2,3", {"[0,0]", "[0,2]", "[1, 1]", "[1,2]"}, {"[0,0]", "[0,2]", "[1,1]", "[1,2]"}},
        {"2,3", {"[0,3]"}, {}},
        {"2,3", {"[0]"}, {}},
        {"2,3", {"[0,0,0]"}, {}},
        {"2,3", {"[0,]"}, {}},
    };
    const TypeTables types;
    for (const auto &c : cases) {
        TextTable<15> table(1);
        table.push_back(local("A", "Buf", "DINT", "", c.dims));
        for (const char *index : c.rows)
            table.push_back(element(index));
        table.push_back({});
        const LocalTagBlock block = LocalTagBlock::at(types, table, 1);
        std::vector<std::string> taken;
        for (const StoredNode &e : block.root().children)
            taken.push_back(e.index.toStdString());
        EXPECT_EQ(taken, std::vector<std::string>(c.taken.begin(), c.taken.end())) << c.dims << " " << c.rows[0];
    }
}

} // namespace
