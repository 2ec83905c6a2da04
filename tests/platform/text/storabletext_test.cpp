/*
 * Runs storableText on a table of texts with and without control characters, and hasLoneSurrogate
 * on whole and broken surrogate pairs.
 */
#include "platform/text/storabletext.h"

#include <gtest/gtest.h>

using namespace platform::text;

namespace {

TEST(StorableText, DropsControlCharactersButKeepsLineBreaksAndTabs)
{
    // Only the control character itself goes, so "\x1b[0m" leaves "[0m" behind. The DEL literal is
    // split because "\x7fc" would be read as one hex escape.
    const struct {
        const char *name;
        QString text;
        QString stored;
    } cases[] = {
        {"NUL in the middle", QStringLiteral("XIC(a)") + QChar(0) + QStringLiteral("OTE(b)"), "XIC(a)OTE(b)"},
        {"escape and bell", "a\x1b[0m\x07z", "a[0mz"},
        {"DEL", "ab\x7f" "c", "abc"},
        {"line breaks and tab stay", "one\r\ntwo\tthree\n", "one\r\ntwo\tthree\n"},
        {"other scripts stay", QStringLiteral(u"Pumpe läuft ✓"), QStringLiteral(u"Pumpe läuft ✓")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storableText(c.text), c.stored);
    }
}

TEST(StorableText, FindsHalvesOfBrokenSurrogatePairs)
{
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
    EXPECT_FALSE(hasLoneSurrogate(QString("ok ") + high + low)) << "a whole pair is one character";
    EXPECT_TRUE(hasLoneSurrogate(QString("a") + high));
    EXPECT_TRUE(hasLoneSurrogate(QString(low) + "a"));
    // The first high is followed by another high, so it stands alone even though the last two
    // units form a pair.
    EXPECT_TRUE(hasLoneSurrogate(QString(high) + high + low));
    EXPECT_FALSE(hasLoneSurrogate(QString()));
}

} // namespace
