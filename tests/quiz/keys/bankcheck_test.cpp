#include "quiz/core/bankcheck.h"
#include "tests/quiz/fixturekey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
        {"kind against type", quiztest::makeFixtureKey({{2, quiz::text("x").on(quiz::QuestionType::Multiple)}}), 2, "does not fit"},
        {"type mark against the key", quiztest::makeFixtureKey({{2, quiz::letter("(a)")}}), 2,
         "makes it a multiple-choice question but its key stands on a single-choice one"},
        {"one blank where the key has two", quiztest::makeFixtureKey({{11, quiz::text("on|off").twoBlanks()}}), 11,
         "one-blank question but its key stands on a two-blank one"},
        {"variable range", quiztest::makeFixtureKey({{5, quiz::inKey([](const Values &v) { return quiz::valueText(v[0]); }).over({{100, 500, 10}}).withUnits("V")}}),
         5, "V1 runs from 100 to 490 in steps of 10 but its key is proved for 100 to 500 in steps of 10"},
        {"variable step", quiztest::makeFixtureKey({{8, quiz::inKey([](const Values &v) { return quiz::valueText(v[0]); }).over({{0.5, 2.5, 0.5}, {10, 20, 1}})}}),
         8, "V2 runs from 10 to 20 in steps of 5"},
        {"variable count", quiztest::makeFixtureKey({{8, quiz::inKey([](const Values &v) { return quiz::valueText(v[0]); }).over({{0.5, 2.5, 0.5}})}}),
         8, "it draws 2 values but its key reads 1"},
        {"units the key needs", quiztest::makeFixtureKey({{3, quiz::exact("30").withUnits("s")}}), 3,
         "needs the units \"s\" beside the answer box but the bank shows \"seconds\""},
        {"units the key does not name", quiztest::makeFixtureKey({{3, quiz::exact("30")}}), 3, "shows the units \"seconds\" that its key does not name"},
        {"letter naming no option", quiztest::makeFixtureKey({{1, quiz::letter("(f)")}}), 1, "names no option"},
        {"set naming no option", quiztest::makeFixtureKey({{10, quiz::letterSet("(a)(g)")}}), 10, "names no option"},
        {"empty alternative", quiztest::makeFixtureKey({{11, quiz::text("a||b")}}), 11, "empty alternative"},
        {"empty entry", quiztest::makeFixtureKey({{3, quiz::text("").withUnits("seconds")}}), 3, "is empty"},
        {"too many splits", quiztest::makeFixtureKey({{11, quiz::text("a|b|c|d|e|f|g|h|i|j|k")}}), 11, "more than nine splits"},
        {"computed fails at a corner", quiztest::makeFixtureKey({{5, quiz::inKey([](const Values &) -> QString { throw quiz::KeyComputeError{}; }).withUnits("V")}}),
         5, "cannot be computed"},
        {"two blanks with one alternative", quiztest::makeFixtureKey({{4, quiz::text("on").twoBlanks()}}), 4, "answered from its key, it is marked wrong"},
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
    // The letters of a complete key against the chapter's count of each.
    quiz::KeyProfile counted;
    counted.letterCounts = std::array<int, 5>{3, 1, 0, 0, 0};
    const quiz::ChapterKey miscounted(7, 12, quiztest::fixtureKey().entries(), {}, counted);
    EXPECT_TRUE(joined(quiz::checkBankAgainstKey(fixtureBank(), miscounted, 1)).contains("hold (a) to (e) 4/0/0/0/0 times, the chapter 3/1/0/0/0"));
    counted.letterCounts = std::array<int, 5>{4, 0, 0, 0, 0};
    const quiz::ChapterKey counted4(7, 12, quiztest::fixtureKey().entries(), {}, counted);
    EXPECT_TRUE(quiz::checkBankAgainstKey(fixtureBank(), counted4, 1).isEmpty());
}

// Every section's narration against a course folder.
TEST(QuizBankCheck, EverySectionHasItsNarration)
{
    QTemporaryDir course;
    ASSERT_TRUE(course.isValid());
    ASSERT_TRUE(QDir(course.path()).mkpath(QStringLiteral("c07")));
    for (int section = 1; section <= 6; ++section) {
        QFile wav(course.filePath(QStringLiteral("c07/v070%1.wav").arg(section)));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(quiz::checkNarrations(fixtureBank(), course.path()).isEmpty());

    ASSERT_TRUE(QFile::remove(course.filePath(QStringLiteral("c07/v0704.wav"))));
    QFile file(QStringLiteral(QUIZ_FIXTURES "/bank07/bank.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const quiz::BankLoad load = quiz::loadBank(file.readAll().replace("section 7-6", "section 7-x"));
    ASSERT_TRUE(load.ok());
    const QList<quiz::BankProblem> problems = quiz::checkNarrations(load.bank, course.path());
    QList<int> questions;
    for (const quiz::BankProblem &p : problems)
        questions << p.question;
    EXPECT_EQ(questions, (QList<int>{7, 8, 11, 12})) << joined(problems).toStdString();
    EXPECT_TRUE(joined(problems).contains("the narration of its section 7-4 is not in the course")) << joined(problems).toStdString();
    EXPECT_TRUE(joined(problems).contains("its section \"7-x\" names no narration")) << joined(problems).toStdString();
}

TEST(QuizBankCheck, ReviewListingShowsTypedQuestionsBesideTheirKeys)
{
    const QStringList listing = quiz::reviewListing(fixtureBank(), quiztest::fixtureKey());
    EXPECT_TRUE(listing.contains(QStringLiteral("    key: 30  (exact)  units: seconds"))) << listing.join(u'\n').toStdString();
    EXPECT_TRUE(listing.join(u'\n').contains(QStringLiteral("11. |What is 10^2 written out?\n    key: 100")));
    EXPECT_FALSE(listing.join(u'\n').contains(QStringLiteral("Which device holds")));
}

} // namespace
