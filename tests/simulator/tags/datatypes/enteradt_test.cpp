/*
 * Checks how a typed data type text is normalised, then handed to a receiver or refused with a
 * reason, and which display styles a base type offers. handOverDataType corrects spelling against
 * the catalog and adjusts the dimensions before the receiver sees anything, so a refused text
 * never reaches it. RecordingReceiver notes what arrived, and a last test feeds random texts to
 * EnterADT and holds the accepted ones against checkTypeText.
 */
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/typetext/typedims.h"
#include "tests/simulator/tags/datatypes/recordingreceiver.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using varnholt::testing::RecordingReceiver;

namespace {

// The built-in types plus two project types, enough to show that "mixer" is corrected to "Mixer"
// while the uncatalogued "Pump" passes as typed.
QStringList catalog()
{
    QStringList names = builtInDataTypes();
    names << QStringLiteral("Mixer") << QStringLiteral("Valve");
    return names;
}

struct Case {
    const char *typed;
    bool accepted;
    const char *text; // the text handed over (accepted) or kept (refused)
};

TEST(EnterADT, NormalisesRefusesAndHandsOverOnlyWhatItAccepts)
{
    // BOOL arrays are rounded up to whole words of 32: 1 gives 32 and 33 gives 64. The limit is
    // 32736, or 1023 words, because 32737 would round up to 32768, one more than the largest
    // dimension of 32767. BOOL also turns zero and negative sizes into 32 and drops a second
    // dimension, where other types refuse "[-4]" and "[0,5]". A lone "[0]", "[]" or "[abc]" makes
    // the type a scalar.
    const Case cases[] = {
        {" DINT[3] ", true, "DINT[3]"},
        {"DINT[0]", true, "DINT"},
        {"DINT[abc]", true, "DINT"},
        {"DINT[]", true, "DINT"},
        {"DINT[2,3]", true, "DINT[2,3]"},
        {"DINT[2,3,4]", true, "DINT[2,3,4]"},
        {"BOOL[1]", true, "BOOL[32]"},
        {"BOOL[32]", true, "BOOL[32]"},
        {"BOOL[33]", true, "BOOL[64]"},
        {"BOOL[-4]", true, "BOOL[32]"},
        {"BOOL[0,5]", true, "BOOL[32]"},
        {"BOOL[32736]", true, "BOOL[32736]"},
        {"BOOL[2,3]", true, "BOOL[32]"},
        {"bool[5]", true, "BOOL[32]"},
        {"dint[4]", true, "DINT[4]"},
        {"mixer[3]", true, "Mixer[3]"},
        {"Valve", true, "Valve"},
        {"BOOL", true, "BOOL"},
        {"Pump[2]", true, "Pump[2]"},
        {"", true, ""},
        {"BOOL[32737]", false, "BOOL[32737]"},
        {"BOOL[40000]", false, "BOOL[40000]"},
        {"BOOL[5", false, "BOOL[5"},
        {"BOOL[,5]", false, "BOOL[,5]"},
        {"DINT[1,2,3,4]", false, "DINT[1,2,3,4]"},
        {"DINT[0,5]", false, "DINT[0,5]"},
        {"DINT[-4]", false, "DINT[-4]"},
        {"REAL[2,-1]", false, "REAL[2,-1]"},
        {"DINT[3,x]", false, "DINT[3,x]"},
        {"DINT[2.5]", false, "DINT[2.5]"},
        {"DINT[32768]", false, "DINT[32768]"},
        {"DINT[5", false, "DINT[5"},
        {"DINT[5]x", false, "DINT[5]x"},
        {"]x[", false, "]x["},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh receiver for each case, so its list holds only what this one text caused.
        RecordingReceiver receiver;
        const HandOverResult result = handOverDataType(QString::fromUtf8(c.typed), catalog(), &receiver);
        EXPECT_EQ(result.text, QString::fromUtf8(c.text));
        if (c.accepted) {
            EXPECT_EQ(result.outcome, HandOverOutcome::HandedOver) << result.reason.toStdString();
            EXPECT_EQ(receiver.offered, QStringList{QString::fromUtf8(c.text)});
        } else {
            EXPECT_EQ(result.outcome, HandOverOutcome::Refused);
            EXPECT_FALSE(result.reason.isEmpty());
            EXPECT_TRUE(receiver.offered.isEmpty()) << "nothing handed over";
        }
    }
}

// ReceiverRefused is kept apart from Refused: here the text was valid and was offered, and it was
// the receiver that turned it down.
TEST(EnterADT, AReceiverThatRefusesIsTold)
{
    RecordingReceiver refusing(false);
    const HandOverResult result = handOverDataType(QStringLiteral("TIMER[2]"), catalog(), &refusing);
    EXPECT_EQ(result.outcome, HandOverOutcome::ReceiverRefused);
    EXPECT_EQ(refusing.offered, QStringList{"TIMER[2]"});
}

TEST(EnterADT, RefusalIsShownThroughTheDialogProvider)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(platform::kAppTitle,
                      "Failed to set the data type \"BOOL[32737]\". A BOOL array holds at most 32736 elements.",
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    // No receiver is needed, since the text is refused before the hand-over.
    showTypeRefusal(handOverDataType(QStringLiteral("BOOL[32737]"), catalog(), nullptr));
}

// selected is an index into items: 2 is "Decimal" for the integer types and 0 is "Float" for REAL,
// and defaultStyleFor must name the same entry. The base type is matched with regard to case, so
// "real" has no styles.
TEST(StyleRules, FollowTheBaseType)
{
    const QStringList integer = {"Binary", "Octal", "Decimal", "Hex"};
    for (const char *base : {"DINT", "BOOL", "INT", "SINT"}) {
        SCOPED_TRACE(base);
        const std::optional<StyleChoices> choices = styleChoicesFor(QString::fromUtf8(base));
        ASSERT_TRUE(choices);
        EXPECT_EQ(choices->items, integer);
        EXPECT_EQ(choices->selected, 2);
        EXPECT_EQ(defaultStyleFor(QString::fromUtf8(base)), std::optional<QString>("Decimal"));
    }
    const std::optional<StyleChoices> real = styleChoicesFor(u"REAL");
    ASSERT_TRUE(real);
    EXPECT_EQ(real->items, QStringList({"Float", "Exponential"}));
    EXPECT_EQ(real->selected, 0);
    EXPECT_EQ(defaultStyleFor(u"REAL"), std::optional<QString>("Float"));
    for (const char *base : {"TIMER", "Mixer", "real", ""}) {
        SCOPED_TRACE(base);
        EXPECT_FALSE(styleChoicesFor(QString::fromUtf8(base)));
        EXPECT_FALSE(defaultStyleFor(QString::fromUtf8(base)));
    }
}

} // namespace

namespace {

// Whatever the student types, an accepted text is one the tag rows can be
// built for: it passes the type-text check, and a BOOL array holds whole words.
TEST(EnterADT, EveryAcceptedTextPassesTheTypeTextCheck)
{
    // Limited to the characters type texts are made of, so that random strings often come close to
    // real ones such as "BOOL[3,".
    const QString alphabet = QStringLiteral("DINTBOOLbool[],,0123456789-.x ");
    // The fixed seed produces the same texts in every run, so a failure can be repeated. The
    // unsigned 32-bit arithmetic wraps around by definition, and the result uses the upper bits,
    // since the low bits of such a generator repeat quickly.
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    const QStringList names = catalog();
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // Lengths run from 0 to 11, so the empty text is tried too and "BOOL[32736]" is just short
        // enough to occur.
        const int length = int(next() % 12);
        for (int j = 0; j < length; ++j)
            text += alphabet.at(int(next() % alphabet.size()));
        const EnterADTResult result = EnterADT(text, names);
        if (!result.ok())
            continue;
        ++accepted;
        const TypeTextCheck check = checkTypeText(result.text);
        ASSERT_TRUE(check.ok()) << text.toStdString() << " gave " << result.text.toStdString();
        if (check.base == u"BOOL" && !check.dims.isEmpty()) {
            ASSERT_EQ(check.dims.size(), 1) << text.toStdString();
            ASSERT_EQ(check.dims.first() % 32, 0) << text.toStdString();
        }
    }
    // Refused texts are skipped above, so without this an EnterADT that refused everything would
    // pass.
    EXPECT_GT(accepted, 1000);
}

} // namespace
