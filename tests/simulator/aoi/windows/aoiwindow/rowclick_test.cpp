// Opening and closing member rows in a grid: the click state machine, the
// hit test of a press, the forced close after a data type change and the
// pictures of both grids opened to their deepest levels.
#include "tests/simulator/aoi/windows/aoiwindow/membergridfixture.h"

#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace varnholt::aoi {
namespace {

using testing::Level1;

// Reads the picture of the grid's current cell, whatever row and col say, so the caller has to
// make the cell current first, as pictureOf does. No picture gives an empty string, and a picture
// that matches none of the eight level pictures gives "?".
QString pictureNameAt(platform::FlexGrid &g, int row, int col)
{
    const QImage shown = g.CellPicture().toImage();
    (void)row;
    (void)col;
    if (shown.isNull())
        return {};
    // QImage counts two images as different when their formats differ, and the trip through a
    // pixmap can change the format. The stored picture is therefore converted to the shown one's
    // format before comparing.
    for (const char *name : {"PLUSW", "MINUSW", "PLUS8D", "MINUS8D", "PLUS12D", "MINUS12D", "PLUS16D", "MINUS16D"})
        if (platform::images::picture(name).convertToFormat(shown.format()) == shown)
            return name;
    return "?";
}

// Moves the current cell to the one asked for, because the picture can only be read there, and
// then puts row and column back so that a test can look at pictures between clicks without
// changing what it checks.
QString pictureOf(platform::FlexGrid &g, int row, int col)
{
    const int r = g.Row(), c = g.Col();
    g.setRow(row);
    g.setCol(col);
    const QString name = pictureNameAt(g, row, col);
    g.setRow(r);
    g.setCol(c);
    return name;
}

// Names are indented by level, so they are trimmed before the comparison. The search starts below
// the header and returns the first match, or -1 when the path is not shown, which is also how the
// tests check that a member row has gone.
int findRow(const platform::FlexGrid &g, const GridTraits &t, const QString &path)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, t.name).trimmed() == path)
            return r;
    return -1;
}

// The row model's invariants: levels step down by at most one, closed and
// "N" rows have nothing below them, the new row (empty state) is last.
void expectInvariants(const platform::FlexGrid &g, const GridTraits &t, const char *when)
{
    // The new row is checked on its own and the loop stops before it. That also keeps the look at
    // row r + 1 below inside the grid.
    const int last = g.Rows() - 1;
    EXPECT_TRUE(g.TextMatrix(last, t.state).isEmpty()) << when;
    // Starting from 0 forces the first row to be level 1. Levels 1, 2, 3, 1 pass, while 1, 3 fails
    // because 3 is more than 1 + 1.
    int previous = 0;
    for (int r = 1; r < last; ++r) {
        const QString state = g.TextMatrix(r, t.state);
        const int level = RowLevel(state);
        ASSERT_GE(level, 1) << when << " row " << r;
        ASSERT_LE(level, t.deepestLevel) << when << " row " << r;
        EXPECT_LE(level, previous + 1) << when << " row " << r;
        const int next = RowLevel(g.TextMatrix(r + 1, t.state));
        // Nothing is asked of "O" rows: an open row may have no rows below it, such as a type
        // without known members or a single bit.
        if (state.endsWith(u'C') || state.endsWith(u'N')) {
            EXPECT_LE(next, level) << when << " row " << r << " " << state.toStdString();
        }
        previous = level;
    }
}

// Owns a filled grid and the MemberGrid that the click functions work on, with hooks that count or
// record their calls. The hooks capture this, so the object must stay where it was built. The
// traits are held by reference and must outlive it.
struct GridUnderTest {
    GridUnderTest(const GridTraits &t, const std::vector<Level1> &rows, const TypeTables *types = nullptr)
        : traits(t), grid(testing::makeGrid(t, rows)), member{*grid, traits, flag, {}, types, "Mix"}
    {
        member.hooks.hideNameEditor = [this] { ++nameEditorHidden; };
        member.hooks.hideNewRowMarkers = [this] { ++markersHidden; };
        member.hooks.refuse = [this](const QString &text) { refusals << text; };
    }
    // An armed or unarmed click on the row of that path.
    void click(const QString &path, bool armed = true)
    {
        // Rows move as others open and close, so the row is looked up by its path for each click.
        // A missing path ends only this helper, not the test that called it.
        const int row = findRow(*grid, traits, path);
        ASSERT_GT(row, 0) << path.toStdString();
        grid->setRow(row);
        // The flag stands for what a press on the picture would have set. MemberRowsClick must use
        // it up, armed or not; if it stayed set, the next click would open or close a row that was
        // never pressed on.
        flag = armed;
        MemberRowsClick(member);
        EXPECT_EQ(grid->Row(), row) << path.toStdString();
        EXPECT_FALSE(flag);
    }
    QString state(const QString &path) const { return grid->TextMatrix(findRow(*grid, traits, path), traits.state); }
    QString picture(const QString &path) { return pictureOf(*grid, findRow(*grid, traits, path), traits.name); }

    // The order of these members matters: they are initialised in declaration order, and member is
    // built from grid, traits and flag, so it has to come after them.
    const GridTraits &traits;
    std::unique_ptr<platform::FlexGrid> grid;
    bool flag = false;
    MemberGrid member;
    int nameEditorHidden = 0, markersHidden = 0;
    QStringList refusals;
};

// The row numbers count, since some tests address rows directly: P is row 1, T row 2, B row 3, U
// row 4, S row 5, Big row 6, and the new row is 7. The types cover an array, a nested structure, a
// type that never opens, one without known members, an integer with bits and an array that is too
// large.
const std::vector<Level1> kParameters = {
    {"P", "DINT[3]", "", "Decimal", "Speeds", "Input"},
    {"T", "TIMER[2]", "", "", "Ovens", "InOut"},
    {"B", "BOOL", "0", "Decimal", "", "Input"},
    {"U", "Recipe", "", "", "", "InOut"},
    {"S", "SINT", "5", "Decimal", "", "Input"},
    {"Big", "DINT[128,300]", "", "Decimal", "", "Input"},
};

TEST(MemberRowClicks, OpenAndCloseByStateLevelAndArming)
{
    // The state letter alone does not tell whether a row can be opened: a bit row such as S.0
    // carries "2O" yet has no picture. That is why state, picture and the number of rows below are
    // each checked.
    struct Case {
        const char *what;
        std::vector<const char *> clicks; // path, prefixed with "-" for an unarmed click
        const char *path;
        const char *state, *picture;
        int rowsBelow;
    } cases[] = {
        {"open level 1", {"P"}, "P", "1O", "MINUSW", 3},
        {"unarmed", {"-P"}, "P", "1C", "PLUSW", 0},
        {"close level 1", {"P", "P"}, "P", "1C", "PLUSW", 0},
        {"BOOL never opens", {"B"}, "B", "1N", "", 0},
        {"no expander", {"U"}, "U", "1O", "MINUSW", 0},
        {"and closes again", {"U", "U"}, "U", "1C", "PLUSW", 0},
        {"level 2", {"T", "T[1]"}, "T[1]", "2O", "MINUS8D", 5},
        {"level 3", {"T", "T[1]", "T[1].PRE"}, "T[1].PRE", "3O", "MINUS12D", 32},
        {"close level 3", {"T", "T[1]", "T[1].PRE", "T[1].PRE"}, "T[1].PRE", "3C", "PLUS12D", 0},
        {"close takes the block", {"T", "T[1]", "T[1].PRE", "T"}, "T", "1C", "PLUSW", 0},
        {"reopen shows closed rows", {"T", "T[0]", "T", "T"}, "T[0]", "2C", "PLUS8D", 0},
        {"a click on a bit does nothing", {"S", "-S.0"}, "S.0", "2O", "", 0},
        {"too large stays closed", {"Big"}, "Big", "1C", "PLUSW", 0},
    };
    for (const Case &c : cases) {
        // Each case gets a grid of its own, so the cases do not depend on their order.
        GridUnderTest g(kParametersGrid, kParameters);
        const int rowsBefore = g.grid->Rows();
        for (const char *click : c.clicks) {
            const QString path = QString::fromLatin1(click);
            g.click(path.startsWith(u'-') ? path.mid(1) : path, !path.startsWith(u'-'));
            expectInvariants(*g.grid, kParametersGrid, c.what);
            // A click leaves the Name column current, whether or not it opened anything.
            EXPECT_EQ(g.grid->Col(), 1) << c.what;
        }
        EXPECT_EQ(g.state(c.path), c.state) << c.what;
        EXPECT_EQ(g.picture(c.path), c.picture) << c.what;
        const int row = findRow(*g.grid, kParametersGrid, c.path);
        int below = 0;
        const int level = RowLevel(g.state(c.path));
        // Counts the rows below that lie deeper than this one, at whatever depth, and ends at the
        // first row of the same or a higher level. Below the last parameter it is the new row that
        // ends the count.
        while (RowLevel(g.grid->TextMatrix(row + 1 + below, kParametersGrid.state)) > level)
            ++below;
        EXPECT_EQ(below, c.rowsBelow) << c.what;
        if (QString(c.what) == "close takes the block") {
            // T had 2 elements, 5 timer members and 32 bits below it, 39 rows in three levels.
            // Closing T must take them all, not just its own elements.
            EXPECT_EQ(g.grid->Rows(), rowsBefore);
        }
        if (QString(c.what) == "too large stays closed") {
            // The refusal comes from the total over both dimensions, 128 * 300 = 38400, although
            // each dimension alone is well under the limit.
            ASSERT_EQ(g.refusals.size(), 1);
            EXPECT_EQ(g.refusals[0], "Big cannot be opened: its 38400 elements are more than the 32767 an array "
                                     "parameter or local tag is given, the most rows one opening lists.");
        }
    }
}

TEST(MemberRowClicks, TheLocalTagsGridOpensToItsFifthLevel)
{
    // The types are nested so that the fifth level is reached: Site, its element, Line, Hold and
    // then PRE. Line has two members and Hold five, which gives the row counts in the steps.
    TypeTables types;
    testing::addUdt(types, "Recipe", {{"Amount", "DINT", "0"}, {"Hold", "TIMER", "0"}});
    testing::addUdt(types, "Plant", {{"Line", "Recipe", "0"}});
    testing::TagRows rows(types);
    rows.tag("Mix", "Site", "Plant", "2");
    for (const char *index : {"[0]", "[1]"})
        rows.element(index).member("Line", "Recipe").member("Amount", "DINT", "5").member("Hold", "TIMER").timer("1", "2");
    rows.tag("Mix", "Flag", "BOOL");
    rows.finish();
    struct Step {
        const char *click;
        const char *path, *state, *picture;
        int rowsBelow;
    } steps[] = {
        {"Site", "Site", "1O", "MINUSW", 2},
        {"Site[1]", "Site[1]", "2O", "MINUS8D", 1},
        {"Site[1].Line", "Site[1].Line", "3O", "MINUS12D", 2},
        {"Site[1].Line.Hold", "Site[1].Line.Hold", "4O", "MINUS16D", 5},
        {"-Site[1].Line.Hold.PRE", "Site[1].Line.Hold.PRE", "5O", "", 0},
        {"Site[1].Line.Amount", "Site[1].Line.Amount", "4O", "MINUS16D", 32},
        {"Site[1].Line", "Site[1].Line", "3C", "PLUS12D", 0},
        {"Site[1].Line", "Site[1].Line.Hold", "4C", "PLUS16D", 0},
        {"Flag", "Flag", "1N", "", 0},
    };
    GridUnderTest g(kLocalTagsGrid, {{"Site", "Plant[2]", "{...}", "", "", ""}, {"Flag", "BOOL", "0", "", "", ""}},
                    &types);
    // The steps share one grid and build on each other, so their order counts. Closing Line
    // removes the open Hold and Amount blocks, and opening it again must show Hold as "4C" and not
    // as it was before.
    for (const Step &s : steps) {
        const QString click = QString::fromLatin1(s.click);
        g.click(click.startsWith(u'-') ? click.mid(1) : click, !click.startsWith(u'-'));
        expectInvariants(*g.grid, kLocalTagsGrid, s.click);
        EXPECT_EQ(g.state(s.path), s.state) << s.click;
        EXPECT_EQ(g.picture(s.path), s.picture) << s.click;
        const int row = findRow(*g.grid, kLocalTagsGrid, s.path);
        const int level = RowLevel(g.state(s.path));
        int below = 0;
        while (RowLevel(g.grid->TextMatrix(row + 1 + below, kLocalTagsGrid.state)) > level)
            ++below;
        EXPECT_EQ(below, s.rowsBelow) << s.click;
    }
}

TEST(MemberRowGrid, TheApplierInsertsABatchWithoutMovingTheCell)
{
    GridUnderTest g(kParametersGrid, kParameters);
    int cellEvents = 0;
    QObject::connect(g.grid.get(), &platform::FlexGrid::RowColChange, [&] { ++cellEvents; });
    g.grid->setRow(2);
    g.grid->setCol(3);
    // Setting row and column above raises events of its own, so the count starts again here and
    // covers only the inserts.
    cellEvents = 0;
    RowCells cells = readRowCells(*g.grid, kParametersGrid, 2);
    // Works out the rows from the cell texts alone; the grid does not change until
    // insertMemberRows.
    const Expansion e = expandRow(kParametersGrid, 1, cells, "T", nullptr);
    ASSERT_EQ(e.rows.size(), 2u);
    // The same two rows are inserted twice, once with redraw on and once with it off. This shows
    // that the applier puts the setting back as it found it and does not simply turn it on. It
    // leaves four member rows below T.
    for (const bool redraw : {true, false}) {
        g.grid->setRedraw(redraw);
        insertMemberRows(*g.grid, kParametersGrid, 2, e.rows);
        EXPECT_EQ(g.grid->Redraw(), redraw);
    }
    EXPECT_EQ(cellEvents, 0);
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.grid->Col(), 3);
    EXPECT_EQ(findRow(*g.grid, kParametersGrid, "B"), 7); // the rows after moved down by four
    // The index in the sort key is padded to five digits, so that sorting by text keeps the order
    // of the numbers: 00002 comes before 00010, while "2" would come after "10".
    EXPECT_EQ(g.grid->TextMatrix(3, kParametersGrid.sortKey), "T T[00000]");
    EXPECT_EQ(g.grid->TextMatrix(3, kParametersGrid.state), "2C");
    g.grid->setRow(2);
    // No click opened T here, so its open state is written by hand before the removal.
    g.grid->setTextMatrix(2, kParametersGrid.state, "1O");
    EXPECT_EQ(removeMemberRows(*g.grid, kParametersGrid, 2), 4);
    // The removal ends at the new row, whose state is empty.
    const int last = g.grid->Rows() - 2;
    g.grid->setTextMatrix(last, kParametersGrid.state, "1O");
    EXPECT_EQ(removeMemberRows(*g.grid, kParametersGrid, last), 0);
    // Six parameters, the header and the new row: the grid is back to its size before the inserts.
    EXPECT_EQ(g.grid->Rows(), static_cast<int>(kParameters.size()) + 2);
}

TEST(MemberRowGrid, ApplysRebuildPassesGiveTheWriteBackRows)
{
    // The rebuild before the write-back: every member row removed, then the
    // dispatchers of levels 1, 2 and 3 on each row of that level, bit rows
    // skipped; what the grid then holds, bits left out, is what
    // localTagWriteBackRows builds without a grid.
    TypeTables types;
    testing::addUdt(types, "Recipe", {{"Amount", "DINT", "0"}, {"Hold", "TIMER", "0"}, {"Steps", "INT", "2"}});
    testing::TagRows rows(types);
    rows.tag("Mix", "RecA", "Recipe").member("Amount", "DINT", "7").member("Hold", "TIMER").timer("100", "5");
    rows.member("Steps", "INT", "", "", "", "2").element("[0]", "3").element("[1]", "4");
    rows.tag("Mix", "Tmrs", "TIMER", "2").element("[0]").timer("1", "2").element("[1]").timer("3", "4");
    rows.tag("Mix", "Count", "DINT", "", "9");
    rows.finish();
    GridUnderTest g(kLocalTagsGrid,
                    {{"RecA", "Recipe", "{...}", "", "", ""}, {"Tmrs", "TIMER[2]", "{...}", "", "Ovens", ""},
                     {"Count", "DINT", "9", "Decimal", "", ""}},
                    &types);
    g.click("RecA"); // an open row is rebuilt like the others
    g.grid->setRedraw(false);
    // Runs from the bottom up, so that removing a row does not shift the ones still to be visited.
    // RecA keeps its "1O" state with nothing below it, and the first pass has to fill it all the
    // same.
    for (int r = g.grid->Rows() - 2; r >= 1; --r)
        if (RowLevel(g.grid->TextMatrix(r, kLocalTagsGrid.state)) >= 2)
            g.grid->RemoveItem(r);
    void (*passes[])(MemberGrid &) = {ExpandLTRowLevel1, ExpandLTRowLevel2, ExpandLTRowLevel3};
    // One pass for each level, since a pass needs the rows that the one before it inserted. Rows()
    // is read again on each round because the grid grows meanwhile; the rows just inserted are one
    // level deeper and are skipped until the next pass.
    for (int level = 1; level <= 3; ++level)
        for (int r = 1; r < g.grid->Rows() - 1; ++r) {
            // Bit rows have a level like other members. Count is a DINT, so its bits stand at
            // level 2 and would otherwise be passed to the level 2 dispatcher.
            if (RowLevel(g.grid->TextMatrix(r, kLocalTagsGrid.state)) != level
                || isBitRowName(g.grid->TextMatrix(r, kLocalTagsGrid.name).trimmed()))
                continue;
            g.grid->setRow(r);
            passes[level - 1](g.member);
        }
    g.grid->setRedraw(true);
    QStringList fromGrid, built;
    for (int r = 1; r < g.grid->Rows() - 1; ++r) {
        const QString name = g.grid->TextMatrix(r, kLocalTagsGrid.name).trimmed();
        if (RowLevel(g.grid->TextMatrix(r, kLocalTagsGrid.state)) >= 2 && !isBitRowName(name))
            fromGrid << name + "=" + g.grid->TextMatrix(r, kLocalTagsGrid.defaultValue);
    }
    const LocalTagSource source(types, "Mix");
    for (int r = 1; r < g.grid->Rows() - 1; ++r)
        if (RowLevel(g.grid->TextMatrix(r, kLocalTagsGrid.state)) == 1)
            for (const MemberRow &m : localTagWriteBackRows(readRowCells(*g.grid, kLocalTagsGrid, r), source))
                built << m.trimmedName(kLocalTagsGrid) + "=" + m.cell(kLocalTagsGrid.defaultValue);
    // The comparison covers the order of the rows as well as their names and values.
    EXPECT_EQ(fromGrid, built);
    // Amount gives 1 row, Hold and its five members 6, Steps and its two elements 3, and the two
    // timers of Tmrs 2 * 6 = 12. Count adds none, as it has only bits below it.
    EXPECT_EQ(built.size(), 1 + 6 + 3 + 12);
    EXPECT_TRUE(built.contains("RecA.Steps[1]=4"));
    EXPECT_TRUE(built.contains("Tmrs[1].PRE=3"));
}

TEST(MemberRowClicks, OpeningHidesTheEditorsAndPaintsTheRows)
{
    GridUnderTest g(kParametersGrid, kParameters);
    g.click("T");
    EXPECT_EQ(g.nameEditorHidden, 1);
    EXPECT_EQ(g.markersHidden, 1);
    const int element = findRow(*g.grid, kParametersGrid, "T[0]");
    g.grid->setRow(element);
    g.grid->setCol(1);
    EXPECT_EQ(g.grid->CellBackColor(), kReadOnlyCellGrey);
    g.grid->setCol(0);
    EXPECT_EQ(g.grid->CellBackColor(), kRowHeaderGrey);
    g.grid->setCol(8);
    // Column 8 is the description, which opening leaves without a back colour of its own.
    EXPECT_EQ(g.grid->CellBackColor(), 0);
    EXPECT_EQ(g.grid->TextMatrix(element, kParametersGrid.sortKey), "T T[00000]");
    // The new row stays last, after the last parameter's rows.
    g.click("S");
    // S is opened while Big stands right below it, so its bits have to go in between and not at
    // the end of the grid.
    EXPECT_EQ(g.grid->TextMatrix(g.grid->Rows() - 2, kParametersGrid.name).trimmed(), "Big");
    EXPECT_TRUE(g.grid->TextMatrix(g.grid->Rows() - 1, kParametersGrid.name).isEmpty());
    g.click("Big");
    g.click("S");
    g.click("Big"); // refused again, nothing changes
    EXPECT_EQ(g.refusals.size(), 2);
}

TEST(MemberRowClicks, ARefusalGoesThroughTheDialogProvider)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining(platform::kAppTitle, "Big cannot be opened");
    GridUnderTest g(kParametersGrid, kParameters);
    // Without a refuse hook the message is shown as a box, which the scripted dialogs expect and
    // answer.
    g.member.hooks.refuse = nullptr;
    g.click("Big");
    EXPECT_EQ(g.state("Big"), "1C");
}

TEST(MemberRowClicks, ASeededRandomRunKeepsTheModel)
{
    for (const GridTraits *t : {&kParametersGrid, &kLocalTagsGrid}) {
        TypeTables types;
        testing::addUdt(types, "Recipe", {{"Amount", "DINT", "0"}, {"Hold", "TIMER", "0"}});
        testing::TagRows rows(types);
        rows.tag("Mix", "U", "Recipe").member("Amount", "DINT", "3").member("Hold", "TIMER").timer("1", "2");
        rows.tag("Mix", "T", "TIMER", "2").element("[0]").timer("5", "6").element("[1]").timer("7", "8");
        rows.finish();
        GridUnderTest g(*t, kParameters, &types);
        const QStringList initial = testing::gridLines(*g.grid, *t);
        // The fixed seed makes each run take the same steps, so a failure can be repeated.
        std::mt19937 random(20261219);
        for (int step = 0; step < 400; ++step) {
            // Rows without a picture are left out: the hit test never arms them.
            const int candidates = g.grid->Rows() - 2;
            // Picks from row 1 to Rows() - 2, which leaves out the header and the new row.
            const int row = 1 + static_cast<int>(random() % static_cast<unsigned>(candidates));
            g.grid->setRow(row);
            g.grid->setCol(1);
            const bool hasPicture = !g.grid->CellPicture().isNull();
            const QString before = g.grid->TextMatrix(row, t->state);
            // Rows with a picture are armed about three times in four, so unarmed clicks on them
            // are covered too.
            g.click(g.grid->TextMatrix(row, t->name).trimmed(), hasPicture && random() % 4 != 0);
            if (!hasPicture) {
                EXPECT_EQ(g.grid->TextMatrix(row, t->state), before);
            }
            expectInvariants(*g.grid, *t, "random");
        }
        // Closing every open level-1 row gives the filled grid back.
        for (int r = g.grid->Rows() - 2; r >= 1; --r)
            if (g.grid->TextMatrix(r, t->state) == "1O")
                g.click(g.grid->TextMatrix(r, t->name).trimmed());
        for (int r = 1; r < g.grid->Rows() - 1; ++r)
            if (g.grid->TextMatrix(r, t->state) == "1C") {
                g.grid->setRow(r);
                g.grid->setCol(1);
                EXPECT_EQ(pictureNameAt(*g.grid, r, 1), "PLUSW");
            }
        // Any member row left behind, or a level-1 row with a changed state, shows up as a
        // differing "state|name" line.
        EXPECT_EQ(testing::gridLines(*g.grid, *t), initial);
    }
}

TEST(MemberRowClicks, ADataTypeChangeClosesTheRow)
{
    GridUnderTest g(kParametersGrid, {{"T", "TIMER", "", "", "", "InOut"}, {"N", "DINT", "", "", "", "Input"}});
    g.click("T");
    ASSERT_EQ(g.state("T"), "1O");
    g.grid->setTextMatrix(1, kParametersGrid.dataType, "DINT");
    // The new type is in the cell before the close, as after an edit.
    closeForNewType(g.member, 1, "DINT");
    EXPECT_EQ(g.state("T"), "1C");
    EXPECT_EQ(g.picture("T"), "PLUSW");
    EXPECT_EQ(findRow(*g.grid, kParametersGrid, "T.PRE"), -1);
    EXPECT_FALSE(g.flag);
    g.click("T");
    // T is row 1 and its bits start at row 2 with T.0, so T.31 is row 33. The old timer members
    // must not come back.
    EXPECT_EQ(findRow(*g.grid, kParametersGrid, "T.31"), 33); // opens into its bits now

    // The type passed in decides, not the cell, which still says DINT. Blanks around the name must
    // not matter: BOOL takes away both the bits and the picture.
    closeForNewType(g.member, 1, " BOOL ");
    EXPECT_EQ(g.state("T"), "1N");
    EXPECT_EQ(g.picture("T"), "");
    // Header, T, N and the new row.
    EXPECT_EQ(g.grid->Rows(), 4);
    // The new row has nothing to close.
    closeForNewType(g.member, 3, "DINT");
    EXPECT_TRUE(g.grid->TextMatrix(3, kParametersGrid.state).isEmpty());
}

TEST(MemberRowPress, APressOnThePictureOpensTheRow)
{
    GridUnderTest g(kParametersGrid, kParameters);
    g.grid->resize(900, 400);
    g.grid->show();
    // Wired as two steps: the press tests the hit and may arm the flag, then the Click that
    // follows the release acts on it.
    QObject::connect(g.grid.get(), &platform::FlexGrid::MouseDown,
                     [&](int b, int s, int x, int y) { MemberRowsMouseDown(g.member, b, s, x, y); });
    QObject::connect(g.grid.get(), &platform::FlexGrid::Click, [&] { MemberRowsClick(g.member); });
    auto at = [&](int row, int col, int dx) {
        // The grid gives positions in twips, 15 to a pixel. Column 0 is 285 twips wide, or 19
        // pixels, and dx counts pixels from the left edge of the column. The point lies halfway
        // down the row.
        return QPoint(g.grid->ColPos(col) / 15 + dx, (g.grid->RowPos(row) + g.grid->RowHeight(row) / 2) / 15);
    };
    auto press = [&](QPoint p) {
        QTest::mousePress(g.grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(g.grid->viewport(), Qt::LeftButton, {}, p);
    };
    press(at(1, 1, 40)); // on the name text
    EXPECT_EQ(g.state("P"), "1C");
    EXPECT_EQ(g.grid->Col(), 1);
    // PLUSW is 12 pixels wide, so offsets 0 to 11 hit it.
    press(at(1, 1, 11)); // the picture's last pixel
    EXPECT_EQ(g.state("P"), "1O");
    EXPECT_EQ(g.grid->Row(), 1);
    press(at(1, 1, 0)); // its first pixel closes it
    EXPECT_EQ(g.state("P"), "1C");
    // A press on the header row or on another column leaves the flag as it
    // was (pressed without release, so no Click runs).
    for (const QPoint p : {at(0, 1, 5), at(5, 3, 5)}) {
        // Both values are tried, since a press that always cleared the flag would pass with false
        // alone.
        for (const bool flag : {true, false}) {
            g.flag = flag;
            QTest::mousePress(g.grid->viewport(), Qt::LeftButton, {}, p);
            EXPECT_EQ(g.flag, flag);
            // The release runs the Click, which would open or close the row if the flag were still
            // set.
            g.flag = false;
            QTest::mouseRelease(g.grid->viewport(), Qt::LeftButton, {}, p);
        }
    }
    EXPECT_EQ(g.grid->Row(), 5);
    EXPECT_EQ(g.grid->Col(), 1); // the Click makes the Name column current
    EXPECT_EQ(g.state("P"), "1C");
    // A right press makes the cell current (the Parameters grid then moves
    // on to Usage) but never arms, since no Click follows it: else the next
    // left click on any other cell would open the row it lands on.
    QTest::mousePress(g.grid->viewport(), Qt::RightButton, {}, at(2, 1, 3));
    EXPECT_FALSE(g.flag);
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.grid->Col(), 2);
    QTest::mouseRelease(g.grid->viewport(), Qt::RightButton, {}, at(2, 1, 3));
    press(at(2, 4, 5));
    // This would read "1O" if the right press before it had armed the flag.
    EXPECT_EQ(g.state("T"), "1C");
    press(at(2, 1, 3));
    EXPECT_EQ(g.state("T"), "1O");
    // A row without a picture never arms.
    QTest::mousePress(g.grid->viewport(), Qt::LeftButton, {}, at(findRow(*g.grid, kParametersGrid, "B"), 1, 3));
    // T is open by now, so B has moved down by two rows and is looked up by name.
    EXPECT_FALSE(g.flag);
}

TEST(MemberRowResets, HideTheEditorsThenClearTheFlags)
{
    QStringList calls;
    bool byTyping = true, started = true;
    // Holds the two hide callbacks and refers to the caller's flags, so the resets show in the
    // local variables.
    EditingResets r{[&] { calls << "text"; }, [&] { calls << "list"; }, byTyping, started};
    ResetParEditing(r);
    EXPECT_EQ(calls, QStringList({"text", "list"}));
    EXPECT_FALSE(byTyping);
    EXPECT_FALSE(started);
    byTyping = started = true;
    ResetLTEditing(r);
    // Both grids' resets have to clear both flags; they were set again just above.
    EXPECT_FALSE(byTyping || started);
}

TEST(MemberRowPictures, LevelPicturesHaveTheirSizeAndLook)
{
    // A picture is a strip followed by a 9 by 9 box, so width = strip + 9: 14 + 9 = 23 for level
    // 2. From there the strip grows by 12 pixels a level, which moves the box to the right with
    // the depth.
    struct Case {
        const char *name;
        int width, strip;
        bool plus;
        QColor stripColour;
    } cases[] = {
        {"PLUSW", 12, 3, true, Qt::white},       {"MINUSW", 12, 3, false, Qt::white},
        {"PLUS8D", 23, 14, true, {160, 160, 164}}, {"MINUS8D", 23, 14, false, {160, 160, 164}},
        {"PLUS12D", 35, 26, true, {160, 160, 164}}, {"MINUS12D", 35, 26, false, {160, 160, 164}},
        {"PLUS16D", 47, 38, true, {160, 160, 164}}, {"MINUS16D", 47, 38, false, {160, 160, 164}},
    };
    for (const Case &c : cases) {
        const QImage image = platform::images::picture(c.name);
        // Stops at a wrong size, because the pixel checks below would otherwise read outside the
        // image.
        ASSERT_EQ(image.size(), QSize(c.width, 9)) << c.name;
        EXPECT_EQ(image.pixelColor(0, 4), c.stripColour) << c.name;
        EXPECT_EQ(image.pixelColor(c.strip - 1, 0), c.stripColour) << c.name;
        EXPECT_EQ(image.pixelColor(c.strip, 0), QColor(Qt::black)) << c.name; // frame
        EXPECT_EQ(image.pixelColor(c.strip + 8, 8), QColor(Qt::black)) << c.name;
        EXPECT_EQ(image.pixelColor(c.strip + 1, 1), QColor(Qt::white)) << c.name;
        for (int x = 2; x <= 6; ++x)
            EXPECT_EQ(image.pixelColor(c.strip + x, 4), QColor(Qt::black)) << c.name;
        // Plus and minus share the horizontal bar. Only the pixels above and below its middle tell
        // them apart: black for a plus, white for a minus.
        EXPECT_EQ(image.pixelColor(c.strip + 4, 2), c.plus ? QColor(Qt::black) : QColor(Qt::white)) << c.name;
        EXPECT_EQ(image.pixelColor(c.strip + 4, 6), c.plus ? QColor(Qt::black) : QColor(Qt::white)) << c.name;
    }
}

TEST(MemberRowScreenshot, BothGridsOpenToTheirDeepestLevels)
{
    GridUnderTest par(kParametersGrid, {{"Ovens", "TIMER[2]", "", "", "Oven timers", "InOut"},
                                        {"Speed", "DINT", "100", "Decimal", "", "Input"}});
    par.click("Ovens");
    par.click("Ovens[1]");
    par.click("Ovens[1].PRE");
    par.grid->resize(1000, 560);
    par.grid->setTopRow(1);
    // Checks only that the picture could be written to the current directory, not what it looks
    // like.
    ASSERT_TRUE(par.grid->grab().save(QDir::current().filePath("definition-parameters-open.png")));

    TypeTables types;
    testing::addUdt(types, "Recipe", {{"Amount", "DINT", "0"}, {"Hold", "TIMER", "0"}, {"Temp", "REAL", "0"}});
    testing::addUdt(types, "Plant", {{"Line", "Recipe", "0"}, {"Count", "INT", "0"}});
    testing::TagRows rows(types);
    rows.tag("Mix", "Site", "Plant", "2", "", "", "Plant lines");
    for (const char *index : {"[0]", "[1]"}) {
        rows.element(index).member("Line", "Recipe", "", "", "line").member("Amount", "DINT", "12", "", "amount");
        rows.member("Hold", "TIMER", "", "", "hold").timer("300", "30").member("Temp", "REAL", "3.5");
        rows.member("Count", "INT", "-1");
    }
    rows.finish();
    GridUnderTest lt(kLocalTagsGrid, {{"Site", "Plant[2]", "{...}", "", "Plant lines", ""}}, &types);
    lt.click("Site");
    lt.click("Site[1]");
    lt.click("Site[1].Line");
    lt.click("Site[1].Line.Hold");
    lt.click("Site[1].Line.Hold.PRE"); // a level-5 row: a leaf, nothing opens
    expectInvariants(*lt.grid, kLocalTagsGrid, "screenshot");
    EXPECT_EQ(lt.state("Site[1].Line.Hold.PRE"), "5O");
    // Column 3 is the default value in the Local Tags grid. 300 is the first value given to
    // timer() above, so the value has come down through all five levels.
    EXPECT_EQ(lt.grid->TextMatrix(findRow(*lt.grid, kLocalTagsGrid, "Site[1].Line.Hold.PRE"), 3), "300");
    lt.grid->resize(1000, 560);
    lt.grid->setTopRow(1);
    ASSERT_TRUE(lt.grid->grab().save(QDir::current().filePath("definition-localtags-open.png")));
}

} // namespace
} // namespace varnholt::aoi
