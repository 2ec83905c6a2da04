#include "simulator/process/trends/startdatetime.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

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
    StartTimeEditor t(QStringLiteral(" 9:05:07 AM"));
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
    t.keyUp();
    EXPECT_EQ(t.text(), " 1:59:07 PM");
    t.select(0, 2);
    t.digit(0);
    EXPECT_EQ(t.text(), " 0:59:07 PM");
    t.keyLeft();
    EXPECT_EQ(t.text(), "12:59:07 PM");
    EXPECT_EQ(t.value(), QTime(12, 59, 7));
}

TEST(StartTime, TwentyFourHourLayout)
{
    EXPECT_EQ(StartTimeEditor::layout(QTime(15, 15, 7), false), "15:15:07");
    EXPECT_EQ(StartTimeEditor::layout(QTime(0, 5, 0), false), " 0:05:00");
    EXPECT_EQ(StartTimeEditor::layout(QTime(15, 15, 7), true), " 3:15:07 PM");

    StartTimeEditor t(StartTimeEditor::layout(QTime(23, 0, 9), false));
    ASSERT_TRUE(t.twentyFour());
    t.select(0, 2);
    t.keyUp();
    EXPECT_EQ(t.text(), " 0:00:09") << "23 goes to 0, and 0 is kept as it is";
    EXPECT_EQ(t.value(), QTime(0, 0, 9));
    t.keyDown();
    EXPECT_EQ(t.text(), "23:00:09");
    t.keyLeft();
    EXPECT_EQ(t.selection(), (TextSelection{6, 2})) << "left of the hour is the seconds: no AM/PM";
    t.keyRight();
    EXPECT_EQ(t.selection(), (TextSelection{0, 2}));
    const struct {
        int first, second;
        const char *text;
    } digits[] = {{1, 7, "17:00:09"}, {2, 3, "23:00:09"}, {2, 5, " 5:00:09"}, {0, 8, " 8:00:09"}, {9, 4, " 4:00:09"}};
    for (const auto &d : digits) {
        t.select(0, 2);
        t.keyRight();
        t.keyLeft();
        t.digit(d.first);
        t.digit(d.second);
        EXPECT_EQ(t.text(), d.text) << d.first << d.second;
    }
    t.select(9, 2);
    t.keyUp();
    EXPECT_EQ(t.text(), " 4:00:09") << "no AM/PM segment to step";
}

} // namespace
