#include "simulator/process/trends/templateoptions.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(TemplateOptionsTicks, GroupsDefaultsAndTheThreeButtons)
{
    int total = 0;
    for (const TemplateGroup &g : templateGroups()) {
        EXPECT_EQ(g.first, total + 1) << g.caption.toStdString();
        total += int(g.names.size());
    }
    EXPECT_EQ(total, kTemplateOptions);
    TemplateOptions t;
    for (int n = 1; n <= kTemplateOptions; ++n)
        EXPECT_EQ(t.ticked(n), n != 30 && n != 35 && n != 37) << n;

    // Without "All options" only the shown group changes.
    t.UncheckAll(false, 2);
    EXPECT_FALSE(t.ticked(22));
    EXPECT_TRUE(t.ticked(31));
    t.CheckAll(false, 2);
    EXPECT_TRUE(t.ticked(30)) << "\"Pens\" ticked by Check All";
    t.Default(false, 2);
    EXPECT_FALSE(t.ticked(30));
    // With it every option changes.
    t.UncheckAll(true, 0);
    for (int n = 1; n <= kTemplateOptions; ++n)
        EXPECT_FALSE(t.ticked(n)) << n;
    t.toggle(3, 5);
    EXPECT_TRUE(t.ticked(35)) << "row 5 of the X-Axis group is Start Time";
    t.toggle(3, 5);
    EXPECT_FALSE(t.ticked(35));
    t.toggle(3, 10); // no such row
    t.toggle(9, 1);  // no such group
    t.Default(true, -1);
    EXPECT_TRUE(t.ticked(1));
    EXPECT_FALSE(t.ticked(37));
    t.CheckAll(false, -1); // no group chosen: nothing changes
    EXPECT_FALSE(t.ticked(37));
}

} // namespace
