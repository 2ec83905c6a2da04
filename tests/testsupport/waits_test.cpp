// How a test waits on another program (tests/support/waits.h): a wait ends
// at its event, one that gives up says what it awaited and what it saw, and
// after a give-up the test's later waits fail at once, so a hung program's
// test ends with its message inside CTest's limit.

#include "tests/support/waits.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::neverDuring;
using testsupport::waitLeftMs;
using testsupport::waitUntil;

TEST(WaitUntil, EndsAtTheEventItWaitsFor)
{
    int looks = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil("the third look", [&] { return ++looks == 3; }));
    EXPECT_EQ(looks, 3);
    EXPECT_LT(clock.elapsed(), testsupport::kHungMs);
    EXPECT_GT(waitLeftMs(), 0) << "a wait that came to its event leaves the test its time";
}

TEST(WaitUntil, GivesUpSayingWhatItAwaitedAndWhatItSaw)
{
    const testing::AssertionResult result =
        waitUntil("the lamp lights", [] { return false; }, [] { return std::string("lamp 3 off"); }, 50);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("the lamp lights"), std::string::npos) << message;
    EXPECT_NE(message.find("lamp 3 off"), std::string::npos) << message;
}

TEST(WaitUntil, AfterAGiveUpTheTestsLaterWaitsLookOnceAndFail)
{
    ASSERT_FALSE(waitUntil("a hung program answers", [] { return false; }, {}, 50));
    EXPECT_EQ(waitLeftMs(), 0);
    int looks = 0;
    QElapsedTimer clock;
    clock.start();
    const testing::AssertionResult later = waitUntil("the next answer", [&] { return ++looks > 1; });
    EXPECT_FALSE(later);
    EXPECT_EQ(looks, 1);
    EXPECT_LT(clock.elapsed(), 1000) << "the later wait took its whole time";
    EXPECT_NE(std::string(later.message()).find("gave up"), std::string::npos) << later.message();
    // What holds already still holds.
    EXPECT_TRUE(waitUntil("what is there", [] { return true; }));
}

// neverDuring over a program's steps: each case's steps come one a look
// until stallAt (never when 0), and what must not happen happens at step
// happensAt (never when 0).
TEST(NeverDuring, JudgesOverTheProgramsStepsAndFailsWhenTheyStop)
{
    const struct {
        const char *name;
        long long happensAt, stallAt;
        bool holds;
        const char *says;
    } cases[] = {
        {"nothing happens over the steps", 0, 0, true, ""},
        {"it happens at the third step", 3, 0, false, "after 3 of 5 steps"},
        {"the steps stop coming", 0, 2, false, "too few"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        long long step = 0;
        const auto steps = [&] { return c.stallAt && step >= c.stallAt ? step : ++step; };
        const testing::AssertionResult result =
            neverDuring("the send lamp lit", [&] { return c.happensAt && step >= c.happensAt; }, steps, 5, {}, 200);
        EXPECT_EQ(bool(result), c.holds) << result.message();
        EXPECT_NE(std::string(result.message()).find(c.says), std::string::npos) << result.message();
    }
}

} // namespace
