// One window's edit session on a block whose tags live in a map: what each
// accepted entry writes (exactly its own word, or one bit of word 0 as the
// tag holds it), what is never written (fields passed through, unchanged
// values), refusals that keep the field's own old text and edit, the live
// refresh around an edit, and the keys that begin, step, store and cancel.

#include "simulator/process/pidsetup/pidsession.h"
#include "tests/simulator/process/pidsetup/maptags.h"

#include "platform/forms/keycodes.h"

#include <gtest/gtest.h>

namespace varnholt::pidsetup {
namespace {

namespace keys = platform::keys;

class PidSessionTest : public ::testing::Test {
protected:
    PidSessionTest()
    {
        blocks[1][0] = 16; // RG set
        blocks[1][3] = 150;
        blocks[1][13] = 100;
        blocks[1][2] = 500;
        tags.values[QStringLiteral("PD[10]")] = QStringLiteral("16");
        session.Filltxts();
    }
    static int f(const char *name) { return fieldIndex(QLatin1String(name)); }
    const QString &text(const char *name) const { return session.state(f(name)).text; }
    // The field is current and the student types text into it (as the
    // window's keys do: the first character begins the edit).
    void type(const char *name, const QString &t)
    {
        session.gotFocus(f(name));
        for (QChar c : t) {
            const CharOutcome out = session.keyPress(c);
            ASSERT_EQ(out.action, CharOutcome::Action::Insert);
            session.setText(f(name), session.state(f(name)).text + out.ch);
        }
    }
    std::optional<QString> enter()
    {
        const KeyOutcome out = session.keyDown(keys::Return, 0);
        EXPECT_TRUE(out.swallow);
        return out.message.isEmpty() ? std::nullopt : std::optional(out.message);
    }

    PIDBlockTable blocks{3};
    testing::MapTags tags;
    PidSession session{blocks, tags, 1, QStringLiteral("PD[10]")};
};

TEST_F(PidSessionTest, AnAcceptedEntryWritesOnlyItsOwnWord)
{
    type("txtKc", QStringLiteral("2.5"));
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(tags.writes, QStringList{"PD[13]=250"});
    EXPECT_EQ(blocks[1][3], 250);
    EXPECT_EQ(text("txtKc"), "2.50");
    EXPECT_FALSE(session.Editing());
    EXPECT_EQ(session.state(f("txtKc")).look, Look::Selected);
}

TEST_F(PidSessionTest, AnOperandWithoutSubscriptWritesFromElementZero)
{
    PidSession bare{blocks, tags, 1, QStringLiteral("PD")};
    bare.Filltxts();
    bare.gotFocus(f("txtSPS"));
    bare.beginEdit(f("txtSPS"));
    bare.setText(f("txtSPS"), QStringLiteral("700"));
    EXPECT_EQ(bare.commit(f("txtSPS")), std::nullopt);
    EXPECT_EQ(tags.writes, QStringList{"PD[2]=700"});
}

TEST_F(PidSessionTest, PassingThroughFieldsOrStoringTheSameValueWritesNothing)
{
    blocks[1][9] = -5; // a dead band outside its limits, as read from the tags
    session.Filltxts();
    for (int g = 0; g < kFieldCount; ++g) {
        session.gotFocus(g);
        EXPECT_EQ(session.commit(g), std::nullopt) << field(g).name;
    }
    session.gotFocus(f("txtKc"));
    session.beginEdit(f("txtKc"));
    session.setText(f("txtKc"), QStringLiteral("1.50"));
    EXPECT_EQ(session.commit(f("txtKc")), std::nullopt);
    session.gotFocus(f("txtPIDCont"));
    session.beginEdit(f("txtPIDCont"));
    EXPECT_EQ(session.commit(f("txtPIDCont")), std::nullopt);
    EXPECT_TRUE(tags.writes.isEmpty()) << tags.writes.join(u' ').toStdString();
}

TEST_F(PidSessionTest, AFlagChangesOneBitOfWordZeroAsTheTagHoldsIt)
{
    // The executor has set DB and EN in the tag since the window opened.
    tags.values[QStringLiteral("PD[10]")] = QString::number(16 | 256 | 16384);
    type("txtAM", QStringLiteral("1"));
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(tags.writes, QStringList{QStringLiteral("PD[10]=%1").arg(16 | 2 | 256 | 16384)});
    EXPECT_EQ(text("txtAM"), "1");
    EXPECT_EQ(text("txtPIDCont"), "MANUAL");
    EXPECT_EQ(session.state(f("txtPIDCont")).listIndex, 1);
}

TEST_F(PidSessionTest, FlagEntriesAreReadAfterBlanksAndLeadingZeros)
{
    type("txtTM", QStringLiteral("01"));
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(text("txtTM"), "1");
    EXPECT_EQ(text("txtTimeMode"), "TIMED");
    EXPECT_EQ(blocks[1][0], 17);
    type("txtSC", QStringLiteral("5"));
    EXPECT_EQ(enter(), kFlagMessage);
    EXPECT_EQ(text("txtSC"), "0");
    EXPECT_TRUE(session.Editing()) << "the refused flag stays open for a new entry";
    EXPECT_EQ(session.EditTxt(), f("txtSC"));
}

TEST_F(PidSessionTest, AForcedTagIsReportedAndItsValueShownAgain)
{
    tags.forced.insert(QStringLiteral("PD[12]"));
    tags.values[QStringLiteral("PD[12]")] = QStringLiteral("42");
    type("txtSPS", QStringLiteral("900"));
    EXPECT_EQ(enter(), "\"PD[12]\" is forced, so the value was not stored.");
    EXPECT_EQ(text("txtSPS"), "42");
    EXPECT_EQ(blocks[1][2], 42);
}

TEST_F(PidSessionTest, ABlockOperandThatIsNoIntArrayStoresNothing)
{
    tags.type = QStringLiteral("REAL[40]");
    type("txtSPS", QStringLiteral("900"));
    EXPECT_EQ(enter(), "The control block \"PD[10]\" needs an INT array tag of at least 33 elements, so nothing "
                       "was stored.");
    EXPECT_TRUE(tags.writes.isEmpty());
    EXPECT_EQ(blocks[1][2], 500);
    EXPECT_EQ(text("txtSPS"), "500");
}

TEST_F(PidSessionTest, ARefusalPutsBackTheFieldsOwnTextAndKeepsItsEdit)
{
    type("txtTd", QStringLiteral("1"));
    EXPECT_EQ(enter(), std::nullopt);
    type("txtCV", QStringLiteral("250"));
    // The focus moves on (Tab): the other field is not selected while the
    // refused edit is open, and the focus stays there.
    (void)session.takeFocusRequest(); // the typing's own
    const auto refused = session.commit(f("txtCV"));
    session.gotFocus(f("txtOutMax"));
    EXPECT_EQ(refused, "Valid range is 0 to 100");
    EXPECT_EQ(text("txtCV"), "0");
    EXPECT_TRUE(session.Editing());
    EXPECT_EQ(session.EditTxt(), f("txtCV"));
    EXPECT_EQ(session.FocusTxt(), f("txtCV"));
    EXPECT_EQ(session.takeFocusRequest(), std::nullopt);
    EXPECT_FALSE(session.state(f("txtCV")).companionShown) << "the spin control goes with the commit";
    EXPECT_EQ(session.state(f("txtOutMax")).look, Look::Plain);
    session.setText(f("txtCV"), QStringLiteral("60"));
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(tags.writes.back(), "PD[26]=60");
}

TEST_F(PidSessionTest, TheRefreshSkipsTheFieldBeingEdited)
{
    type("txtSPS", QStringLiteral("77"));
    blocks[1][2] = 600;
    blocks[1][14] = 321;
    session.Updatetxts();
    EXPECT_EQ(text("txtSPS"), "77");
    EXPECT_EQ(text("txtPV"), "321");
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(tags.writes, QStringList{"PD[12]=77"});
}

TEST_F(PidSessionTest, InManualTheRefreshKeepsTheOutput)
{
    blocks[1][16] = 40;
    session.Filltxts();
    blocks[1][0] = 16 | 2; // AM
    blocks[1][16] = 90;
    blocks[1][15] = -12;
    blocks[1][0] |= 512; // UL
    session.Updatetxts();
    EXPECT_EQ(text("txtCV"), "40");
    EXPECT_EQ(text("txtSE"), "-12");
    EXPECT_EQ(text("txtUL"), "1");
    EXPECT_EQ(text("txtAM"), "0") << "AM is not refreshed live";
    blocks[1][0] = 16;
    session.Updatetxts();
    EXPECT_EQ(text("txtCV"), "90");
}

TEST_F(PidSessionTest, AModeListOpensOnTheModeInForceAndStoresOnlyTheFinalChoice)
{
    blocks[1][0] = 16 | 2; // MANUAL
    tags.values[QStringLiteral("PD[10]")] = QStringLiteral("18");
    session.Filltxts();
    session.gotFocus(f("txtPIDCont"));
    session.beginEdit(f("txtPIDCont"));
    EXPECT_EQ(session.state(f("txtPIDCont")).listIndex, 1);
    EXPECT_TRUE(session.state(f("txtPIDCont")).companionShown);
    EXPECT_EQ(session.commit(f("txtPIDCont")), std::nullopt);
    EXPECT_TRUE(tags.writes.isEmpty()) << "nothing changed, so AUTO never reached the loop";
    session.gotFocus(f("txtPIDCont"));
    EXPECT_TRUE(session.keyDown(keys::Space, 0).swallow);
    EXPECT_TRUE(session.keyDown(keys::Space, 0).swallow);
    EXPECT_EQ(session.state(f("txtPIDCont")).listIndex, 0);
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(tags.writes, QStringList{"PD[10]=16"});
    EXPECT_EQ(text("txtPIDCont"), "AUTO");
    EXPECT_EQ(text("txtAM"), "0");
}

TEST_F(PidSessionTest, EscapeAndCancelDropTheEdit)
{
    type("txtKc", QStringLiteral("7"));
    EXPECT_TRUE(session.keyDown(keys::Escape, 0).swallow);
    EXPECT_EQ(text("txtKc"), "1.50");
    EXPECT_FALSE(session.Editing());
    EXPECT_EQ(session.state(f("txtKc")).look, Look::Selected);
    type("txtSPS", QStringLiteral("9"));
    session.discardEdit();
    EXPECT_EQ(session.commit(f("txtSPS")), std::nullopt);
    EXPECT_EQ(text("txtSPS"), "500");
    EXPECT_TRUE(tags.writes.isEmpty());
    // Escape with no edit open changes nothing.
    EXPECT_TRUE(session.keyDown(keys::Escape, 0).swallow);
    EXPECT_FALSE(session.Editing());
}

TEST_F(PidSessionTest, EnterAfterUpOrDownStoresTheSteppedValue)
{
    session.gotFocus(f("txtKc"));
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(text("txtKc"), "1.50") << "the edit starts from the value shown";
    (void)session.keyDown(keys::Down, 0);
    EXPECT_EQ(text("txtKc"), "1.49");
    (void)session.keyDown(keys::Up, 0);
    (void)session.keyDown(keys::Up, 0);
    EXPECT_EQ(text("txtKc"), "1.51");
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(tags.writes, QStringList{"PD[13]=151"});
    EXPECT_FALSE(session.Editing());
    // At a limit the step stops.
    blocks[1][16] = 0;
    session.Filltxts();
    session.gotFocus(f("txtCV"));
    EXPECT_EQ(enter(), std::nullopt);
    (void)session.keyDown(keys::Down, 0);
    EXPECT_EQ(text("txtCV"), "0") << "Down stops at the lower limit";
}

// Enter, a double click or Right on a current field opens its edit on the
// value shown: leaving the field again stores nothing new.
TEST_F(PidSessionTest, BeginningAnEditKeepsTheShownValue)
{
    blocks[1][16] = 40;
    session.Filltxts();
    session.gotFocus(f("txtCV"));
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_TRUE(session.Editing());
    EXPECT_EQ(text("txtCV"), "40");
    EXPECT_EQ(session.state(f("txtCV")).spin, 40);
    EXPECT_EQ(session.commit(f("txtCV")), std::nullopt);
    session.gotFocus(f("txtKc"));
    session.beginEdit(f("txtKc"));
    EXPECT_EQ(text("txtKc"), "1.50");
    EXPECT_EQ(session.commit(f("txtKc")), std::nullopt);
    EXPECT_TRUE(tags.writes.isEmpty()) << tags.writes.join(u' ').toStdString();
    EXPECT_EQ(blocks[1][16], 40);
    EXPECT_EQ(blocks[1][3], 150);
}

// What is no number (or no 0 or 1 in a flag) is refused with the field's
// message and the value shown before stays, in the block and on screen.
TEST_F(PidSessionTest, AnEntryThatIsNoNumberIsRefusedAndTheOldValueKept)
{
    blocks[1][16] = 40;
    session.Filltxts();
    const struct {
        const char *field, *typed, *message, *kept;
    } cases[] = {
        {"txtKc", "abc", "Valid range is 0 to 32767", "1.50"},
        {"txtCV", "x1", "Valid range is 0 to 100", "40"},
        {"txtSPS", "5 0", "Valid range is 0 to 16383", "500"},
        {"txtTM", "a", "Valid values are 0 and 1", "0"},
    };
    for (const auto &c : cases) {
        type(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.field), QString::fromLatin1(c.typed)) << c.field << ": typed as it is";
        EXPECT_EQ(enter(), QString::fromLatin1(c.message)) << c.field;
        EXPECT_EQ(text(c.field), QString::fromLatin1(c.kept)) << c.field;
        EXPECT_TRUE(session.keyDown(keys::Escape, 0).swallow);
        EXPECT_FALSE(session.Editing()) << c.field;
    }
    EXPECT_TRUE(tags.writes.isEmpty()) << tags.writes.join(u' ').toStdString();
    EXPECT_EQ(blocks[1][3], 150);
    EXPECT_EQ(blocks[1][16], 40);
}

TEST_F(PidSessionTest, KeysBeginEditsAsTheFieldKindWants)
{
    // Right keeps the text; typing starts afresh with the character typed.
    session.gotFocus(f("txtDead"));
    (void)session.keyDown(keys::Right, 0);
    EXPECT_TRUE(session.Editing());
    EXPECT_EQ(text("txtDead"), "0");
    EXPECT_TRUE(session.state(f("txtDead")).companionShown);
    (void)session.keyDown(keys::Escape, 0);
    const CharOutcome letter = session.keyPress(u'a');
    EXPECT_EQ(letter.action, CharOutcome::Action::Insert);
    EXPECT_EQ(letter.ch, u'a');
    EXPECT_EQ(letter.field, f("txtDead"));
    EXPECT_EQ(text("txtDead"), "");
    (void)session.keyDown(keys::Escape, 0);
    // A quote goes on unchanged and starts nothing; Enter and Escape never type.
    EXPECT_EQ(session.keyPress(u'"').action, CharOutcome::Action::Pass);
    EXPECT_FALSE(session.Editing());
    EXPECT_EQ(session.keyPress(u'\r').action, CharOutcome::Action::Cancel);
    // Alt with any key does nothing.
    EXPECT_FALSE(session.keyDown(keys::Return, keys::AltMask).swallow);
    EXPECT_FALSE(session.Editing());
    // A read-only field current: Enter and typing change nothing.
    session.gotFocus(f("txtPV"));
    EXPECT_EQ(session.takeFocusRequest(), kFakeBox);
    EXPECT_EQ(enter(), std::nullopt);
    EXPECT_EQ(session.keyPress(u'5').action, CharOutcome::Action::Pass);
    EXPECT_FALSE(session.Editing());
}

TEST_F(PidSessionTest, AWindowWhoseBlockIsGoneStoresNothing)
{
    type("txtSPS", QStringLiteral("1"));
    blocks.resize(1); // File Close
    EXPECT_EQ(enter(), "The PID instruction of this window is no longer in the program, so nothing was stored.");
    EXPECT_TRUE(tags.writes.isEmpty());
    session.Updatetxts();
    EXPECT_EQ(session.block(), nullptr);
}

} // namespace
} // namespace varnholt::pidsetup
