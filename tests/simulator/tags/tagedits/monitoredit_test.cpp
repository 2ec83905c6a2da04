/*
 * Runs the edits of the monitor view against a real database file and the running program's
 * tables: a typed value, force mask, style or description goes in, and the outcome, the message
 * and what is stored afterwards are compared. CheckValueEntry judges the text alone,
 * StoreValueEntry does the writing and names the cause when nothing is stored, and CommitValue
 * answers with an outcome for the whole step. With scanning on, the tests read values back from
 * the live tables; styles and descriptions are read back from the database rows of one scope.
 * Tables of cases share one fixture, so each loop puts back the state its cases change before the
 * next one runs.
 */
#include "simulator/tags/tagedits/monitoredit.h"
#include "tests/simulator/tags/tagedits/livetagsfixture.h"
#include "tests/support/queryplan.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

// Takes its setup from LiveTagsFixture: Counter 5, Small 3, Hexy 255, real1 1.5 and the array Arr
// are live, and scanning is on, before a test body starts.
class MonitorEditTest : public LiveTagsFixture {};

// Covers the three ways an entry can end here: Stored changes the live value, Refused leaves it
// and gives a message, and KeepOpen leaves it without a message. An entry of no characters keeps
// the editor open, while one of blanks only is refused as no value typed.
TEST_F(MonitorEditTest, ValueEntryTable)
{
    // One entry typed into one tag. For Refused and KeepOpen the stored text is the value
    // registerLive gave the tag, which shows that nothing was written.
    struct Case {
        const char *tag, *type, *style, *entry;
        CommitOutcome outcome;
        const char *stored; // live value afterwards
        // Both texts are empty unless the entry is refused. The title and the wording differ by
        // type: a REAL gives "New Tag Value" and "Value", the whole-number types "Tag Value" and
        // "value", and the comparison is exact.
        const char *title;
        const char *message;
    };
    // The REAL limits follow from rounding to 32 bits. 3.4028235e38 rounds to the largest REAL and
    // is stored, while 3.4028236e38 lies past the halfway point above it and overflows. At the
    // other end 1.4e-45 rounds to the smallest number above 0, shown as 1.401298E-45, but 1e-46 is
    // less than half of that and would become 0.
    const Case cases[] = {
        {"Counter", "DINT", "Decimal", "42", CommitOutcome::Stored, "42", "", ""},
        {"Counter", "DINT", "Decimal", "", CommitOutcome::KeepOpen, "5", "", ""},
        {"Hexy", "DINT", "Hex", "16#10", CommitOutcome::Stored, "16", "", ""},
        // A radix entry is a bit pattern of the tag's width, stored as its value.
        {"Small", "SINT", "Decimal", "16#FF", CommitOutcome::Stored, "-1", "", ""},
        {"Hexy", "DINT", "Hex", "16#FFFF_FFFF", CommitOutcome::Stored, "-1", "", ""},
        {"Small", "SINT", "Decimal", "-200", CommitOutcome::Refused, "3", "Tag Value",
         "Failed to set tag \"Small\" value.\r\nValue string invalid. '-200' is out of range: a SINT holds -128 to 127."},
        // What the tag cannot hold as typed is refused with the reason, never
        // stored rounded, wrapped or as 0.
        {"Small", "SINT", "Decimal", "200", CommitOutcome::Refused, "3", "Tag Value",
         "Failed to set tag \"Small\" value.\r\n'200' is out of range: a SINT holds -128 to 127."},
        {"Counter", "DINT", "Decimal", "abc", CommitOutcome::Refused, "5", "Tag Value",
         "Failed to set tag \"Counter\" value.\r\n'abc' is not a number."},
        {"Counter", "DINT", "Decimal", "3 4", CommitOutcome::Refused, "5", "Tag Value",
         "Failed to set tag \"Counter\" value.\r\n'3 4' is not a number."},
        {"Counter", "DINT", "Decimal", "   ", CommitOutcome::Refused, "5", "Tag Value",
         "Failed to set tag \"Counter\" value.\r\nNo value was typed."},
        {"Counter", "DINT", "Decimal", "1.5", CommitOutcome::Refused, "5", "Tag Value",
         "Failed to set tag \"Counter\" value.\r\n'1.5' has a fraction: a DINT holds whole numbers only."},
        {"Counter", "DINT", "Decimal", "1e3", CommitOutcome::Stored, "1000", "", ""},
        {"Hexy", "DINT", "Hex", "FF", CommitOutcome::Refused, "255", "Tag Value",
         "Failed to set tag \"Hexy\" value.\r\n'FF' is not a number. A hexadecimal value is typed with 16# in front, "
         "such as 16#1F."},
        {"Hexy", "DINT", "Hex", "16#FFZ", CommitOutcome::Refused, "255", "Tag Value",
         "Failed to set tag \"Hexy\" value.\r\n'16#FFZ' is not a number. A hexadecimal value is typed with 16# in "
         "front, such as 16#1F."},
        {"real1", "REAL", "Float", "1.5e-50", CommitOutcome::Refused, "1.5", "New Tag Value",
         "Failed to set tag \"real1\" Value.\r\n'1.5e-50' is too near to 0: a REAL holds no number nearer to 0 than "
         "1.4E-45 (or -1.4E-45) but 0 itself, so it would be stored as 0."},
        {"real1", "REAL", "Float", "0", CommitOutcome::Stored, "0", "", ""},
        {"real1", "REAL", "Float", "1E39", CommitOutcome::Refused, "1.5", "New Tag Value",
         "Failed to set tag \"real1\" Value.\r\nFloating point overflow occurred."},
        // Every value a REAL holds is taken, the largest and the smallest;
        // what would be stored as 0 is told as that, not as an overflow.
        {"real1", "REAL", "Float", "3.4028235e38", CommitOutcome::Stored, "3.4028235E+38", "", ""},
        {"real1", "REAL", "Float", "-3.40282347e+38", CommitOutcome::Stored, "-3.4028235E+38", "", ""},
        {"real1", "REAL", "Float", "1.4e-45", CommitOutcome::Stored, "1.401298E-45", "", ""},
        {"real1", "REAL", "Float", "1e-46", CommitOutcome::Refused, "1.5", "New Tag Value",
         "Failed to set tag \"real1\" Value.\r\n'1e-46' is too near to 0: a REAL holds no number nearer to 0 than "
         "1.4E-45 (or -1.4E-45) but 0 itself, so it would be stored as 0."},
        {"real1", "REAL", "Float", "3.4028236e38", CommitOutcome::Refused, "1.5", "New Tag Value",
         "Failed to set tag \"real1\" Value.\r\nFloating point overflow occurred."},
    };
    // The live tables are built anew for each case, because a stored entry would otherwise be the
    // next case's starting value: after 42 goes into Counter, the empty entry still expects to
    // find 5.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        registerLive();
        // The arguments run tag, entry, style, type, which is not the order of the fields in Case.
        // All of them are strings, so a swap would compile and show only as wrong outcomes.
        const ValueCommit r = CommitValue(sim, kControllerScope, QString::fromLatin1(c.tag), QString::fromLatin1(c.entry),
                                          QString::fromLatin1(c.style), QString::fromLatin1(c.type));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message.title, QString::fromLatin1(c.title));
        EXPECT_EQ(r.message.text, QString::fromLatin1(c.message));
        // Reads the live table rather than trusting the outcome, so a refusal that had already
        // written something would be caught.
        EXPECT_EQ(live(QString::fromLatin1(c.tag)), QString::fromLatin1(c.stored));
    }
}

// An accepted entry is shown again in the tag's style, not as typed: decimal 255 on a Hex DINT
// becomes eight digits, one for each 4 of its 32 bits, grouped by fours.
TEST_F(MonitorEditTest, HexEntryIsReshownInItsStyle)
{
    const ValueCheck check = CheckValueEntry(QStringLiteral("Hexy"), QStringLiteral("255"), QStringLiteral("Hex"),
                                             QStringLiteral("DINT"));
    EXPECT_TRUE(check.accepted);
    EXPECT_EQ(check.shown, QStringLiteral("16#0000_00FF"));
}

// Declined is not Refused: the entry 9 is a good DINT, but the write itself does not take place
// because the tag is a forced input.
TEST_F(MonitorEditTest, ForcedInputDeclinesTheWriteAndSaysSo)
{
    sim.ForcesEnabled = true;
    // The force counts here because ForcesEnabled is set as well; the entry names the tag and the
    // value it is forced to.
    sim.Forces.InputForces.push_back({QStringLiteral("Counter"), QStringLiteral("1")});
    const ValueCommit r = CommitValue(sim, kControllerScope, QStringLiteral("Counter"), QStringLiteral("9"), QStringLiteral("Decimal"),
                                      QStringLiteral("DINT"));
    EXPECT_EQ(r.outcome, CommitOutcome::Declined);
    EXPECT_EQ(r.message.title, QStringLiteral("Tag Value"));
    EXPECT_TRUE(r.message.text.startsWith(QStringLiteral("Failed to set tag \"Counter\" value.")));
    // The live value is still 5: neither the typed 9 nor the force's 1 has been put into it.
    EXPECT_EQ(live(QStringLiteral("Counter")), QStringLiteral("5"));
}

// Needs no fixture, since CheckValueEntry works on its text arguments alone. The rows sit on both
// sides of each limit: SINT takes -128 to 127 in decimal, yet 16#FF fills its 8 bits and reads as
// 255 - 256 = -1, while 16#100 needs a ninth bit and is refused. DINT[4] is judged like its
// element type DINT.
TEST(MonitorValueCheck, EntriesBeyondTheTypeAreRefusedNotWrapped)
{
    // Decimal entries are the value itself; radix entries may use every bit
    // of the type's width.
    const struct {
        // The type may carry array dimensions, and the entry is passed on exactly as written here,
        // underscores and radix prefix included.
        const char *type, *entry;
        bool accepted;
        // Compared only when the entry is accepted. A REAL takes a radix entry as a number, not as
        // the bits of a floating point value: 16#8000_0000 is shown as 2147483648.
        const char *shown;
    } cases[] = {
        {"SINT", "127", true, "127"},         {"SINT", "-128", true, "-128"},
        {"SINT", "128", false, ""},           {"SINT", "-129", false, ""},
        {"SINT", "16#FF", true, "-1"},        {"SINT", "16#100", false, ""},
        {"INT", "32767", true, "32767"},      {"INT", "32768", false, ""},
        {"INT", "-32769", false, ""},         {"INT", "16#FFFF", true, "-1"},
        {"DINT", "2147483647", true, "2147483647"},
        {"DINT", "3000000000", false, ""},    {"DINT", "4294967295", false, ""},
        {"DINT", "-2147483649", false, ""},   {"DINT", "16#FFFF_FFFF", true, "-1"},
        {"DINT[4]", "2147483648", false, ""},
        {"BOOL", "1", true, "1"},             {"BOOL", "0", true, "0"},
        {"BOOL", "2", false, ""},
        {"REAL", "1.5", true, "1.5"},          {"REAL", "-1E39", false, "-1E39"},
        // A radix entry is judged by the bits its type holds, however many
        // the digits spell: never cut to the type's width.
        {"SINT", "16#FFFF_FFFF", false, ""},  {"INT", "16#FFFF_FFFF", false, ""},
        {"INT", "2#1_0000_0000_0000_0000", false, ""},
        {"SINT", "16#00FF", true, "-1"},
        {"REAL", "16#8000_0000", true, "2147483648"}, {"REAL", "16#1_0000_0000", false, ""},
    };
    // All cases use the Decimal style, which is why 16#FF on a SINT comes back as -1 and not in
    // hexadecimal.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.entry);
        const ValueCheck check = CheckValueEntry(QStringLiteral("Count"), QString::fromLatin1(c.entry),
                                                 QStringLiteral("Decimal"), QString::fromLatin1(c.type));
        EXPECT_EQ(check.accepted, c.accepted);
        // A refused entry goes on to the checks of its message, and which text is expected depends
        // on the type and on whether a radix was typed.
        if (c.accepted) {
            EXPECT_EQ(check.shown, QString::fromLatin1(c.shown));
            continue;
        }
        const bool real = QString::fromLatin1(c.type) == u"REAL";
        // The # is what marks a radix entry, in hexadecimal and binary alike; decimal and exponent
        // entries have none.
        const bool radix = QString::fromLatin1(c.entry).contains(u'#');
        // A radix entry that is too wide is told in bits. 2#1_0000_0000_0000_0000 spells 17 bits
        // where an INT holds 16, whereas the leading zeros of 16#00FF do not count against a SINT.
        if (radix) {
            // The bits the digits spell and the bits the type holds.
            EXPECT_TRUE(check.message.text.contains(QStringLiteral("'%1' has ").arg(QString::fromLatin1(c.entry))))
                << check.message.text.toStdString();
            EXPECT_TRUE(check.message.text.contains(real ? u"a REAL holds 32 bits"_qs : u" bits (16#"_qs)
                        || check.message.text.contains(u" bits (2#"_qs))
                << check.message.text.toStdString();
            // The two flags below are checked for decimal entries only, so a radix refusal ends
            // here.
            continue;
        }
        // Exactly one flag is set for a decimal refusal: BadValue for the whole-number types and
        // BOOL, OutOfRange for a REAL such as -1E39.
        EXPECT_EQ(check.BadValue, !real);
        EXPECT_EQ(check.OutOfRange, real);
        // What the value text's own test refuses reads "Value string
        // invalid." before its reason.
        EXPECT_TRUE(real ? check.message.text.startsWith(
                               QStringLiteral("Failed to set tag \"Count\" Value.\r\nFloating point overflow occurred."))
                         : check.message.text.startsWith(QStringLiteral("Failed to set tag \"Count\" value.\r\n"))
                               && check.message.text.contains(
                                   QStringLiteral("'%1' is out of range: ").arg(QString::fromLatin1(c.entry))))
            << check.message.text.toStdString();
    }
}

// Calls StoreValueEntry directly, without the check of the typed text that CommitValue reports on.
// That is how 1000 reaches the store for a SINT and gets the store's own wording instead of the
// range message.
TEST_F(MonitorEditTest, AWriteThatStoresNothingSaysWhy)
{
    // The text each message starts with; %1 takes the tag path as typed, so a missing bit is told
    // as Counter.40 and not as Counter.
    const QString head = QStringLiteral("Failed to set tag \"%1\" value.\r\n");
    const struct {
        // The two switches that select the path of the write: forced puts a force on Counter, and
        // scanning set to false sends the value to the database instead of the live tables.
        bool scanning, forced;
        // Each cause belongs to its own obstacle: a force, a path no tag has, bit 40 of a DINT
        // whose bits run from 0 to 31, and 1000 in a type that ends at 127.
        const char *tag, *entry, *cause;
    } cases[] = {
        {true, true, "Counter", "9",
         "The tag is a forced input: its force holds the value. Remove or disable the force to change it."},
        {true, false, "Deep.A.B.C.D", "9", "No tag of that name was found in this scope."},
        {true, false, "Counter.40", "1", "The tag has no such bit."},
        {false, false, "Small", "1000", "The value does not fit the tag's data type."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        // registerLive turns scanning on, so the case's own switch has to be set after it; the
        // other way round, the last case would run with scanning on.
        registerLive();
        sim.ScanningIsOn = c.scanning;
        sim.ForcesEnabled = c.forced;
        // registerLive does not touch the forces, so the entry of an earlier case must be taken
        // out here.
        sim.Forces.InputForces.clear();
        if (c.forced)
            sim.Forces.InputForces.push_back({QStringLiteral("Counter"), QStringLiteral("1")});
        // StoreValueEntry returns just a message, and the caller learns of a failure from its
        // being filled.
        const EditMessage m = StoreValueEntry(sim, kControllerScope, QString::fromLatin1(c.tag), QString::fromLatin1(c.entry));
        EXPECT_EQ(m.title, QStringLiteral("Tag Value"));
        EXPECT_EQ(m.text, head.arg(QString::fromLatin1(c.tag)) + QString::fromLatin1(c.cause));
    }

    // The database refusing the change is told with its reason.
    registerLive();
    // With scanning off the new value is written to Table00, where the trigger created next can
    // stop it.
    sim.ScanningIsOn = false;
    // The trigger becomes part of the database file, so it also stops changes made through the
    // simulator's own connection and not only those of the connection that created it.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Table00 BEGIN "
                                       "SELECT RAISE(ABORT, 'disk is write-protected'); END")));
    const EditMessage m = StoreValueEntry(sim, kControllerScope, QStringLiteral("Counter"), QStringLiteral("9"));
    EXPECT_TRUE(m.text.startsWith(head.arg(QStringLiteral("Counter"))
                                  + QStringLiteral("The tag database could not be changed: ")));
    EXPECT_TRUE(m.text.contains(QStringLiteral("disk is write-protected")));
    // The row still holds 5, so the message and the stored value agree that nothing was changed.
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Value"), kControllerScope), QStringLiteral("5"));
}

// Only a plain REAL turns down a binary mask; REAL[2] and DINT let the same text pass. An empty or
// blank mask is committed as a single dot, so clearing the cell still gives a text to commit, and
// other masks go through unchanged.
TEST_F(MonitorEditTest, ForceMaskChecks)
{
    EXPECT_EQ(CheckForceMask(QStringLiteral("REAL"), QStringLiteral("2#0101")).text,
              QStringLiteral("Force mask can't be entered using a binary radix."));
    EXPECT_TRUE(CheckForceMask(QStringLiteral("REAL[2]"), QStringLiteral("2#0101")).isEmpty());
    EXPECT_TRUE(CheckForceMask(QStringLiteral("DINT"), QStringLiteral("2#0101")).isEmpty());
    EXPECT_EQ(ForceMaskToCommit(QString()), QStringLiteral("."));
    EXPECT_EQ(ForceMaskToCommit(QStringLiteral(" ")), QStringLiteral("."));
    EXPECT_EQ(ForceMaskToCommit(QStringLiteral("1")), QStringLiteral("1"));
}

// A style is matched by its full name and exact letter case, after blanks around it are dropped: "
// Hex " is stored, "hex" and "Fl" are refused. It must also suit the type, so a DINT does not take
// Float.
TEST_F(MonitorEditTest, StyleCommitTable)
{
    struct Case {
        // prev is the style to fall back on when the text is empty: with Octal there, Octal is
        // stored, and with nothing there either the editor stays open.
        const char *tag, *text, *prev;
        CommitOutcome outcome;
        const char *stored; // Style0 afterwards
    };
    const Case cases[] = {
        {"Counter", "hex", "Decimal", CommitOutcome::Refused, "Decimal"},
        {"Counter", " Hex ", "Decimal", CommitOutcome::Stored, "Hex"},
        {"Counter", "Float", "Decimal", CommitOutcome::Refused, "Decimal"}, // a DINT has no REAL style
        {"Counter", "Fl", "Decimal", CommitOutcome::Refused, "Decimal"},
        {"Counter", "", "Octal", CommitOutcome::Stored, "Octal"},
        {"Counter", "", "", CommitOutcome::KeepOpen, "Decimal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Puts Counter back to Decimal in every scope that has the tag, because the update names
        // no scope. Without it the Hex stored by one case would make a later refusal look like a
        // change.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Table00 SET Style0 = 'Decimal' WHERE Tagname = 'Counter'")));
        const StyleCommit r = CommitStyle(sim, kControllerScope, QString::fromLatin1(c.tag),
                                          QString::fromLatin1(c.text), QString::fromLatin1(c.prev));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Style"), kControllerScope),
                  QString::fromLatin1(c.stored));
        // A tag of the same name in the program keeps its style, so the commit must select its row
        // by scope as well as by name.
        EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Style"), kProg), QStringLiteral("Decimal"));
        if (c.outcome == CommitOutcome::Refused) {
            EXPECT_EQ(r.message.text, QStringLiteral("Failed to set tag \"Counter\" Style.\r\nStyle could not be found."));
        }
    }
}

// A program's tag restyled while the tables were last set to another scope
// (the controller's, as after a run of another program) is listed with its
// style in its own scope; the controller's tag of that path keeps its own.
TEST_F(MonitorEditTest, StyleCommitListsTheStyleInTheTagsOwnScope)
{
    // Lists Counter as Decimal under both scopes first, so that the lookups below can tell which
    // of the two entries the commit changed.
    for (const QString &scope : {kControllerScope, kProg}) {
        ScopeSwap swap(sim.Tags, scope);
        AddToListOfStyles(sim.Tags, QStringLiteral("Counter"), QStringLiteral("Decimal"));
    }
    // Leaves the tables on the scope that is not the tag's own. A commit that listed the style
    // under whatever scope is current would change the controller's entry.
    sim.Tags.Scope = kControllerScope;
    const StyleCommit r = CommitStyle(sim, kProg, QStringLiteral("Counter"), QStringLiteral("Hex"),
                                      QStringLiteral("Decimal"));
    ASSERT_EQ(r.outcome, CommitOutcome::Stored);
    // The commit must hand the tables back on the scope it found them in, since later lookups go
    // by it.
    EXPECT_EQ(sim.Tags.Scope, kControllerScope);
    EXPECT_EQ(LookUpStyle(sim.Tags, QStringLiteral("Counter")), QStringLiteral("Decimal"));
    // LookUpStyle takes no scope argument and answers for Tags.Scope, so the scope is switched
    // here to read the program's entry.
    sim.Tags.Scope = kProg;
    EXPECT_EQ(LookUpStyle(sim.Tags, QStringLiteral("Counter")), QStringLiteral("Hex"));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Style"), kProg), QStringLiteral("Hex"));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Style"), kControllerScope), QStringLiteral("Decimal"));
}

// The base row is in Table00, the elements in Table01 and their bits in Table02. The new style
// goes to the first two levels, and Arr[0].0 stays Decimal.
TEST_F(MonitorEditTest, ArrayRestyleChangesBaseAndElementsOnly)
{
    const StyleCommit r = CommitStyle(sim, kControllerScope, QStringLiteral("Arr"), QStringLiteral("Hex"),
                                      QStringLiteral("Decimal"));
    EXPECT_EQ(r.outcome, CommitOutcome::Stored);
    // Tells the caller that more than the edited row has changed, as the element rows took the
    // style too.
    EXPECT_TRUE(r.arrayRestyled);
    EXPECT_EQ(columnOf(0, QStringLiteral("Arr"), QStringLiteral("Style"), kControllerScope), QStringLiteral("Hex"));
    EXPECT_EQ(columnOf(0, QStringLiteral("Arr"), QStringLiteral("Value"), kControllerScope), QString());
    for (const char *el : {"Arr[0]", "Arr[1]", "Arr[2]"})
        EXPECT_EQ(columnOf(1, QString::fromLatin1(el), QStringLiteral("Style"), kControllerScope), QStringLiteral("Hex"));
    EXPECT_EQ(columnOf(2, QStringLiteral("Arr[0].0"), QStringLiteral("Style"), kControllerScope),
              QStringLiteral("Decimal"));
}

// The trigger blocks Table01 only, so the base row in Table00 could be changed by itself.
// RAISE(ABORT) undoes just the statement that hit it, so keeping the base at Decimal takes a
// rollback over the whole restyle.
TEST_F(MonitorEditTest, StyleCommitFailureIsReportedAndLeavesNothingHalfDone)
{
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Table01 BEGIN "
                                       "SELECT RAISE(ABORT, 'refused'); END")));
    const StyleCommit r = CommitStyle(sim, kControllerScope, QStringLiteral("Arr"), QStringLiteral("Hex"),
                                      QStringLiteral("Decimal"));
    EXPECT_EQ(r.outcome, CommitOutcome::Declined);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(columnOf(0, QStringLiteral("Arr"), QStringLiteral("Style"), kControllerScope), QStringLiteral("Decimal"));
}

// A description is stored as typed, apostrophes and double quotes too; each
// line break as the line feed a saved file gives back.
TEST_F(MonitorEditTest, DescriptionStoredInItsScopeAsTypedWithLineFeeds)
{
    // Blanks at both ends and both kinds of quotes must survive, while the carriage return and
    // line feed pair turns into one line feed.
    ASSERT_TRUE(SetDescriptionInDB(sim.conn, kControllerScope, QStringLiteral("Counter"),
                                   QStringLiteral(" Bob's \"big\"\r\ncount ")));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Description"), kControllerScope),
              QStringLiteral(" Bob's \"big\"\ncount "));
    // A carriage return standing alone becomes a line feed as well, and a break at the very end is
    // kept: the result is "one", "two" and a closing line feed.
    ASSERT_TRUE(SetDescriptionInDB(sim.conn, kControllerScope, QStringLiteral("Counter"), QStringLiteral("one\rtwo\r\n")));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Description"), kControllerScope),
              QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Description"), kProg), QStringLiteral("<null>"));
}

// keyPress answers true when the edit should end, which takes two Enters (code 13) in a row. The
// pair is used up once it has ended an edit, so the third Enter here counts as a first one, and
// the letter after it breaks the run again.
TEST(MonitorDescriptionKeys, EnterTwiceEndsAndEachEditStartsAfresh)
{
    DescriptionKeys k;
    EXPECT_FALSE(k.keyPress(13));
    EXPECT_TRUE(k.keyPress(13));
    EXPECT_FALSE(k.keyPress(13));
    EXPECT_FALSE(k.keyPress('a'));
    EXPECT_FALSE(k.keyPress(13));
    // The edit was left after one Enter: the next edit's first Enter breaks the line.
    k.open();
    EXPECT_FALSE(k.keyPress(13));
    // With 20 as the second argument the answer turns between 14 and 15, so both sides of the
    // limit are pinned; with 5 even 1 gives true.
    EXPECT_TRUE(descriptionEditorAbove(15, 20));
    EXPECT_FALSE(descriptionEditorAbove(14, 20));
    EXPECT_TRUE(descriptionEditorAbove(1, 5));
}

// A style or description set on a member deep in a big tag finds its rows by
// path; the scope index would read every row of the scope on that level.
TEST_F(MonitorEditTest, EveryPerTagStatementGoesByThePath)
{
    // Goes through the list the edit code itself supplies, so a new per-tag statement is checked
    // here only once it is added to MonitorEditStatementTexts.
    for (const QString &sql : MonitorEditStatementTexts())
        expectLookupByIndex(sim.conn, sql);
}

} // namespace
} // namespace varnholt::testing
