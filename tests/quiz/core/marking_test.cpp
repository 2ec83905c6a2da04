#include "quiz/core/marking.h"

#include <gtest/gtest.h>

namespace {

using quiz::QuestionRecord;
using quiz::QuestionType;

// A small bank and its key, one question per rule.
const char kBank[] = "chapter 07\n"
                     "question 1\ntext Which one?\na p\nb q\nc r\nd s\ne t\nsection 7-1\n"
                     "question 2\ntext }Which ones?\na p\nb q\nc r\nd s\ne t\nsection 7-1\n"
                     "question 3\ntext $Two timers:\nsection 7-1\n"
                     "question 4\ntext #How long is #1 ticks?\nunits ms\nvars ,1,9,1,0\nsection 7-1\n"
                     "question 5\ntext |Bits in a word?\nsection 7-1\n"
                     "question 6\ntext |What turns?\nsection 7-1\n"
                     "question 7\ntext #What is #1 plus #2?\nvars ,1,9,1,0,1,9,1,0\nsection 7-1\n"
                     "question 8\ntext $Two the same:\nsection 7-1\n";

quiz::Bank bank()
{
    quiz::BankLoad load = quiz::loadBank(kBank);
    EXPECT_TRUE(load.ok());
    return load.bank;
}

const quiz::ChapterKey &key()
{
    static const quiz::ChapterKey k(7, 8,
                                    {{1, quiz::letter("(c)")},
                                     {2, quiz::letterSet("(a)(c)")},
                                     {3, quiz::text("TON|SQO")},
                                     {4, quiz::text("12")},
                                     {5, quiz::exact("64")},
                                     {6, quiz::text("drum")},
                                     {7, quiz::text("100")},
                                     {8, quiz::exact("TON|SQO", {true, true, false})}},
                                    {});
    return k;
}

QuestionRecord shown(int b, QuestionType type, std::array<int, 5> order = {1, 2, 3, 4, 5})
{
    QuestionRecord r;
    r.bank = b;
    r.type = type;
    r.head = quiz::recordHead(type);
    r.order = order;
    return r;
}

QuestionRecord single(int box, std::array<int, 5> order)
{
    QuestionRecord r = shown(1, QuestionType::Single, order);
    r.chosenBox = box;
    r.chosenId = quiz::optionId(1, order[std::size_t(box - 1)]);
    return r;
}

QuestionRecord multiple(std::initializer_list<int> boxes, std::array<int, 5> order = {1, 2, 3, 4, 5})
{
    QuestionRecord r = shown(2, QuestionType::Multiple, order);
    for (int box : boxes)
        r.ticks[std::size_t(box - 1)] = quiz::optionId(2, order[std::size_t(box - 1)]);
    return r;
}

QuestionRecord typed(int b, QuestionType type, const QString &answer, const QString &answer2 = {}, QStringList values = {})
{
    QuestionRecord r = shown(b, type);
    r.answer = answer;
    r.answer2 = answer2;
    r.values = values;
    return r;
}

struct Case {
    const char *name;
    QuestionRecord record;
    bool right;
    const char *answerText; // nullptr: not checked
};

TEST(QuizMarking, EveryRuleOnOnePosition)
{
    const quiz::Bank b = bank();
    const Case cases[] = {
        {"display (b) shows bank option 3", single(2, {5, 3, 1, 2, 4}), true, nullptr},
        {"display (c) shows bank option 1", single(3, {5, 3, 1, 2, 4}), false, nullptr},
        {"a and c ticked", multiple({1, 3}), true, "(a)(c)"},
        {"a and c in other display places", multiple({2, 5}, {2, 1, 4, 5, 3}), true, "(b)(e)"},
        {"a, c and d ticked", multiple({1, 3, 4}), false, "(a)(c)(d)"},
        {"a alone", multiple({1}), false, "(a)"},
        {"no tick", shown(2, QuestionType::Multiple), false, "QUESTION NOT DONE!!!    "},
        {"12 ms", typed(4, QuestionType::Vars, "12 ms", {}, {"3"}), true, nullptr},
        {"12ms", typed(4, QuestionType::Vars, "12ms", {}, {"3"}), true, nullptr},
        {"99.5 for 100", typed(7, QuestionType::Vars, "99.5"), true, nullptr},
        {"100 for 100", typed(7, QuestionType::Vars, "100"), true, nullptr},
        {"101 for 100", typed(7, QuestionType::Vars, "101"), true, nullptr},
        {"-100 for 100", typed(7, QuestionType::Vars, "-100"), true, nullptr},
        {"98.9 for 100", typed(7, QuestionType::Vars, "98.9"), false, nullptr},
        {"102 for 100", typed(7, QuestionType::Vars, "102"), false, nullptr},
        {"2E301 for 100", typed(7, QuestionType::Vars, "2E301"), false, nullptr},
        {"exact 64", typed(5, QuestionType::Typed, "064"), true, nullptr},
        {"exact 640", typed(5, QuestionType::Typed, "640"), false, nullptr},
        {"unanswered typed", typed(5, QuestionType::Typed, ""), false, "QUESTION NOT DONE!!!    "},
        {"never shown", QuestionRecord{{}, {}, {}, {}, {1, 2, 3, 4, 5}, 0, 0, {}, 6, QuestionType::Single}, false, "QUESTION NOT DONE!!!    "},
    };
    for (const Case &c : cases) {
        const quiz::MarkTable table = quiz::markIt({c.record}, 1, b, key());
        ASSERT_EQ(table.rows.size(), 1);
        EXPECT_EQ(table.rows[0].right, c.right) << c.name;
        EXPECT_EQ(table.right, c.right ? 1 : 0) << c.name;
        if (c.answerText) {
            EXPECT_EQ(table.rows[0].answerText, QString::fromLatin1(c.answerText)) << c.name;
        }
    }
    // The report's answer texts: the chosen box or the typed answer and 40
    // blanks; two blanks joined, padded to 24 less the first's length, or cut to 20.
    const QString forty(40, u' ');
    EXPECT_EQ(quiz::markIt({single(2, {5, 3, 1, 2, 4})}, 1, b, key()).rows[0].answerText, QStringLiteral("2") + forty);
    EXPECT_EQ(quiz::markIt({typed(5, QuestionType::Typed, " 064 ")}, 1, b, key()).rows[0].answerText, QStringLiteral("064") + forty);
    EXPECT_EQ(quiz::markIt({typed(3, QuestionType::TwoTyped, "SQO", "TON")}, 1, b, key()).rows[0].answerText,
              QStringLiteral("TON|SQO") + QString(21, u' '));
    EXPECT_EQ(quiz::markIt({typed(3, QuestionType::TwoTyped, "sequencer output", "timer on delay")}, 1, b, key()).rows[0].answerText,
              QStringLiteral("timer on delay|seque    "));
    const quiz::MarkTable never = quiz::markIt({cases[std::size(cases) - 1].record}, 1, b, key());
    EXPECT_EQ(never.rows[0].tag, QStringLiteral("FlagText")); // the bank's first line gives the type
}

// A question with two blanks, one case per rule: the left box (Answer 1)
// must be a word of the key, the right box another word of it; the same
// word twice counts only where the key allows it. Question 3's key is
// "TON|SQO"; question 8's the same, exact and with the same word allowed.
// A variable question's answer: a word answer loses the question's units
// and what follows them (any other word answer goes to the normal
// comparison, where "100 s" is right by its first word), a number is right
// within 1 % of itself, signs
// aside, an exponent above 300 is wrong, and nothing else is read into it:
// no thousands separators, no unit the question does not name.
TEST(QuizMarking, NumberAnswerRules)
{
    quiz::LoadedEntry entry;
    entry.text = QStringLiteral("100");
    const struct {
        const char *typed;
        const char *units;
        bool right;
    } cases[] = {
        {"100", "ms", true},     {"99.5", "ms", true},    {"101", "ms", true},     {"-100", "ms", true},
        {"98.9", "ms", false},   {"102", "ms", false},    {"100 ms", "ms", true},  {"100ms", "ms", true},
        {"100 MS", "ms", true},  {"100 s", "ms", true},  {"ms", "ms", false},     {"1E2", "ms", true},
        {"2E301", "", false},    {"1E2E1", "", false},    {"1,00", "", false},     {"1000", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quiz::checkNumberAnswer(QString::fromLatin1(c.typed), entry, QString::fromLatin1(c.units)), c.right)
            << c.typed << " in " << c.units;
    entry.text = QStringLiteral("6960");
    for (const char *grouped : {"6,960", "6,960 bits", "6,960bits", "+6,960"})
        EXPECT_FALSE(quiz::checkNumberAnswer(QString::fromLatin1(grouped), entry, QStringLiteral("bits"))) << grouped;
    EXPECT_TRUE(quiz::checkNumberAnswer(QStringLiteral("6960 bits"), entry, QStringLiteral("bits")));
    // A key that is no number makes a number answer wrong; a word answer
    // goes to the normal comparison.
    entry.text = QStringLiteral("Yes|Y");
    EXPECT_FALSE(quiz::checkNumberAnswer(QStringLiteral("1"), entry, {}));
    EXPECT_TRUE(quiz::checkNumberAnswer(QStringLiteral("y"), entry, {}));
    // A question without a key entry has the key 0.
    entry.text.clear();
    for (const char *zero : {"0", "0.0", "-0", "0 ms"})
        EXPECT_TRUE(quiz::checkNumberAnswer(QString::fromLatin1(zero), entry, QStringLiteral("ms"))) << zero;
    for (const char *other : {"1", "0.5", "1E2"})
        EXPECT_FALSE(quiz::checkNumberAnswer(QString::fromLatin1(other), entry, QStringLiteral("ms"))) << other;
}

TEST(QuizMarking, TwoBlankRules)
{
    struct TwoBlanks {
        const char *name;
        int question;
        const char *left;
        const char *right;
        bool marked;
        const char *answerText; // nullptr: not checked
    };
    const TwoBlanks cases[] = {
        {"both words of the key", 3, "TON", "SQO", true, "TON|SQO                     "},
        {"both words, the other order", 3, "SQO", "TON", true, nullptr},
        {"both words, any case", 3, "ton", "sqo", true, nullptr},
        {"the left word is not in the key", 3, "CTU", "SQO", false, nullptr},
        {"the right word is not in the key", 3, "TON", "CTU", false, nullptr},
        {"the same word twice", 3, "TON", "TON", false, nullptr},
        {"the same word twice, another case", 3, "TON", "ton", false, nullptr},
        {"the same word twice where allowed", 8, "ton", "TON", true, nullptr},
        {"allowed twice, but the right word is not in the key", 8, "TON", "CTU", false, nullptr},
        {"exact key, both words", 8, "TON", "SQO", true, nullptr},
        // The right box is judged by its own words: none of the left box's
        // words ("TON", "timer") stands in for it.
        {"the left box of two words, the right one unrelated", 3, "TON timer", "CTU", false, nullptr},
        {"the left box of two words, the right one in the key", 3, "TON timer", "SQO", true, nullptr},
        {"the left box of three words, the right one unrelated", 3, "the timer TON", "count", false, nullptr},
        {"the left box empty", 3, "", "SQO", false, "QUESTION NOT DONE!!!    "},
        // With the first blank filled the question is marked: the empty
        // second blank makes it wrong.
        {"the right box empty", 3, "TON", "", false, "TON|                     "},
        {"the right box empty, the same word allowed", 8, "TON", "", false, "TON|                     "},
    };
    const quiz::Bank b = bank();
    for (const TwoBlanks &c : cases) {
        // answer2 is the left box, answer the right one.
        const QuestionRecord record =
            typed(c.question, QuestionType::TwoTyped, QString::fromLatin1(c.right), QString::fromLatin1(c.left));
        const quiz::MarkTable table = quiz::markIt({record}, 1, b, key());
        ASSERT_EQ(table.rows.size(), 1);
        EXPECT_EQ(table.rows[0].right, c.marked) << c.name;
        if (c.answerText) {
            EXPECT_EQ(table.rows[0].answerText, QString::fromLatin1(c.answerText)) << c.name;
        }
    }
}

TEST(QuizMarking, FlagsEndWithTheirPosition)
{
    // An exact entry on an unanswered typed question leaves the next
    // position's comparison normal: "drum controller" is right normally.
    const quiz::MarkTable table = quiz::markIt({typed(5, QuestionType::Typed, ""), typed(6, QuestionType::Typed, "drum controller")}, 0,
                                               bank(), key());
    EXPECT_FALSE(table.rows[0].right);
    EXPECT_TRUE(table.rows[1].right);
}

TEST(QuizMarking, PercentOfTheQuestionsAsked)
{
    auto records = [](int right, int asked) {
        QList<QuestionRecord> list;
        for (int i = 0; i < asked; ++i)
            list << (i < right ? typed(6, QuestionType::Typed, "drum") : typed(6, QuestionType::Typed, "wheel"));
        return list;
    };
    struct Case {
        int right;
        int asked;
        const char *percent;
    } cases[] = {{3, 8, "38"}, {1, 8, "12"}, {0, 8, "0"}, {8, 8, "100"}, {1, 3, "33"}};
    for (const Case &c : cases)
        EXPECT_EQ(quiz::markIt(records(c.right, c.asked), 0, bank(), key()).percent, QString::fromLatin1(c.percent)) << c.right << "/" << c.asked;
    // One position marked: still divided by the number asked.
    const quiz::MarkTable one = quiz::markIt(records(8, 8), 3, bank(), key());
    EXPECT_EQ(one.right, 1);
    EXPECT_EQ(one.percent, QStringLiteral("12"));
    EXPECT_FALSE(one.rows[0].marked);
    EXPECT_TRUE(one.rows[2].marked);
}

} // namespace
