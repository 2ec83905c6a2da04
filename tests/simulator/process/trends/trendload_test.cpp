/*
 * Checks how a trend's stored texts become the values the chart runs on: timer plans, time spans,
 * captions, titles and grid counts. These conversions are free functions fed with literal texts.
 * The quick trend tests work on a Simulator instead: makeQuickTrendRecord adds a record to its
 * trend data, and the tests read it back through TrendTables. IsControllerTag is checked against
 * tag records filled in by hand. The fixture builds a new Simulator for each test, so no record
 * carries over.
 */
#include "simulator/process/trends/trendload.h"

#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendtables.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

// The interval is held to 60000 ms, and a longer period is split into whole minutes plus a rest in
// ms. 90 seconds is 90000 ms, so 1 minute and 30000 ms are left to count. 60000 ms and 60 seconds
// fit in one interval and count no minutes, but a period given in minutes is counted even when it
// is a single minute.
TEST(SampleTimer, PeriodsSplitIntoMinutesAndRest)
{
    struct Case {
        const char *value, *unit;
        int interval;
        std::int64_t minutes, rest;
    };
    const Case cases[] = {
        {"500", "Millisecond(s)", 500, 0, 0},     {"60000", "Millisecond(s)", 60000, 0, 0},
        {"60001", "Millisecond(s)", 60000, 1, 1}, {"60", "Second(s)", 60000, 0, 0},
        {"90", "Second(s)", 60000, 1, 30000},     {"120", "Second(s)", 60000, 2, 0},
        {"5", "Minute(s)", 60000, 5, 0},          {"1", "Minute(s)", 60000, 1, 0},
        // No zero-interval timer: nothing, no number or below 1 ms run at 100 ms.
        {"0", "Millisecond(s)", 100, 0, 0},       {"", "Second(s)", 100, 0, 0},
        {"abc", "Millisecond(s)", 100, 0, 0},     {"-5", "Second(s)", 100, 0, 0},
    };
    for (const Case &c : cases) {
        const auto plan = sampleTimerPlan(QString::fromLatin1(c.value), QString::fromLatin1(c.unit));
        ASSERT_TRUE(plan) << c.value << " " << c.unit;
        EXPECT_EQ(*plan, (SampleTimerPlan{c.interval, c.minutes, c.rest})) << c.value << " " << c.unit;
    }
    // A bad number still gets a timer, but an unknown unit gives no plan at all.
    EXPECT_EQ(sampleTimerPlan(QStringLiteral("5"), QStringLiteral("Hour(s)")), std::nullopt);
    EXPECT_EQ(periodicText(QStringLiteral("90"), QStringLiteral("Second(s)")), "Periodic 90 sec");
    EXPECT_EQ(periodicText(QStringLiteral("5"), QStringLiteral("Minute(s)")), "Periodic 5 min");
    EXPECT_EQ(periodicText(QStringLiteral("500"), QStringLiteral("Millisecond(s)")), "Periodic 500 ms");
}

TEST(TimeSpan, ToolTipsAndSpansBeyondTwentyFiveDays)
{
    EXPECT_EQ(timeSpanMs(QStringLiteral("3"), QStringLiteral("Minute(s)")), std::optional<std::int64_t>(180000));
    const auto tips = navigationToolTips(180000);
    EXPECT_EQ(tips, (std::array<QString, 4>{"Backward 180 Second(s)", "Backward 90 Second(s)", "Forward 90 Second(s)",
                                            "Forward 180 Second(s)"}));
    EXPECT_EQ(navigationToolTips(3000)[1], "Backward 1 Second(s)") << "1.5 loses its fraction";
    // 25 days no longer wraps a 32-bit count.
    EXPECT_EQ(timeSpanMs(QStringLiteral("25"), QStringLiteral("Day(s)")),
              std::optional<std::int64_t>(std::int64_t(25) * 86400000));
    // 32767 days times 86400 is 2831068800 seconds, past the 2147483647 of a signed 32-bit
    // integer, so the seconds need the wide type as well as the milliseconds.
    EXPECT_EQ(navigationToolTips(std::int64_t(32767) * 86400000)[3], "Forward 2831068800 Second(s)");
    EXPECT_EQ(timeSpanMs(QStringLiteral("3"), QStringLiteral("Week(s)")), std::nullopt);
    // An empty value gives no span here, whereas an empty sample period falls back to 100 ms.
    EXPECT_EQ(timeSpanMs(QString(), QStringLiteral("Second(s)")), std::nullopt);
}

TEST(PenCaption, ModesAndTruncation)
{
    const QString fifty(50, u'x');
    struct Case {
        const char *mode;
        QString tag;
        const char *maxLen;
        QString expected;
    };
    // An empty mode acts like the long name. The short name is what follows the backslash, or the
    // whole tag when there is none. The length limit comes as text: 50 characters are cut to 40,
    // and a limit of 0 leaves an empty caption.
    const Case cases[] = {
        {"Long tag name", QStringLiteral("Line1\\Tank_Level"), "40", QStringLiteral("Line1\\Tank_Level")},
        {"", QStringLiteral("Line1\\Tank_Level"), "40", QStringLiteral("Line1\\Tank_Level")},
        {"Short tag name", QStringLiteral("Line1\\Tank_Level"), "40", QStringLiteral("Tank_Level")},
        {"Short tag name", QStringLiteral("Tank_Level"), "40", QStringLiteral("Tank_Level")},
        {"Description", QStringLiteral("Line1\\Tank_Level"), "40", QStringLiteral("Level of tank")},
        {"Long tag name", fifty, "40", QString(40, u'x')},
        {"Long tag name", fifty, "0", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(penCaption(QString::fromLatin1(c.mode), c.tag, QStringLiteral("Level of tank"),
                             QString::fromLatin1(c.maxLen)),
                  c.expected)
            << c.mode;
}

TEST(ChartTitle, NameBoxAndTitleBox)
{
    TrendViewSettings s;
    EXPECT_EQ(chartTitleText(s, QStringLiteral("T")), "T");
    s.nameBox = QStringLiteral(" T1 ");
    s.chartTitle = QStringLiteral("Level chart");
    EXPECT_EQ(chartTitleText(s, QStringLiteral("T1")), "Level chart");
    s.chartTitle = QStringLiteral("<Tank>");
    EXPECT_EQ(chartTitleText(s, QStringLiteral("T1")), "T1");
}

TEST(ChartCountsFromSettings, GridLinesPlusOneClampedToTheFields)
{
    TrendViewSettings s;
    s.xMajorGrid = QStringLiteral("30");
    // 99 is held to 30 before the one is added, giving 31; a text that is no number counts as 0
    // lines and gives 1.
    s.yMajorGrid = QStringLiteral("99");
    s.xMinorGrid = QStringLiteral("abc");
    s.pens.resize(2);
    s.pens[0].visible = QStringLiteral("true");
    s.pens[1].visible = QStringLiteral("false");
    const ChartCounts c = chartCounts(s);
    EXPECT_EQ(c.ChartPoints, 31);
    EXPECT_EQ(c.YMajorDivisions, 31);
    EXPECT_EQ(c.XMinorDivisions, 1);
    EXPECT_EQ(c.PenRows, 2);
    EXPECT_EQ(c.VisiblePenCount, 1);
}

class QuickTrend : public ::testing::Test {
protected:
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    QuickTrend()
    {
        sim.ProjectName = QStringLiteral("Line1");
        sim.ProgData.resize(3);
        sim.ProgData[1][progfield::ProgName] = QStringLiteral("MainProgram");
        sim.ProgData[2][progfield::ProgName] = QStringLiteral("Mixer");
    }
    QString pen0(const QString &trend) const
    {
        const TrendRow *rec = TrendTables(const_cast<Simulator &>(sim)).record(trend);
        return rec ? (*rec)[trendfield::penTag(0)] : QStringLiteral("(none)");
    }
};

TEST_F(QuickTrend, RecordTakesTheCallersScopeAndIsMadeOnce)
{
    // The angle brackets are dropped and the scope goes in front: controller scope becomes the
    // project's name, so the pen reads Line1\Tank_Level.
    EXPECT_TRUE(makeQuickTrendRecord(sim, QStringLiteral("<Tank_Level>"), kControllerScope));
    EXPECT_EQ(pen0(QStringLiteral("<Tank_Level>")), "Line1\\Tank_Level");
    EXPECT_EQ(sim.COTree.TrendData.size(), 2u) << "record 0 stays empty, the quick trend is record 1";
    EXPECT_FALSE(makeQuickTrendRecord(sim, QStringLiteral("<Tank_Level>"), kControllerScope));
    EXPECT_EQ(sim.COTree.TrendData.size(), 2u);
    // A program tag names its own program, not the first one.
    EXPECT_TRUE(makeQuickTrendRecord(sim, QStringLiteral("<Valve>"), QStringLiteral("Mixer")));
    EXPECT_EQ(pen0(QStringLiteral("<Valve>")), "Mixer\\Valve");
    // A name without angle brackets is no quick trend and adds no record, which the list below
    // confirms.
    EXPECT_FALSE(makeQuickTrendRecord(sim, QStringLiteral("Plain"), kControllerScope));
    EXPECT_EQ(trendNodeNames(sim), QStringList({"<Tank_Level>", "<Valve>"}));
}

TEST_F(QuickTrend, ControllerTagsOfTheStagingRecords)
{
    StagingRecords &st = sim.TagStaging;
    // The first record already exists, so its index comes from upperBound; the later ones are made
    // by grow, which returns the new index.
    const std::size_t a = st.upperBound();
    st.TagData[a].Name = QStringLiteral("Tank");
    st.TagData2[a].Scope = kControllerScope;
    const std::size_t m = st.grow();
    st.TagData2[m].MemberName = QStringLiteral("Level");
    st.TagData2[m].Scope = kControllerScope;
    const std::size_t p = st.grow();
    st.TagData[p].Name = QStringLiteral("Valve");
    st.TagData2[p].Scope = QStringLiteral("Mixer");
    st.grow();
    // Tank.Level and the bare member name both count as controller tags. Valve belongs to Mixer
    // and does not, and the lower-case tank shows that names are matched by case.
    EXPECT_TRUE(IsControllerTag(sim, QStringLiteral("Tank")));
    EXPECT_TRUE(IsControllerTag(sim, QStringLiteral("Tank.Level")));
    EXPECT_TRUE(IsControllerTag(sim, QStringLiteral("Level")));
    EXPECT_FALSE(IsControllerTag(sim, QStringLiteral("Valve")));
    EXPECT_FALSE(IsControllerTag(sim, QStringLiteral("tank")));
}

} // namespace
