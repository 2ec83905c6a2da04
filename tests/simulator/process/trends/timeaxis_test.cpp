/*
 * Checks the time axis of a trend: how a moment is written as clock text and date, how a span is
 * split into labels, and where the minor grid columns stand and how their dashes fall.
 * SetTimeLabels reads the span and its unit as texts from the settings and returns one label more
 * than there are divisions, or nothing when the unit is unknown. Rounding to the second happens
 * when a label is written, after its exact moment is worked out, so the error does not add up
 * along the axis.
 */
#include "simulator/process/trends/timeaxis.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TEST(FormatTimeModes, ClockFormatsRoundToTheSecond)
{
    struct Case {
        QDateTime t;
        const char *format;
        bool system12;
        const char *expected;
    };
    // The system flag counts only under "Use system time setting". The two named clocks ignore it,
    // and an unknown format name gives the 12-hour clock even with the flag false.
    const Case cases[] = {
        {at(2023, 1, 1, 4, 24, 51), "12-hour (AM/PM)", false, "4:24:51 AM"},
        {at(2023, 1, 1, 12, 5, 0), "12-hour (AM/PM)", false, "12:05:00 PM"},
        {at(2023, 1, 1, 0, 0, 0), "12-hour (AM/PM)", false, "12:00:00 AM"},
        {at(2023, 1, 1, 16, 24, 51), "24-hour", true, "16:24:51"},
        {at(2023, 1, 1, 0, 0, 0), "24-hour", true, "0:00:00"},
        {at(2023, 1, 1, 10, 15, 29, 600), "24-hour", false, "10:15:30"},
        {at(2023, 1, 1, 16, 24, 51), "Use system time setting", false, "16:24:51"},
        {at(2023, 1, 1, 16, 24, 51), "Use system time setting", true, "4:24:51 PM"},
        {at(2023, 1, 1, 16, 24, 51), "something else", false, "4:24:51 PM"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatTime(c.t, QString::fromLatin1(c.format), c.system12), c.expected) << c.expected;
    EXPECT_EQ(formatDate(at(2023, 12, 16, 23, 59, 59, 700)), "12/17/2023") << "rounds into the next day";
    // The dialog's name for the same formatter.
    EXPECT_EQ(FormatTrendTime(at(2024, 5, 1, 15, 15, 7), QStringLiteral("24-hour"), true), "15:15:07");
    EXPECT_EQ(FormatTrendTime(at(2024, 5, 1, 15, 15, 7), QStringLiteral("12-hour (AM/PM)"), false), "3:15:07 PM");
}

QStringList times(const std::vector<TimeLabel> &labels)
{
    QStringList out;
    for (const auto &l : labels)
        out << l.time;
    return out;
}
QStringList dates(const std::vector<TimeLabel> &labels)
{
    QStringList out;
    for (const auto &l : labels)
        out << l.date;
    return out;
}

TEST(SetTimeLabelsExamples, AcrossMidnightWithAndWithoutMilliseconds)
{
    TrendViewSettings s;
    s.timeSpan = QStringLiteral("4");
    s.timeSpanUnit = QStringLiteral("Second(s)");
    s.timeFormat = QStringLiteral("12-hour (AM/PM)");
    const QDateTime start = at(2023, 12, 16, 23, 59, 58);
    auto labels = SetTimeLabels(start, 5, s, false);
    ASSERT_TRUE(labels);
    // Four seconds over 5 divisions are steps of 0.8 s, so the seconds are 58.0, 58.8, 59.6, 0.4,
    // 1.2 and 2.0. Rounded, 59.6 and 0.4 both read 12:00:00 AM, and the same text twice in a row
    // is expected.
    EXPECT_EQ(times(*labels), QStringList({"11:59:58 PM", "11:59:59 PM", "12:00:00 AM", "12:00:00 AM", "12:00:01 AM",
                                           "12:00:02 AM"}));
    EXPECT_EQ(dates(*labels), QStringList({"12/16/2023", "12/16/2023", "12/17/2023", "12/17/2023", "12/17/2023",
                                           "12/17/2023"}));
    // With milliseconds shown, the third label stays at 11:59:59.600 PM and keeps the date
    // 12/16/2023. Above, the same moment was dated 12/17/2023 to agree with its rounded time.
    s.dispMilliseconds = true;
    labels = SetTimeLabels(start, 5, s, false);
    ASSERT_TRUE(labels);
    EXPECT_EQ(times(*labels), QStringList({"11:59:58.000 PM", "11:59:58.800 PM", "11:59:59.600 PM", "12:00:00.400 AM",
                                           "12:00:01.200 AM", "12:00:02.000 AM"}));
    EXPECT_EQ(dates(*labels), QStringList({"12/16/2023", "12/16/2023", "12/16/2023", "12/17/2023", "12/17/2023",
                                           "12/17/2023"}));
}

TEST(SetTimeLabelsExamples, MinutesSpanAndTwentyFourHourMilliseconds)
{
    TrendViewSettings s;
    s.timeSpan = QStringLiteral("3");
    s.timeSpanUnit = QStringLiteral("Minute(s)");
    s.timeFormat = QStringLiteral("12-hour (AM/PM)");
    const QDateTime start = at(2024, 5, 1, 10, 0, 0);
    auto labels = SetTimeLabels(start, 5, s, false);
    ASSERT_TRUE(labels);
    EXPECT_EQ(times(*labels), QStringList({"10:00:00 AM", "10:00:36 AM", "10:01:12 AM", "10:01:48 AM", "10:02:24 AM",
                                           "10:03:00 AM"}));
    s.dispMilliseconds = true;
    EXPECT_EQ((*SetTimeLabels(start, 5, s, false))[1].time, "10:00:36.000 AM");
    s.timeFormat = QStringLiteral("24-hour");
    s.timeSpan = QStringLiteral("1");
    s.timeSpanUnit = QStringLiteral("Second(s)");
    EXPECT_EQ((*SetTimeLabels(at(2024, 5, 1, 16, 24, 51), 4, s, false))[1].time, "16:24:51.250");
}

TEST(SetTimeLabelsExamples, OneDivisionSpanZeroAndBadUnits)
{
    TrendViewSettings s;
    s.timeFormat = QStringLiteral("24-hour");
    s.timeSpan = QStringLiteral("2");
    s.timeSpanUnit = QStringLiteral("Hour(s)");
    const QDateTime start = at(2024, 5, 1, 10, 0, 0);
    EXPECT_EQ(times(*SetTimeLabels(start, 1, s, false)), QStringList({"10:00:00", "12:00:00"}));
    // A span of 0 is valid and repeats the start in all labels, unlike the unit Week(s) below,
    // which gives no labels at all.
    s.timeSpan = QStringLiteral("0");
    EXPECT_EQ(times(*SetTimeLabels(start, 2, s, false)), QStringList({"10:00:00", "10:00:00", "10:00:00"}));
    // 31 divisions give 32 labels, the last at start + span.
    s.timeSpan = QStringLiteral("31");
    s.timeSpanUnit = QStringLiteral("Second(s)");
    const auto wide = SetTimeLabels(start, 31, s, false);
    ASSERT_EQ(wide->size(), 32u);
    EXPECT_EQ(wide->back().time, "10:00:31");
    s.timeSpanUnit = QStringLiteral("Week(s)");
    EXPECT_EQ(SetTimeLabels(start, 2, s, false), std::nullopt);
    s.timeSpanUnit = QStringLiteral("Second(s)");
    s.timeSpan = QString();
    EXPECT_EQ(SetTimeLabels(start, 2, s, false), std::nullopt);
}

TEST(MinorGridLines, ColumnsAndDashesOnAnImage)
{
    // With 1 or 0 as the last argument there is no column. With 2, a division of 515 / 5 = 103
    // pixels has its middle at 51.5, cut to 51, and the others follow 103 apart; the sixth, 566,
    // lies right of the 515 pixels.
    EXPECT_TRUE(minorGridColumns(515, 5, 1).empty());
    EXPECT_TRUE(minorGridColumns(515, 5, 0).empty());
    // One minor line: the middle of every division (width 7725 twips).
    EXPECT_EQ(minorGridColumns(515, 5, 2), (std::vector<int>{51, 154, 257, 360, 463, 566}));

    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        DrawMinorGridLines(p, {3, 20}, 12, Qt::white);
    }
    auto column = [&](int x) {
        QString s;
        for (int y = 0; y < 16; ++y)
            s += image.pixelColor(x, y) == QColor(Qt::white) ? u'#' : u'.';
        return s;
    };
    // 4 set, then 5 clear and 5 set; 13 pixels (0 to 12), the count carries on.
    EXPECT_EQ(column(3), QStringLiteral("####.....####..."));
    // Column 3 took 4 + 5 + 4 pixels, so its second dash still lacks one: that pixel opens this
    // column, then 5 clear and 5 set follow. The line ends at row 12, and the dots in rows 13 to
    // 15 are untouched background.
    EXPECT_EQ(column(20), QStringLiteral("#.....#####....."));
    EXPECT_EQ(column(4), QString(16, u'.'));
}

} // namespace
