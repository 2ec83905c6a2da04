// Every chapter's key: its entries by kind and by the type of question they
// stand on, the computed entries' examples, marking through the engine, and
// the checker's robot over a bank shaped like each key.

#include "quiz/chapters/keys.h"
#include "quiz/core/bankcheck.h"
#include "quiz/core/marking.h"
#include "tests/quiz/keys/keyshapedbank.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using quiz::EntryKind;
using quiz::QuestionType;

// The tables below fill this struct by position, so the field order is part of the test: a field
// added in the middle would shift the numbers of the rows without a compile error. In each row the
// seven counts add up to the chapter's size, for example 42 + 18 + 44 + 0 + 6 + 0 + 2 = 112 for
// chapter 2.
struct Kinds {
    int letter = 0, set = 0, text = 0, number = 0, procedureConstant = 0, procedureComputed = 0, inKey = 0;
    bool operator==(const Kinds &) const = default;
};
// Also filled by position. These counts add up to the chapter's size as well, but need not match
// the kinds: chapter 4 has 59 letters on 58 single-choice questions, and chapter 9 has typed
// questions whose entries come from procedures.
struct Types {
    int single = 0, multiple = 0, typed = 0, twoTyped = 0, vars = 0;
    bool operator==(const Types &) const = default;
};

// GoogleTest finds this operator through the namespace of its argument, so it must stay beside the
// struct. Without it a failed EXPECT_EQ would print the raw bytes of both sides instead of named
// counts.
std::ostream &operator<<(std::ostream &out, const Kinds &k)
{
    return out << "letter " << k.letter << ", set " << k.set << ", text " << k.text << ", number " << k.number
               << ", procedure constant " << k.procedureConstant << ", procedure computed " << k.procedureComputed
               << ", in the key " << k.inKey;
}
std::ostream &operator<<(std::ostream &out, const Types &t)
{
    return out << "single " << t.single << ", multiple " << t.multiple << ", typed " << t.typed << ", two typed "
               << t.twoTyped << ", variable " << t.vars;
}

// Sorts each entry into one bucket. The order of the tests matters: a procedure is counted as such
// whatever its kind, then a computed entry counts as in the key, and the kind is looked at only
// for what remains.
Kinds kindsOf(const quiz::ChapterKey &key)
{
    Kinds k;
    // Single-choice letters are held apart from the entries, so the count starts from them;
    // entries of kind Letter are added on top in the loop.
    k.letter = int(key.singleChoice().size());
    for (const quiz::KeyEntry &e : key.entries()) {
        // The conditional yields one of the two counters itself, not a copy, so the increment
        // reaches the struct.
        if (e.procedure)
            ++(e.compute ? k.procedureComputed : k.procedureConstant);
        else if (e.compute)
            ++k.inKey;
        else if (e.kind == EntryKind::Letter)
            ++k.letter;
        else if (e.kind == EntryKind::LetterSet)
            ++k.set;
        else if (e.kind == EntryKind::Text)
            ++k.text;
        else if (e.kind == EntryKind::Number)
            ++k.number;
    }
    return k;
}

// Asks for the type of each question number, not of each entry, so the single-choice questions,
// which have no entry, are counted too.
Types typesOf(const quiz::ChapterKey &key)
{
    Types t;
    // Question numbers start at 1 and the last one equals size(), hence the inclusive end.
    for (int b = 1; b <= key.size(); ++b) {
        // There is no default branch: a question of a type not listed would be counted nowhere,
        // and the row's comparison would fail because its total falls short of the size.
        switch (key.questionType(b)) {
        case QuestionType::Single: ++t.single; break;
        case QuestionType::Multiple: ++t.multiple; break;
        case QuestionType::Typed: ++t.typed; break;
        case QuestionType::TwoTyped: ++t.twoTyped; break;
        case QuestionType::Vars: ++t.vars; break;
        }
    }
    return t;
}

// The chapters' tables: bank size, entries by kind, questions by type, and
// the count of each single-choice letter where the chapter fixes it.
TEST(QuizChapterKeys, EveryChapterHasOneEntryPerQuestionOfTheKindsItCounts)
{
    struct Row {
        int chapter;
        int size;
        Kinds kinds;
        Types types;
        // Compared with the counts the key's profile declares, not with letters counted here.
        // Where given, the five numbers add up to the chapter's single-choice questions, as 19 + 7
        // + 4 + 5 + 1 = 36 for chapter 11. With std::nullopt the profile must declare no counts at
        // all.
        std::optional<std::array<int, 5>> letters;
    } rows[] = {
        {1, 92, {59, 0, 33, 0, 0, 0, 0}, {59, 0, 29, 4, 0}, std::nullopt},
        {2, 112, {42, 18, 44, 0, 6, 0, 2}, {42, 18, 43, 7, 2}, std::nullopt},
        {3, 113, {38, 16, 52, 1, 4, 2, 0}, {38, 16, 44, 13, 2}, std::nullopt},
        {4, 89, {59, 5, 22, 0, 2, 0, 1}, {58, 6, 21, 3, 1}, std::nullopt},
        {5, 93, {44, 30, 14, 0, 1, 0, 4}, {44, 30, 14, 1, 4}, std::nullopt},
        {6, 101, {70, 0, 30, 0, 1, 0, 0}, {70, 0, 31, 0, 0}, std::nullopt},
        {7, 92, {59, 2, 25, 0, 6, 0, 0}, {59, 2, 25, 6, 0}, std::nullopt},
        {8, 75, {53, 2, 11, 0, 1, 0, 8}, {53, 2, 10, 2, 8}, std::nullopt},
        {9, 79, {41, 6, 11, 0, 8, 7, 6}, {41, 6, 21, 2, 9}, std::nullopt},
        {10, 75, {38, 12, 22, 0, 3, 0, 0}, {38, 12, 21, 4, 0}, std::nullopt},
        {11, 80, {36, 4, 22, 0, 16, 2, 0}, {36, 4, 32, 6, 2}, std::array<int, 5>{19, 7, 4, 5, 1}},
        {12, 78, {37, 7, 18, 0, 14, 2, 0}, {37, 7, 26, 6, 2}, std::array<int, 5>{12, 8, 7, 5, 5}},
        {13, 75, {36, 6, 12, 0, 6, 4, 11}, {36, 8, 16, 3, 12}, std::array<int, 5>{15, 4, 6, 7, 4}},
        {14, 130, {92, 13, 19, 0, 1, 0, 5}, {92, 13, 18, 2, 5}, std::array<int, 5>{53, 14, 13, 10, 2}},
        {15, 103, {75, 3, 19, 0, 5, 0, 1}, {75, 3, 22, 2, 1}, std::array<int, 5>{37, 9, 12, 8, 9}},
        {16, 90, {62, 0, 27, 0, 1, 0, 0}, {62, 0, 22, 6, 0}, std::array<int, 5>{12, 7, 12, 17, 14}},
        {17, 99, {57, 0, 36, 0, 6, 0, 0}, {57, 0, 39, 3, 0}, std::array<int, 5>{8, 19, 11, 13, 6}},
        {18, 111, {72, 3, 36, 0, 0, 0, 0}, {72, 3, 28, 8, 0}, std::array<int, 5>{11, 14, 17, 18, 12}},
        {19, 94, {56, 0, 35, 0, 3, 0, 0}, {56, 0, 34, 4, 0}, std::array<int, 5>{10, 15, 15, 8, 8}},
    };
    // Chapters listed here must report a complete key, the others an incomplete one. With all of 1
    // to 19 in the list, every row expects isComplete() to be true.
    const QList<int> chaptersWithBanks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (const Row &row : rows) {
        // Most checks in the loop print no chapter of their own; the trace adds it to their
        // failure messages.
        SCOPED_TRACE(testing::Message() << "chapter " << row.chapter);
        const quiz::ChapterKey *key = quiz::chapterKey(row.chapter);
        // A fatal check, because the key is dereferenced right after it. A missing chapter
        // therefore ends the whole test, and the rows after it are not tried.
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->chapter(), row.chapter);
        EXPECT_EQ(key->size(), row.size);
        EXPECT_EQ(kindsOf(*key), row.kinds);
        EXPECT_EQ(typesOf(*key), row.types);
        EXPECT_EQ(key->profile().letterCounts, row.letters);
        // The flag is expected to be on from chapter 16 and off before it, so a change to one
        // chapter's profile on the wrong side of that border fails here.
        EXPECT_EQ(key->profile().unitsOnlyWhereKeyed, row.chapter >= 16);
        // The two contains() results must differ, which means each question is in exactly one of
        // the two maps. A question with no key and a question keyed twice both fail.
        for (int b = 1; b <= row.size; ++b)
            EXPECT_NE(key->entries().contains(b), key->singleChoice().contains(b)) << "question " << b;
        // The loop above looks only at numbers from 1 to the size, so an entry outside them would
        // go unseen. The map is sorted, so its first and last keys bound all others. Those two
        // calls need a map that is not empty, hence the test before them.
        EXPECT_TRUE(key->entries().isEmpty() || (key->entries().firstKey() >= 1 && key->entries().lastKey() <= row.size));
        // The single-choice letters come with a chapter's bank.
        EXPECT_EQ(key->isComplete(), chaptersWithBanks.contains(row.chapter));
    }
    // 0 and 20 lie just outside the chapters on either side; a number without a key must give a
    // null pointer, not a neighbouring chapter.
    EXPECT_EQ(quiz::chapterKey(0), nullptr);
    EXPECT_EQ(quiz::chapterKey(20), nullptr);
    // A procedure name in two chapters is two entries.
    EXPECT_EQ(quiz::chapterKey(8)->load(27, {}).text, QStringLiteral("1(one)"));
    // Questions 27 and 34 stand in two chapters with different answers, so a mix-up between
    // chapters shows as the wrong text.
    EXPECT_EQ(quiz::chapterKey(9)->load(27, {}).text, QStringLiteral("CTU"));
    EXPECT_EQ(quiz::chapterKey(6)->load(34, {}).text, QStringLiteral("4(four)"));
    EXPECT_EQ(quiz::chapterKey(9)->load(34, {}).text, QStringLiteral("CD"));
    // The bars separate accepted forms inside one text. Marking below takes "Subroutine" and
    // "Label" from this entry as the two answers of one question.
    EXPECT_EQ(quiz::chapterKey(10)->load(55, {}).text, QStringLiteral("SBR|Subroutine|LBL|Label"));
}

// Which entries compare exactly, and which set their other flags.
TEST(QuizChapterKeys, FlagsAsTheChaptersSetThem)
{
    // The three flags are in the order in which KeyFlags is built from them below. The second lets
    // both boxes hold the same answer: chapter 10's question 46 has it and accepts "MCR" twice,
    // while question 47 refuses "SBR" twice in the marking test. The third is set in one row only,
    // chapter 17's question 9.
    struct Row {
        int chapter, question;
        bool exact, same, chapterFlag;
    } rows[] = {
        {1, 65, false, false, false}, {2, 62, false, true, false}, {2, 84, true, false, false},  {3, 46, false, false, false},
        {3, 92, true, false, false},  {3, 108, true, false, false}, {4, 85, false, false, false}, {5, 86, false, true, false},
        {6, 34, true, false, false},  {6, 73, false, false, false}, {7, 88, true, false, false},  {8, 32, false, false, false},
        {9, 29, false, false, false}, {9, 38, true, false, false},  {9, 74, true, false, false},  {10, 46, true, true, false},
        {12, 59, true, false, false}, {13, 25, false, false, false}, {13, 54, false, false, false}, {14, 109, true, false, false},
        {15, 84, false, false, false}, {15, 51, true, false, false}, {16, 33, false, true, false}, {17, 9, false, false, true},
        {17, 8, false, false, false}, {17, 2, false, false, false}, {19, 37, true, false, false},
    };
    for (const Row &r : rows) {
        // Some rows are computed entries, such as chapter 3's question 46, so all five values are
        // filled in and the computation does not run on zeros. The text that comes out is not
        // looked at here.
        const quiz::LoadedEntry e = quiz::chapterKey(r.chapter)->load(r.question, {5, 5, 5, 5, 5});
        // Checked apart from the flags, since a row that expects three false flags could otherwise
        // match a question that has no entry.
        EXPECT_TRUE(e.present) << r.chapter << "/" << r.question;
        EXPECT_EQ(e.flags, (quiz::KeyFlags{r.exact, r.same, r.chapterFlag})) << r.chapter << "/" << r.question;
    }
    // Units are read from the stored entry rather than the loaded one. A missing question number
    // would give a default entry here, so the comparison fails and the test goes on.
    EXPECT_EQ(quiz::chapterKey(19)->entries()[37].units, QStringLiteral("Hz"));
    EXPECT_EQ(quiz::chapterKey(19)->entries()[71].units, QStringLiteral("%"));
    EXPECT_EQ(quiz::chapterKey(11)->entries()[64].units, QStringLiteral("seconds"));
}

// The computed entries' examples, at values inside their ranges, at the
// ranges' corners and with every value 0 (a position never shown).
TEST(QuizChapterKeys, ComputedEntries)
{
    struct Row {
        int chapter, question;
        // Values left out are 0, so {} sets all of them to 0. The results then show the guards
        // against dividing by zero: chapter 14's question 108 gives 100 / 8 = 12.5, rounded to
        // "13", and "0" for no values.
        quiz::Values values;
        // The exact text is compared, including the alternatives. Rounding belongs to each entry:
        // chapter 8's question 34 cuts 1000 / (4 + 3) = 142.86 to "142", while chapter 5's
        // question 72 rounds 510 * 510 / (4 * 50) = 1300.5 up to "1301". Several rows sit on
        // either side of a limit: chapter 9's question 56 turns from "No|N" to "Yes|Y" between the
        // sums 32000 and 33000.
        const char *entry;
    } rows[] = {
        {2, 68, {100}, "800"},          {2, 69, {16}, "2"},               {2, 69, {960}, "120"},
        {2, 68, {}, "0"},               {2, 69, {}, "0"},
        {3, 46, {25}, "Yes|Y"},         {3, 46, {50}, "No|N"},            {3, 46, {75}, "No|N"},
        {3, 46, {100}, "No|N"},         {3, 46, {}, "Yes|Y"},
        {3, 92, {5}, "0110101"},        {3, 92, {9}, "0111001"},          {3, 92, {0}, "0110000"},
        {4, 85, {2}, "99"},             {4, 85, {6}, "999999"},           {4, 85, {}, "0"},
        {5, 70, {60, 10, 10}, "1000"},  {5, 71, {60, 10, 10}, "5000"},    {5, 73, {60, 10, 10}, "200"},
        {5, 72, {500, 30}, "2083"},     {5, 72, {510, 50}, "1301"}, // 1300.5: halves go away from zero
        {5, 70, {}, "0"},               {5, 71, {}, "0"},                 {5, 72, {}, "0"},                 {5, 73, {}, "0"},
        {8, 32, {100, 490}, "590"},     {8, 33, {200, 600, 300}, "700"},  {8, 34, {4, 3, 1000}, "142"},
        {8, 34, {}, "0"},               {8, 64, {3240}, "54"},            {8, 65, {360}, "3240000"},
        {8, 66, {20}, "1200000"},       {8, 67, {990}, "990000"},         {8, 70, {9}, "540000"},
        {9, 29, {12, 12}, "High|HI"},   {9, 29, {13, 12}, "Low|LO"},      {9, 36, {15, 10, 5}, "Yes|Y"},
        {9, 36, {15, 10, 6}, "No|N"},   {9, 38, {3, 9}, "-6"},            {9, 38, {7, 7}, "0"},
        {9, 39, {10, 5}, "Yes|Y"},      {9, 39, {10, 6}, "No|N"},         {9, 55, {3}, "32767"},
        {9, 55, {9}, "32761"},          {9, 56, {16000, 17000}, "Yes|Y"}, {9, 56, {10000, 22000}, "No|N"},
        {9, 75, {100, 100, 5}, "50000"}, {9, 75, {440, 440, 5}, "968000"}, {9, 35, {19, 10, 3}, "16"},
        {9, 42, {9, 9}, "81"},          {9, 43, {9, 90}, "810"},          {9, 44, {40, 90}, "90"},
        {9, 63, {9}, "540"},            {9, 64, {10, 90}, "10"},
        {11, 30, {1, 0, 1, 1, 0}, "11101000"},
        {12, 59, {25}, "25"},           {12, 60, {1}, "18"},              {12, 60, {2}, "27"},
        {13, 25, {5}, "(a)(b)"},        {13, 25, {4}, "(a)(c)"},          {13, 25, {6}, "(a)(d)"},
        {13, 25, {}, "(a)(c)"},         {13, 26, {3}, "(a)(b)"},          {13, 26, {5}, "(a)(b)"},
        {13, 26, {2}, "(a)(c)"},        {13, 26, {6}, "(a)(d)"},          {13, 54, {5}, "no|N|false"},
        {13, 54, {6}, "yes|Y|true"},    {13, 42, {32}, "178"},            {13, 44, {220}, "104"},
        {13, 64, {1, 6}, "16.7"},       {13, 41, {}, "0"},                {13, 41, {6}, "100"},
        {13, 28, {19}, "25"},           {13, 31, {700}, "100"},           {13, 45, {8000}, "1000"},
        {14, 100, {100, 700, 40, 40}, "13"}, {14, 108, {3}, "33"},        {14, 108, {8}, "13"},
        {14, 108, {}, "0"},             {14, 78, {10, 60}, "167"},        {14, 95, {1, 9}, "900"},
        {14, 107, {3000, 60}, "1800"},
        {15, 37, {10, 31}, "310"},
    };
    for (const Row &r : rows) {
        const quiz::LoadedEntry e = quiz::chapterKey(r.chapter)->load(r.question, r.values);
        // Only the first value is printed; rows that differ in a later value, such as {10, 5} and
        // {10, 6}, are told apart in a failure by the expected text.
        EXPECT_EQ(e.text, QString::fromLatin1(r.entry)) << "chapter " << r.chapter << ", question " << r.question << ", V1 " << r.values[0];
    }
    // A position never shown carries no values: every computed entry gives
    // a text or the error entry 0, and marking goes on.
    for (int chapter = 1; chapter <= 19; ++chapter) {
        // Each number from 1 to 19 must have a key, because the pointer is dereferenced without a
        // check.
        const quiz::ChapterKey &key = *quiz::chapterKey(chapter);
        for (auto it = key.entries().cbegin(); it != key.entries().cend(); ++it) {
            if (it->compute) {
                // An empty text would leave the question without a key to mark against. Which text
                // comes out does not matter here; the rows above pin that down for some entries.
                EXPECT_FALSE(key.load(it.key(), {}).text.isEmpty()) << "chapter " << chapter << ", question " << it.key();
            }
        }
    }
}

// One question of a chapter marked through the engine, on a bank shaped
// like the chapter's key.
class Marking {
public:
    // The bank is built from the key, so its question types and ranges follow it. Loading problems
    // are not reported here; the last test in the file loads banks of the same shape and checks
    // for them.
    explicit Marking(int chapter)
        : m_key(quiz::chapterKey(chapter)), m_bank(quiz::loadBank(quiztest::bankShapedLike(*m_key)).bank)
    {
    }

    // Builds the record of one position as if a person had answered it. Question b, the boxes and
    // the options are all numbered from 1.
    quiz::QuestionRecord record(int b, const QString &first, const QString &second, quiz::Values values,
                                const QList<int> &ticked) const
    {
        quiz::QuestionRecord r;
        r.bank = b;
        r.type = m_bank.type(b);
        r.head = quiz::recordHead(r.type);
        // The options are shown in bank order, so box n holds option n. That is why the rows can
        // name ticked boxes by their bank option.
        r.order = {1, 2, 3, 4, 5};
        // Only as many values are written as the entry has ranges, as text. For a single-choice
        // question value(b) returns a default entry, since that question is not in the map. An
        // entry may have no more ranges than Values has places.
        for (int k = 0; k < m_key->entries().value(b).ranges.size(); ++k)
            r.values << quiz::valueText(values[std::size_t(k)]);
        // With two boxes the fields are crossed: the first answer goes to answer2 and the second
        // to answer. Chapter 17's question 9, where "hot" and "cold" must come in that order,
        // would be marked wrong if they were swapped here.
        if (r.type == QuestionType::TwoTyped) {
            r.answer2 = first; // "Answer 1"
            r.answer = second;
        } else {
            r.answer = first;
        }
        // A ticked box stores the id of its option and an unticked one 0; boxes count from 1 but
        // the array from 0.
        for (int box = 1; box <= 5; ++box)
            r.ticks[std::size_t(box - 1)] = ticked.contains(box) ? quiz::optionId(b, box) : 0;
        if (ticked.isEmpty())
            r.ticks = {};
        return r;
    }

    // Marks a record of one position, so the table's count of right answers is 1 or 0. The
    // trailing arguments have defaults because a question is either typed or ticked and rarely
    // needs them all.
    bool right(int b, const QString &first, const QString &second = {}, quiz::Values values = {}, const QList<int> &ticked = {}) const
    {
        return quiz::markIt({record(b, first, second, values, ticked)}, 1, m_bank, *m_key).right == 1;
    }

    // Must stay declared before the bank: members are initialised in declaration order, and the
    // bank's initialiser reads this pointer.
    const quiz::ChapterKey *m_key;
    quiz::Bank m_bank;
};

TEST(QuizChapterKeys, MarkingThroughTheEngine)
{
    // The rows pair each rule with a near miss. With the 1 % tolerance 805 passes for 800 (0.6 %
    // off) and 820 does not (2.5 %); for 999, 990 passes and 980 does not. An exact entry refuses
    // 16.1 for 16, though that is also only 0.6 % off, but still accepts "sixteen", and "110101"
    // for "0110101".
    struct Row {
        int chapter, question;
        // The answers in the order of the boxes on the screen. For a question with one box only
        // the first is used. Many pairs are right either way round, such as "1" and "20", but
        // giving one of them twice is wrong unless the entry allows the same answer.
        const char *first, *second;
        // Needed where the entry is computed: "no" is wrong for chapter 3's question 46 at 25 and
        // right at 50.
        quiz::Values values;
        QList<int> ticked; // bank options, shown in their own order
        bool right;
    } rows[] = {
        // Chapters 1 to 5.
        {3, 46, "yes", "", {25}, {}, true},      {3, 46, "Y", "", {25}, {}, true},
        {3, 46, "no", "", {25}, {}, false},      {3, 46, "no", "", {50}, {}, true},
        {3, 92, "110101", "", {5}, {}, true},    {3, 92, "0110101", "", {5}, {}, true},
        {3, 92, "110100", "", {5}, {}, false},   {2, 62, "fatal", "fatal", {}, {}, true},
        {5, 86, "CPU", "CPU", {}, {}, true},     {3, 108, "1", "20", {}, {}, true},
        {3, 108, "20", "1", {}, {}, true},       {3, 108, "one", "twenty", {}, {}, true},
        {3, 108, "1", "1", {}, {}, false},       {1, 2, "control", "relay", {}, {}, true},
        {1, 2, "relay", "control", {}, {}, true}, {1, 2, "relay", "relay", {}, {}, false},
        {1, 65, "4", "", {}, {}, true},          {1, 65, "four", "", {}, {}, true},
        {4, 48, "", "", {}, {2}, true},          {4, 48, "", "", {}, {2, 3}, false},
        {2, 68, "800", "", {100}, {}, true},     {2, 68, "805", "", {100}, {}, true}, // within 1 %
        {2, 68, "820", "", {100}, {}, false},
        // Numbers compared exactly, as digits or the word.
        {2, 84, "16", "", {}, {}, true},         {2, 84, "sixteen", "", {}, {}, true},
        {2, 84, "16.1", "", {}, {}, false},      {2, 96, "5", "", {}, {}, true},
        {4, 85, "999", "", {3}, {}, true},      {4, 85, "1000", "", {3}, {}, true}, // within 1 %
        {4, 85, "990", "", {3}, {}, true},      {4, 85, "980", "", {3}, {}, false},
        {3, 66, "0.7071", "", {}, {}, true},     {3, 66, "0.71", "", {}, {}, true}, // within 1 %
        {3, 66, "0.75", "", {}, {}, false},      {3, 105, "four", "", {}, {}, true},
        {1, 69, "99", "", {}, {}, true},         {1, 69, "99 %", "", {}, {}, true},
        // Chapters 6 to 10.
        {10, 46, "MCR", "MCR", {}, {}, true},    {10, 47, "SBR", "SBR", {}, {}, false},
        {10, 47, "SBR", "RET", {}, {}, true},    {10, 47, "RET", "SBR", {}, {}, true},
        {10, 25, "", "", {}, {2}, true},         {10, 25, "", "", {}, {1, 2}, false},
        {10, 40, "skip", "", {}, {}, true},      {10, 67, "forced", "", {}, {}, true},
        {10, 55, "Subroutine", "Label", {}, {}, true},
        {7, 88, "0", "15", {}, {}, true},        {7, 88, "15", "0", {}, {}, true},
        {7, 61, "ten", "", {}, {}, true},        {7, 37, "shelf", "", {}, {}, true},
        {6, 34, "4", "", {}, {}, true},          {6, 34, "four", "", {}, {}, true},
        {6, 34, "04", "", {}, {}, true},         {6, 73, "16", "", {}, {}, true},
        {6, 73, "sixteen", "", {}, {}, true},    {6, 73, "10000", "", {}, {}, false},
        {6, 76, "thirty-two", "", {}, {}, true}, {6, 75, "8", "", {}, {}, true},
        {6, 93, "10 %", "", {}, {}, true},       {6, 96, "3rd", "", {}, {}, true},
        {6, 86, "heart beat", "", {}, {}, true}, {6, 21, "tag", "", {}, {}, true},
        {9, 38, "-6", "", {3, 9}, {}, true},     {9, 38, "-6.0", "", {3, 9}, {}, true},
        {9, 38, "6", "", {3, 9}, {}, false},     {9, 29, "hi", "", {12, 12}, {}, true},
        {9, 40, "0", "", {}, {}, true},          {9, 40, "zero", "", {}, {}, true},
        {9, 62, "1800000", "", {}, {}, true},    {9, 62, "1,800,000", "", {}, {}, true},
        {9, 36, "y", "", {15, 10, 5}, {}, true},
        {9, 34, "CD", "", {}, {}, true},         {9, 28, "CU", "", {}, {}, true},
        // Chapters 12 to 15.
        {12, 60, "18", "", {2}, {}, false},      {12, 60, "27", "", {2}, {}, true},
        {12, 25, "65535", "", {}, {}, true},     {12, 36, "27", "18", {}, {}, true},
        {12, 37, "array to word", "", {}, {}, true}, {12, 58, "BCD", "", {}, {}, true},
        {13, 25, "", "", {4}, {1, 3}, true},     {13, 25, "", "", {4}, {1, 2}, false},
        {13, 57, "division", "", {}, {}, true},  {13, 61, "negative", "", {}, {}, false},
        {13, 65, "320", "", {}, {}, true},       {13, 63, "three", "", {}, {}, true},
        {15, 84, "one", "", {}, {}, true},       {15, 51, "10", "", {}, {}, true},
        {15, 51, "ten", "", {}, {}, true},
        {15, 91, "three", "", {}, {}, true},     {15, 91, "4", "", {}, {}, false},
        {14, 108, "13", "", {8}, {}, true},
        {14, 36, "process", "", {}, {}, true},  {14, 36, "controlled", "", {}, {}, false},
        {14, 36, "control", "", {}, {}, false}, {14, 63, "control", "", {}, {}, true},
        {14, 63, "feedback", "", {}, {}, false}, {14, 63, "open", "", {}, {}, false},
        {14, 109, "fifty", "", {}, {}, true},   {14, 72, "gain", "", {}, {}, true},
        // Chapters 16 to 19.
        {16, 33, "alarm", "alarm", {}, {}, true}, {16, 3, "SCADA", "SCADA", {}, {}, false},
        {16, 44, "uptime", "latency", {}, {}, true}, {16, 44, "availability", "latency", {}, {}, false},
        {16, 48, "digital", "", {}, {}, true},   {16, 48, "discrete", "", {}, {}, false},
        {16, 51, "standard", "", {}, {}, true},  {16, 51, "style guide", "", {}, {}, false},
        {16, 11, "500", "200", {}, {}, true},    {16, 11, "200", "200", {}, {}, false},
        {16, 32, "300", "", {}, {}, true},
        {17, 9, "hot", "cold", {}, {}, true},    {17, 9, "HOT", "Cold", {}, {}, true},
        {17, 9, "the hot", "cold", {}, {}, true}, {17, 9, "cold", "hot", {}, {}, false},
        {17, 9, "hot standby", "cold", {}, {}, false}, {17, 9, "hots", "cold", {}, {}, false},
        {17, 9, "hot-", "cold", {}, {}, false},  {17, 9, "hot", "hot", {}, {}, false},
        {17, 8, "hot standby", "", {}, {}, true}, {17, 13, "16", "", {}, {}, true},
        {17, 13, "sixteen", "", {}, {}, true},   {17, 17, "10", "", {}, {}, true},
        {17, 50, "ten", "", {}, {}, true},       {17, 2, "data", "", {}, {}, true},
        {17, 2, "the Data", "", {}, {}, true},   {17, 2, "information", "", {}, {}, true},
        {17, 3, "discrete", "", {}, {}, false},  {17, 3, "binary", "", {}, {}, true},
        {17, 29, "Operational", "", {}, {}, true}, {17, 29, "Operator", "", {}, {}, true},
        {17, 41, "3", "", {}, {}, true},         {17, 52, "three", "", {}, {}, true},
        {19, 11, "6", "", {}, {}, true},         {19, 11, "six", "", {}, {}, true},
        {19, 71, "90", "", {}, {}, true},        {19, 71, "90%", "", {}, {}, true},
        {19, 71, "ninety", "", {}, {}, true},    {19, 37, "100", "", {}, {}, true},
        {19, 37, "100 Hz", "", {}, {}, true},    {19, 37, "100Hz", "", {}, {}, true},
        {19, 37, "50", "", {}, {}, false},       {19, 8, "control", "", {}, {}, true},
        {19, 35, "stress", "", {}, {}, true},    {19, 89, "conclusions", "", {}, {}, false},
        {19, 46, "locations", "program", {}, {}, true}, {19, 49, "Fail Safe", "", {}, {}, true},
        {19, 30, "number", "", {}, {}, true},    {19, 30, "value", "", {}, {}, true},
        {19, 30, "count", "", {}, {}, false},    {19, 46, "position", "program", {}, {}, true},
        {18, 60, "", "", {}, {4}, true},         {18, 60, "", "", {}, {4, 5}, false},
        {18, 77, "", "", {}, {2}, true},         {18, 77, "", "", {}, {1, 2}, false},
        {18, 78, "", "", {}, {3}, true},         {18, 78, "", "", {}, {3, 4}, false},
        {18, 2, "structured text", "", {}, {}, true}, {18, 2, "ST", "", {}, {}, true},
        // The normal comparison splits a key at blanks too: one word of a
        // name is right.
        {18, 2, "list", "", {}, {}, true},       {18, 2, "instruction list", "", {}, {}, true},
        {18, 37, "function block diagram", "", {}, {}, true}, {18, 37, "function block", "", {}, {}, true},
        {18, 52, "FBD", "structured text", {}, {}, true}, {18, 54, "semi-colons", "", {}, {}, true},
        {18, 54, "semicolon", "", {}, {}, true}, {18, 106, "underscore", "", {}, {}, true},
        {18, 62, "multi-line", "single line", {}, {}, true}, {18, 45, "left", "right", {}, {}, true},
        {18, 73, "false", "true", {}, {}, true}, {18, 73, "true", "true", {}, {}, false},
        {18, 66, "operand", "", {}, {}, true},   {18, 75, "IF", "", {}, {}, true},
        {18, 107, "condition", "", {}, {}, true},
    };
    // Building and loading a bank is done once per chapter, on its first row, and reused after
    // that. The rows may therefore stand in any order, as those of chapters 14 and 15 do.
    std::map<int, Marking> chapters;
    for (const Row &r : rows) {
        auto found = chapters.find(r.chapter);
        // Marking has no default constructor, so the map's operator[] cannot be used; emplace()
        // hands back the iterator to the new element.
        if (found == chapters.end())
            found = chapters.emplace(r.chapter, Marking(r.chapter)).first;
        EXPECT_EQ(found->second.right(r.question, QString::fromLatin1(r.first), QString::fromLatin1(r.second), r.values, r.ticked), r.right)
            << "chapter " << r.chapter << ", question " << r.question << ": \"" << r.first << "\" / \"" << r.second << "\"";
    }
}

// Chapter 17's first-word flag lives and dies with question 9's marking.
TEST(QuizChapterKeys, TheFirstWordRuleStaysWithItsPosition)
{
    const Marking m(17);
    // Question 9 with both boxes blank. It carries the first-word flag but gives nothing to
    // compare, which is the path on which the rule could be left switched on.
    const quiz::QuestionRecord unanswered = [&] {
        quiz::QuestionRecord r = m.record(9, {}, {}, {}, {});
        return r;
    }();
    // "hot standby" tells the two rules apart: question 8 takes it under the normal comparison,
    // while question 9 refuses it for "hot" in the rows above.
    const quiz::QuestionRecord q8 = m.record(8, QStringLiteral("hot standby"), {}, {}, {});
    // Question 9 has to come first and both must go through one call, or a rule carried over from
    // it could not reach question 8.
    const quiz::MarkTable table = quiz::markIt({unanswered, q8}, 0, m.m_bank, *m.m_key);
    EXPECT_FALSE(table.rows[0].answered);
    EXPECT_TRUE(table.rows[1].right);
    // The other chapters keep the normal comparison for the same words.
    const Marking ch16(16);
    // An extra word before the name is accepted here, so the normal comparison is in use although
    // chapter 17 was marked just before.
    EXPECT_TRUE(ch16.right(3, QStringLiteral("the DCS"), QStringLiteral("SCADA")));
}

// The checker's robot over a bank shaped like every key, with every
// single-choice letter written: the keys' kinds, ranges, units and
// computations hold together, and answering from the key scores all.
TEST(QuizChapterKeys, EveryKeyPassesTheCheckerOnABankOfItsShape)
{
    for (int chapter = 1; chapter <= 19; ++chapter) {
        // The letters go into a separate key, so the chapter's own key stays as it is for the
        // other tests. Odd chapters get the first option and even ones the last, which tries both
        // ends of the option list.
        const quiz::ChapterKey key = quiztest::withLetters(*quiz::chapterKey(chapter), chapter % 2 ? "(a)" : "(e)");
        const quiz::BankLoad load = quiz::loadBank(quiztest::bankShapedLike(key));
        // A bank that does not load makes the check below meaningless. The failure is fatal, so
        // the chapters after it are not tried.
        ASSERT_TRUE(load.ok()) << "chapter " << chapter;
        QStringList texts;
        // The problems are collected first and tested once, so that one failure shows the
        // chapter's whole list instead of the first problem alone.
        for (const quiz::BankProblem &p : quiz::checkBankAgainstKey(load.bank, key, 3))
            texts << p.text();
        EXPECT_TRUE(texts.isEmpty()) << "chapter " << chapter << ":\n" << texts.join(u'\n').toStdString();
    }
}

} // namespace
