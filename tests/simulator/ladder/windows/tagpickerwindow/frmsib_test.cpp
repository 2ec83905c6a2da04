// The Search Item Browser: the item types, the type-ahead over tags and
// catalogue words, picks from the grid and the tree, OK into the caller's
// box; screenshots of its tag and grouped views.

#include "simulator/ladder/windows/tagpickerwindow/frmsib.h"

#include "platform/controls/treeview.h"
#include "tests/simulator/ladder/search/elementfakes.h"
#include "tests/simulator/tags/views/tagviewsfixture.h"
#include "tests/support/helppages.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace varnholt::testing {
namespace {

// Supplies what a browser needs from its caller: the catalogue tables, a receiver for the item and
// the guard object that stands for the receiver's lifetime.
class FrmSIBTest : public TagViewsFixture {
protected:
    testsupport::ScriptedDialogs dialogs;
    TypeTables tables;
    // The start value tells a receiver that was never called from one that was handed an empty
    // text. Several tests depend on that difference.
    QString received = QStringLiteral("<none>");
    QObject guard;

    // The opening points into this fixture and its receiver writes to received, so a browser must
    // not outlive the test that made it. Each browser takes an opening of its own, because the
    // constructor is given it by move.
    SearchItemOpen opening()
    {
        SearchItemOpen open;
        open.projectName = QStringLiteral("Plant");
        open.programs = {kProg};
        open.tables = &tables;
        open.receiverGuard = &guard;
        open.receiver = [this](const QString &item) { received = item; };
        return open;
    }
    // The scope is left out, so one path listed in two scopes appears twice and can't be told
    // apart.
    static QStringList paths(frmSIB &b)
    {
        QStringList out;
        for (const auto &row : b.tree().rows())
            out << row.path;
        return out;
    }
};

TEST_F(FrmSIBTest, OpensOnTheControllersTagsAndEveryProgramListsAllProgramTags)
{
    // Has to be added before the browser is built: the checks ahead of show() already find the
    // constructor's list filled.
    base(QStringLiteral("Mixer"), "Level", "REAL", "0.0", "Float");
    SearchItemOpen open = opening();
    open.programs << QStringLiteral("Mixer");
    frmSIB b(db, std::move(open), nullptr);
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Search Item Browser"));
    EXPECT_EQ(b.cmbItem->currentText(), QStringLiteral("Tags"));
    EXPECT_FALSE(b.cmdOK->isEnabled());
    EXPECT_TRUE(b.Text1->text().isEmpty()) << "nothing kept from an earlier opening";
    EXPECT_EQ(b.Combo1->itemText(0), QStringLiteral("Plant (controller)"));
    EXPECT_TRUE(paths(b).contains(QStringLiteral("Deep")));
    EXPECT_FALSE(paths(b).contains(QStringLiteral("Level")));
    b.show();
    // Each Down key moves one entry on, first to the fixture's program and then to Mixer. Both
    // give the same list, Counter from the one program and Level from the other.
    for (int entry : {1, 2}) {
        SCOPED_TRACE(entry);
        b.Combo1->setFocus();
        QTest::keyClick(b.Combo1, Qt::Key_Down);
        ASSERT_EQ(b.Combo1->currentIndex(), entry);
        EXPECT_EQ(paths(b), (QStringList{QStringLiteral("Counter"), QStringLiteral("Level")}));
    }
}

// A press on a row picks it, on its expander as well; a click on a row's
// text selects the whole row, after which Space only refills the grid and
// the next Space opens the row.
TEST_F(FrmSIBTest, AnyPressPicksTheRowAndSpaceAfterARowClickOpensNothing)
{
    frmSIB b(db, opening(), nullptr);
    b.show();
    // findRow counts the heading as row 0 and the grid's model doesn't, so the model row is one
    // less. Column 1 holds the name.
    const auto cellOf = [&](const QString &path) {
        const int row = b.tree().findRow(path);
        EXPECT_GT(row, 0) << path.toStdString();
        return b.MSFlexGrid1->visualRect(b.MSFlexGrid1->model()->index(row - 1, 1));
    };
    // Five pixels from the left edge hits the expander picture, while the centre used for T1 below
    // hits the text. That alone decides whether the press opens the row or just picks it.
    const QRect arr = cellOf(QStringLiteral("Arr"));
    QTest::mouseClick(b.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(arr.left() + 5, arr.center().y()));
    EXPECT_EQ(clicked(0, QStringLiteral("Arr")), QStringLiteral("88")) << "the plus opens the row";
    EXPECT_EQ(b.Text1->text(), QStringLiteral("Arr")) << "and picks it";
    EXPECT_TRUE(b.cmdOK->isEnabled());

    QTest::mouseClick(b.MSFlexGrid1->viewport(), Qt::LeftButton, {}, cellOf(QStringLiteral("T1")).center());
    EXPECT_EQ(b.Text1->text(), QStringLiteral("T1"));
    QTest::keyClick(b.MSFlexGrid1, Qt::Key_Space);
    EXPECT_NE(clicked(0, QStringLiteral("T1")), QStringLiteral("88")) << "Space right after a row click opens nothing";
    EXPECT_EQ(b.tree().currentPath(), QStringLiteral("T1"));
    QTest::keyClick(b.MSFlexGrid1, Qt::Key_Space);
    EXPECT_EQ(clicked(0, QStringLiteral("T1")), QStringLiteral("88")) << "the refill made the Name cell current";
    // Return on the grid hands over the current row's tag without a press on OK.
    QTest::keyClick(b.MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(received, QStringLiteral("T1"));
}

// Leaving the tags for the language elements empties the Item box and takes
// the tag picked before with it: OK waits for a new pick.
TEST_F(FrmSIBTest, SwitchingTheItemTypeDropsThePickWithTheItemBox)
{
    frmSIB b(db, opening(), nullptr);
    b.show();
    QTest::keyClick(b.Text1, Qt::Key_T);
    ASSERT_EQ(b.Text1->text(), QStringLiteral("T1"));
    ASSERT_TRUE(b.cmdOK->isEnabled());
    b.cmbItem->setFocus();
    QTest::keyClick(b.cmbItem, Qt::Key_Up); // "Tags" to "Language Elements"
    ASSERT_FALSE(b.TreeView1->isHidden());
    EXPECT_TRUE(b.Text1->text().isEmpty());
    EXPECT_FALSE(b.cmdOK->isEnabled()) << "nothing shown, nothing to hand over";
    QTest::keyClick(b.Text1, Qt::Key_Return);
    EXPECT_EQ(received, QString()) << "not the tag picked before";
}

TEST_F(FrmSIBTest, TypeAheadCompletesAndOkHandsOverThePickNotTheBoxText)
{
    frmSIB b(db, opening(), nullptr);
    b.show();
    QTest::keyClick(b.Text1, Qt::Key_D);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("Deep"));
    // The completed tail is selected so that the next key replaces it: D leaves "eep" selected,
    // and E then makes "De", which completes to Deep again.
    EXPECT_EQ(b.Text1->selectedText(), QStringLiteral("eep"));
    EXPECT_TRUE(b.cmdOK->isEnabled());
    QTest::keyClick(b.Text1, Qt::Key_E);
    EXPECT_EQ(b.Text1->selectedText(), QStringLiteral("ep"));
    QTest::keyClick(b.Text1, Qt::Key_X);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("Dex")) << "a character that completes nothing is typed as it is";
    // A bracket takes no part in the completion, so it is added to the text and the pick stays at
    // Deep.
    QTest::keyClick(b.Text1, Qt::Key_BracketLeft);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("Dex["));
    QTest::keyClick(b.Text1, Qt::Key_Return);
    EXPECT_EQ(received, QStringLiteral("Deep")) << "OK hands over the last completion, not what was typed after it";
}

// The pick outlives the browser: Enter right after an opening hands over
// the previous opening's pick, or an empty text when there never was one.
TEST_F(FrmSIBTest, EnterRightAfterOpeningHandsOverThePreviousPick)
{
    // Lives outside the browsers, each of which gets a pointer to it through itemPicked. That is
    // how a pick reaches the next opening.
    QString kept;
    const auto openAndEnter = [&](const std::function<void(frmSIB &)> &before) {
        SearchItemOpen open = opening();
        open.itemPicked = &kept;
        frmSIB b(db, std::move(open), nullptr);
        b.show();
        EXPECT_TRUE(b.Text1->text().isEmpty());
        if (before)
            before(b);
        QTest::keyClick(b.Text1, Qt::Key_Return);
    };
    // The cases are steps of one sequence, not independent rows: each starts with the pick the one
    // before it left in kept, so their order can't change.
    struct Case {
        const char *what;
        std::function<void(frmSIB &)> before;
        const char *handed;
    } cases[] = {
        {"never a pick", nullptr, ""},
        {"a completion", [](frmSIB &b) { QTest::keyClick(b.Text1, Qt::Key_T); }, "T1"},
        {"the next opening", nullptr, "T1"},
        {"a row clicked",
         [](frmSIB &b) {
             const int arr = b.tree().findRow(QStringLiteral("Arr"));
             const QRect cell = b.MSFlexGrid1->visualRect(b.MSFlexGrid1->model()->index(arr - 1, 1));
             QTest::mouseClick(b.MSFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
             b.Text1->setFocus();
         },
         "Arr"},
        {"again the next opening", nullptr, "Arr"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each step, so a text handed over earlier can't pass for this one. The first
        // step expects an empty text, which means that the receiver was called.
        received = QStringLiteral("<none>");
        openAndEnter(c.before);
        EXPECT_EQ(received, QString::fromLatin1(c.handed));
    }
}

// With the first match out of view, the first character into the empty box
// makes its row current where the grid stands; the next one scrolls the
// matching row to the top.
TEST_F(FrmSIBTest, TheFirstCharacterSelectsWithoutScrollingTheNextScrolls)
{
    // The B tags sort ahead of T1 and push it out of view. The V tags sort after it and leave
    // enough rows below for T1 to be scrolled right to the top. The numbers are padded to two
    // digits, B00 to B39.
    for (int i = 0; i < 40; ++i) {
        base(kControllerScope, QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), "DINT", "0", "Decimal");
        base(kControllerScope, QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')), "DINT", "0", "Decimal");
    }
    frmSIB b(db, opening(), nullptr);
    b.show();
    QTableView &grid = *b.MSFlexGrid1;
    const int t1 = b.tree().findRow(QStringLiteral("T1"));
    ASSERT_GT(t1, 0);
    // Guards the setup: were T1 visible from the start, the check that the grid hasn't scrolled
    // would prove nothing.
    ASSERT_LT(grid.rowAt(grid.viewport()->height() - 1), t1 - 1) << "T1 starts out of view";
    const int top = grid.rowAt(0);
    QTest::keyClick(b.Text1, Qt::Key_T);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("T1"));
    EXPECT_EQ(grid.currentIndex().row(), t1 - 1);
    EXPECT_EQ(grid.rowAt(0), top) << "the grid has not scrolled";
    // The box already shows T1 with the 1 selected, so this key leaves the text as it was. The
    // scroll position is what changes.
    QTest::keyClick(b.Text1, Qt::Key_1);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("T1"));
    EXPECT_EQ(grid.rowAt(0), t1 - 1) << "the row is scrolled to the top";
}

TEST_F(FrmSIBTest, HelpShowsItsPageInTheHelpWindow)
{
    frmSIB b(db, opening(), nullptr);
    b.show();
    // The helper runs the click it is given and returns the title of the help window shown. Asking
    // for help must leave the browser open.
    EXPECT_EQ(testsupport::helpShownBy(QStringLiteral("RU5000/ru5000/Select_the_Type_of_Item_for_Which_You_Want_to_Search.htm"),
                                       [&] { QTest::mouseClick(b.cmdHelp, Qt::LeftButton); })
                  .toStdString(),
              "Varnholt Help - Search Item Browser");
    EXPECT_TRUE(b.isVisible());
}

TEST_F(FrmSIBTest, GridPicksExpandsAndEscapeUndoesItsOwnExpansion)
{
    frmSIB b(db, opening(), nullptr);
    b.show();
    const int arr = b.tree().findRow(QStringLiteral("Arr"));
    ASSERT_GT(arr, 0);
    // Making the Name cell current directly, without a mouse click, lets the first Space open the
    // row. After a click on the row's text the first Space would only refill the grid.
    b.MSFlexGrid1->setCurrentIndex(b.MSFlexGrid1->model()->index(arr - 1, 1));
    QTest::keyClick(b.MSFlexGrid1, Qt::Key_Space);
    EXPECT_TRUE(paths(b).contains(QStringLiteral("Arr[2]")));
    EXPECT_EQ(clicked(0, QStringLiteral("Arr")), QStringLiteral("88"));
    QTest::keyClick(b.MSFlexGrid1, Qt::Key_Escape);
    EXPECT_EQ(clicked(0, QStringLiteral("Arr")), QString());
    EXPECT_EQ(received, QStringLiteral("<none>")) << "Escape hands nothing over";

    // A second browser on the same database shows that Return picks the current row with no click
    // and no typing before it.
    frmSIB again(db, opening(), nullptr);
    again.show();
    const int t1 = again.tree().findRow(QStringLiteral("T1"));
    again.MSFlexGrid1->setCurrentIndex(again.MSFlexGrid1->model()->index(t1 - 1, 1));
    QTest::keyClick(again.MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(received, QStringLiteral("T1"));
}

TEST_F(FrmSIBTest, LanguageElementsTakeMnemonicsByTypeAhead)
{
    addAOI(tables, "Debug", "Named like a group");
    frmSIB b(db, opening(), nullptr);
    b.show();
    const QImage tags = b.grab().toImage();
    ASSERT_TRUE(tags.save(QDir::current().filePath(QStringLiteral("search-item-browser-tags.png"))));

    b.cmbItem->setCurrentIndex(1);
    // The index is set from code here, so the handler is called by hand. The tests that change the
    // box with the keyboard get the same switch without this call.
    b.cmbItem_Click(1);
    EXPECT_TRUE(b.MSFlexGrid1->isHidden());
    EXPECT_FALSE(b.TreeView1->isHidden());
    EXPECT_EQ(b.Combo1->currentText(), QStringLiteral("Ladder Diagram"));
    QTest::keyClick(b.Text1, Qt::Key_B);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("Branch")) << "structural nodes take part in the type-ahead";
    b.Text1->clear();
    QTest::keyClicks(b.Text1, QStringLiteral("XI"));
    EXPECT_EQ(b.Text1->text(), QStringLiteral("XIC"));
    const QImage grouped = b.grab().toImage();
    ASSERT_TRUE(grouped.save(QDir::current().filePath(QStringLiteral("search-item-browser-grouped.png"))));

    // Changes from the grouped to the flat view. The nodes are replaced but the pick isn't, so OK
    // still hands over XIC.
    b.Check1->click();
    EXPECT_EQ(b.nodes().size(), 175u);
    QTest::keyClick(b.cmdOK, Qt::Key_Space);
    EXPECT_EQ(received, QStringLiteral("XIC"));
}

// The tree picks with the mouse: one click picks the node it lands on (not
// the one selected before it), a double click on a group picks its first
// word and completes on the release; the dialog has no minimise or maximise
// button.
TEST_F(FrmSIBTest, TreeClicksPickTheClickedNodeAndAGroupCompletesWithItsFirstWord)
{
    frmSIB b(db, opening(), nullptr);
    // Qt applies the choice of single title bar buttons only with CustomizeWindowHint set, so the
    // flag is checked along with the buttons.
    EXPECT_TRUE(b.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(b.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(b.windowFlags() & Qt::WindowCloseButtonHint);
    b.show();
    QTest::keyClick(b.cmbItem, Qt::Key_Up); // "Tags" to "Language Elements"
    ASSERT_EQ(b.cmbItem->currentIndex(), 1);
    ASSERT_FALSE(b.TreeView1->isHidden());
    platform::TreeView &tree = *b.TreeView1;
    // Compares the first word as well as the whole text: ABS is found by its word, since its
    // description follows, and "Program Control" by its full text. Nodes count from 1, and 0
    // stands for not found.
    const auto nodeWithText = [&](const QString &text) {
        for (int i = 1; i <= tree.count(); ++i)
            if (tree.text(tree.node(i)).section(u' ', 0, 0) == text || tree.text(tree.node(i)) == text)
                return tree.node(i);
        return platform::NodeId(0);
    };
    // The node has to be scrolled into view first, or its rectangle wouldn't lie on the visible
    // part. The events go to the child widget under the point, in that widget's own coordinates,
    // and the surface is null if no child is there.
    const auto surfaceAndPoint = [&](platform::NodeId node) {
        tree.ensureVisible(node);
        const QPoint at = tree.nodeRect(node).center();
        QWidget *surface = tree.childAt(at);
        return std::pair{surface, surface ? surface->mapFrom(&tree, at) : QPoint()};
    };
    // As the desktop sends one: press, release, the second press as a
    // double click, release.
    const auto doubleClick = [](QWidget *surface, QPoint at) {
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    };

    QTest::mouseClick(b.Check1, Qt::LeftButton);
    ASSERT_EQ(b.nodes().size(), 175u);
    // Two picks in a row show that a click takes the node under it. If it took the node selected
    // before, the second click would still give ABS.
    for (const char *mnemonic : {"ABS", "TON"}) {
        SCOPED_TRACE(mnemonic);
        const auto [surface, at] = surfaceAndPoint(nodeWithText(QString::fromLatin1(mnemonic)));
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        EXPECT_EQ(b.Text1->text(), QString::fromLatin1(mnemonic)) << "one click picks the node clicked";
        EXPECT_TRUE(b.cmdOK->isEnabled());
        EXPECT_TRUE(b.isVisible());
    }
    {
        const auto [surface, at] = surfaceAndPoint(nodeWithText(QStringLiteral("Branch")));
        doubleClick(surface, at);
        // TON is left from the loop above: the double click neither changes the pick nor closes
        // the dialog.
        EXPECT_EQ(b.Text1->text(), QStringLiteral("TON")) << "a structure node picks nothing";
        EXPECT_TRUE(b.isVisible());
    }

    // Returns to the grouped view, where the group headings are. The group is looked up after the
    // switch because the tree's nodes have changed.
    QTest::mouseClick(b.Check1, Qt::LeftButton);
    const platform::NodeId group = nodeWithText(QStringLiteral("Program Control"));
    ASSERT_NE(group, 0u);
    const auto [surface, at] = surfaceAndPoint(group);
    ASSERT_NE(surface, nullptr);
    doubleClick(surface, at);
    // Of "Program Control" just the first word is handed over, and the dialog closes as accepted.
    EXPECT_EQ(received, QStringLiteral("Program"));
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(b.result(), QDialog::Accepted);
}

// Back to "Tags" from the language elements: the tag current in the grid
// before is current again and shows in the Item box, all but its first
// character selected; OK hands it over.
TEST_F(FrmSIBTest, BackToTagsShowsTheGridsCurrentTagAgain)
{
    frmSIB b(db, opening(), nullptr);
    b.show();
    const int t1 = b.tree().findRow(QStringLiteral("T1"));
    ASSERT_GT(t1, 0);
    b.MSFlexGrid1->setCurrentIndex(b.MSFlexGrid1->model()->index(t1 - 1, 1));
    b.cmbItem->setCurrentIndex(1);
    b.cmbItem_Click(1);
    EXPECT_TRUE(b.Text1->text().isEmpty());
    // The way back relies on the grid having kept its current row while it was hidden. No tag is
    // picked anew before OK.
    b.cmbItem->setCurrentIndex(2);
    b.cmbItem_Click(2);
    // The tree's row includes the heading, so it equals t1 here, while the grid index set above
    // was t1 - 1.
    EXPECT_EQ(b.tree().currentRow(), t1);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("T1"));
    EXPECT_EQ(b.Text1->selectionStart(), 1);
    EXPECT_EQ(b.Text1->selectedText(), QStringLiteral("1"));
    EXPECT_TRUE(b.cmdOK->isEnabled());
    b.cmdOK_Click();
    EXPECT_EQ(received, QStringLiteral("T1"));
}

TEST_F(FrmSIBTest, AGoneReceiverGetsNothing)
{
    auto open = opening();
    auto *gone = new QObject;
    open.receiverGuard = gone;
    frmSIB b(db, std::move(open), nullptr);
    // Deleted after the browser was built, so the browser has to notice that the guard is gone by
    // the time of OK. The receiver could still run, since the fixture it writes to is alive, so
    // the guard alone holds it back.
    delete gone;
    b.Text1->setText(QStringLiteral("Deep"));
    b.cmdOK_Click();
    EXPECT_EQ(received, QStringLiteral("<none>"));
}

} // namespace
} // namespace varnholt::testing
