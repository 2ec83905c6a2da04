/*
 * Fills the rows of the tag monitoring grid from a database and checks what the cells show: tree
 * pictures, indents, values, colours and force marks. FillTest::fill() builds the rows from a
 * listed query result and again while the query runs, and hands the second to the test after
 * comparing them cell by cell. A test prepares tags with addRow or base, opens parents with
 * ToggleTagRow, sets forces and forcesEnabled, and then calls fill(); a change made later needs
 * another fill() to show. treeMarkOf is tested apart, without a database.
 */
#include "simulator/tags/views/fillmodel.h"
#include "tagviewsfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace varnholt::testing {
namespace {

TEST(FillTreeMark, DisplayStateAndChildFlag)
{
    struct Case {
        const char *clicked;
        // Marks a database NULL, which the clicked text alone cannot tell from an empty string.
        bool null;
        const char *hasTags;
        const char *picture;
        int indent;
    };
    // An empty or NULL state is the top level with indent 4, and 88 is the same level opened.
    // Above that the number is the level and its sign says open or closed: 2 gives PLUS12 and -2
    // MINUS12, the indent being 4 * (level + 1). The child flag matters just for PLUS; an open row
    // keeps its MINUS without it, as -2 shows. 6 and x are not known states and give no picture
    // and an indent of -1.
    const Case cases[] = {
        {"", true, "99", "PLUS", 4},    {"", false, "", "", 4},        {"88", false, "", "MINUS", 4},
        {"1", false, "99", "PLUS8", 8}, {"1", false, "", "", 8},       {"-1", false, "99", "MINUS8", 8},
        {"2", false, "99", "PLUS12", 12}, {"-2", false, "", "MINUS12", 12}, {"3", false, "99", "PLUS16", 16},
        {"-3", false, "99", "MINUS16", 16}, {"4", false, "99", "PLUS20", 20}, {"-4", false, "", "MINUS20", 20},
        {"5", false, "", "", 24},       {"6", false, "99", "", -1},    {"x", false, "99", "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked);
        const TreeMark m = treeMarkOf(QString::fromLatin1(c.clicked), c.null, QString::fromLatin1(c.hasTags));
        EXPECT_EQ(m.picture, QString::fromLatin1(c.picture));
        EXPECT_EQ(m.indent, c.indent);
    }
}

class FillTest : public TagViewsFixture {
protected:
    // The rows as the window fills them (read as the query runs), checked
    // cell by cell against the rows made from the listed query result.
    FvFill fill(const QString &clickedOnTag = {})
    {
        const auto rows = QueryTagGrid(db, kControllerScope, {}, monitorGridFields());
        EXPECT_TRUE(rows.status.ok);
        const FvFill listed = FillFVRows(rows, forceSource(), clickedOnTag);
        platform::db::Status status;
        FvFill streamed = QueryFVRows(db, kControllerScope, {}, forceSource(), clickedOnTag, status);
        EXPECT_TRUE(status.ok);
        EXPECT_EQ(streamed.headers, listed.headers);
        EXPECT_EQ(streamed.clickedOnRow, listed.clickedOnRow);
        EXPECT_EQ(streamed.rows.size(), listed.rows.size());
        // Stays within both lists, as EXPECT_EQ on the sizes lets the run continue.
        for (std::size_t r = 0; r < std::min(streamed.rows.size(), listed.rows.size()); ++r) {
            for (int c = 0; c < fvcol::Count; ++c) {
                const FvCell &a = streamed.rows[r].cells[std::size_t(c)];
                const FvCell &b = listed.rows[r].cells[std::size_t(c)];
                EXPECT_TRUE(a.text == b.text && a.picture == b.picture && a.back == b.back && a.fore == b.fore
                            && a.alignment == b.alignment && a.pictureAlignment == b.pictureAlignment)
                    << "row " << r + 1 << " column " << c << ": " << a.text.toStdString() << " / "
                    << b.text.toStdString();
            }
        }
        return streamed;
    }
    // ForcesEnabled is copied when this runs, while LookUpForce holds the fixture and reads forces
    // at each call. fill() asks for a new source each time, so a test changes either one and
    // simply fills again.
    ForceSource forceSource()
    {
        ForceSource s;
        s.ForcesEnabled = forcesEnabled;
        // An unknown tag yields an empty string, meaning no force. count comes first because at
        // throws for a missing key.
        s.LookUpForce = [this](const QString &t) { return forces.count(t) ? forces.at(t) : QString(); };
        return s;
    }
    // The row lives in f: assigning a new fill to f ends the life of references taken from the old
    // one.
    const FvRow &row(const FvFill &f, const QString &path)
    {
        for (const FvRow &r : f.rows)
            if (r.path() == path)
                return r;
        static FvRow none;
        ADD_FAILURE() << "no row " << path.toStdString();
        return none;
    }
    bool forcesEnabled = false;
    std::map<QString, QString> forces;
};

TEST_F(FillTest, TextsPicturesAndColours)
{
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Arr")).status);
    const FvFill f = fill();
    EXPECT_EQ(f.headers.size(), 14);
    EXPECT_EQ(f.headers[4], QStringLiteral("Value"));
    const FvRow &arr = row(f, QStringLiteral("Arr"));
    EXPECT_EQ(arr.cells[fvcol::Name].text, QStringLiteral("    Arr"));
    EXPECT_EQ(arr.cells[fvcol::Name].picture, QStringLiteral("MINUS"));
    // The parent of an array has no value of its own, hence {...} and the grey cell; its element
    // Arr[0] below shows 10 on white.
    EXPECT_EQ(arr.cells[fvcol::Value].text, QStringLiteral("{...}"));
    EXPECT_EQ(arr.cells[fvcol::Value].back, kCellGrey);
    EXPECT_EQ(arr.cells[fvcol::Value].alignment, kAlignRightCenter);
    EXPECT_EQ(arr.cells[fvcol::Style].back, kCellWhite);
    const FvRow &el = row(f, QStringLiteral("Arr[0]"));
    EXPECT_EQ(el.cells[fvcol::Name].text, QStringLiteral("        Arr[0]"));
    EXPECT_EQ(el.cells[fvcol::Name].picture, QStringLiteral("PLUS8"));
    EXPECT_EQ(el.cells[fvcol::Value].text, QStringLiteral("10"));
    EXPECT_EQ(el.cells[fvcol::Value].back, kCellWhite);
    EXPECT_EQ(row(f, QStringLiteral("Arr[1]")).cells[fvcol::Name].picture, QString());
    const FvRow &timer = row(f, QStringLiteral("T1"));
    EXPECT_EQ(timer.cells[fvcol::Style].back, kCellGrey);
    EXPECT_EQ(timer.cells[fvcol::Description].back, kCellWhite);
    EXPECT_EQ(timer.cells[fvcol::ForceMask].back, kCellGrey);
    EXPECT_EQ(timer.cells[fvcol::ForceMask].alignment, kAlignRightCenter);
    EXPECT_EQ(row(f, QStringLiteral("real1")).cells[fvcol::Value].text, QStringLiteral("1.5"));
    EXPECT_EQ(row(f, QStringLiteral("Counter")).cells[fvcol::DataType].text, QStringLiteral("DINT"));
}

// An element path shows its subscripts separated by a comma and a blank,
// however it is stored (a read project and the tag writers store "G[0,1]",
// the alias writers of number arrays "G[0, 1]"); the row keeps the stored
// path for every action on it, and a row asked for in either spelling is
// the one selected.
TEST_F(FillTest, ElementPathsShowACommaAndABlankAndKeepTheStoredPath)
{
    // Each stored path and the name it must show; two blanks after the comma shrink to one, and a
    // name after the subscripts is left as it is.
    const struct {
        const char *stored, *shown;
    } cases[] = {
        {"Grid[0,1]", "Grid[0, 1]"},           {"Grid[1, 2]", "Grid[1, 2]"},
        {"Cube[1,0,2].Code", "Cube[1, 0, 2].Code"}, {"Grid[0,  3].Pos.X", "Grid[0, 3].Pos.X"},
        {"Row[4]", "Row[4]"},
    };
    for (const auto &c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        addRow(0, stored, {{"ProgName", kControllerScope}, {"DataType", "DINT"}, {"Style", "Decimal"},
                           {"Value", "1"}, {"Name", stored}});
    }
    const FvFill f = fill();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const QString shown = QString::fromLatin1(c.shown);
        // Searches by the shown text, not by path, because the path keeps the stored spelling.
        const auto at = std::find_if(f.rows.begin(), f.rows.end(), [&](const FvRow &r) {
            return r.cells[fvcol::Name].text == QStringLiteral("    ") + shown;
        });
        ASSERT_NE(at, f.rows.end());
        EXPECT_EQ(at->path(), QString::fromLatin1(c.stored));
        // Grid rows count from 1 below the header, so the vector index needs one added.
        const int gridRow = int(at - f.rows.begin()) + 1;
        EXPECT_EQ(fill(shown).clickedOnRow, gridRow);
        EXPECT_EQ(fill(QString::fromLatin1(c.stored)).clickedOnRow, gridRow);
    }
}

// Texts that repeat from row to row are kept once while the rows are read:
// a repeat, a change of length or of one character, a NULL after a text and
// a non-ASCII text must each still show what its own row holds.
TEST_F(FillTest, RepeatedTextsShowEachRowsOwn)
{
    // Tank levels is longer than the text before it, and Tank lever has the length of Tank level
    // but another last letter. \xc3\xbc is the UTF-8 form of u with umlaut, so that word takes ten
    // bytes where Fullstand takes nine, though both have nine letters.
    const char *const descriptions[] = {"Tank level", "Tank level", "Tank levels", "Tank lever", nullptr,
                                        "F\xc3\xbcllstand", "F\xc3\xbcllstand", "Fullstand", ""};
    int n = 0;
    for (const char *d : descriptions) {
        const QString path = QStringLiteral("Rep%1").arg(n++);
        RowSpec spec{{"ProgName", kControllerScope}, {"DataType", "DINT"}, {"Style", "Decimal"}, {"Value", "1"},
                     {"Name", path}};
        // A field left out of the spec is stored as NULL, which is not the same as storing an
        // empty text.
        if (d)
            spec[QStringLiteral("Description")] = QString::fromUtf8(d);
        addRow(0, path, spec);
    }
    const FvFill f = fill();
    n = 0;
    for (const char *d : descriptions) {
        SCOPED_TRACE(n);
        // fromUtf8 of nullptr is a null QString, which compares equal to an empty one, so NULL
        // must show as an empty cell.
        EXPECT_EQ(row(f, QStringLiteral("Rep%1").arg(n++)).cells[fvcol::Description].text, QString::fromUtf8(d));
    }
}

// A value the project file gave that its type cannot hold is kept to be
// saved back; the cell shows what the tag runs as instead of nothing (and
// the fill, which only shows, leaves the view's edit state alone).
TEST_F(FillTest, AValueItsTypeCannotHoldShowsWhatItRunsAs)
{
    // A BOOL takes 0, 1 and -1, so 5 has no text of its own and the cell falls back to 0.
    addRow(0, QStringLiteral("Flag"), {{"ProgName", kControllerScope}, {"DataType", "BOOL"}, {"Style", "Decimal"},
                                       {"Value", "5"}, {"Name", "Flag"}});
    // -200 lies below -128 and does not wrap to 56, which would show as 16#38; it runs as 0.
    addRow(0, QStringLiteral("Small"), {{"ProgName", kControllerScope}, {"DataType", "SINT"}, {"Style", "Hex"},
                                        {"Value", "-200"}, {"Name", "Small"}});
    const FvFill f = fill();
    EXPECT_EQ(row(f, QStringLiteral("Flag")).cells[fvcol::Value].text, QStringLiteral("0"));
    EXPECT_EQ(row(f, QStringLiteral("Small")).cells[fvcol::Value].text, QStringLiteral("16#00"))
        << "what -200 runs as in a SINT, in its style";
    EXPECT_EQ(row(f, QStringLiteral("Counter")).cells[fvcol::Value].text, QStringLiteral("5"))
        << "a value its type holds shows as stored";
}

TEST_F(FillTest, ErrorMarkOnRowWithoutTypeAndStyle)
{
    addRow(0, QStringLiteral("Broken"),
           {{"ProgName", kControllerScope}, {"DataType", ""}, {"Style", ""}, {"Value", "3"}, {"Name", "Broken"}});
    const FvFill f = fill();
    EXPECT_EQ(row(f, QStringLiteral("Broken")).cells[fvcol::Mark].picture, QStringLiteral("X004"));
    EXPECT_EQ(row(f, QStringLiteral("Broken")).cells[fvcol::Value].text, QString());
    EXPECT_EQ(row(f, QStringLiteral("T1")).cells[fvcol::Mark].picture, QString()); // null type counts as a type
}

TEST_F(FillTest, IoRowsWithForcesOnAndOff)
{
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Local:1:I")).status);
    forces[QStringLiteral("Local:1:I.Data")] = QStringLiteral("240");
    forces[QStringLiteral("OutBit")] = QStringLiteral("ON");
    // An alias whose base was typed in lower case is a point all the same.
    base(kControllerScope, QStringLiteral("LowBit"), QStringLiteral("BOOL"), QStringLiteral("0"),
         QStringLiteral("Decimal"), false, {{"AliasFor", "local:1:i.data.3"}, {"BaseTag", "local:1:i.data.3"}});
    forces[QStringLiteral("LowBit")] = QStringLiteral("ON");

    FvFill f = fill();
    const FvRow &data = row(f, QStringLiteral("Local:1:I.Data"));
    EXPECT_EQ(data.cells[fvcol::ForceMask].back, kCellWhite);
    EXPECT_EQ(data.cells[fvcol::ForceMask].text, QString());
    EXPECT_EQ(data.cells[fvcol::Value].picture, QString());
    EXPECT_EQ(data.cells[fvcol::Value].fore, kTextBlack);
    // The module row says Forced even while forces are disabled, as long as a force exists below
    // it; the mask and the red text wait for forcesEnabled.
    EXPECT_EQ(row(f, QStringLiteral("Local:1:I")).cells[fvcol::ForceMask].text, QStringLiteral("Forced"));

    forcesEnabled = true;
    // The reference data points into the old rows and must not be used after this assignment, so
    // the row is looked up again.
    f = fill();
    const FvRow &forced = row(f, QStringLiteral("Local:1:I.Data"));
    EXPECT_EQ(forced.cells[fvcol::Value].picture, QStringLiteral("FORCE"));
    EXPECT_EQ(forced.cells[fvcol::Value].fore, kTextRed);
    // The mark on the left; the Hex text clear of it on the right.
    EXPECT_EQ(forced.cells[fvcol::Value].pictureAlignment, kAlignLeftCenter);
    EXPECT_EQ(forced.cells[fvcol::Value].alignment, kAlignRightCenter);
    EXPECT_TRUE(forced.cells[fvcol::Value].text.startsWith(QStringLiteral("16#")));
    // The force text 240 is 0xF0, shown as a 32-bit mask in Hex with small letters.
    EXPECT_EQ(forced.cells[fvcol::ForceMask].text, QStringLiteral("16#0000_00f0"));
    for (const char *name : {"OutBit", "LowBit"}) {
        SCOPED_TRACE(name);
        const FvRow &alias = row(f, QLatin1String(name));
        EXPECT_EQ(alias.cells[fvcol::Value].picture, QStringLiteral("FORCE"));
        EXPECT_EQ(alias.cells[fvcol::ForceMask].back, kCellWhite);
    }

    // forcesEnabled stays true here, so the picture goes because no force is left, not because
    // forces are off.
    forces.clear();
    f = fill();
    EXPECT_EQ(row(f, QStringLiteral("Local:1:I")).cells[fvcol::ForceMask].text, QStringLiteral("{...}"));
    EXPECT_EQ(row(f, QStringLiteral("Local:1:I")).cells[fvcol::ForceMask].alignment, kAlignRightCenter);
    EXPECT_EQ(row(f, QStringLiteral("Local:1:I.Data")).cells[fvcol::Value].picture, QString());
}

// A word's forces are installed bit by bit: the word row shows its stored
// mask, and its module's row "Forced", from a forced bit; an all-dot or
// empty mask is no force. While forces are disabled no mask shows.
TEST_F(FillTest, AWordForcedBitByBitShowsItsStoredMask)
{
    ASSERT_TRUE(ToggleTagRow(db, kControllerScope, QStringLiteral("Local:1:I")).status);
    // Forcing a bit to 0 counts the same as forcing it to 1; dots stand for bits left alone. The
    // disabled case keeps Forced on the module although the word shows nothing.
    const struct {
        bool enabled;
        const char *stored;
        bool bitForced;
        const char *shown, *picture, *module;
    } cases[] = {
        {true, "2#...._...._...._...._...._...._...._...1", true, "2#...._...._...._...._...._...._...._...1", "FORCE",
         "Forced"},
        {true, "2#...._...._...._...._...._...._...._...0", true, "2#...._...._...._...._...._...._...._...0", "FORCE",
         "Forced"},
        {false, "2#...._...._...._...._...._...._...._...1", true, "", "", "Forced"},
        {true, "2#...._...._...._...._...._...._...._....", false, "", "", "{...}"},
        {true, "", false, "", "", "{...}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.enabled ? " enabled" : " disabled"));
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Table01 SET ForceMask1 = ? WHERE Col1 = 'Local:1:I.Data'"),
                            {QString::fromLatin1(c.stored)}));
        forces.clear();
        // Index 40 is the last of 41 characters (2 for the prefix, 32 bits, 7 underscores), the
        // digit of bit 0. bitForced also keeps the index away from the empty mask.
        if (c.bitForced)
            forces[QStringLiteral("Local:1:I.Data.0")] = QString(QLatin1Char(c.stored[40]));
        forcesEnabled = c.enabled;
        const FvFill f = fill();
        const FvRow &word = row(f, QStringLiteral("Local:1:I.Data"));
        EXPECT_EQ(word.cells[fvcol::ForceMask].text, QString::fromLatin1(c.shown));
        EXPECT_EQ(word.cells[fvcol::Value].picture, QString::fromLatin1(c.picture));
        EXPECT_EQ(row(f, QStringLiteral("Local:1:I")).cells[fvcol::ForceMask].text, QString::fromLatin1(c.module));
    }
}

TEST_F(FillTest, ClickedOnTagFindsItsRow)
{
    const FvFill f = fill(QStringLiteral("  OutBit "));
    // Stops before the next line would index with row 0, the answer for a tag that is not found.
    ASSERT_GT(f.clickedOnRow, 0);
    EXPECT_EQ(f.rows[std::size_t(f.clickedOnRow - 1)].path(), QStringLiteral("OutBit"));
    EXPECT_EQ(fill(QStringLiteral("Nowhere")).clickedOnRow, 0);
}

TEST_F(FillTest, EmptyResult)
{
    // Fills from the listed result directly. A scope without tags gives no row at all, unlike the
    // editing grid, which keeps a new-tag row, but the headers are still set.
    const auto rows = QueryTagGrid(db, QStringLiteral("NoSuchProgram"), {}, monitorGridFields());
    const FvFill f = FillFVRows(rows, forceSource(), QStringLiteral("Counter"));
    EXPECT_TRUE(f.rows.empty());
    EXPECT_EQ(f.clickedOnRow, 0);
    EXPECT_EQ(f.headers.size(), 14);
}

} // namespace
} // namespace varnholt::testing
