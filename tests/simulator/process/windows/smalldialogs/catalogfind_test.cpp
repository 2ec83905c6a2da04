// Find Text over the catalog lists, on a small stand-in for Select Module's
// trees and favourites grid.

#include "simulator/process/windows/smalldialogs/catalogfind.h"
#include "simulator/process/windows/smalldialogs/frmfindt.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace varnholt;

namespace {

// Drives CatalogFind over in-memory lists and checks which node or row gets selected and where the
// next search will start. FakeLists stands in for the dialog: it only records expansions and
// selections, so the tests read its fields back. Tree nodes are counted from 1, with parent 0
// marking a root, while grid rows count from 0 with the header as row 0. CatalogFind carries its
// positions from one press to the next, so the presses in a test depend on their order. The last
// test puts frmFindT on top of the same pair and works it with keys and clicks.
struct FakeNode {
    QString text;
    int parent; // index, 0 for a root
    bool expanded = false;
};

// Two trees and a grid in the layout Select Module gives them.
class FakeLists : public ModuleCatalogLists {
public:
    FakeLists()
    {
        // The second value is the parent's 1-based place in this same list, so inserting a node
        // shifts the parents below it and the indexes the tests expect. Here 1 is Analog, 4 is
        // Digital, and 5 and 6 are the two IB16 modules.
        trees[0] = {{"Analog", 0},
                    {"5120-IF8              8 Channel Non-Isolated Voltage/Current Analog Input        Kestrel-Marsh", 1},
                    {"5120-OF4              4 Channel Non-Isolated Voltage/Current Analog Output       Kestrel-Marsh", 1},
                    {"Digital", 0},
                    {"5120-IB16             16 Point 10V-31.2V DC Input                                Kestrel-Marsh", 4},
                    {"5120-IB16D            16 Point 10V-30V DC Diagnostic Input                       Kestrel-Marsh", 4}};
        trees[1] = {{"Kestrel-Marsh", 0},
                    {"5120-IB16             16 Point 10V-31.2V DC Input", 1},
                    {"5120-IF8              8 Channel Non-Isolated Voltage/Current Analog Input", 1}};
        // The header sits in the grid itself, so favoriteRows() gives 3 for two modules and the
        // searchable rows are 1 and 2.
        grid = {{"Module", "Revision", "Description"},
                {"5120-IF8", "2", "8 Channel Non-Isolated Voltage/Current Analog Input"},
                {"5120-OF4", "7", "4 Channel Non-Isolated Voltage/Current Analog Output"}};
    }

    int shownTab() const override { return tab; }
    int nodeCount(int tree) const override { return int(trees[tree].size()); }
    // index must lie in 1 to nodeCount(tree); the subtraction maps it onto the zero-based vector.
    QString nodeText(int tree, int index) const override { return trees[tree][size_t(index - 1)].text; }
    void expandParentOf(int tree, int index) override
    {
        // A root has parent 0 and opens nothing. One level up is enough because these trees are
        // only two levels deep.
        if (const int parent = trees[tree][size_t(index - 1)].parent)
            trees[tree][size_t(parent - 1)].expanded = true;
    }
    void selectNode(int tree, int index) override { selected[tree] = index; }
    int favoriteRows() const override { return int(grid.size()); }
    QString favoriteCell(int row, int col) const override { return grid[size_t(row)][size_t(col)]; }
    void selectFavoriteRow(int row) override { selectedRow = row; }
    QString ModForRev() const override { return {}; }

    int tab = 0;
    std::vector<FakeNode> trees[2];
    std::vector<QStringList> grid;
    int selected[2] = {0, 0};
    int selectedRow = 0;
};

} // namespace

TEST(CatalogFind, WalksTheShownTreeFromItsPositionAndWraps)
{
    FakeLists lists;
    CatalogFind find;
    // Each row starts from the position the row before left behind. After a match the position is
    // the selected node plus one: "5120-ib16" starts at 2, passes nodes 2 to 4, selects 5 and
    // leaves 6.
    const struct {
        const char *text;
        int selected;    // node selected after the press
        int position;    // LastClicked after it
        bool digitalOpen;
    } presses[] = {
        {"analog", 1, 2, false}, // the category node: short text, nothing expanded
        {"analog", 2, 3, false}, // a module, any case
        {"ANALOG", 3, 4, false},
        {"analog", 1, 2, false}, // after the last match: from the top again
        {"nothing like it", 1, 2, false}, // no match: unchanged
        {"5120-ib16", 5, 6, true},        // expands its collapsed category
        {"", 6, 7, true},                 // empty text: the next node
        {"", 1, 2, true},                 // past the end: wraps
    };
    for (const auto &p : presses) {
        SCOPED_TRACE(p.text);
        // The one text that matches nothing doubles as the marker for the expected false.
        EXPECT_EQ(find.findNext(QString::fromLatin1(p.text), lists), std::string(p.text) != "nothing like it");
        EXPECT_EQ(lists.selected[0], p.selected);
        EXPECT_EQ(find.LastClicked, p.position);
        EXPECT_EQ(lists.trees[0][3].expanded, p.digitalOpen);
    }

    // A new pair, because the table above never looks at Analog's own expanded flag, which has to
    // be read between the first and second press.
    FakeLists fresh;
    CatalogFind again;
    EXPECT_TRUE(again.findNext(QStringLiteral("analog"), fresh));
    EXPECT_FALSE(fresh.trees[0][0].expanded) << "finding a category opens nothing";
    EXPECT_TRUE(again.findNext(QStringLiteral("analog"), fresh));
    EXPECT_TRUE(fresh.trees[0][0].expanded) << "a found module opens its category";
}

TEST(CatalogFind, AClickedNodeIsTestedFirst)
{
    FakeLists lists;
    CatalogFind find;
    // LastClicked names the next node to test, not the last one found, so node 5 itself is the
    // first hit. The following press starts at 6, where "5120-IB16D" also contains the text.
    find.LastClicked = 5; // the student clicked "5120-IB16"
    EXPECT_TRUE(find.findNext(QStringLiteral("IB16"), lists));
    EXPECT_EQ(lists.selected[0], 5);
    EXPECT_TRUE(find.findNext(QStringLiteral("IB16"), lists));
    EXPECT_EQ(lists.selected[0], 6);
    // With six nodes nothing is left to test from 99 on, so the match comes from starting over at
    // node 1.
    find.LastClicked = 99; // beyond the last node: only the second pass
    EXPECT_TRUE(find.findNext(QStringLiteral("IB16"), lists));
    EXPECT_EQ(lists.selected[0], 5);
}

TEST(CatalogFind, EachTabKeepsItsOwnPosition)
{
    FakeLists lists;
    CatalogFind find;
    EXPECT_TRUE(find.findNext(QStringLiteral("5120"), lists));
    EXPECT_EQ(find.LastClicked, 3);
    // Tab 1 searches the second tree with LastClicked2: "IF8" is its node 3, which leaves 4 there
    // and the first tree's 3 untouched.
    lists.tab = 1;
    EXPECT_TRUE(find.findNext(QStringLiteral("IF8"), lists));
    EXPECT_EQ(lists.selected[1], 3);
    EXPECT_EQ(find.LastClicked2, 4);
    EXPECT_EQ(find.LastClicked, 3);
    // No list belongs to tab 7, so the search reports no match.
    lists.tab = 7;
    EXPECT_FALSE(find.findNext(QStringLiteral("IF8"), lists));
}

TEST(CatalogFind, FavouritesSearchModuleAndDescriptionButNotRevision)
{
    FakeLists lists;
    lists.tab = 2;
    CatalogFind find;
    EXPECT_FALSE(find.findNext(QStringLiteral("7"), lists)) << "only the revision holds a 7";
    EXPECT_EQ(lists.selectedRow, 0);
    EXPECT_EQ(find.LastClicked3, 1);
    // Row 2 matches in its description, whatever the case, and leaves 3, one past the last row.
    // The next search therefore has to wrap.
    EXPECT_TRUE(find.findNext(QStringLiteral("output"), lists));
    EXPECT_EQ(lists.selectedRow, 2);
    EXPECT_EQ(find.LastClicked3, 3);
    EXPECT_TRUE(find.findNext(QStringLiteral("5120"), lists)) << "wraps to row 1, never the header row";
    EXPECT_EQ(lists.selectedRow, 1);
    // Only the header holds this word, so false shows that the wrapped pass skips row 0 too.
    EXPECT_FALSE(find.findNext(QStringLiteral("Module"), lists));
}

TEST(FindTextWindow, EnterFindsAndEscapeCloses)
{
    FakeLists lists;
    CatalogFind find;
    // Values other than 1, so that the reset made by opening the window can be seen.
    find.LastClicked = 4;
    find.LastClicked3 = 3;
    frmFindT window(find, lists, nullptr);
    EXPECT_EQ(find.LastClicked, 1) << "opening starts every list from the top";
    EXPECT_EQ(find.LastClicked3, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Find Text"));
    window.show();
    QTest::keyClicks(window.txtFind, QStringLiteral("OF4"));
    QTest::keyClick(window.txtFind, Qt::Key_Return);
    EXPECT_EQ(lists.selected[0], 3);
    EXPECT_EQ(window.txtFind->text(), QStringLiteral("OF4")) << "the Enter never reaches the box";
    // The position is now 4 and nodes 4 to 6 do not match, so the search wraps round to node 3.
    // The empty label below tells this apart from a failed search, which would leave node 3
    // selected as well.
    window.cmdFindN->click();
    EXPECT_EQ(lists.selected[0], 3) << "the only match, found again";
    EXPECT_TRUE(window.lblNotFound->text().isEmpty());

    // A text no line holds is told, the selection left; typing takes the word away.
    window.txtFind->selectAll();
    // Typing replaces the selected "OF4", so the box holds exactly the text quoted in the message.
    QTest::keyClicks(window.txtFind, QStringLiteral("XYZ9"));
    QTest::mouseClick(window.cmdFindN, Qt::LeftButton);
    EXPECT_EQ(lists.selected[0], 3);
    EXPECT_EQ(window.lblNotFound->text(), QStringLiteral("No line of the list shown holds \"XYZ9\"."));
    // This leaves "XYZ", which matches nothing either: the edit clears the message, not a
    // successful find.
    QTest::keyClick(window.txtFind, Qt::Key_Backspace);
    EXPECT_TRUE(window.lblNotFound->text().isEmpty());

    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(QDir::current().filePath("find-text.png")));

    QTest::keyClick(window.txtFind, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}
