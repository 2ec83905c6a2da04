/*
 * Drives the start date and start time boxes through key, digit, pointer and focus calls and
 * compares the text, the selection and the value after single steps. An editor carries three
 * things from call to call that these tests tell apart: the text, which may hold a half-typed
 * part, the selected segment, and a pending digit that the next one may join. The order of the
 * calls within a test therefore matters. In the date box the last valid value outlives a text that
 * is no date.
 */
#include "simulator/process/trends/startdatetime.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

// The day is cut to the length of the new month: 31 January stepped up one month gives 29 February
// in 2024 and 28 February in 2025. The calendar runs from 1/1/1992 to 12/31/2037, and a year step
// beyond either end lands on the end date itself, so 6/1/1992 stepped down loses its June as well.
TEST(StartDate, LayoutStepsWithoutCarryAndTheLeapRule)
{
    StartDateEditor e(QDate(2009, 5, 7));
    EXPECT_EQ(e.text(), " 5/ 7/2009");
    struct Case {
        QDate from;
        TextSelection sel;
        bool up;
        const char *text;
    } cases[] = {
        {QDate(2024, 1, 31), {0, 2}, true, " 2/29/2024"},  // leap year
        {QDate(2025, 1, 31), {0, 2}, true, " 2/28/2025"},
        {QDate(2024, 2, 29), {6, 4}, true, " 2/28/2025"},  // 29 February, year Up
        {QDate(2024, 12, 31), {3, 2}, true, "12/ 1/2024"}, // no carry into the month
        {QDate(2024, 3, 1), {3, 2}, false, " 3/31/2024"},
        {QDate(2024, 12, 5), {0, 2}, true, " 1/ 5/2024"},  // no carry into the year
        {QDate(1992, 6, 1), {6, 4}, false, " 1/ 1/1992"},  // held within the calendar
        {QDate(2037, 6, 1), {6, 4}, true, "12/31/2037"},
        {QDate(2024, 4, 9), {0, 0}, true, " 5/ 9/2024"},   // nothing selected: the month
    };
    for (const Case &c : cases) {
        StartDateEditor d(c.from);
        d.select(c.sel.start, c.sel.length);
        c.up ? d.keyUp() : d.keyDown();
        EXPECT_EQ(d.text(), QString::fromLatin1(c.text)) << c.from.toString(Qt::ISODate).toStdString();
    }
}

TEST(StartDate, DigitEntryAndTheLastValidValue)
{
    StartDateEditor e(QDate(2009, 5, 7));
    e.select(0, 2);
    // A 1 may still become 10, 11 or 12, so the month shows 1 at once and the digit stays pending,
    // with the one-digit number selected. The 2 then joins it as 1 * 10 + 2 = 12, and the
    // selection grows back to both places.
    e.digit(1);
    EXPECT_EQ(e.text(), " 1/ 7/2009");
    EXPECT_EQ(e.selection(), (TextSelection{1, 1}));
    e.digit(2);
    EXPECT_EQ(e.text(), "12/ 7/2009");
    EXPECT_EQ(e.selection(), (TextSelection{0, 2}));
    e.keyRight();
    e.digit(3);
    e.digit(1);
    EXPECT_EQ(e.text(), "12/31/2009");
    e.keyRight();
    EXPECT_EQ(e.selection(), (TextSelection{6, 4}));
    // A typed year fills from the right; 1985 is held at the calendar's start.
    for (const int d : {1, 9, 8})
        e.digit(d);
    EXPECT_EQ(e.text(), "12/31/ 198");
    EXPECT_EQ(e.selection(), (TextSelection{7, 3}));
    EXPECT_EQ(e.value(), QDate(2009, 12, 31)) << "a short year: the last valid date stays";
    // The fourth digit completes 12/31/1985, which lies before the calendar's start, so the whole
    // date becomes 1/1/1992 and not 12/31/1992.
    e.digit(5);
    EXPECT_EQ(e.text(), " 1/ 1/1992");
    EXPECT_EQ(e.selection(), (TextSelection{6, 4}));
    EXPECT_EQ(e.value(), QDate(1992, 1, 1));
    // A month typed as 0 reads December at the next key.
    e.select(0, 2);
    e.digit(0);
    EXPECT_EQ(e.text(), " 0/ 1/1992");
    e.keyLeft();
    EXPECT_EQ(e.text(), "12/ 1/1992");
    // A day the month lacks is never the value.
    e.select(3, 2);
    // December is the month at this point, so 31 is accepted and the value becomes 12/31/1992. The
    // 2 typed into the month leaves the day at 31 in the text, and the value stays on that last
    // valid date instead of moving to a clipped 2/29.
    e.digit(3);
    e.digit(1);
    e.select(0, 2);
    e.digit(2);
    EXPECT_EQ(e.text(), " 2/31/1992");
    EXPECT_EQ(e.value(), QDate(1992, 12, 31));
    e.pick(QDate(2020, 3, 4));
    EXPECT_EQ(e.text(), " 3/ 4/2020");
    EXPECT_EQ(e.selection(), (TextSelection{}));
}

TEST(StartTime, KeysStepAndDigits)
{
    StartTimeEditor t(QTime(9, 5, 7));
    ASSERT_EQ(t.text(), " 9:05:07 AM");
    EXPECT_EQ(t.value(), QTime(9, 5, 7));
    t.keyUp();
    EXPECT_EQ(t.text(), "10:05:07 AM") << "nothing selected: the hour";
    t.select(0, 2);
    t.keyUp();
    t.keyUp();
    t.keyUp();
    EXPECT_EQ(t.text(), " 1:05:07 AM") << "12 goes to 1 and AM stays";
    EXPECT_EQ(t.selection(), (TextSelection{1, 1})) << "a one-digit hour is selected alone";
    t.keyRight();
    t.keyDown();
    t.keyDown();
    t.keyDown();
    t.keyDown();
    t.keyDown();
    t.keyDown();
    EXPECT_EQ(t.text(), " 1:59:07 AM") << "no carry into the hour";
    t.keyRight();
    t.digit(7);
    EXPECT_EQ(t.text(), " 1:59: 7 AM");
    EXPECT_EQ(t.selection(), (TextSelection{7, 1}));
    t.keyRight();
    EXPECT_EQ(t.text(), " 1:59:07 AM") << "a one-digit second is completed by the next key";
    // The Right key above also moved the selection on to AM/PM, so this step flips the half of the
    // day and leaves the hour at 1.
    t.keyUp();
    EXPECT_EQ(t.text(), " 1:59:07 PM");
    t.select(0, 2);
    t.digit(0);
    EXPECT_EQ(t.text(), " 0:59:07 PM");
    t.keyLeft();
    EXPECT_EQ(t.text(), "12:59:07 PM");
    EXPECT_EQ(t.value(), QTime(12, 59, 7));
}

// Eleven characters on the 12-hour clock for every time of day.
TEST(StartTime, TheTwelveHourLayoutForEveryHour)
{
    const struct {
        QTime time;
        const char *text;
    } cases[] = {
        {QTime(0, 5, 0), "12:05:00 AM"},   {QTime(9, 5, 7), " 9:05:07 AM"},  {QTime(11, 59, 59), "11:59:59 AM"},
        {QTime(12, 0, 0), "12:00:00 PM"},  {QTime(15, 15, 7), " 3:15:07 PM"}, {QTime(23, 59, 59), "11:59:59 PM"},
    };
    for (const auto &c : cases) {
        const StartTimeEditor t(c.time);
        EXPECT_EQ(t.text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(t.text().size(), 11) << c.text;
        EXPECT_EQ(t.value(), c.time) << c.text;
    }
    // 23:00:09 shows as 11 PM. A step on the hour changes the number on the 12-hour face and keeps
    // the half of the day, so the value goes back from 23 to 12. Flipping AM/PM later turns 12 PM
    // into 12 AM, which is hour 0.
    StartTimeEditor t(QTime(23, 0, 9));
    t.select(0, 2);
    t.keyUp();
    EXPECT_EQ(t.text(), "12:00:09 PM") << "11 goes to 12, PM stays";
    EXPECT_EQ(t.value(), QTime(12, 0, 9));
    t.keyLeft();
    EXPECT_EQ(t.selection(), (TextSelection{9, 2})) << "left of the hour is AM/PM";
    t.keyUp();
    EXPECT_EQ(t.text(), "12:00:09 AM");
    EXPECT_EQ(t.value(), QTime(0, 0, 9));
    t.digit(5);
    EXPECT_EQ(t.text(), "12:00:09 AM") << "digits do nothing on AM/PM";
}

// The box takes the clock of the time the dialog writes into it: the
// 12-hour text with its AM/PM segment, or the 24-hour one without it, the
// hour right-aligned in two places either way.
TEST(StartTime, TheClockOfTheTextWrittenIntoTheBox)
{
    const struct {
        const char *written, *shown;
        QTime value;
        bool twelve;
    } cases[] = {
        {"5:21:56 PM", " 5:21:56 PM", QTime(17, 21, 56), true},
        {"12:00:00 AM", "12:00:00 AM", QTime(0, 0, 0), true},
        {"17:21:56", "17:21:56", QTime(17, 21, 56), false},
        {"0:00:00", " 0:00:00", QTime(0, 0, 0), false},
        {"9:05:03", " 9:05:03", QTime(9, 5, 3), false},
    };
    for (const auto &c : cases) {
        const StartTimeEditor t = StartTimeEditor::fromClockText(QString::fromLatin1(c.written));
        EXPECT_EQ(t.text(), QString::fromLatin1(c.shown)) << c.written;
        EXPECT_EQ(t.value(), c.value) << c.written;
        EXPECT_EQ(t.twelveHour(), c.twelve) << c.written;
    }
}

// On the 24-hour clock the hour runs 0 to 23, there is no AM/PM segment,
// and an hour of 0 is a time, not a half-typed one.
TEST(StartTime, TheTwentyFourHourClock)
{
    StartTimeEditor t = StartTimeEditor::fromClockText(QStringLiteral("23:59:07"));
    t.select(0, 2);
    t.keyUp();
    EXPECT_EQ(t.text(), " 0:59:07") << "23 goes to 0";
    EXPECT_EQ(t.value(), QTime(0, 59, 7));
    t.keyDown();
    EXPECT_EQ(t.text(), "23:59:07");
    t.keyLeft();
    EXPECT_EQ(t.selection(), (TextSelection{6, 2})) << "left of the hour is the seconds";
    t.keyRight();
    EXPECT_EQ(t.selection(), (TextSelection{0, 2})) << "back on the hour";
    t.select(0, 2);
    t.digit(1);
    t.digit(9);
    EXPECT_EQ(t.text(), "19:59:07");
    EXPECT_EQ(t.value(), QTime(19, 59, 7));
    t.select(0, 2);
    t.digit(2);
    t.digit(3);
    EXPECT_EQ(t.text(), "23:59:07");
    t.select(0, 2);
    t.digit(2);
    t.digit(7);
    EXPECT_EQ(t.text(), " 7:59:07") << "no hour 27: the 7 starts again";
    t.select(0, 2);
    t.digit(0);
    t.focusOut();
    EXPECT_EQ(t.text(), " 0:59:07") << "midnight's hour stays 0";
    EXPECT_EQ(t.value(), QTime(0, 59, 7));
    t.pointAt(500, [](const QString &text) { return int(text.size()) * 10; });
    EXPECT_EQ(t.selection(), (TextSelection{6, 2})) << "right of everything is the seconds";
    t.keyRight();
    EXPECT_EQ(t.selection(), (TextSelection{1, 1})) << "right of the seconds is the hour";
}

// Ten pixels a character: the pointer picks the segment whose piece of text
// (with the separator after it) it falls in, and forgets a pending digit.
TEST(StartEditors, ThePointerSelectsTheSegmentUnderIt)
{
    const TextWidth width = [](const QString &s) { return int(s.size()) * 10; };
    StartTimeEditor t(QTime(21, 59, 59));
    ASSERT_EQ(t.text(), " 9:59:59 PM");
    // The right edge of a piece still belongs to its segment: " 9:" is three characters or 30
    // pixels wide, so x 30 picks the hour and 31 the minute. A point past the end of the text
    // picks the last segment.
    const struct {
        int x;
        TextSelection sel;
    } times[] = {{0, {1, 1}}, {30, {1, 1}}, {31, {3, 2}}, {60, {3, 2}}, {61, {6, 2}}, {90, {6, 2}}, {91, {9, 2}}, {500, {9, 2}}};
    for (const auto &c : times) {
        t.pointAt(c.x, width);
        EXPECT_EQ(t.selection(), c.sel) << "time x " << c.x;
    }
    t.pointAt(0, width);
    t.digit(1);
    t.pointAt(0, width);
    t.digit(2);
    EXPECT_EQ(t.text(), " 2:59:59 PM") << "the press cleared the pending 1";

    StartDateEditor d(QDate(2009, 5, 7));
    const struct {
        int x;
        TextSelection sel;
    } dates[] = {{5, {1, 1}}, {30, {1, 1}}, {31, {4, 1}}, {60, {4, 1}}, {61, {6, 4}}};
    for (const auto &c : dates) {
        d.pointAt(c.x, width);
        EXPECT_EQ(d.selection(), c.sel) << "date x " << c.x;
    }
    // A year being typed is selected by the digits it has.
    d.digit(1);
    d.digit(9);
    // The loop above ended on the year, so 1 and 9 went there and stand right-aligned as 19.
    // Pressing the same segment again keeps those digits on show but no longer pending, so the
    // next 1 stands alone instead of making 191.
    d.pointAt(61, width);
    EXPECT_EQ(d.selection(), (TextSelection{8, 2}));
    d.digit(1);
    EXPECT_EQ(d.text(), " 5/ 7/   1") << "the press started a new year";
    d.pointAt(61, width);
    EXPECT_EQ(d.selection(), (TextSelection{9, 1}));
    StartDateEditor none(QDate(2009, 5, 7));
    none.pick(QDate(2009, 5, 7));
    StartTimeEditor empty(QTime(1, 2, 3));
    // A selection of length 0 counts as none even though its start lies in the minutes, so the
    // focus goes to the hour and not to the segment at position 4.
    empty.select(4, 0);
    empty.focusIn();
    EXPECT_EQ(empty.selection(), (TextSelection{1, 1})) << "the focus with nothing selected: the hour";
    empty.select(6, 2);
    empty.focusIn();
    EXPECT_EQ(empty.selection(), (TextSelection{6, 2})) << "a selection is kept";
    none.focusIn();
    EXPECT_EQ(none.selection(), (TextSelection{1, 1})) << "the date box always selects the month";
}

// Leaving a box completes what typing left half done.
TEST(StartEditors, LeavingABoxCorrectsIt)
{
    StartTimeEditor t(QTime(10, 30, 40));
    t.select(3, 2);
    t.digit(7);
    ASSERT_EQ(t.text(), "10: 7:40 AM");
    t.focusOut();
    EXPECT_EQ(t.text(), "10:07:40 AM");
    EXPECT_EQ(t.value(), QTime(10, 7, 40));
    t.select(0, 2);
    t.digit(0);
    ASSERT_EQ(t.text(), " 0:07:40 AM");
    t.focusOut();
    EXPECT_EQ(t.text(), "12:07:40 AM");
    // 42 would be a valid minute, so the " 2" further down proves that leaving the box dropped the
    // pending 4 and that the number was not merely rejected as out of range.
    t.select(3, 2);
    t.digit(4);
    t.focusOut();
    t.select(4, 1);
    t.digit(2);
    EXPECT_EQ(t.text(), "12: 2:40 AM") << "leaving forgot the pending 4";

    StartDateEditor d(QDate(2009, 5, 7));
    d.select(0, 2);
    d.digit(0);
    ASSERT_EQ(d.text(), " 0/ 7/2009");
    d.focusOut();
    EXPECT_EQ(d.text(), "12/ 7/2009");
    // The year is left with one digit typed. If that digit were still pending on return, the 3
    // would join it and show 23.
    d.select(6, 4);
    d.digit(2);
    d.focusOut();
    d.select(6, 4);
    d.digit(3);
    EXPECT_EQ(d.text(), "12/ 7/   3") << "the year starts afresh";
}

} // namespace
