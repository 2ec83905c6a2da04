#include "fixturebank.h"

#include "quiz/core/exam.h"

#include <gtest/gtest.h>

namespace {

using quiz::optionId;

// The exam on the fixture bank with the positions arranged so each record
// form is met: the bank question at each position is fixed by hand through
// the seed search below, the answers by the same calls the window makes.
class QuizRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        bank = quiztest::fixtureBank();
        exam = quiz::Exam::setUp(bank, 12, 5, 0);
        for (int i = 1; i <= exam.count(); ++i)
            positionOf[exam.row(i).bank] = i;
    }

    QString order(int b) const
    {
        QStringList cells;
        for (int p : exam.row(positionOf.value(b)).order)
            cells << QString::number(p);
        return cells.join(u'~');
    }
    int pos(int b) const { return positionOf.value(b); }
    int optionAt(int b, int box) const { return exam.row(pos(b)).order[std::size_t(box - 1)]; }

    quiz::Bank bank;
    quiz::Exam exam;
    QHash<int, int> positionOf; // bank number -> position
};

TEST_F(QuizRecords, EveryFormOfThePart)
{
    // One typed answer: h~a~b.
    exam.markShown(pos(3));
    exam.setAnswer(pos(3), QStringLiteral("30"));
    EXPECT_EQ(exam.record(pos(3)).toText(), QStringLiteral("|~30~3"));
    // Two typed answers: $~right~left~b.
    exam.markShown(pos(4));
    exam.setAnswer(pos(4), QStringLiteral("off"));
    exam.setAnswer2(pos(4), QStringLiteral("on"));
    EXPECT_EQ(exam.record(pos(4)).toText(), QStringLiteral("$~off~on~4"));
    // Single choice answered: @~id~p1..p5~id~box~b.
    exam.markShown(pos(1));
    exam.choose(pos(1), 2);
    const int id = optionId(1, optionAt(1, 2));
    EXPECT_EQ(exam.record(pos(1)).toText(), QStringLiteral("@~%1~%2~%1~2~1").arg(id).arg(order(1)));
    // Multiple choice with a tick: }~p1..p5~~~c8..c12~b, untouched boxes empty.
    exam.markShown(pos(2));
    exam.setTick(pos(2), 1, true);
    exam.setTick(pos(2), 3, false);
    EXPECT_EQ(exam.record(pos(2)).toText(),
              QStringLiteral("}~%1~~~%2~~0~~~2").arg(order(2)).arg(optionId(2, optionAt(2, 1))));
    // A "#" question with two values: ##~v1~v2~a~b.
    exam.markShown(pos(8));
    exam.setAnswer(pos(8), QStringLiteral("12"));
    const QStringList values = exam.values(8);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(exam.record(pos(8)).toText(), QStringLiteral("##~%1~%2~12~8").arg(values[0], values[1]));
    // A typed question with one value: |#~v~a~b.
    exam.markShown(pos(6));
    exam.setAnswer(pos(6), QStringLiteral("16"));
    EXPECT_EQ(exam.record(pos(6)).toText(), QStringLiteral("|#~%1~16~6").arg(exam.values(6).value(0)));
}

TEST_F(QuizRecords, UnansweredTickedAwayAndNeverShown)
{
    // An unanswered typed question goes over in the single-choice form.
    exam.markShown(pos(11));
    quiz::QuestionRecord typed = exam.record(pos(11));
    EXPECT_EQ(typed.toText(), QStringLiteral("|~~%1~~~11").arg(order(11)));
    EXPECT_EQ(typed.tag(), QStringLiteral("FlagMCQ"));
    // Ticks all cleared: the single-choice form.
    exam.markShown(pos(10));
    exam.setTick(pos(10), 2, true);
    exam.setTick(pos(10), 2, false);
    EXPECT_EQ(exam.record(pos(10)).toText(), QStringLiteral("}~~%1~~~10").arg(order(10)));
    EXPECT_EQ(exam.record(pos(10)).tag(), QStringLiteral("FlagMCQ"));
    // Two answers with the right box empty: single-choice form, Answer 1 left out.
    exam.markShown(pos(4));
    exam.setAnswer2(pos(4), QStringLiteral("on"));
    EXPECT_EQ(exam.record(pos(4)).toText(), QStringLiteral("$~~%1~~~4").arg(order(4)));
    // A position never shown: empty head.
    EXPECT_EQ(exam.record(pos(12)).toText(), QStringLiteral("~~%1~~~12").arg(order(12)));
    // A "#" question never answered keeps its values in the head.
    exam.markShown(pos(5));
    EXPECT_EQ(exam.record(pos(5)).toText(), QStringLiteral("##~%1~~%2~~~5").arg(exam.values(5).value(0), order(5)));
}

TEST_F(QuizRecords, SeparatorsNeverStandInAnAnswer)
{
    exam.markShown(pos(3));
    exam.setAnswer(pos(3), QStringLiteral("a~b|c"));
    EXPECT_EQ(exam.row(pos(3)).answer, QStringLiteral("a b c"));
    EXPECT_EQ(exam.record(pos(3)).toText(), QStringLiteral("|~a b c~3"));
    exam.setAnswer2(pos(4), QStringLiteral("$x}#y"));
    EXPECT_EQ(exam.row(pos(4)).answer2, QStringLiteral(" x  y"));
}

} // namespace
