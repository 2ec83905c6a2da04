/*
 * Checks chapter 11's answer key from its stored entries through to marking, then the number
 * formatting that computed keys use. The key's entries are first counted by kind; load() then
 * turns an entry and a set of drawn values into the expected text and its flags, and
 * checkTextAnswer() compares typed answers under those flags. The last test needs no chapter: it
 * builds a one-question key of its own.
 */
#include "quiz/chapters/keys.h"
#include "quiz/core/compare.h"

#include <gtest/gtest.h>

namespace {

using quiz::EntryKind;

TEST(QuizKeys, ChapterElevenHasEveryEntryOfItsKind)
{
    const quiz::ChapterKey *key = quiz::chapterKey(11);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->size(), 80);
    QMap<EntryKind, int> kinds;
    int exactTwoBlank = 0;
    for (int b = 1; b <= 80; ++b) {
        // Stops the test at a gap, so the lookup below always finds a real entry to count.
        ASSERT_TRUE(key->entries().contains(b)) << "question " << b << " has no entry";
        ++kinds[key->entries()[b].kind];
    }
    // The five counts add up to 80, so changing one entry's kind means changing two of them.
    EXPECT_EQ(kinds[EntryKind::Letter], 36);
    EXPECT_EQ(kinds[EntryKind::LetterSet], 4);
    EXPECT_EQ(kinds[EntryKind::Text], 22);
    EXPECT_EQ(kinds[EntryKind::Exact], 16);
    EXPECT_EQ(kinds[EntryKind::Computed], 2);
    // Each comparison adds 0 or 1, so a total of 4 means all four questions are Exact.
    for (int b : {26, 41, 59, 69})
        exactTwoBlank += key->entries()[b].kind == EntryKind::Exact;
    EXPECT_EQ(exactTwoBlank, 4);
    EXPECT_TRUE(key->isComplete()); // its bank's letters are written
}

TEST(QuizKeys, FlagsBelongToTheirOwnEntry)
{
    const quiz::ChapterKey &key = *quiz::chapterKey(11);
    const quiz::Values none{};
    struct Case {
        int question;
        bool exact;
        bool present;
    } cases[] = {{28, true, true}, {29, false, true}, {64, true, true}, {36, false, true}, {26, true, true}, {23, false, true}, {1, false, true}};
    for (const Case &c : cases) {
        const quiz::LoadedEntry e = key.load(c.question, none);
        EXPECT_EQ(e.present, c.present) << c.question;
        EXPECT_EQ(e.flags.exactKey, c.exact) << c.question;
        EXPECT_FALSE(e.flags.sameAllowed) << c.question;
    }
}

TEST(QuizKeys, ComputedBitMasks)
{
    const quiz::ChapterKey &key = *quiz::chapterKey(11);
    const quiz::LoadedEntry q30 = key.load(30, {1, 0, 1, 1, 0});
    EXPECT_EQ(q30.text, QStringLiteral("11101000"));
    EXPECT_TRUE(q30.flags.exactKey);
    // An exact key still accepts a leading zero or a trailing ".0"; a changed digit is refused
    // below.
    for (const char *answer : {"11101000", "011101000", "11101000.0"}) {
        quiz::CompareFlags flags{q30.flags.exactKey, false};
        EXPECT_TRUE(quiz::checkTextAnswer(QString::fromLatin1(answer), q30.text, {}, flags).right) << answer;
    }
    quiz::CompareFlags flags{true, false};
    EXPECT_FALSE(quiz::checkTextAnswer(QStringLiteral("11101001"), q30.text, {}, flags).right);
    EXPECT_EQ(key.load(31, {1, 1, 0, 1, 1}).text, QStringLiteral("10000111"));
    // With every value zero the leading 1 remains, so it does not depend on the drawn values.
    EXPECT_EQ(key.load(31, {0, 0, 0, 0, 0}).text, QStringLiteral("10000000"));
}

TEST(QuizKeys, NumberPatternsAndFailures)
{
    // Ties round away from zero (12.5 gives 13, -12.5 gives -13), and -0.4 must lose its minus
    // sign.
    struct Case {
        double value;
        int decimals;
        const char *text;
    } cases[] = {{1300.5, 0, "1301"}, {12.5, 0, "13"}, {-12.5, 0, "-13"}, {0.4, 0, "0"}, {-0.4, 0, "0"},
                 {7.25, 1, "7.3"}, {1234567.0, 0, "1234567"}, {2.0, 1, "2.0"}};
    for (const Case &c : cases)
        EXPECT_EQ(quiz::numberPattern(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(quiz::valueText(1.0f), QStringLiteral("1"));
    EXPECT_EQ(quiz::valueText(0.5f), QStringLiteral("0.5"));
    // A zero first value makes the quotient infinite, which must come out as "0"; 0.5 gives 1 /
    // 0.5 = 2 through the same function.
    const quiz::ChapterKey failing(5, 1, {{1, quiz::computed([](const quiz::Values &v) { return quiz::numberPattern(1.0 / v[0], 0); })}}, {});
    EXPECT_EQ(failing.load(1, {0, 0, 0, 0, 0}).text, QStringLiteral("0")); // division by zero
    EXPECT_EQ(failing.load(1, {0.5f, 0, 0, 0, 0}).text, QStringLiteral("2"));
}

} // namespace
