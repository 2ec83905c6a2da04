// The force commands: the states with their indicators and menu items, the
// confirmations, the blink, and what reaches the I/O image, the tag database
// and the output words the worlds read.

#include "valuesfixture.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "shared/words.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/ioforces.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testwords.h"

#include <bit>

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;
using shared::WordId;

const QString kCtrl = kControllerScope;

// Records what the force commands ask of the other windows.
struct RecordingViews : ForceViewHooks {
    bool panel = false;
    bool monitor = false;
    bool ladder = false;
    // Goes up by one for each setBusy(true) and down by one for each setBusy(false), so balanced
    // calls end at 0. A command that returned early with the hourglass still up would leave 1.
    int busyDepth = 0;
    int goOnline = 0;
    int scanOuts = 0;
    int monitorRefreshes = 0;
    bool goingOnlineSeen = false;
    // Not owned. SetUp points it at the fixture's simulator; ioPanelGoOnline dereferences it, so
    // it has to be set before a command runs with `panel` true.
    Simulator *sim = nullptr;

    void setBusy(bool on) override { busyDepth += on ? 1 : -1; }
    bool ioPanelVisible() const override { return panel; }
    void ioPanelGoOnline() override
    {
        ++goOnline;
        // Copied during the call because the flag is down again once the command has returned, so
        // a test that looked afterwards could not tell that it had been up.
        goingOnlineSeen = sim->GoingOnline;
    }
    void ioPanelScanOuts() override { ++scanOuts; }
    bool monitorVisible() const override { return monitor; }
    void refreshMonitor() override { ++monitorRefreshes; }
    bool ladderVisible() const override { return ladder; }
};

// What the status panel and both force menus show.
struct Shown {
    QString text;
    // True when picForceON is the picture shown, false for picForce. It does not simply follow
    // "Enabled": it is true right after a force is installed, and false after Disable with the
    // force still there.
    bool picOn;
    QString l2, l3;
    ForceLamp lamp;
    bool blinking;
    QString items; // Enable, Disable, Remove of the Logic menu: "E" enabled, "-" not

    // Compares all the fields, so one EXPECT_EQ on two snapshots also catches a change in an
    // indicator the test did not think of.
    bool operator==(const Shown &) const = default;
};

// GoogleTest prints a failing Shown through this operator. It has to stay in the namespace of
// Shown to be found there.
std::ostream &operator<<(std::ostream &os, const Shown &s)
{
    return os << s.text.toStdString() << (s.picOn ? " picForceON " : " picForce ") << s.l2.toStdString() << "/"
              << s.l3.toStdString() << " lamp " << int(s.lamp) << (s.blinking ? " blinking " : " steady ")
              << s.items.toStdString();
}

// Runs the force commands on an in-memory tag database, shared words under a prefix of its own,
// scripted message boxes and a virtual clock. A test can therefore compare three places a value
// lives in: the simulator's output image, the database row and the word a world maps.
class IOForcesTest : public ValuesFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(":memory:"));
        ASSERT_TRUE(createTagSchema(sim.conn));
        // The prefix comes before OpenIOMaps, so that the words are opened under the names
        // worldInt builds from the same prefix. In the other order the test would read different
        // words from those the simulator writes.
        sim.Words.setPrefix(m_words.prefix());
        sim.Words.OpenIOMaps();
        sim.ForceViews = &views;
        sim.Ladder = &ladder;
        sim.ProjectLoaded = true;
        views.sim = &sim;
        // These are word rows without bit rows. A test that wants a bit's mask stored, or rolled
        // up into its word, adds the 32 bit rows itself.
        for (const char *word : {"Local:1:I.Data", "Local:2:O.Data", "Local:4:O.Data", "Local:6:O.Data"})
            row(1, word, "DINT", "0");
        row(1, "Local:8:O.Ch0Data", "REAL", "4.5");
        // Image and stored row agree on 4.5, but nothing is published here: the world's word for
        // this channel still reads 0 until a command writes it.
        sim.IO.OutputChannels[0] = 4.5f;
    }

    // Fills neither the mask nor the parent column. Tests that need bit rows to belong to a word
    // follow up with an UPDATE of PrevCol1 or PrevCol0.
    void row(int level, const QString &path, const QString &type, const QString &value, const QString &base = {})
    {
        const TagTable &t = tagTable(level);
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?)")
                                      .arg(t.table, t.pathColumn, t.column(u"ProgName"), t.column(u"DataType"),
                                           t.column(u"Value"), t.column(u"BaseTag")),
                                  {path, kCtrl, type, value, base}));
    }
    // Returns "<no row>" for a missing path, so that a missing row is not mistaken for an empty
    // mask. A mask that was never written compares equal to "" here. The search goes by path
    // alone, which is enough because `row` puts all its rows in the controller scope.
    QString stored(int level, const QString &path, const QString &stem)
    {
        const TagTable &t = tagTable(level);
        const auto rows = sim.conn.query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ?")
                                             .arg(t.column(stem), t.table, t.pathColumn),
                                         {path});
        return rows.empty() ? "<no row>" : rows.rows[0][u"v"];
    }

    // The output words as a world reads them: its own mapping of each word.
    std::int32_t worldInt(WordId id)
    {
        // Opens the word anew by name on each call instead of asking the simulator, so a value
        // that was set in the image but not published shows up as a difference.
        const auto &info = shared::wordInfo(id);
        return std::int32_t(platform::ipc::SharedWord::open(m_words.prefix(), info.name, info.size).load32());
    }
    // A channel word carries the bit pattern of a float, so the bits are reinterpreted and not
    // converted. 12.5 is stored as 0x41480000; a plain cast of that integer would give 1095237632.
    float worldFloat(WordId id) { return std::bit_cast<float>(worldInt(id)); }

    Shown shown() const
    {
        const ForceIndicators &v = sim.ForceView;
        QString items;
        // One character per menu item in index order: "E-E" means that Enable and Remove can be
        // chosen and Disable cannot.
        for (bool on : v.mnu_LogicIOF)
            items += on ? "E" : "-";
        return {v.txtForce, v.picForceONShown, v.lblIOForL2, v.lblIOForL3, v.lamp, v.timerForce.isActive(), items};
    }

    void force(QString tag, QString fm) { EnterForce(sim, tag, fm); }
    // Runs one menu item with its confirmation answered and returns what RunForceMenuItem
    // returned, which the tests expect to be false after a No. `item` indexes the question table,
    // so the table must keep the order of EnableItem, DisableItem and RemoveItem.
    bool command(int item, MsgAnswer answer)
    {
        static const char *questions[] = {"Enable I/O forces in the controller?", "Disable I/O forces in the controller?",
                                          "Remove all forces in the controller?"};
        // The answer is scripted before the command runs, because the box is asked for and
        // answered inside RunForceMenuItem.
        dialogs.expectBox("Varnholt", questions[item], platform::MsgButtons::YesNo, platform::MsgIcon::Question, answer);
        const bool ran = RunForceMenuItem(sim, item);
        // Takes the last box for the question. A command that also reports an error ends with a
        // different box, so the tests expecting such a report call RunForceMenuItem directly.
        const platform::MessageBoxRequest &box = dialogs.boxes().last();
        EXPECT_EQ(box.offsetX, 100);
        EXPECT_EQ(box.offsetY, 80);
        EXPECT_TRUE(box.foreground);
        return ran;
    }

    platform::VirtualClock clock; // the blink runs on virtual time
    testsupport::TestWordPrefix m_words;
    testsupport::ScriptedDialogs dialogs;
    RecordingViews views;
    LadderGridStandIn ladder;
};

// Takes one output bit through install, Enable, Disable and Remove, answering No before each Yes,
// and compares the whole set of indicators at each stop.
TEST_F(IOForcesTest, TransitionsOfTheForceStatesAnsweredYesAndNo)
{
    // The state after the last force is removed. It differs from the state at start in the lamp
    // alone, which is ButtonShadow until a force has been entered and Dark after a removal, so the
    // next check spells out its own value.
    const Shown none{"No Forces", false, "Disabled", "None Installed", ForceLamp::Dark, false, "---"};
    EXPECT_EQ(shown(), (Shown{"No Forces", false, "Disabled", "None Installed", ForceLamp::ButtonShadow, false, "---"}));
    EXPECT_EQ(sim.ForceView.mnuForceIO, (std::array<bool, 3>{true, true, true})) << "the pop-up's items start enabled";

    force("Local:2:O.Data.0", "1");
    // Kept whole for the comparison after the No below. The lamp is left out of the single checks
    // here and is covered by that comparison.
    const Shown installed = shown();
    EXPECT_EQ(installed.text, "Forces");
    EXPECT_TRUE(installed.picOn);
    EXPECT_EQ(installed.l2, "Disabled");
    EXPECT_EQ(installed.l3, "Installed");
    EXPECT_TRUE(installed.blinking);
    EXPECT_EQ(installed.items, "E-E");
    EXPECT_TRUE(sim.ForceView.forceGroupShown);
    EXPECT_EQ(sim.IO.OutputWords[2], 0) << "an installed force acts only once enabled";
    EXPECT_EQ(worldInt(WordId::O2), 0);
    EXPECT_EQ(stored(2, "Local:2:O.Data.0", "ForceMask"), "<no row>");
    EXPECT_EQ(stored(1, "Local:2:O.Data", "ForceMask"), "") << "no bit rows here: the roll-up forces nothing";

    EXPECT_FALSE(command(EnableItem, MsgAnswer::No));
    EXPECT_EQ(shown(), installed);
    EXPECT_FALSE(sim.ForcesEnabled);

    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    const Shown enabled{"Forces", true, "Enabled", "Installed", ForceLamp::Lit, false, "-EE"};
    EXPECT_EQ(shown(), enabled);
    EXPECT_TRUE(sim.ForcesEnabled);
    EXPECT_EQ(sim.IO.OutputWords[2], 1);
    EXPECT_EQ(worldInt(WordId::O2), 1);

    EXPECT_FALSE(command(DisableItem, MsgAnswer::No));
    EXPECT_EQ(shown(), enabled);

    EXPECT_TRUE(command(DisableItem, MsgAnswer::Yes));
    // Not the same as `installed`: the texts and menu items match, but the picture has gone from
    // picForceON to picForce.
    EXPECT_EQ(shown(), (Shown{"Forces", false, "Disabled", "Installed", ForceLamp::Lit, true, "E-E"}));
    EXPECT_FALSE(sim.ForcesEnabled);
    EXPECT_EQ(sim.Forces.OutputForces.size(), 1u) << "disabled forces stay installed";
    EXPECT_EQ(worldInt(WordId::O2), 0) << "the released word has its own value again";

    EXPECT_FALSE(command(RemoveItem, MsgAnswer::No));
    EXPECT_EQ(sim.Forces.OutputForces.size(), 1u);

    // Remove is chosen here with the forces already disabled; the channel test further down
    // removes them while they are enabled.
    EXPECT_TRUE(command(RemoveItem, MsgAnswer::Yes));
    EXPECT_EQ(shown(), none);
    EXPECT_FALSE(AnyForcesInstalled(sim.Forces));
    EXPECT_EQ(views.busyDepth, 0) << "every hourglass is taken down again";
}

TEST_F(IOForcesTest, TheLampBlinksEverySecondWhileForcesAreInstalledButDisabled)
{
    force("Local:1:I.Data.2", "1");
    const ForceLamp start = sim.ForceView.lamp;
    // Stopping one millisecond short and then adding it pins the period to exactly 1000 ms.
    clock.advance(999);
    EXPECT_EQ(sim.ForceView.lamp, start);
    clock.advance(1);
    EXPECT_EQ(sim.ForceView.lamp, ForceLamp::Dark);
    clock.advance(1000);
    EXPECT_EQ(sim.ForceView.lamp, ForceLamp::Lit);
    force("Local:1:I.Data.3", "0");
    // The ticks so far came at 1000 and 2000 ms. The one at 3000 turns the lamp from Lit to Dark,
    // as it would have without the second force.
    clock.advance(1000);
    EXPECT_EQ(sim.ForceView.lamp, ForceLamp::Dark) << "a second force does not restart the blink";

    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    // Five periods are an odd number of ticks, so a blink that was still running would leave a
    // lamp that started Lit in the Dark state. An even number would hide it.
    clock.advance(5000);
    EXPECT_EQ(sim.ForceView.lamp, ForceLamp::Lit) << "enabled: steady";
}

TEST_F(IOForcesTest, ForcingAnAliasInstallsTheBaseAndTheAliasAndStoresTheirMasks)
{
    // The alias is set up in two places: through alias() for the simulator, and as a row whose
    // BaseTag names the bit, which is how the database side finds the row to write.
    alias("StartPB", "Local:1:I.Data.3");
    row(0, "StartPB", "BOOL", "0", "Local:1:I.Data.3");
    for (int n = 0; n < 32; ++n)
        row(2, "Local:1:I.Data." + QString::number(n), "BOOL", "0");
    // Gives the bit rows their parent word, without which the word's mask could not be built from
    // them. No WHERE is needed, as this word's bits are the only rows of the table.
    ASSERT_TRUE(sim.conn.exec("UPDATE Table02 SET PrevCol1 = 'Local:1:I.Data'"));

    // The "(C)" mark is dropped and the alias followed, so the entry reports the bit it reached
    // and not the name that was typed.
    EXPECT_EQ(EnterForce(sim, "StartPB(C)", "0").tag, "Local:1:I.Data.3");
    // One entry stands under the name of the bit and one under the alias, so a look-up by either
    // name finds the force without following the alias.
    ASSERT_EQ(sim.Forces.InputForces.size(), 2u);
    EXPECT_EQ(LookUpForce(sim.Forces, "Local:1:I.Data.3"), "0");
    EXPECT_EQ(LookUpForce(sim.Forces, "StartPB"), "0");
    EXPECT_EQ(stored(2, "Local:1:I.Data.3", "ForceMask"), "0");
    EXPECT_EQ(stored(0, "StartPB", "ForceMask"), "0");
    // Bit 0 is the last character of a mask, so bit 3 is the fourth from the right.
    EXPECT_EQ(stored(1, "Local:1:I.Data", "ForceMask"), "2#...._...._...._...._...._...._...._0...");

    // A text other than "1" or "0" typed for the alias of a bit removes it.
    EXPECT_EQ(EnterForce(sim, "StartPB", "x").value, "");
    EXPECT_FALSE(AnyForcesInstalled(sim.Forces));
    EXPECT_EQ(stored(0, "StartPB", "ForceMask"), "");
    EXPECT_EQ(stored(1, "Local:1:I.Data", "ForceMask"), "");
}

TEST_F(IOForcesTest, AForceTheTagDatabaseRefusesIsReportedAndTheForceStaysInstalled)
{
    for (int n = 0; n < 32; ++n)
        row(2, "Local:1:I.Data." + QString::number(n), "BOOL", "0");
    ASSERT_TRUE(sim.conn.exec("UPDATE Table02 SET PrevCol1 = 'Local:1:I.Data'"));
    // Makes each later UPDATE of the bit table fail with this text. It has to come after the
    // UPDATE that sets the parents, which would otherwise be refused too; inserts and the other
    // tables are not affected.
    ASSERT_TRUE(sim.conn.exec("CREATE TEMP TRIGGER full BEFORE UPDATE ON Table02 "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));

    dialogs.expectBoxContaining("Varnholt", "The force on Local:1:I.Data.3 could not be stored in the tag database.");
    force("Local:1:I.Data.3", "1");
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes().last().text.contains("database or disk is full"));
    EXPECT_EQ(dialogs.boxes().last().icon, platform::MsgIcon::Exclamation);
    // The installed force and the stored mask part ways here: the simulator goes on with the
    // force, while the row keeps its empty mask.
    EXPECT_EQ(LookUpForce(sim.Forces, "Local:1:I.Data.3"), "1");
    EXPECT_EQ(stored(2, "Local:1:I.Data.3", "ForceMask"), "");

    // Removing every force clears the tables even when the database refuses.
    dialogs.expectBox("Varnholt", "Remove all forces in the controller?", platform::MsgButtons::YesNo,
                      platform::MsgIcon::Question, MsgAnswer::Yes);
    dialogs.expectBoxContaining("Varnholt", "The forces could not be removed from the tag database.");
    // Returns true although the database refused: the result says that the command was carried
    // out, and the forces in memory are gone. Two boxes come in order, the question and then the
    // report.
    EXPECT_TRUE(RunForceMenuItem(sim, 2));
    EXPECT_TRUE(dialogs.boxes().last().text.contains("database or disk is full"));
    EXPECT_FALSE(AnyForcesInstalled(sim.Forces));
}

TEST_F(IOForcesTest, AForcedInputAliasWhoseValueIsNoNumberIsNamedAndKeepsItsValue)
{
    row(0, "Sensor", "DINT", "abc", "Local:3:I.Data");
    row(0, "Gauge", "DINT", "5", "Local:3:I.Data");
    // Written straight to both rows, so these masks are stored without being installed in
    // sim.Forces. The force entered next, on another word, is the installed one that Enable finds.
    ASSERT_TRUE(sim.conn.exec("UPDATE Table00 SET ForceMask0 = '2#...._...._...._...._...._...._...._..1.'"));
    force("Local:1:I.Data.3", "1");
    ASSERT_TRUE(dialogs.boxes().isEmpty());

    dialogs.expectBox("Varnholt", "Enable I/O forces in the controller?", platform::MsgButtons::YesNo,
                      platform::MsgIcon::Question, MsgAnswer::Yes);
    dialogs.expectBoxContaining("Varnholt", "The forced bits could not be applied to the value of Sensor (\"abc\")");
    EXPECT_TRUE(RunForceMenuItem(sim, 0));
    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes().last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(stored(0, "Sensor", "Value"), "abc");
    // The mask forces bit 1 on: 5 is binary 101, and with bit 1 set it is 111, which is 7.
    EXPECT_EQ(stored(0, "Gauge", "Value"), "7") << "the other forces are applied";
}

TEST_F(IOForcesTest, AChannelForceReachesTheWorldAndIsReleasedOnDisableAndRemove)
{
    force("Local:8:O.Ch0Data", "12.5");
    // The row holds 4.5 and the force says 12.5, yet the world reads 0: installing a force
    // publishes neither of them.
    EXPECT_FLOAT_EQ(worldFloat(WordId::O8), 0.0f);
    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    EXPECT_FLOAT_EQ(sim.IO.OutputChannels[0], 12.5f);
    EXPECT_FLOAT_EQ(worldFloat(WordId::O8), 12.5f);

    EXPECT_TRUE(command(DisableItem, MsgAnswer::Yes));
    EXPECT_FLOAT_EQ(worldFloat(WordId::O8), 4.5f) << "Disable gives the channel its own value";
    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    EXPECT_FLOAT_EQ(worldFloat(WordId::O8), 12.5f);
    EXPECT_TRUE(command(RemoveItem, MsgAnswer::Yes));
    // Removed while enabled, with no Disable before it, so Remove itself has to give the channel
    // back its 4.5.
    EXPECT_FLOAT_EQ(sim.IO.OutputChannels[0], 4.5f);
    EXPECT_FLOAT_EQ(worldFloat(WordId::O8), 4.5f) << "Remove gives the channel its own value";
}

TEST_F(IOForcesTest, RemovingOneOfTwoForcedBitsLeavesTheWordForced)
{
    force("Local:4:O.Data.1", "1");
    force("Local:4:O.Data.2", "1");
    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    // Bits 1 and 2 are forced on: 2 + 4 = 6.
    EXPECT_EQ(worldInt(WordId::O4), 6);

    force("Local:4:O.Data.1", ".");
    // Bit 1 is no longer forced, but the word is not worked out anew: its stored 0 with bit 2
    // forced would give 4. It goes back to the stored value when its last force is taken off.
    EXPECT_EQ(sim.IO.OutputWords[4], 6) << "the word keeps its value while a bit of it is forced";
    EXPECT_EQ(worldInt(WordId::O4), 6);
    EXPECT_TRUE(sim.ForcesEnabled);

    force("Local:4:O.Data.2", "10");
    EXPECT_EQ(sim.IO.OutputWords[4], 0) << "the last force gone, the word has its stored value";
    EXPECT_EQ(worldInt(WordId::O4), 0);
    // Taking off the last force also ends the enabled state, with no menu command and no question.
    EXPECT_FALSE(sim.ForcesEnabled);
    EXPECT_FALSE(sim.ForceView.forceGroupShown) << "no force left: the controller group";
    EXPECT_EQ(shown().items, "---");
}

TEST_F(IOForcesTest, AMaskTypedForAWholeWordForcesItsBits)
{
    for (int n = 0; n < 32; ++n)
        row(2, "Local:4:O.Data." + QString::number(n), "BOOL", "0");
    ASSERT_TRUE(sim.conn.exec("UPDATE Table02 SET PrevCol1 = 'Local:4:O.Data'"));

    const EnteredForce entered = EnterForce(sim, "Local:4:O.Data(C)", "2#0000_0000_0000_0000_0000_0000_0011_..10");
    EXPECT_EQ(entered.tag, "Local:4:O.Data");
    EXPECT_EQ(entered.value, "2#0000_0000_0000_0000_0000_0000_0011_..10");
    EXPECT_EQ(LookUpForce(sim.Forces, "Local:4:O.Data.1"), "1");
    EXPECT_EQ(LookUpForce(sim.Forces, "Local:4:O.Data.0"), "0");
    EXPECT_EQ(LookUpForce(sim.Forces, "Local:4:O.Data.2"), "") << "a dot forces nothing";
    EXPECT_EQ(LookUpForce(sim.Forces, "Local:4:O.Data.31"), "0");
    // 32 bits less the two dots at bits 3 and 2. The zeros count, because "0" forces a bit off and
    // a dot leaves it alone.
    EXPECT_EQ(sim.Forces.OutputForces.size(), 30u);
    EXPECT_EQ(stored(2, "Local:4:O.Data.5", "ForceMask"), "1");
    EXPECT_EQ(stored(1, "Local:4:O.Data", "ForceMask"), "2#0000_0000_0000_0000_0000_0000_0011_..10")
        << "the word shows the mask it was given";
    EXPECT_EQ(shown().text, "Forces");

    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    // The mask ends in 0011_..10, which puts ones at bits 5, 4 and 1: 32 + 16 + 2 = 50, or 0x32.
    EXPECT_EQ(worldInt(WordId::O4), 0x32);

    // A short mask stands for the lowest bits; the others lose their forces.
    EnterForce(sim, "Local:4:O.Data", "1");
    // "1" is read as bit 0 with dots above it, so the new mask replaces the old one and the other
    // 29 forces are gone.
    EXPECT_EQ(sim.Forces.OutputForces.size(), 1u);
    EXPECT_EQ(stored(1, "Local:4:O.Data", "ForceMask"), "2#...._...._...._...._...._...._...._...1");
    EXPECT_EQ(worldInt(WordId::O4), 0x33) << "as for single bits, the word keeps its value while a bit is forced";
    // An empty mask removes them all, and the word has its own value again.
    EnterForce(sim, "Local:4:O.Data", ".");
    EXPECT_FALSE(AnyForcesInstalled(sim.Forces));
    EXPECT_EQ(stored(1, "Local:4:O.Data", "ForceMask"), "");
    EXPECT_EQ(worldInt(WordId::O4), 0);
}

// A bit of an alias word forces the same bit of the word it stands for, and
// a mask longer than a word keeps its first 32 characters; either way the
// word, its bits and the alias word with its bits all show the force.
TEST_F(IOForcesTest, ABitOfAnAliasWordAndAnOverlongMaskForceTheWordsBits)
{
    alias("InWord", "Local:1:I.Data");
    row(0, "InWord", "DINT", "0", "Local:1:I.Data");
    for (int n = 0; n < 32; ++n) {
        row(2, "Local:1:I.Data." + QString::number(n), "BOOL", "0");
        row(1, "InWord." + QString::number(n), "BOOL", "0", "Local:1:I.Data." + QString::number(n));
    }
    ASSERT_TRUE(sim.conn.exec("UPDATE Table02 SET PrevCol1 = 'Local:1:I.Data'"));
    // This table also holds the rows of the I/O words, so the parent is set by name pattern; the
    // plain UPDATE used for the bit table would make those words children of InWord.
    ASSERT_TRUE(sim.conn.exec("UPDATE Table01 SET PrevCol0 = 'InWord' WHERE Col1 LIKE 'InWord.%'"));
    ASSERT_TRUE(sim.conn.exec("UPDATE Table01 SET PrevCol0 = 'Local:1:I' WHERE Col1 = 'Local:1:I.Data'"));

    // The cases run in order on one simulator and build on each other: the third mask still shows
    // the 0 that the second one put on bit 5. Moving or dropping a case changes the masks expected
    // after it.
    const struct {
        const char *tag, *typed;
        const char *point, *force; // the input force the entry installs
        const char *bit;           // the bit row of the alias word that shows it
        const char *mask;  // the word's mask afterwards
    } cases[] = {
        {"InWord.5", "1", "Local:1:I.Data.5", "1", "InWord.5", "2#...._...._...._...._...._...._..1._...."},
        {"InWord.5(C)", "0", "Local:1:I.Data.5", "0", "InWord.5", "2#...._...._...._...._...._...._..0._...."},
        {"InWord.31", "1", "Local:1:I.Data.31", "1", "InWord.31", "2#1..._...._...._...._...._...._..0._...."},
        // The 33rd character runs past bit 0 and is dropped.
        {"InWord", "100000000000000000000000000000001", "Local:1:I.Data.0", "0", "InWord.0",
         "2#1000_0000_0000_0000_0000_0000_0000_0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.typed);
        EnterForce(sim, c.tag, c.typed);
        // Looks under the I/O bit's own name and not the name typed, which shows that the entry
        // was carried over from the alias word.
        EXPECT_EQ(LookUpForce(sim.Forces, c.point), c.force) << c.point;
        EXPECT_EQ(stored(1, "Local:1:I.Data", "ForceMask"), c.mask);
        EXPECT_EQ(stored(0, "InWord", "ForceMask"), c.mask);
        EXPECT_EQ(stored(2, c.point, "ForceMask"), c.force);
        EXPECT_EQ(stored(1, c.bit, "ForceMask"), c.force);
    }
    // The first of the 33 characters is bit 31. Had the mask been cut at the front instead, this
    // bit would be "0" and bit 0 would be "1", the reverse of what the last case expects.
    EXPECT_EQ(LookUpForce(sim.Forces, "Local:1:I.Data.31"), "1");
}

// Forces that were never in effect take nothing away: during a run the
// image holds the word's own value (the student's 1 on bit 5), newer than
// what the tag database holds, and Remove All, Disable or taking the force
// off leave it as it is.
TEST_F(IOForcesTest, ForcesNotInEffectLeaveTheRunningValueOfTheirWord)
{
    const struct {
        const char *name;
        int item; // -1: the force taken off its bit
    } cases[] = {{"Remove All", RemoveItem}, {"Disable", DisableItem}, {"force taken off", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sim.ScanningIsOn = true;
        // Undoes the bit left by the previous case, so that the 32 checked below comes from this
        // pass.
        sim.IO.OutputWords[2] = 0;
        ASSERT_TRUE(SetTheVal(sim, "Local:2:O.Data.5", "1"));
        // Bit 5 has the value 32. Image and world now hold 32 while the database row still holds
        // 0, so a command that wrongly restored the stored value would show up as 0.
        ASSERT_EQ(worldInt(WordId::O2), 32);
        ASSERT_EQ(stored(1, "Local:2:O.Data", "Value"), "0") << "a run stores nothing until it ends";
        force("Local:2:O.Data.5", "1");
        ASSERT_FALSE(sim.ForcesEnabled);
        if (c.item >= 0)
            EXPECT_TRUE(command(c.item, MsgAnswer::Yes));
        else
            force("Local:2:O.Data.5", "");
        EXPECT_EQ(sim.IO.OutputWords[2], 32);
        EXPECT_EQ(worldInt(WordId::O2), 32);
        EXPECT_EQ(LookUpVal(sim, "Local:2:O.Data.5"), "1");
        // Disable leaves its force installed, and it would carry over into the next case. The
        // direct call removes it without the question that the menu command asks.
        if (AnyForcesInstalled(sim.Forces))
            RemoveIOForces(sim, ForceRemoval::ProjectReset);
        sim.ScanningIsOn = false;
    }
}

// While the scan runs, Disable and Remove give a forced output word the value
// the tag database holds: the forced bit goes, and what the logic wrote to
// the word while it was forced stays.
TEST_F(IOForcesTest, DuringTheScanAReleasedWordTakesItsStoredValue)
{
    for (int n = 0; n < 32; ++n) {
        row(2, "Local:2:O.Data." + QString::number(n), "BOOL", "0");
        row(2, "Local:6:O.Data." + QString::number(n), "BOOL", "0");
    }
    // A path such as "Local:2:O.Data.5" begins with its word, which is 14 characters long, so one
    // statement gives the bits of both words their right parent.
    ASSERT_TRUE(sim.conn.exec("UPDATE Table02 SET PrevCol1 = substr(Col2, 1, 14)"));
    sim.ScanningIsOn = true;

    // No rung writes the word: it is 0 again, and so is the world's word.
    force("Local:2:O.Data.3", "1");
    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    // Bit 3 has the value 8. It stands in the image alone: the stored value stays 0, and that is
    // what Disable goes back to.
    ASSERT_EQ(sim.IO.OutputWords[2], 8);
    ASSERT_EQ(worldInt(WordId::O2), 8);
    EXPECT_TRUE(command(DisableItem, MsgAnswer::Yes));
    EXPECT_EQ(sim.IO.OutputWords[2], 0) << "the forced bit outlived the force";
    EXPECT_EQ(worldInt(WordId::O2), 0);
    EXPECT_EQ(LookUpVal(sim, "Local:2:O.Data.3"), "0");
    EXPECT_EQ(sim.Forces.OutputForces.size(), 1u) << "Disable keeps the force installed";
    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    EXPECT_EQ(worldInt(WordId::O2), 8) << "and Enable applies it again";

    // The logic sets bit 2 of a word whose bit 0 is forced: the write is
    // stored, the force is not.
    force("Local:6:O.Data.0", "1");
    QString bit = "Local:6:O.Data.2", one = "1";
    EXPECT_TRUE(SetTheVal(sim, bit, one));
    // Forces are still enabled from the command above, so the new force on bit 0 acts without
    // another Enable: 1 from the force and 4 from the write to bit 2.
    EXPECT_EQ(sim.IO.OutputWords[6], 5);
    EXPECT_TRUE(command(RemoveItem, MsgAnswer::Yes));
    // The stored value has the written bit 2 and not the forced bit 0, so 5 becomes 4. Going back
    // to the value from before the force would have lost the write and given 0.
    EXPECT_EQ(sim.IO.OutputWords[6], 4);
    EXPECT_EQ(worldInt(WordId::O6), 4);
    // One Remove releases both forced words: this one goes from 8 back to its stored 0.
    EXPECT_EQ(sim.IO.OutputWords[2], 0);
    EXPECT_EQ(worldInt(WordId::O2), 0);
}

TEST_F(IOForcesTest, AProjectResetPublishesNothingOfTheClosedProject)
{
    row(2, "Local:2:O.Data.0", "BOOL", "0");
    ASSERT_TRUE(sim.conn.exec("UPDATE Table02 SET PrevCol1 = 'Local:2:O.Data'"));
    // A stored value other than 0 is needed here: a reset that released the word as the Remove
    // command does would publish 8, where a stored 0 could not be told from a cleared word.
    ASSERT_TRUE(sim.conn.exec("UPDATE Table01 SET Value1 = '8' WHERE Col1 = 'Local:2:O.Data'"));
    force("Local:2:O.Data.0", "1");
    force("Local:8:O.Ch0Data", "12.5");
    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    EXPECT_EQ(stored(2, "Local:2:O.Data.0", "ForceMask"), "1");

    // The outputs are cleared first and the forces removed second, so a value published by the
    // removal would still stand in the words when they are read below.
    sim.Words.ClearOutputs();
    // With the I/O panel visible the reset also calls its two hooks, which are checked at the end.
    views.panel = true;
    RemoveIOForces(sim, ForceRemoval::ProjectReset);
    EXPECT_EQ(worldInt(WordId::O2), 0);
    EXPECT_FLOAT_EQ(worldFloat(WordId::O8), 0.0f);
    EXPECT_FALSE(AnyForcesInstalled(sim.Forces));
    EXPECT_FALSE(sim.ForcesEnabled);
    EXPECT_EQ(stored(2, "Local:2:O.Data.0", "ForceMask"), "");
    EXPECT_EQ(stored(1, "Local:2:O.Data", "ForceMask"), "");
    EXPECT_EQ(views.goOnline, 1);
    EXPECT_TRUE(views.goingOnlineSeen);
    EXPECT_FALSE(sim.GoingOnline);
    EXPECT_EQ(views.scanOuts, 1);
}

TEST_F(IOForcesTest, ANameThatForcesNothingWritesNoMask)
{
    // A row with no BaseTag stands for no I/O point. The second name looks like an I/O address but
    // is neither an input nor an output; both entries must leave the installed forces and the
    // stored masks alone.
    row(0, "Counter", "DINT", "0");
    force("Counter", "1");
    force("Local:3:C.Something", "1");
    EXPECT_EQ(stored(0, "Counter", "ForceMask"), "");
    EXPECT_FALSE(AnyForcesInstalled(sim.Forces));
    EXPECT_EQ(shown().text, "No Forces");
}

TEST_F(IOForcesTest, ViewsAreRefreshedAndTheLadderRedrawn)
{
    views.ladder = true;
    force("Local:1:I.Data.0", "1");
    EXPECT_EQ(ladder.draws, 1);
    views.monitor = true;
    EXPECT_TRUE(command(EnableItem, MsgAnswer::Yes));
    // Ladder and Monitor are both visible now, so the draw count has to stay at the 1 from the
    // entry above.
    EXPECT_EQ(views.monitorRefreshes, 1) << "the Monitor grid first, the ladder only without it";
    EXPECT_EQ(ladder.draws, 1);
}

TEST_F(IOForcesTest, TheForceTextBringsTheForceGroupBackOnALeftClickWithAProject)
{
    force("Local:1:I.Data.0", "1");
    // Installing a force and taking it off again is what hides the force group, the starting point
    // for the clicks.
    force("Local:1:I.Data.0", "");
    EXPECT_FALSE(sim.ForceView.forceGroupShown);
    EXPECT_FALSE(ForceIndicatorClicked(sim, false));
    EXPECT_FALSE(sim.ForceView.forceGroupShown);
    EXPECT_TRUE(ForceIndicatorClicked(sim, true));
    EXPECT_TRUE(sim.ForceView.forceGroupShown);
    EXPECT_EQ(sim.ForceView.lblIOForL2, "Disabled");
    // The group comes back although no force is installed, so the click depends on the button and
    // the loaded project and not on there being forces.
    EXPECT_EQ(sim.ForceView.lblIOForL3, "None Installed");
    // The click above left the group shown. Without hiding it again, the last check would fail
    // even for a click that did nothing.
    sim.ForceView.forceGroupShown = false;
    sim.ProjectLoaded = false;
    EXPECT_FALSE(ForceIndicatorClicked(sim, true));
    EXPECT_FALSE(sim.ForceView.forceGroupShown);
}

// What a Force Mask entry can force: a bit or word of a digital module, an
// analog channel, or an alias of one, a member of an alias word included.
TEST(IOTagTest, ForceablePointsFollowAliasesAndTheirMembers)
{
    SymbolTable s;
    s.append("InWord", "Local:3:I.Data");
    s.append("InBit", "Local:3:I.Data.2");
    // Two aliases deep, so "Word2.31" has to pass through InWord and keep its bit number on the
    // way to Local:3:I.Data.31.
    s.append("Word2", "InWord");
    // The two names point at each other. Following them has no end point, so a look-up has to stop
    // by itself and answer "not forceable".
    s.append("Loop1", "Loop2");
    s.append("Loop2", "Loop1");
    const struct {
        const char *tag;
        bool forceable;
        const char *point; // what ForcePointOf reaches
    } cases[] = {
        {"Local:3:I.Data.5", true, "Local:3:I.Data.5"},
        {"Local:3:I.Data", true, "Local:3:I.Data"},
        {"Local:7:I.Ch0Data", true, "Local:7:I.Ch0Data"},
        {"InWord.5", true, "Local:3:I.Data.5"},
        {"InWord.5(C)", true, "Local:3:I.Data.5"},
        {"Word2.31", true, "Local:3:I.Data.31"},
        {"InBit", true, "Local:3:I.Data.2"},
        {"Local:3:I.Fault", false, "Local:3:I.Fault"},
        {"Counter.5", false, "Counter.5"},
        {"Loop1.3", false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(IsForceable(s, c.tag), c.forceable);
        // The table names no point for the loop; for that name the check above is enough, as the
        // call has to return and say no.
        if (!c.point)
            continue;
        QString point = QString::fromLatin1(c.tag);
        // IsForceable gets the name with its "(C)" mark, while ForcePointOf gets it without. A
        // name that leads to no I/O point, such as Counter.5, is expected back unchanged.
        point.remove(QStringLiteral("(C)"));
        (void)ForcePointOf(s, point);
        EXPECT_EQ(point, QLatin1String(c.point));
    }
}

TEST(IOTagTest, OutputInputAndBitTestsFollowAliases)
{
    SymbolTable s;
    s.append("Lamp", "Local:2:O.Data.7");
    s.append("Light", "Lamp");
    s.append("Loop1", "Loop2");
    s.append("Loop2", "Loop1");
    const struct {
        const char *tag;
        bool output, input, bit;
    } cases[] = {
        {"Local:8:O.Ch3Data(C)", true, false, false},
        {"Light", true, false, true},
        {"Local:1:I.Data.7", false, true, true},
        {"Local:1:I.Data", false, true, false},
        {"NoAlias", false, false, false},
        {"Loop1", false, false, false},
    };
    for (const auto &c : cases) {
        // Each test gets its own copy because these functions change the string they are given, as
        // the check for "(C)" below shows. With a shared copy, the second and third would start
        // from a name already worked on by the first.
        QString a = c.tag, b = c.tag, d = c.tag;
        EXPECT_EQ(IsOutputIOTag(s, a), c.output) << c.tag;
        EXPECT_EQ(IsInputIOTag(s, b), c.input) << c.tag;
        EXPECT_EQ(IsIOBitTag(s, d), c.bit) << c.tag;
        EXPECT_FALSE(a.contains("(C)"));
    }
}

} // namespace
} // namespace varnholt::testing
