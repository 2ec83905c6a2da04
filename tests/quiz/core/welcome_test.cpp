#include "quiz/core/welcome.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct SettingCase {
    const char *text;
    int current;
    int expected;
};

TEST(QuizWelcome, NumberOfQuestionsFromTheStudentsText)
{
    const SettingCase cases[] = {
        {"10", 30, 10}, {"1", 30, 1}, {"30", 12, 30},
        {"0", 12, 30}, {"-4", 12, 30}, {"31", 12, 30},
        {"12.5", 30, 12}, {"13.5", 30, 14}, {"11.5", 30, 12}, {"0.4", 12, 30},
        {" 20 ", 30, 20}, {"2E1", 12, 20},
        {"abc", 12, 12}, {"", 12, 12}, {"1,5", 12, 12}, {"&H10", 12, 12}, {"1.2.3", 12, 12},
    };
    for (const SettingCase &c : cases)
        EXPECT_EQ(quiz::questionsFromText(QString::fromUtf8(c.text), c.current), c.expected) << c.text;
}

TEST(QuizWelcome, MinutesFromTheStudentsText)
{
    const SettingCase cases[] = {
        {"45", 90, 45}, {"3", 90, 3}, {"90", 10, 90},
        {"1", 90, 3}, {"2", 90, 3}, {"2.6", 90, 3}, {"2.5", 90, 3}, {"-7", 90, 3},
        {"91", 10, 90}, {"500", 10, 90}, {"1e9", 10, 90},
        {"abc", 10, 10}, {"", 10, 10}, {"1,5", 10, 10},
    };
    for (const SettingCase &c : cases)
        EXPECT_EQ(quiz::minutesFromText(QString::fromUtf8(c.text), c.current), c.expected) << c.text;
}

TEST(QuizWelcome, TitleTextAndProgramNames)
{
    quiz::ExamSettings settings;
    settings.chapter = QStringLiteral("07");
    EXPECT_EQ(settings.winTitle(), QStringLiteral("Morvend Practice Exam - Module 07"));
    const QStringList lines = quiz::welcomeText(QStringLiteral("07")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("       Welcome to the Module 07 Exam Practice Program!"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[4], QStringLiteral("          or press OK to accept the current values."));
    EXPECT_EQ(quiz::quizProgramName(3), QStringLiteral("quiz03"));
    EXPECT_EQ(quiz::quizProgramName(19), QStringLiteral("quiz19"));
}

} // namespace
