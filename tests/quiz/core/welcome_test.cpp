/*
 * Feeds typed texts to the two readers of the welcome form and compares the number kept and the
 * refusal told, then checks the window title, the greeting and the program names. Both readers
 * have the same signature and go through expectEntries, so a further case is one more row in a
 * table.
 */
#include "quiz/core/welcome.h"

#include <QStringList>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A row has either a number and an empty refusal, or no number and the full text of the refusal.
struct EntryCase {
    const char *text;
    std::optional<int> value; // the number kept, or none: refused with refusal
    const char *refusal;
};

void expectEntries(quiz::WelcomeEntry (*read)(const QString &), const std::vector<EntryCase> &cases)
{
    // EXPECT lets the remaining rows run after one has failed, and the typed text in the message
    // tells which row it was.
    for (const EntryCase &c : cases) {
        const quiz::WelcomeEntry entry = read(QString::fromUtf8(c.text));
        EXPECT_EQ(entry.value, c.value) << c.text;
        EXPECT_EQ(entry.refusal, QString::fromUtf8(c.refusal)) << c.text;
    }
}

// A number the exam can hold is kept as typed; any other text is refused
// with its reason, never changed to the nearest number that fits.
TEST(QuizWelcome, NumberOfQuestionsKeptAsTypedOrRefused)
{
    // The value counts and not the spelling, so 2E1 is kept as 20 and 12.0 as 12. 0.4 is both
    // below 1 and not whole, and is told the second. 1e999 is too large for a double but is still
    // told as out of range, quoted as typed.
    expectEntries(&quiz::readQuestions, {
        {"10", 10, ""}, {"1", 1, ""}, {"30", 30, ""}, {" 20 ", 20, ""}, {"2E1", 20, ""}, {"12.0", 12, ""},
        {"0", std::nullopt, "A practice exam has 1 to 30 questions, not 0.\r\nType a whole number from 1 to 30."},
        {"-4", std::nullopt, "A practice exam has 1 to 30 questions, not -4.\r\nType a whole number from 1 to 30."},
        {"31", std::nullopt, "A practice exam has 1 to 30 questions, not 31.\r\nType a whole number from 1 to 30."},
        {"1e999", std::nullopt, "A practice exam has 1 to 30 questions, not 1e999.\r\nType a whole number from 1 to 30."},
        {"12.5", std::nullopt, "12.5 is not a whole number of questions.\r\nType a whole number from 1 to 30."},
        {"0.4", std::nullopt, "0.4 is not a whole number of questions.\r\nType a whole number from 1 to 30."},
        {"abc", std::nullopt, "\"abc\" is not a number.\r\nType a whole number from 1 to 30."},
        {"1,5", std::nullopt, "\"1,5\" is not a number.\r\nType a whole number from 1 to 30."},
        {"&H10", std::nullopt, "\"&H10\" is not a number.\r\nType a whole number from 1 to 30."},
        {"", std::nullopt, "Type the number of questions you would like to try, from 1 to 30."},
        {"  ", std::nullopt, "Type the number of questions you would like to try, from 1 to 30."},
    });
}

TEST(QuizWelcome, MinutesKeptAsTypedOrRefused)
{
    // Both limits are tried from either side: 3 and 90 are kept, 2 and 91 refused. 2.6 would round
    // to 3, which is in range, yet it is refused.
    expectEntries(&quiz::readMinutes, {
        {"45", 45, ""}, {"3", 3, ""}, {"90", 90, ""},
        {"2", std::nullopt, "A practice exam lasts 3 to 90 minutes, not 2.\r\nType a whole number from 3 to 90."},
        {"91", std::nullopt, "A practice exam lasts 3 to 90 minutes, not 91.\r\nType a whole number from 3 to 90."},
        {"500", std::nullopt, "A practice exam lasts 3 to 90 minutes, not 500.\r\nType a whole number from 3 to 90."},
        {"2.6", std::nullopt, "2.6 is not a whole number of minutes.\r\nType a whole number from 3 to 90."},
        {"x", std::nullopt, "\"x\" is not a number.\r\nType a whole number from 3 to 90."},
        {"", std::nullopt, "Type the most minutes you would like to spend, from 3 to 90."},
    });
}

TEST(QuizWelcome, TitleTextAndProgramNames)
{
    quiz::ExamSettings settings;
    settings.chapter = QStringLiteral("07");
    EXPECT_EQ(settings.winTitle(), QStringLiteral("Morvend Practice Exam - Module 07"));
    const QStringList lines = quiz::welcomeText(QStringLiteral("07")).split(QStringLiteral("\r\n"));
    // An ASSERT, because the lines are indexed up to 4 below and a shorter list would be read past
    // its end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("       Welcome to the Module 07 Exam Practice Program!"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[4], QStringLiteral("          or press OK to accept the current values."));
    // The chapter number is padded to two digits here, while the settings above take the chapter
    // as text with its zero already in place.
    EXPECT_EQ(quiz::quizProgramName(3), QStringLiteral("quiz03"));
    EXPECT_EQ(quiz::quizProgramName(19), QStringLiteral("quiz19"));
}

} // namespace
