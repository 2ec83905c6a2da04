// The Edit Tags tab's row clipboard on the Valve instruction with two
// instances: copy, delete, cut and paste through the one rewrite.
#include "simulator/aoi/edit/editclipboard.h"

#include "../aoipropsfixture.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace varnholt::aoiedit {
namespace {

// Runs copy, delete and paste of grid rows against a simulator that holds the Valve instruction
// and its instances V1 and V2. SetUp fills the tables and lets PrepareAOI build the session's
// rows; the tests then pass row selections to CopyParams and DeleteParams and read the clipboard
// back from sim.Types.AOIParsClip, which PasteParams uses as its source. The helpers look at each
// place an entry leaves traces: grid, clipboard, definition tables, instance rows and the list of
// data types. A test that writes to a table directly calls PrepareAOI again before it relies on
// the grid. The last test needs no tables and checks pastedName on hand-made sessions.
class EditClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        varnholt::testing::valveTypes(sim.Types);
        aoi::AddNewAOIProps(sim, QStringLiteral("V1"), QStringLiteral("Valve"), {});
        aoi::AddNewAOIProps(sim, QStringLiteral("V2"), QStringLiteral("Valve"), {});
        // PrepareAOI takes the instruction to show from this name, so it has to be set before the
        // call.
        session.NameComingIn = QStringLiteral("Valve");
        (void)PrepareAOI(sim.Types, session);
        // Cleared last, so that a set flag in a test can only come from that test's own calls and
        // not from adding the instances.
        sim.FileChgd = false;
    }
    // Gives one flag per grid row, in row order. A name without a row selects nothing and raises
    // no error, which is why the tests also check the returned counts. The flags fit only the rows
    // as they are now, so build them anew after a paste, a delete or an opened row.
    std::vector<bool> select(std::initializer_list<const char *> names) const
    {
        std::vector<bool> on(session.rows.size(), false);
        for (std::size_t i = 0; i < session.rows.size(); ++i)
            for (const char *n : names)
                on[i] = on[i] || session.rows[i].name() == QLatin1String(n);
        return on;
    }
    QStringList gridNames() const
    {
        QStringList out;
        for (const EditGridRow &row : session.rows)
            out << row.name();
        return out;
    }
    // Starts at 1 because row 0 of the table is not an entry. Names are trimmed since clipboard
    // names carry the grid's indentation.
    QStringList clipNames() const
    {
        QStringList out;
        for (std::size_t i = 1; i < sim.Types.AOIParsClip.size(); ++i)
            out << sim.Types.AOIParsClip[i][clipfield::Name].trimmed();
        return out;
    }
    // Finds parameters only; a local tag such as Tmr is in AOITags and needs hasLocalTag. The
    // pointer leads into the table itself, so look the entry up again after any call that adds or
    // removes rows.
    const AOIParRow *par(const char *name) const
    {
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == u"Valve" && sim.Types.AOIPars[i][parfield::Name] == QLatin1String(name))
                return &sim.Types.AOIPars[i];
        return nullptr;
    }
    bool hasLocalTag(const char *name) const
    {
        for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
            if (sim.Types.AOITags[i][aoitagfield::Owner] == u"Valve" && sim.Types.AOITags[i][aoitagfield::Name] == QLatin1String(name))
                return true;
        return false;
    }
    // Counts over all instances of Valve, because the match is on instruction and member and not
    // on the instance: a parameter present in both V1 and V2 gives 2.
    int propRows(const char *name) const
    {
        int n = 0;
        for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
            n += sim.AOIProps[i][aoi::propfield::Aoi] == u"Valve"
                 && sim.AOIProps[i][aoi::propfield::Member] == QLatin1String(name);
        return n;
    }
    // Matches the full path, such as V1.Tmr, so it covers a single instance, unlike propRows.
    int instanceRows(const QString &path) const
    {
        int n = 0;
        for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i)
            n += sim.AOIInstanceTags[i][aoi::instfield::Path] == path;
        return n;
    }
    // Returns a count and not just a yes or no, so that a name registered twice fails a check for
    // 1.
    int listed(const QString &name) const
    {
        int n = 0;
        const TextList &l = sim.Tags.ListOfDTs;
        for (int i = 0; i < l.size(); ++i)
            n += l[i].Name == name;
        return n;
    }

    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    EditSession session;
};

TEST_F(EditClipboardTest, CopyTakesTheStoredEntryAndSkipsTheBuiltInsAndAnEmptySelection)
{
    // The cast only undoes the const that par adds; the row belongs to the fixture's own
    // modifiable simulator.
    AOIParRow *start = const_cast<AOIParRow *>(par("Start"));
    ASSERT_NE(start, nullptr);
    (*start)[parfield::Description] = QStringLiteral("Opens the valve");
    (*start)[parfield::Required] = QStringLiteral("false");
    (*start)[parfield::Value] = QStringLiteral("1");
    // With a description on the instruction, the grid's text for Start is no longer the entry's
    // own. A copy taken from the cells would then fail the description check below.
    sim.Types.AOIDefns[1][defnfield::Description] = QStringLiteral("Valve control");
    (void)PrepareAOI(sim.Types, session);

    // Four rows are selected but two are counted: EnableIn and EnableOut are passed over.
    EXPECT_EQ(CopyParams(sim.Types, session, select({"EnableIn", "Start", "Tmr", "EnableOut"}),
                         sim.Types.AOIParsClip),
              2);
    EXPECT_EQ(clipNames(), (QStringList{"Start", "Tmr"}));
    const auto &c = sim.Types.AOIParsClip[1];
    EXPECT_EQ(c[clipfield::Description], "Opens the valve") << "the entry's own, not the shown one";
    EXPECT_EQ(c[clipfield::Required], "false");
    EXPECT_EQ(c[clipfield::Visible], "true");
    EXPECT_EQ(c[clipfield::Value], "1");
    EXPECT_EQ(c[clipfield::Usage], "Input");

    // Nothing selected, or only the built-ins: the clipboard empties, and
    // a paste then adds nothing.
    for (const std::vector<bool> &nothing : {select({}), select({"EnableIn"})}) {
        // The clipboard is filled first in each round, so that the empty result after the next
        // call shows the old content was dropped and not that there never was any.
        ASSERT_EQ(CopyParams(sim.Types, session, select({"Start"}), sim.Types.AOIParsClip), 1);
        EXPECT_EQ(CopyParams(sim.Types, session, nothing, sim.Types.AOIParsClip), 0);
        // An empty clipboard still has its row 0, so its size is 1 and not 0.
        EXPECT_EQ(sim.Types.AOIParsClip.size(), 1u);
        EXPECT_TRUE(clipNames().isEmpty());
        EXPECT_EQ(PasteParams(sim, session).added, 0);
    }
}

TEST_F(EditClipboardTest, PastesNumberTheCopiesAndAppendTheirRows)
{
    ASSERT_EQ(CopyParams(sim.Types, session, select({"Start"}), sim.Types.AOIParsClip), 1);
    const QStringList before = gridNames();
    // The same clipboard is pasted twice without a new copy, so a paste must not use it up. Start
    // is taken, which makes the first copy Start1; the second finds 1 as the highest number and
    // becomes Start2.
    for (const char *expected : {"Start1", "Start2"}) {
        SCOPED_TRACE(expected);
        const PasteOutcome out = PasteParams(sim, session);
        EXPECT_EQ(out.added, 1);
        EXPECT_EQ(gridNames().back(), QLatin1String(expected));
        const AOIParRow *made = par(expected);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ((*made)[parfield::Usage], "Input");
        EXPECT_EQ(propRows(expected), 2) << "one row in each instance";
        EXPECT_EQ(listed(QStringLiteral("V1.") + QLatin1String(expected)), 1);
    }
    EXPECT_EQ(gridNames().mid(0, before.size()), before) << "the rows before stay where they were";
    EXPECT_NE(par("Start"), nullptr);
    EXPECT_EQ(propRows("Start"), 2);
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(EditClipboardTest, CutThenPasteGivesTheEntryBackWithItsValues)
{
    // This pointer is used only for the two writes that follow. Later checks call par again,
    // because the delete and the paste change the table.
    AOIParRow *start = const_cast<AOIParRow *>(par("Start"));
    (*start)[parfield::Value] = QStringLiteral("1");
    (*start)[parfield::Radix] = QStringLiteral("Binary");
    (void)PrepareAOI(sim.Types, session);
    // The copy has to come before the delete, since it reads the stored entries and the delete
    // removes them. The two calls together are what a cut does.
    ASSERT_EQ(CopyParams(sim.Types, session, select({"Start", "Tmr"}), sim.Types.AOIParsClip), 2);
    EXPECT_EQ(DeleteParams(sim, session, select({"Start", "Tmr"})), 2);
    EXPECT_EQ(par("Start"), nullptr);
    EXPECT_FALSE(hasLocalTag("Tmr"));
    EXPECT_FALSE(gridNames().contains("Start"));

    // Both old names are free after the delete, so they come back unnumbered.
    const PasteOutcome out = PasteParams(sim, session);
    EXPECT_EQ(out.added, 2);
    EXPECT_TRUE(out.refused.isEmpty());
    ASSERT_NE(par("Start"), nullptr) << "the old name, without a number";
    EXPECT_EQ((*par("Start"))[parfield::Value], "1");
    EXPECT_EQ((*par("Start"))[parfield::Radix], "Binary");
    EXPECT_TRUE(hasLocalTag("Tmr"));
    EXPECT_EQ(instanceRows(QStringLiteral("V1.Tmr")), 1);
    // Pasted rows go to the end of the grid in clipboard order, not back to their former places.
    EXPECT_EQ(gridNames().mid(gridNames().size() - 2), (QStringList{"Start", "Tmr"}));
}

TEST_F(EditClipboardTest, DeleteRemovesAnEntryFromBothInstancesAndTheTagLists)
{
    ASSERT_EQ(propRows("Start"), 2);
    ASSERT_EQ(instanceRows(QStringLiteral("V2.Tmr")), 1);
    // The instances' members as a rewrite registers them.
    for (const char *instance : {"V1", "V2"}) {
        // Listed up front so that the zero counts after the delete mean something: a name that was
        // never registered would pass them too.
        AddToListOfDTs(sim.Tags, QLatin1String(instance) + QStringLiteral(".Tmr"), QStringLiteral("TIMER"));
        AddToListOfDTs(sim.Tags, QLatin1String(instance) + QStringLiteral(".Start"), QStringLiteral("BOOL"));
    }
    ASSERT_EQ(listed(QStringLiteral("V1.Tmr")), 1);
    // Tmr opened: its member rows go with it.
    const int tmr = int(gridNames().indexOf("Tmr")) + 1;
    // toggleRow counts rows from 1, hence the 1 added to the index.
    const ToggleOutcome opened = toggleRow(sim.Types, session, tmr);
    ASSERT_TRUE(opened.opened);
    const std::size_t rowsBefore = session.rows.size();

    EXPECT_EQ(DeleteParams(sim, session, select({"Start", "Tmr", "EnableIn"})), 2);
    // EnableIn is selected as well but stays, so two entries go, plus the rows that opening Tmr
    // inserted. If opening added three rows, the grid would lose five.
    EXPECT_EQ(session.rows.size(), rowsBefore - 2 - opened.inserted);
    for (const EditGridRow &row : session.rows)
        EXPECT_FALSE(row.path.startsWith(u"Tmr")) << row.path.toStdString();
    EXPECT_EQ(propRows("Start"), 0);
    EXPECT_EQ(instanceRows(QStringLiteral("V1.Tmr")), 0);
    EXPECT_EQ(instanceRows(QStringLiteral("V2.Tmr")), 0);
    for (const char *gone : {"V1.Tmr", "V2.Tmr", "V1.Start", "V2.Start"})
        EXPECT_EQ(listed(QLatin1String(gone)), 0) << gone;
    EXPECT_NE(par("EnableIn"), nullptr);
    EXPECT_TRUE(sim.FileChgd);

    // Nothing selected: nothing goes, and the delete still marks the project.
    sim.FileChgd = false;
    const std::size_t rowsLeft = session.rows.size();
    EXPECT_EQ(DeleteParams(sim, session, select({})), 0);
    EXPECT_EQ(session.rows.size(), rowsLeft);
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(EditClipboardTest, ARefusedPasteAndAMemberRowAddNothing)
{
    AOIParClipTable &clip = sim.Types.AOIParsClip;
    clip.clear();
    AOIParClipTable::value_type bad{};
    bad[clipfield::Name] = QStringLiteral("    Ghost");
    bad[clipfield::DataType] = QStringLiteral("NoSuchType");
    bad[clipfield::Usage] = QStringLiteral("Local");
    bad[clipfield::Mark] = QStringLiteral("1N");
    AOIParClipTable::value_type member = bad;
    member[clipfield::Name] = QStringLiteral("        Tmr.PRE");
    member[clipfield::DataType] = QStringLiteral("DINT");
    member[clipfield::Mark] = QStringLiteral("2N");
    clip.push_back(bad);
    clip.push_back(member);
    // Announced before the paste, because the box that names the refused entry comes up while
    // PasteParams runs.
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Ghost"));

    const QStringList before = gridNames();
    // A copy by value; a reference would follow the table and the size check below could never
    // fail.
    const AOITagTable tags = sim.Types.AOITags;
    const PasteOutcome out = PasteParams(sim, session);
    EXPECT_EQ(out.added, 0);
    // Only Ghost is reported. The member row Tmr.PRE has a data type that exists, yet it is
    // neither added nor listed as refused: it is passed over without a word.
    EXPECT_EQ(out.refused, (QStringList{"Ghost"}));
    EXPECT_EQ(gridNames(), before);
    EXPECT_EQ(sim.Types.AOITags.size(), tags.size());
    EXPECT_TRUE(sim.FileChgd) << "a clipboard with rows marks the project though none was taken";

    // An empty clipboard pastes nothing and leaves the mark alone.
    sim.FileChgd = false;
    clip.clear();
    EXPECT_EQ(PasteParams(sim, session).added, 0);
    EXPECT_EQ(gridNames(), before);
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(EditClipboardTest, PastedNamesCountPastTheHighestAndKeepWithinTheNameRule)
{
    // Builds a session that has nothing but name cells, indented by four spaces as in the grid.
    // This shows that pastedName works from the rows alone and ignores the indentation when it
    // compares.
    const auto named = [](std::initializer_list<QString> names) {
        EditSession s;
        for (const QString &n : names) {
            EditGridRow row;
            row.text[col::Name] = QStringLiteral("    ") + n;
            s.rows.push_back(row);
        }
        return s;
    };
    struct Case {
        const char *label;
        EditSession session;
        QString wanted, expected;
    };
    // Forty characters is the longest name allowed, so a number cannot simply be appended. The
    // copy gives up its last letter: 39 letters and the digit 1 make forty again.
    const QString forty(40, u'a');
    // The number is one above the highest in use, not the first gap: Foo, Foo1 and Foo3 give Foo4,
    // not Foo2. Only rows that start with the same spelling and end in digits count, so foo5,
    // FooBar and Foo_2 have no say. Foo70000 leads to Foo70001, which a 16-bit counter could not
    // hold.
    const std::vector<Case> cases{
        {"no such name", named({"Bar"}), "Foo", "Foo"},
        {"the name itself", named({"Foo"}), "Foo", "Foo1"},
        {"numbered copies", named({"Foo", "Foo3", "Foo1"}), "Foo", "Foo4"},
        {"another letter case is another name", named({"Foo", "foo5"}), "Foo", "Foo1"},
        {"no row in the same case", named({"foo"}), "Foo", "Foo"},
        {"other endings ignored", named({"Foo", "FooBar", "Foo_2"}), "Foo", "Foo1"},
        {"forty characters", named({forty}), forty, QString(39, u'a') + u'1'},
        {"a number past 16 bits", named({"Foo", "Foo70000"}), "Foo", "Foo70001"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(pastedName(k.session, k.wanted), k.expected) << k.label;
}

} // namespace
} // namespace varnholt::aoiedit
