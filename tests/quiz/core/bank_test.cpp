/*
 * Feeds bank texts to the loader and checks the result from both ends: the strings a good text
 * yields, and the line and message reported for a text that cannot be placed. Strings are read
 * back either by question and field or by one running number, and both routes must reach the same
 * text. The question type is not a field of its own but is worked out from the first text line.
 * The tests share no state, so they can run in any order.
 */
#include "fixturebank.h"

#include "quiz/core/bank.h"

#include <gtest/gtest.h>

namespace {

using quiz::stringId;

TEST(QuizBank, StringTableByNumber)
{
    const quiz::Bank bank = quiztest::fixtureBank();
    EXPECT_EQ(bank.size(), 12);
    EXPECT_EQ(bank.chapter(), QStringLiteral("07"));
    EXPECT_EQ(bank.string(quiz::kChapterId), QStringLiteral("07"));
    EXPECT_EQ(bank.string(quiz::kSizeId), QStringLiteral("12"));
    // Field numbers run alike in every question: 0 to 5 are the text lines, 6 to 15 the five
    // options at two lines each, 16 the units, 17 the variable parameters, 18 the section and 19
    // the figure.
    struct Case {
        int question;
        int field;
        const char *text;
    } cases[] = {
        {1, 0, "Which device holds the program that a controller scans?"},
        {1, 1, " "},        // a line not written is one blank
        {1, 6, "the processor's memory"},
        {1, 7, " "},        // second line of option (a)
        {1, 14, "the rack"},
        {1, 16, " "},       // no units
        {1, 18, "7-1"},
        {1, 19, " "},       // no figure
        {3, 0, "|How long does a timer with a preset of 30 and a"},
        {3, 1, "time base of 1 second run before it is done?"},
        {3, 16, "seconds"},
        {5, 17, ",100,490,10,0"},
        {5, 19, "1000"},
        {12, 18, "7-6"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bank.field(c.question, c.field), QString::fromUtf8(c.text)) << c.question << "/" << c.field;
    // The numbering every reader of the table relies on.
    EXPECT_EQ(stringId(1, 0), 1100);
    // Twenty fields per question make the step 20, so field 18 of question 12 has the number 1080
    // + 240 + 18 = 1338.
    EXPECT_EQ(stringId(2, 0), 1120);
    EXPECT_EQ(stringId(3, 6), 1080 + 20 * 3 + 6);
    // Options count from 1 and take two fields each from field 6 on, so option 5 starts at 6 + 2 *
    // 4 = 14.
    EXPECT_EQ(quiz::optionId(3, 1), stringId(3, 6));
    EXPECT_EQ(quiz::optionId(3, 5), stringId(3, 14));
    // Question 13 is one past the end and 900 lies below the first question's 1100. Both read as
    // one blank, the same as a line not written, so a reader needs no range check of its own.
    EXPECT_EQ(bank.string(stringId(13, 0)), QStringLiteral(" "));
    EXPECT_EQ(bank.string(900), QStringLiteral(" "));
}

TEST(QuizBank, TypeFromTheFirstLine)
{
    // Leading blanks are skipped and only the first character after them decides, so "a | later"
    // stays single choice. A blank line is single choice too, and its head "@" appears nowhere in
    // the line itself.
    struct Case {
        const char *line;
        quiz::QuestionType type;
        const char *tag;
        const char *head;
    } cases[] = {
        {"|typed", quiz::QuestionType::Typed, "FlagText", "|"},
        {"   $two", quiz::QuestionType::TwoTyped, "FlagText2", "$"},
        {"}many", quiz::QuestionType::Multiple, "FlagMMCQ", "}"},
        {" #1 volts", quiz::QuestionType::Vars, "FlagVars", "#"},
        {"Which one?", quiz::QuestionType::Single, "FlagMCQ", "@"},
        {"a | later", quiz::QuestionType::Single, "FlagMCQ", "@"},
        {" ", quiz::QuestionType::Single, "FlagMCQ", "@"},
    };
    for (const Case &c : cases) {
        const quiz::QuestionType type = quiz::typeOfFirstLine(QString::fromUtf8(c.line));
        EXPECT_EQ(type, c.type) << c.line;
        EXPECT_EQ(quiz::typeTag(type), QString::fromUtf8(c.tag)) << c.line;
        EXPECT_EQ(quiz::recordHead(type), QString::fromUtf8(c.head)) << c.line;
    }
    const quiz::Bank bank = quiztest::fixtureBank();
    EXPECT_EQ(bank.type(2), quiz::QuestionType::Multiple);
    EXPECT_EQ(bank.type(5), quiz::QuestionType::Vars);
}

TEST(QuizBank, TextIsKeptExactlyAsWritten)
{
    // Exactly one blank separates the keyword from its text: three blanks after "text" leave two
    // in the field. The "\r" belongs to the line end and must go, while the trailing blanks before
    // it stay.
    const quiz::BankLoad load = quiz::loadBank(
        "chapter 03\r\nquestion 1\r\ntext   two leading blanks ~W and trailing  \r\ntext\r\na \xce\xa9 ohms\r\nsection 3-10\r\n");
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.bank.field(1, 0), QStringLiteral("  two leading blanks ~W and trailing  "));
    EXPECT_EQ(load.bank.field(1, 1), QStringLiteral(" ")); // "text" alone is a blank line
    EXPECT_EQ(load.bank.field(1, 6), QStringLiteral("\u03a9 ohms"));
    EXPECT_EQ(load.bank.field(1, 18), QStringLiteral("3-10"));
}

TEST(QuizBank, LinesTheLoaderCannotPlace)
{
    struct Case {
        const char *name;
        const char *text;
        int line;
        const char *fragment;
    } cases[] = {
        {"unknown field", "chapter 07\nquestion 1\ntxet hello\n", 3, "unknown field \"txet\""},
        {"outside a question", "chapter 07\ntext hello\n", 2, "outside a question"},
        {"seven text lines", "chapter 07\nquestion 1\ntext 1\ntext 2\ntext 3\ntext 4\ntext 5\ntext 6\ntext 7\n", 9, "more than 6 lines of \"text\""},
        {"three option lines", "chapter 07\nquestion 1\nc x\nc y\nc z\n", 5, "more than 2 lines of \"c\""},
        {"units twice", "chapter 07\nquestion 1\nunits s\nunits ms\n", 4, "\"units\" is written twice"},
        {"question number", "chapter 07\nquestion one\n", 2, "\"one\" is not a question number"},
        {"no chapter", "question 1\ntext x\n", 0, "names no chapter"},
        {"chapter one digit", "chapter 7\nquestion 1\n", 1, "is not two digits"},
        {"chapter after a question", "chapter 07\nquestion 1\nchapter 08\n", 3, "named once"},
    };
    for (const Case &c : cases) {
        const quiz::BankLoad load = quiz::loadBank(c.text);
        // Exactly one problem also means no follow-up reports: a malformed chapter line must not
        // be reported again as a missing chapter. The assertion guards the index 0 used below.
        ASSERT_EQ(load.problems.size(), 1) << c.name;
        EXPECT_EQ(load.problems[0].line, c.line) << c.name;
        EXPECT_TRUE(load.problems[0].text().contains(QString::fromUtf8(c.fragment))) << c.name << ": " << load.problems[0].text().toStdString();
    }
}

} // namespace
