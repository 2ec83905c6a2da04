#include "simulator/process/trends/chartfill.h"
#include "simulator/process/trends/navigation.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

const QDateTime t0(QDate(2023, 12, 16), QTime(16, 24, 40));

SampleBuffer samples(int count, int everyMs)
{
    SampleBuffer b;
    for (int i = 0; i < count; ++i)
        b.append(TrendSample{t0.addMSecs(qint64(i) * everyMs), {}, qint64(i) * everyMs});
    return b;
}

TEST(HistorySteps, ButtonsLiveOrPausedToTheTarget)
{
    const SampleBuffer b = samples(100, 500);
    const QDateTime start = t0.addMSecs(20250);
    struct Case {
        const char *name;
        std::int64_t span;
        HistoryButton button;
        bool live;
        std::optional<QDateTime> target;
    };
    const Case cases[] = {
        {"back full 10 s", 10000, HistoryButton::BackFull, false, start.addMSecs(-10000)},
        {"back half of 2500 ms", 2500, HistoryButton::BackHalf, false, start.addMSecs(-1250)},
        {"forward half of 2500 ms", 2500, HistoryButton::ForwardHalf, false, start.addMSecs(1250)},
        {"forward full of 2500 ms", 2500, HistoryButton::ForwardFull, false, start.addMSecs(2500)},
        {"oldest", 2500, HistoryButton::Oldest, false, t0},
        {"newest", 2500, HistoryButton::Newest, false, t0.addMSecs(99 * 500)},
        {"live: no step", 2500, HistoryButton::BackFull, true, std::nullopt},
        {"live: no jump", 2500, HistoryButton::Oldest, true, std::nullopt},
        {"pause is no step", 2500, HistoryButton::Pause, false, std::nullopt},
    };
    for (const Case &c : cases) {
        const HistoryStep s = historyStep(c.button, c.live, start, c.span, b);
        EXPECT_EQ(s.target, c.target) << c.name;
        EXPECT_FALSE(s.warnNoData) << c.name;
    }
}

TEST(HistorySteps, JumpsWarnWithFewerThanThreeSamplesEvenLive)
{
    for (const bool live : {true, false}) {
        EXPECT_TRUE(historyStep(HistoryButton::Oldest, live, t0, 1000, samples(2, 500)).warnNoData);
        EXPECT_TRUE(historyStep(HistoryButton::Newest, live, t0, 1000, SampleBuffer{}).warnNoData);
        EXPECT_FALSE(historyStep(HistoryButton::Newest, live, t0, 1000, samples(3, 500)).warnNoData);
        // A step does not look at the buffer; the fill then changes nothing.
        const HistoryStep back = historyStep(HistoryButton::BackFull, live, t0, 1000, SampleBuffer{});
        EXPECT_EQ(back.target.has_value(), !live);
        if (back.target) {
            EXPECT_FALSE(FillWindowAt(SampleBuffer{}, 1000, *back.target).axisStart);
        }
    }
    // The box the window shows for such a jump: frmtrend_test's history buttons.
}

TEST(HistorySteps, NewestShowsTheLastFullSpanUpToTheNewestSample)
{
    const SampleBuffer b = samples(40, 500);
    const HistoryStep s = historyStep(HistoryButton::Newest, false, t0, 5000, b);
    const WindowFill f = FillWindowAt(b, 5000, *s.target);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.iconSample, std::optional<std::size_t>(39));
    EXPECT_EQ(f.axisStart, t0.addMSecs(29 * 500)) << "the span ending at the newest sample";
}

// The button looks at the refresh timer only: live or after a stop trigger
// (timer running) it pauses; paused or after Stop it resumes the live view.
TEST(PauseButton, GoesByTheRefreshTimerAlone)
{
    EXPECT_EQ(pauseClick(true), (PauseState{false, false})) << "live or after a stop trigger -> paused";
    EXPECT_EQ(pauseClick(false), (PauseState{true, true})) << "paused or after Stop -> live";
}

} // namespace
