// Which samples the chart's points are: per row the newest sample at least
// that row's share of the span before the newest (live), or the last one
// within its share after the window's first sample (history).

#include "simulator/process/trends/chartfill.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

const QDateTime t0(QDate(2024, 1, 1), QTime(10, 0, 0));
// Ticks run from their own base in step with the clock times, so the difference between two
// samples is the same in both.
constexpr std::int64_t kTick0 = 1000000;

using Rows = std::vector<WindowFill::Row>;

// Samples at the given milliseconds after t0, pen 0 holding its index and
// pen 1 100 more.
SampleBuffer buffer(const std::vector<int> &ms)
{
    // The values identify the sample a row was filled from: sample 6 holds "6" for pen 0 and "106"
    // for pen 1.
    SampleBuffer b;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        TrendSample s{t0.addMSecs(ms[i]), {}, kTick0 + ms[i]};
        s.values[0] = QString::number(i);
        s.values[1] = QString::number(100 + i);
        b.append(s);
    }
    return b;
}

// Sample i lies at i times 500 ms, so the newest is sample 8 at 4000 ms.
const std::vector<int> kEvery500{0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000};

// In the first case a row's share is 3000 / 5 = 600 ms and ages count back from the newest at
// 4000. Row 4 needs a sample at or before 3400 and takes sample 6 (3000); row 0 needs one at or
// before 1000 and takes sample 2, exactly on the threshold.
TEST(LiveFill, EachRowTakesTheNewestSampleItsShareOfTheSpanOld)
{
    const QDateTime axis = t0.addSecs(1);
    struct Case {
        const char *name;
        std::vector<int> ms;
        int points;
        // Pairs of row and sample index. The comparison includes their order, and rows without a
        // suitable sample are left out.
        Rows rows; // from the right end's row down
        // The sample of the right end's row, or none when no row is filled.
        std::optional<std::size_t> icon;
    };
    const std::vector<Case> cases = {
        // Thresholds 600, 1200, 1800, 2400 and 3000 ms for rows 4 to 0: a
        // sample on a threshold counts, the newest is never a point.
        {"five points over 3 s of samples 500 ms apart", kEvery500, 5, {{4, 6}, {3, 5}, {2, 4}, {1, 3}, {0, 2}}, 6},
        {"sparse samples: neighbouring rows share one", {0, 100, 2900, 3000}, 3, {{2, 1}, {1, 1}, {0, 0}}, 1},
        {"no sample old enough: every row keeps what it held", {0, 10, 20, 30}, 3, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WindowFill f = FillLiveWindow(buffer(c.ms), c.points, 3000, axis);
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.iconSample, c.icon);
        // This holds for the last case too: four samples suffice for three points, so the axis
        // moves although no row changes.
        EXPECT_EQ(f.axisStart, axis) << "the time axis moves once the buffer holds the points";
    }
}

TEST(LiveFill, FewerSamplesThanPointsChangeNothingNotEvenTheAxis)
{
    for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(4)}) {
        // Takes the first count samples, 0, 1 or 4, all fewer than the five points asked for.
        const std::vector<int> ms(kEvery500.begin(), kEvery500.begin() + std::ptrdiff_t(count));
        const WindowFill f = FillLiveWindow(buffer(ms), 5, 3000, t0);
        EXPECT_FALSE(f.changed()) << count;
        EXPECT_FALSE(f.axisStart) << count;
    }
    // With the newest at 2000, row 4 needs a sample at or before 1400 and finds sample 2 (1000),
    // so there is something to fill.
    EXPECT_TRUE(FillLiveWindow(buffer({0, 500, 1000, 1500, 2000}), 5, 3000, t0).changed()) << "exactly the points";
}

TEST(LiveFill, AxisStartsTheSpanBeforeNow)
{
    const QDateTime now(QDate(2024, 1, 1), QTime(12, 0, 0));
    // The start is now minus span times unit. An unknown unit counts as seconds, so 5 Fortnights
    // goes back 5 s, while a span that is empty or no number gives no start.
    struct Case {
        const char *span, *unit;
        std::optional<QDateTime> start;
    } cases[] = {
        {"2", "Minute(s)", now.addSecs(-120)}, {"30", "Second(s)", now.addSecs(-30)},
        {"1", "Hour(s)", now.addSecs(-3600)},  {"2", "Day(s)", now.addDays(-2)},
        {"5", "Fortnights", now.addSecs(-5)},  {"", "Second(s)", std::nullopt},
        {"x", "Minute(s)", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(liveAxisStart(now, QString::fromLatin1(c.span), QString::fromLatin1(c.unit)), c.start)
            << c.span << " " << c.unit;
}

// Unlike the live fill, a sample exactly on a row's end does not count. From sample 0, row 4 ends
// at 3000 and takes sample 5 (2500), not sample 6 (3000). A start less than 3000 ms before the
// newest becomes 4000 - 3000 = 1000, so row 0 ends at 1600 and takes sample 3 (1500).
TEST(HistoryFill, OneSpanFromAStartMovedBackToEndAtTheNewest)
{
    struct Case {
        const char *name;
        std::vector<int> ms;
        // Milliseconds after t0, which is also the first sample's time; -1 and 4001 lie just
        // outside the samples.
        int startMs;
        Rows rows;
        std::optional<std::size_t> icon;
        // Empty when the window is refused, so the chart's axis has nothing to move to.
        std::optional<QDateTime> axis;
    };
    const std::vector<Case> cases = {
        // Rows 0 to 4 end at 600, 1200, 1800, 2400 and 3000 ms after the first.
        {"from the first sample", kEvery500, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, 5, t0},
        {"a start between samples takes the next; the axis keeps the start", kEvery500, 250,
         {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}}, 6, t0.addMSecs(250)},
        {"the newest sample's time: moved back a span before the newest", kEvery500, 4000,
         {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}}, 7, t0.addMSecs(1000)},
        {"less than a span after the start: moved back as well", kEvery500, 2600,
         {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}}, 7, t0.addMSecs(1000)},
        {"before the first sample", kEvery500, -1, {}, std::nullopt, std::nullopt},
        {"after the newest sample", kEvery500, 4001, {}, std::nullopt, std::nullopt},
        {"the buffer covers less than a span", {0, 500, 1000, 1500, 2000}, 500, {}, std::nullopt, std::nullopt},
        {"fewer samples than points", {0, 1500, 3000, 4500}, 0, {}, std::nullopt, std::nullopt},
        {"sparse samples: rows repeat the last one within their share", {0, 100, 2000, 3000, 6000}, 0,
         {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}, 2, t0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WindowFill f = FillWindowAt(buffer(c.ms), 5, 3000, t0.addMSecs(c.startMs));
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.iconSample, c.icon);
        EXPECT_EQ(f.axisStart, c.axis);
    }
}

TEST(WindowGrid, RowsOfPointsTakeTheirSamplesAndKeepTheRest)
{
    const SampleBuffer b = buffer(kEvery500);
    const std::vector<QString> labels{"a", "b", "c"};
    platform::ChartGrid line = emptyWindowGrid(5, false, 2, labels);
    ASSERT_EQ(line.rows.size(), 5u);
    EXPECT_EQ(line.rows[0].size(), std::size_t(kSamplePens));
    EXPECT_EQ(line.labels, (std::vector<QString>{"a", "b", "c", "", ""}));
    // Before a fill the visible pens lie on the zero line; the other
    // columns are empty.
    for (const auto &row : line.rows)
        EXPECT_EQ(row, (std::vector<platform::ChartCell>{0.0, 0.0, std::nullopt, std::nullopt, std::nullopt,
                                                         std::nullopt, std::nullopt, std::nullopt}));
    // An XY grid has two columns per pen, X and then Y. The three zeroed columns are therefore X
    // and Y of pen 0 and X of pen 1, not one for each of the three pens.
    const platform::ChartGrid xyEmpty = emptyWindowGrid(5, true, 3, {});
    EXPECT_EQ(xyEmpty.rows[2][2], std::optional<double>(0)) << "the first three columns, as in a line chart";
    EXPECT_EQ(xyEmpty.rows[2][3], std::nullopt);
    EXPECT_EQ(line.x, (std::vector<double>{0.5, 1.5, 2.5, 3.5, 4.5})) << "in the middle of the five divisions";
    EXPECT_EQ(emptyWindowGrid(5, true, 2, {}).rows[0].size(), std::size_t(2 * kSamplePens));
    EXPECT_TRUE(emptyWindowGrid(5, true, 2, {}).x.empty()) << "an XY plot places its points by their X";
    EXPECT_TRUE(emptyWindowGrid(5, false, 0, {}).rows[0].empty()) << "no pen, no column";

    // A marker in a row the next fill leaves out, to show that copying does not clear it.
    line.rows[0][0] = 42.0;
    // Written by hand to reach just rows 4 and 3, from samples 6 and 5. Sample 6 lies 3000 ms
    // after t0, which gives row 4 its label of 10:00:03.
    const WindowFill live{{{4, 6}, {3, 5}}, 6, t0};
    copyWindowRows(line, b, live, false, 2);
    EXPECT_EQ(line.rows[4][0], std::optional<double>(6));
    EXPECT_EQ(line.rows[4][1], std::optional<double>(106));
    EXPECT_EQ(line.rows[4][2], std::nullopt) << "a column without a pen is empty";
    EXPECT_EQ(line.rows[3][0], std::optional<double>(5));
    EXPECT_EQ(line.rows[0][0], std::optional<double>(42)) << "a row the fill does not reach keeps its contents";
    EXPECT_EQ(line.labels[4], "1/1/2024 10:00:03 AM");
    EXPECT_EQ(line.labels[0], "a");

    // An XY plot draws every pen against the row's number.
    platform::ChartGrid xy = emptyWindowGrid(5, true, 2, {});
    // From t0 row r takes sample r + 1, so pen 0 has Y = r + 1 and pen 1 has Y = 100 + r + 1. Pen
    // p has its X in column 2p and its Y in column 2p + 1.
    copyWindowRows(xy, b, FillWindowAt(b, 5, 3000, t0), true, 2);
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(xy.rows[std::size_t(r)][0], std::optional<double>(r)) << "X of pen 0";
        EXPECT_EQ(xy.rows[std::size_t(r)][2], std::optional<double>(r)) << "X of pen 1";
        EXPECT_EQ(xy.rows[std::size_t(r)][1], std::optional<double>(r + 1));
        EXPECT_EQ(xy.rows[std::size_t(r)][3], std::optional<double>(101 + r));
        EXPECT_EQ(xy.rows[std::size_t(r)][4], std::nullopt) << "no third pen";
    }
}

TEST(SampleBufferPens, ChangedPensKeepTheirOwnValues)
{
    SampleBuffer b = buffer({0, 500});
    // Values follow the pen's name from the old list to the new one. B goes from slot 1 to slot 0,
    // and slot 1 must be emptied for C, or C would show B's old samples as its own.
    b.remapPens({"P\\A", "P\\B"}, {"P\\B", "P\\C"});
    EXPECT_EQ(b.samples()[1].values[0], "101") << "B moved to the first slot with its values";
    EXPECT_EQ(b.samples()[1].values[1], "") << "C has no history";
}

} // namespace
