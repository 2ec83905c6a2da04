// Which samples the chart shows: every sample of the window at its own
// time, the newest included, and nothing where no sample was taken.

#include "simulator/process/trends/chartfill.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

const QDateTime t0(QDate(2024, 1, 1), QTime(10, 0, 0));
constexpr std::int64_t kTick0 = 1000000;

// Samples at the given milliseconds after t0, pen 0 holding its index and
// pen 1 100 more.
SampleBuffer buffer(const std::vector<int> &ms)
{
    SampleBuffer b;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        TrendSample s{t0.addMSecs(ms[i]), {}, kTick0 + ms[i]};
        s.values[0] = QString::number(i);
        s.values[1] = QString::number(100 + i);
        b.append(s);
    }
    return b;
}

std::pair<std::size_t, std::size_t> shown(const WindowFill &f)
{
    return {f.first, f.end};
}

TEST(LiveFill, EverySampleOfTheSpanUpToNow)
{
    const SampleBuffer b = buffer({0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000});
    struct Case {
        const char *name;
        int nowMs;
        std::pair<std::size_t, std::size_t> samples;
        std::optional<std::size_t> icon;
    } cases[] = {
        {"the newest sample shown at once", 4000, {2, 9}, 8},
        {"between samples", 4200, {3, 9}, 8},
        {"a sample on the left edge counts", 3500, {1, 8}, 7},
        {"the first second: what there is", 600, {0, 2}, 1},
        {"nothing sampled within the span", 9000, {9, 9}, std::nullopt},
    };
    for (const Case &c : cases) {
        const WindowFill f = FillLiveWindow(b, 3000, kTick0 + c.nowMs, t0.addMSecs(c.nowMs));
        EXPECT_EQ(shown(f), c.samples) << c.name;
        EXPECT_EQ(f.iconSample, c.icon) << c.name;
        EXPECT_EQ(f.startTick, kTick0 + c.nowMs - 3000) << c.name;
        EXPECT_EQ(f.axisStart, t0.addMSecs(c.nowMs - 3000)) << c.name << ": the axis moves with or without samples";
    }
    const WindowFill none = FillLiveWindow(SampleBuffer{}, 3000, kTick0, t0);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.axisStart);
}

TEST(HistoryFill, OneSpanFromAStartMovedBackToTheNewest)
{
    const SampleBuffer b = buffer({0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000});
    WindowFill f = FillWindowAt(b, 3000, t0);
    EXPECT_EQ(shown(f), (std::pair<std::size_t, std::size_t>{0, 7}));
    EXPECT_EQ(f.axisStart, t0);
    EXPECT_EQ(f.iconSample, std::optional<std::size_t>(6));
    // From the newest sample's time: moved back to end at the newest.
    f = FillWindowAt(b, 3000, t0.addMSecs(4000));
    EXPECT_EQ(shown(f), (std::pair<std::size_t, std::size_t>{2, 9}));
    EXPECT_EQ(f.axisStart, t0.addMSecs(1000));
    // A start between samples takes the next one.
    EXPECT_EQ(FillWindowAt(b, 3000, t0.addMSecs(250)).axisStart, t0.addMSecs(500));
    for (const QDateTime &outside : {t0.addMSecs(-1), t0.addMSecs(4001)})
        EXPECT_FALSE(FillWindowAt(b, 3000, outside).axisStart);
    // Less than a span buffered: all of it, from the first sample.
    f = FillWindowAt(buffer({0, 500, 1000}), 3000, t0.addMSecs(500));
    EXPECT_EQ(shown(f), (std::pair<std::size_t, std::size_t>{0, 3}));
    EXPECT_EQ(f.axisStart, t0);
}

TEST(WindowGrid, OneRowPerSampleAtItsTime)
{
    const SampleBuffer b = buffer({0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000});
    const WindowFill f = FillLiveWindow(b, 3000, kTick0 + 4200, t0.addMSecs(4200));
    const platform::ChartGrid line = windowGrid(b, f, false, 2);
    ASSERT_EQ(line.rows.size(), 6u);
    EXPECT_EQ(line.x, (std::vector<double>{300, 800, 1300, 1800, 2300, 2800}));
    EXPECT_EQ(line.rows[0][0], std::optional<double>(3));
    EXPECT_EQ(line.rows[5][1], std::optional<double>(108));
    EXPECT_EQ(line.rows[5][2], std::nullopt) << "a column without a pen is empty";
    EXPECT_EQ(line.labels[0], "1/1/2024 10:00:01 AM");

    const platform::ChartGrid xy = windowGrid(b, f, true, 2);
    EXPECT_EQ(xy.rows[3][0], std::optional<double>(1800)) << "X of pen 0 is the sample's place";
    EXPECT_EQ(xy.rows[3][2], std::optional<double>(1800)) << "X of pen 1 as well";
    EXPECT_EQ(xy.rows[3][1], std::optional<double>(6));
    EXPECT_EQ(xy.rows[3][3], std::optional<double>(106));

    EXPECT_TRUE(windowGrid(b, f, false, 0).rows.empty()) << "no pen, no row";
    const auto spread = valueSpread(line, false, 2);
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->lo, 3);
    EXPECT_EQ(spread->hi, 108);
    EXPECT_FALSE(valueSpread(platform::ChartGrid{}, false, 2));
}

TEST(SampleBufferPens, ChangedPensKeepTheirOwnValues)
{
    SampleBuffer b = buffer({0, 500});
    b.remapPens({"P\\A", "P\\B"}, {"P\\B", "P\\C"});
    EXPECT_EQ(b.samples()[1].values[0], "101") << "B moved to the first slot with its values";
    EXPECT_EQ(b.samples()[1].values[1], "") << "C has no history";
}

} // namespace
