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
        {Mode::Normal, "64", "", "64s", true},                      // a word, not a number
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

// The normal comparison's rules one by one: what each lets in, and the
// forms no rule reads into an answer (another ending than one letter more
// or less, a unit the question does not name, thousands separators, the
// parts of an answer joined).
TEST(QuizCompare, NormalRulesAndWhatNoRuleTakes)
{
    const Case cases[] = {
        // Step 8: the key word is the answer or one of its first three words.
        {Mode::Normal, "drum", "", "DRUM", true},
        {Mode::Normal, "drum", "", "drum controller", true},
        {Mode::Normal, "drum", "", "old drum", true},
        {Mode::Normal, "drum", "", "big old drum", true},          // the third word is the rest
        {Mode::Normal, "drum", "", "big old drum thing", false},
        {Mode::Normal, "drum", "", "big the drum", true},          // the third word loses its article
        {Mode::Normal, "drum", "", "old the drum", true},          // so does the second
        // One letter more or less, either way round.
        {Mode::Normal, "address", "", "addresss", true},
        {Mode::Normal, "sequencer", "", "sequence", true},
        {Mode::Normal, "channels", "", "channel", true},
        // Endings of more than one letter are other words to the marker.
        {Mode::Normal, "address", "", "addresses", false},
        {Mode::Normal, "Force", "", "forcing", false},
        {Mode::Normal, "Force", "", "forced", true},               // one letter more
        {Mode::Normal, "jog|inch", "", "jogging", false},
        {Mode::Normal, "latch|latching", "", "latches", false},
        {Mode::Normal, "scan", "", "scanned", false},
        // The key's end characters and separators.
        {Mode::Normal, "four(4)", "", "4", true},
        {Mode::Normal, "four(4)", "", "four", true},
        {Mode::Normal, "Array-to-Word", "", "word", true},
        {Mode::Normal, "|latch|", "", "latch", false},         // one word: the key as written
        {Mode::Normal, "tags/identifiers", "", "identifier", true},
        {Mode::Normal, "opto-coupler|optocoupler", "", "opto coupler", true},
        {Mode::Normal, "Emergency Stop", "", "E-stop", true},      // its second word
        {Mode::Normal, "failsafe", "", "fail-safe", false},        // no word joined from the parts
        {Mode::Normal, "Estop", "", "E stop", false},
        // The answer's read-as-blank characters split it into words.
        {Mode::Normal, "tag", "", "tag;member", true},
        {Mode::Normal, "tag", "", "[tag]", true},                  // " tag ": the second word
        {Mode::Normal, "tag", "", "(tag", true},
        // Units: only the question's own units text, after the first character.
        {Mode::Normal, "30", "seconds", "30seconds", true},
        {Mode::Normal, "30", "seconds", "30 seconds", true},       // the first word
        {Mode::Normal, "30", "seconds", "30s", true},              // one character more
        {Mode::Normal, "30", "seconds", "30 sec", true},           // the first word
        {Mode::Normal, "45", "volts", "45mV", false},
        {Mode::Normal, "45", "volts", "45volt", false},
        {Mode::Normal, "12", "%", "12%", true},
        {Mode::Normal, "12", "%", "12percent", false},
        {Mode::Normal, "12", "%", "12 %", true},
        {Mode::Normal, "seconds", "seconds", "seconds", true},
        // Numbers: no thousands separators, a "+" and the zeros tidied.
        {Mode::Normal, "6960", "", "6,960", false},
        {Mode::Normal, "6960", "", "6960", true},
        {Mode::Normal, "7", "", "+07", true},
        {Mode::Normal, "0.5", "", "0.500", true},
        {Mode::Normal, "1", "", "01", false},                      // its value is not above 1
        // Articles, in their order.
        {Mode::Normal, "sequencer", "", "a the sequencer", true},
        {Mode::Normal, "sequencer", "", "an sequencer", true},
        {Mode::Normal, "drum", "", "", false},
        {Mode::Exact, "6960", "", "6,960", true},                  // a comma is a blank, taken out
        {Mode::Exact, "1500", "", "15,00", true},
        {Mode::Exact, "SQL|Load", "", "Loading", false},
        {Mode::Exact, "SQL|Load", "", "the SQL", true},
        {Mode::Exact, "SQL|Load", "", "+SQL", true},
        {Mode::Exact, "100", "Hz", "100 Hz", true},
        {Mode::Exact, "100", "Hz", "100 hertz", false},
        {Mode::Exact, "90(ninety)", "%", "90%", true},
        {Mode::Exact, "90(ninety)", "%", "90 percent", false},
        {Mode::Exact, "64", "", "6 4", true},                      // blanks taken out
        {Mode::Exact, "64", "", " 64", true},
        {Mode::Exact, "16(sixteen)", "", "sixteens", false},
        {Mode::Exact, "0|15", "", "015", true},                    // leading zeros of a value above 0
        {Mode::Exact, "0|15", "", "16", false},
        {Mode::Exact, "0|15", "", "0", true},
        {Mode::Exact, "1E2", "", "100", true},
        {Mode::Exact, "100", "", "1E2E1", false},                  // the exponent twice: compared as text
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
