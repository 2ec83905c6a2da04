/*
 * Runs the bank linter on bank texts held in memory and checks the problems it returns. The
 * fixture bank must give an empty list; a table then damages one place of that text per row and
 * expects a single problem with the right question and message. A separate small bank shows which
 * uses of the type marks and of "#" are accepted. A callback tells the linter whether a picture
 * number exists.
 */
#include "fixturebank.h"

#include "quiz/core/linter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QList<quiz::BankProblem> lint(const QByteArray &text)
{
    // The linter asks for pictures by number, so 1001 becomes figures/1001.png under the fixture
    // folder. The "figure without PNG" row relies on that file being absent.
    return quiz::lintBank(quiz::loadBank(text), [](int number) {
        return QFile::exists(quiztest::fixtureFolder() + QStringLiteral("/figures/%1.png").arg(number));
    });
}

QString joined(const QList<quiz::BankProblem> &problems)
{
    QStringList texts;
    for (const quiz::BankProblem &p : problems)
        texts << p.text();
    return texts.join(u'\n');
}

TEST(QuizLinter, TheFixtureBankIsSound)
{
    const QList<quiz::BankProblem> problems = lint(quiztest::fixtureBankText());
    EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
}

// One broken copy of the fixture per rule: the text replaced, the question
// the problem must name and a fragment of its message.
TEST(QuizLinter, OneBrokenCopyPerRule)
{
    // The vars rows show the order within a group: minimum, maximum, step, decimals. In
    // ",8,32,8,0" both 8 and 32 are multiples of step 8. A maximum of 30 breaks only that rule; a
    // minimum of 40, still a multiple, breaks only the one on minimum and maximum.
    struct Case {
        const char *rule;
        const char *from;
        const char *to;
        // The numbering row expects 5, the number the damaged heading now carries, not the 4 that
        // was due.
        int question;
        const char *fragment;
    } cases[] = {
        {"numbering", "question 4\n", "question 5\n", 5, "stands where question 4 is due"},
        {"unknown field", "section 7-4\nfigure 1000", "section 7-4\npicture 1000", 7, "unknown field \"picture\""},
        {"five options", "e the rack\n", "", 1, "(e) is missing"},
        {"five options, multiple", "a a motor starter\n", "", 2, "(a) is missing"},
        {"blank option", "c volt\n", "c  \n", 7, "(c) is missing"},
        {"group without its comma", "vars ,8,32,8,0", "vars 3,9,1,0", 6, "does not begin with a comma"},
        {"group of three", "vars ,8,32,8,0", "vars ,8,32,8", 6, "groups of four numbers"},
        {"min above max", "vars ,8,32,8,0", "vars ,40,32,8,0", 6, "above the maximum"},
        {"step zero", "vars ,8,32,8,0", "vars ,8,32,0,0", 6, "step 0 is not above 0"},
        {"not multiples", "vars ,8,32,8,0", "vars ,8,30,8,0", 6, "not multiples of the step"},
        {"decimals 5", "vars ,8,32,8,0", "vars ,8,32,8,5", 6, "whole number from 0 to 4"},
        {"decimals not whole", "vars ,8,32,8,0", "vars ,8,32,8,1.5", 6, "whole number from 0 to 4"},
        {"not a number", "vars ,8,32,8,0", "vars ,8,3x,8,0", 6, "\"3x\" is not a number"},
        {"six variables", "vars ,8,32,8,0", "vars ,1,2,1,0,1,2,1,0,1,2,1,0,1,2,1,0,1,2,1,0,1,2,1,0", 6, "more than 5"},
        {"variable 6", "flows through #2 ohms", "flows through #6 ohms", 8, "#6 has no parameters"},
        {"variables out of order", "#A current of #1 A flows through #2 ohms", "#A current of #2 A flows through #1 ohms", 8, "#2 stands where #1 is due"},
        {"variable without a group", "of #1 points", "of #1 or #2 points", 6, "#2 has no parameters"},
        {"group never shown", "flows through #2 ohms", "flows through 2 ohms", 8, "gives 2 variables but the text shows 1"},
        {"variable twice", "flows through #2 ohms", "flows through #1 ohms", 8, "#1 stands where #2 is due"},
        {"stray hash", "What is the voltage in volts?", "What is the #voltage in volts?", 8, "column 13 of line 2"},
        {"hash in a choice question", "Which scan step", "Which #scan step", 9, "column 7 of line 1"},
        {"a comma after a rung", "What is the voltage in volts?", "After OTE(Lamp);, what is the voltage in volts?", 8,
         "column 16 of line 2 of the text is followed by \",\""},
        {"section of another chapter", "section 7-3\nfigure", "section 8-3\nfigure", 5, "is not \"7-S\""},
        {"section without number", "section 7-6\n\nquestion 12", "section 7\n\nquestion 12", 11, "section \"7\""},
        {"section missing", "section 7-1\n\nquestion 2", "\nquestion 2", 1, "section \"\""},
        {"figure below 1000", "section 7-3\nfigure 1000", "section 7-3\nfigure 999", 5, "of 1000 or above"},
        {"figure not a number", "section 7-3\nfigure 1000", "section 7-3\nfigure x1", 5, "\"x1\" is not a picture number"},
        {"figure a shared picture", "section 7-3\nfigure 1000", "section 7-3\nfigure 1096", 5, "check box or report mark"},
        {"figure without PNG", "section 7-3\nfigure 1000", "section 7-3\nfigure 1001", 5, "has no picture 1001.png"},
        {"option picture without PNG", "a DN\n", "a `546\n", 12, "option picture 546 has no picture"},
    };
    const QString fixture = QString::fromUtf8(quiztest::fixtureBankText());
    for (const Case &c : cases) {
        const QString from = QString::fromUtf8(c.from);
        // replace() changes every match, so the text to damage must occur exactly once, or a row
        // would break more than its one place.
        ASSERT_EQ(fixture.count(from), 1) << c.rule;
        QString broken = fixture;
        broken.replace(from, QString::fromUtf8(c.to));
        const QList<quiz::BankProblem> problems = lint(broken.toUtf8());
        // One fault must give one problem: with #1 and #2 swapped, only #2 is reported. The
        // assertion also guards problems[0] below, and its failure ends the test, so later rows do
        // not run.
        ASSERT_EQ(problems.size(), 1) << c.rule << ":\n" << joined(problems).toStdString();
        EXPECT_EQ(problems[0].question, c.question) << c.rule;
        EXPECT_TRUE(problems[0].message.contains(QString::fromUtf8(c.fragment)))
            << c.rule << ": " << problems[0].text().toStdString();
    }
}

TEST(QuizLinter, TypeMarksAndVariableFormsThatAreAllowed)
{
    // A leading "#" marks the type, so "##1" is that mark followed by variable 1, and question 2
    // passes with no vars at all. In the options of question 4 the marks are plain text, and "#1"
    // needs no group there.
    const QByteArray bank = "chapter 11\n"
                            "question 1\ntext ##1 bits and #2 words\nvars ,1,8,1,0,1,4,1,0\nsection 11-1\n"
                            "question 2\ntext #What is a mask?\nsection 11-2\n"
                            "question 3\ntext |Enter R^#1 in ~W\nvars ,1,3,1,0\nsection 11-10\n"
                            "question 4\ntext Which? # is drawn in options\na #1\nb |x\nc $\nd }\ne `1000\nsection 11-2\n";
    const QList<quiz::BankProblem> problems = quiz::lintBank(quiz::loadBank(bank), [](int n) { return n == 1000; });
    EXPECT_EQ(joined(problems).toStdString(), "line 13, question 4: a \"#\" at column 8 of line 1 of the text names no variable");
}

} // namespace
