/*
 * Checks the rows behind the tag pickers against a real tag database: which rows a query lists,
 * how a Name cell is drawn, how rows open and close, and where a picker window is placed. The
 * display state sits in the database, so a toggle made through ToggleTagRow reaches a PickerTree
 * at its next rebuild. The tree tests therefore follow one order: change the state, rebuild,
 * select a listed row, act on it, then read the state back. Row 0 of a tree is its heading, so
 * tags count from 1. Both the expansion tests and the random run end in expectTreeInvariant, which
 * compares each parent with its children.
 */
#include "simulator/ladder/tagpicker/pickertree.h"
#include "simulator/ladder/tagpicker/placement.h"
#include "tests/simulator/tags/views/tagviewsfixture.h"

#include <gtest/gtest.h>

#include <random>

namespace varnholt::testing {
namespace {

using namespace varnholt::tagpicker;

class PickerTreeTest : public TagViewsFixture {
protected:
    // Flattens the result to one string a row, in query order, so a test compares content and
    // sorting at once. Controller rows stay bare and program rows get their scope after an @, as
    // in "Counter.0@" plus the program name.
    QStringList listed(const PickerQuery &q)
    {
        const PickerRows r = queryPickerRows(db, q);
        EXPECT_TRUE(r.status.ok) << r.status.error.toStdString();
        QStringList out;
        for (const PickerRow &row : r.rows)
            out << row.path + (row.scope == kControllerScope ? QString() : QStringLiteral("@") + row.scope);
        return out;
    }
    // Makes the first row that matches both path and scope current, starting at 1 to pass over the
    // heading. A row that isn't listed fails the test, but FAIL returns from this helper only, so
    // the caller goes on with the row that was current before.
    void select(PickerTree &t, const QString &path, const QString &scope = kControllerScope)
    {
        for (int i = 1; i < t.rowCount(); ++i)
            if (t.rowAt(i)->path == path && t.rowAt(i)->scope == scope) {
                t.setCurrentRow(i);
                return;
            }
        FAIL() << "not listed: " << path.toStdString();
    }
    // Children of an open row are shown; nothing below a closed row is.
    void expectTreeInvariant()
    {
        // Level 3 is the last parent level: its children are the level 4 rows, which are checked
        // only as children.
        for (int level = 0; level <= 3; ++level) {
            const TagTable &t = tagTable(level);
            const TagTable &child = tagTable(level + 1);
            // The aliases p, c and s give every level's table the same result columns, whatever
            // its own columns are called.
            const auto rows = db.query(QStringLiteral("SELECT %1 AS p, %2 AS c, %3 AS s FROM %4")
                                           .arg(t.pathColumn, t.column(u"Clicked"), t.column(u"ProgName"), t.table));
            ASSERT_TRUE(rows.status.ok);
            for (const auto &r : rows.rows) {
                const QString c = r[u"c"];
                // An open base row holds 88 and an open row further down holds its negative level.
                // A positive level means shown but closed.
                const bool open = c == u"88" || c.startsWith(u'-');
                // An empty state means hidden from level 1 down, but closed on a base row, which
                // is why level 0 isn't skipped here.
                if (level > 0 && c.isEmpty())
                    continue; // hidden rows: checked through their ancestors
                // Children are matched on scope as well as on the parent's path, so one path in
                // two scopes is checked as two separate trees.
                const auto kids = db.query(QStringLiteral("SELECT %1 AS c FROM %2 WHERE %3 = ? AND %4 = ?")
                                               .arg(child.column(u"Clicked"), child.table, child.parentColumn(),
                                                    child.column(u"ProgName")),
                                           {r[u"p"], r[u"s"]});
                for (const auto &k : kids.rows) {
                    const QString kc = k[u"c"];
                    // Under a base row with 88 the children must hold 1 or -1, and under a level 1
                    // row with -1 they must hold 2 or -2.
                    if (open)
                        EXPECT_TRUE(kc == QString::number(level + 1) || kc == QString::number(-level - 1))
                            << r[u"p"].toStdString() << " open, child state " << kc.toStdString();
                    else
                        EXPECT_TRUE(kc.isEmpty()) << r[u"p"].toStdString() << " closed, child state " << kc.toStdString();
                }
            }
        }
    }
};

TEST_F(PickerTreeTest, QueryScopesExclusionAndCutTag)
{
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Counter")).status.ok);
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("T1")).status.ok);
    ASSERT_TRUE(ToggleTagRow(db, kProg, QStringLiteral("Counter")).status.ok);
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, kCutTagMarker).status.ok);
    addRow(0, QStringLiteral("Other1"), {{QStringLiteral("ProgName"), QStringLiteral("OtherProgram")},
                                        {QStringLiteral("Name"), QStringLiteral("Other1")}});
    // Sorting ignores case: real1 comes between OutBit and T1, where a plain character comparison
    // would put it last. Arr and Deep are closed, so none of their members are listed.
    const QStringList controller{"Arr", "Counter", "Counter.0", "Counter.1", "Deep", "Local:1:I", "OutBit",
                                 "real1", "T1", "T1.DN", "T1.PRE"};
    struct Case {
        const char *name;
        PickerQuery query;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"controller only", {ScopeRule::ControllerOnly, {}, {}}, controller},
        {"one program only", {ScopeRule::ProgramOnly, kProg, {}},
         {"Counter@" + kProg, "Counter.0@" + kProg, "Counter.1@" + kProg}},
        {"another program", {ScopeRule::ProgramOnly, QStringLiteral("OtherProgram"), {}}, {"Other1@OtherProgram"}},
        {"empty scope", {ScopeRule::ProgramOnly, QStringLiteral("NoSuchProgram"), {}}, {}},
        {"every program alike", {ScopeRule::AnyProgram, {}, {}},
         {"Counter@" + kProg, "Counter.0@" + kProg, "Counter.1@" + kProg, "Other1@OtherProgram"}},
        {"exclusion leaves out the tag and its members", {ScopeRule::ControllerOnly, {}, QStringLiteral(" Counter ")},
         {"Arr", "Deep", "Local:1:I", "OutBit", "real1", "T1", "T1.DN", "T1.PRE"}},
        {"exclusion in every scope", {ScopeRule::Any, {}, QStringLiteral("Counter")},
         {"Arr", "Deep", "Local:1:I", "Other1@OtherProgram", "OutBit", "real1", "T1", "T1.DN", "T1.PRE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.query), c.expected);
    }
}

TEST_F(PickerTreeTest, NamesThatLookLikeQueryText)
{
    for (const char *name : {"a'b", "a%", "a;DROP TABLE Table00", "a--b", "\"q\""})
        addRow(0, QString::fromLatin1(name), {{QStringLiteral("ProgName"), QStringLiteral("Odd")},
                                              {QStringLiteral("Name"), QString::fromLatin1(name)}});
    // The exclusion a% has to be compared as a plain name. Read as a pattern it would also drop
    // the other names that begin with a, and leave just "q".
    EXPECT_EQ(listed({ScopeRule::ProgramOnly, QStringLiteral("Odd"), QStringLiteral("a%")}),
              (QStringList{"\"q\"@Odd", "a'b@Odd", "a--b@Odd", "a;DROP TABLE Table00@Odd"}));
    // The quote and the dashes belong to the program name looked for. No program has that name, so
    // the query succeeds, which listed checks, and returns no rows.
    EXPECT_EQ(listed({ScopeRule::ProgramOnly, QStringLiteral("Odd'--"), {}}), QStringList{});
}

TEST_F(PickerTreeTest, NameCellPresentation)
{
    struct Case {
        const char *clicked, *hasTags, *picture;
        int blanks;
    };
    // From level 1 down the indent is 4 * (level + 1) blanks, with or without a picture: state -3
    // gives 4 * 4 = 16 and MINUS16W. A base row gets 4 blanks if it has tags and none if it
    // hasn't. The sign, or 88 on a base row, chooses between plus and minus.
    const std::vector<Case> cases = {
        {"", "", "", 0},          {"", "99", "PLUSW", 4},      {"88", "99", "MINUSW", 4},
        {"1", "", "", 8},         {"1", "99", "PLUS8W", 8},    {"-1", "99", "MINUS8W", 8},
        {"2", "99", "PLUS12W", 12}, {"-3", "99", "MINUS16W", 16}, {"4", "", "", 20},
        {"4", "99", "PLUS20W", 20}, {"-4", "99", "MINUS20W", 20},
    };
    for (const Case &c : cases) {
        PickerRow row;
        row.path = QStringLiteral("X");
        row.clicked = QString::fromLatin1(c.clicked);
        row.hasTags = QString::fromLatin1(c.hasTags);
        const NameCell cell = nameCell(row);
        SCOPED_TRACE(std::string(c.clicked) + "/" + c.hasTags);
        EXPECT_EQ(cell.picture, QString::fromLatin1(c.picture));
        EXPECT_EQ(cell.text(), QString(c.blanks, u' ') + u'X');
    }
    // The left edge counts as a hit and the right edge doesn't: 23 is the last position inside at
    // level 1. A width of 0, for a row without a picture, can't be hit at all.
    EXPECT_TRUE(hitsPicture(0, expanderWidth(1)));
    EXPECT_TRUE(hitsPicture(23, expanderWidth(1)));
    EXPECT_FALSE(hitsPicture(24, expanderWidth(1)));
    EXPECT_FALSE(hitsPicture(3, 0));
}

// One path in two scopes opens and closes as one row, whichever of its
// rows is clicked, and the undo closes both.
TEST_F(PickerTreeTest, ToggleByPathInEveryScope)
{
    PickerTree t(db);
    ASSERT_TRUE(t.rebuild().ok);
    select(t, QStringLiteral("Counter"), kProg);
    ASSERT_TRUE(t.toggleCurrent().ok);
    EXPECT_EQ(clicked(0, QStringLiteral("Counter"), kProg), QStringLiteral("88"));
    // Without a scope argument, clicked reads the controller's row, which nobody selected here.
    EXPECT_EQ(clicked(0, QStringLiteral("Counter")), QStringLiteral("88"));
    EXPECT_TRUE(listed({}).contains(QStringLiteral("Counter.0")));
    EXPECT_TRUE(listed({}).contains(QStringLiteral("Counter.0@") + kProg));
    // The tree remembers the very row that was toggled, scope included, although the undo that
    // follows closes the path in both scopes.
    EXPECT_EQ(t.firstExpanded(), (RowKey{QStringLiteral("Counter"), kProg}));
    expectTreeInvariant();
    ASSERT_TRUE(t.UndoExpansion().ok);
    EXPECT_EQ(clicked(0, QStringLiteral("Counter"), kProg), QStringLiteral(""));
    EXPECT_EQ(clicked(0, QStringLiteral("Counter")), QStringLiteral(""));
    expectTreeInvariant();
    select(t, QStringLiteral("Counter"));
    ASSERT_TRUE(t.toggleCurrent().ok);
    EXPECT_EQ(clicked(0, QStringLiteral("Counter"), kProg), QStringLiteral("88"));
    // No new select is needed before closing, because the toggled row is still the current one
    // after the tree has refreshed its rows.
    ASSERT_TRUE(t.toggleCurrent().ok);
    EXPECT_EQ(clicked(0, QStringLiteral("Counter"), kProg), QStringLiteral(""));
    EXPECT_EQ(clicked(0, QStringLiteral("Counter")), QStringLiteral(""));
    EXPECT_TRUE(t.note().isEmpty());
}

// The pickers list four levels below a base tag: the DINT there opens into
// bits they never list, so a toggle on it writes nothing.
TEST_F(PickerTreeTest, TheDeepestListedRowStaysClosed)
{
    PickerTree t(db);
    ASSERT_TRUE(t.rebuild().ok);
    // The order matters: select finds listed rows only, and each path is listed once the one
    // before it is open.
    for (const char *open : {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C"}) {
        select(t, QString::fromLatin1(open));
        ASSERT_TRUE(t.toggleCurrent().ok);
    }
    const QStringList before = listed({});
    ASSERT_TRUE(before.contains(QStringLiteral("Deep.A.B.C.D")));
    select(t, QStringLiteral("Deep.A.B.C.D"));
    // Refusing to open isn't an error. The status stays ok and the reason is left in note().
    ASSERT_TRUE(t.toggleCurrent().ok);
    EXPECT_EQ(listed({}), before);
    EXPECT_EQ(t.note(), QStringLiteral("The bits of Deep.A.B.C.D are not listed here: type the bit after its name "
                                       "(Deep.A.B.C.D.0)."));
    // Reads the stored states directly, because listed() can't show a hidden row. UNION ALL keeps
    // one row for each half, the level 4 tag first, and the size check below guards the two index
    // accesses.
    const auto states = db.query(QStringLiteral("SELECT Clicked4 AS c FROM Table04 WHERE Col4 = 'Deep.A.B.C.D' "
                                                "UNION ALL SELECT Clicked5 FROM Table05 WHERE Col5 = 'Deep.A.B.C.D.0'"));
    ASSERT_TRUE(states.status.ok) << states.status.error.toStdString();
    ASSERT_EQ(states.rows.size(), 2u);
    EXPECT_EQ(states.rows[0][u"c"], "4") << "still shown, never opened";
    EXPECT_EQ(states.rows[1][u"c"], "") << "its bits stay hidden";
    expectTreeInvariant();
}

// The rebuild keeps the row number, not the tag: rows that appear or vanish
// above it (through another tag grid) put another tag there.
TEST_F(PickerTreeTest, RebuildKeepsTheCurrentRowNumber)
{
    PickerTree t(db);
    t.setQuery({ScopeRule::ControllerOnly, {}, {}});
    ASSERT_TRUE(t.rebuild().ok);
    select(t, QStringLiteral("T1"));
    const int before = t.currentRow();
    // In the order the first test expects, T1 stands in row 7. With Counter.0 and Counter.1 added
    // above it, row 7 holds OutBit.
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Counter")).status.ok); // two rows above
    ASSERT_TRUE(t.rebuild().ok);
    EXPECT_EQ(t.currentRow(), before);
    EXPECT_NE(t.currentPath(), QStringLiteral("T1"));
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Counter")).status.ok); // they vanish
    ASSERT_TRUE(t.rebuild().ok);
    EXPECT_EQ(t.currentRow(), before);
    EXPECT_EQ(t.currentPath(), QStringLiteral("T1"));
    // A toggle changes rows below the one clicked only: it stays current.
    ASSERT_TRUE(t.toggleCurrent().ok);
    EXPECT_EQ(t.currentPath(), QStringLiteral("T1"));
    // The grid grows shorter than the current index: the last row is current.
    const int longer = t.rowCount();
    // Makes the last row current, so that closing T1 leaves the old index beyond the end and the
    // rebuild has to bring it back to the new last row.
    t.setCurrentRow(longer - 1);
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("T1")).status.ok); // T1's rows vanish
    ASSERT_TRUE(t.rebuild().ok);
    ASSERT_LT(t.rowCount(), longer);
    EXPECT_EQ(t.currentRow(), t.rowCount() - 1);
    // An empty result leaves only the heading row: nothing can be picked.
    t.setQuery({ScopeRule::ProgramOnly, QStringLiteral("Empty"), {}});
    ASSERT_TRUE(t.rebuild().ok);
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.currentRow(), 0);
    EXPECT_FALSE(t.pick().path.has_value());
}

TEST_F(PickerTreeTest, UndoExpansionTouchesOnlyThePickersOwnExpansion)
{
    // Toggled before the tree exists, so T1 isn't among the picker's own expansions and has to
    // survive the undo.
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("T1")).status.ok); // opened in a tag view
    PickerTree t(db);
    ASSERT_TRUE(t.rebuild().ok);
    t.activate();
    select(t, QStringLiteral("Deep"));
    ASSERT_TRUE(t.toggleCurrent().ok);
    select(t, QStringLiteral("Deep.A"));
    ASSERT_TRUE(t.toggleCurrent().ok);
    // Arr is opened after Deep and outside it. The undo goes back to the first expansion alone, so
    // Deep closes with all its levels while Arr stays at 88.
    select(t, QStringLiteral("Arr"));
    ASSERT_TRUE(t.toggleCurrent().ok);
    EXPECT_EQ(t.firstExpanded().path, QStringLiteral("Deep"));
    ASSERT_TRUE(t.UndoExpansion().ok);
    EXPECT_EQ(clicked(0, QStringLiteral("Deep")), QStringLiteral(""));
    EXPECT_EQ(clicked(1, QStringLiteral("Deep.A")), QStringLiteral(""));
    EXPECT_EQ(clicked(2, QStringLiteral("Deep.A.B")), QStringLiteral(""));
    EXPECT_EQ(clicked(0, QStringLiteral("T1")), QStringLiteral("88"));
    EXPECT_EQ(clicked(1, QStringLiteral("T1.PRE")), QStringLiteral("1"));
    EXPECT_EQ(clicked(0, QStringLiteral("Arr")), QStringLiteral("88"));
    expectTreeInvariant();
    // Repeating the undo changes nothing more; a new activation forgets it.
    ASSERT_TRUE(t.CollapseFirstExpanded().ok);
    EXPECT_EQ(clicked(0, QStringLiteral("Arr")), QStringLiteral("88"));
    t.activate();
    EXPECT_TRUE(t.firstExpanded().isEmpty());
}

TEST_F(PickerTreeTest, PickTakesThePathThenClearsTheDisplayState)
{
    PickerTree t(db);
    ASSERT_TRUE(t.rebuild().ok);
    EXPECT_FALSE(t.pick().path.has_value()); // heading row
    select(t, QStringLiteral("Arr"));
    ASSERT_TRUE(t.toggleCurrent().ok);
    select(t, QStringLiteral("Arr[0]"));
    ASSERT_TRUE(t.toggleCurrent().ok);
    select(t, QStringLiteral("Arr[0].0"));
    // The path has to be taken before the states are cleared, since the clearing hides the very
    // row being picked.
    const auto p = t.pick();
    ASSERT_TRUE(p.status.ok);
    EXPECT_EQ(p.path, QStringLiteral("Arr[0].0"));
    EXPECT_EQ(clicked(0, QStringLiteral("Arr")), QStringLiteral(""));
    EXPECT_EQ(clicked(2, QStringLiteral("Arr[0].0")), QStringLiteral(""));
    // findRow ignores case and surrounding blanks and answers 0 for a path it doesn't find, which
    // can't be mistaken for a tag because row 0 is the heading. Until the next rebuild it searches
    // the rows as they were before the pick.
    EXPECT_GT(t.findRow(QStringLiteral("  arr[0].0 ")), 0) << "rows are not queried again by the pick";
    ASSERT_TRUE(t.rebuild().ok);
    EXPECT_EQ(t.findRow(QStringLiteral("  arr[0].0 ")), 0);
    EXPECT_GT(t.findRow(QStringLiteral("  arr ")), 0);
}

TEST_F(PickerTreeTest, RandomTogglesKeepTheTreeConsistentInEveryGrid)
{
    // The fixed seed repeats the same steps on every run, so a failure can be reproduced. The
    // numbers are reduced with % because the results of the standard distributions differ between
    // libraries.
    std::mt19937 random(136);
    for (const PickerQuery &q : {PickerQuery{}, PickerQuery{ScopeRule::ControllerOnly, {}, {}},
                                 PickerQuery{ScopeRule::ProgramOnly, kProg, QStringLiteral("T1")}}) {
        PickerTree t(db);
        t.setQuery(q);
        ASSERT_TRUE(t.rebuild().ok);
        for (int step = 0; step < 200; ++step) {
            // The row count is read again at each step because toggles change it. Row 0 can come
            // up too, so a toggle on the heading must also succeed.
            t.setCurrentRow(int(random() % unsigned(t.rowCount())));
            // One step in ten undoes and one in fifteen of the rest starts a new activation, which
            // leaves about 84 in 100 as toggles.
            if (random() % 10 == 0)
                ASSERT_TRUE(t.UndoExpansion().ok);
            else if (random() % 15 == 0)
                t.activate();
            else
                ASSERT_TRUE(t.toggleCurrent().ok);
        }
        expectTreeInvariant();
        ASSERT_TRUE(CloseOpenRecsets(db).ok);
    }
}

TEST(PickerPlacement, StaysInsideTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize picker(300, 200);
    // Directly below the box: 100 + 20 = 120. The next case would end at 700 + 20 + 200 = 920,
    // beyond 800, so it goes to 700 - 200 = 500.
    EXPECT_EQ(placeBelowBox(QRect(100, 100, 150, 20), picker, screen, 800), QPoint(100, 120));
    EXPECT_EQ(placeBelowBox(QRect(100, 700, 150, 20), picker, screen, 800), QPoint(100, 500)) << "flips above";
    // 900 + 300 would pass the right edge at 1000, so x moves back to 1000 - 300 = 700.
    EXPECT_EQ(placeBelowBox(QRect(900, 100, 50, 20), picker, screen, 800), QPoint(700, 120)) << "kept inside";
    // Here the pane limits the width, not the screen: 500 + 300 passes 700, so x becomes 400.
    EXPECT_EQ(placeForOperand(QRect(500, 100, 100, 20), picker, QRect(0, 0, 700, 600), 580, screen),
              QPoint(400, 120)) << "ends at the pane's right edge";
    // Below the operand the picker would end at 450 + 20 + 200 = 670, past the limit of 580, so it
    // sits at 450 - 200 = 250.
    EXPECT_EQ(placeForOperand(QRect(100, 450, 100, 20), picker, QRect(0, 0, 700, 600), 580, screen),
              QPoint(100, 250)) << "above when it would reach the scroll bar";
    EXPECT_EQ(placeForGridCell(QRect(10, 100, 80, 16), 3, 20, picker, screen), QPoint(10, 116));
    // Goes above the cell although the screen has room below it, where the picker would end at 400
    // + 16 + 200 = 616.
    EXPECT_EQ(placeForGridCell(QRect(10, 400, 80, 16), 16, 20, picker, screen), QPoint(10, 200));
    EXPECT_EQ(placeForEditor(QRect(100, 80, 400, 160), picker, screen), QPoint(200, 100));
    // A window larger than the screen can't fit, so its top left corner is kept visible.
    EXPECT_EQ(keepInside(QPoint(-50, -50), QSize(2000, 2000), screen), QPoint(0, 0));
}

} // namespace
} // namespace varnholt::testing
