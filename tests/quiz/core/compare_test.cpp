#include "quiz/core/compare.h"

#include <gtest/gtest.h>

namespace {

enum class Mode { Normal, Exact };

struct Case {
    Mode mode;
    const char *key;
    const char *units;
    const char *answer;
    bool right;
};

// Every example of the comparisons, and the edges that decide them.
TEST(QuizCompare, NormalAndExactExamples)
{
    const Case cases[] = {
        {Mode::Normal, "sequencer|SQO", "", "Sequencers", true},
        {Mode::Normal, "sequencer|SQO", "", "the sequencer", true},
        {Mode::Normal, "sequencer|SQO", "", "SQO instruction", true},
        {Mode::Normal, "sequencer|SQO", "", "an SQO", true},
        {Mode::Normal, "sequencer|SQO", "", "sequencer output", true},
        {Mode::Normal, "sequencer|SQO", "", "seq", false},
        {Mode::Normal, "drum", "", "drum controller", true},
        {Mode::Normal, "drum", "", "a mechanical drum", true},
        {Mode::Normal, "drum", "", "big old drum thing", false},
        {Mode::Normal, "data table", "", "table", true},
        {Mode::Normal, "data table", "", "data", true},
        {Mode::Normal, "data table", "", "a data table", true},
        {Mode::Normal, "64", "", "64", true},
        // A number one digit short or long is another number, though a word
        // one letter short or long is taken.
        {Mode::Normal, "64", "", "6", false},
        {Mode::Normal, "64", "", "640", false},
        {Mode::Normal, "relays", "", "relay", true},
        {Mode::Normal, "relay", "", "relays", true},
        {Mode::Normal, "16(sixteen)", "", "1", false},
        {Mode::Normal, "16(sixteen)", "", "161", false},
        {Mode::Normal, "16(sixteen)", "", "sixteen", true},
        {Mode::Exact, "64", "", "64", true},
        {Mode::Exact, "64", "", "064", true},
        {Mode::Exact, "64", "", "64.0", true},
        {Mode::Exact, "64", "", "6", false},
        {Mode::Exact, "64", "", "640", false},
        {Mode::Exact, "SQL|Load", "", "S Q L", true},
        {Mode::Exact, "SQL|Load", "", "load", true},
        {Mode::Exact, "SQL|Load", "", "SQLs", false},
        {Mode::Exact, "0(zero)1(one)", "", "0", true},
        {Mode::Exact, "0(zero)1(one)", "", "zero", true},
        {Mode::Exact, "0(zero)1(one)", "", "1", true},
        {Mode::Exact, "0(zero)1(one)", "", "one", true},
        {Mode::Exact, "0(zero)1(one)", "", "two", false},
        {Mode::Exact, "1|one|0|zero", "", "ONE", true},
        {Mode::Exact, "1|one|0|zero", "", "0", true},
        {Mode::Exact, "1|one|0|zero", "", "2", false},
        {Mode::Exact, "10101011", "", "10101011", true},
        {Mode::Exact, "10101011", "", "010101011", true},
        {Mode::Exact, "10101011", "", "10101011.0", true},
        {Mode::Exact, "10101011", "", "10101001", false},
        {Mode::Exact, "30", "seconds", "30", true},
        {Mode::Exact, "30", "seconds", "30 seconds", true},
        {Mode::Exact, "30", "seconds", "30seconds", true},
        {Mode::Exact, "30", "seconds", "30 s", false},
        {Mode::Normal, "30", "seconds", "30 s", true},
        {Mode::Exact, "0.5", "", ".50", true},
        {Mode::Exact, "0.5", "", "0.50", true},
        {Mode::Exact, "100", "", "2E301", false}, // fails the exponent test: compared as text
        {Mode::Exact, "100", "", "1E2", true},
        {Mode::Normal, "", "", "anything", false},   // no key entry
        {Mode::Normal, "a||b", "", "a", false},      // an empty word
        {Mode::Exact, "a||b", "", "a", false},
        {Mode::Normal, "drum", "", "", false},       // an empty answer is "zzz"
    };
    for (const Case &c : cases) {
        quiz::CompareFlags flags;
        const QString key = QString::fromUtf8(c.key);
        const QString answer = QString::fromUtf8(c.answer);
        const QString units = QString::fromUtf8(c.units);
        const quiz::CompareResult r = c.mode == Mode::Exact ? quiz::checkExactAnswer(answer, key, units, flags)
                                                            : quiz::checkTextAnswer(answer, key, units, flags);
        EXPECT_EQ(r.right, c.right) << (c.mode == Mode::Exact ? "exact " : "normal ") << c.key << " / " << c.answer
                                    << " prepared as " << r.answer.toStdString();
    }
}

// The forms a student writes for a key's word (another ending, a word split
// at a hyphen, a number with its unit's symbol), and the neighbours that
// stay wrong.
TEST(QuizCompare, WordFormsAndUnitSpellings)
{
    const Case cases[] = {
        {Mode::Normal, "Force", "", "forcing", true},      // the final e dropped
        {Mode::Normal, "Force", "", "forced", true},
        {Mode::Normal, "Force", "", "override", false},
        {Mode::Normal, "jog|inch", "", "jogging", true},   // the last letter doubled
        {Mode::Normal, "jog|inch", "", "inching", true},
        {Mode::Normal, "jog|inch", "", "seal", false},
        {Mode::Normal, "address", "", "addresses", true},  // a plural in "es"
        {Mode::Normal, "latches", "", "latch", true},      // either way round
        {Mode::Normal, "scan", "", "scanned", true},
        {Mode::Normal, "scan", "", "scanner", false},      // another word, not an ending
        {Mode::Normal, "MOV", "", "moving", false},        // a mnemonic takes no ending
        {Mode::Normal, "ADD", "", "added", false},
        {Mode::Normal, "Emergency|Estop", "", "E-stop", true}, // a word split at its hyphen
        {Mode::Normal, "Emergency|Estop", "", "E stop", true},
        {Mode::Normal, "Emergency|Estop", "", "stop", false},
        {Mode::Normal, "45", "volts", "45V", true},        // the unit's symbol
        {Mode::Normal, "45", "volts", "45volts", true},
        {Mode::Normal, "45", "volts", "45mA", false},      // another unit
        {Mode::Normal, "30", "seconds", "30s", true},
        {Mode::Normal, "12", "%", "12percent", true},
    };
    for (const Case &c : cases) {
        quiz::CompareFlags flags;
        const quiz::CompareResult r = quiz::checkTextAnswer(QString::fromUtf8(c.answer), QString::fromUtf8(c.key), QString::fromUtf8(c.units), flags);
        EXPECT_EQ(r.right, c.right) << c.key << " / " << c.answer << " prepared as " << r.answer.toStdString();
    }
    struct Number {
        const char *answer;
        const char *units;
        const char *number; // empty: not a number with those units
    } numbers[] = {{"45 V", "volts", "45"}, {"45 volts", "volts", "45"}, {"45 volt", "V", "45"}, {"1.5 ohm", "ohms", "1.5"},
                   {"45 A", "volts", ""},  {"V", "volts", ""},          {"45", "", ""},         {"2 min", "minutes", "2"}};
    for (const Number &n : numbers) {
        const std::optional<QString> got = quiz::numberBeforeUnits(QString::fromUtf8(n.answer), QString::fromUtf8(n.units));
        EXPECT_EQ(got.value_or(QString()), QString::fromUtf8(n.number)) << n.answer << " in " << n.units;
    }
}

TEST(QuizCompare, PreparedAnswersAndWords)
{
    quiz::CompareFlags flags;
    struct Prepared {
        const char *answer;
        const char *prepared;
    } numbers[] = {{"+07", "7"}, {"0.500", "0.5"}, {"01", "01"}, {"the big-old/red drum", "big old red drum"}};
    for (const Prepared &p : numbers)
        EXPECT_EQ(quiz::checkTextAnswer(QString::fromUtf8(p.answer), QStringLiteral("x"), {}, flags).answer, QString::fromUtf8(p.prepared)) << p.answer;
    const quiz::CompareResult words = quiz::checkTextAnswer(QStringLiteral("big old the drum thing"), QStringLiteral("x"), {}, flags);
    EXPECT_EQ(words.word1, QStringLiteral("big"));
    EXPECT_EQ(words.word2, QStringLiteral("old"));
    EXPECT_EQ(words.word3, QStringLiteral("drum thing"));
    const quiz::CompareResult one = quiz::checkTextAnswer(QStringLiteral("drum"), QStringLiteral("x"), {}, flags);
    EXPECT_EQ(one.word1, quiz::kNoWord);
    EXPECT_EQ(quiz::checkExactAnswer(QStringLiteral(".50"), QStringLiteral("1"), {}, flags).answer, QStringLiteral("0.5"));
}

TEST(QuizCompare, FlagsAndTheChapterStep)
{
    // The exact flag sends the normal comparison to the exact one and is
    // cleared there, unless blank 1 of a pair is being compared.
    quiz::CompareFlags flags{true, false};
    EXPECT_FALSE(quiz::checkTextAnswer(QStringLiteral("640"), QStringLiteral("64"), {}, flags).right);
    EXPECT_FALSE(flags.exactKey);
    quiz::CompareFlags pair{true, true};
    EXPECT_TRUE(quiz::checkTextAnswer(QStringLiteral("064"), QStringLiteral("64"), {}, pair).right);
    EXPECT_TRUE(pair.exactKey);
    // A chapter's own step decides once the answer is prepared and the key split.
    quiz::CompareFlags normal;
    QStringList seenKey;
    const auto firstOnly = [&](const QString &prepared, const QStringList &key, quiz::CompareFlags &) -> std::optional<bool> {
        seenKey = key;
        return prepared.toUpper() == key.first().toUpper();
    };
    EXPECT_TRUE(quiz::checkTextAnswer(QStringLiteral("the hot"), QStringLiteral("hot|cold"), {}, normal, firstOnly).right);
    EXPECT_EQ(seenKey, (QStringList{"hot", "cold"}));
    EXPECT_FALSE(quiz::checkTextAnswer(QStringLiteral("cold"), QStringLiteral("hot|cold"), {}, normal, firstOnly).right);
}

TEST(QuizCompare, KeySplitting)
{
    EXPECT_EQ(quiz::splitKey(QStringLiteral("a|b/c"), QStringLiteral("|/")), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(quiz::splitKey(QStringLiteral("a||b"), QStringLiteral("|")).has_value());
    EXPECT_FALSE(quiz::splitKey(QString(), QStringLiteral("|")).has_value());
    // More than nine splits: the first ten words.
    const std::optional<QStringList> many = quiz::splitKey(QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12"), QStringLiteral("|"));
    ASSERT_TRUE(many.has_value());
    EXPECT_EQ(many->size(), 10);
    EXPECT_EQ(many->last(), QStringLiteral("10"));
}

} // namespace
