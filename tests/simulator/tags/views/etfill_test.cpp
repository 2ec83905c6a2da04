/*
 * Builds the rows of the tag editing grid from a database and checks their texts, pictures,
 * colours and selection, then the functions that move about in that grid. EtFillTest adds tag
 * numbers to the shared fixture, and its fill() makes the rows twice, from a listed query result
 * and from a running query, and compares the two before a test sees them. Tests open parents with
 * ToggleTagRow first, as members of a closed tag get no row. The key tests need no database and
 * call tabMove, enterMove and their companions with plain numbers.
 */
#include "simulator/tags/views/etfill.h"
#include "tagviewsfixture.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

class EtFillTest : public TagViewsFixture {
protected:
    void SetUp() override
    {
        TagViewsFixture::SetUp();
        // An array with an AliasFor that is present but empty, against Counter, which has no such
        // field; the two get different Data Type colours.
        base(kControllerScope, "Many", "DINT[10]", "", "Decimal", true, {{"AliasFor", ""}});
        // Counts up in list order, so Counter gets 1 and OutBit the highest number, 6.
        int no = 1;
        for (const char *tag : {"Counter", "T1", "Arr", "Many", "real1", "OutBit"})
            setTagNo(tag, no++);
        setTagNo("Deep", 3); // an older tag listed later
    }
    void setTagNo(const char *tag, int no)
    {
        // A failed ASSERT leaves only this helper; SetUp and the test would still run on.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Table00 SET TagNo = ? WHERE Tagname = ? AND ProgName0 = ?"),
                            {no, QString::fromLatin1(tag), kControllerScope}));
    }
    // The rows read as the query runs, which must match the rows made from
    // the listed query result.
    EtFill fill(const QString &clickedOnTag = {}, bool keep = false, const QString &scope = kControllerScope)
    {
        const auto rows = QueryTagGrid(db, scope, {}, editGridFields());
        EXPECT_TRUE(rows.status.ok) << rows.status.error.toStdString();
        const EtFill listed = FillETRows(rows, clickedOnTag, keep);
        platform::db::Status status;
        EtFill streamed = QueryETRows(db, scope, {}, clickedOnTag, keep, status);
        EXPECT_TRUE(status.ok);
        EXPECT_EQ(streamed.rows.size(), listed.rows.size());
        // Limited to the shorter list, as a failed size check above does not stop the helper and
        // indexing past the end would be undefined.
        for (std::size_t r = 0; r < std::min(streamed.rows.size(), listed.rows.size()); ++r)
            for (std::size_t c = 0; c < etcol::Count; ++c) {
                const FvCell &a = streamed.rows[r].cells[c];
                const FvCell &b = listed.rows[r].cells[c];
                EXPECT_TRUE(a.text == b.text && a.picture == b.picture && a.back == b.back)
                    << "row " << r + 1 << " column " << c;
            }
        EXPECT_EQ(streamed.selectedRow, listed.selectedRow);
        return streamed;
    }
    // Returns a reference into f, so the caller must keep the EtFill alive in a variable while it
    // uses the row.
    const EtRow &row(const EtFill &f, const QString &path)
    {
        for (const EtRow &r : f.rows)
            if (r.path() == path)
                return r;
        // Static so that the reference stays good after the return; the failure is recorded and
        // the test goes on with empty cells.
        static EtRow none;
        ADD_FAILURE() << "no row " << path.toStdString();
        return none;
    }
};

TEST_F(EtFillTest, PicturesIndentsAndColours)
{
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Arr")).status);
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("T1")).status);
    // Each level is opened in turn so that Deep.A.B.C, four levels down, gets a row.
    for (const char *p : {"Deep", "Deep.A", "Deep.A.B"})
        ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QString::fromLatin1(p)).status);
    const EtFill f = fill();
    ASSERT_EQ(f.headers.size(), 13);
    EXPECT_EQ(f.headers[4], QStringLiteral("Alias For"));
    EXPECT_EQ(f.headers[11], QStringLiteral("TagNo"));

    const EtRow &counter = row(f, QStringLiteral("Counter"));
    EXPECT_EQ(counter.cells[etcol::Name].text, QStringLiteral("    Counter"));
    EXPECT_EQ(counter.cells[etcol::Name].picture, QStringLiteral("PLUSW"));
    EXPECT_EQ(counter.cells[etcol::Name].back, kCellWhite);
    EXPECT_EQ(counter.cells[etcol::TagNo].text, QStringLiteral("1"));
    EXPECT_EQ(row(f, QStringLiteral("Arr")).cells[etcol::Name].picture, QStringLiteral("MINUSW"));
    EXPECT_EQ(row(f, QStringLiteral("Many")).cells[etcol::Name].picture, QStringLiteral("PLUSW"));
    EXPECT_EQ(row(f, QStringLiteral("real1")).cells[etcol::Name].picture, QString());
    const EtRow &c = row(f, QStringLiteral("Deep.A.B.C"));
    // Four blanks for each level: Counter has 4, and this fourth-level path 16, the number also
    // found in the picture name.
    EXPECT_EQ(c.cells[etcol::Name].text, QString(16, u' ') + QStringLiteral("Deep.A.B.C"));
    EXPECT_EQ(c.cells[etcol::Name].picture, QStringLiteral("PLUS16"));

    // An array of DINT may be restyled, a TIMER not; an alias's type is left
    // to the grid's default; member rows are read-only but for the description.
    const EtRow &many = row(f, QStringLiteral("Many"));
    EXPECT_EQ(many.cells[etcol::Style].back, kCellWhite);
    EXPECT_EQ(many.cells[etcol::DataType].back, kCellWhite);
    EXPECT_EQ(counter.cells[etcol::DataType].back, 0); // no Alias For field at all
    const EtRow &timer = row(f, QStringLiteral("T1"));
    EXPECT_EQ(timer.cells[etcol::Style].back, kCellGrey);
    EXPECT_EQ(row(f, QStringLiteral("OutBit")).cells[etcol::DataType].back, 0);
    EXPECT_EQ(row(f, QStringLiteral("OutBit")).cells[etcol::AliasFor].text, QStringLiteral("Local:2:O.Data.0"));
    const EtRow &pre = row(f, QStringLiteral("T1.PRE"));
    for (int col : {etcol::Name, etcol::AliasFor, etcol::DataType, etcol::Style})
        EXPECT_EQ(pre.cells[std::size_t(col)].back, kCellGrey) << col;
    EXPECT_EQ(pre.cells[etcol::Description].back, kCellWhite);
    EXPECT_EQ(pre.cells[etcol::BaseTag].back, 0);
    EXPECT_EQ(pre.cells[etcol::TagNo].text, QString()); // member rows repeat their class
    EXPECT_EQ(pre.cells[etcol::Marker].picture, QString());

    // The new-tag row ends the list, known by its marker picture; its name is empty.
    const EtRow &last = f.rows.back();
    EXPECT_EQ(last.cells[etcol::Marker].picture, QStringLiteral("TAG003"));
    EXPECT_EQ(last.cells[etcol::Name].text, QString());
    EXPECT_EQ(last.cells[etcol::BaseTag].back, kCellGrey);
    for (int col : {etcol::Name, etcol::AliasFor, etcol::DataType, etcol::Style, etcol::Description})
        EXPECT_EQ(last.cells[std::size_t(col)].back, kCellWhite) << col;
}

// An element of two subscripts shows its stored path as it is; the row is
// found when asked for in either spelling of its subscripts. The new-tag row
// keeps no path.
TEST_F(EtFillTest, AnElementRowShowsItsStoredPathAndIsFoundInEitherSpelling)
{
    addRow(0, QStringLiteral("Grid[0,1]"),
           {{"ProgName", kControllerScope}, {"DataType", "DINT"}, {"Style", "Decimal"}, {"Name", "Grid[0,1]"}});
    const EtFill f = fill(QStringLiteral("Grid[0, 1]"));
    const EtRow &grid = row(f, QStringLiteral("Grid[0,1]"));
    EXPECT_EQ(grid.cells[etcol::Name].text, QStringLiteral("    Grid[0,1]"));
    // Must come before the next line, which subtracts one: grid rows count from 1, with the header
    // as row 0, while the vector counts from 0.
    ASSERT_GT(f.clickedOnRow, 0);
    EXPECT_EQ(f.rows[std::size_t(f.clickedOnRow - 1)].path(), QStringLiteral("Grid[0,1]"));
    EXPECT_EQ(f.rows.back().path(), QString());
}

TEST_F(EtFillTest, Selection)
{
    const EtFill plain = fill();
    EXPECT_EQ(plain.selectedRow, 1);
    EXPECT_FALSE(plain.keptNewest);

    // After a create the highest TagNo is chosen, not the last row listed.
    const EtFill created = fill({}, true);
    EXPECT_EQ(created.rows[std::size_t(created.selectedRow - 1)].path(), QStringLiteral("OutBit"));
    EXPECT_TRUE(created.keptNewest);

    const EtFill asked = fill(QStringLiteral(" real1 "));
    EXPECT_EQ(asked.rows[std::size_t(asked.selectedRow - 1)].path(), QStringLiteral("real1"));
    EXPECT_EQ(asked.clickedOnRow, asked.selectedRow);
    EXPECT_FALSE(asked.keptNewest);

    // A tag not shown (a closed parent's member) leaves the selection alone.
    EXPECT_EQ(fill(QStringLiteral("T1.PRE")).selectedRow, 1);
    EXPECT_EQ(fill(QStringLiteral("T1.PRE"), true).rows[std::size_t(created.selectedRow - 1)].path(),
              QStringLiteral("OutBit"));
}

TEST_F(EtFillTest, EmptyScopeGivesOnlyTheNewTagRow)
{
    // Keeping the newest finds no tag here, so the selection falls to row 1, the new-tag row
    // itself.
    const EtFill f = fill({}, true, QStringLiteral("NoSuchProgram"));
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0].cells[etcol::Marker].picture, QStringLiteral("TAG003"));
    EXPECT_EQ(f.selectedRow, 1);
}

TEST_F(EtFillTest, FailedQueryIsReportedWithTheNewTagRow)
{
    // Without this table the query cannot run, so the error path is taken; the grid must still get
    // its new-tag row.
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE Table03")));
    platform::db::Status status;
    const EtFill f = QueryETRows(db, kControllerScope, {}, {}, false, status);
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.error.isEmpty());
    ASSERT_EQ(f.rows.size(), 1u);
}

TEST(EtGridKeys, TabWalkAndWraps)
{
    struct Case {
        int row, col;
        bool shift;
        // Written as row, column, leftCol and topRow; a topRow of -1 asks for no vertical scroll.
        GridMove want;
    };
    const int rows = 10; // header, eight tags, the new-tag row
    // Tab goes from column 1 to 5, skipping those between, then on to 11 and to column 1 of the
    // next row. From 9, 11, the last cell, it wraps to row 1 and scrolls to the top; Shift+Tab
    // runs the same path backwards, so 1, 1 leads to 9, 11. A start at 0, 0 is treated like 1, 1
    // when Shift is held.
    const Case cases[] = {
        {3, 1, false, {3, 5, 5, -1}},    {3, 5, false, {3, 6, 6, -1}},   {3, 10, false, {3, 11, 11, -1}},
        {3, 0, false, {3, 1, 1, -1}},    {3, 11, false, {4, 1, 0, -1}},  {9, 11, false, {1, 1, 0, 1}},
        {3, 6, true, {3, 5, 5, -1}},     {3, 5, true, {3, 1, 0, -1}},    {3, 1, true, {2, 11, 11, -1}},
        {1, 1, true, {9, 11, 11, 9}},    {0, 0, true, {9, 11, 11, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.col << (c.shift ? " shift" : ""));
        const GridMove m = tabMove(c.row, c.col, c.shift, rows, 5);
        EXPECT_EQ(m.row, c.want.row);
        EXPECT_EQ(m.col, c.want.col);
        EXPECT_EQ(m.leftCol, c.want.leftCol);
        EXPECT_EQ(m.topRow, c.want.topRow);
    }
    // All rows shown: Shift+Tab from the top does not scroll.
    EXPECT_EQ(tabMove(1, 1, true, rows, 9).topRow, -1);
}

TEST(EtGridKeys, EnterPagingAndTypedCharacters)
{
    EXPECT_EQ(VisibleRowSpan(1, 20, 5415), 19);
    EXPECT_EQ(VisibleRowSpan(1, 20, 340), 18); // the span reaches the limit
    // Near the bottom Enter scrolls one row when the last row shows.
    GridMove m = enterMove(18, 1, 5, 25, 19, true);
    // One row down, and the top moves with it from 5 to 6; with the last argument false the same
    // step leaves the top alone.
    EXPECT_EQ(m.row, 19);
    EXPECT_EQ(m.topRow, 6);
    EXPECT_EQ(enterMove(18, 1, 5, 25, 19, false).topRow, -1);
    EXPECT_EQ(enterMove(3, 1, 1, 25, 19, false).topRow, -1);
    // Row 24 is the last of 25 counted from 0, so Enter stays there.
    EXPECT_EQ(enterMove(24, 1, 5, 25, 19, true).row, 24);

    EXPECT_TRUE(isNameCharacter(u'a'));
    EXPECT_TRUE(isNameCharacter(u'_'));
    EXPECT_FALSE(isNameCharacter(u'-'));
    EXPECT_FALSE(isNameCharacter(u'\u00e4'));
}

TEST(EtGridKeys, DescriptionEditorOpensAboveNearTheBottom)
{
    // The switch lies six rows short of the count with 20 rows and four short with 8, so a fixed
    // distance from the bottom would fail one of the two loops.
    for (int row = 1; row <= 19; ++row)
        EXPECT_EQ(descriptionBelow(row, 20), row <= 14) << row;
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(descriptionBelow(row, 8), row <= 4) << row;
}

} // namespace
} // namespace varnholt::testing
