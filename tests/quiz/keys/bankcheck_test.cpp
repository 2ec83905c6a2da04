#include "quiz/core/bankcheck.h"
#include "tests/quiz/fixturekey.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

quiz::Bank fixtureBank()
{
    QFile file(QStringLiteral(QUIZ_FIXTURES "/bank07/bank.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    quiz::BankLoad load = quiz::loadBank(file.readAll());
    EXPECT_TRUE(load.ok());
    return load.bank;
}

QString joined(const QList<quiz::BankProblem> &problems)
{
    QStringList texts;
    for (const quiz::BankProblem &p : problems)
        texts << p.text();
    return texts.join(u'\n');
}

TEST(QuizBankCheck, TheFixtureBankPassesItsKey)
{
    const QList<quiz::BankProblem> problems = quiz::checkBankAgainstKey(fixtureBank(), quiztest::fixtureKey());
    EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
}

// One broken key per rule; the problem names the question.
TEST(QuizBankCheck, OneBrokenKeyPerRule)
{
    using quiz::Values;
    struct Case {
        const char *rule;
        quiz::ChapterKey key;
        int question;
        const char *fragment;
    } cases[] = {
        {"kind against type", quiztest::makeFixtureKey({{2, quiz::letter("(a)")}}), 2, "does not fit"},
        {"letter naming no option", quiztest::makeFixtureKey({{1, quiz::letter("(f)")}}), 1, "names no option"},
        {"set naming no option", quiztest::makeFixtureKey({{10, quiz::letterSet("(a)(g)")}}), 10, "names no option"},
        {"empty alternative", quiztest::makeFixtureKey({{11, quiz::text("a||b")}}), 11, "empty alternative"},
        {"empty entry", quiztest::makeFixtureKey({{3, quiz::text("")}}), 3, "is empty"},
        {"too many splits", quiztest::makeFixtureKey({{11, quiz::text("a|b|c|d|e|f|g|h|i|j|k")}}), 11, "more than nine splits"},
        {"computed fails at a corner", quiztest::makeFixtureKey({{5, quiz::computed([](const Values &) -> QString { throw quiz::KeyComputeError{}; }, {})}}),
         5, "cannot be computed"},
        {"two blanks with one alternative", quiztest::makeFixtureKey({{4, quiz::text("on")}}), 4, "answered from its key, it is marked wrong"},
        {"wrong computation", quiztest::makeFixtureKey({{8, quiz::computed([](const Values &v) { return quiz::numberPattern(double(v[0]) + v[1], 1); }, {})}}),
         0, nullptr}, // the robot answers what the key says: a wrong formula needs the reviewer's listing
        {"a key that accepts anything", quiztest::makeFixtureKey({{11, quiz::text("qqqq")}}), 11, "answered wrongly, it is marked right"},
    };
    for (const Case &c : cases) {
        const QList<quiz::BankProblem> problems = quiz::checkBankAgainstKey(fixtureBank(), c.key, 20);
        if (!c.fragment) {
            EXPECT_TRUE(problems.isEmpty()) << c.rule;
            continue;
        }
        ASSERT_FALSE(problems.isEmpty()) << c.rule;
        EXPECT_EQ(problems[0].question, c.question) << c.rule << ": " << joined(problems).toStdString();
        EXPECT_TRUE(problems[0].message.contains(QString::fromLatin1(c.fragment))) << c.rule << ": " << joined(problems).toStdString();
    }
    // Size and single-choice letters.
    const quiz::ChapterKey shortKey(7, 11, quiztest::fixtureKey().entries(), {});
    EXPECT_TRUE(joined(quiz::checkBankAgainstKey(fixtureBank(), shortKey, 1)).contains("the bank holds 12 questions but the key 11"));
    QMap<int, quiz::KeyEntry> noLetter = quiztest::fixtureKey().entries();
    noLetter.remove(9);
    const quiz::ChapterKey pending(7, 12, noLetter, {9});
    const QList<quiz::BankProblem> letterProblems = quiz::checkBankAgainstKey(fixtureBank(), pending, 1);
    ASSERT_EQ(letterProblems.size(), 1) << joined(letterProblems).toStdString();
    EXPECT_EQ(letterProblems[0].question, 9);
    EXPECT_TRUE(letterProblems[0].message.contains("single-choice letter is not written yet"));
}

TEST(QuizBankCheck, ReviewListingShowsTypedQuestionsBesideTheirKeys)
{
    const QStringList listing = quiz::reviewListing(fixtureBank(), quiztest::fixtureKey());
    EXPECT_TRUE(listing.contains(QStringLiteral("    key: 30  (exact)  units: seconds"))) << listing.join(u'\n').toStdString();
    EXPECT_TRUE(listing.join(u'\n').contains(QStringLiteral("11. |What is 10^2 written out?\n    key: 100")));
    EXPECT_FALSE(listing.join(u'\n').contains(QStringLiteral("Which device holds")));
}

} // namespace
