// The scan keeps where each tag text it met lands. A tag table that changes
// shape while the program runs (a tag removed, an alias pointed elsewhere)
// must send the next access to the right tag.

#include "scanfixture.h"

namespace varnholt::testing {
namespace {

class ScanResolutions : public ScanFixture {};

TEST_F(ScanResolutions, ARemovedTagShiftsItsNeighboursAndTheRungFollowsThem)
{
    tag("Spare", "BOOL");
    tag("Start", "BOOL", "1");
    tag("Lamp", "BOOL");
    mainRungs({"XIC(Start)OTE(Lamp);"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(read("Lamp"), "1");

    // Start and Lamp move down one entry of the BOOL list.
    DelArrayTag(sim.Tags, QStringLiteral("Spare"));
    DelFromListOfDTs(sim.Tags, QStringLiteral("Spare"));
    set("Start", "0");
    passes(1);
    EXPECT_EQ(read("Start"), "0");
    EXPECT_EQ(read("Lamp"), "0");
    set("Start", "1");
    passes(1);
    EXPECT_EQ(read("Lamp"), "1");
    stop();
}

TEST_F(ScanResolutions, AnAliasPointedElsewhereTakesTheNextWrite)
{
    tag("Start", "BOOL", "1");
    tag("LampA", "BOOL");
    tag("LampB", "BOOL");
    alias("Lamp", "LampA");
    mainRungs({"XIC(Start)OTE(Lamp);"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(read("LampA"), "1");

    DelSymb(sim.Tags, QStringLiteral("Lamp"));
    alias("Lamp", "LampB");
    set("LampA", "0");
    passes(1);
    EXPECT_EQ(read("LampB"), "1");
    EXPECT_EQ(read("LampA"), "0");
    stop();
}

} // namespace
} // namespace varnholt::testing
