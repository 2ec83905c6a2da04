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

// Other changes of the tables while the program runs. In each, the entry the
// operand was bound to before the change holds another tag's value after it,
// so a binding kept from before would give the wrong answer.
TEST_F(ScanResolutions, ARetypedTagIsReadAsItsNewType)
{
    tag("Level", "DINT", "3");
    tag("Other", "DINT", "1"); // takes Level's DINT entry when Level leaves the list
    tag("Low", "BOOL");
    mainRungs({"LES(Level,5)OTE(Low);"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(read("Low"), "1");

    DelArrayTag(sim.Tags, QStringLiteral("Level"));
    DelFromListOfDTs(sim.Tags, QStringLiteral("Level"));
    tag("Level", "REAL", "7.5");
    passes(1);
    EXPECT_EQ(read("Low"), "0");
    set("Level", "4.5");
    passes(1);
    EXPECT_EQ(read("Low"), "1");
    stop();
}

TEST_F(ScanResolutions, ATagCreatedWhileRunningIsReadAndWritten)
{
    tag("Lamp", "BOOL");
    mainRungs({"XIC(Later)OTE(Lamp)OTE(Echo);"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(read("Lamp"), "0");

    // Created in the program's scope, the scope the run reads first.
    tag("Echo", "BOOL");
    tag("Later", "BOOL", "1");
    passes(1);
    EXPECT_EQ(read("Lamp"), "1");
    EXPECT_EQ(read("Echo"), "1");
    stop();
}

TEST_F(ScanResolutions, AProgramTagCreatedWhileRunningHidesTheControllersTag)
{
    tag("Start", "BOOL", "1"); // the controller's: the run sets the program's scope
    tag("Lamp", "BOOL");
    mainRungs({"XIC(Start)OTE(Lamp);"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(read("Lamp"), "1");

    tag("Start", "BOOL", "0");
    passes(1);
    EXPECT_EQ(read("Lamp"), "0");
    EXPECT_EQ(read("Start(C)"), "1");
    stop();
}

TEST_F(ScanResolutions, ATimerRemovedBeforeAnotherMovesItsRecordAndTheTimerFollows)
{
    timer("Earlier", 5000, 4000);
    timer("T", 1000);
    tag("a", "BOOL", "1");
    mainRungs({"XIC(a)TON(T,0,0);"});
    ASSERT_EQ(start(), "");
    passes(1);
    clock.advance(400);
    passes(1);
    ASSERT_EQ(read("T.ACC"), "400");

    DelFromTimerT4(sim.Tags, QStringLiteral("Earlier"));
    DelFromListOfDTs(sim.Tags, QStringLiteral("Earlier"));
    clock.advance(300);
    passes(1);
    EXPECT_EQ(read("T.ACC"), "700");
    EXPECT_EQ(read("T.DN"), "0");
    stop();
}

TEST_F(ScanResolutions, AResetFollowsItsOperandRetypedFromTimerToCounter)
{
    timer("X", 1000, 500);
    tag("r", "BOOL", "1");
    mainRungs({"XIC(r)RES(X);"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(read("X.ACC"), "0");

    DelFromTimerT4(sim.Tags, QStringLiteral("X"));
    DelFromListOfDTs(sim.Tags, QStringLiteral("X"));
    counter("X", 10, 7);
    ASSERT_EQ(read("X.ACC"), "7");
    passes(1);
    EXPECT_EQ(read("X.ACC"), "0");
    stop();
}

// Values are never kept: inputs a world writes into the input image and a
// value typed into a tag grid during Run reach the next rung that reads them.
TEST_F(ScanResolutions, ValuesWrittenBesideTheScanReachTheNextRung)
{
    tag("Typed", "DINT", "0");
    tag("Lamp", "BOOL");
    tag("Big", "BOOL");
    mainRungs({"XIC(Local:1:I.Data.0)OTE(Lamp);", "GRT(Typed,10)OTE(Big);"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(read("Lamp") + read("Big"), "00");

    sim.IO.InputWords[1] = 1;
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("Typed"), QStringLiteral("11")));
    passes(1);
    EXPECT_EQ(read("Lamp") + read("Big"), "11");
    stop();
}

} // namespace
} // namespace varnholt::testing
