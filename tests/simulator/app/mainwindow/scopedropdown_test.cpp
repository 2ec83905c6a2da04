// The scope drop-down without its window: the scopes listed (the current
// program, then every program whatever its name), the size for 7 and 8 entries and far more, the
// entry of the scope shown, and what each pick does to the scope.

#include "simulator/app/mainwindow/scopedropdown.h"

#include "simulator/state/simulator.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using laddertest::ProgBuilder;

// Exercises the functions behind the scope drop-down on a bare Simulator. scopeEntries turns the
// project, its programs and its instructions into one flat list, and the other functions work on
// positions in that list or on the scope kept in sim.ProgTagsVisible. pickScope changes that scope
// and the box text and reports what is to happen next. LatestProg has to be set before the list is
// built, because it decides whether a current program leads the programs. Each test runs a table
// of cases against these functions.
void addAOI(Simulator &sim, const QString &name)
{
    sim.Types.AOIDefns.emplace_back();
    sim.Types.AOIDefns.back()[defnfield::Name] = name;
}

// Flattens the list for comparison: an entry with a parent gets a leading dot, so the program
// Prog1 reads ".Prog1" while the group "Programs" stays bare.
QStringList texts(const std::vector<ScopeEntry> &entries)
{
    QStringList out;
    for (const ScopeEntry &e : entries)
        out << QString(e.parent >= 0 ? 1 : 0, u'.') + e.text;
    return out;
}

TEST(ScopeDropDown, TheCurrentProgramFirstThenEveryProgramByItsRow)
{
    // Prog1 in row 2 followed by its row number spells Prog12, the current
    // program: both are listed, and the current one stands twice.
    Simulator sim;
    // The project and one of its programs share the name Plant, so the text alone cannot tell the
    // controller's entry from the program's.
    sim.ProjectName = QStringLiteral("Plant");
    ProgBuilder(sim)
        .program("Prog12", "Main")
        .routine("Main")
        .program("Prog1", "Main")
        .routine("Main")
        .program("Plant", "Main")
        .routine("Main")
        .load();
    addAOI(sim, QStringLiteral("Valve"));
    // An instruction without a name must not be listed; the expected lists below end with Valve
    // alone.
    addAOI(sim, QString());
    // latestRow is the row behind the leading entry, or -1 where no program is current. Each
    // program takes two rows here, which puts Prog12 at 0, Prog1 at 2 and Plant at 4.
    const struct {
        const char *latest;
        QStringList programs;
        int latestRow;
    } cases[] = {
        {"Prog12", {".Prog12", ".Prog12", ".Prog1", ".Plant"}, 0},
        {"Plant", {".Plant", ".Prog12", ".Prog1", ".Plant"}, 4},
        {"", {".Prog12", ".Prog1", ".Plant"}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.latest);
        sim.Routines.Organizer.LatestProg = QString::fromLatin1(c.latest);
        const auto entries = scopeEntries(sim);
        const QStringList expected = QStringList{"Plant", "Programs"} + c.programs
                                     + QStringList{"Equipment Phases", "Add-On Instructions", ".Valve"};
        EXPECT_EQ(texts(entries), expected);
        EXPECT_TRUE(entries[1].expanded);
        EXPECT_EQ(entries.back().kind, ScopeEntryKind::AOI);
        if (c.latestRow >= 0) {
            EXPECT_EQ(entries[2].progRow, c.latestRow);
        }
    }

    // The scope shown is found by kind, the last program entry of its name:
    // a program named like the project is not the controller, and the other
    // way round.
    sim.Routines.Organizer.LatestProg = QStringLiteral("Prog12");
    const auto entries = scopeEntries(sim);
    // With Prog12 current the list runs Plant, Programs, Prog12, Prog12, Prog1, Plant and so on.
    // Scope Prog12 therefore gives 3 and not 2, and scope Plant gives the program at 5, while the
    // controller scope gives 0.
    const struct {
        QString scope;
        int shown;
        const char *text;
    } shown[] = {{QStringLiteral("Plant"), 5, "Plant"},
                 {kControllerScope, 0, "Plant"},
                 {QStringLiteral("Prog12"), 3, "Prog12"},
                 {QStringLiteral("Prog1"), 4, "Prog1"}};
    for (const auto &c : shown) {
        SCOPED_TRACE(c.scope.toStdString());
        sim.ProgTagsVisible = c.scope;
        EXPECT_EQ(scopeEntryShown(sim, entries), c.shown);
        EXPECT_EQ(scopeText(sim), QString::fromLatin1(c.text));
    }
}

TEST(ScopeDropDown, ScrollBarFromEightEntries)
{
    // An entry is 260 high and the list 1995: seven entries need 1820 and fit, eight need 2080 and
    // do not. The bar makes the list 255 wider.
    const struct {
        int entries;
        bool bar;
        int width;
    } cases[] = {{7, false, 3285}, {8, true, 3540}, {127, true, 3540}, {2000, true, 3540}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entries);
        const ScopeListSize size = scopeListSize(c.entries);
        EXPECT_EQ(size.scrollBar, c.bar);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, 1995);
        EXPECT_EQ(size.treeHeight, c.entries * 260);
        // The bar reaches the last entry, however many there are.
        if (c.bar) {
            // The hidden height is divided by 15, with 7 added to round to the nearest. For eight
            // entries that is 2080 - 1995 + 7 = 92, and 92 / 15 gives 6.
            EXPECT_EQ(size.scrollMaxPx, (c.entries * 260 - 1995 + 7) / 15);
        }
    }
}

TEST(ScopeDropDown, PickTable)
{
    Simulator sim;
    sim.ProjectName = QStringLiteral("Plant");
    ProgBuilder(sim).program("MainProgram", "Main").routine("Main").program("Plant", "Main").routine("Main").load();
    addAOI(sim, QStringLiteral("Valve"));
    sim.Routines.Organizer.LatestProg.clear(); // no current program: the programs as their rows give them
    const auto entries = scopeEntries(sim);
    // An ASSERT, because the cases below pick by position: 2 is MainProgram, 3 the program Plant,
    // 6 the instruction Valve. With another list they would test the wrong entries.
    ASSERT_EQ(texts(entries), (QStringList{"Plant", "Programs", ".MainProgram", ".Plant", "Equipment Phases",
                                           "Add-On Instructions", ".Valve"}));
    using Then = ScopePick::Then;
    using Shown = TagViewShown;
    // For an instruction the tag view shown decides what follows; only when none is shown does the
    // closed parameter view decide, and with neither there is nothing to do. For MainProgram the
    // closed view decides, and without one the visible tags are reread. A group leaves the list
    // open, while a right click or no entry closes it and changes nothing.
    const struct {
        const char *name;
        int entry;
        bool left;
        AOIViewClosed closed;
        Shown shown;
        bool close;
        QString scope; // empty: unchanged
        QString box;
        Then then;
    } cases[] = {
        {"controller", 0, true, AOIViewClosed::None, Shown::Monitor, true, kControllerScope, "Plant", Then::RereadVisible},
        {"controller over a parameter view", 0, true, AOIViewClosed::Edit, Shown::None, true, kControllerScope, "Plant",
         Then::RereadVisible},
        {"program", 2, true, AOIViewClosed::None, Shown::Edit, true, "MainProgram", "MainProgram", Then::RereadVisible},
        {"program over the edit view", 2, true, AOIViewClosed::Edit, Shown::None, true, "MainProgram", "MainProgram",
         Then::EditTagsClick},
        {"program over the monitor view", 2, true, AOIViewClosed::Monitor, Shown::None, true, "MainProgram",
         "MainProgram", Then::MonitorClick},
        {"program named like the project", 3, true, AOIViewClosed::None, Shown::None, true, "Plant", "Plant",
         Then::RereadVisible},
        // An instruction names its own tags: the tag views' scope stays.
        {"instruction over Monitor Tags", 6, true, AOIViewClosed::None, Shown::Monitor, true, {}, "Valve",
         Then::MonitorParameters},
        {"instruction over Edit Tags", 6, true, AOIViewClosed::None, Shown::Edit, true, {}, "Valve",
         Then::EditParameters},
        {"instruction over Monitor Tags, an edit view closed", 6, true, AOIViewClosed::Edit, Shown::Monitor, true, {},
         "Valve", Then::MonitorParameters},
        {"instruction over a closed monitor view", 6, true, AOIViewClosed::Monitor, Shown::None, true, {}, "Valve",
         Then::MonitorParameters},
        {"instruction over a closed edit view", 6, true, AOIViewClosed::Edit, Shown::None, true, {}, "Valve",
         Then::EditParameters},
        {"instruction with no view", 6, true, AOIViewClosed::None, Shown::None, true, {}, "Valve", Then::Nothing},
        {"group", 1, true, AOIViewClosed::None, Shown::Monitor, false, {}, "old", Then::Nothing},
        {"right click", 2, false, AOIViewClosed::None, Shown::Monitor, true, {}, "old", Then::Nothing},
        {"no entry", -1, true, AOIViewClosed::None, Shown::Monitor, true, {}, "old", Then::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // "Before" and "old" match no entry of the list, so a scope or box text that was left
        // alone can be told from one that was set.
        sim.ProgTagsVisible = QStringLiteral("Before");
        QString box = QStringLiteral("old");
        // The box text goes in as the old value and is read back afterwards, so each case needs a
        // fresh one.
        const ScopePick pick = pickScope(sim, entries, c.entry, c.left, c.closed, c.shown, box);
        EXPECT_EQ(pick.close, c.close);
        EXPECT_EQ(sim.ProgTagsVisible, c.scope.isEmpty() ? QStringLiteral("Before") : c.scope);
        // The pick must report a change exactly when the box text has become a different one.
        EXPECT_EQ(pick.changed, box != u"old");
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(pick.then, c.then);
    }
}

} // namespace
} // namespace varnholt
