/*
 * Checks how a trend's start and stop triggers are evaluated, described, validated and stored. A
 * TriggerSide holds one condition (tag, operation, target), and TriggerEvaluator tests it against
 * values fetched through a callback, remembering the last value for slopes. TriggerSettings wraps
 * a side with its sampling margin; writeTrigger stores it in a trend record, while setViewTriggers
 * puts it in the view. ViewTriggers evaluates from the view, so a changed setting has to be passed
 * to setViewTriggers before it counts.
 */
#include "simulator/process/trends/trendtrigger.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

// The operation is a number from 0 to 14. The value flag decides whether target is a literal to
// compare with or the name of another tag.
TriggerSide side(int op, const char *target, bool value = true, const char *tag = "Line1\\Level")
{
    TriggerSide s;
    s.tag = QString::fromLatin1(tag);
    s.operation = op;
    // The conditional below yields the field itself, not a copy, so the text lands in one of the
    // two target fields and the other stays empty.
    s.targetIsValue = value;
    (value ? s.targetValue : s.targetTag) = QString::fromLatin1(target);
    return s;
}

class Triggers : public ::testing::Test {
protected:
    // Big is 5e9, beyond the 4294967296 values that 32 bits can hold; the bit-wise tests need such
    // a number.
    QHash<QString, double> values{{"Line1\\Level", 5}, {"Line1\\Six", 6}, {"P1\\Level", 40}, {"Line1\\Big", 5e9}};
    // Keeps state between calls: the slope operations compare with the value seen by an earlier
    // run, so one evaluator serves a whole test.
    TriggerEvaluator eval;
    // Looks the tag up at each call, so a test can change values between two runs. An unknown tag
    // gives no value, which is different from 0.
    TriggerEvaluator::ValueOf valueOf = [this](const QString &t) -> std::optional<double> {
        const auto it = values.find(t);
        return it == values.end() ? std::nullopt : std::optional<double>(*it);
    };
    bool run(const TriggerSide &s) { return eval.evaluate(s, valueOf); }
};

TEST_F(Triggers, OperationsAgainstValuesAndTags)
{
    // Level is 5 here. The bit-wise rows work out as 5 OR 0 = 5 (9 fails, 10 holds), 5 AND 2 = 0
    // (11 holds), 5 AND 3 = 1 (12 holds), 5 XOR 5 = 0 (13 holds) and 5 XOR 4 = 1 (14 holds). Text
    // that is only partly a number, such as "12abc", makes the condition false.
    struct Case {
        int op;
        const char *target;
        bool isValue;
        bool holds;
    } cases[] = {
        {0, "5", true, true},        {1, "5.0", true, true},      {2, "5", true, false},      {3, "6", true, true},
        {4, "6", true, false},       {5, "5", true, true},        {6, "6", true, false},      {3, "Line1\\Six", false, true},
        {4, "Line1\\Six", false, false}, {0, "16#5", true, true}, {0, "2#101", true, true},   {0, "abc", true, false},
        {3, "Line1\\Six", true, true}, // a tag typed as a value reads its value
        {3, "Line1\\Gone", true, false}, {3, "12abc", true, false},
        {3, "Line1\\Gone", false, false}, {3, "1+2", false, false}, {0, "", true, false},
        {9, "0", true, false},       {10, "0", true, true},       {11, "2", true, true},      {12, "3", true, true},
        {13, "5", true, true},       {14, "4", true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(side(c.op, c.target, c.isValue)), c.holds) << c.op << " " << c.target;
    // 6 & 3 and 4 & 3, 5 ^ 5 and 5 ^ 4 with the trigger tag's own values.
    values[QStringLiteral("Line1\\Level")] = 6;
    EXPECT_TRUE(run(side(12, "3")));
    values[QStringLiteral("Line1\\Level")] = 4;
    EXPECT_FALSE(run(side(12, "3")));
    EXPECT_TRUE(run(side(11, "3")));
    // Outside 32 bits a bit-wise test never holds.
    EXPECT_FALSE(run(side(10, "1", true, "Line1\\Big")));
    // The 32-bit limit applies to the target as well as to the trigger tag.
    EXPECT_FALSE(run(side(9, "1e10")));
    // An unresolved trigger tag, no operation, a program's tag in its own scope.
    EXPECT_FALSE(run(side(3, "100", true, "Line1\\Deleted")));
    // Level < 100 would hold with 5, so it is the missing operation alone that makes this false.
    TriggerSide none = side(3, "100");
    none.operation.reset();
    EXPECT_FALSE(run(none));
    EXPECT_TRUE(run(side(4, "30", true, "P1\\Level")));
}

// A slope compares two values of its own tag: the first look only stores
// the value; the held value outlives a change of slope and is dropped by a
// change of tag.
TEST_F(Triggers, SlopeComparesTwoValuesOfItsOwnTag)
{
    const TriggerSide up = side(7, "");
    values[QStringLiteral("Line1\\Level")] = 5;
    EXPECT_FALSE(run(up)) << "no previous value yet";
    // Still 5 after 5: an unchanged value is no rise.
    EXPECT_FALSE(run(up));
    values[QStringLiteral("Line1\\Level")] = 6;
    EXPECT_TRUE(run(up));
    // The other slope goes on from the value held.
    values[QStringLiteral("Line1\\Level")] = 3;
    EXPECT_TRUE(run(side(8, "")));
    values[QStringLiteral("Line1\\Level")] = 4;
    // 4 after 3 rises, so the falling slope fails, yet the 4 is stored all the same. The next
    // check relies on that.
    EXPECT_FALSE(run(side(8, "")));
    values[QStringLiteral("Line1\\Level")] = 7;
    EXPECT_TRUE(run(up)) << "7 after 4 rises, whichever slope held the 4";
    // Another tag starts again from nothing.
    EXPECT_FALSE(run(side(8, "", true, "Line1\\Six")));
    // Six was 6 at its first look, a drop from Level's 7 that had to be ignored. Now 1 after its
    // own 6 counts as falling.
    values[QStringLiteral("Line1\\Six")] = 1;
    EXPECT_TRUE(run(side(8, "", true, "Line1\\Six")));
}

TEST(TriggerText, ConditionTextAndButtons)
{
    struct Case {
        TriggerSide s;
        std::optional<QString> text;
        bool andOr;
    } cases[] = {
        {side(3, "100"), QStringLiteral("Line1\\Level < 100"), true},
        {side(3, ""), QStringLiteral("Line1\\Level <"), false},
        {side(7, ""), QStringLiteral("Slope of Line1\\Level is positive"), true},
        {side(8, "", true, ""), QStringLiteral("Slope of  is negative"), false},
        // Only the AND test's "not zero" reads "= !0".
        {side(12, "3"), QStringLiteral("(Line1\\Level AND 3) = !0"), true},
        {side(12, "B", false, "A"), QStringLiteral("(A AND B) = !0"), true},
        {side(12, "", false, ""), QStringLiteral("( AND ) = !0"), false},
        {side(11, "3"), QStringLiteral("(Line1\\Level AND 3) = 0"), true},
        {side(10, "3"), QStringLiteral("(Line1\\Level OR 3) != 0"), true},
        {side(14, "3"), QStringLiteral("(Line1\\Level XOR 3) != 0"), true},
        {side(9, "", false, ""), QStringLiteral("( OR ) = 0"), false},
        {side(0, "Line1\\Six", false), QStringLiteral("Line1\\Level EQU Line1\\Six"), true},
    };
    // Text and buttons are judged separately: an unfinished condition such as "Line1\Level <"
    // still has a text, but its first button flag is off. The second flag stays on in all these
    // cases.
    for (const Case &c : cases) {
        EXPECT_EQ(conditionText(c.s), c.text);
        EXPECT_EQ(conditionButtons(c.s), (TriggerButtons{c.andOr, true}));
    }
    TriggerSide empty;
    EXPECT_EQ(conditionText(empty), std::nullopt) << "all empty: the box keeps its text";
    EXPECT_EQ(conditionButtons(empty), (TriggerButtons{false, true}));
    TriggerSide noOp = side(0, "7");
    noOp.operation.reset();
    EXPECT_EQ(conditionText(noOp), "Line1\\Level 7");
    // Operation numbers index this list, so 15 entries match the numbers 0 to 14 used above.
    EXPECT_EQ(triggerOperations().size(), 15);
    EXPECT_TRUE(isTagText(QStringLiteral("P1\\Tank.Level[3]")));
    EXPECT_FALSE(isTagText(QStringLiteral("1+2")));
    EXPECT_FALSE(isTagText(QStringLiteral("")));
}

} // namespace

#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/viewtriggers.h"
#include "simulator/process/trends/trendtables.h"

namespace {

TEST(TriggerRecord, ApplyWritesASideAndTheChecks)
{
    TrendRow rec;
    TriggerSettings t;
    t.noTrigger = false;
    t.side = side(4, "Line1\\Six", false);
    t.bySamples = false;
    t.timePeriod = QStringLiteral("3");
    t.timeUnit = QStringLiteral("Second(s)");
    t.samples = QStringLiteral("100"); // as clearing "No Trigger" left it
    // The flag selects the side: false writes the stop trigger, true the start trigger.
    writeTrigger(rec, false, t);
    EXPECT_EQ(rec[trendfield::StopTriggerType], "Event Trigger");
    // 3 seconds are stored as 3000 milliseconds. The sample count of 100 is ignored because
    // bySamples is off.
    EXPECT_EQ(rec[trendfield::PostSampleAmount], "3000");
    EXPECT_TRUE(rec[trendfield::StartTriggerType].isEmpty()) << "the start side is untouched";
    // The sampler takes the pre-sampling from the tabs: samples, or the
    // time in milliseconds; an unused trigger keeps none.
    TrendViewSettings view;
    TriggerSettings start = t;
    start.bySamples = true;
    start.samples = QStringLiteral("25");
    setViewTriggers(view, start, t);
    EXPECT_FALSE(view.noStartTrigger);
    EXPECT_EQ(view.startTrigger, start);
    EXPECT_EQ(view.preTrigger, (TriggerMargin{true, 25}));
    EXPECT_EQ(triggerMargin(t), (TriggerMargin{false, 3000}));
    // The count of 25 is still in the settings, but an unused trigger must give the empty margin.
    start.noTrigger = true;
    EXPECT_EQ(triggerMargin(start), TriggerMargin{});

    struct Case {
        TriggerSettings s;
        std::optional<QString> problem;
    };
    // Each of the next four copies the valid settings and spoils one thing, so the message can
    // only come from that change.
    TriggerSettings noTag = t;
    noTag.side.tag.clear();
    TriggerSettings noOp = t;
    noOp.side.operation.reset();
    TriggerSettings badValue = t;
    badValue.side = side(3, "12abc");
    TriggerSettings noTarget = t;
    // The side compares with a tag, so the tag field is the one that must not be empty.
    noTarget.side.targetTag.clear();
    TriggerSettings tooMany;
    tooMany.samples = QStringLiteral("1001");
    // Neither this nor tooMany touches bySamples, so both ranges are checked whichever kind of
    // margin is chosen. 1001 samples and 10001 milliseconds are each one past their limit.
    TriggerSettings tooLong;
    tooLong.timeUnit = QStringLiteral("Millisecond(s)");
    tooLong.timePeriod = QStringLiteral("10001");
    for (const Case &c : {Case{t, std::nullopt}, Case{noTag, QStringLiteral("Tag cannot be empty.")},
                          Case{noOp, QStringLiteral("Operation cannot be empty.")},
                          Case{badValue, QStringLiteral("Target Value is invalid.")},
                          Case{noTarget, QStringLiteral("Target Tag cannot be empty.")},
                          Case{tooMany, QStringLiteral("Samples should be in the range of (0 - 1000).")},
                          Case{tooLong, QStringLiteral(
                                            "Time Period should be in the range of (0 millisecond(s) - 10 Second(s)).")}})
        EXPECT_EQ(triggerProblem(c.s), c.problem);
}

// The sampler evaluates the trigger tabs as they stand, whichever trend it
// samples and whatever the trend's record holds.
TEST(ViewTriggerTabs, TheSamplerEvaluatesTheTabsAsTheyStand)
{
    Simulator sim;
    TrendTables tables(sim);
    tables.appendRecord(QStringLiteral("A"));
    TriggerSettings stored;
    stored.noTrigger = false;
    stored.side = side(4, "10"); // Level > 10, as applied once
    // The record gets the opposite condition of the tab: with Level at 5, "> 10" fails and "< 10"
    // holds, so the result shows which of the two was read.
    writeTrigger(*tables.record(QStringLiteral("A")), true, stored);
    TriggerSettings tab = stored;
    tab.side = side(3, "10"); // Level < 10, as the tab shows it now
    setViewTriggers(sim.TrendView, tab, TriggerSettings{});
    QString level = QStringLiteral("5");
    // level is captured by reference, so later assignments reach the evaluator. Here an empty
    // string stands for a tag without a value.
    ViewTriggers triggers(sim, [&](const QString &tag) { return tag == u"Line1\\Level" ? level : QString(); });
    EXPECT_TRUE(triggers.EvalStart()) << "the tab's condition, not the record's";
    tab.side = side(4, "10");
    // tab is a local copy; changing it has no effect on the view until it is handed over again.
    setViewTriggers(sim.TrendView, tab, TriggerSettings{});
    EXPECT_FALSE(triggers.EvalStart()) << "a change acts at the next evaluation";
    level = QStringLiteral("50");
    EXPECT_TRUE(triggers.EvalStart());
    EXPECT_FALSE(triggers.EvalStop()) << "no stop condition";
    level.clear();
    EXPECT_FALSE(triggers.EvalStart()) << "an unresolved tag never fires";
}

// Opening another trend refills the trigger tag lists: each keeps the place
// of its choice while the new list has it.
TEST(ViewTriggerTabs, TagListsKeepTheirPlaceAcrossTrends)
{
    const auto pens = [](std::initializer_list<const char *> tags) {
        std::vector<TrendPenSettings> out;
        for (const char *t : tags)
            out.push_back(TrendPenSettings{QString::fromLatin1(t)});
        return out;
    };
    TrendViewSettings view;
    view.startTrigger.side = side(0, "Line1\\B", false, "Line1\\B");
    view.stopTrigger.side = side(0, "Line1\\A", false, "Line1\\A");
    // The old list fixes the places: A is at 0 and B at 1. In X, Y, Z those places hold X and Y,
    // so the start side moves to Y and the stop side to X.
    view.triggerTags = {QStringLiteral("Line1\\A"), QStringLiteral("Line1\\B")};
    keepTriggerTagPlaces(view, pens({"Line1\\X", "Line1\\Y", "Line1\\Z"}));
    EXPECT_EQ(view.startTrigger.side.tag, "Line1\\Y");
    EXPECT_EQ(view.startTrigger.side.targetTag, "Line1\\Y");
    EXPECT_EQ(view.stopTrigger.side.tag, "Line1\\X");
    EXPECT_EQ(view.triggerTags.size(), 3u);
    // Places are now counted in the list X, Y, Z that the first call stored. Y was at 1, which a
    // list of one tag no longer has; X was at 0 and becomes Q.
    keepTriggerTagPlaces(view, pens({"Line1\\Q"}));
    EXPECT_EQ(view.startTrigger.side.tag, "") << "the place is gone: no choice";
    EXPECT_EQ(view.stopTrigger.side.tag, "Line1\\Q");
    EXPECT_EQ(view.startTrigger.side.operation, 0) << "nothing but the tag lists changes";
}

// Run says which trigger in use can never fire, and why.
TEST(ViewTriggerTabs, TriggersThatCannotFireAreNamed)
{
    Simulator sim;
    ViewTriggers triggers(sim, [](const QString &tag) { return tag == u"Line1\\Level" ? QStringLiteral("5") : QString(); });
    // Builds fresh settings for every call, so nothing of the previous case remains. No side given
    // means the trigger is not in use.
    const auto setSide = [&](bool start, std::optional<TriggerSide> s) {
        TriggerSettings t;
        t.noTrigger = !s;
        if (s)
            t.side = *s;
        (start ? sim.TrendView.startTrigger : sim.TrendView.stopTrigger) = t;
    };
    const QString neverStarts = QStringLiteral("so the capture never starts.");
    const QString neverEnds = QStringLiteral("so it never ends the capture.");
    // Only what an operation reads is checked: a slope ignores its target, and a target value may
    // also be the name of a tag that has a value. When both sides fail, the start note comes first
    // and a line break separates the two.
    struct Case {
        const char *what;
        std::optional<TriggerSide> start, stop;
        std::optional<QString> note;
    } cases[] = {
        {"no trigger in use", std::nullopt, std::nullopt, std::nullopt},
        {"a tag with a value", side(3, "10"), side(7, ""), std::nullopt},
        {"no tag", side(3, "10", true, ""), std::nullopt, QStringLiteral("The start trigger names no tag, ") + neverStarts},
        {"a deleted tag", std::nullopt, side(4, "1", true, "Line1\\Gone"),
         QStringLiteral("The stop trigger's tag \"Line1\\Gone\" has no value in this project, ") + neverEnds},
        {"a deleted target tag", side(4, "Line1\\Gone", false), std::nullopt,
         QStringLiteral("The start trigger's target tag \"Line1\\Gone\" has no value in this project, ") + neverStarts},
        {"a slope reads no target", side(7, "Line1\\Gone", false), std::nullopt, std::nullopt},
        {"no target yet", side(3, ""), std::nullopt, QStringLiteral("The start trigger has no target, ") + neverStarts},
        {"a target value that reads as nothing", std::nullopt, side(3, "Line1\\Gone"),
         QStringLiteral("The stop trigger's target value \"Line1\\Gone\" is no number and no tag of this project, ") +
             neverEnds},
        {"a tag typed as the target value", side(3, "Line1\\Level"), std::nullopt, std::nullopt},
        {"both sides", side(3, "1", true, "X"), side(3, "1", true, ""),
         QStringLiteral("The start trigger's tag \"X\" has no value in this project, ") + neverStarts +
             QStringLiteral("\r\nThe stop trigger names no tag, ") + neverEnds},
    };
    for (const Case &c : cases) {
        setSide(true, c.start);
        setSide(false, c.stop);
        EXPECT_EQ(triggers.triggersThatCannotFire(), c.note) << c.what;
    }
}

} // namespace
