/*
 * Checks how a trend's history window is moved: the axis labels are read back into an instant, a
 * button and the span turn that instant into a target, and the window fill picks what the buffer
 * can show there. Buffers start at one fixed instant, so expected targets are plain offsets from
 * it. A live view gives no target, and a jump warns when the buffer is too short, live or not. The
 * pause button is checked apart, as a function of one flag.
 */
#include "simulator/process/trends/chartfill.h"
#include "simulator/process/trends/navigation.h"
#include "simulator/process/trends/timeaxis.h"
#include "simulator/process/trends/trendload.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

const QDateTime t0(QDate(2023, 12, 16), QTime(16, 24, 40));

// Sample i lies i * everyMs after t0 and has the same offset as its tick; its values stay empty.
// The product is widened to 64 bits before multiplying. samples(100, 500) thus ends 49.5 s after
// t0.
SampleBuffer samples(int count, int everyMs)
{
    SampleBuffer b;
    for (int i = 0; i < count; ++i)
        b.append(TrendSample{t0.addMSecs(qint64(i) * everyMs), {}, qint64(i) * everyMs});
    return b;
}

TEST(HistorySteps, TheLeftEdgeIsTheLabelsInstantToTheSecond)
{
    const QDate day(2023, 12, 16);
    // The fraction is cut, not rounded: 12:00:05.999 PM gives 12:00:05. Both labels are needed and
    // the time must have seconds. A 24-hour time is read without AM or PM, but hour 13 with PM and
    // hour 24 give no instant.
    struct Case {
        const char *time, *date;
        std::optional<QDateTime> instant;
    } cases[] = {
        {"4:24:51.250 PM", "12/16/2023", QDateTime(day, QTime(16, 24, 51))},
        {"16:24:51.250", "12/16/2023", QDateTime(day, QTime(16, 24, 51))},
        {"4:24:51 PM", "12/16/2023", QDateTime(day, QTime(16, 24, 51))},
        {"12:00:05 AM", "12/16/2023", QDateTime(day, QTime(0, 0, 5))},
        {"12:00:05.999 PM", "12/16/2023", QDateTime(day, QTime(12, 0, 5))},
        {"0:00:00", "01/01/2024", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        {"", "12/16/2023", std::nullopt},
        {"4:24:51 PM", "", std::nullopt},
        {"13:24:51 PM", "12/16/2023", std::nullopt},
        {"24:00:00", "12/16/2023", std::nullopt},
        {"4:24 PM", "12/16/2023", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(leftEdgeInstant(QString::fromLatin1(c.time), QString::fromLatin1(c.date)), c.instant)
            << c.time << " " << c.date;
    // The caption loses its fraction only; an AM or PM behind the fraction stays, and a 24-hour
    // text stays 24-hour.
    struct Caption {
        const char *in, *out;
    } captions[] = {{"4:24:51.250 PM", "4:24:51 PM"}, {"16:24:51.250", "16:24:51"}, {"4:24:51 PM", "4:24:51 PM"},
                    {"10:15:30.250 AM", "10:15:30 AM"}};
    for (const Caption &c : captions)
        EXPECT_EQ(captionWithoutFraction(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(HistorySteps, WholeSecondStepsFromTheLeftEdge)
{
    const SampleBuffer b = samples(100, 500);
    // The edge lies 11 s after t0, inside the buffer's 49.5 s, so it differs from both jump
    // targets.
    const QDateTime edge(QDate(2023, 12, 16), QTime(16, 24, 51));
    struct Case {
        const char *name;
        std::int64_t span;
        HistoryButton button;
        bool live;
        std::optional<QDateTime> target;
    };
    // Steps are cut to whole seconds. A 2500 ms span moves 2 s for a full step and 1 s for a half;
    // half of 15 s is 7 s, not 7.5. Half of 1 s is 0, which still gives a target, the edge itself,
    // and not nullopt.
    const Case cases[] = {
        {"back full of 10 s", 10000, HistoryButton::BackFull, false, edge.addSecs(-10)},
        {"back half of 15 s: 7 s", 15000, HistoryButton::BackHalf, false, edge.addSecs(-7)},
        {"back full of 2500 ms: 2 s", 2500, HistoryButton::BackFull, false, edge.addSecs(-2)},
        {"back half of 2500 ms: 1 s", 2500, HistoryButton::BackHalf, false, edge.addSecs(-1)},
        {"forward half of 2500 ms", 2500, HistoryButton::ForwardHalf, false, edge.addSecs(1)},
        {"forward full of 2500 ms", 2500, HistoryButton::ForwardFull, false, edge.addSecs(2)},
        {"half of a 1 s span asks for the edge again", 1000, HistoryButton::ForwardHalf, false, edge},
        {"half of 5 s: 2 s, as the tool tip says", 5000, HistoryButton::BackHalf, false, edge.addSecs(-2)},
        {"oldest", 2500, HistoryButton::Oldest, false, t0},
        {"newest", 2500, HistoryButton::Newest, false, t0.addMSecs(99 * 500)},
        {"live: no step", 2500, HistoryButton::BackFull, true, std::nullopt},
        {"live: no jump", 2500, HistoryButton::Oldest, true, std::nullopt},
        {"pause is no step", 2500, HistoryButton::Pause, false, std::nullopt},
    };
    for (const Case &c : cases) {
        const HistoryStep s = historyStep(c.button, c.live, edge, c.span, b);
        EXPECT_EQ(s.target, c.target) << c.name;
        EXPECT_FALSE(s.warnNoData) << c.name;
    }
    // A step is counted from the left edge, so without an edge there is nothing to count from. A
    // jump takes its target from the buffer's end samples instead.
    EXPECT_FALSE(historyStep(HistoryButton::BackFull, false, std::nullopt, 2500, b).target)
        << "labels that read as no time: no step";
    EXPECT_EQ(historyStep(HistoryButton::Oldest, false, std::nullopt, 2500, b).target, t0) << "a jump needs no label";
    EXPECT_EQ(navigationToolTips(15000),
              (std::array<QString, 4>{"Backward 15 Second(s)", "Backward 7 Second(s)", "Forward 7 Second(s)",
                                      "Forward 15 Second(s)"}));
}

TEST(HistorySteps, JumpsWarnWithFewerThanThreeSamplesEvenLive)
{
    // The warning depends on the sample count alone: 2 and 0 samples warn, 3 do not, whether live
    // is set or not.
    for (const bool live : {true, false}) {
        EXPECT_TRUE(historyStep(HistoryButton::Oldest, live, t0, 1000, samples(2, 500)).warnNoData);
        EXPECT_TRUE(historyStep(HistoryButton::Newest, live, t0, 1000, SampleBuffer{}).warnNoData);
        EXPECT_FALSE(historyStep(HistoryButton::Newest, live, t0, 1000, samples(3, 500)).warnNoData);
        // A step does not look at the buffer; the fill then changes nothing.
        const HistoryStep back = historyStep(HistoryButton::BackFull, live, t0, 1000, SampleBuffer{});
        EXPECT_EQ(back.target.has_value(), !live);
        if (back.target) {
            EXPECT_FALSE(FillWindowAt(SampleBuffer{}, 5, 1000, *back.target).changed());
        }
    }
    // The box the window shows for such a jump: frmtrend_test's history buttons.
}

TEST(HistorySteps, NewestShowsTheLastFullSpanUpToTheNewestSample)
{
    // The 40 samples reach from t0 to 39 * 500 = 19500 ms. A 5000 ms span that ends there starts
    // at 14500 ms, which is sample 29. Sample 39 lies exactly one span after that start, so the
    // icon goes to sample 38, 4500 ms after it.
    const SampleBuffer b = samples(40, 500);
    const HistoryStep s = historyStep(HistoryButton::Newest, false, t0, 5000, b);
    const WindowFill f = FillWindowAt(b, 6, 5000, *s.target);
    ASSERT_TRUE(f.changed());
    EXPECT_EQ(f.axisStart, t0.addMSecs(29 * 500)) << "the span that ends at the newest sample";
    EXPECT_EQ(f.iconSample, std::optional<std::size_t>(38)) << "the right end, under a span after its first";
}

// The button looks at the refresh timer only: live or after a stop trigger
// (timer running) it pauses; paused or after Stop it resumes the live view.
TEST(PauseButton, GoesByTheRefreshTimerAlone)
{
    EXPECT_EQ(pauseClick(true), (PauseState{false, false})) << "live or after a stop trigger -> paused";
    EXPECT_EQ(pauseClick(false), (PauseState{true, true})) << "paused or after Stop -> live";
}

} // namespace
