#include "simulator/trends/chartfill.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

const QDateTime t0(QDate(2024, 1, 1), QTime(10, 0, 0));

// Samples at the given milliseconds after t0, each pen 0 holding its index.
SampleBuffer buffer(const std::vector<int> &ms)
{
    SampleBuffer b;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        TrendSample s{t0.addMSecs(ms[i]), {}, 1000000 + ms[i]};
        s.values[0] = QString::number(i);
        s.values[1] = QString::number(100 + i);
        b.append(s);
    }
    return b;
}

std::vector<int> rowsOf(const WindowFill &f)
{
    std::vector<int> out;
    for (const auto &r : f.rows)
        out.push_back(r ? int(*r) : -1);
    return out;
}

TEST(LiveFill, FiveRowsOverThreeSecondsOfHalfSecondSamples)
{
    // Samples 0 to 8, 500 ms apart; the newest (8) is never shown.
    const SampleBuffer b = buffer({0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000});
    const WindowFill f = FillLiveWindow(b, 5, 3000, t0.addSecs(60));
    // Row 5 the sample 1.0 s older, then 1.5, 2.0, 2.5 and exactly 3.0 s.
    EXPECT_EQ(rowsOf(f), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(f.axisStart, t0.addSecs(57));
    EXPECT_EQ(f.iconSample, std::optional<std::size_t>(6));
}

TEST(LiveFill, FewerSamplesThanRowsAndSparseSamples)
{
    EXPECT_TRUE(FillLiveWindow(buffer({0, 500, 1000, 1500}), 5, 3000, t0).rows.empty());
    EXPECT_FALSE(FillLiveWindow(buffer({0, 500, 1000, 1500}), 5, 3000, t0).axisStart);
    // 2 s apart with a 600 ms step: neighbouring rows show the same sample,
    // rows no sample reaches keep what they hold.
    const WindowFill f = FillLiveWindow(buffer({0, 2000, 4000, 6000, 8000}), 5, 3000, t0);
    EXPECT_EQ(rowsOf(f), (std::vector<int>{2, 2, 3, 3, 3}));
    const WindowFill young = FillLiveWindow(buffer({0, 10, 20, 30, 40}), 5, 3000, t0);
    EXPECT_EQ(rowsOf(young), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST(HistoryFill, BoundsAndMovingBackToTheNewest)
{
    const SampleBuffer b = buffer({0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000});
    // From the first sample: rows end before 600, 1200 ... 3000 ms.
    WindowFill f = FillWindowAt(b, 5, 3000, t0);
    EXPECT_EQ(rowsOf(f), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.axisStart, t0);
    // From the newest sample's time: moved back to end at the newest; the
    // labels start at the first sample shown.
    f = FillWindowAt(b, 5, 3000, t0.addMSecs(4000));
    EXPECT_EQ(rowsOf(f), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(f.axisStart, t0.addMSecs(1000));
    // A start between samples takes the next one.
    EXPECT_EQ(FillWindowAt(b, 5, 3000, t0.addMSecs(250)).axisStart, t0.addMSecs(500));
    for (const QDateTime &outside : {t0.addMSecs(-1), t0.addMSecs(4001)})
        EXPECT_TRUE(FillWindowAt(b, 5, 3000, outside).rows.empty());
    // Less than a span buffered: nothing.
    EXPECT_TRUE(FillWindowAt(buffer({0, 500, 1000, 1500, 2000}), 5, 3000, t0).rows.empty());
    // A span of 0 shows the first sample in every row.
    EXPECT_EQ(rowsOf(FillWindowAt(b, 5, 0, t0)), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(CopyWindow, LineAndXYColumns)
{
    const SampleBuffer b = buffer({0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000});
    const WindowFill f = FillWindowAt(b, 5, 3000, t0);
    platform::ChartGrid line;
    line.labels.resize(5);
    line.rows.assign(5, std::vector<platform::ChartCell>(8, 0.0));
    copyWindow(line, b, f, false, 2);
    EXPECT_EQ(line.rows[0][0], std::optional<double>(1));
    EXPECT_EQ(line.rows[4][1], std::optional<double>(105));
    EXPECT_EQ(line.rows[4][2], std::optional<double>(0)) << "a column without a pen keeps its value";
    EXPECT_EQ(line.labels[0], "1/1/2024 10:00:00 AM");

    platform::ChartGrid xy;
    xy.labels.resize(5);
    xy.rows.assign(5, std::vector<platform::ChartCell>(16, 0.0));
    copyWindow(xy, b, f, true, 2);
    EXPECT_EQ(xy.rows[3][0], std::optional<double>(3)) << "X of pen 0 is the row number";
    EXPECT_EQ(xy.rows[3][2], std::optional<double>(3)) << "X of pen 1 as well";
    EXPECT_EQ(xy.rows[3][1], std::optional<double>(4));
    EXPECT_EQ(xy.rows[3][3], std::optional<double>(104));
}

} // namespace
