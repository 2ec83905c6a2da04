#include "quiz/core/bankcheck.h"
#include "quiz/core/pagewords.h"
#include "tests/quiz/fixturekey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

quiz::Bank fixtureBank(const char *folder = "bank07")
{
    QFile file(QStringLiteral(QUIZ_FIXTURES "/%1/bank.txt").arg(QLatin1StringView(folder)));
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

// A course source of one page, section 7-1, with the body given.
bool writeSection71(const QTemporaryDir &course, const char *body)
{
    if (!course.isValid() || !QDir(course.path()).mkpath(QStringLiteral("ch07")))
        return false;
    QFile page(course.filePath(QStringLiteral("ch07/s01.md")));
    if (!page.open(QIODevice::WriteOnly))
        return false;
    return page.write(QByteArray("---\nsection: 7-1\ntitle: Words\n---\n") + body + '\n') > 0;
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
    // A section that is no number still names a narration, v070x, which the course lacks.
    EXPECT_TRUE(joined(problems).contains("the narration of its section 7-x is not in the course")) << joined(problems).toStdString();
}

// The words a student reads on a page, from its source: what a phrase must
// match to stand on the page word for word.
TEST(QuizBankCheck, PageWordsAreWhatTheStudentReads)
{
    const QString page = QStringLiteral(
        "---\nsection: 7-1\ntitle: Where the Program is kept\n---\n"
        "The **input image** is a copy of the *inputs*, read at the\nstart of each scan.\n"
        "<!-- page -->\nSee [the scan](section:7-5) and ![the module's terminals](pictures/module.svg).\n"
        "| data type | holds |\n|---|---|\n| BOOL | one bit |\n"
        "```rung The lamp follows the push-button\ntag: Lamp_Test BOOL 1\ncomment: Lamp check\nXIC(Start)OTE(Lamp);\n```\n"
        "```video fig0701 The counter counts each press\ntag Parts COUNTER 5\nat 0 note Nothing has been counted yet\n```\n"
        "```narration\nThe narration is heard and never read.\n```\n");
    const QStringList words = quiz::pageWords(page);
    struct Case {
        const char *phrase;
        bool stands;
    } cases[] = {
        {"the input image is a copy of the inputs", true},   // bold and italic marks are not read
        {"read at the start of each scan", true},             // a line break is one blank
        {"The INPUT image, is a copy", true},                 // case and punctuation make no difference
        {"where the program is kept", true},                  // the header's title is the page's heading
        {"see the scan and the module's terminals", true},    // link and picture labels, not their targets
        {"section 7 5", false},
        {"bool one bit", true},                               // table cells
        {"the lamp follows the push-button", true},           // a rung's caption and its drawn text
        {"lamp check xic start ote lamp", true},
        {"lamp_test bool", false},                            // a rung's tag line is not drawn
        {"the counter counts each press", true},              // a video's caption, not its name or script
        {"fig0701", false},
        {"nothing has been counted yet", false},
        {"the narration is heard", false},
        {"section 7-1", false},                               // the header's keys
        {"the start read at", false},                         // words in another order
        {"image is the copy", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quiz::standsOnPage(quiz::readingWords(QString::fromUtf8(c.phrase)), words), c.stands) << c.phrase;
    EXPECT_FALSE(quiz::standsOnPage({}, words));
    EXPECT_EQ(quiz::sectionPageFile(QStringLiteral("/c"), QStringLiteral(" 4-2 ")), QStringLiteral("/c/ch04/s02.md"));
    EXPECT_EQ(quiz::sectionPageFile(QStringLiteral("/c"), QStringLiteral("12-10")), QStringLiteral("/c/ch12/s10.md"));
    EXPECT_TRUE(quiz::sectionPageFile(QStringLiteral("/c"), QStringLiteral("4-x")).isEmpty());
}

// The fixture bank says its keyed options in other words than the fixture
// course's pages; the copied bank takes two of its four from the pages.
TEST(QuizBankCheck, KeyedOptionsCopiedFromThePageFail)
{
    const QString course = QStringLiteral(QUIZ_FIXTURES "/course");
    const quiz::KeyedOnPage sound = quiz::keyedOnPage(fixtureBank(), quiztest::fixtureKey(), course);
    EXPECT_EQ(sound.share.singleChoice, 4);
    EXPECT_EQ(sound.share.questions, QList<int>{}); // "ohm" stands on its page but is too short to be copied
    EXPECT_TRUE(quiz::checkKeyedOnPage(sound).isEmpty()) << joined(quiz::checkKeyedOnPage(sound)).toStdString();

    const quiz::KeyedOnPage copied = quiz::keyedOnPage(fixtureBank("copied07"), quiztest::fixtureKey(), course);
    EXPECT_EQ(copied.share.questions, (QList<int>{1, 9}));
    const QList<quiz::BankProblem> problems = quiz::checkKeyedOnPage(copied);
    ASSERT_EQ(problems.size(), 1) << joined(problems).toStdString();
    EXPECT_EQ(problems[0].question, 0);
    EXPECT_TRUE(problems[0].message.contains("stands word for word on its section's page in 2 of 4 single-choice questions (50 %), more than 15 %"))
        << problems[0].message.toStdString();

    // A section without a page is named, once per section.
    const QList<quiz::BankProblem> noCourse = quiz::checkKeyedOnPage(quiz::keyedOnPage(fixtureBank(), quiztest::fixtureKey(), QStringLiteral(QUIZ_FIXTURES "/none")));
    QList<int> questions;
    for (const quiz::BankProblem &p : noCourse)
        questions << p.question;
    EXPECT_EQ(questions, (QList<int>{1, 7, 9, 12})) << joined(noCourse).toStdString();
    EXPECT_TRUE(noCourse[0].message.contains("its section 7-1 has no page in the course source")) << noCourse[0].message.toStdString();
}

// Three copied of twenty is the most a bank may hold; four fail it, and an
// option shorter than twelve characters is never counted as copied.
TEST(QuizBankCheck, KeyedOnPageAboveFifteenPercentFails)
{
    QTemporaryDir course;
    ASSERT_TRUE(writeSection71(course, "The keyed option stands here, and so does a short one: **eleven char**."));
    const QStringList copied{"the keyed option", "short", "short", "short", "short"};
    const QStringList fair{"a keyed option", "short", "short", "short", "short"};
    const QStringList shortCopy{"eleven char", "short", "short", "short", "short"};
    struct Case {
        int copied, shortCopies;
        bool fails;
    } cases[] = {{3, 0, false}, {4, 0, true}, {3, 5, false}};
    for (const Case &c : cases) {
        QList<QStringList> questions;
        for (int b = 1; b <= 20; ++b)
            questions << (b <= c.copied ? copied : b <= c.copied + c.shortCopies ? shortCopy : fair);
        const quiz::BankLoad load = choiceBank(questions);
        ASSERT_TRUE(load.ok());
        const quiz::KeyedOnPage measured = quiz::keyedOnPage(load.bank, keyedA(20), course.path());
        EXPECT_EQ(measured.share.questions.size(), c.copied) << c.copied << " copied, " << c.shortCopies << " short";
        EXPECT_EQ(quiz::checkKeyedOnPage(measured).isEmpty(), !c.fails) << joined(quiz::checkKeyedOnPage(measured)).toStdString();
    }
}

// A page's sentences end at their stops and at the end of a paragraph,
// heading, list item or table row, never inside a number.
TEST(QuizBankCheck, PageSentencesAreTheSentencesTheStudentReads)
{
    const QString page = QStringLiteral("---\nsection: 7-1\ntitle: Timers\n---\n"
                                        "A TON times while its rung is true. Its ACC counts up\nin steps of 0.1 s!\n\n"
                                        "- DN is set at the preset\n- EN follows the rung\n"
                                        "| bit | meaning |\n|---|---|\n| TT | timing |\n");
    const QList<QStringList> sentences = quiz::pageSentences(page);
    QStringList joinedSentences;
    for (const QStringList &sentence : sentences)
        joinedSentences << sentence.join(u' ');
    EXPECT_EQ(joinedSentences, (QStringList{"timers", "a ton times while its rung is true", "its acc counts up in steps of 0 1 s",
                                            "dn is set at the preset", "en follows the rung", "bit meaning", "tt timing"}))
        << joinedSentences.join(QStringLiteral(" / ")).toStdString();
}

// An option echoes its page when most of its content words (four letters
// or more, common words left out) stand in one sentence of it, clearly more
// than any other option's.
TEST(QuizBankCheck, TheOptionThatEchoesItsPageIsFound)
{
    const QList<QStringList> sentences{quiz::readingWords(QStringLiteral("The input image is a copy of the inputs read at the start of each scan")),
                                       quiz::readingWords(QStringLiteral("The output image is written to the outputs at the end"))};
    struct Case {
        const char *rule;
        QStringList options;
        int echoing;
    } cases[] = {
        {"a sentence's words, short and common words left out", {"a copy of the inputs read at each scan's start", "the program", "a timer", "the rack", "a wire"}, 1},
        {"most of its words, in another order", {"x", "at each scan start the inputs copied", "y", "z", "w"}, 2},
        {"words of two sentences do not stand together", {"a copy at each scan, written to the outputs", "x", "y", "z", "w"}, 0},
        {"two options echoing alike: neither leads", {"copy of the inputs", "written to the outputs", "x", "y", "z"}, 0},
        {"one content word on the page, none in the others", {"x", "the inputs", "y", "z", "w"}, 2},
        {"short and common words carry no content", {"at the end, then with each of them", "x", "y", "z", "w"}, 0},
        {"fewer than 60 % of its content words", {"copy inputs motor valve starter", "x", "y", "z", "w"}, 0},
        {"the distractor echoes, the key does not", {"a snapshot of the field devices", "written to the outputs at the end", "x", "y", "z"}, 2},
    };
    for (const Case &c : cases) {
        const quiz::BankLoad load = choiceBank({c.options});
        ASSERT_TRUE(load.ok()) << c.rule;
        EXPECT_EQ(quiz::echoingOption(load.bank, 1, sentences), c.echoing) << c.rule;
    }
    EXPECT_TRUE(quiz::isContentWord(QStringLiteral("scan")));
    EXPECT_FALSE(quiz::isContentWord(QStringLiteral("end")));
    EXPECT_FALSE(quiz::isContentWord(QStringLiteral("which")));
}

// An option quotes its page when four or more of its words stand on it in a
// run, two more than the longest run of any other option.
TEST(QuizBankCheck, TheOptionThatQuotesItsPageIsFound)
{
    const QStringList page = quiz::readingWords(QStringLiteral("The input image is a copy of the inputs read at the start of each scan. "
                                                               "The output image is written to the outputs at the end."));
    struct Case {
        const char *rule;
        QStringList options;
        std::array<int, 5> runs;
        int quoting;
    } cases[] = {
        {"four words in a run", {"a copy of the inputs", "the rack", "x", "y", "z"}, {5, 1, 0, 0, 0}, 1},
        {"three words are too few", {"copy of the rack", "x", "y", "z", "w"}, {3, 0, 0, 0, 0}, 0},
        {"a lead of one word is too little", {"a copy of the inputs", "the output image is", "x", "y", "z"}, {5, 4, 0, 0, 0}, 0},
        {"a lead of two words", {"x", "the input image is a copy", "written to the outputs", "y", "z"}, {0, 6, 4, 0, 0}, 2},
        {"the page's words in another order", {"the inputs of a copy", "x", "y", "z", "w"}, {2, 0, 0, 0, 0}, 0},
        {"case, marks and line breaks make no difference", {"x", "A COPY, of the/inputs", "y", "z", "w"}, {0, 5, 0, 0, 0}, 2},
    };
    for (const Case &c : cases) {
        const quiz::BankLoad load = choiceBank({c.options});
        ASSERT_TRUE(load.ok()) << c.rule;
        EXPECT_EQ(quiz::quotedRuns(load.bank, 1, page), c.runs) << c.rule;
        EXPECT_EQ(quiz::quotingOption(load.bank, 1, page), c.quoting) << c.rule;
    }
}

// A bank fails when the option that echoes (or quotes) its page is the key
// in more than 40 % of the questions where one does, however few they are.
TEST(QuizBankCheck, KeyedEchoesAboveFortyPercentFail)
{
    QTemporaryDir course;
    ASSERT_TRUE(writeSection71(course, "The input image is a copy of the inputs read at the start of each scan."));
    // The option that stands on the page both echoes its sentence and
    // quotes it.
    const QStringList keyEchoes{"a copy of the inputs read at the start", "a timer", "a rack", "a wire", "a lamp"};
    const QStringList distractorEchoes{"a timer", "a copy of the inputs read at the start", "a rack", "a wire", "a lamp"};
    const QStringList none{"a timer", "a rack", "a wire", "a lamp", "a coil"};
    struct Case {
        int keyed, distractors;
        bool fails;
    } cases[] = {{0, 0, false}, {2, 3, false}, {3, 2, true}, {1, 0, true}, {2, 5, false}, {4, 0, true}};
    for (const Case &c : cases) {
        QList<QStringList> questions;
        for (int b = 1; b <= 10; ++b)
            questions << (b <= c.keyed ? keyEchoes : b <= c.keyed + c.distractors ? distractorEchoes : none);
        const quiz::BankLoad load = choiceBank(questions);
        ASSERT_TRUE(load.ok());
        const struct {
            quiz::KeyedEchoes measured;
            const char *told;
        } readings[] = {{quiz::keyedEchoes(load.bank, keyedA(10), course.path()), "echoes a sentence of its section's page"},
                        {quiz::keyedQuotes(load.bank, keyedA(10), course.path()), "quotes a run of 4 words or more of its section's page"}};
        for (const auto &reading : readings) {
            EXPECT_EQ(reading.measured.echoing.size(), c.keyed + c.distractors) << reading.told << ": " << c.keyed << " keyed";
            EXPECT_EQ(reading.measured.keyed.size(), c.keyed) << reading.told;
            const QList<quiz::BankProblem> problems = quiz::checkKeyedEchoes(reading.measured);
            ASSERT_EQ(problems.size(), c.fails ? 1 : 0) << reading.told << ": " << c.keyed << " keyed, " << c.distractors << " distractors: "
                                                       << joined(problems).toStdString();
            if (c.fails) {
                EXPECT_TRUE(problems[0].message.contains(QString::fromLatin1(reading.told))) << problems[0].message.toStdString();
            }
        }
    }
}

// The banks as they stood before their keys were reworded, each cut down to
// the questions where one option echoes or quotes its page, with the
// sentences of the page those options stand in: each fails by one reading
// or both, as a reviewer found them.
TEST(QuizBankCheck, BanksWhoseKeysEchoedTheirPagesFail)
{
    const QString fixtures = QStringLiteral(QUIZ_FIXTURES "/echoed");
    struct Case {
        const char *bank;
        int echoing, echoKeyed;
        int quoting, quoteKeyed;
    } cases[] = {
        {"01", 11, 3, 9, 6}, {"05", 17, 3, 11, 7}, {"06", 21, 11, 7, 5}, {"08", 18, 5, 9, 5}, {"09", 12, 5, 11, 8}, {"16", 21, 6, 13, 6},
    };
    for (const Case &c : cases) {
        const QString folder = fixtures + u'/' + QLatin1StringView(c.bank);
        QFile bankFile(folder + QStringLiteral("/bank.txt"));
        QFile lettersFile(folder + QStringLiteral("/letters.txt"));
        ASSERT_TRUE(bankFile.open(QIODevice::ReadOnly) && lettersFile.open(QIODevice::ReadOnly)) << c.bank;
        const quiz::BankLoad load = quiz::loadBank(bankFile.readAll());
        ASSERT_TRUE(load.ok()) << c.bank;
        // One line a question: its number and its keyed letter.
        QMap<int, quiz::KeyEntry> entries;
        for (const QByteArray &line : lettersFile.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 2)
                entries[fields[0].toInt()] = quiz::letter(QByteArray('(' + fields[1] + ')').constData());
        }
        ASSERT_EQ(entries.size(), load.bank.size()) << c.bank;
        const quiz::ChapterKey key(load.bank.chapterNumber(), load.bank.size(), entries, {});
        const quiz::KeyedEchoes echoes = quiz::keyedEchoes(load.bank, key, fixtures + QStringLiteral("/course"));
        const quiz::KeyedEchoes quotes = quiz::keyedQuotes(load.bank, key, fixtures + QStringLiteral("/course"));
        EXPECT_EQ(echoes.echoing.size(), c.echoing) << c.bank;
        EXPECT_EQ(echoes.keyed.size(), c.echoKeyed) << c.bank;
        EXPECT_EQ(quotes.echoing.size(), c.quoting) << c.bank;
        EXPECT_EQ(quotes.keyed.size(), c.quoteKeyed) << c.bank;
        EXPECT_FALSE(quiz::checkKeyedEchoes(echoes).isEmpty() && quiz::checkKeyedEchoes(quotes).isEmpty()) << c.bank;
    }
}

// Each typed key is listed with the forms its section's page writes for it.
// The marker takes no other ending of a key's word, so a page form the key
// refuses fails unless the question asks for the key's form by name
// ("singular" against a plural, "verb" or "noun" against a past or -ing
// form); an initial joined to its word no wording rules out.
TEST(QuizBankCheck, TypedKeysTakeTheFormsTheirPageWrites)
{
    QTemporaryDir course;
    ASSERT_TRUE(writeSection71(course, "## Forcing\n\nForcing turns an input on whatever the program says. "
                                       "Jogging runs a motor while a button is held. The E-stop is the emergency stop. "
                                       "The MOV is moving a value. Bits have addresses."));
    const quiz::BankLoad load = quiz::loadBank("chapter 07\n"
                                               "question 1\ntext |The function?\nsection 7-1\n"
                                               "question 2\ntext |The motion? Type the verb.\nsection 7-1\n"
                                               "question 3\ntext |The button? Type the noun.\nsection 7-1\n"
                                               "question 4\ntext |The instruction?\nsection 7-1\n"
                                               "question 5\ntext |The button, exactly?\nsection 7-1\n"
                                               "question 6\ntext |A bit's place? Type the word in the\ntext singular.\nsection 7-1\n"
                                               "question 7\ntext |A bit's place? Type the noun.\nsection 7-1\n");
    ASSERT_TRUE(load.ok());
    const quiz::ChapterKey key(7, 7,
                               {{1, quiz::text("Force")},
                                {2, quiz::text("jog")},
                                {3, quiz::text("Emergency")},
                                {4, quiz::text("MOV")},
                                {5, quiz::exact("Emergency")},
                                {6, quiz::text("address")},
                                {7, quiz::text("address")}},
                               {});
    const quiz::TypedKeyForms measured = quiz::typedKeyForms(load.bank, key, course.path());
    ASSERT_EQ(measured.keys.size(), 6); // the exact key takes its alternatives only
    const struct {
        int question;
        QStringList forms;
        QStringList refused;
        QStringList unnamed;
    } expected[] = {
        {1, {"forcing"}, {"forcing"}, {"forcing"}}, // another ending, and nothing asks for "force"
        {2, {"jogging"}, {"jogging"}, {}},          // "verb" asks for "jog"
        {3, {"E-stop"}, {"E-stop"}, {"E-stop"}},    // an initial joined to its word: no wording helps
        {4, {}, {}, {}},                            // a mnemonic takes no ending: "moving" is no MOV
        {6, {"addresses"}, {"addresses"}, {}},      // "singular" asks for "address"
        {7, {"addresses"}, {"addresses"}, {"addresses"}}, // a noun may be a plural one
    };
    for (qsizetype i = 0; i < measured.keys.size(); ++i) {
        EXPECT_EQ(measured.keys[i].question, expected[i].question);
        EXPECT_EQ(measured.keys[i].forms, expected[i].forms) << "question " << expected[i].question;
        EXPECT_EQ(measured.keys[i].refused, expected[i].refused) << "question " << expected[i].question;
        EXPECT_EQ(measured.keys[i].unnamed, expected[i].unnamed) << "question " << expected[i].question;
    }
    const QString problems = joined(quiz::checkTypedKeyForms(measured));
    for (const char *failing : {"question 1:", "question 3:", "question 7:"})
        EXPECT_TRUE(problems.contains(QString::fromLatin1(failing))) << failing << "\n" << problems.toStdString();
    for (const char *passing : {"question 2:", "question 4:", "question 6:"})
        EXPECT_FALSE(problems.contains(QString::fromLatin1(passing))) << passing << "\n" << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("(\"singular\")"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("(\"verb\" or \"noun\")"))) << problems.toStdString();
}

// The list of a bank's application questions: every line names a question
// of the bank once, with what it asks for.
TEST(QuizBankCheck, AppliedListNamesEachQuestionOnceWithItsKind)
{
    struct Case {
        const char *line;
        const char *fragment; // nullptr: sound
    } cases[] = {
        {"5 value the voltage a divider passes on", nullptr},
        {"  5   rung", nullptr},
        {"# a note", nullptr},
        {"five value", "line 1: \"five\" is not a question number"},
        {"0 value", "\"0\" is not a question number"},
        {"13 value", "line 1, question 13: the bank holds 12 questions only"},
        {"5", "question 5: it says not what the question asks for (rung, value, convert, choose, fault, read)"},
        {"5 predict", "\"predict\" is none of the kinds an application question asks for"},
        {"5 Value", "\"Value\" is none of the kinds"},
    };
    for (const Case &c : cases) {
        const quiz::AppliedList list = quiz::readAppliedList(QByteArray(c.line), fixtureBank());
        if (!c.fragment) {
            EXPECT_TRUE(list.problems.isEmpty()) << c.line << ": " << joined(list.problems).toStdString();
            continue;
        }
        ASSERT_EQ(list.problems.size(), 1) << c.line;
        EXPECT_TRUE(list.problems[0].text().contains(QString::fromUtf8(c.fragment))) << list.problems[0].text().toStdString();
        EXPECT_TRUE(list.kinds.isEmpty()) << c.line;
    }
    const quiz::AppliedList twice = quiz::readAppliedList("3 value\n\n3 fault\n", fixtureBank());
    ASSERT_EQ(twice.problems.size(), 1);
    EXPECT_EQ(twice.problems[0].text(), QStringLiteral("line 3, question 3: it is marked twice"));
    EXPECT_EQ(twice.kinds, (QMap<int, QString>{{3, QStringLiteral("value")}}));
}

QByteArray fixtureFile(const char *path)
{
    QFile file(QStringLiteral(QUIZ_FIXTURES "/%1").arg(QLatin1StringView(path)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

// A third of the bank's questions must apply their section: the fixture
// bank marks four of twelve, the copied bank three.
TEST(QuizBankCheck, FewerThanAThirdAppliedFails)
{
    const quiz::AppliedList sound = quiz::readAppliedList(fixtureFile("bank07/applied.txt"), fixtureBank());
    EXPECT_EQ(sound.kinds.keys(), (QList<int>{3, 5, 6, 8}));
    EXPECT_TRUE(quiz::checkAppliedShare(fixtureBank(), sound).isEmpty()) << joined(quiz::checkAppliedShare(fixtureBank(), sound)).toStdString();

    const quiz::Bank bad = fixtureBank("copied07");
    const QList<quiz::BankProblem> problems = quiz::checkAppliedShare(bad, quiz::readAppliedList(fixtureFile("copied07/applied.txt"), bad));
    ASSERT_EQ(problems.size(), 1) << joined(problems).toStdString();
    EXPECT_TRUE(problems[0].message.contains("3 of 12 questions are marked as asking the student to apply their section, fewer than a third (at least 4)"))
        << problems[0].message.toStdString();
    // A list that cannot be read leaves every question unmarked; its problems come first.
    const QList<quiz::BankProblem> unread = quiz::checkAppliedShare(bad, quiz::readAppliedList("x rung\n", bad));
    ASSERT_EQ(unread.size(), 2);
    EXPECT_TRUE(unread[1].message.startsWith("0 of 12 questions"));
    struct Share {
        int applied, questions;
        bool enough;
    } shares[] = {{30, 92, false}, {31, 92, true}, {33, 100, false}, {34, 100, true}, {0, 0, true}};
    for (const Share &c : shares)
        EXPECT_EQ(quiz::enoughApplied(c.applied, c.questions), c.enough) << c.applied << " of " << c.questions;
}

TEST(QuizBankCheck, ReviewListingShowsTypedQuestionsBesideTheirKeys)
{
    const QStringList listing = quiz::reviewListing(fixtureBank(), quiztest::fixtureKey());
    EXPECT_TRUE(listing.contains(QStringLiteral("    key: 30  (exact)  units: seconds"))) << listing.join(u'\n').toStdString();
    EXPECT_TRUE(listing.join(u'\n').contains(QStringLiteral("11. |What is 10^2 written out?\n    key: 100")));
    EXPECT_FALSE(listing.join(u'\n').contains(QStringLiteral("Which device holds")));
}

} // namespace
