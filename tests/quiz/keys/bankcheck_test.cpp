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

// A bank of single-choice questions, each keyed (a): its options as
// written, "/" parting an option's two lines.
quiz::BankLoad choiceBank(const QList<QStringList> &questions)
{
    QByteArray text = "chapter 07\n";
    for (int b = 1; b <= questions.size(); ++b) {
        text += QStringLiteral("question %1\ntext Which one is right?\n").arg(b).toUtf8();
        for (int k = 0; k < 5; ++k) {
            for (const QString &line : questions[b - 1][k].split(u'/'))
                text += QStringLiteral("%1 %2\n").arg(QChar(u'a' + k), line).toUtf8();
        }
        text += "section 7-1\n";
    }
    return quiz::loadBank(text);
}

quiz::ChapterKey keyedA(int size)
{
    QMap<int, quiz::KeyEntry> entries;
    for (int b = 1; b <= size; ++b)
        entries[b] = quiz::letter("(a)");
    return quiz::ChapterKey(7, size, entries, {});
}

// The keyed option counts as the longest only when it is longer than each
// other option as the student sees it.
TEST(QuizBankCheck, KeyedLongestCountsWhatTheStudentSees)
{
    const QStringList longest{"the keyed option, longer", "short", "short", "short", "short"};
    struct Case {
        const char *rule;
        QStringList options;
        bool counted;
    } cases[] = {
        {"longer than every other", longest, true},
        {"one other as long", {"twelve chars", "twelve chars", "x", "x", "x"}, false},
        {"one other longer", {"keyed", "a longer one", "x", "x", "x"}, false},
        {"the key's markup mark is not drawn", {"R@1 ohm", "R1 ohm", "x", "x", "x"}, false},
        {"an option's markup mark is not drawn", {"R1 ohms", "R@1 ohm", "x", "x", "x"}, true},
        {"a second line joins with one blank", {"first/second", "first second", "x", "x", "x"}, false},
        {"a second line counts", {"two/lines", "one line", "x", "x", "x"}, true},
    };
    for (const Case &c : cases) {
        const quiz::BankLoad load = choiceBank({c.options});
        ASSERT_TRUE(load.ok()) << c.rule;
        const quiz::KeyedLongest measured = quiz::keyedLongest(load.bank, keyedA(1));
        EXPECT_EQ(measured.singleChoice, 1) << c.rule;
        EXPECT_EQ(measured.questions, c.counted ? QList<int>{1} : QList<int>{}) << c.rule;
    }
    // Option pictures have no length to compare: the question is left out.
    const quiz::BankLoad pictures = choiceBank({{"`1001", "`1002", "`1003", "`1004", "`1005"}, longest});
    ASSERT_TRUE(pictures.ok());
    const quiz::KeyedLongest measured = quiz::keyedLongest(pictures.bank, keyedA(2));
    EXPECT_EQ(measured.singleChoice, 1);
    EXPECT_EQ(measured.questions, QList<int>{2});
}

// Three of ten keyed longest is the most a bank may hold; four fail it.
TEST(QuizBankCheck, KeyedLongestAboveThirtyPercentFails)
{
    const QStringList longest{"the keyed option, longer", "short", "short", "short", "short"};
    const QStringList fair{"keyed", "a longer option", "short", "short", "short"};
    for (int counted : {3, 4}) {
        QList<QStringList> questions;
        for (int b = 1; b <= 10; ++b)
            questions << (b <= counted ? longest : fair);
        const quiz::BankLoad load = choiceBank(questions);
        ASSERT_TRUE(load.ok());
        const QList<quiz::BankProblem> problems = quiz::checkQuestionWording(load.bank, keyedA(10));
        EXPECT_EQ(quiz::keyedLongest(load.bank, keyedA(10)).percent(), counted * 10);
        if (counted == 3) {
            EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
        } else {
            ASSERT_EQ(problems.size(), 1);
            EXPECT_EQ(problems[0].question, 0);
            EXPECT_TRUE(problems[0].message.contains("longest in 4 of 10 single-choice questions (40 %), more than 30 %"))
                << problems[0].message.toStdString();
        }
    }
}

quiz::BankLoad oneQuestion(const QString &lines)
{
    QByteArray text = "chapter 07\nquestion 1\n";
    for (const QString &line : lines.split(u'\n'))
        text += "text " + line.toUtf8() + "\n";
    return quiz::loadBank(text + "a one\nb two\nc three\nd four\ne five\nsection 7-1\n");
}

// The marker takes a two-blank pair in either order: blanks given their
// own roles are a fault, two of one kind are not.
TEST(QuizBankCheck, TwoBlanksWithTheirOwnRolesFail)
{
    struct Case {
        const char *text;
        quiz::KeyEntry entry;
        const char *label; // nullptr: sound
    } cases[] = {
        {"$Answer 1: the bus that carries the address.\nAnswer 2: the bus that carries the value.", quiz::text("address|data"), "Answer 1"},
        {"$Name the two states of a discrete input:\nAnswer 2 is the state when the circuit is open.", quiz::text("on|off"), "Answer 2"},
        {"$Type the address bus in the first box and the\ndata bus in the second.", quiz::text("address|data"), "first box"},
        {"$A controller scans once every 50 ms.\nAnswer 1: ms for four scans. Answer 2: ms for ten.", quiz::text("200|500"), "Answer 1"},
        {"$Name the two buses between a processor and its\nmemory, one in each box.", quiz::text("address|data"), nullptr},
        {"$Answer 1: one state a discrete input can take.\nAnswer 2: the other state it can take.", quiz::text("on|off"), nullptr},
        {"$Answer 1: one compare instruction.\nAnswer 2: another compare instruction.", quiz::text("EQU|NEQ|LES"), nullptr},
        // One word allowed in both blanks: the order cannot matter.
        {"$Answer 1: the part that runs the program.\nAnswer 2: the part a watchdog watches.", quiz::procedure("CPU", quiz::kSameAllowed), nullptr},
        {"$Answer 1: the part that runs the program.\nAnswer 2: the part a watchdog watches.", quiz::procedure("CPU|processor", quiz::kSameAllowed), "Answer 1"},
    };
    for (const Case &c : cases) {
        const quiz::BankLoad load = oneQuestion(QString::fromUtf8(c.text));
        ASSERT_TRUE(load.ok()) << c.text;
        const quiz::ChapterKey key(7, 1, {{1, c.entry.twoBlanks()}}, {});
        const QList<quiz::BankProblem> problems = quiz::checkQuestionWording(load.bank, key);
        if (!c.label) {
            EXPECT_TRUE(problems.isEmpty()) << c.text << ": " << joined(problems).toStdString();
            continue;
        }
        ASSERT_EQ(problems.size(), 1) << c.text;
        EXPECT_EQ(problems[0].question, 1);
        EXPECT_TRUE(problems[0].message.contains(QStringLiteral("own roles (\"%1\")").arg(QString::fromUtf8(c.label))))
            << problems[0].message.toStdString();
    }
}

// A chapter whose own step holds Answer 1 to the key's first word tells
// the boxes apart: there the roles in the text are right.
TEST(QuizBankCheck, TwoBlanksWhoseOrderTheChapterMarksKeepTheirRoles)
{
    const quiz::BankLoad load =
        oneQuestion(QStringLiteral("$Answer 1: the standby that runs in step.\nAnswer 2: the standby switched off."));
    ASSERT_TRUE(load.ok());
    quiz::KeyProfile ordered;
    ordered.step = [](const QString &prepared, const QStringList &words, quiz::CompareFlags &flags) -> std::optional<bool> {
        if (!flags.chapterFlag || !flags.pairPending)
            return std::nullopt;
        return prepared.trimmed().compare(words.first(), Qt::CaseInsensitive) == 0;
    };
    for (const bool chapterMarksOrder : {true, false}) {
        const quiz::ChapterKey key(7, 1, {{1, quiz::procedure("hot|cold", quiz::kChapterFlag).twoBlanks()}}, {},
                                   chapterMarksOrder ? ordered : quiz::KeyProfile{});
        EXPECT_EQ(quiz::checkQuestionWording(load.bank, key).size(), chapterMarksOrder ? 0 : 1)
            << (chapterMarksOrder ? "the chapter marks the order" : "the marker takes either order");
    }
}

// Questions are drawn alone: one that leans on another cannot be answered.
TEST(QuizBankCheck, QuestionLeaningOnAnotherFails)
{
    struct Case {
        const char *text;
        const char *fragment; // nullptr: sound
    } cases[] = {
        {"How did that harmful program first reach its\ntarget's closed plant network?", "says \"that harmful program first\""},
        {"The rung of a JSR is false. What happens to the\nsubroutine it names in that scan?", "says \"that scan\""},
        {"|The same improvement cycle begins by stating the\nproblem and its goal.", "begins \"The same improvement\""},
        {"This instruction resets what?", "begins \"This instruction resets\""},
        {"What does the program of question 71 change?", "names another question (\"question 71\")"},
        {"Which answer of the previous question is right?", "names another question (\"previous question\")"},
        // "that" pointing at what the question itself names, or opening a clause.
        {"An input lamp is lit but the program's contact for\nthat input stays false. Why?", nullptr},
        {"Values 18, 27 and 36 are loaded into a FIFO stack,\nin that order. Which comes out first?", nullptr},
        {"Two programs each have a tag named Timer1. Why is\nthat allowed?", nullptr},
        {"Which bus carries the value read from or written to\nthe location that the address bus names?", nullptr},
        {"What does the controller do so that noise is not\ntaken as a real signal?", nullptr},
        {"Which of these is the same kind of network as an\noffice one?", nullptr},
        {"What are those names called, that stand for values?", nullptr},
    };
    for (const Case &c : cases) {
        const quiz::BankLoad load = oneQuestion(QString::fromUtf8(c.text));
        ASSERT_TRUE(load.ok()) << c.text;
        const quiz::ChapterKey key(7, 1, {{1, quiz::letter("(a)")}}, {});
        const QList<quiz::BankProblem> problems = quiz::checkQuestionWording(load.bank, key);
        if (!c.fragment) {
            EXPECT_TRUE(problems.isEmpty()) << c.text << ": " << joined(problems).toStdString();
            continue;
        }
        ASSERT_EQ(problems.size(), 1) << c.text;
        EXPECT_EQ(problems[0].question, 1);
        EXPECT_TRUE(problems[0].message.contains(QString::fromUtf8(c.fragment))) << problems[0].message.toStdString();
    }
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
