/*
 * Draws exams from small banks under many seeds and checks what must hold for each draw, instead
 * of comparing with one stored layout. An exam row ties a position to a bank question and an order
 * of its five options, while variable values are asked for by bank number, wherever the question
 * stands. The variable tests write their own bank text so that the expected range of each value
 * can be worked out by hand. Value formatting and parameter parsing are also called directly,
 * without an exam.
 */
#include "fixturebank.h"

#include "quiz/core/exam.h"
#include "quiz/core/variables.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(QuizExamSetUp, PropertiesOverManySeeds)
{
    const quiz::Bank bank = quiztest::fixtureBank();
    QSet<int> reached;
    // With eight of twelve questions in each exam, a thousand seeds leave practically no chance
    // for a question to be missed, which the last check relies on.
    for (std::uint64_t seed = 0; seed < 1000; ++seed) {
        const quiz::Exam exam = quiz::Exam::setUp(bank, 8, seed, 0);
        ASSERT_EQ(exam.count(), 8);
        QSet<int> drawn;
        for (int i = 1; i <= exam.count(); ++i) {
            const quiz::ExamRow &row = exam.row(i);
            ASSERT_GE(row.bank, 1);
            ASSERT_LE(row.bank, bank.size());
            ASSERT_FALSE(drawn.contains(row.bank)) << "seed " << seed << " draws " << row.bank << " twice";
            drawn.insert(row.bank);
            // The row is a const reference, so a copy is sorted. It equals 1 to 5 only if each
            // option number occurs exactly once, that is, no option is lost or repeated.
            std::array<int, 5> sorted = row.order;
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(sorted, (std::array<int, 5>{1, 2, 3, 4, 5})) << "seed " << seed << " position " << i;
        }
        reached.unite(drawn);
    }
    EXPECT_EQ(reached.size(), bank.size());
}

TEST(QuizExamSetUp, SameSeedSameExamOtherSeedOtherExam)
{
    const quiz::Bank bank = quiztest::fixtureBank();
    // Flattens an exam to six numbers per position, the bank question and its five option places,
    // so one comparison covers both the draw and the shuffling.
    auto layout = [&](std::uint64_t seed) {
        const quiz::Exam exam = quiz::Exam::setUp(bank, 10, seed, 0);
        QList<int> cells;
        for (int i = 1; i <= exam.count(); ++i)
            cells << exam.row(i).bank << QList<int>(exam.row(i).order.begin(), exam.row(i).order.end());
        return cells;
    };
    EXPECT_EQ(layout(42), layout(42));
    EXPECT_NE(layout(42), layout(43));
}

TEST(QuizExamSetUp, AsksAtMostTheBanksQuestions)
{
    const quiz::Bank bank = quiztest::fixtureBank();
    const quiz::Exam exam = quiz::Exam::setUp(bank, 30, 7, 0);
    ASSERT_EQ(exam.count(), 12);
    QSet<int> drawn;
    for (int i = 1; i <= exam.count(); ++i)
        drawn.insert(exam.row(i).bank);
    // Twelve positions with twelve different questions: asking for 30 shortens the exam and does
    // not repeat questions to fill it.
    EXPECT_EQ(drawn.size(), 12);
}

// A bank of one question per parameter text, each showing its variables.
quiz::Bank variableBank(const QStringList &varsFields)
{
    // The chapter has to come before the first question, or the loader refuses the text.
    QByteArray text = "chapter 07\n";
    for (int i = 0; i < varsFields.size(); ++i) {
        // The "#" before "Value" marks the type and is no variable. The slots are #1 and #2 on the
        // first line and #1 again on the second.
        text += QStringLiteral("question %1\ntext #Value #1 and #2 here\ntext again #1\nvars %2\nsection 7-1\n")
                    .arg(i + 1).arg(varsFields[i]).toUtf8();
    }
    quiz::BankLoad load = quiz::loadBank(text);
    // A fatal assertion cannot be used here, because it returns without a value and this function
    // must return a bank.
    EXPECT_TRUE(load.ok());
    return load.bank;
}

TEST(QuizVariables, ValuesStayWithinTheirGroups)
{
    // A group is a leading comma and four numbers: minimum, maximum, step and decimals. The second
    // group of the first question gives (490 - 100) / 10 + 1 = 40 values, and 10 to 20 by 0.25
    // gives 41.
    const quiz::Bank bank = variableBank({",0,1,1,0,100,490,10,0", ",10,20,0.25,2,-5,5,5,0"});
    QSet<QString> zeroOne, tens, quarters, fives;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        const quiz::Exam exam = quiz::Exam::setUp(bank, 2, seed, 0);
        zeroOne.insert(exam.variableValue(1, 0, 1));
        tens.insert(exam.variableValue(1, 0, 2));
        quarters.insert(exam.variableValue(2, 0, 1));
        fives.insert(exam.variableValue(2, 0, 2));
    }
    EXPECT_EQ(zeroOne, (QSet<QString>{"0", "1"}));
    EXPECT_EQ(tens.size(), 40); // 100, 110, ..., 490
    for (const QString &v : std::as_const(tens)) {
        const int n = v.toInt();
        EXPECT_TRUE(n >= 100 && n <= 490 && n % 10 == 0) << v.toStdString();
    }
    EXPECT_EQ(quarters.size(), 41);
    // Both ends of the range can be drawn, and the text keeps its two decimals even where they are
    // zeros.
    EXPECT_TRUE(quarters.contains("12.50") && quarters.contains("10.00") && quarters.contains("20.00"));
    EXPECT_EQ(fives, (QSet<QString>{"-5", "0", "5"}));
}

TEST(QuizVariables, SameValuesEveryDrawingOtherValuesAnotherExam)
{
    const quiz::Bank bank = variableBank({",100,490,10,0,1,1000,1,0"});
    const quiz::Exam exam = quiz::Exam::setUp(bank, 1, 11, 0);
    const QStringList first = exam.values(1);
    ASSERT_EQ(first.size(), 3); // #1 and #2 on line 1, #1 again on line 2
    EXPECT_EQ(exam.values(1), first);
    // Counts the seeds whose values differ from the first exam's. One of the ten may coincide by
    // chance without failing the test.
    int differing = 0;
    for (std::uint64_t seed = 12; seed < 22; ++seed)
        differing += quiz::Exam::setUp(bank, 1, seed, 0).values(1) != first;
    EXPECT_GE(differing, 9);
}

TEST(QuizVariables, FormattingAndSlotsWithoutParameters)
{
    EXPECT_EQ(quiz::formatValue(12.5, 2), QStringLiteral("12.50"));
    EXPECT_EQ(quiz::formatValue(0.5, 1), QStringLiteral("0.5"));
    EXPECT_EQ(quiz::formatValue(-3, 0), QStringLiteral("-3"));
    // Rounds to zero at two decimals, and the minus sign must go with it: "0.00", not "-0.00".
    EXPECT_EQ(quiz::formatValue(-0.00001, 2), QStringLiteral("0.00"));
    EXPECT_EQ(quiz::formatValue(1234567, 0), QStringLiteral("1234567"));
    const quiz::Bank bank = variableBank({",1,2,1,0"});
    const quiz::Exam exam = quiz::Exam::setUp(bank, 1, 3, 0);
    EXPECT_EQ(exam.variableValue(1, 0, 2), QString()); // no second group: nothing shown
    // Slots count from 1, so slot 0 is treated like one without parameters.
    EXPECT_EQ(exam.variableValue(1, 0, 0), QString());
}

TEST(QuizVariables, EachQuestionReadsOnlyItsOwnParameters)
{
    // A group without its leading comma is refused rather than taking
    // another question's minimum.
    EXPECT_FALSE(quiz::parseVarGroups(QStringLiteral("3,9,1,0")).ok());
    // One blank is what the bank returns for a vars line not written, so it has to parse as no
    // groups and not as an error.
    EXPECT_TRUE(quiz::parseVarGroups(QStringLiteral(" ")).ok());
    const quiz::VarGroups two = quiz::parseVarGroups(QStringLiteral(",2,10,2,0,0.5,1.5,0.5,1"));
    ASSERT_TRUE(two.ok()) << two.error.toStdString();
    ASSERT_EQ(two.groups.size(), 2);
    // From 2 to 10 by 2 is 2, 4, 6, 8, 10. The next group runs 0.5, 1.0, 1.5 and so counts three.
    EXPECT_EQ(two.groups[0].count(), 5);
    EXPECT_EQ(two.groups[1].count(), 3);
    EXPECT_EQ(two.groups[1].decimals, 1);
}

} // namespace
